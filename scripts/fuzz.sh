#!/usr/bin/env bash
# Builds the fuzzers of the stored layout reader and of the bitmap decoder (libFuzzer with
# ASan + UBSan) in build-fuzz and runs them one after the other.
#   scripts/fuzz.sh [SECONDS] [CORPUS_ROOT]
# SECONDS (default 60) is the whole run: two thirds for the layout reader, the rest for the
# bitmap decoder, at least 1 s each. CORPUS_ROOT (default build-fuzz/corpus) holds each fuzzer's
# working corpus in layout/ and bitmap/, seeded from tests/fuzz/corpus and tests/fuzz/bitmap-corpus.
# Exits non-zero on the first finding and leaves the input that caused it in fuzz-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
root=${2:-build-fuzz/corpus}

# GCC 12's std::expected needs C++20 concepts in full, which clang 14 does not report, so the
# fuzzers are built with Debian's clang 19 (installed by install-deps.sh).
scripts/install-deps.sh

CC=clang-19 CXX=clang++-19 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOSTREVEL_FUZZ=ON -DOSTREVEL_BENCH=OFF >/dev/null
cmake --build build-fuzz --target layout_fuzzer bitmap_fuzzer

# clang 19's runtime looks for a symbolizer of its own version, which Debian ships apart; the
# machine's llvm-symbolizer reads its debug information, so a finding shows file and line.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && command -v llvm-symbolizer >/dev/null; then
  export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer)
fi

# fuzz NAME SEEDS SECONDS [libFuzzer options...]
fuzz() {
  local name=$1 seeds=$2 time=$3
  shift 3
  mkdir -p "$root/$name" fuzz-artifacts
  for f in "$seeds"/*; do
    [ -e "$root/$name/$(basename "$f")" ] || cp "$f" "$root/$name/"
  done
  echo "== $name fuzzer for $time s"
  "build-fuzz/tests/fuzz/${name}_fuzzer" "$root/$name" -max_total_time="$time" \
    -artifact_prefix="fuzz-artifacts/$name-" -print_final_stats=1 "$@"
}

layout_seconds=$((seconds * 2 / 3 > 0 ? seconds * 2 / 3 : 1))
bitmap_seconds=$((seconds - layout_seconds > 0 ? seconds - layout_seconds : 1))
# Stream inputs stay small; bitmap inputs reach past the largest picture of ours (74,230 bytes).
fuzz layout tests/fuzz/corpus "$layout_seconds" -dict=tests/fuzz/layout.dict -max_len=8192
fuzz bitmap tests/fuzz/bitmap-corpus "$bitmap_seconds" -dict=tests/fuzz/bitmap.dict -max_len=81920
