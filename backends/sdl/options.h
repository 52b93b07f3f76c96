// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace sdl {

// The command line shared by every program built on the backend.
struct Options {
  bool offscreen = false;
  int width = 540, height = 960;  // window size in window points
  bool size_given = false;        // --size was on the command line
  // Pixels to a window point, in place of the desktop's scale (--scale).
  std::optional<float> scale;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> dump;
  std::optional<std::filesystem::path> data_dir;
  std::optional<std::filesystem::path> prefs;
  std::optional<std::filesystem::path> camera_file;
  std::optional<std::filesystem::path> pictures_dir;  // the gallery's Pictures folder
  bool touch_marks = false;  // a round mark where the pointer presses, for recordings
  bool help = false, version = false;
};

// Parses argv[1..]. Unknown options, missing values and bad sizes are errors with a message.
engine::Result<Options> parse_options(int argc, const char* const* argv);

std::string usage(std::string_view program);

}  // namespace sdl
