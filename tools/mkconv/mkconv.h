// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures made from packaged sources: the animals with their
// silhouettes, and the map of Hungary with its counties.
#include <string>

// Each returns false after saying on stderr what went wrong.
bool make_animals(const std::string& src_dir, const std::string& out_dir);
bool make_hungary(const std::string& src_dir, const std::string& out_dir);
