#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the whole test suite:
# the Windows programs under Wine, then the platform-free sources natively
# and sanitized. Both halves run whatever the first gave; the command fails
# when either failed, or when the console and interrupt tests could not run.
# On a terminal, the terminal's modes are what they were when it ends,
# however it ends; no step of it reads the terminal.
set -uo pipefail
cd "$(dirname "$0")/.."

windows=build/windows
native=build/native-sanitize
preset=${ZYL_PRESET:-windows}

# A build folder configured with testing off (a packager's) holds no tests;
# configuring it again here would rewrite its cache, so nothing is done.
for folder in "$windows:$preset" "$native:native-sanitize"; do
  if grep -Eiqx 'BUILD_TESTING:BOOL=(OFF|0|FALSE|NO|N)' "${folder%%:*}/CMakeCache.txt" 2>/dev/null; then
    echo "tools/test.sh: ${folder%%:*} is configured with testing off (BUILD_TESTING=OFF), so it" \
         "holds no tests; it is left as it is. To test there, turn testing on:" \
         "cmake --preset ${folder#*:} -DBUILD_TESTING=ON (or move that folder away)." >&2
    exit 1
  fi
done

modes=""
[ -t 0 ] && modes=$(stty -g 2>/dev/null)
ended_wine=0
end_wine() {
  [ "$ended_wine" -eq 1 ] && return
  ended_wine=1
  [ -x "$windows/wine-prefix.sh" ] && "$windows/wine-prefix.sh" end
}
on_exit() {
  end_wine
  [ -z "$modes" ] || stty "$modes" 2>/dev/null
}
trap on_exit EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

tools/install-deps.sh || exit $?

# Runs one half: configure, build, test with the named preset, every step's
# input on /dev/null; CTest's results go to the JUnit file $2. Sets
# failed_step and returns the status of the first step that failed.
run_half() {
  local preset=$1 results=$2
  rm -f "$results"
  failed_step=configure
  cmake --preset "$preset" </dev/null || return $?
  failed_step=build
  cmake --build --preset "$preset" </dev/null || return $?
  failed_step=test
  if [ -t 1 ]; then
    ctest --preset "$preset" --progress --output-junit "$results" </dev/null || return $?
  else
    # Off a terminal CTest pads each test's line with dots to the longest
    # name's width; the dots are dropped.
    ctest --preset "$preset" --output-junit "$results" </dev/null |
      sed -u -E '/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /s/ \.{3,}(\*{3}|  +)/ \1/' || return $?
  fi
  failed_step=-
}

# The Windows programs and their tests, under Wine off Windows; ZYL_PRESET=ci
# (.ci/run) makes every compiler warning an error. CTEST_PARALLEL_LEVEL, where
# set, is the number of tests run at once.
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-8}
# Starts that Wine failed under load and that were tried again, one line each.
retries=$windows/start-retries.log
mkdir -p "$windows"
: > "$retries"
# The states Wine's own process creation left when the kill tests ended a
# front end in the middle of it, one line each: processes without a thread,
# and lost starts. The closing summary counts them beside the retries.
threadless=$windows/threadless.log
lost_starts=$windows/lost-starts.log
: > "$threadless"
: > "$lost_starts"
windows_results=$PWD/$windows/test-results.xml
run_half "$preset" "$windows_results"
windows_status=$? windows_step=$failed_step
# Nothing of the suite's is to be left in the prefix: its test trees, its
# processes.
if [ -x "$windows/wine-prefix.sh" ]; then
  "$windows/wine-prefix.sh" clean </dev/null ||
    { [ "$windows_status" -ne 0 ] || windows_status=1 windows_step=clean; }
fi
end_wine </dev/null || { [ "$windows_status" -ne 0 ] || windows_status=1 windows_step=end; }

terminal_status=0
if ! command -v script >/dev/null 2>&1; then
  echo "NOT TESTED: no \`script\` (bsdutils) was found, so the tests that need a terminal" \
       "(Interrupt.OnATerminal, RealConsole.OnATerminal) did not run: the console and" \
       "interrupt behaviours were not tested. Install the package that provides it (Debian: bsdutils)."
  terminal_status=1
fi

# The platform-free sources natively, with AddressSanitizer and UBSan: their
# unit tables and short fuzzing runs.
native_results=$PWD/$native/test-results.xml
run_half native-sanitize "$native_results"
native_status=$? native_step=$failed_step

echo
tools/test-summary.py "Windows half (under Wine)" "$windows_step" "$windows_status" \
  "$windows_results" "$windows/test-output" "$windows"
tools/test-summary.py "native sanitized half" "$native_step" "$native_status" \
  "$native_results" "$native/test-output"
[ "$terminal_status" -eq 0 ] || echo "terminal tests: NOT RUN (no script)"
[ "$windows_status" -eq 0 ] && [ "$native_status" -eq 0 ] && [ "$terminal_status" -eq 0 ]
