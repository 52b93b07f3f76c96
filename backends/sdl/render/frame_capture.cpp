// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/frame_capture.h"

#include <cstdio>
#include <utility>

#include "engine/gfx/png_codec.h"

namespace sdl {

// Queues paths, then draws and encodes a single frame for all of them; a direct read draws its own
// frame and leaves the queue alone.
FrameCapture::FrameCapture(engine::Storage& storage, DrawAndRead draw_and_read)
    : storage_(storage), draw_and_read_(std::move(draw_and_read)) {}

void FrameCapture::capture_to_file(std::string_view path) {
  pending_.emplace_back(path);
}

engine::Result<engine::Texture> FrameCapture::read_screen() {
  return draw_and_read_();
}

void FrameCapture::write_pending() {
  if (pending_.empty()) return;
  // The queue is emptied before drawing, so a path added during the callback waits for the next
  // call.
  const std::vector<std::string> files = std::move(pending_);
  pending_.clear();
  auto frame = draw_and_read_();
  // A failed draw is carried on as the PNG's error, so each file gets its own report.
  engine::Result<std::vector<uint8_t>> png =
      frame ? engine::encode_png(frame.value())
            : engine::Result<std::vector<uint8_t>>(frame.error());
  for (const std::string& file : files) {
    auto written = png ? storage_.write_all(file, png.value()) : engine::Result<void>(png.error());
    if (!written)
      std::fprintf(stderr, "tessera: cannot capture the screen to %s: %s\n", file.c_str(),
                   written.error().message.c_str());
  }
}

}  // namespace sdl
