# What the Windows build (build-win32/, see cmake/mingw-w64-i686.cmake) has
# in place of the Linux build's system libraries: SDL 1.2 cross-built from
# Debian's source package, the build-time tools built for this machine, and
# the link recipe of a self-contained executable.

# --- Self-contained executables ---------------------------------------------
# The GCC, C++ and threads run-times are linked in (-static), so a program
# imports system DLLs only. A GUI program also names its subsystem and its Unicode entry point:
#   add_executable(<exe> WIN32 ...)          # -mwindows
#   target_link_options(<exe> PRIVATE -municode)   # wWinMain
add_link_options(-static -static-libgcc -static-libstdc++)

# --- SDL 1.2 ----------------------------------------------------------------
# Built once per build tree (scripts/build-sdl-win32.sh leaves a stamp) and
# reused; a change to the script builds it anew. QUORVEL_SDL_SOURCE, a folder
# with Debian's source package files (another tree's sdl/source-as-built),
# builds from those instead of fetching them.
set(QUORVEL_SDL_SOURCE "" CACHE PATH "Folder of libsdl1.2's source package files, instead of fetching them")
set(QUORVEL_SDL_DIR ${CMAKE_BINARY_DIR}/sdl)
set(sdl_prefix ${QUORVEL_SDL_DIR}/prefix)
set(sdl_script ${PROJECT_SOURCE_DIR}/scripts/build-sdl-win32.sh)
add_custom_command(
  OUTPUT ${sdl_prefix}/stamp
  BYPRODUCTS ${sdl_prefix}/lib/libSDL.a
  COMMAND ${CMAKE_COMMAND} -E rm -f ${sdl_prefix}/stamp
  COMMAND ${sdl_script} ${QUORVEL_SDL_DIR} ${QUORVEL_SDL_SOURCE}
  DEPENDS ${sdl_script}
  COMMENT "Cross-building SDL 1.2 for Windows from Debian's source package"
  USES_TERMINAL)
add_custom_target(sdl_win32 DEPENDS ${sdl_prefix}/stamp)

# Made now so that the imported target's include folder exists at generation.
file(MAKE_DIRECTORY ${sdl_prefix}/include/SDL)
add_library(SDL::SDL STATIC IMPORTED GLOBAL)
# Without SDLmain: the programs have their own entry points.
set_target_properties(SDL::SDL PROPERTIES
  IMPORTED_LOCATION ${sdl_prefix}/lib/libSDL.a
  INTERFACE_INCLUDE_DIRECTORIES ${sdl_prefix}/include/SDL
  INTERFACE_LINK_LIBRARIES "user32;gdi32;winmm")
add_dependencies(SDL::SDL sdl_win32)

# --- Build-time tools, built for this machine -------------------------------
include(ExternalProject)
set(host_tools ${CMAKE_BINARY_DIR}/host-tools)
ExternalProject_Add(host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/host
  BINARY_DIR ${host_tools}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DQUORVEL_WERROR=${QUORVEL_WERROR}
  BUILD_BYPRODUCTS ${host_tools}/icongen/icongen
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
add_executable(icongen IMPORTED GLOBAL)
set_target_properties(icongen PROPERTIES IMPORTED_LOCATION ${host_tools}/icongen/icongen)
add_dependencies(icongen host_tools)
