# Makes the release archives with cpack, as a distributor would, and unpacks
# them into fresh folders below UNPACKED:
#   release/<PACKAGE_NAME>          the runtime archive, then the stand-ins
#                                   installed into it for the tests
#   with debug info/<PACKAGE_NAME>  the runtime and the debug archive together
# Fails when an archive holds anything but its own files.
# Arguments: CPACK, BUILD_DIR, ARCHIVES, PACKAGE_NAME, UNPACKED.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${status}):\n${out}")
  endif()
endfunction()

# The files below `folder`, sorted, relative to it.
function(files_below folder result)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${folder}" "${folder}/*")
  list(SORT found)
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

function(expect_files folder what)
  files_below("${folder}" found)
  set(expected ${ARGN})
  list(SORT expected)
  if(NOT found STREQUAL expected)
    string(REPLACE ";" "\n  " found "${found}")
    string(REPLACE ";" "\n  " expected "${expected}")
    message(FATAL_ERROR "${what} holds\n  ${found}\nand not\n  ${expected}")
  endif()
endfunction()

file(REMOVE_RECURSE "${ARCHIVES}" "${UNPACKED}")
run(${CPACK} -G ZIP --config ${BUILD_DIR}/CPackConfig.cmake -B ${ARCHIVES})

file(GLOB made RELATIVE "${ARCHIVES}" "${ARCHIVES}/*.zip")
list(SORT made)
set(runtime ${PACKAGE_NAME}.zip)
set(debug ${PACKAGE_NAME}-debuginfo.zip)
if(NOT made STREQUAL "${debug};${runtime}")
  message(FATAL_ERROR "cpack made '${made}', not ${runtime} and ${debug}")
endif()

set(programs
  bin/Zyl.exe bin/Zylscript.exe bin/x64/Zyl.exe bin/x64/Zylcmd.exe bin/x64/Zylscript.exe)
set(debugFiles
  bin/Zyllauncher.exe.debug bin/x64/Zyl.exe.debug bin/x64/Zylcmd.exe.debug
  bin/x64/Zylscript.exe.debug)

# Each archive holds one folder, its home, named as the runtime archive: the
# debug files land beside the programs.
function(unpack archive destination)
  file(MAKE_DIRECTORY "${destination}")
  file(ARCHIVE_EXTRACT INPUT "${ARCHIVES}/${archive}" DESTINATION "${destination}")
  file(GLOB top RELATIVE "${destination}" "${destination}/*")
  if(NOT top STREQUAL PACKAGE_NAME)
    message(FATAL_ERROR "${archive} holds '${top}' at its top, not ${PACKAGE_NAME} alone")
  endif()
endfunction()

unpack(${runtime} "${UNPACKED}/release")
expect_files("${UNPACKED}/release/${PACKAGE_NAME}" ${runtime} ${programs})
unpack(${debug} "${UNPACKED}/with debug info")
expect_files("${UNPACKED}/with debug info/${PACKAGE_NAME}" ${debug} ${debugFiles})
unpack(${runtime} "${UNPACKED}/with debug info")

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --component standins
  --prefix "${UNPACKED}/release/${PACKAGE_NAME}")
