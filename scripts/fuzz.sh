#!/usr/bin/env bash
# Builds the stored layout fuzzer (libFuzzer with ASan + UBSan) in build-fuzz and runs it.
#   scripts/fuzz.sh [SECONDS] [CORPUS_DIR]
# SECONDS defaults to 60; CORPUS_DIR to build-fuzz/corpus, seeded from tests/fuzz/corpus. Exits
# non-zero on any finding and leaves the input that caused it in fuzz-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
corpus=${2:-build-fuzz/corpus}

# GCC 12's std::expected needs C++20 concepts in full, which clang 14 does not report, so the
# fuzzer is built with Debian's clang 19 (installed by install-deps.sh).
scripts/install-deps.sh

CC=clang-19 CXX=clang++-19 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOSTREVEL_FUZZ=ON -DOSTREVEL_BENCH=OFF >/dev/null
cmake --build build-fuzz --target layout_fuzzer

mkdir -p "$corpus" fuzz-artifacts
for f in tests/fuzz/corpus/*; do
  [ -e "$corpus/$(basename "$f")" ] || cp "$f" "$corpus/"
done
build-fuzz/tests/fuzz/layout_fuzzer "$corpus" -dict=tests/fuzz/layout.dict -max_total_time="$seconds" \
  -max_len=8192 -artifact_prefix=fuzz-artifacts/ -print_final_stats=1
