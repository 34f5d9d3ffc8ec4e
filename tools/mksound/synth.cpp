// SPDX-License-Identifier: GPL-3.0-or-later
// Reading sounds.txt and rendering its sounds.
#include "tools/mksound/synth.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>

namespace {

// Turns the text description of sounds into 16-bit samples. parse_sounds checks everything and
// fills a SoundsSource, using parse_voice for the lines inside a sound. render_sounds then mixes
// each sound's voices in floating point through render_voice, scales the mix to the wanted
// loudness under a peak limit, and rounds it. The renderer does no range checks of its own and
// relies on the parser's limits. Sines and exponentials that shape samples go through the series
// functions here, so that the output bytes can be repeated.
constexpr double kPi = 3.14159265358979323846;
constexpr double kLn10 = 2.30258509299404568402;

// sin(2 pi p), from its series: the library's sine may round differently
// from machine to machine, and one sample's rounding would change a byte.
double sin_turns(double p) {
  p -= std::floor(p + 0.5);  // [-0.5, 0.5)
  // Folds the outer quarters back, as sin(pi - x) equals sin(x): 0.4 turns becomes 0.1. The angle
  // then stays within a quarter turn, where few terms suffice.
  if (p > 0.25) p = 0.5 - p;
  if (p < -0.25) p = -0.5 - p;
  const double x = 2 * kPi * p, x2 = x * x;
  double term = x, sum = x;
  for (int n = 1; n < 12; ++n) {
    term *= -x2 / double((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

// e^x the same way, halved until the series converges fast.
double exp_series(double x) {
  // For x = 3 three halvings give 0.375; squaring the sum three times at the end undoes them,
  // since e^(2x) is the square of e^x.
  int halvings = 0;
  while (x > 0.5 || x < -0.5) {
    x /= 2;
    ++halvings;
  }
  double term = 1, sum = 1;
  for (int n = 1; n < 16; ++n) {
    term *= x / n;
    sum += term;
  }
  while (halvings--) sum *= sum;
  return sum;
}

// Decibels to an amplitude factor, 10^(db/20): 0 gives 1 and -20 gives 0.1.
double from_db(double db) { return exp_series(db * kLn10 / 20); }

// The range test is written as a negation so that NaN, which strtod accepts, is refused too. On
// failure out keeps its old value.
bool number(const std::string& w, double lo, double hi, double& out) {
  if (w.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(w.c_str(), &end);
  if (*end || !(v >= lo && v <= hi)) return false;
  out = v;
  return true;
}

// The name becomes part of a WAV file's path in mksound, and this alphabet leaves out slashes and
// dots.
bool valid_name(const std::string& n) {
  if (n.empty() || n.size() > 32) return false;
  for (char c : n)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// One voice line: WAVE [HZ[>HZ]] START LENGTH [option value]...
bool parse_voice(const std::vector<std::string>& w, Voice& v, std::string& why) {
  static const struct {
    const char* name;
    Voice::Wave wave;
  } waves[] = {{"sine", Voice::Sine},
               {"triangle", Voice::Triangle},
               {"square", Voice::Square},
               {"noise", Voice::Noise}};
  bool known = false;
  for (const auto& k : waves)
    if (w[0] == k.name) {
      v.wave = k.wave;
      known = true;
    }
  if (!known) {
    why = "unknown word '" + w[0] + "'";
    return false;
  }
  std::size_t i = 1;
  if (v.wave != Voice::Noise) {
    if (i >= w.size()) {
      why = w[0] + " needs a pitch";
      return false;
    }
    const std::string& f = w[i++];
    const std::size_t arrow = f.find('>');
    // Without an arrow substr takes the whole word and both ends are equal, a steady pitch;
    // "880>220" glides from 880 down to 220.
    const std::string a = f.substr(0, arrow),
                      b = arrow == std::string::npos ? a : f.substr(arrow + 1);
    if (!number(a, 20, 8000, v.from_hz) || !number(b, 20, 8000, v.to_hz)) {
      why = "pitch '" + f + "' is not HZ or HZ>HZ from 20 to 8000";
      return false;
    }
  }
  if (i + 2 > w.size() || !number(w[i], 0, 10000, v.start_ms) ||
      !number(w[i + 1], 1, 10000, v.length_ms)) {
    why = "a voice needs its start and its length in milliseconds";
    return false;
  }
  i += 2;
  for (; i < w.size(); i += 2) {
    const std::string& o = w[i];
    if (i + 1 >= w.size()) {
      why = "'" + o + "' needs a value";
      return false;
    }
    struct Option {
      const char* name;
      double* to;
      double lo, hi;
    };
    // Each entry points into v, so a match writes straight to the field, and an option given twice
    // keeps the last value. The lower bounds for decay and lowpass are above 0 because
    // render_voice reads 0 as switched off.
    const Option options[] = {
        {"attack", &v.attack_ms, 1, 5000},    {"release", &v.release_ms, 1, 5000},
        {"decay", &v.decay_ms, 1, 10000},     {"gain", &v.gain, 0, 4},
        {"lowpass", &v.lowpass_hz, 50, 8000}, {"duty", &v.duty, 0.05, 0.95},
    };
    bool found = false;
    for (const Option& op : options)
      if (o == op.name) {
        found = true;
        if (!number(w[i + 1], op.lo, op.hi, *op.to)) {
          std::ostringstream s;
          s << o << " takes a number from " << op.lo << " to " << op.hi << ", not '" << w[i + 1]
            << "'";
          why = s.str();
          return false;
        }
      }
    if (!found) {
      why = "unknown option '" + o + "'";
      return false;
    }
  }
  // Checked after all options, as they come in any order. It keeps the fade-in and the fade-out
  // from overlapping.
  if (v.attack_ms + v.release_ms > v.length_ms) {
    why = "attack and release are longer than the voice";
    return false;
  }
  return true;
}

}  // namespace

// Reads line by line with one piece of state, the open sound: settings are accepted only outside a
// sound, voices only inside. Settings apply to the whole file wherever they stand, because
// rendering starts after parsing.
bool parse_sounds(const std::string& text, const std::string& path, SoundsSource& out,
                  std::string& error) {
  out = SoundsSource{};
  std::istringstream in(text);
  std::string line;
  int n = 0;
  SoundSource* open = nullptr;
  std::set<std::string> names;
  auto fail = [&](int at, const std::string& why) {
    error = path + ":" + std::to_string(at) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++n;
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream ws(line);
    std::vector<std::string> w;
    for (std::string x; ws >> x;) w.push_back(x);
    if (w.empty()) continue;
    if (w[0] == "sound") {
      if (open) return fail(n, "sound '" + open->name + "' has no end");
      if (w.size() < 2 || !valid_name(w[1]))
        return fail(n, "a sound needs a name of small letters, digits and _");
      if (!names.insert(w[1]).second) return fail(n, "sound '" + w[1] + "' is there twice");
      SoundSource s;
      s.name = w[1];
      s.line = n;
      if (w.size() == 4 && w[2] == "loop") {
        s.loop = true;
        if (!number(w[3], 10, 5000, s.length_ms))
          return fail(n, "loop takes its length in milliseconds, not '" + w[3] + "'");
      } else if (w.size() != 2) {
        return fail(n, "after the name only 'loop MS' may follow");
      }
      out.sounds.push_back(s);
      // Points into the vector, which may move its elements when it grows. That holds because
      // another sound is added only after end has cleared the pointer.
      open = &out.sounds.back();
    } else if (w[0] == "end") {
      if (!open) return fail(n, "end without a sound");
      if (open->voices.empty()) return fail(n, "sound '" + open->name + "' has no voice");
      if (w.size() != 1) return fail(n, "nothing may follow end");
      open = nullptr;
    } else if (!open && (w[0] == "rate" || w[0] == "loudness" || w[0] == "peak")) {
      double v = 0;
      if (w.size() != 2) return fail(n, w[0] + " takes one number");
      if (w[0] == "rate") {
        if (!number(w[1], 8000, 48000, v) || v != std::floor(v))
          return fail(n, "rate takes whole hertz from 8000 to 48000");
        out.rate = int(v);
      } else if (!number(w[1], -60, 0, v)) {
        return fail(n, w[0] + " takes dBFS from -60 to 0");
      } else {
        (w[0] == "loudness" ? out.loudness_db : out.peak_db) = v;
      }
    } else if (!open) {
      return fail(n, "unknown word '" + w[0] + "' outside a sound");
    } else {
      Voice v;
      std::string why;
      if (!parse_voice(w, v, why)) return fail(n, why);
      v.line = n;
      if (open->loop && v.start_ms + v.length_ms > open->length_ms)
        return fail(n, "the voice runs past the end of the loop");
      // A sound without a loop grows to its latest voice end: a voice starting at 100 and lasting
      // 250 makes it at least 350 ms long. A loop's length is fixed, so there the same case is a
      // fault.
      if (!open->loop && v.start_ms + v.length_ms > open->length_ms)
        open->length_ms = v.start_ms + v.length_ms;
      open->voices.push_back(v);
    }
  }
  // Reported at the line where the sound began, not at the end of the file.
  if (open) return fail(open->line, "sound '" + open->name + "' has no end");
  if (out.sounds.empty()) return fail(n, "no sound");
  return true;
}

namespace {

// Adds one voice to the mix, leaving what other voices put there. Each sample passes through the
// wave, the low-pass filter, the fades and the decay, in that order.
void render_voice(const Voice& v, int rate, std::uint32_t seed, std::vector<double>& mix) {
  const std::size_t first = std::size_t(v.start_ms * rate / 1000);
  const std::size_t count = std::size_t(v.length_ms * rate / 1000);
  const double att = v.attack_ms * rate / 1000, rel = v.release_ms * rate / 1000;
  // The factor per sample, chosen so that the level falls to 1/e, about 0.37, over decay_ms. With
  // 100 ms at 8000 Hz that takes 800 samples.
  const double fall = v.decay_ms > 0 ? exp_series(-1000 / (v.decay_ms * rate)) : 1;
  // Share of the distance to the new sample that the filter covers each step: 1000 Hz at a rate of
  // 8000 gives about 0.54. A value of 1 passes the wave unchanged.
  const double a = v.lowpass_hz > 0 ? 1 - exp_series(-2 * kPi * v.lowpass_hz / rate) : 1;
  double phase = 0, decay = 1, low = 0;
  std::uint32_t noise = seed;
  for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
    const double t = double(i) / double(count);
    const double hz = v.from_hz + (v.to_hz - v.from_hz) * t;
    double x = 0;
    switch (v.wave) {
      case Voice::Sine: x = sin_turns(phase); break;
      case Voice::Triangle: x = 4 * std::abs(phase - 0.5) - 1; break;
      case Voice::Square: x = phase < v.duty ? 1 : -1; break;
      case Voice::Noise:
        // Unsigned arithmetic wraps, so the sequence is the same everywhere. The upper 24 bits are
        // scaled to -1 up to just below 1.
        noise = noise * 1664525u + 1013904223u;
        x = double(noise >> 8) / double(1 << 23) - 1;
        break;
    }
    // Summing the steps, rather than computing phase from time, keeps the wave unbroken while the
    // pitch glides. The phase is wrapped into 0 to 1, as the triangle and square need.
    phase += hz / rate;
    phase -= std::floor(phase);
    low += a * (x - low);
    double env = 1;
    const double in = double(i), left = double(count - 1 - i);
    // A smooth fade: at the start the sine is 1 and the level 0, halfway 0 and 0.5, at the end -1
    // and 1. The release mirrors it, reaching 0 on the last sample.
    if (in < att) env *= 0.5 - 0.5 * sin_turns(0.25 + 0.5 * in / att);
    if (left < rel) env *= 0.5 - 0.5 * sin_turns(0.25 + 0.5 * left / rel);
    // The decay waits until the attack is over, so a slow attack still reaches its full level.
    if (in >= att) decay *= fall;
    mix[first + i] += v.gain * env * decay * low;
  }
}

// The loudest 50 ms stretch, tried every 5 ms; at 22050 Hz that is 1102 samples in steps of 110.
// The rate must be at least 200, or the step would be 0.
double rms_max(const std::vector<double>& s, int rate) {
  const std::size_t win = std::size_t(rate / 20), hop = std::size_t(rate / 200);
  double best = 0;
  for (std::size_t at = 0; at == 0 || at + win <= s.size(); at += hop) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = at; i < at + win && i < s.size(); ++i, ++n) sum += s[i] * s[i];
    // Divides by the full window even when the sound is shorter, so a brief click counts as
    // quieter: 25 ms at level 1 gives about 0.71.
    if (n && std::sqrt(sum / double(win)) > best) best = std::sqrt(sum / double(win));
    if (at + win >= s.size()) break;
  }
  return best;
}

}  // namespace

std::vector<Rendered> render_sounds(const SoundsSource& src) {
  std::vector<Rendered> out;
  for (const SoundSource& s : src.sounds) {
    std::vector<double> mix(std::size_t(s.length_ms * src.rate / 1000), 0.0);
    // The noise seed comes from the name and the voice's position, so moving a sound within the
    // file does not change it, while renaming it or reordering its noise voices does.
    std::uint32_t seed = 12345;
    for (char c : s.name) seed = seed * 31 + std::uint8_t(c);
    for (std::size_t k = 0; k < s.voices.size(); ++k)
      render_voice(s.voices[k], src.rate, seed + std::uint32_t(k) * 7919u, mix);
    double peak = 0;
    for (double x : mix) peak = std::max(peak, std::abs(x));
    const double loud = rms_max(mix, src.rate);
    // A silent mix gets gain 0, which avoids dividing by zero.
    double gain = loud > 0 ? from_db(src.loudness_db) / loud : 0;
    // The peak limit wins over loudness: a gain of 0.5 on a peak of 0.9 gives 0.45, and with a
    // limit of 0.25 the gain drops to about 0.28.
    if (peak * gain > from_db(src.peak_db)) gain = from_db(src.peak_db) / peak;
    Rendered r;
    r.clip.name = s.name;
    r.clip.loop = s.loop;
    for (double x : mix) {
      double y = x * gain * 32767;
      // Rounds halves away from zero on both sides, so 2.5 becomes 3 and -2.5 becomes -3.
      y = y < 0 ? -std::floor(-y + 0.5) : std::floor(y + 0.5);
      r.clip.samples.push_back(std::int16_t(std::max(-32767.0, std::min(32767.0, y))));
    }
    // Measured on the rounded samples, so the figures describe what is stored.
    r.peak_db = peak_db(r.clip.samples);
    r.loudness_db = loudness_db(r.clip.samples, src.rate);
    out.push_back(std::move(r));
  }
  return out;
}

// Returns -200 for silence, which has no logarithm. The library's log10 will do because the result
// is only reported and shapes no sample.
double loudness_db(const std::vector<std::int16_t>& s, int rate) {
  std::vector<double> d;
  for (std::int16_t v : s) d.push_back(v / 32768.0);
  const double r = rms_max(d, rate);
  return r > 0 ? 20 * std::log10(r) : -200;
}

// Full scale is 32768, so a sample of -32768 reads exactly 0 dB; silence gives -200.
double peak_db(const std::vector<std::int16_t>& s) {
  int p = 0;
  for (std::int16_t v : s) p = std::max(p, std::abs(int(v)));
  return p > 0 ? 20 * std::log10(p / 32768.0) : -200;
}
