# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and the Debian package.
#
#   cmake --install build --prefix /usr/local     # or: cd build && cpack -G DEB
#
#   bin/fravo, bin/fravo-batch                     the window and the batch tool
#   lib/<triplet>/fravo/libfravo_bildexport.so     the picture export that fravo-batch
#                                                  loads for --bild (FRAVO_MODULDIR: a
#                                                  private folder, found from bin/)
#   share/fravo/{inputs,helpfiles,images,*.png}    examples, help pages, icons; the
#                                                  programs look here (../share/fravo
#                                                  seen from bin/)
#   share/applications/fravo.desktop               entry of the applications menu
#   share/metainfo/<id>.metainfo.xml               what software centres show (AppStream)
#   share/icons/hicolor/{48x48,64x64,128x128,256x256,scalable}/
#       apps/fravo.*                               the program's icon
#       mimetypes/application-x-fravo.*            the icon of a data set
#   share/mime/packages/fravo.xml                  the file type *.fravo
#   share/man/man1/fravo.1.gz, fravo-batch.1.gz    manual pages
#   share/doc/fravo/README.md, copyright, changelog.gz
#
# fravo-benchmark and fravo-grossdatensatz are tools of the developers and stay
# in the build tree.

set(FRAVO_RUNTIME ${CMAKE_SOURCE_DIR}/runtime)
set(FRAVO_PAKETIERUNG ${CMAKE_SOURCE_DIR}/packaging)
set(FRAVO_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/fravo)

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
install(FILES ${FRAVO_RUNTIME}/desktop/example.c_seed_57af58d2.fravo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${FRAVO_RUNTIME}/desktop/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${FRAVO_RUNTIME}/desktop/fravo-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME fravo.xml)

# Manual pages (with the version of project()) and the changelog, compressed
# as Debian wants them: gzip -9n, without name and time stamp.
find_program(FRAVO_GZIP gzip REQUIRED)
set(FRAVO_PAKETORDNER ${CMAKE_BINARY_DIR}/packaging)
set(FRAVO_GEPACKT)
foreach(seite fravo fravo-batch)
  configure_file(${FRAVO_PAKETIERUNG}/man/${seite}.1.in ${FRAVO_PAKETORDNER}/${seite}.1 @ONLY)
  list(APPEND FRAVO_GEPACKT ${FRAVO_PAKETORDNER}/${seite}.1.gz)
  add_custom_command(OUTPUT ${FRAVO_PAKETORDNER}/${seite}.1.gz
    COMMAND ${FRAVO_GZIP} -9nkf ${seite}.1
    DEPENDS ${FRAVO_PAKETORDNER}/${seite}.1
    WORKING_DIRECTORY ${FRAVO_PAKETORDNER} VERBATIM)
  install(FILES ${FRAVO_PAKETORDNER}/${seite}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# The package's version has no Debian revision (FRAVO is its own upstream), so
# the changelog is changelog.gz, as for every native package.
configure_file(${FRAVO_PAKETIERUNG}/changelog ${FRAVO_PAKETORDNER}/changelog COPYONLY)
add_custom_command(OUTPUT ${FRAVO_PAKETORDNER}/changelog.gz
  COMMAND ${FRAVO_GZIP} -9nkf changelog
  DEPENDS ${FRAVO_PAKETORDNER}/changelog
  WORKING_DIRECTORY ${FRAVO_PAKETORDNER} VERBATIM)
list(APPEND FRAVO_GEPACKT ${FRAVO_PAKETORDNER}/changelog.gz)
add_custom_target(fravo_paketdateien ALL DEPENDS ${FRAVO_GEPACKT})

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${FRAVO_PAKETIERUNG}/copyright ${FRAVO_PAKETORDNER}/changelog.gz
        DESTINATION ${FRAVO_DOCDIR})

# A new version needs its entry in the changelog and the AppStream releases.
file(STRINGS ${FRAVO_PAKETIERUNG}/changelog FRAVO_CHANGELOGKOPF LIMIT_COUNT 1)
file(READ ${FRAVO_RUNTIME}/desktop/example.c_seed_57af58d2.fravo.metainfo.xml FRAVO_METAINFO)
if(NOT FRAVO_CHANGELOGKOPF MATCHES "^fravo \\(${PROJECT_VERSION}\\) ")
  message(WARNING "packaging/changelog beginnt nicht mit einem Eintrag für Version ${PROJECT_VERSION}: "
                  "${FRAVO_CHANGELOGKOPF}")
endif()
if(NOT FRAVO_METAINFO MATCHES "<release version=\"${PROJECT_VERSION}\"")
  message(WARNING "Die AppStream-Datei in runtime/desktop nennt kein <release> für Version ${PROJECT_VERSION}.")
endif()

# The files for the desktop and the manual pages checked with Debian's own
# tools, where they are installed (appstream, desktop-file-utils, man-db): an
# edit that breaks one of them fails the suite instead of the software centre.
enable_testing()
find_program(FRAVO_APPSTREAMCLI appstreamcli)
if(FRAVO_APPSTREAMCLI)
  add_test(NAME Paket.AppStream COMMAND ${FRAVO_APPSTREAMCLI} validate --no-net --pedantic
           ${FRAVO_RUNTIME}/desktop/example.c_seed_57af58d2.fravo.metainfo.xml)
endif()
find_program(FRAVO_DESKTOP_FILE_VALIDATE desktop-file-validate)
if(FRAVO_DESKTOP_FILE_VALIDATE)
  add_test(NAME Paket.Menueeintrag COMMAND ${FRAVO_DESKTOP_FILE_VALIDATE} ${FRAVO_RUNTIME}/desktop/fravo.desktop)
endif()
find_program(FRAVO_MAN man)
find_program(FRAVO_SH sh)
if(FRAVO_MAN AND FRAVO_SH)
  foreach(seite fravo fravo-batch)
    # no warning of groff, as lintian checks them
    add_test(NAME Paket.Handbuchseite.${seite}
             COMMAND ${FRAVO_SH} -c "w=$(LC_ALL=C.UTF-8 MANWIDTH=80 \"$0\" --warnings -E UTF-8 -l -Tutf8 -Z \"$1\" 2>&1 >/dev/null); test -z \"$w\" || { echo \"$w\"; exit 1; }"
                     ${FRAVO_MAN} ${FRAVO_PAKETORDNER}/${seite}.1)
  endforeach()
endif()

# cpack -G DEB: a package for apt ("apt install ./fravo_6.2024_amd64.deb"); the
# dependencies are found from the programs' libraries. Desktop database, icon
# cache, MIME database and AppStream cache are brought up to date by the
# triggers of their Debian packages.
set(CPACK_PACKAGE_NAME fravo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "FRAVO-Projekt")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Statiklehrprogramm für ebene Stabwerke")
# the lines of the long description (at most 80 columns each)
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "FRAVO lehrt die Berechnung ebener Stabwerke nach dem Weggrößenverfahren:"
  "Theorie I. und II. Ordnung, Knicklasten, Einflusslinien und Imperfektionen,"
  "mit einem Protokoll aus umrahmten Tabellen und Zeichnungen der Ergebnisse."
  "fravo-batch prüft und berechnet Datensätze ohne Fenster und zeichnet Bilder."
  "Mit Beispieldatensätzen, Übungen und Hilfeseiten.")
set(CPACK_PACKAGE_CONTACT "FRAVO-Projekt <maintainers@users.noreply.c-seed-57af58d2.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package has no public library: no shlibs file. The picture export lies
# outside the linker's folders (FRAVO_MODULDIR), so CPack adds no ldconfig
# calls to postinst and postrm either.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
