# Installs the engine for other programs: the library with its soname, the
# header, a CMake package (find_package(MorvikDll) gives MorvikDll::MorvikDll)
# and a pkg-config file (MorvikDll.pc).
include(CMakePackageConfigHelpers)

set(MORVIK_DLL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/MorvikDll)

install(TARGETS MorvikDll EXPORT MorvikDllTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT MorvikDllTargets
  NAMESPACE MorvikDll::
  DESTINATION ${MORVIK_DLL_CMAKEDIR})

configure_package_config_file(MorvikDllConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/MorvikDllConfig.cmake
  INSTALL_DESTINATION ${MORVIK_DLL_CMAKEDIR})
# Before 1.0 a minor release may change the interface.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/MorvikDllConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/MorvikDllConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/MorvikDllConfigVersion.cmake
  DESTINATION ${MORVIK_DLL_CMAKEDIR})

# The pkg-config file names the prefix, which is known only when the tree is
# installed (cmake --install --prefix, or /usr under the package's DESTDIR).
set(MORVIK_PC ${CMAKE_CURRENT_BINARY_DIR}/MorvikDll.pc)
install(CODE "
  set(MORVIK_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  set(MORVIK_PC_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
  set(MORVIK_PC_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/MorvikDll.pc.in\" \"${MORVIK_PC}\" @ONLY)
")
install(FILES ${MORVIK_PC} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
