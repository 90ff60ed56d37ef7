# A Debian package of the installed program (scripts/make-deb): cpack -G DEB in a build tree.
# The libraries the programs link come from dpkg-shlibdeps; what they load at run time without
# linking it (Qt's X11 platform plugin, Qt's translations for its own dialogs) and the font the
# windows are drawn in are named here.
# Debian's policy asks for the copyright in its machine-readable format and a changelog in
# /usr/share/doc/korvanta; both are made here from LICENSE and the release in CMakeLists.txt.
set(CPACK_PACKAGE_NAME korvanta)
set(CPACK_PACKAGE_VENDOR "${KORVANTA_MAKER_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines within 80 columns, as Debian's policy asks of the extended description.
set(CPACK_PACKAGE_DESCRIPTION
    "Korvanta computes, from the desired size of the RAR files and the yEnc lines
per article, the PAR2 block size, the number of blocks per RAR file and the
most efficient RAR file size, so that every RAR file fills whole Usenet
articles.
The window is in Dutch, English or German, as the user's language asks;
korvanta-calc gives the same numbers on the command line.")
set(CPACK_PACKAGE_CONTACT "${KORVANTA_MAKER_NAME} <${KORVANTA_MAKER_EMAIL}>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://${KORVANTA_MAKER_HOST}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation")
# Qt's Wayland platform, for a Wayland session without XWayland; with XWayland the program
# runs on X11.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# par2 makes the recovery files whose block size korvanta-calc gives, and runs its commands.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "par2")
include(CPack)

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
set(debian_dir "${CMAKE_CURRENT_BINARY_DIR}/debian")

# The copyright: holder and licence text from LICENSE ("Copyright (c) <year> <holder>", then the
# text), which must name the year and maker that the programs' resources name.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence)
if(NOT licence MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "LICENSE: not the MIT licence with one copyright line")
endif()
set(licence_holder "${CMAKE_MATCH_1}")
if(NOT licence_holder STREQUAL "${KORVANTA_COPYRIGHT_YEAR} ${KORVANTA_MAKER_NAME}")
  message(FATAL_ERROR "LICENSE names '${licence_holder}', not '${KORVANTA_COPYRIGHT_YEAR} ${KORVANTA_MAKER_NAME}'")
endif()
# The text as a field's continuation: each line indented by one space, an empty line as " .".
string(STRIP "${CMAKE_MATCH_2}" licence_text)
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text " ${licence_text}")
configure_file(${PROJECT_SOURCE_DIR}/app/debian/copyright.in "${debian_dir}/copyright" @ONLY)

# The changelog, dated by the release and compressed as Debian's tools do (no name, no time).
execute_process(COMMAND date -u -R -d "${KORVANTA_RELEASE_DATE}" OUTPUT_VARIABLE release_date_rfc2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/app/debian/changelog.in "${debian_dir}/changelog" @ONLY)
execute_process(COMMAND gzip -9n -c "${debian_dir}/changelog" OUTPUT_FILE "${debian_dir}/changelog.gz"
                COMMAND_ERROR_IS_FATAL ANY)

install(FILES "${debian_dir}/copyright" "${debian_dir}/changelog.gz" DESTINATION ${doc_dir})

# korvanta-calc's reference (every field and the rules behind it), which its manual page names,
# compressed as Debian's policy asks of documents in /usr/share/doc.
set(calc_reference "${debian_dir}/korvanta-calc.md.gz")
add_custom_command(OUTPUT "${calc_reference}"
                   COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/docs/KORVANTA-CALC.md" "${debian_dir}/korvanta-calc.md"
                   COMMAND gzip -9nf "${debian_dir}/korvanta-calc.md"
                   DEPENDS "${PROJECT_SOURCE_DIR}/docs/KORVANTA-CALC.md" VERBATIM)
add_custom_target(calc-reference ALL DEPENDS "${calc_reference}")
install(FILES "${calc_reference}" DESTINATION ${doc_dir})

# Stripping for a package (CPACK_STRIP_FILES, cmake --install --strip) leaves the compiler's
# .comment section in the programs, which Debian's own packages drop (dh_strip). Runs after the
# programs are installed: cli/ and app/ install them before this file is included.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program korvanta korvanta-calc)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/\${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

if(BUILD_TESTING AND NOT KORVANTA_SANITIZE)
  find_program(LINTIAN lintian REQUIRED)
  # The package of this tree, as Debian's lintian judges it.
  add_test(NAME deb_package COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check-package.sh ${PROJECT_BINARY_DIR}
                                    ${CMAKE_CURRENT_BINARY_DIR}/package-test)
endif()
