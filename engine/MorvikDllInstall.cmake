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

# The pkg-config file finds the prefix from its own place, so the same file
# is right under any prefix the tree is installed to.
set(MORVIK_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH MORVIK_PC_TO_PREFIX
  ${CMAKE_INSTALL_PREFIX}/${MORVIK_PC_DIR} ${CMAKE_INSTALL_PREFIX})
configure_file(MorvikDll.pc.in ${CMAKE_CURRENT_BINARY_DIR}/MorvikDll.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/MorvikDll.pc DESTINATION ${MORVIK_PC_DIR})
