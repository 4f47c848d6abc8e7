# Zylscript's platform-free sources: they also build natively (see
# tests/native), hence CMAKE_CURRENT_LIST_DIR.
set(ZYL_SCRIPT_PORTABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/usage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/first_argument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/front_end_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/option_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/default_packages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/relaunch.cpp)
