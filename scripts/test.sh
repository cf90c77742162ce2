#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Kestrovane and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh
QT_QPA_PLATFORM=offscreen ctest --preset default
