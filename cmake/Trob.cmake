# Each folder of sources is one static library: a layer or a subsystem.
# All compile with position-independent code so that they can share one precompiled header.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Every target links the same Qt modules, so that all compile with the same definitions
# and can reuse one precompiled header.
add_library(trob_qt INTERFACE)
target_link_libraries(trob_qt INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::PrintSupport Qt6::SerialPort)

add_library(trob_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(trob_pch PUBLIC trob_qt)
target_precompile_headers(trob_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)

# A private Firebird root (SuperClassic) for the embedded databases of tests and benchmarks.
set(TROB_FBROOT ${PROJECT_BINARY_DIR}/fbroot)
execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/fbroot.sh ${TROB_FBROOT} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

# trob_add_layer(NAME DIRS dir... DEPS ...) compiles every .cpp/.ui under the dirs into one static library.
function(trob_add_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${L_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.h ${d}/*.ui ${d}/*.qrc)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    # An empty subsystem still links: later work fills it.
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_DEPS} trob_qt)
  target_precompile_headers(${name} REUSE_FROM trob_pch)
endfunction()

# trob_add_tests(NAME DIRS dir... LIBS ...): one GoogleTest program from every .cpp under the dirs.
# The sources build as an object library so they too reuse the precompiled header.
function(trob_add_tests name)
  cmake_parse_arguments(T "" "" "DIRS;LIBS" ${ARGN})
  set(srcs)
  foreach(d ${T_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.h)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_library(${name}_obj OBJECT ${srcs})
  target_link_libraries(${name}_obj PUBLIC ${T_LIBS} trob_testsupport GTest::gtest GTest::gmock trob_qt)
  target_precompile_headers(${name}_obj REUSE_FROM trob_pch)
  add_executable(${name} $<TARGET_OBJECTS:${name}_obj>)
  target_link_libraries(${name} PRIVATE ${name}_obj)
  # The test main sets the environment (offscreen Qt, the Firebird root), so the programs also run by hand.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
