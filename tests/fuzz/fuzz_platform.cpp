// The fuzz targets' platform: started once, every input's files written
// afresh, the screen checked after each.
#include "tests/fuzz/fuzz_platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/drawing_only.h"

const std::string& fuzz_start() {
  static std::string dir;
  if (!dir.empty()) return dir;
  char tmpl[] = "/tmp/zubo-fuzz-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) std::abort();
  dir = tmpl;
  start_drawing_only(dir);
  return dir;
}

void fuzz_put_file(const char* name, const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_start() + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  // The readers must find it: a missing file would wait for a key forever.
  std::FILE* g = data_fopen(name, "rb");
  if (g == nullptr) std::abort();
  std::fclose(g);
}

namespace {
// The screen's bytes OR-ed together, a word at a time.
std::uint64_t screen_bits() {
  const Framebuffer& fb = platform_framebuffer();
  std::uint64_t all = 0;
  const unsigned char* p = &fb.px[0][0];
  for (std::size_t i = 0; i < sizeof fb.px; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    all |= w;
  }
  return all;
}
}  // namespace

void fuzz_check_screen() {
  if (screen_bits() & 0xF0F0F0F0F0F0F0F0ull) std::abort();
}

bool fuzz_screen_blank() { return screen_bits() == 0; }
