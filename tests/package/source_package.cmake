# The source package (cpack --config CPackSourceConfig.cmake) holds the
# sources: every file git tracks, and nothing of a build folder or of the
# repository itself. It is named apart from the source release (`git
# archive`, ZylFrontEnds-<version>-source.tar.gz with the top folder
# ZylFrontEnds-<version>): ZylFrontEnds-<version>-snapshot.tar.gz, holding
# a top folder of that name, and nothing in it is left for `git archive` to
# fill in (a file marked export-subst holds no $Format:...$).
# Arguments: CPACK, BUILD_DIR, SOURCE_DIR, GIT (empty without git), WORK_DIR,
# VERSION.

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
set(snapshot ZylFrontEnds-${VERSION}-snapshot)
get_filename_component(madeName "${made}" NAME)
if(NOT madeName STREQUAL "${snapshot}.tar.gz")
  message(FATAL_ERROR "the source package is ${madeName}, not ${snapshot}.tar.gz")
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
  if(NOT entry MATCHES "^${snapshot}/")
    string(APPEND faults "an entry outside ${snapshot}/: ${entry}\n")
  endif()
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
# What `git archive` would fill in is filled in: the files marked
# export-subst hold no placeholder.
file(MAKE_DIRECTORY "${WORK_DIR}/unpacked")
file(ARCHIVE_EXTRACT INPUT "${made}" DESTINATION "${WORK_DIR}/unpacked")
file(STRINGS "${SOURCE_DIR}/.gitattributes" substituted REGEX "export-subst")
foreach(line ${substituted})
  string(REGEX REPLACE "[ \t].*" "" name "${line}")
  set(copy "${WORK_DIR}/unpacked/${snapshot}/${name}")
  if(NOT EXISTS "${copy}")
    string(APPEND faults "no ${name}\n")
    continue()
  endif()
  file(READ "${copy}" content)
  if(content MATCHES "\\$Format:")
    string(APPEND faults "${name} holds a placeholder: ${content}")
  endif()
endforeach()
file(READ "${WORK_DIR}/unpacked/${snapshot}/cmake/source_date_epoch.txt" stamp)
if(NOT stamp MATCHES "^[0-9]+\n$")
  string(APPEND faults "cmake/source_date_epoch.txt holds '${stamp}', not a time stamp\n")
endif()
if(faults)
  message(FATAL_ERROR "${made}:\n${faults}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
