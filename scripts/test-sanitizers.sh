#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitizers/ and runs
# every test there. Any report fails the run. Usage: bash scripts/test-sanitizers.sh [ctest args]
# Leaks inside libraries we do not own are listed, with the reason, in scripts/lsan-suppressions.txt;
# nothing of ours is suppressed. Build jobs: TROB_JOBS (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/env.sh
jobs=${TROB_JOBS:-4}
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-sanitizers -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-sanitizers -j "$jobs"
here=$(pwd)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan-suppressions.txt:print_suppressions=0"
# The private Firebird server of the multi-station tests, stopped on exit.
trap 'bash "$here/scripts/fbserver.sh" stop "$here/build-sanitizers/fbserver"' EXIT
server_env=$(bash scripts/fbserver.sh start "$here/build-sanitizers/fbserver")
eval "$server_env"
cd build-sanitizers
# Each test program runs slower under the sanitizers: a longer time-out, the same tests.
ctest --output-on-failure --timeout 900 -j "$jobs" "$@"
