#!/usr/bin/env bash
# Installs what is needed, builds the programs and the stand-ins, stages an
# installation tree (with the stand-ins in place of the interpreter) under a
# path with blanks, and runs
#   bin\Zyl.exe CMD build mypkg
# through the launcher, printing what the stand-in console front end received.
# The build's output is shown only when a step fails. A Wine server that the
# demo started is stopped when it ends; one that was running already (a test
# run's) is left alone.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

log=$(mktemp)
prefix_dir="$PWD/build/windows/wineprefix"
started_wine=""
finish() {
  rm -f "$log"
  if [ -n "$started_wine" ]; then
    WINEPREFIX="$prefix_dir" wineserver -k 2>/dev/null || true
  fi
}
trap finish EXIT

# Runs a step with its output in the log, shown only when the step fails.
quietly() {
  echo "$1"
  shift
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    echo "failed: $*" >&2
    exit 1
  fi
}

# Whether a Wine server serves the build's prefix (it works in a folder named
# after the prefix's device and inode).
wine_server_running() {
  [ -d "$prefix_dir" ] || return 1
  local key pid
  key=$(printf 'server-%x-%x' "$(stat -c %d "$prefix_dir")" "$(stat -c %i "$prefix_dir")")
  for pid in $(pgrep -x wineserver64; pgrep -x wineserver); do
    case "$(readlink "/proc/$pid/cwd" 2>/dev/null)" in
      */"$key") return 0 ;;
    esac
  done
  return 1
}

# The stand-ins are built with testing on, whatever the build folder had.
quietly "Configuring (build/windows)" cmake --preset windows -DBUILD_TESTING=ON
quietly "Building the programs and the stand-ins" cmake --build --preset windows --target \
  Zyllauncher Zyl Zylcmd Zylscript zylrecorder zylstandinzyl zylstandingraphapp zylstandinwinpty

home="$PWD/build/demo/Zyl install"
rm -rf "$home"
quietly "Staging \"$home\"" cmake --install build/windows --prefix "$home" --component runtime
quietly "  with the stand-ins" cmake --install build/windows --prefix "$home" --component standins

wine_server_running || started_wine=yes
echo
echo "Running: \"$home/bin/Zyl.exe\" CMD build mypkg"
set +e
# With ZYL_STANDIN_LOG unset the stand-in prints its record on standard output.
record=$(env -u ZYL_STANDIN_LOG build/windows/wine-run.sh "$home/bin/Zyl.exe" CMD build mypkg)
status=$?
set -e
printf '%s\n' "$record" | python3 -c '
import json, sys
for line in sys.stdin:
    line = line.strip()
    if not line.startswith("{"):
        if line:
            print(line)
        continue
    r = json.loads(line)
    print("What the stand-in %s received:" % r["program"])
    print("  program:      %s" % r["module"])
    print("  command line: %s" % r["commandLine"])
    print("  arguments:")
    for i, arg in enumerate(r["argv"][1:], 1):
        print("    %d: %s" % (i, arg))
    print("  folder:       %s" % r["cwd"])
    env = {k.upper(): v for k, v in r["environment"].items()}
    print("  environment it was given (of interest here):")
    for k in sorted(env):
        if k.startswith("ZYL_") or k in ("BINDIR", "TMPDIR", "HOME"):
            print("    %s=%s" % (k, env[k]))
    if "PATH" in env:
        head = env["PATH"].split(";")[:2]
        print("    PATH=%s;..." % ";".join(head))
'
echo "exit status: $status"
