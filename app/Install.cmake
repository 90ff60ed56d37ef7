# Korvanta as a desktop application: the program and korvanta-calc in bin, their manual pages,
# the icon in the hicolor theme, a desktop entry and AppStream metainfo; the desktop file and the
# metainfo are named after an id made from the maker's host in lower case, as AppStream wants it
# (www.huvelstam.example: example.huvelstam.korvanta).
include(GNUInstallDirs)

string(REGEX REPLACE "^www\\." "" host "${KORVANTA_MAKER_HOST}")
string(REPLACE "." ";" labels "${host}")
list(REVERSE labels)
list(JOIN labels "." KORVANTA_APP_ID)
string(APPEND KORVANTA_APP_ID ".${PROJECT_NAME}")
string(TOLOWER "${KORVANTA_APP_ID}" KORVANTA_APP_ID)

set(desktop_file "${CMAKE_CURRENT_BINARY_DIR}/${KORVANTA_APP_ID}.desktop")
set(metainfo_file "${CMAKE_CURRENT_BINARY_DIR}/${KORVANTA_APP_ID}.metainfo.xml")
# Their texts come from the catalogue (texts/) in every language it has.
configure_file(korvanta.desktop.in "${desktop_file}.in" @ONLY)
configure_file(korvanta.metainfo.xml.in "${metainfo_file}.in" @ONLY)
add_custom_command(OUTPUT "${desktop_file}" "${metainfo_file}"
  COMMAND ${KORVANTA_TEXTS_COMMAND} desktop "${desktop_file}.in" "${desktop_file}"
  COMMAND ${KORVANTA_TEXTS_COMMAND} metainfo "${metainfo_file}.in" "${metainfo_file}"
  DEPENDS "${desktop_file}.in" "${metainfo_file}.in" ${KORVANTA_TEXTS_SOURCES}
  COMMENT "Making the desktop entry and the metainfo with their texts" VERBATIM)
add_custom_target(korvanta_desktop_files ALL DEPENDS "${desktop_file}" "${metainfo_file}")

install(FILES "${desktop_file}" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${metainfo_file}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES icons/hicolor/${size}/korvanta.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES icons/korvanta.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual pages are made by help2man from each program's own --help and --version (in
# English, the language of manual pages without a locale), with the sections that --help has no
# room for from man/*.h2m. Dated by the release, so that a rebuild gives the same page.
if(KORVANTA_MANUAL_PAGES)
  find_program(HELP2MAN help2man REQUIRED)
  execute_process(COMMAND date -u -d "${KORVANTA_RELEASE_DATE}" +%s OUTPUT_VARIABLE release_epoch
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  configure_file(man/common.h2m.in man/common.h2m @ONLY)
  set(KORVANTA_MAN_PAGES "")
  foreach(program korvanta korvanta-calc)
    if(program STREQUAL "korvanta")
      set(name "compute RAR volume and PAR2 block sizes for Usenet posts in a window")
    else()
      set(name "compute RAR volume and PAR2 block sizes for Usenet posts")
    endif()
    set(page "${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1")
    add_custom_command(
      OUTPUT "${page}" "${page}.gz"
      COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${release_epoch}
              ${HELP2MAN} --locale=en --no-info "--name=${name}" "--include=${CMAKE_CURRENT_SOURCE_DIR}/man/${program}.h2m"
              "--include=${CMAKE_CURRENT_BINARY_DIR}/man/common.h2m" "--output=${page}" $<TARGET_FILE:${program}>
      COMMAND gzip -9nkf "${page}"
      DEPENDS ${program} man/${program}.h2m "${CMAKE_CURRENT_BINARY_DIR}/man/common.h2m"
      COMMENT "Making the manual page ${program}.1"
      VERBATIM)
    list(APPEND KORVANTA_MAN_PAGES "${page}")
    install(FILES "${page}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  add_custom_target(manual-pages ALL DEPENDS ${KORVANTA_MAN_PAGES})
endif()

if(BUILD_TESTING AND NOT KORVANTA_MANUAL_PAGES)
  message(FATAL_ERROR "the tests check the manual pages and the package: KORVANTA_MANUAL_PAGES must be on")
endif()
if(BUILD_TESTING)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  find_program(APPSTREAMCLI appstreamcli REQUIRED)
  add_test(NAME desktop_entry_valid COMMAND ${DESKTOP_FILE_VALIDATE} "${desktop_file}")
  add_test(NAME metainfo_valid COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check-metainfo.sh "${metainfo_file}"
                                       ${CMAKE_CURRENT_SOURCE_DIR}/appstream-remarks)
  add_test(NAME manual_pages COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check-manual-pages.sh ${KORVANTA_MAN_PAGES})
  # Installs into a scratch prefix and checks what a desktop finds there.
  add_test(NAME install_tree
           COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check-install.sh ${PROJECT_BINARY_DIR}
                   ${CMAKE_CURRENT_BINARY_DIR}/install-test ${KORVANTA_APP_ID})
endif()
