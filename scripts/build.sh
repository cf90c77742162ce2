#!/usr/bin/env bash
# Configures Kestrovane in build/ (release with debug info) and builds the targets named, or everything (the
# program, the tests, the benchmarks and the tools) when none is. KV_WERROR=ON stops the build at any compiler
# warning (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default -DKV_WERROR="${KV_WERROR:-OFF}" >/dev/null
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build --preset default -j"$(nproc)" "${targets[@]}"
