#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, and runs every test: the unit,
# rendering and real-window tests (under a private Xvfb), a bounded fuzz run of the stored layout
# reader and the bitmap decoder, and the sanitizer build of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

echo "== formatting"
scripts/check-format.sh

jobs=$(nproc)
# The tests' scratch folders go in a folder of this run's own, removed at the end.
TEST_TMPDIR=$(mktemp -d /tmp/ostrevel-tests.XXXXXX)
export TEST_TMPDIR
trap 'rm -rf "$TEST_TMPDIR"' EXIT

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
scripts/with-xvfb.sh ctest --test-dir build --output-on-failure -j "$jobs"

echo "== fuzz the stored layout reader and the bitmap decoder for ${OSTREVEL_FUZZ_SECONDS:-60} s"
scripts/fuzz.sh "${OSTREVEL_FUZZ_SECONDS:-60}"

echo "== sanitizer build (ASan + UBSan) and test"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSTREVEL_SANITIZE=ON -DOSTREVEL_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  scripts/with-xvfb.sh ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE real-window
