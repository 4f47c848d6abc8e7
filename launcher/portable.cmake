# The launcher's platform-free sources: they also build natively (see
# tests/native), hence CMAKE_CURRENT_LIST_DIR.
set(ZYL_LAUNCHER_PORTABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/launch_plan.cpp)
