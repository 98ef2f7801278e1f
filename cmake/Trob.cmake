# Each folder of sources is one static library: a layer or a subsystem.
# All compile with position-independent code so that they can share one precompiled header.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Every translation unit pays a few CPU-seconds to load the precompiled header, and most of our files are
# small: compiling them in batches (one unity file per batch) is what makes a build from scratch fast. A
# file-local helper (anonymous namespace, static) must therefore have a name no other file of the same
# library uses. -DTROB_UNITY_BUILD=OFF compiles file by file; TROB_UNITY_BATCH sets the batch size.
option(TROB_UNITY_BUILD "Compile the libraries and tests in batches" ON)
set(TROB_UNITY_BATCH 10 CACHE STRING "Source files per batch of the batched build")
# Some files stay on their own: one holding a main() (a name ending in main.cpp), which in a library batch
# would be linked into every program that uses any file of its batch; and one including X11 headers, whose
# macros (None, KeyPress, Status...) would break the Qt code of the files after it.
function(trob_unity target)
  if(TROB_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TROB_UNITY_BATCH})
    # A batch file includes the sources, so GCC takes a class of a source's anonymous namespace used as a base
    # (a test fixture) for one declared in a header and warns; each source alone is fine.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    get_target_property(srcs ${target} SOURCES)
    foreach(f ${srcs})
      set(alone OFF)
      if(f MATCHES "main\\.cpp$")
        set(alone ON)
      elseif(f MATCHES "\\.cpp$")
        file(STRINGS ${f} x11 REGEX "^#include <X11/" LIMIT_COUNT 1)
        if(x11)
          set(alone ON)
        endif()
      endif()
      if(alone)
        set_source_files_properties(${f} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
endfunction()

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

# The top folders of src/ (the layers' and any other): an include whose path starts with one of them
# names a layer's header.
file(GLOB trob_src_folders LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/*)
set(TROB_PROJECT_FOLDERS platform common data sale closing printing app salesforce)
foreach(d ${trob_src_folders})
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${d})
    list(APPEND TROB_PROJECT_FOLDERS ${d})
  endif()
endforeach()
list(REMOVE_DUPLICATES TROB_PROJECT_FOLDERS)

# trob_add_layer(NAME DIRS dir... DEPS ... [BASE dir]) compiles every .cpp/.ui under the dirs into one
# static library. Its headers are included by their path below BASE (default: src/).
#
# The layers link only downward, and a layer may include only the headers of its own folders and of the
# layers it links (directly or through them). Before the library compiles, a build step checks its
# sources: an include of a higher layer's header stops the build, naming the file and the header.
function(trob_add_layer name)
  cmake_parse_arguments(L "" "BASE" "DIRS;DEPS" ${ARGN})
  if(NOT L_BASE)
    set(L_BASE ${PROJECT_SOURCE_DIR}/src)
  endif()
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
  trob_unity(${name})

  # What this layer may include: its own folders, and what the layers it links may include.
  set(allowed)
  set(folders ${TROB_PROJECT_FOLDERS})
  foreach(d ${L_DIRS})
    file(RELATIVE_PATH rel ${L_BASE} ${d})
    list(APPEND allowed ${rel})
    string(REGEX REPLACE "/.*" "" top ${rel})
    list(APPEND folders ${top})
  endforeach()
  foreach(dep ${L_DEPS})
    if(TARGET ${dep})
      get_target_property(a ${dep} TROB_INCLUDES)
      if(a)
        list(APPEND allowed ${a})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  list(REMOVE_DUPLICATES folders)
  set_target_properties(${name} PROPERTIES TROB_INCLUDES "${allowed}" TROB_FOLDERS "${folders}")
  set(listfile ${PROJECT_BINARY_DIR}/layers/${name}.sources)
  string(REPLACE ";" "\n" lines "${srcs}")
  file(CONFIGURE OUTPUT ${listfile} CONTENT "${lines}\n")
  set(stamp ${PROJECT_BINARY_DIR}/layers/${name}.checked)
  string(REPLACE ";" "|" allowed_arg "${allowed}")
  string(REPLACE ";" "|" folders_arg "${folders}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${name} -DFILES=${listfile} -DALLOWED=${allowed_arg} -DPROJECT_FOLDERS=${folders_arg}
            -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    DEPENDS ${srcs} ${listfile} ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    COMMENT "Checking the includes of ${name}" VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}_includes)
endfunction()

# trob_add_tests(NAME DIRS dir... LIBS ... [LABELS label...]): one GoogleTest program from every .cpp under the dirs.
# The sources build as an object library so they too reuse the precompiled header.
function(trob_add_tests name)
  cmake_parse_arguments(T "" "" "DIRS;LIBS;LABELS" ${ARGN})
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
  trob_unity(${name}_obj)
  add_executable(${name} $<TARGET_OBJECTS:${name}_obj>)
  target_link_libraries(${name} PRIVATE ${name}_obj)
  # The test main sets the environment (offscreen Qt, the Firebird root), so the programs also run by hand.
  if(T_LABELS)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
