// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/camera/v4l2_camera.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>

#include "backends/desktop/camera/threaded_feed.h"
#include "backends/desktop/camera/v4l2_source.h"

namespace desktop {
namespace {

// N of a "videoN" node; nothing for other names.
std::optional<int> video_number(const std::string& name) {
  constexpr std::string_view kPrefix = "video";
  // At least one character must follow the prefix, so a plain "video" is refused.
  if (name.size() <= kPrefix.size() || !name.starts_with(kPrefix)) return std::nullopt;
  int n = -1;
  const char* first = name.data() + kPrefix.size();
  const char* last = name.data() + name.size();
  const auto [end, ec] = std::from_chars(first, last, n);
  // The whole remainder must be a number: "video2" gives 2, "video2x" stops before the end, a
  // number too large for int sets ec, and "video-1" parses but is negative.
  if (ec != std::errc{} || end != last || n < 0) return std::nullopt;
  return n;
}

// The card name of a node that captures video frames; nothing for any other node.
std::optional<std::string> capture_card(const std::filesystem::path& node) {
  const int fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  v4l2_capability caps{};
  const bool answered = ::ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0;
  ::close(fd);
  if (!answered) return std::nullopt;
  // One device can have several nodes. Where the driver fills in device_caps, it describes this
  // node alone, while capabilities covers the whole device and could let a node through that
  // captures no video.
  const uint32_t c =
      (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
  if (!(c & V4L2_CAP_VIDEO_CAPTURE) || !(c & V4L2_CAP_STREAMING)) return std::nullopt;
  const auto* card = reinterpret_cast<const char*>(caps.card);
  // The length is capped at the field's size, so a name that fills it without a terminator is not
  // read past its end.
  std::string name(card, strnlen(card, sizeof caps.card));
  if (name.empty()) name = node.filename().string();
  return name;
}

}  // namespace

std::vector<std::string> unique_names(const std::vector<std::string>& names) {
  std::map<std::string, int> seen;
  std::vector<std::string> out;
  for (const std::string& n : names) {
    // Counts start at 1 and the first keeps its plain name: three cameras called "Cam" become
    // "Cam", "Cam (2)" and "Cam (3)".
    const int k = ++seen[n];
    out.push_back(k == 1 ? n : n + " (" + std::to_string(k) + ")");
  }
  return out;
}

std::vector<V4l2Camera::Node> V4l2Camera::nodes(const std::filesystem::path& folder) {
  std::vector<std::pair<int, std::filesystem::path>> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (const auto n = video_number(it->path().filename().string()))
      found.emplace_back(*n, it->path());
  // Sorts by number, so video2 comes before video10, which sorting by name would reverse. This
  // order decides the default camera and which duplicate gets which suffix.
  std::sort(found.begin(), found.end());
  std::vector<Node> nodes;
  std::vector<std::string> names;
  for (const auto& [n, path] : found)
    if (auto card = capture_card(path)) {
      // Both lists grow together, so index i means the same camera when the unique names are
      // copied back below.
      nodes.push_back({path, {}});
      names.push_back(std::move(*card));
    }
  const auto unique = unique_names(names);
  for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i].name = unique[i];
  return nodes;
}

std::vector<engine::CameraDevice> V4l2Camera::devices() const {
  std::vector<engine::CameraDevice> out;
  for (Node& n : nodes(folder_)) out.push_back({std::move(n.name)});
  return out;
}

std::shared_ptr<engine::CameraFeed> V4l2Camera::create_feed() {
  return std::make_shared<ThreadedFeed>(
      [folder = folder_](const std::string& device,
                         float fps) -> engine::Result<std::unique_ptr<FrameSource>> {
        // Nodes are listed again at each open, so a camera plugged in since the feed was made can
        // be found. Names are matched with their suffixes, which follow the nodes present now.
        const auto all = nodes(folder);
        if (all.empty()) return engine::fail("no camera found");
        // An empty name takes the capture node with the lowest number.
        if (device.empty()) return V4l2Source::open(all.front().path, fps);
        for (const Node& n : all)
          if (n.name == device) return V4l2Source::open(n.path, fps);
        return engine::fail("no camera named \"" + device + "\"");
      });
}

}  // namespace desktop
