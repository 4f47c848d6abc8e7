#!/bin/sh
# Runs the tests that put programs on a terminal (those whose names match
# REGEX) in a CTest of their own, started from a pseudo-terminal as a person
# starts the suite from theirs, and reads that terminal's modes (stty -g)
# before, all the while and after: they are to stay as they were.
#   terminal_modes.sh CTEST TESTS_DIR REGEX WORK
# TESTS_DIR is the build's tests folder; the CTest runs in WORK, so that its
# logs are not those of a run that started this one.
set -u
if [ "${1:-}" = --inside ]; then
  # On the pseudo-terminal: the CTest has it as its input, output and error.
  tty=$(tty) || { echo "inside: no terminal" > "$ZYL_MODES_WORK/result"; exit 1; }
  before=$(stty -g)
  "$ZYL_MODES_CTEST" --test-dir "$ZYL_MODES_WORK" -R "$ZYL_MODES_REGEX" --output-on-failure \
    <"$tty" >"$ZYL_MODES_WORK/ctest.log" 2>&1 &
  pid=$!
  samples=0
  : > "$ZYL_MODES_WORK/during"
  while kill -0 "$pid" 2>/dev/null; do
    now=$(stty -g <"$tty")
    samples=$((samples + 1))
    [ "$now" = "$before" ] || echo "$now" >> "$ZYL_MODES_WORK/during"
    sleep 0.1
  done
  wait "$pid"
  status=$?
  after=$(stty -g)
  {
    echo "status=$status"
    echo "samples=$samples"
    echo "before=$before"
    echo "after=$after"
  } > "$ZYL_MODES_WORK/result"
  exit 0
fi

ctest=$1 tests=$2 regex=$3 work=$4
rm -rf "$work" && mkdir -p "$work" || exit 1
printf 'subdirs([==[%s]==])\n' "$tests" > "$work/CTestTestfile.cmake"
export ZYL_MODES_CTEST="$ctest" ZYL_MODES_REGEX="$regex" ZYL_MODES_WORK="$work" ZYL_MODES_SELF="$0"
# The outer `script` reads nothing: its own input is not a terminal.
script -qec 'exec sh "$ZYL_MODES_SELF" --inside' /dev/null </dev/null >/dev/null 2>&1

echo "--- the CTest on the pseudo-terminal:"
cat "$work/ctest.log" 2>/dev/null
echo "---"
[ -f "$work/result" ] || { echo "the run on the pseudo-terminal wrote no result"; exit 1; }
cat "$work/result"
faults=0
value() { sed -n "s/^$1=//p" "$work/result"; }
if [ "$(value status)" != 0 ]; then
  echo "FAULT: the tests on the terminal failed (CTest status $(value status))"
  faults=1
fi
# Each terminal test CTest ran passed, and there was one at least.
ran=$(grep -Ec "Test +#[0-9]+: ($regex) " "$work/ctest.log")
passed=$(grep -Ec "Test +#[0-9]+: ($regex) [ .]+ +Passed" "$work/ctest.log")
if [ "$ran" -eq 0 ] || [ "$passed" -ne "$ran" ]; then
  echo "FAULT: of the tests matching $regex, $ran ran and $passed passed"
  faults=1
fi
if [ -s "$work/during" ]; then
  echo "FAULT: while the tests ran the terminal's modes changed from $(value before) to:"
  sort -u "$work/during" | sed 's/^/  /'
  faults=1
fi
if [ "$(value after)" != "$(value before)" ]; then
  echo "FAULT: after the tests the terminal's modes were $(value after), not $(value before)"
  faults=1
fi
[ "$faults" -eq 0 ] && rm -rf "$work"
exit "$faults"
