#include "backends/sdl/options.h"

#include <charconv>

namespace sdl {
namespace {

bool parse_size(std::string_view s, int& w, int& h) {
  const auto x = s.find('x');
  if (x == std::string_view::npos) return false;
  auto num = [](std::string_view t, int& out) {
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && p == t.data() + t.size() && out >= 16 && out <= 16384;
  };
  return num(s.substr(0, x), w) && num(s.substr(x + 1), h);
}

}  // namespace

std::string usage(std::string_view program) {
  std::string p(program);
  return "Usage: " + p +
         " [options]\n"
         "  --size WxH          window size in points (default: as it was left, else 540x960)\n"
         "  --offscreen         no window: software rendering into memory, frames of 1/60 s\n"
         "  --script FILE       drive the program from a script file\n"
         "  --dump FILE         write the scene dump on every screen load and on SIGUSR1\n"
         "  --data-dir DIR      the data folder (default $XDG_DATA_HOME/tessera)\n"
         "  --prefs FILE        the preferences file\n"
         "  --camera-file PATH  an image or a folder of images to use as the camera\n"
         "  --pictures-dir DIR  the Pictures folder saved pictures go in (default: ~/Pictures)\n"
         "  --touch-marks       show a round mark where the pointer presses (for recordings)\n"
         "  --help, --version\n";
}

engine::Result<Options> parse_options(int argc, const char* const* argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&](std::string_view /*option*/) -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    auto path_option = [&](std::optional<std::filesystem::path>& slot) -> engine::Result<void> {
      auto v = value(a);
      if (!v || v->empty()) return engine::fail(std::string(a) + " needs a value");
      slot = std::filesystem::path(std::string(*v));
      return {};
    };
    if (a == "--help") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--offscreen") {
      o.offscreen = true;
    } else if (a == "--touch-marks") {
      o.touch_marks = true;
    } else if (a == "--size") {
      auto v = value(a);
      if (!v || !parse_size(*v, o.width, o.height))
        return engine::fail("--size takes WIDTHxHEIGHT, each 16 to 16384, e.g. 540x960");
      o.size_given = true;
    } else if (a == "--script") {
      TRY(path_option(o.script));
    } else if (a == "--dump") {
      TRY(path_option(o.dump));
    } else if (a == "--data-dir") {
      TRY(path_option(o.data_dir));
    } else if (a == "--prefs") {
      TRY(path_option(o.prefs));
    } else if (a == "--camera-file") {
      TRY(path_option(o.camera_file));
    } else if (a == "--pictures-dir") {
      TRY(path_option(o.pictures_dir));
    } else {
      return engine::fail("unknown option '" + std::string(a) + "'");
    }
  }
  if (o.offscreen && !o.script) return engine::fail("--offscreen needs --script FILE");
  return o;
}

}  // namespace sdl
