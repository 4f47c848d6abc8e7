# The environment file reader.
target_sources(zylsupport PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/environ_reader.cpp)
