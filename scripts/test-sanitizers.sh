#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitizers/ and runs
# every test there. Any report fails the run.
#
#   bash scripts/test-sanitizers.sh [ctest args]   each test in a process of its own, through ctest
#   bash scripts/test-sanitizers.sh --programs     each test program once, all its tests in one process (CI)
#
# Leaks and reports inside libraries we do not own are listed, with the reason, in
# scripts/lsan-suppressions.txt and scripts/asan-suppressions.txt; nothing of ours is suppressed.
# Build jobs: TROB_JOBS (default: the machine's cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/env.sh
jobs=${TROB_JOBS:-$(nproc)}
# No optimisation and line tables only: reports keep their file and line, and the build costs about half of
# an optimised one (the tests spend their time in the database engine and Qt, which are not instrumented).
flags="-O0 -g1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-sanitizers -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-sanitizers -j "$jobs"
here=$(pwd)
asan="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export ASAN_OPTIONS="$asan:suppressions=$here/scripts/asan-suppressions.txt"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan-suppressions.txt:print_suppressions=0"
# The private Firebird server of the multi-station tests, stopped on exit.
trap 'bash "$here/scripts/fbserver.sh" stop "$here/build-sanitizers/fbserver"' EXIT
server_env=$(bash scripts/fbserver.sh start "$here/build-sanitizers/fbserver")
eval "$server_env"
cd build-sanitizers

if [[ "${1:-}" != "--programs" ]]; then
  # Each test program runs slower under the sanitizers: a longer time-out, the same tests.
  ctest --output-on-failure --timeout 900 -j "$jobs" "$@"
  exit
fi

# One process per test program: a process start under the sanitizers costs about a second, which would
# be most of the run with a process per test.
logs=$here/build-sanitizers/logs
rm -rf "$logs" && mkdir -p "$logs"
run_program() {
  local program=$1 log=$logs/$(basename "$1").log
  # One run: a program that fails or ends by a signal (also at its exit, after its tests passed) fails the
  # run with its name; nothing is run again.
  local rc=0
  timeout 1800 "$program" >"$log" 2>&1 || rc=$?
  ((rc == 0)) && return 0
  if ((rc == 124)); then
    echo "FAILED: $(basename "$program") ran out of time" >&2
  elif ((rc > 128)); then
    echo "FAILED: $(basename "$program") ended by signal $((rc - 128))" >&2
  fi
  echo "FAILED: $(basename "$program") (its output: $log)" >&2
  tail -n 60 "$log" >&2
  return 1
}
export -f run_program
export logs
programs=$(find tests -maxdepth 1 -type f -name 'test_*' -perm -u+x | sort)
if ! printf '%s\n' $programs | xargs -P "$jobs" -I{} bash -c 'run_program "$@"' _ {}; then
  echo "Sanitizer run: failures above." >&2
  exit 1
fi
for p in $programs; do
  echo "$(basename "$p"): $(grep -E '^\[  PASSED  \]' "$logs/$(basename "$p").log")"
done
