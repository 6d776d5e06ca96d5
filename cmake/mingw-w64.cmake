# What both Windows toolchain files share: Debian's mingw-w64 cross compilers
# for QUORVEL_CROSS_HOST, which the including file sets.
set(CMAKE_SYSTEM_NAME Windows)

# The posix thread model: in gcc 12 only it gives the C++ library its
# std::mutex (GoogleTest needs it); its threads library is linked in
# statically like the rest of the run-time (cmake/WindowsBuild.cmake).
set(CMAKE_C_COMPILER ${QUORVEL_CROSS_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORVEL_CROSS_HOST}-g++-posix)
set(CMAKE_ASM_COMPILER ${QUORVEL_CROSS_HOST}-gcc-posix)

# Headers and libraries come from the toolchain's own root only; programs
# (the resource compiler, the host tools) from this machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QUORVEL_CROSS_HOST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
