#!/usr/bin/env bash
# Runs a command (the test suite) in a home that holds a studio's own settings, player base and diary, as on a
# machine where the program is used, and fails if the command changed, removed or added anything there: the
# tests keep to homes of their own and never touch the person's who runs them.
#   scripts/guarded-home.sh scripts/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || { echo "usage: $0 command [args...]" >&2; exit 2; }
guard=$(mktemp -d "${TMPDIR:-/tmp}/kv-guarded-home-XXXXXX")
trap 'rm -rf "$guard"' EXIT
mkdir -p "$guard/.config/kestrovane" "$guard/.local/share/kestrovane"
cp tests/data/prefs/golden_notes3.kvn "$guard/.config/kestrovane/prefs.kvn"
cp tests/data/pb-corpus/worked-example.dat "$guard/.local/share/kestrovane/pb.dat"
cp tests/data/diary-corpus/march-3rd-line-5.dat "$guard/.local/share/kestrovane/diary.dat"

# Every entry with its kind, size, mode and time of change, and every file's bytes.
snapshot() {
  (cd "$guard" && find . -printf '%y %p %s %m %T@\n' | LC_ALL=C sort &&
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
}
before=$(snapshot)
status=0
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME -u XDG_RUNTIME_DIR \
  HOME="$guard" "$@" || status=$?
after=$(snapshot)
if [ "$before" != "$after" ]; then
  echo "guarded-home: the home of whoever runs the tests was changed:" >&2
  diff <(echo "$before") <(echo "$after") >&2 || true
  exit 1
fi
echo "guarded-home: the settings, player base and diary in the runner's home are as they were"
exit "$status"
