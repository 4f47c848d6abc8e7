# The environment file reader: the pure work builds anywhere, the reader
# itself needs the Windows C runtime. CMAKE_CURRENT_LIST_DIR, so the native
# build can include this file too.
list(APPEND ZYL_PORTABLE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/environ_parse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/environment_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utf16_units.cpp)
if(TARGET zylsupport)
  target_sources(zylsupport PRIVATE ${CMAKE_CURRENT_LIST_DIR}/environ_reader.cpp)
endif()
