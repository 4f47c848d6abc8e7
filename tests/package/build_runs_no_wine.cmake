# A plain build with testing on runs no Windows program and so starts no
# Wine server that it would leave running: the test programs are listed when
# CTest reads the tests. The tree is configured and built in full, as the
# README's plain build does, with a `wine` and its tools on the PATH that
# fail and leave a mark when anything runs them.
# Arguments: SOURCE_DIR, WORK_DIR, GENERATOR, MAKE_PROGRAM, TOOLCHAIN_FILE.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/package_checks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/no_wine.cmake)

set(WORK_DIR "${WORK_DIR}/build-runs-no-wine")
set(build "${WORK_DIR}/build")
set(mark "${WORK_DIR}/wine-was-run")
file(REMOVE_RECURSE "${WORK_DIR}")
no_wine("${WORK_DIR}/no-wine" "${mark}" env)

configure_command(configure "${env}" "${build}" -DBUILD_TESTING=ON)
run(${configure})
# A Wine that fails fails the build where the build runs it; the mark says
# what ran.
execute_process(COMMAND ${env} ${CMAKE_COMMAND} --build "${build}" -j 4
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(faults "")
if(NOT status EQUAL 0)
  string(APPEND faults "the build failed (${status}):\n${out}\n${err}\n")
elseif(NOT EXISTS "${build}/tests/unit/zyl_unit_tests.exe")
  string(APPEND faults "the test programs were not built\n")
endif()
if(EXISTS "${build}/wineprefix")
  string(APPEND faults "the build made a Wine prefix\n")
endif()
if(EXISTS "${mark}")
  file(READ "${mark}" ran)
  string(APPEND faults "the build ran Wine:\n${ran}")
endif()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
