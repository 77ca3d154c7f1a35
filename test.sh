#!/usr/bin/env bash
# Installs what is missing, builds with address and undefined-behaviour sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh --test
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCAKE_SANITIZE=ON -DCAKE_WERROR=ON
cmake --build build-test
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Render and window tests need a display: give them a virtual one.
exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build-test --output-on-failure -j"$(nproc)"
