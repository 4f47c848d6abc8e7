#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

stop_wine() {
  WINEPREFIX="$PWD/build/windows/wineprefix" wineserver -k 2>/dev/null || true
}
trap stop_wine EXIT

# The Windows programs and their tests, under Wine off Windows; ZYL_PRESET=ci
# (.ci/run) makes every compiler warning an error. CTEST_PARALLEL_LEVEL, where
# set, is the number of tests run at once.
preset=${ZYL_PRESET:-windows}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-8}
cmake --preset "$preset"
cmake --build --preset "$preset"
# Starts that Wine failed under load and that were tried again, one line each.
retries=build/windows/start-retries.log
: > "$retries"
status=0
ctest --preset "$preset" || status=$?
echo "start retries: $(wc -l < "$retries")"
[ "$status" -eq 0 ] || exit "$status"

# The platform-free sources natively, with AddressSanitizer and UBSan: their
# unit tables and short fuzzing runs.
cmake --preset native-sanitize
cmake --build --preset native-sanitize
ctest --preset native-sanitize
