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

# --- Reproducible executables -----------------------------------------------
# The same sources give the same bytes wherever and whenever they are built:
# no link time in the PE header, and the debug information names the tree
# and the build folder by fixed names rather than this machine's paths. GCC
# tries the last mapping first: the build folder, which may lie inside the
# tree, comes last.
add_link_options(-Wl,--no-insert-timestamp)
set(tree_name quorvel-${PROJECT_VERSION})
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=${tree_name}
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}=${tree_name}/build-win32)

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

# --- The shipped executable -------------------------------------------------
# quorvel_release_executable(<target>) makes the program what is shipped:
# stripped, its debug information in bin/<name>.exe.debug beside it, found
# again through a debug link (as Debian's dbgsym packages keep theirs), and
# bin/NOTICES.txt naming what its link map, <target>.map in the target's
# build folder, shows it to contain besides the project's own code.
find_program(QUORVEL_OBJCOPY ${QUORVEL_CROSS_HOST}-objcopy REQUIRED)
set(QUORVEL_NOTICES_DIR ${PROJECT_SOURCE_DIR}/cmake/notices)
function(quorvel_release_executable target)
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
  set(bin ${CMAKE_BINARY_DIR}/bin)
  target_link_options(${target} PRIVATE -Wl,-Map=${map})
  # The linker writes the map's headings in the builder's language; the
  # notices are read from the C locale's.
  set_property(TARGET ${target} PROPERTY CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env LC_ALL=C)
  # objcopy writes a PE header of its own, with the time unless told one.
  set(objcopy ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${QUORVEL_OBJCOPY})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${objcopy} --only-keep-debug ${target}.exe ${target}.exe.debug
    COMMAND ${objcopy} --strip-all --add-gnu-debuglink=${target}.exe.debug ${target}.exe
    WORKING_DIRECTORY ${bin}
    BYPRODUCTS ${bin}/${target}.exe.debug ${map}
    VERBATIM)
  set(notices_script ${PROJECT_SOURCE_DIR}/scripts/win32-notices.sh)
  set(notice_texts components sdl.txt winpthreads.txt mingw-w64.txt gcc.txt
                   LGPL-2.1.txt GPL-3.txt GCC-exception-3.1.txt)
  list(TRANSFORM notice_texts PREPEND ${QUORVEL_NOTICES_DIR}/)
  add_custom_command(
    OUTPUT ${bin}/NOTICES.txt
    COMMAND ${notices_script} write ${map} ${CMAKE_BINARY_DIR} ${QUORVEL_NOTICES_DIR}
            ${QUORVEL_SDL_DIR}/source-as-built ${PROJECT_VERSION} ${bin}/NOTICES.txt
    DEPENDS ${target} ${map} ${notices_script} ${notice_texts}
    COMMENT "Writing the notices of what ${target}.exe links in"
    VERBATIM)
  add_custom_target(${target}_notices ALL DEPENDS ${bin}/NOTICES.txt)
endfunction()
