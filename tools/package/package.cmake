# The Debian package: `cmake --build build --target package` writes
# build/kelvra_<version>-1_<arch>.deb. Its library dependencies are found
# by dpkg-shlibdeps from the programs themselves.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# KELVRA_MAINTAINER: set in tools/package/CMakeLists.txt.
set(CPACK_PACKAGE_CONTACT "${KELVRA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "connects a shop's back office with its weighing scales")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The engine kelvra translates the back office's command file, under the control\n\
of a store's definition files, for the sub-drivers of each scale family\n\
(skapeth over the network, lq30com and skapcom over serial lines), runs\n\
them and reports the outcome. Also the store check kelvra-check, the\n\
conversion plug-ins, the progress indicator KelvraInd and the store\n\
configuration program VexoGui. kelvra-store makes a store from the demo\n\
store in /usr/share/kelvra/demo-store.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window programs need a platform plug-in to open on a desktop, which
# no library link names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
