#!/usr/bin/env bash
# Builds the four fuzz targets (the readers of session, prefs, player base and diary files) with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/, then runs each on its seed corpus in
# tests/data/ for KV_FUZZ_SECONDS seconds (30 unless set) from a fixed seed. A crash, a hang, a leak or
# undefined behaviour stops the script with a failure; the input is kept in build-fuzz/findings/.
# KV_DEBUG_INFO=OFF builds them without debug information (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset fuzz -DKV_DEBUG_INFO="${KV_DEBUG_INFO:-ON}" >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
seconds="${KV_FUZZ_SECONDS:-30}"
findings=build-fuzz/findings
mkdir -p "$findings"
for reader in session prefs pb diary; do
  # New inputs go to a scratch folder: the seed corpus in the source stays as it is.
  scratch="$(mktemp -d)"
  echo "fuzz_${reader}_reader: ${seconds} s on tests/data/${reader}-corpus"
  status=0
  build-fuzz/fuzz/fuzz_${reader}_reader -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/${reader}-" -print_final_stats=1 "$scratch" "tests/data/${reader}-corpus" \
    >"build-fuzz/fuzz_${reader}_reader.log" 2>&1 || status=$?
  rm -rf "$scratch"
  if [ "$status" -ne 0 ]; then
    tail -n 60 "build-fuzz/fuzz_${reader}_reader.log"
    echo "fuzz_${reader}_reader failed; the input is in $findings/" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "build-fuzz/fuzz_${reader}_reader.log" || true
done
