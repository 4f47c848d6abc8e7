#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the whole test suite:
# the Windows programs under Wine, then the platform-free sources natively
# and sanitized. Both halves run whatever the first gave; the command fails
# when either failed, or when the console and interrupt tests could not run.
set -uo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh || exit $?

windows=build/windows
ended_wine=0
end_wine() {
  [ "$ended_wine" -eq 1 ] && return
  ended_wine=1
  [ -x "$windows/wine-prefix.sh" ] && "$windows/wine-prefix.sh" end
}
trap end_wine EXIT

# Runs one half: configure, build, test with the named preset. Its status is
# the first step's that failed.
run_half() {
  local preset=$1
  cmake --preset "$preset" || return $?
  cmake --build --preset "$preset" || return $?
  ctest --preset "$preset"
}

# The Windows programs and their tests, under Wine off Windows; ZYL_PRESET=ci
# (.ci/run) makes every compiler warning an error. CTEST_PARALLEL_LEVEL, where
# set, is the number of tests run at once.
preset=${ZYL_PRESET:-windows}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-8}
# Starts that Wine failed under load and that were tried again, one line each.
retries=$windows/start-retries.log
mkdir -p "$windows"
: > "$retries"
# The states Wine's own process creation left when the kill tests ended a
# front end in the middle of it, one line each: processes without a thread,
# and lost starts.
threadless=$windows/threadless.log
lost_starts=$windows/lost-starts.log
: > "$threadless"
: > "$lost_starts"
run_half "$preset"
windows_status=$?
echo "start retries: $(wc -l < "$retries")"
echo "Wine's processes without a thread: $(wc -l < "$threadless")"
echo "Wine's lost starts: $(wc -l < "$lost_starts")"
# Nothing of the suite's is to be left in the prefix: its test trees, its
# processes.
if [ -x "$windows/wine-prefix.sh" ]; then
  "$windows/wine-prefix.sh" clean || { [ "$windows_status" -ne 0 ] || windows_status=1; }
fi
end_wine || { [ "$windows_status" -ne 0 ] || windows_status=1; }

terminal_status=0
if ! command -v script >/dev/null 2>&1; then
  echo "NOT TESTED: no \`script\` (bsdutils) was found, so the tests that need a terminal" \
       "(Interrupt.OnATerminal, RealConsole.OnATerminal) did not run: the console and" \
       "interrupt behaviours were not tested. Install the package that provides it (Debian: bsdutils)."
  terminal_status=1
fi

# The platform-free sources natively, with AddressSanitizer and UBSan: their
# unit tables and short fuzzing runs.
run_half native-sanitize
native_status=$?

verdict() { [ "$1" -eq 0 ] && echo passed || echo "FAILED (status $1)"; }
echo
echo "Windows half (under Wine):    $(verdict "$windows_status")"
echo "native sanitized half:        $(verdict "$native_status")"
[ "$terminal_status" -eq 0 ] || echo "terminal tests:               NOT RUN (no script)"
[ "$windows_status" -eq 0 ] && [ "$native_status" -eq 0 ] && [ "$terminal_status" -eq 0 ]
