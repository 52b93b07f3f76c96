/*
 * Builds the names and texts used for sharing: time stamps, a picture file name, a store page
 * address and the message text. It also checks whether a name is a bare file name. The functions
 * keep no state and take the time as an argument instead of reading a clock.
 */
#include "app/share/share_names.h"

#include <algorithm>
#include <cstdio>

namespace tessera::share {
namespace {

// A field out of its range is clamped, so that a stamp always has its fixed width.
int field(int v, int lo, int hi) {
  return std::clamp(v, lo, hi);
}

}  // namespace

// Day first with colons in the time: 7 March 2024, 09:05:00 gives "07-03-2024_09:05:00". The
// clamped fields make 19 characters, well within the buffer. Seconds may reach 60, for a leap
// second.
std::string captureStamp(const engine::LocalTime& t) {
  char s[32];
  std::snprintf(s, sizeof s, "%02d-%02d-%04d_%02d:%02d:%02d", field(t.day, 1, 31),
                field(t.month, 1, 12), field(t.year, 0, 9999), field(t.hour, 0, 23),
                field(t.minute, 0, 59), field(t.second, 0, 60));
  return s;
}

// Year first and zero-padded, so sorting the stamps as text also sorts them by time.
std::string galleryStamp(const engine::LocalTime& t) {
  char s[32];
  std::snprintf(s, sizeof s, "%04d-%02d-%02d_%02d-%02d-%02d", field(t.year, 0, 9999),
                field(t.month, 1, 12), field(t.day, 1, 31), field(t.hour, 0, 23),
                field(t.minute, 0, 59), field(t.second, 0, 60));
  return s;
}

// The extension is passed without its dot, which is added here.
std::string galleryFileName(std::string_view productName, const engine::LocalTime& t,
                            std::string_view extension) {
  return std::string(productName) + "_" + galleryStamp(t) + "." + std::string(extension);
}

std::string storePageAddress(std::string_view site, std::string_view packageIdentifier) {
  // An empty result means that no address can be formed; callers must check for it.
  if (site.empty() || packageIdentifier.empty()) return {};
  return std::string(site) + "/store/apps/details?id=" + std::string(packageIdentifier);
}

std::string shareText(std::string_view url) {
  return std::string(kShareLine) + "\n" + std::string(url) + "\n";
}

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
    // characters; the cast keeps accented names valid.
    const auto u = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
  });
}

}  // namespace tessera::share
