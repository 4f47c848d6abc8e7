#!/usr/bin/env bash
# Installs what is needed, builds the programs and the stand-ins, stages an
# installation tree (with the stand-ins in place of the interpreter) under a
# path with blanks, and runs
#   bin\Zyl.exe CMD build mypkg
# through the launcher, printing what the stand-in console front end received.
# The build's output is shown only when a step fails. A Wine server that the
# demo started is stopped when it ends; one that was running already (a test
# run's) is left alone.
#
# The tree is staged into a folder of the demo's own, build/demo/Zyl install
# (ZYL_DEMO_DIR names another folder for it), installed over what an earlier
# run left there: files a user put into it stay. ZYL_DEMO_BUILD names a build
# folder, configured with testing on and built, to use as it is in the place
# of the 'windows' preset's: nothing is installed, configured or built then,
# and its Wine server is its owner's to stop.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${ZYL_DEMO_BUILD:-}" ] || tools/install-deps.sh

log=$(mktemp)
build_dir="${ZYL_DEMO_BUILD:-$PWD/build/windows}"
demo_dir="${ZYL_DEMO_DIR:-$PWD/build/demo}"
prefix_dir="$build_dir/wineprefix"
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
if [ -z "${ZYL_DEMO_BUILD:-}" ]; then
  quietly "Configuring (build/windows)" cmake --preset windows -DBUILD_TESTING=ON
  quietly "Building the programs and the stand-ins" cmake --build "$build_dir" --target \
    Zyllauncher Zyl Zylcmd Zylscript zylrecorder zylstandinzyl zylstandingraphapp zylstandinwinpty
fi

# Installed over an earlier run's tree, never removed: what else is in it stays.
home="$demo_dir/Zyl install"
quietly "Staging \"$home\"" cmake --install "$build_dir" --prefix "$home" --component runtime
quietly "  with the stand-ins" cmake --install "$build_dir" --prefix "$home" --component standins

[ -n "${ZYL_DEMO_BUILD:-}" ] || wine_server_running || started_wine=yes
echo
echo "Running: \"$home/bin/Zyl.exe\" CMD build mypkg"
set +e
# With ZYL_STANDIN_LOG unset the stand-in prints its record on standard output.
record=$(env -u ZYL_STANDIN_LOG "$build_dir/wine-run.sh" "$home/bin/Zyl.exe" CMD build mypkg)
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
    print("  (nextArg: the separator the command table writes before each argument; the home holds a blank, so it is passed on by its short (8.3) path)")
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
