# The address `BATCH --help` gives for bug reports: a distributor's own,
# set when the build is configured (-DZYL_BUG_REPORT_URL=...). Left at the
# placeholder, the configure step says so. Defined for every C and C++
# source of the build (a directory's definitions reach its targets made
# before them too): the platform-free library writes the help text with it,
# and the tests expect the address the programs were built with.
set(zylBugPlaceholder "https://bugs.zyl-project.example/")
set(ZYL_BUG_REPORT_URL "${zylBugPlaceholder}" CACHE STRING
  "Where users report bugs: the address BATCH --help gives")
# Written into a C string as it stands: no quote, backslash or control.
if(ZYL_BUG_REPORT_URL STREQUAL "" OR ZYL_BUG_REPORT_URL MATCHES "[\"\\\\\n\r\t]")
  message(FATAL_ERROR "ZYL_BUG_REPORT_URL='${ZYL_BUG_REPORT_URL}' is empty or holds a double "
    "quote, a backslash or a control character")
endif()
if(ZYL_BUG_REPORT_URL STREQUAL zylBugPlaceholder)
  string(CONCAT zylBugNote "Bug address: ${ZYL_BUG_REPORT_URL} is the placeholder; a release "
    "sets its own with -DZYL_BUG_REPORT_URL=<address>")
  if(BUILD_TESTING)
    message(STATUS "${zylBugNote}")
  else()
    # Testing off is how a release is built: said where it is seen.
    message(WARNING "${zylBugNote}")
  endif()
else()
  message(STATUS "Bug address: ${ZYL_BUG_REPORT_URL}")
endif()
set(zylBugDefinition "ZYL_BUG_TRACKER_URL=\"${ZYL_BUG_REPORT_URL}\"")
# Not for the resource compiler, which reads no C string from it.
add_compile_definitions("$<$<COMPILE_LANGUAGE:C,CXX>:${zylBugDefinition}>")
