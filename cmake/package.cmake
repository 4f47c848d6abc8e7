# The release package. `cpack -G ZIP` in the build folder makes, in its
# `package` folder,
#   ZylFrontEnds-<version>-<arch>.zip            the runtime component alone
#   ZylFrontEnds-<version>-<arch>-debuginfo.zip  the programs' debug files
# Both hold one folder of the same name, ZylFrontEnds-<version>-<arch>, so the
# second unpacks its files next to the programs of the first; each has a
# SHA-256 file beside it (<archive>.sha256, as sha256sum -c reads it). The
# runtime archive holds LICENSE and a README.txt too, which a plain install
# leaves out (they belong to the archive, not to an interpreter's bin).

# The version, the architecture and the maker as the programs themselves
# know them.
file(STRINGS ${CMAKE_SOURCE_DIR}/support/version.h versionLines
  REGEX "^#define ZYL_(VERSION_MAJOR|VERSION_MINOR|VERSION_STATUS|VERSION_YEAR|VERSION_MONTH|VERSION_DAY|ARCH_DIR|COMPANY_NAME) ")
foreach(line ${versionLines})
  if(line MATCHES "^#define ZYL_([A-Z_]+) \"([^\"]*)\"")
    set(ZYL_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
  endif()
endforeach()
if(NOT ZYL_VERSION_MAJOR OR NOT ZYL_VERSION_MINOR OR NOT ZYL_COMPANY_NAME
   OR NOT ZYL_ARCH_DIR MATCHES "^bin/[^/]+$")
  message(FATAL_ERROR "support/version.h: no version, maker or architecture directory found")
endif()
string(REGEX REPLACE "^bin/" "" architecture ${ZYL_ARCH_DIR})

set(CPACK_PACKAGE_NAME ZylFrontEnds)
set(CPACK_PACKAGE_VENDOR ${ZYL_COMPANY_NAME})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Console front ends of the Zyl interpreter for 64-bit Windows")
set(CPACK_PACKAGE_VERSION ${ZYL_VERSION_MAJOR}.${ZYL_VERSION_MINOR})
set(ZYL_PACKAGE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${architecture})
set(CPACK_PACKAGE_FILE_NAME ${ZYL_PACKAGE_NAME})
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_CHECKSUM SHA256)

# What the archive says of itself.
set(ZYL_PACKAGE_VERSION ${CPACK_PACKAGE_VERSION})
set(ZYL_FILE_VERSION_TEXT
  "${ZYL_PACKAGE_VERSION} ${ZYL_VERSION_STATUS} (${ZYL_VERSION_YEAR}-${ZYL_VERSION_MONTH}-${ZYL_VERSION_DAY})")
configure_file(${CMAKE_SOURCE_DIR}/cmake/README.txt.in ${CMAKE_BINARY_DIR}/package-notes/README.txt
  @ONLY NEWLINE_STYLE CRLF)
# The archive's text files all end their lines in CR LF, as Windows users
# read them: the licence and the changes copied so, byte for byte otherwise
# (no @-substitution), and written again only when they change.
foreach(text LICENSE CHANGELOG.md)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${text})
  file(READ ${CMAKE_SOURCE_DIR}/${text} content)
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" "\r\n" content "${content}")
  set(copy ${CMAKE_BINARY_DIR}/package-notes/${text})
  set(written "")
  if(EXISTS ${copy})
    file(READ ${copy} written)
  endif()
  if(NOT written STREQUAL content)
    file(WRITE ${copy} "${content}")
  endif()
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/package-notes/LICENSE ${CMAKE_BINARY_DIR}/package-notes/CHANGELOG.md
  ${CMAKE_BINARY_DIR}/package-notes/README.txt
  DESTINATION . COMPONENT runtime EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
# The stand-ins and their import libraries stay out.
set(CPACK_COMPONENTS_ALL runtime debuginfo)
set(CPACK_ARCHIVE_RUNTIME_FILE_NAME ${ZYL_PACKAGE_NAME})
set(CPACK_ARCHIVE_DEBUGINFO_FILE_NAME ${ZYL_PACKAGE_NAME}-debuginfo)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_VERBATIM_VARIABLES ON)
# cpack's zip writer takes the files' times in the local time zone, the
# user, the modes and a folder listing's order; the archives are written
# again without them (cmake/package_rewrite.cmake).
find_program(ZYL_PYTHON3 python3)
set(CPACK_ZYL_PYTHON ${ZYL_PYTHON3})
set(CPACK_ZYL_REWRITE_SCRIPT ${CMAKE_SOURCE_DIR}/cmake/reproducible_zip.py)
set(CPACK_ZYL_SOURCE_DATE_EPOCH ${ZYL_SOURCE_DATE_EPOCH})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package_rewrite.cmake)

# The source package (cpack --config CPackSourceConfig.cmake) holds the
# sources alone: no build folder, no repository, no editor's leftovers. The
# source release proper is `git archive` of a tagged commit, which also
# stamps the commit's time into cmake/source_date_epoch.txt; the package is
# a snapshot of a working tree, named apart from it
# (ZylFrontEnds-<version>-snapshot), with the release time stamp of its
# build written into that file (cmake/source_package_stamp.cmake).
function(zyl_regex_of_path path result)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" escaped "${path}")
  set(${result} "${escaped}" PARENT_SCOPE)
endfunction()
zyl_regex_of_path("${CMAKE_SOURCE_DIR}" sourceRegex)
zyl_regex_of_path("${CMAKE_BINARY_DIR}" binaryRegex)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-snapshot)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/source_package_stamp.cmake)
set(CPACK_SOURCE_IGNORE_FILES
  "^${sourceRegex}/build/" "^${sourceRegex}/\\.git(/|$)" "^${binaryRegex}/"
  "/_CPack_Packages/" "/\\.cache/" "~$" "\\.swp$")
include(CPack)
