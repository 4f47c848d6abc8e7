# The release builds to the same bytes from any folder: two fresh copies of
# the sources (the files git tracks, as they are in the work tree, and the
# new files it does not ignore), each made a repository of one commit with
# the same time, are built in a plain folder and in one with blanks and
# non-ASCII characters, as the README says (configure with the preset, build
# the programs, `cpack -G ZIP`), and their archives compared byte for byte:
# first with the commit's time, then again with SOURCE_DATE_EPOCH set.
# Arguments: SOURCE_DIR, WORK_DIR, PRESET, GIT, PACKAGE_NAME.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/package_checks.cmake)

set(targets Zyllauncher Zyl Zylcmd Zylscript)
set(archives ${PACKAGE_NAME}.zip ${PACKAGE_NAME}-debuginfo.zip)
# The folder's name is looked for in the files shipped.
set(WORK_DIR "${WORK_DIR}/reproducible-copies")
set(plain "${WORK_DIR}/plain")
set(odd "${WORK_DIR}/copy é 中 𝄞 with blanks")
set(commitTime 1600000000)
set(givenTime 1700000000)

# The files of the work tree that a commit would hold.
execute_process(COMMAND ${GIT} -c core.quotePath=false ls-files --cached --others --exclude-standard
  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status OUTPUT_VARIABLE listed ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message("not a git checkout, nothing to copy the sources by: ${err}")
  return()
endif()
string(REGEX REPLACE "\n$" "" listed "${listed}")
if(listed MATCHES "[;\"]")
  message(FATAL_ERROR "a file name holds ';' or '\"', which this copy cannot carry")
endif()
string(REPLACE "\n" ";" listed "${listed}")

file(REMOVE_RECURSE "${WORK_DIR}")
foreach(copy "${plain}" "${odd}")
  foreach(name ${listed})
    if(EXISTS "${SOURCE_DIR}/${name}" AND NOT IS_DIRECTORY "${SOURCE_DIR}/${name}")
      get_filename_component(folder "${copy}/${name}" DIRECTORY)
      file(MAKE_DIRECTORY "${folder}")
      file(COPY_FILE "${SOURCE_DIR}/${name}" "${copy}/${name}")
    endif()
  endforeach()
  # One commit of the same files at the same time gives both copies the same
  # last commit.
  set(git ${CMAKE_COMMAND} -E env GIT_AUTHOR_DATE=@${commitTime} GIT_COMMITTER_DATE=@${commitTime}
    ${GIT} -c user.name=build -c user.email=build@example.invalid -c commit.gpgsign=false
    -c init.defaultBranch=main)
  run(${git} init -q IN "${copy}")
  run(${git} add -A IN "${copy}")
  run(${git} commit -q -m sources IN "${copy}")
endforeach()

# Builds and packs one copy; the archives are kept in <copy>/<round>. The
# second copy is built in another time zone.
function(release copy round)
  if(round STREQUAL "commit")
    set(time --unset=SOURCE_DATE_EPOCH)
  else()
    set(time SOURCE_DATE_EPOCH=${givenTime})
  endif()
  if("${copy}" STREQUAL "${odd}")
    list(APPEND time TZ=Asia/Kolkata)
  else()
    list(APPEND time TZ=UTC)
  endif()
  run(${CMAKE_COMMAND} -E env ${time} ${CMAKE_COMMAND} --preset ${PRESET} IN "${copy}")
  run(${CMAKE_COMMAND} -E env ${time} ${CMAKE_COMMAND} --build build/windows -j 4 --target ${targets}
    IN "${copy}")
  file(REMOVE_RECURSE "${copy}/build/windows/package")
  run(${CMAKE_COMMAND} -E env ${time} cpack -G ZIP IN "${copy}/build/windows")
  file(MAKE_DIRECTORY "${copy}/${round}")
  foreach(archive ${archives})
    file(COPY_FILE "${copy}/build/windows/package/${archive}" "${copy}/${round}/${archive}")
  endforeach()
endfunction()

# A little-endian number of `bytes` bytes at `offset` of `file`.
function(read_number file offset bytes result)
  file(READ "${file}" hex OFFSET ${offset} LIMIT ${bytes} HEX)
  string(REGEX MATCHALL ".." pairs "${hex}")
  list(REVERSE pairs)
  string(JOIN "" hex ${pairs})
  math(EXPR number "0x${hex}")
  set(${result} ${number} PARENT_SCOPE)
endfunction()

# The time stamp of a program's PE file header (TimeDateStamp).
function(pe_time program result)
  read_number("${program}" 60 4 header)
  math(EXPR at "${header} + 8")
  read_number("${program}" ${at} 4 stamp)
  set(${result} ${stamp} PARENT_SCOPE)
endfunction()

set(faults "")
foreach(round commit given)
  release("${plain}" ${round})
  release("${odd}" ${round})
  foreach(archive ${archives})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
      "${plain}/${round}/${archive}" "${odd}/${round}/${archive}" RESULT_VARIABLE differ)
    if(NOT differ)
      continue()
    endif()
    # Which entries differ, to say where to look.
    foreach(copy "${plain}" "${odd}")
      file(ARCHIVE_EXTRACT INPUT "${copy}/${round}/${archive}" DESTINATION "${copy}/${round}/unpacked-${archive}")
    endforeach()
    file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE "${plain}/${round}/unpacked-${archive}"
      "${plain}/${round}/unpacked-${archive}/*")
    set(which "")
    foreach(entry ${entries})
      execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
        "${plain}/${round}/unpacked-${archive}/${entry}" "${odd}/${round}/unpacked-${archive}/${entry}"
        RESULT_VARIABLE entryDiffers)
      if(entryDiffers)
        string(APPEND which " ${entry}")
      endif()
    endforeach()
    string(APPEND faults "${round} time: ${archive} differs between the two folders; entries that differ:${which}\n")
  endforeach()
endforeach()

# The programs carry the time they were given, and no folder of the build.
foreach(round commit given)
  set(unpacked "${plain}/${round}/unpacked")
  foreach(archive ${archives})
    file(ARCHIVE_EXTRACT INPUT "${plain}/${round}/${archive}" DESTINATION "${unpacked}")
  endforeach()
  file(GLOB_RECURSE shipped LIST_DIRECTORIES false "${unpacked}/*")
  foreach(file ${shipped})
    file(STRINGS "${file}" paths REGEX "reproducible-copies")
    if(paths)
      string(APPEND faults "${file} names a build folder: ${paths}\n")
    endif()
  endforeach()
  foreach(program bin/Zyl.exe bin/x64/Zyl.exe bin/x64/Zylcmd.exe bin/x64/Zylscript.exe
      bin/x64/Zylscript.exe.debug)
    pe_time("${unpacked}/${PACKAGE_NAME}/${program}" stamp)
    if(NOT stamp EQUAL ${round}Time)
      string(APPEND faults "${round} time: ${program} carries ${stamp}, not ${${round}Time}\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
message("the same archives from both folders, with the commit's time (${commitTime}) and with SOURCE_DATE_EPOCH (${givenTime})")
