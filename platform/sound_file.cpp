// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading the game's sound file.
#include "platform/sound_file.h"

namespace {
constexpr int kVersion = 1;
constexpr std::size_t kMaxSamples = 1u << 24;  // far more than any sound of the game

// Low byte first whatever the machine's own order: 0x1234 goes out as 34 12.
void put16(std::string& s, unsigned v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

// Reads little-endian values from `at` on. A read past the end clears `ok` for good and gives 0,
// so callers can read several fields and test once.
struct Reader {
  const std::string& b;
  std::size_t at = 0;
  bool ok = true;
  unsigned u8() {
    if (at + 1 > b.size()) return ok = false, 0;
    return std::uint8_t(b[at++]);
  }
  unsigned u16() {
    // The low byte needs its own statement: C++ does not fix which operand of | is evaluated
    // first.
    unsigned lo = u8();
    return lo | u8() << 8;
  }
  std::uint32_t u32() {
    std::uint32_t lo = u16();
    return lo | std::uint32_t(u16()) << 16;
  }
};
}  // namespace

// The first clip of that name, or null. The pointer is into `clips`, so changing that vector can
// invalidate it.
const SoundClip* SoundBank::find(const std::string& name) const {
  for (const SoundClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

std::string write_sound_file(const SoundBank& bank) {
  std::string s = "ZSND";
  put16(s, kVersion);
  put16(s, unsigned(bank.rate));
  put16(s, unsigned(bank.clips.size()));
  put16(s, 0);
  for (const SoundClip& c : bank.clips) {
    s += char(c.name.size());
    s += c.name;
    s += char(c.loop ? 1 : 0);
    put32(s, std::uint32_t(c.samples.size()));
  }
  // Samples follow after all the clip headers, in the same order; the reader pairs them by
  // position alone.
  for (const SoundClip& c : bank.clips)
    for (std::int16_t v : c.samples) put16(s, std::uint16_t(v));
  return s;
}

bool read_sound_file(const std::string& bytes, SoundBank& bank, std::string& why) {
  bank = SoundBank{};
  if (bytes.compare(0, 4, "ZSND") != 0) {
    why = "not a sound file";
    return false;
  }
  Reader r{bytes, 4};
  const unsigned version = r.u16();
  bank.rate = int(r.u16());
  const unsigned count = r.u16();
  r.u16();
  // A header cut short reads as zeros, so `ok` is tested first and the length message below is
  // given instead.
  if (r.ok && version != kVersion) {
    why = "sound file version " + std::to_string(version);
    return false;
  }
  if (r.ok && (bank.rate < 8000 || bank.rate > 96000)) {
    why = "a rate of " + std::to_string(bank.rate) + " Hz";
    return false;
  }
  std::vector<std::uint32_t> lengths;
  for (unsigned i = 0; i < count && r.ok; ++i) {
    SoundClip c;
    const unsigned n = r.u8();
    if (r.at + n > bytes.size()) r.ok = false;
    if (!r.ok) break;
    c.name = bytes.substr(r.at, n);
    r.at += n;
    c.loop = (r.u8() & 1) != 0;
    lengths.push_back(r.u32());
    if (lengths.back() > kMaxSamples) r.ok = false;
    bank.clips.push_back(std::move(c));
  }
  std::size_t total = 0;
  for (std::uint32_t n : lengths) total += n;
  // The rest must match exactly: clips of 3 and 5 samples need 16 bytes. Checking before the
  // resize keeps a false length from allocating memory, and the sample reads below cannot run out.
  if (!r.ok || bytes.size() - r.at != 2 * total) {
    why = "cut short or too long";
    bank = SoundBank{};
    return false;
  }
  for (std::size_t i = 0; i < bank.clips.size(); ++i) {
    std::vector<std::int16_t>& s = bank.clips[i].samples;
    s.resize(lengths[i]);
    for (std::int16_t& v : s) v = std::int16_t(r.u16());
  }
  return true;
}
