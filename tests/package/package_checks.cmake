# Helpers of the package checks (cmake -P scripts of this folder).

# Runs a command; a failure stops the check with what it wrote.
# run(command... [IN folder] [OUTPUT variable])
function(run)
  cmake_parse_arguments(ARG "" "IN;OUTPUT" "" ${ARGN})
  if(NOT ARG_IN)
    set(ARG_IN .)
  endif()
  execute_process(COMMAND ${ARG_UNPARSED_ARGUMENTS} WORKING_DIRECTORY "${ARG_IN}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARG_UNPARSED_ARGUMENTS} (in ${ARG_IN}) failed (${status}):\n${out}\n${err}")
  endif()
  if(ARG_OUTPUT)
    set(${ARG_OUTPUT} "${out}" PARENT_SCOPE)
  endif()
endfunction()

# The files below `folder`, sorted, relative to it.
function(files_below folder result)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${folder}" "${folder}/*")
  list(SORT found)
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

# Fails unless `folder` holds exactly the files given after `what`.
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

# Fails unless the two folders hold the same files with the same bytes.
function(expect_same_tree actual expected what)
  files_below("${expected}" files)
  expect_files("${actual}" "${what}" ${files})
  set(differ "")
  foreach(file ${files})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${actual}/${file}" "${expected}/${file}"
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      string(APPEND differ " ${file}")
    endif()
  endforeach()
  if(differ)
    message(FATAL_ERROR "${what}: these files differ from ${expected}:${differ}")
  endif()
endfunction()

# The files of the release archive: the five programs, the licence, the
# changes and the note on what it is. The reference (README.md, docs/,
# CONTRIBUTING.md) stays out: it is written about the sources and their
# build, and read with them; the note says where it is.
set(ZYL_RELEASE_PROGRAMS
  bin/Zyl.exe bin/Zylscript.exe bin/x64/Zyl.exe bin/x64/Zylcmd.exe bin/x64/Zylscript.exe)
set(ZYL_RELEASE_TEXTS CHANGELOG.md LICENSE README.txt)
set(ZYL_RELEASE_FILES ${ZYL_RELEASE_PROGRAMS} ${ZYL_RELEASE_TEXTS})

# Fails unless every line of the text file `file` ends in CR LF (the last
# one too) and nothing else holds a CR or an LF.
function(expect_crlf_lines file)
  file(READ "${file}" content HEX)
  # Byte pairs as hex: count LFs, CR LFs and CRs on their own.
  string(REGEX MATCHALL "([0-9a-f][0-9a-f])" bytes "${content}")
  set(lf 0)
  set(crlf 0)
  set(cr 0)
  set(previous "")
  foreach(byte ${bytes})
    if(byte STREQUAL "0a")
      math(EXPR lf "${lf} + 1")
      if(previous STREQUAL "0d")
        math(EXPR crlf "${crlf} + 1")
      endif()
    elseif(byte STREQUAL "0d")
      math(EXPR cr "${cr} + 1")
    endif()
    set(previous "${byte}")
  endforeach()
  if(lf EQUAL 0 OR NOT lf EQUAL crlf OR NOT cr EQUAL crlf OR NOT previous STREQUAL "0a")
    message(FATAL_ERROR "${file}: ${lf} LF, ${crlf} of them after a CR, ${cr} CR; not every "
      "line ends in CR LF")
  endif()
endfunction()
