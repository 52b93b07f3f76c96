// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/options.h"

#include <getopt.h>

#include <array>
#include <charconv>
#include <string>

#include "backends/sdl/window/desktop_scale.h"

namespace sdl {
namespace {

// Splits at the first 'x', and each half must be a number to its last character: "540x960" gives
// 540 and 960, while "540x", "540x960x2" and " 540x960" fail. w may already be overwritten when
// the height turns out bad.
bool parse_size(std::string_view s, int& w, int& h) {
  const auto x = s.find('x');
  if (x == std::string_view::npos) return false;
  auto num = [](std::string_view t, int& out) {
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && p == t.data() + t.size() && out >= 16 && out <= 16384;
  };
  return num(s.substr(0, x), w) && num(s.substr(x + 1), h);
}

constexpr const char* kSizeWanted = "--size takes WIDTHxHEIGHT, each 16 to 16384, e.g. 540x960";

std::optional<float> parse_scale(std::string_view s) {
  float f = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), f);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  if (!(f >= kSmallestScale && f <= kLargestScale)) return std::nullopt;
  return f;
}

std::string scale_wanted() {
  auto number = [](float f) {
    std::string s = std::to_string(f);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  return "--scale takes a number from " + number(kSmallestScale) + " to " + number(kLargestScale) +
         ", e.g. 2 or 1.5";
}

// The long options' codes, above every character so that none is taken for a short option.
enum Code : int {
  kHelp = 'h',
  kVersion = 'V',
  kOffscreen = 256,
  kTouchMarks,
  kSize,
  kScale,
  kScript,
  kDump,
  kDataDir,
  kPrefs,
  kCameraFile,
  kPicturesDir,
};

constexpr std::array<option, 13> kLong{{
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"offscreen", no_argument, nullptr, kOffscreen},
    {"touch-marks", no_argument, nullptr, kTouchMarks},
    {"size", required_argument, nullptr, kSize},
    {"scale", required_argument, nullptr, kScale},
    {"script", required_argument, nullptr, kScript},
    {"dump", required_argument, nullptr, kDump},
    {"data-dir", required_argument, nullptr, kDataDir},
    {"prefs", required_argument, nullptr, kPrefs},
    {"camera-file", required_argument, nullptr, kCameraFile},
    {"pictures-dir", required_argument, nullptr, kPicturesDir},
    {nullptr, 0, nullptr, 0},
}};

// "--name" for a code, as the messages name options.
std::string long_name(int code) {
  for (const option& o : kLong)
    if (o.name && o.val == code) return std::string("--") + o.name;
  return std::string("-") + char(code);
}

// What getopt_long refused, in one line. `code` is its optopt: 0 for a long option it does not
// know or cannot tell from another (`word`, as given), the option's code for a long option given
// a value it does not take, else the unknown short option. Quiet, getopt_long reports an unknown
// and an ambiguous option alike, so the options that begin with the word are counted here.
std::string refusal(std::string_view word, int code) {
  if (code == kHelp || code == kVersion || code >= kOffscreen)
    return long_name(code) + " takes no value";
  if (code != 0) return "unknown option '-" + std::string(1, char(code)) + "'";
  if (!word.starts_with("--")) return "unknown option '" + std::string(word) + "'";
  const std::string_view name = word.substr(2, word.find('=') - 2);
  std::string matches;
  int count = 0;
  for (const option& o : kLong) {
    if (!o.name || !std::string_view(o.name).starts_with(name)) continue;
    matches += std::string(count++ ? ", " : "") + "--" + o.name;
  }
  if (count > 1) return "option '--" + std::string(name) + "' is ambiguous: " + matches;
  return "unknown option '" + std::string(word) + "'";
}

}  // namespace

std::string usage(std::string_view program) {
  std::string p(program);
  return "Usage: " + p +
         " [options]\n"
         "An option's value follows it (--size 540x960) or is joined to it (--size=540x960).\n"
         "  --size WxH          window size in points (default: as it was left, else 540x960)\n"
         "  --scale F           pixels to a point, in place of the desktop's scale (0.5 to 4)\n"
         "  --offscreen         no window: software rendering into memory, frames of 1/60 s\n"
         "  --script FILE       drive the program from a script file\n"
         "  --dump FILE         write the scene dump on every screen load and on SIGUSR1\n"
         "  --data-dir DIR      the data folder (default $XDG_DATA_HOME/tessera)\n"
         "  --prefs FILE        the preferences file\n"
         "  --camera-file PATH  an image or a folder of images to use as the camera\n"
         "  --pictures-dir DIR  the Pictures folder saved pictures go in (default: ~/Pictures)\n"
         "  --touch-marks       show a round mark where the pointer presses (for recordings)\n"
         "  -h, --help          this list\n"
         "  -V, --version       the program's version\n";
}

engine::Result<Options> parse_options(int argc, const char* const* argv) {
  Options o;
  // getopt_long keeps its place in globals: 0 starts it afresh (glibc), quiet so that every
  // message is ours. '+' stops at the first word that is not an option instead of reordering
  // argv, ':' tells a missing value from an unknown option.
  optind = 0;
  opterr = 0;
  auto* const args = const_cast<char* const*>(argv);  // not written to, with '+'
  auto path_option = [](std::optional<std::filesystem::path>& slot,
                        int code) -> engine::Result<void> {
    if (!*optarg) return engine::fail(long_name(code) + " needs a value");
    slot = std::filesystem::path(optarg);
    return {};
  };
  for (int code; (code = getopt_long(argc, args, "+:hV", kLong.data(), nullptr)) != -1;) {
    switch (code) {
      case kHelp:
        o.help = true;
        break;
      case kVersion:
        o.version = true;
        break;
      case kOffscreen:
        o.offscreen = true;
        break;
      case kTouchMarks:
        o.touch_marks = true;
        break;
      case kSize:
        if (!parse_size(optarg, o.width, o.height)) return engine::fail(kSizeWanted);
        o.size_given = true;
        break;
      case kScale:
        o.scale = parse_scale(optarg);
        if (!o.scale) return engine::fail(scale_wanted());
        break;
      case kScript:
        TRY(path_option(o.script, code));
        break;
      case kDump:
        TRY(path_option(o.dump, code));
        break;
      case kDataDir:
        TRY(path_option(o.data_dir, code));
        break;
      case kPrefs:
        TRY(path_option(o.prefs, code));
        break;
      case kCameraFile:
        TRY(path_option(o.camera_file, code));
        break;
      case kPicturesDir:
        TRY(path_option(o.pictures_dir, code));
        break;
      case ':':
        if (optopt == kSize) return engine::fail(kSizeWanted);
        if (optopt == kScale) return engine::fail(scale_wanted());
        return engine::fail(long_name(optopt) + " needs a value");
      default:
        return engine::fail(refusal(argv[optind - 1], optopt));
    }
  }
  if (optind < argc) return engine::fail("unexpected argument '" + std::string(argv[optind]) + "'");
  if (o.offscreen && !o.script) return engine::fail("--offscreen needs --script FILE");
  return o;
}

}  // namespace sdl
