# Korvanta as a desktop application: the program and korvanta-calc in bin, the icon in the
# hicolor theme, a desktop entry and AppStream metainfo; the desktop file and the metainfo are
# named after an id made from the maker's host (www.huvelstam.example: example.huvelstam.Korvanta).
include(GNUInstallDirs)

string(REGEX REPLACE "^www\\." "" host "${KORVANTA_MAKER_HOST}")
string(REPLACE "." ";" labels "${host}")
list(REVERSE labels)
list(JOIN labels "." KORVANTA_APP_ID)
string(APPEND KORVANTA_APP_ID ".Korvanta")

set(desktop_file "${CMAKE_CURRENT_BINARY_DIR}/${KORVANTA_APP_ID}.desktop")
set(metainfo_file "${CMAKE_CURRENT_BINARY_DIR}/${KORVANTA_APP_ID}.metainfo.xml")
configure_file(korvanta.desktop.in "${desktop_file}" @ONLY)
configure_file(korvanta.metainfo.xml.in "${metainfo_file}" @ONLY)

install(FILES "${desktop_file}" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${metainfo_file}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES icons/hicolor/${size}/korvanta.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES icons/korvanta.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

if(BUILD_TESTING)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  find_program(APPSTREAMCLI appstreamcli REQUIRED)
  add_test(NAME desktop_entry_valid COMMAND ${DESKTOP_FILE_VALIDATE} "${desktop_file}")
  add_test(NAME metainfo_valid COMMAND ${APPSTREAMCLI} validate --no-net --explain "${metainfo_file}")
  # Installs into a scratch prefix and checks what a desktop finds there.
  add_test(NAME install_tree
           COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check-install.sh ${PROJECT_BINARY_DIR}
                   ${CMAKE_CURRENT_BINARY_DIR}/install-test ${KORVANTA_APP_ID})
endif()
