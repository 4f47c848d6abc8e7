# Quoting and the choice of a child's road: platform-free, so the native
# build includes this file too (hence CMAKE_CURRENT_LIST_DIR).
list(APPEND ZYL_PORTABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/quoting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/child_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_word.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_road.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trace_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/handle_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/network_folder.cpp)
