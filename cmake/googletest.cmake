# GoogleTest, added once to the build that includes this file: a package
# built for the target where one is found (for Windows, in the toolchain's
# root), unless ZYL_GOOGLETEST_FROM_SOURCES is set; else built here from its
# sources (Debian's googletest package), with the flags of the folder that
# includes this file and none of this project's warnings (cmake/warnings.cmake).
if(NOT ZYL_GOOGLETEST_FROM_SOURCES)
  find_package(GTest QUIET)
endif()
if(NOT GTest_FOUND)
  set(ZYL_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources, built when no GoogleTest package is found")
  if(NOT EXISTS ${ZYL_GOOGLETEST_SOURCES}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest package found and no sources in ZYL_GOOGLETEST_SOURCES='${ZYL_GOOGLETEST_SOURCES}' "
      "(Debian: googletest); configure with -DBUILD_TESTING=OFF to build the programs alone")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ZYL_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
include(GoogleTest)
