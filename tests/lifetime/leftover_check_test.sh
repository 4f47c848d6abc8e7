#!/bin/bash
# The suite's last look (wine-prefix.sh leftovers, which `end` makes before it
# stops the Wine server) fails, naming it, on a sleeping stand-in that a
# probe left outside any job, and passes when the probe tied it to a job.
#
#   leftover_check_test.sh <build folder> <probe> <lister> <stand-in>
build=$1 probe=$2 lister=$3 standin=$4
run="$build/wine-run.sh"
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

# The probe's output is read from a file: a pipe would stay open for as long
# as the stand-in, which Wine gives the probe's Linux descriptors, runs.
output=$(mktemp "${TMPDIR:-/tmp}/zyl-leak-probe.XXXXXX") || exit 1
trap 'rm -f "$output"' EXIT
status=0
for mode in leak tied; do
  "$run" "$probe" "$mode" "$(windows_path "$standin")" </dev/null >"$output" 2>/dev/null
  folder=$(tr -d '\r' < "$output")
  if [ -z "$folder" ]; then
    echo "FAIL ($mode): the probe staged nothing"
    status=1
    continue
  fi
  said=$("$build/wine-prefix.sh" leftovers "$folder" 2>&1)
  check=$?
  # Whatever the look found, the probe's process and folder go.
  "$run" "$lister" --end "$folder" </dev/null >/dev/null 2>&1
  for attempt in 1 2 3 4 5; do
    "$run" cmd /c rmdir /s /q "$folder" </dev/null >/dev/null 2>&1
    [ -z "$("$run" cmd /c if exist "$folder" echo left </dev/null 2>/dev/null)" ] && break
    sleep 1
  done
  case $mode in
    leak)
      if [ "$check" -ne 1 ] || ! printf '%s\n' "$said" | grep -Fq "$folder\\Zylterm.exe"; then
        echo "FAIL (leak): the look for leftovers ended with $check and did not name $folder\\Zylterm.exe:"
        printf '%s\n' "$said"
        status=1
      fi ;;
    tied)
      if [ "$check" -ne 0 ] || ! printf '%s\n' "$said" | grep -Fqx "no process of a test tree is left"; then
        echo "FAIL (tied): the look for leftovers ended with $check:"
        printf '%s\n' "$said"
        status=1
      fi ;;
  esac
done
[ "$status" -eq 0 ] && echo "the leaked stand-in failed the look, the tied one did not"
exit "$status"
