# The source package (cpack --config CPackSourceConfig.cmake) holds the
# sources: every file git tracks, and nothing of a build folder or of the
# repository itself.
# Arguments: CPACK, BUILD_DIR, SOURCE_DIR, GIT (empty without git), WORK_DIR.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/package_checks.cmake)

set(WORK_DIR "${WORK_DIR}/source-package")
file(REMOVE_RECURSE "${WORK_DIR}")
run(${CPACK} --config ${BUILD_DIR}/CPackSourceConfig.cmake -B "${WORK_DIR}")
file(GLOB made "${WORK_DIR}/*.tar.gz")
list(LENGTH made count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made '${made}', not one source archive")
endif()
run(${CMAKE_COMMAND} -E tar tf "${made}" OUTPUT listing)
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" entries "${listing}")

set(faults "")
set(held "")
foreach(entry ${entries})
  # Each entry lies in the one top folder.
  if(NOT entry MATCHES "^[^/]+/(.*)$")
    string(APPEND faults "an entry outside the top folder: ${entry}\n")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  if(name MATCHES "^(build|\\.git)(/|$)|(^|/)_CPack_Packages/")
    string(APPEND faults "a build or repository file: ${entry}\n")
  endif()
  list(APPEND held "${name}")
endforeach()

if(GIT)
  execute_process(COMMAND ${GIT} -c core.quotePath=false ls-files
    WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status OUTPUT_VARIABLE tracked ERROR_QUIET)
  if(status EQUAL 0)
    string(REGEX REPLACE "\n$" "" tracked "${tracked}")
    string(REPLACE "\n" ";" tracked "${tracked}")
    foreach(name ${tracked})
      if(EXISTS "${SOURCE_DIR}/${name}" AND NOT name IN_LIST held)
        string(APPEND faults "a tracked file missing: ${name}\n")
      endif()
    endforeach()
  endif()
endif()
if(faults)
  message(FATAL_ERROR "${made}:\n${faults}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
