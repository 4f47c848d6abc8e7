# The programs of the release archive carry no debug information and no
# symbol table, but a debug link; a debugger given a program of the archive
# finds the line of its main only when the debug archive has been unpacked
# beside it.
# Arguments: OBJDUMP, GDB (empty when there is none), RELEASE and WITH_DEBUG
# (the two unpacked homes).

# Program, and the source file of its main.
set(programs
  bin/Zyl.exe launcher/main.cpp
  bin/Zylscript.exe launcher/main.cpp
  bin/x64/Zyl.exe cmdfront/zyl_main.cpp
  bin/x64/Zylcmd.exe cmdfront/zylcmd_main.cpp
  bin/x64/Zylscript.exe script/main.cpp)

# What the command writes; a failure stops the check unless ALLOW_FAILURE.
function(output_of result)
  cmake_parse_arguments(ARG "ALLOW_FAILURE" "" "" ${ARGN})
  execute_process(COMMAND ${ARG_UNPARSED_ARGUMENTS}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0 AND NOT ARG_ALLOW_FAILURE)
    message(FATAL_ERROR "${ARG_UNPARSED_ARGUMENTS} failed (${status}):\n${out}")
  endif()
  set(${result} "${out}" PARENT_SCOPE)
endfunction()

set(faults "")
while(programs)
  list(POP_FRONT programs program source)
  output_of(sections ${OBJDUMP} -h "${RELEASE}/${program}")
  if(sections MATCHES "\\.debug_")
    string(APPEND faults "${program} still holds debug sections\n")
  endif()
  if(NOT sections MATCHES " \\.gnu_debuglink ")
    string(APPEND faults "${program} has no debug link\n")
  endif()
  output_of(symbols ${OBJDUMP} -t "${RELEASE}/${program}")
  if(NOT symbols MATCHES "SYMBOL TABLE:[\r\n]+no symbols")
    string(APPEND faults "${program} still carries a symbol table:\n${symbols}\n")
  endif()
  if(NOT GDB)
    continue()
  endif()
  set(line "Line [0-9]+ of \"[^\"]*${source}\"")
  # gdb fails when it finds no main at all.
  output_of(alone ALLOW_FAILURE ${GDB} -batch -nx -ex "info line main" "${RELEASE}/${program}")
  if(alone MATCHES "${line}")
    string(APPEND faults "${program}: the debugger finds lines without the debug file\n")
  endif()
  output_of(beside ${GDB} -batch -nx -ex "info line main" "${WITH_DEBUG}/${program}")
  if(NOT beside MATCHES "${line}")
    string(APPEND faults "${program}: the debugger finds no line of main in ${source}:\n${beside}\n")
  endif()
endwhile()

# The programs are single-threaded and throw nothing: a symbol of the C++
# runtime's exception or thread-safe-static support in one of them means
# something brought that support (and its threads library) in unasked, as a
# local static with a computed initializer does.
file(GLOB debugFiles "${WITH_DEBUG}/bin/*.debug" "${WITH_DEBUG}/bin/x64/*.debug")
foreach(debugFile ${debugFiles})
  output_of(symbols ${OBJDUMP} -t "${debugFile}")
  string(REGEX MATCHALL "__cxa_guard_acquire|__cxa_throw|__gxx_personality_seh0" unasked "${symbols}")
  if(unasked)
    list(REMOVE_DUPLICATES unasked)
    string(APPEND faults "${debugFile}: the program holds ${unasked}\n")
  endif()
endforeach()
if(NOT debugFiles)
  string(APPEND faults "no debug files in ${WITH_DEBUG}\n")
endif()

if(faults)
  message(FATAL_ERROR "${faults}")
endif()
if(NOT GDB)
  message("no debugger found (tools/install-deps.sh installs gdb-mingw-w64): only the sections were checked")
endif()
