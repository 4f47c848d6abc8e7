# Run by cpack before it packs (CPACK_PRE_BUILD_SCRIPTS). For the source
# package, writes the build's release time stamp into its copy of
# cmake/source_date_epoch.txt, which in the working tree holds the
# placeholder `git archive` replaces: built from the package, the release
# keeps the time of the tree it was made from. The binary archives hold no
# such file and are left as they are.
set(stamp "${CPACK_TEMPORARY_DIRECTORY}/cmake/source_date_epoch.txt")
if(NOT EXISTS "${stamp}")
  return()
endif()
if(NOT CPACK_ZYL_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "no release time stamp to write into ${stamp}")
endif()
file(WRITE "${stamp}" "${CPACK_ZYL_SOURCE_DATE_EPOCH}\n")
