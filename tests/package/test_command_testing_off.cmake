# The test command in a checkout whose build folder was configured with
# testing off (a packager's) stops at once: it says that testing is off there
# and how to turn it on, and leaves the folder's cache as it was, running
# nothing (no dependency installer, no CMake step, no Wine). The checkout is
# the test command's own files beside that folder.
# Arguments: SOURCE_DIR, WORK_DIR, GENERATOR, MAKE_PROGRAM, TOOLCHAIN_FILE.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/package_checks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/no_wine.cmake)

set(WORK_DIR "${WORK_DIR}/test-command-testing-off")
set(checkout "${WORK_DIR}/checkout é 中")
set(build "${checkout}/build/windows")
set(mark "${WORK_DIR}/ran")
file(REMOVE_RECURSE "${WORK_DIR}")
no_wine("${WORK_DIR}/no-wine" "${mark}" env)

configure_command(configure "${env}" "${build}" -DBUILD_TESTING=OFF)
run(${configure})

# The test command and what it calls; the installer is
# a stand-in that leaves a mark, as does every Wine tool.
file(MAKE_DIRECTORY "${checkout}/tools")
foreach(tool test.sh test-summary.py)
  file(COPY_FILE "${SOURCE_DIR}/tools/${tool}" "${checkout}/tools/${tool}")
endforeach()
file(WRITE "${checkout}/tools/install-deps.sh" "#!/bin/sh\necho install-deps >> '${mark}'\n")
file(CHMOD "${checkout}/tools/install-deps.sh" "${checkout}/tools/test.sh"
  PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(READ "${build}/CMakeCache.txt" cacheBefore)

# The default preset's words, whichever preset the run around this test
# chose (.ci/run sets ZYL_PRESET).
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ZYL_PRESET ${env} "${checkout}/tools/test.sh"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(faults "")
if(status EQUAL 0)
  string(APPEND faults "the test command passed\n")
endif()
set(said "tools/test.sh: build/windows is configured with testing off (BUILD_TESTING=OFF), so it holds no tests; it is left as it is. To test there, turn testing on: cmake --preset windows -DBUILD_TESTING=ON (or move that folder away).\n")
if(NOT err STREQUAL said)
  string(APPEND faults "its standard error is\n${err}\nnot\n${said}")
endif()
if(NOT out STREQUAL "")
  string(APPEND faults "it wrote to its standard output:\n${out}\n")
endif()
file(READ "${build}/CMakeCache.txt" cacheAfter)
if(NOT cacheAfter STREQUAL cacheBefore)
  string(APPEND faults "the build folder's cache was rewritten\n")
endif()
if(EXISTS "${mark}")
  file(READ "${mark}" ran)
  string(APPEND faults "it ran:\n${ran}")
endif()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
