#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program (and the help beside it, no tests or tools) and
# starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh kestrovane kv_help
exec build/kestrovane "$@"
