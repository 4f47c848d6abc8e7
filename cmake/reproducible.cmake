# The release builds to the same bytes from any folder and at any time.
#
# ZYL_SOURCE_DATE_EPOCH is the one time the build writes (the programs' and
# debug files' PE time stamps, the archives' entry times): SOURCE_DATE_EPOCH
# when it is set at configure time, else the time of the source tree's last
# commit, else the commit time `git archive` writes into
# cmake/source_date_epoch.txt, else 1980-01-01, the earliest time a zip entry
# can hold. The last commit's time is read again after every commit.
set(ZYL_SOURCE_DATE_EPOCH "")
set(epochFrom "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH='$ENV{SOURCE_DATE_EPOCH}' is no number of seconds")
  endif()
  set(ZYL_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
  set(epochFrom "SOURCE_DATE_EPOCH")
endif()
find_package(Git QUIET)
if(NOT epochFrom AND GIT_EXECUTABLE)
  # Only a checkout of this tree counts, not a repository that merely holds
  # a copy of it somewhere below its own top.
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel --git-path logs/HEAD
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" out "${out}")
  list(LENGTH out fields)
  if(status EQUAL 0 AND fields EQUAL 2)
    list(GET out 0 top)
    list(GET out 1 headLog)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${CMAKE_SOURCE_DIR}" here)
    if(top STREQUAL here)
      execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(status EQUAL 0 AND out MATCHES "^[0-9]+$")
        set(ZYL_SOURCE_DATE_EPOCH ${out})
        set(epochFrom "the last commit")
        file(REAL_PATH "${headLog}" headLog BASE_DIRECTORY ${CMAKE_SOURCE_DIR})
        if(EXISTS "${headLog}")
          set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${headLog}")
        endif()
      endif()
    endif()
  endif()
endif()
if(NOT epochFrom)
  file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/source_date_epoch.txt archived LIMIT_COUNT 1)
  if(archived MATCHES "^[0-9]+$")
    set(ZYL_SOURCE_DATE_EPOCH ${archived})
    set(epochFrom "cmake/source_date_epoch.txt")
  else()
    set(ZYL_SOURCE_DATE_EPOCH 315532800)
    set(epochFrom "no commit found: 1980-01-01")
  endif()
endif()
message(STATUS "Release time stamp: ${ZYL_SOURCE_DATE_EPOCH} (${epochFrom})")

# What the linker, objcopy and strip stamp into a PE header.
set(ZYL_STAMPING_ENV ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ZYL_SOURCE_DATE_EPOCH})

# No folder of this machine in what the compiler writes (__FILE__, assert,
# debug information): the source tree reads as ".", and so does the build
# tree, given last so that it wins where it lies inside the source tree.
foreach(folder "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}")
  if(folder MATCHES "=")
    message(WARNING "'${folder}' holds '=': its path stays in the debug information")
  else()
    add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${folder}=.>")
  endif()
endforeach()
