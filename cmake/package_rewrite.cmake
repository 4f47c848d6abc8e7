# Run by cpack after it has written the archives (CPACK_POST_BUILD_SCRIPTS):
# rewrites each so that the same build gives the same bytes, with the
# release's time for every entry (cmake/reproducible_zip.py). cpack runs it
# before it copies the archives to their folder and writes their checksum
# files (CPACK_PACKAGE_CHECKSUM), so those are of the rewritten bytes.
# The source package (a tarball) is run through here too and left as it is.
set(archives ${CPACK_PACKAGE_FILES})
list(FILTER archives INCLUDE REGEX "\\.zip$")
if(NOT archives)
  return()
endif()
if(NOT CPACK_ZYL_PYTHON)
  message(WARNING "no python3 found: ${archives} keep this machine's times, owner and order")
  return()
endif()
execute_process(
  COMMAND ${CPACK_ZYL_PYTHON} ${CPACK_ZYL_REWRITE_SCRIPT} ${CPACK_ZYL_SOURCE_DATE_EPOCH}
    ${archives}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "rewriting ${archives} failed (${status}):\n${out}")
endif()
