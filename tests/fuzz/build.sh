#!/usr/bin/env bash
# Builds the fuzz targets with clang++ and libFuzzer into build-fuzz/ (beside
# build/). Usage: tests/fuzz/build.sh [jobs]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed: the fuzz targets need it" >&2
  exit 1
fi
cmake -S "$root/tests/fuzz" -B "$root/build-fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build-fuzz" -j"${1:-3}"
