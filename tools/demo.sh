#!/usr/bin/env bash
# Installs what is needed, builds, stages an installation tree (with the
# stand-ins in place of the interpreter) under a path with blanks, and runs
#   bin\Zyl.exe CMD build mypkg
# through the launcher, printing what the stand-in console front end received.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows

prefix="$PWD/build/demo/Zyl install"
rm -rf "$prefix"
cmake --install build/windows --prefix "$prefix" --component runtime >/dev/null
cmake --install build/windows --prefix "$prefix" --component standins >/dev/null

echo "Running: \"$prefix/bin/Zyl.exe\" CMD build mypkg"
set +e
# With ZYL_STANDIN_LOG unset the stand-in prints its record on standard output.
record=$(env -u ZYL_STANDIN_LOG build/windows/wine-run.sh "$prefix/bin/Zyl.exe" CMD build mypkg)
status=$?
set -e
echo "What the stand-in Zylterm.exe received:"
printf '%s\n' "$record" | python3 -c '
import json, sys
for line in sys.stdin:
    line = line.strip()
    if not line:
        continue
    r = json.loads(line)
    env = r.pop("environment")
    print(json.dumps(r, indent=2, ensure_ascii=False))
    print("environment (ZYL_*, PATH, TMPDIR, HOME, BINDIR):")
    for k in sorted(env):
        if k.upper().startswith("ZYL_") or k.upper() in ("PATH", "TMPDIR", "HOME", "BINDIR"):
            print("  %s=%s" % (k, env[k]))
'
echo "exit status: $status"
