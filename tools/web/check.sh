#!/usr/bin/env bash
# The browser part of ./check: the browser build, the tests' build of it (with the door through which the browser tests
# read the screen), and those tests, in headless Chromium as a phone. Arguments go to node's test runner.
cd "$(dirname "$(readlink -f "$0")")/../.." && source tools/setup.sh
build_web
cmake --preset web-test --log-level=WARNING >/dev/null
# The page as ./play --web builds it, and so nothing that only a whole build would make.
cmake --build build-web-test --parallel "$(nproc)" --target brackenfell
NODE_PATH="$PWD/build-web-test/npm/node_modules" node --test --test-concurrency=1 --test-reporter=spec "$@" tests/web/
