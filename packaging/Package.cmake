# The Debian package of the whole: `cpack -G DEB` in the build folder, or
# `cmake --build build --target package`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvik)
set(CPACK_PACKAGE_VENDOR "The Morvik developers")
set(CPACK_PACKAGE_CONTACT "The Morvik developers <morvik@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "genetic algorithm workbench")
set(CPACK_PACKAGE_DESCRIPTION
"Morvik searches for the maximum of a numeric objective with a genetic
algorithm: one-variable test functions with many local maxima, a function of
up to forty variables, and curve models fitted to a time series. The package
holds the desktop workbench Morvik, the terminal runner morvik-run, the engine
library MorvikDll with its header, CMake package and pkg-config file, example
parameter files and the manual pages.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY morvik)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies are read off the programs and the library by
# dpkg-shlibdeps; the platform plugins and Qt's Croatian translations are
# loaded at run time, so the workbench names them itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The menu, file type, icon cache and manual page index are brought up to
# date by the dpkg triggers of desktop-file-utils, shared-mime-info,
# hicolor-icon-theme and man-db, not by scripts of this package.

include(CPack)
