#!/usr/bin/env bash
# The web site's figures beside the desktop build's (tools/web/bench.mjs says which).
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/web/build.sh
cmake -S . -B build-web/desktop -G Ninja -DCMAKE_BUILD_TYPE=Release -DCAKE_TESTS=OFF -DCAKE_BENCH=OFF >/dev/null
cmake --build build-web/desktop --target snap >&2
(cd tools/web && npm ci --no-audit --no-fund --loglevel=error >&2)
cd tools/web && exec node bench.mjs
