# The language level and warnings of every build of the project's code, the
# main build and the host tools of a cross build alike.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

option(QUORVEL_WERROR "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wformat=2)
if(QUORVEL_WERROR)
  add_compile_options(-Werror)
endif()
