# The command dispatcher and its batch runner. The deciding parts build
# anywhere, so the native build includes this file too (hence
# CMAKE_CURRENT_LIST_DIR); the rest needs the platform.
list(APPEND ZYL_PORTABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/batch_plan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/batch_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dispatch_plan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_index.cpp
  ${CMAKE_CURRENT_LIST_DIR}/usage_text.cpp
)
if(TARGET zylsupport)
  target_sources(zylsupport PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/batch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/command_environment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dispatch.cpp
  )
endif()
