# `cpack -G DEB` in the build folder: one Debian package with everything `cmake --install`
# installs. Its run-time dependencies come from dpkg-shlibdeps over the package's libraries and
# the tool (Qt, libzip, and through the engine Hunspell and Hyphen). Configure with
# -DCMAKE_INSTALL_PREFIX=/usr, so that the libraries go to Debian's multiarch folder, and
# -DQOR_BUILD_TESTS=OFF, so that the library exports its public API alone.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qorspell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Spell checking and hyphenation components for Qt 6 applications")
set(CPACK_PACKAGE_DESCRIPTION
  "QorSpell checks, suggests, stems and hyphenates words with the dictionaries of .oxt packages, \
and checks Qt edit widgets live. This package holds the library, its engine over Hunspell and \
Hyphen, the qorspell tool, the default en_US dictionaries, and the headers, CMake package and \
pkg-config file for building against the library.")
set(CPACK_PACKAGE_CONTACT "QorSpell developers <qorspell@example.org>")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The engine is loaded at run time rather than linked, but dpkg-shlibdeps reads it too, so its
# Hunspell and Hyphen libraries are among the dependencies. Building against the headers needs
# Qt's development files.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-base-dev, pkg-config")

include(CPack)
