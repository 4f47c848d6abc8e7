# Runs the verdict probes (PROBES, their discovered tests) in a CTest of their
# own in WORK, with the execution settings of the `windows` test preset
# (PRESETS), and checks each probe's verdict. WRAPPED: the probes run through
# wine-test.sh, whose word on each bad status is checked too.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/CTestTestfile.cmake" "include([==[${PROBES}]==])\n")

set(marker "${WORK}/first-run.marker")
if(WRAPPED)
  string(REPLACE "/" "\\" marker "Z:${marker}")
endif()
set(ENV{ZYL_PROBE_MARKER} "${marker}")

# Whatever the preset says about repeating a test applies here too.
file(READ "${PRESETS}" presets)
string(JSON presetCount LENGTH "${presets}" testPresets)
math(EXPR last "${presetCount} - 1")
set(repeat "")
foreach(i RANGE ${last})
  string(JSON name GET "${presets}" testPresets ${i} name)
  if(name STREQUAL "windows")
    string(JSON mode ERROR_VARIABLE none GET "${presets}" testPresets ${i} execution repeat mode)
    string(JSON count ERROR_VARIABLE none GET "${presets}" testPresets ${i} execution repeat count)
    if(mode AND count)
      set(repeat --repeat ${mode}:${count})
    endif()
  endif()
endforeach()

execute_process(COMMAND "${CTEST}" --test-dir "${WORK}" --output-on-failure ${repeat}
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
message("${out}")

set(problems "")
if(result EQUAL 0)
  list(APPEND problems "the probes' CTest passed")
endif()
set(verdicts
  Passes "Passed"
  IsSkipped "Skipped"
  PassesThenEndsWithStatus3 "Failed"
  PassesThenEndsWithStatus256 "Failed"
  PassesThenCrashesAtExit "Failed"
  FailsOnItsFirstRun "Failed")
while(verdicts)
  list(POP_FRONT verdicts probe verdict)
  if(NOT out MATCHES "Probe\\.${probe} [ .*]+${verdict} ")
    list(APPEND problems "Probe.${probe} is not reported ${verdict}")
  endif()
endwhile()
if(WRAPPED)
  foreach(said "ended with status 3 \\(0x00000003\\)" "ended with status 256 \\(0x00000100\\)"
               "ended with status 3221225477 \\(0xC0000005\\)")
    if(NOT out MATCHES "${said}")
      list(APPEND problems "wine-test.sh did not say: ${said}")
    endif()
  endforeach()
endif()
if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "The suite's verdicts are wrong:\n  ${problems}")
endif()
