// SPDX-License-Identifier: GPL-3.0-or-later
// Built only by the layer tests: includes one header of another module, as
// a file of the module under test would.
#include ZUBO_PROBE_HEADER
