# tools/demo.sh, on this build (ZYL_DEMO_BUILD) and into a folder of the
# test's own under a path with blanks and non-ASCII characters
# (ZYL_DEMO_DIR), as a user runs it a second time: the files a user put
# into the staged tree stay as they were, the tree is staged, and the
# record shown says what nextArg and the short home path are.
# Arguments: SOURCE_DIR, BUILD_DIR, WORK_DIR.

cmake_minimum_required(VERSION 3.25)

set(WORK_DIR "${WORK_DIR}/demo é 中")
set(home "${WORK_DIR}/Zyl install")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${home}/mine")
set(script "1+1\n")
file(WRITE "${home}/script.Zyl" "${script}")
file(WRITE "${home}/script.Zylout" "[1] 2\n")
file(WRITE "${home}/mine/notes.txt" "kept\n")
# An earlier run's copy of a program, changed: staging writes it again.
file(MAKE_DIRECTORY "${home}/bin/x64")
file(WRITE "${home}/bin/x64/Zylcmd.exe" "stale")

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "ZYL_DEMO_BUILD=${BUILD_DIR}" "ZYL_DEMO_DIR=${WORK_DIR}"
    bash "${SOURCE_DIR}/tools/demo.sh"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)

set(faults "")
if(NOT status EQUAL 0)
  string(APPEND faults "the demo ended with status ${status}\n")
endif()
if(NOT err STREQUAL "")
  string(APPEND faults "the demo wrote on its standard error:\n${err}\n")
endif()
foreach(line
    "Staging \"${home}\""
    "What the stand-in Zylterm.exe received:"
    "    8: nextArgmypkg"
    "  (nextArg: the separator the command table writes before each argument; the home holds a blank, so it is passed on by its short (8.3) path)"
    "exit status: 0")
  string(FIND "${out}" "${line}\n" at)
  if(at EQUAL -1)
    string(APPEND faults "no line '${line}' in what the demo showed\n")
  endif()
endforeach()
foreach(kept "script.Zyl=${script}" "script.Zylout=[1] 2\n" "mine/notes.txt=kept\n")
  string(REGEX MATCH "^[^=]+" name "${kept}")
  string(REGEX REPLACE "^[^=]+=" "" content "${kept}")
  if(NOT EXISTS "${home}/${name}")
    string(APPEND faults "${name} of the user's is gone\n")
  else()
    file(READ "${home}/${name}" now)
    if(NOT now STREQUAL content)
      string(APPEND faults "${name} of the user's now holds '${now}'\n")
    endif()
  endif()
endforeach()
foreach(program bin/Zyl.exe bin/x64/Zyl.exe bin/x64/Zylcmd.exe bin/x64/Zylterm.exe)
  set(size 0)
  if(EXISTS "${home}/${program}")
    file(SIZE "${home}/${program}" size)
  endif()
  if(size LESS 1000)
    string(APPEND faults "${program} was not staged\n")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}\nWhat the demo showed:\n${out}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
