# Cross-builds the engine for 64-bit Windows with Debian's mingw-w64 (the
# POSIX-threads variant, which std::mutex and std::thread need), and runs
# the built programs and tests through wine:
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MORVIK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MORVIK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MORVIK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${MORVIK_MINGW}-windres)
set(CMAKE_OBJDUMP ${MORVIK_MINGW}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${MORVIK_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Plain wine runs 64-bit programs too.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
