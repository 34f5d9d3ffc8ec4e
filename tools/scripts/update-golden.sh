#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the golden screens of tests/golden anew from the current build.
# Look at every changed PNG before committing it.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --build build
ZUBO_UPDATE_GOLDEN=1 ctest --test-dir build -R 'Golden' --output-on-failure
git status --short tests/golden
