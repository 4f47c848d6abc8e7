# With BUILD_TESTING off the tree configures, builds and packs the programs
# with nothing of the tests: GoogleTest and nlohmann-json are not to be found
# and, off Windows, `wine` and its tools on the PATH fail and leave a mark
# when anything runs them. No test, test program, stand-in or Wine wrapper is
# made; the four programs and the release archive are. A distributor's bug
# address (ZYL_BUG_REPORT_URL) is the one BATCH --help gives, in the help's
# own line; configured with the placeholder, the build says so. Asked for,
# the stand-ins' component installs nothing and says why.
# Arguments: SOURCE_DIR, WORK_DIR, GENERATOR, MAKE_PROGRAM, TOOLCHAIN_FILE
# (empty on Windows), CPACK, PACKAGE_NAME.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/package_checks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/no_wine.cmake)

set(WORK_DIR "${WORK_DIR}/testing-off")
set(build "${WORK_DIR}/build")
set(mark "${WORK_DIR}/wine-was-run")
file(REMOVE_RECURSE "${WORK_DIR}")
no_wine("${WORK_DIR}/no-wine" "${mark}" env)

set(distributorAddress "https://bugs.distributor.example/zyl?front=ends")
set(placeholder "https://bugs.zyl-project.example/")
configure_command(configure "${env}" "${build}" -DBUILD_TESTING=OFF
  "-DZYL_BUG_REPORT_URL=${distributorAddress}"
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON
  "-DNLOHMANN_JSON_DIR=${WORK_DIR}/no-nlohmann-json"
  "-DZYL_GOOGLETEST_SOURCES=${WORK_DIR}/no-googletest")
run(${configure} OUTPUT configured)
run(${env} ${CMAKE_COMMAND} --build "${build}")
set(faults "")
if(configured MATCHES "placeholder")
  string(APPEND faults "configured with a bug address of its own, the build still speaks of "
    "a placeholder:\n${configured}\n")
endif()
# The help's last line as the programs hold it: the address given, in its
# place, and the placeholder nowhere.
foreach(program cmdfront/Zyl.exe cmdfront/Zylcmd.exe)
  if(EXISTS "${build}/${program}")
    file(STRINGS "${build}/${program}" lines REGEX "report bugs")
    if(NOT lines STREQUAL "Please report bugs at <${distributorAddress}>.")
      string(APPEND faults "${program} says '${lines}' of where to report bugs\n")
    endif()
    file(STRINGS "${build}/${program}" lines REGEX "zyl-project\\.example")
    if(lines)
      string(APPEND faults "${program} still holds the placeholder: ${lines}\n")
    endif()
  endif()
endforeach()
# The stand-ins' component, asked for by name, installs nothing and says so.
execute_process(COMMAND ${CMAKE_COMMAND} --install "${build}" --component standins
    --prefix "${WORK_DIR}/standins"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT "${out}${err}" MATCHES
   "The component standins installs nothing: this build has testing off, and the stand-ins are built only with -DBUILD_TESTING=ON\\.")
  string(APPEND faults "--component standins (status ${status}) did not say it installs "
    "nothing:\n${out}${err}\n")
endif()
file(GLOB_RECURSE installed "${WORK_DIR}/standins/*")
if(installed)
  string(APPEND faults "--component standins installed ${installed}\n")
endif()
foreach(program launcher/Zyllauncher.exe cmdfront/Zyl.exe cmdfront/Zylcmd.exe script/Zylscript.exe)
  if(NOT EXISTS "${build}/${program}")
    string(APPEND faults "no ${program} built\n")
  endif()
endforeach()
# Everything built lies in the programs' own folders (CMake's compiler
# checks aside): no test, stand-in or GoogleTest.
file(GLOB_RECURSE built LIST_DIRECTORIES false RELATIVE "${build}" "${build}/*.exe" "${build}/*.dll")
foreach(file ${built})
  if(NOT file MATCHES "^(launcher|cmdfront|script|CMakeFiles)/")
    string(APPEND faults "built although testing is off: ${file}\n")
  endif()
endforeach()
foreach(made CTestTestfile.cmake wine-run.sh googletest tests standin)
  if(EXISTS "${build}/${made}")
    string(APPEND faults "made although testing is off: ${made}\n")
  endif()
endforeach()
run(${env} ${CPACK} -G ZIP IN "${build}")
if(NOT EXISTS "${build}/package/${PACKAGE_NAME}.zip")
  string(APPEND faults "no release archive ${PACKAGE_NAME}.zip\n")
endif()
if(EXISTS "${mark}")
  file(READ "${mark}" ran)
  string(APPEND faults "Wine was run:\n${ran}")
endif()
# Configured again with the placeholder, it warns.
execute_process(COMMAND ${env} ${CMAKE_COMMAND} "-DZYL_BUG_REPORT_URL=${placeholder}" "${build}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
# CMake wraps a warning's lines.
string(REPLACE " " "[ \n]+" said
  "Bug address: https://bugs\\.zyl-project\\.example/ is the placeholder; a release sets its own with -DZYL_BUG_REPORT_URL=<address>")
if(NOT status EQUAL 0 OR NOT err MATCHES "CMake Warning" OR NOT err MATCHES "${said}")
  string(APPEND faults "configured with the placeholder (status ${status}), no warning said so:\n${out}${err}\n")
endif()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
