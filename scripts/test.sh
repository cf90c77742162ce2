#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Kestrovane and runs every test headless: once in the normal
# build and once under the address and undefined-behaviour sanitizers (KV_SKIP_SANITIZERS=1 skips that), which
# builds what the tests need but not the benchmarks. KV_WERROR and KV_DEBUG_INFO are as for scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --preset default
if [ "${KV_SKIP_SANITIZERS:-0}" != 1 ]; then
  cmake --preset asan -DKV_DEBUG_INFO="${KV_DEBUG_INFO:-ON}" >/dev/null
  cmake --build --preset asan -j"$(nproc)"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --preset asan
fi
