# What `cmake --install` puts under the prefix, and the Debian package CPack builds from the same rules:
#   lib/trob/zuk, lib/trob/tramelo      the programs (their folder holds nothing else)
#   bin/zuk                             starts ZUK with its program folder in the user's data folder
#   share/trob/db/                      the schema script and the demo shop
#   share/trob/exemplos/                the settings files to fill in (CONF.INI, tramelo.ini)
#   share/applications/zuk.desktop      ZUK in the desktop's menu
#   lib/systemd/system/tramelo.service  Tramelo as a service of its own user
# The launcher, the desktop entry and the unit name the programs by the prefix of the installation itself
# (`cmake --install --prefix`, or /usr in the package), so they are written when installing.
set(dist ${PROJECT_SOURCE_DIR}/dist)
set(gen ${PROJECT_BINARY_DIR}/dist)
install(CODE "
  set(TROB_PROGRAM_PATH \"\${CMAKE_INSTALL_PREFIX}/lib/trob\")
  set(TROB_BIN_PATH \"\${CMAKE_INSTALL_PREFIX}/bin\")
  foreach(f zuk zuk.desktop tramelo.service)
    configure_file(\"${dist}/\${f}.in\" \"${gen}/\${f}\" @ONLY)
  endforeach()
")
install(TARGETS zuk tramelo RUNTIME DESTINATION lib/trob)
install(PROGRAMS ${gen}/zuk DESTINATION bin)
install(FILES ${PROJECT_SOURCE_DIR}/db/schema.sql ${PROJECT_SOURCE_DIR}/db/demo.sql DESTINATION share/trob/db)
install(FILES ${dist}/CONF.INI ${dist}/tramelo.ini DESTINATION share/trob/exemplos)
install(FILES ${gen}/zuk.desktop DESTINATION share/applications)
install(FILES ${gen}/tramelo.service DESTINATION lib/systemd/system)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/trob)

# Debian package: `cpack` in the build folder (or `cmake --build build --target package`).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trob)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Equipe ZUK <suporte@empresa.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ZUK (frente de caixa) e Tramelo (força de vendas) sobre Firebird")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the programs link, as dpkg-shlibdeps finds them; the engine for embedded databases besides.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-server-core, adduser")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${dist}/postinst;${dist}/prerm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
