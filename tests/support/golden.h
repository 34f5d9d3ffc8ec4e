// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole screens compared with the PNG files in tests/golden/. Run the tests
// with ZUBO_UPDATE_GOLDEN=1 in the environment to write them anew
// (tools/scripts/update-golden.sh).
#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"

::testing::AssertionResult matches_golden(const Framebuffer& fb, const std::string& name);
// Reads a palette PNG as written by write_png; false when it cannot.
bool read_png_indexes(const std::string& path, Framebuffer& out);
