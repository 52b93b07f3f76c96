// SPDX-License-Identifier: Apache-2.0
// Script text of any content: parsing never crashes, an error names a line of the script, every
// parsed command reads the same when its line is parsed alone, and the runner turns the commands
// into input without overflow for a bounded number of frames.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/runner.h"
#include "engine/script/script.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using engine::script::Command;

// A program without a window: every object is found, shots and dumps succeed.
class NullHost final : public engine::script::Host {
 public:
  float window_height() override { return 960; }
  float pixels_per_point() override { return 1; }
  engine::Vec2 world_to_screen(engine::Vec2 world) override { return world; }
  std::optional<engine::Rect> window_rect(std::string_view) override {
    return engine::Rect{10, 20, 30, 40};
  }
  engine::Result<void> shot(const std::string&) override { return {}; }
  engine::Result<void> dump(const std::string&) override { return {}; }
};

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == text.npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

bool same(const Command& a, const Command& b) {
  return a.op == b.op && a.args == b.args && a.text == b.text;
}

constexpr int kMostFrames = 20000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> lines = lines_of(text);
  auto parsed = engine::script::parse(text);
  if (!parsed) {
    const std::string& message = parsed.error().message;
    FUZZ_CHECK(message.rfind("script:", 0) == 0, "an error without the script: prefix");
    const int line = std::atoi(message.c_str() + 7);
    FUZZ_CHECK(line >= 1 && line <= static_cast<int>(lines.size()),
               "an error names a line outside the script");
    return 0;
  }

  int previous = 0;
  for (const Command& c : *parsed) {
    FUZZ_CHECK(c.line > previous && c.line <= static_cast<int>(lines.size()),
               "commands out of line order");
    previous = c.line;
    auto alone = engine::script::parse(lines[static_cast<size_t>(c.line - 1)]);
    FUZZ_CHECK(alone.ok() && alone->size() == 1 && same(alone->front(), c),
               "a line reads differently on its own");
  }

  engine::script::Runner runner(std::move(*parsed));
  NullHost host;
  std::vector<engine::InputEvent> events;
  for (int frame = 0; frame < kMostFrames; ++frame) {
    events.clear();
    auto step = runner.next_frame(host, events);
    if (!step || *step != engine::script::Runner::Status::Frame) break;
  }
  return 0;
}
