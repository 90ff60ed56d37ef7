# A Debian package of the installed program (scripts/make-deb): cpack -G DEB in a build tree.
# The libraries the programs link come from dpkg-shlibdeps; what they load at run time without
# linking it (Qt's X11 platform plugin) and the font the windows are drawn in are named here.
set(CPACK_PACKAGE_NAME korvanta)
set(CPACK_PACKAGE_VENDOR "${KORVANTA_MAKER_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Korvanta computes, from a desired RAR volume size and the yEnc lines per article, the PAR2
block size, the number of blocks per volume and the most efficient RAR volume size, so that
every volume fills whole Usenet articles. The window is in Dutch; korvanta-calc gives the same
numbers on the command line.")
set(CPACK_PACKAGE_CONTACT "${KORVANTA_MAKER_NAME} <${KORVANTA_MAKER_EMAIL}>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://${KORVANTA_MAKER_HOST}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
include(CPack)
