# zylwarnings: the compiler warnings every target of this project builds
# with, Windows and native alike. Each target takes them by linking it
# (PRIVATE, so they reach no one else); GoogleTest and other outside code
# build without them.
add_library(zylwarnings INTERFACE)
target_compile_options(zylwarnings INTERFACE
  -Wall
  -Wextra
  -Wpedantic
  -Wshadow
  -Wconversion
  -Wno-sign-conversion
)
