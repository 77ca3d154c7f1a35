#!/usr/bin/env bash
# The browser tests: builds the site, installs Playwright's driver from the lock file, builds
# the snapshot tool the menu's picture is checked against, and runs the tests in Debian's
# Chromium against the site on a plain static server.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/web/build.sh
# The desktop's snapshot tool, in a build of its own (the tests' build may be elsewhere).
./tools/install-deps.sh --test >&2
cmake -S . -B build-web/desktop -G Ninja -DCMAKE_BUILD_TYPE=Release -DCAKE_TESTS=OFF -DCAKE_BENCH=OFF >/dev/null
cmake --build build-web/desktop --target snap >&2
(cd tools/web && npm ci --no-audit --no-fund --loglevel=error >&2)
cd tools/web
exec node --test --test-concurrency=1 --test-timeout=300000 tests/
