# What `cmake --install` of the build tree puts into an installation home, as
# a packaging script runs it:
#   MODE=plain  without a component: the five programs and nothing else (no
#               stand-in, no debug file, no note of the archive's)
#   MODE=strip  with --strip, without a component and with the runtime
#               component: the same bytes as the release archive (the
#               programs are stripped once, when they are linked)
# Arguments: MODE, BUILD_DIR, ARCHIVES, PACKAGE_NAME, WORK_DIR.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/package_checks.cmake)

set(WORK_DIR "${WORK_DIR}/install-${MODE}")
file(REMOVE_RECURSE "${WORK_DIR}")

if(MODE STREQUAL "plain")
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix "${WORK_DIR}/home")
  expect_files("${WORK_DIR}/home" "a plain install" ${ZYL_RELEASE_PROGRAMS})
elseif(MODE STREQUAL "strip")
  set(archive "${WORK_DIR}/archive")
  file(ARCHIVE_EXTRACT INPUT "${ARCHIVES}/${PACKAGE_NAME}.zip" DESTINATION "${archive}")
  set(archive "${archive}/${PACKAGE_NAME}")
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix "${WORK_DIR}/runtime" --component runtime --strip)
  expect_same_tree("${WORK_DIR}/runtime" "${archive}" "an install of the runtime component with --strip")
  # Without a component only the programs come, stripped no further.
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix "${WORK_DIR}/plain" --strip)
  foreach(file ${ZYL_RELEASE_TEXTS})
    file(COPY_FILE "${archive}/${file}" "${WORK_DIR}/plain/${file}")
  endforeach()
  expect_same_tree("${WORK_DIR}/plain" "${archive}" "a plain install with --strip")
else()
  message(FATAL_ERROR "MODE='${MODE}' is neither plain nor strip")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
