#!/usr/bin/env bash
# Configures Kestrovane in build/ (release with debug info) and builds the targets named, or everything (the
# program, the tests, the benchmarks and the tools) when none is. KV_WERROR=ON stops the build at any compiler
# warning; KV_DEBUG_INFO=OFF leaves out the debug information, which takes a good part of the build's time
# (CI sets both).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default -DKV_WERROR="${KV_WERROR:-OFF}" -DKV_DEBUG_INFO="${KV_DEBUG_INFO:-ON}" >/dev/null
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build --preset default -j"$(nproc)" "${targets[@]}"
