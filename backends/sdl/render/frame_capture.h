// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/screen_capture.h"
#include "engine/services/storage.h"

namespace sdl {

// The screen capture of a run: the frame is drawn afresh and read back (drawing is a pure
// function of the scene, so this is the frame on screen). Captures to a file wait until the
// frame that asked for them has been drawn; the main loop then calls write_pending().
class FrameCapture final : public engine::ScreenCapture {
 public:
  using DrawAndRead = std::function<engine::Result<engine::Texture>()>;

  FrameCapture(engine::Storage& storage, DrawAndRead draw_and_read);

  void capture_to_file(std::string_view path) override;
  engine::Result<engine::Texture> read_screen() override;

  // Writes every capture asked for since the last call, as PNG files. A failure is reported
  // on stderr; the file is then never there.
  void write_pending();
  bool has_pending() const { return !pending_.empty(); }

 private:
  engine::Storage& storage_;
  DrawAndRead draw_and_read_;
  std::vector<std::string> pending_;
};

}  // namespace sdl
