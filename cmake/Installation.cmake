# Installation and the Debian package.
#
#   cmake --install build --prefix /usr/local     # or: cd build && cpack -G DEB
#
#   bin/fravo, bin/fravo-batch                     the window and the batch tool
#   lib/fravo/libfravo_bildexport.so               the picture export that fravo-batch
#                                                  loads for --bild (../lib/fravo seen
#                                                  from bin/; the lib folder of the
#                                                  platform, e.g. lib/x86_64-linux-gnu)
#   share/fravo/{inputs,helpfiles,images,*.png}    examples, help pages, icons; the
#                                                  programs look here (../share/fravo
#                                                  seen from bin/)
#   share/applications/fravo.desktop               entry of the applications menu
#   share/icons/hicolor/128x128/apps/fravo.png     its icon
#   share/mime/packages/fravo.xml                  the file type *.fravo
#   share/doc/fravo/README.md

set(FRAVO_RUNTIME ${CMAKE_SOURCE_DIR}/runtime)

install(TARGETS fravo-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET fravo)
  install(TARGETS fravo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET fravo_bildexport)
  install(TARGETS fravo_bildexport LIBRARY DESTINATION ${FRAVO_MODULDIR})
endif()

install(DIRECTORY ${FRAVO_RUNTIME}/inputs ${FRAVO_RUNTIME}/helpfiles ${FRAVO_RUNTIME}/images
        DESTINATION ${FRAVO_DATADIR})
file(GLOB FRAVO_MENUSYMBOLE ${FRAVO_RUNTIME}/*.png)
install(FILES ${FRAVO_MENUSYMBOLE} DESTINATION ${FRAVO_DATADIR})

install(FILES ${FRAVO_RUNTIME}/desktop/fravo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${FRAVO_RUNTIME}/images/autor.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps
        RENAME fravo.png)
install(FILES ${FRAVO_RUNTIME}/desktop/fravo-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME fravo.xml)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/fravo)

# cpack -G DEB: a package for apt ("apt install ./fravo_6.2024_amd64.deb"); the
# dependencies are found from the programs' libraries. Desktop database, icon
# cache and MIME database are brought up to date by the triggers of their Debian
# packages.
set(CPACK_PACKAGE_NAME fravo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "FRAVO")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Statiklehrprogramm für ebene Stabwerke")
set(CPACK_PACKAGE_DESCRIPTION
    "FRAVO lehrt die Berechnung ebener Stabwerke nach dem Weggrößenverfahren: Theorie I. und II. Ordnung, Knicklasten, Protokoll und Zeichnungen. Mit Beispieldatensätzen und Hilfeseiten.")
set(CPACK_PACKAGE_CONTACT "FRAVO <fravo@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
