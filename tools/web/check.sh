#!/usr/bin/env bash
# The browser part of ./check: the page as ./play --web builds it, and the browser tests, which drive that same page in
# headless Chromium as a phone (opening its door, through which they read the screen). Arguments go to node's test
# runner.
cd "$(dirname "$(readlink -f "$0")")/../.." && source tools/setup.sh
build_web
NODE_PATH="$PWD/build-web/npm/node_modules" node --test --test-concurrency=1 --test-reporter=spec "$@" tests/web/
