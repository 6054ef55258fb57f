# The warnings every target of the project is built with, in one place.
# MORVENA_WARNINGS_AS_ERRORS (on in the ci preset) makes any of them fail the
# build.
option(MORVENA_WARNINGS_AS_ERRORS "Fail the build on any compiler warning" OFF)

add_compile_options(
  -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual
  # GCC's -Wconversion leaves changes of sign out in C++, clang's takes them
  # in: the same set on both compilers.
  "$<$<CXX_COMPILER_ID:Clang>:-Wno-sign-conversion>"
  "$<$<BOOL:${MORVENA_WARNINGS_AS_ERRORS}>:-Werror>"
)
