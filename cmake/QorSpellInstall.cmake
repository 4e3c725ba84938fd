# The installed layout, under any prefix (GNUInstallDirs; on Debian with prefix /usr the library
# folder is lib/<multiarch>):
#   <libdir>/libqorspell.so.*       the package, RUNPATH $ORIGIN
#   <libdir>/libqorhunspell.so      the engine, beside the package, which dlopens it
#   <libdir>/dictionaries           a relative link to <datadir>/qorspell/dictionaries, the folder
#                                   beside the package where DefaultDictsFolder looks first
#   <datadir>/qorspell/dictionaries the default dictionary packages (architecture-independent)
#   <bindir>/qorspell               the tool, RUNPATH $ORIGIN/<path to libdir>
#   <includedir>/qorspell/...       the public headers, in their folders
#   <libdir>/cmake/QorSpell/        find_package(QorSpell): QorSpell::qorspell
#   <libdir>/pkgconfig/qorspell.pc  pkg-config
# Every path inside the installation is relative, so the tree can be moved as a whole.
include(CMakePackageConfigHelpers)

set(QORSPELL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QorSpell)

install(EXPORT QorSpellTargets
  NAMESPACE QorSpell::
  FILE QorSpellTargets.cmake
  DESTINATION ${QORSPELL_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QorSpellConfig.cmake.in
  ${CMAKE_BINARY_DIR}/QorSpellConfig.cmake
  INSTALL_DESTINATION ${QORSPELL_CMAKE_DIR})
# 0.x releases may change the interface from one minor version to the next.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/QorSpellConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/QorSpellConfig.cmake ${CMAKE_BINARY_DIR}/QorSpellConfigVersion.cmake
  DESTINATION ${QORSPELL_CMAKE_DIR})

# pkg-config: the prefix is found from the .pc file's own folder, so that the file is right
# wherever `cmake --install --prefix` puts the tree.
file(RELATIVE_PATH QORSPELL_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" QORSPELL_PC_TO_PREFIX ${QORSPELL_PC_TO_PREFIX})
configure_file(${CMAKE_CURRENT_LIST_DIR}/qorspell.pc.in ${CMAKE_BINARY_DIR}/qorspell.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/qorspell.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The default dictionaries, and the link beside the package through which they are found.
set(QORSPELL_DICTS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/qorspell/dictionaries)
install(DIRECTORY ${QOR_DICTIONARIES_DIR}/ DESTINATION ${QORSPELL_DICTS_INSTALL_DIR}
  FILES_MATCHING PATTERN "*.oxt")
file(RELATIVE_PATH QORSPELL_DICTS_LINK_TARGET
  /prefix/${CMAKE_INSTALL_LIBDIR} /prefix/${QORSPELL_DICTS_INSTALL_DIR})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
file(CREATE_LINK ${QORSPELL_DICTS_LINK_TARGET} ${CMAKE_BINARY_DIR}/install-links/dictionaries SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install-links/dictionaries DESTINATION ${CMAKE_INSTALL_LIBDIR})
