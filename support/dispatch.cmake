# The command dispatcher and its batch runner.
list(APPEND ZYL_PORTABLE_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/batch_plan.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/batch_text.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/command_table.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dispatch_plan.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/start_index.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/usage_text.cpp
)
target_sources(zylsupport PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/batch.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/command_environment.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dispatch.cpp
)
