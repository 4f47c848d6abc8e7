# Makes the release archives with cpack, as a distributor would, and unpacks
# them into fresh folders below UNPACKED:
#   release/<PACKAGE_NAME>          the runtime archive, then the stand-ins
#                                   installed into it for the tests
#   with debug info/<PACKAGE_NAME>  the runtime and the debug archive together
# Fails when an archive holds anything but its own files (the reference
# included: README.txt names where it is), when it has no
# checksum file beside it that sha256sum would accept, or when its licence
# is not the tree's.
# Arguments: CPACK, BUILD_DIR, SOURCE_DIR, ARCHIVES, PACKAGE_NAME, VERSION, UNPACKED.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/package_checks.cmake)

file(REMOVE_RECURSE "${ARCHIVES}" "${UNPACKED}")
run(${CPACK} -G ZIP --config ${BUILD_DIR}/CPackConfig.cmake -B ${ARCHIVES})

file(GLOB made RELATIVE "${ARCHIVES}" "${ARCHIVES}/*.zip")
list(SORT made)
set(runtime ${PACKAGE_NAME}.zip)
set(debug ${PACKAGE_NAME}-debuginfo.zip)
if(NOT made STREQUAL "${debug};${runtime}")
  message(FATAL_ERROR "cpack made '${made}', not ${runtime} and ${debug}")
endif()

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
expect_files("${UNPACKED}/release/${PACKAGE_NAME}" ${runtime} ${ZYL_RELEASE_FILES})
unpack(${debug} "${UNPACKED}/with debug info")
expect_files("${UNPACKED}/with debug info/${PACKAGE_NAME}" ${debug} ${debugFiles})
unpack(${runtime} "${UNPACKED}/with debug info")

# Each archive has a checksum file beside it: "<SHA-256>  <name>".
foreach(archive ${made})
  file(SHA256 "${ARCHIVES}/${archive}" hash)
  set(sums "${ARCHIVES}/${archive}.sha256")
  if(NOT EXISTS "${sums}")
    message(FATAL_ERROR "no checksum file beside ${archive}")
  endif()
  file(READ "${sums}" written)
  if(NOT written STREQUAL "${hash}  ${archive}\n")
    message(FATAL_ERROR "${archive}.sha256 holds '${written}', not the archive's SHA-256 ${hash}")
  endif()
endforeach()

# The licence and the changes shipped are the tree's, their lines ended in
# CR LF like every text file of the archive; the note names the version.
foreach(text LICENSE CHANGELOG.md)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files --ignore-eol
    "${UNPACKED}/release/${PACKAGE_NAME}/${text}" "${SOURCE_DIR}/${text}" RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "the archive's ${text} is not ${SOURCE_DIR}/${text}")
  endif()
endforeach()
foreach(text ${ZYL_RELEASE_TEXTS})
  expect_crlf_lines("${UNPACKED}/release/${PACKAGE_NAME}/${text}")
endforeach()
file(READ "${UNPACKED}/release/${PACKAGE_NAME}/README.txt" note)
if(NOT note MATCHES "MIT licence" OR NOT note MATCHES "Zyl console front ends ${VERSION} ")
  message(FATAL_ERROR "the archive's README.txt names no version ${VERSION} or no licence:\n${note}")
endif()
# The reference is not in the archive; the note names where it is, and it is
# there in the sources.
string(REPLACE "\r\n" " " noteWords "${note}")
string(REPLACE "\n" " " noteWords "${noteWords}")
if(NOT noteWords MATCHES "README\\.md and the docs folder of the sources, ZylFrontEnds-${VERSION}-source\\.tar\\.gz")
  message(FATAL_ERROR "the archive's README.txt does not say that the reference is README.md "
    "and docs/ of ZylFrontEnds-${VERSION}-source.tar.gz:\n${note}")
endif()
foreach(reference README.md docs/children.md docs/exact-text.md docs/trace.md)
  if(NOT EXISTS "${SOURCE_DIR}/${reference}")
    message(FATAL_ERROR "the archive's README.txt points at ${reference}, which the sources do not hold")
  endif()
endforeach()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --component standins
  --prefix "${UNPACKED}/release/${PACKAGE_NAME}")
