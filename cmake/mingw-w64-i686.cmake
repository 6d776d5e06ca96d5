# Cross-compiling for 32-bit Windows with Debian's mingw-w64 toolchain
# (g++-mingw-w64-i686): cmake --toolchain cmake/mingw-w64-i686.cmake
set(CMAKE_SYSTEM_PROCESSOR x86)
set(QUORVEL_CROSS_HOST i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
