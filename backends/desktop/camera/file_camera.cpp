// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/camera/file_camera.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <future>

namespace desktop {

// Plays still images as a camera. FileCamera::start() lists the files and begins reading the first
// in the background, while open() also waits for that read and passes on its error. Each feed
// turns the time given to advance() into a frame number and asks the shared Frames for that image,
// which is decoded on first use and then kept. A failed read is remembered too, so it is neither
// retried nor reported again by get(). The three vectors share one index and have the same length
// once start() returns.
struct FileCamera::Frames {
  using Read = engine::Result<std::shared_ptr<engine::Texture>>;

  const engine::PhotoReader* reader = nullptr;
  std::vector<std::filesystem::path> files;
  std::vector<std::shared_ptr<const engine::Texture>> decoded;
  std::vector<bool> failed;
  // Destroying the future of a read already running on its own thread waits for that read to
  // finish.
  std::future<Read> first;  // the first image, while it is being read

  // Image i, read on first use; null when it cannot be read (said once).
  std::shared_ptr<const engine::Texture> get(std::size_t i) {
    if (decoded[i] || failed[i]) return decoded[i];
    // Taking the result empties the future, so the pending read is used once; the outcome is then
    // stored under index 0 and later calls return above.
    auto picture = i == 0 && first.valid() ? first.get() : reader->read(files[i]);
    if (!picture) {
      std::fprintf(stderr, "tessera: camera file: %s\n", picture.error().message.c_str());
      failed[i] = true;
      return nullptr;
    }
    decoded[i] = std::move(picture.value());
    return decoded[i];
  }
};

namespace {

bool is_image_name(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  // std::tolower needs a value in unsigned char range, hence the parameter type. "A.JPG" matches
  // as ".jpg".
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".jpg" || ext == ".jpeg" || ext == ".png" || ext == ".webp";
}

class FileFeed final : public engine::CameraFeed {
 public:
  FileFeed(std::string name, std::shared_ptr<FileCamera::Frames> frames)
      : name_(std::move(name)), frames_(std::move(frames)) {}

  void play() override {
    if (playing_) return;
    // An empty device name accepts this camera; any other name must match, or the feed stays
    // stopped.
    if (!device_name().empty() && device_name() != name_) {
      std::fprintf(stderr, "tessera: camera: no camera named \"%s\"\n", device_name().c_str());
      return;
    }
    playing_ = true;
    elapsed_ = 0;
    next_ = 0;
  }
  void stop() override { playing_ = false; }
  bool is_playing() const override { return playing_; }

  void advance(double dt) override {
    if (!playing_) {
      present(nullptr);
      return;
    }
    const double fps =
        requested_fps() > 0 ? std::min<double>(requested_fps(), 1000) : FileCamera::kDefaultFps;
    // Frame k is due k / fps seconds after play(); frames missed by a long step are skipped.
    const auto due = static_cast<int64_t>(std::floor(elapsed_ * fps + 1e-9));
    // Added after the due frame is worked out, so the first advance() following play() shows frame
    // 0. A negative step counts as zero, so time does not run backwards.
    elapsed_ += std::max(0.0, dt);
    if (due < next_) {
      present(nullptr);
      return;
    }
    // If a long step takes the due frame from 3 to 7, frames 4 to 6 are passed over and 8 is next.
    next_ = due + 1;
    const auto count = static_cast<int64_t>(frames_->files.size());
    // With 3 images, frame 7 shows index 7 % 3 = 1. An unreadable image presents null for its
    // turn.
    present(frames_->get(static_cast<std::size_t>(due % count)));
  }

 private:
  std::string name_;
  std::shared_ptr<FileCamera::Frames> frames_;
  bool playing_ = false;
  double elapsed_ = 0;
  int64_t next_ = 0;
};

}  // namespace

engine::Result<std::unique_ptr<FileCamera>> FileCamera::open(const std::filesystem::path& path,
                                                             const engine::PhotoReader& reader) {
  auto camera = start(path, reader);
  if (!camera) return camera.error();
  if (auto first = camera.value()->first_image(); !first) return first.error();
  return camera;
}

engine::Result<void> FileCamera::first_image() {
  Frames& f = *frames_;
  if (!f.first.valid()) return {};
  auto first = f.first.get();
  if (!first) {
    // Recorded where get() looks, so a feed does not read the file again.
    f.failed.front() = true;
    return first.error();
  }
  f.decoded.front() = std::move(first.value());
  return {};
}

engine::Result<std::unique_ptr<FileCamera>> FileCamera::start(const std::filesystem::path& path,
                                                              const engine::PhotoReader& reader) {
  auto frames = std::make_shared<Frames>();
  frames->reader = &reader;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status))
    return engine::fail(path.string() + " does not exist");
  if (std::filesystem::is_directory(status)) {
    // An error while listing ends the loop and keeps the files found so far.
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file() && is_image_name(it->path())) frames->files.push_back(it->path());
    // Directory order is unspecified, so sorting has to come before the cut for the same images to
    // be kept each time.
    std::sort(frames->files.begin(), frames->files.end());
    if (frames->files.size() > kMaxImages) frames->files.resize(kMaxImages);
    if (frames->files.empty())
      return engine::fail(path.string() + " holds no JPEG, PNG or WebP images");
  } else {
    frames->files.push_back(path);
  }
  frames->decoded.resize(frames->files.size());
  frames->failed.resize(frames->files.size());
  // Where no thread can be had, it is read when first waited for.
  frames->first = std::async(std::launch::async | std::launch::deferred,
                             [&reader, file = frames->files.front()] { return reader.read(file); });

  const auto normal = path.lexically_normal();
  std::string name = normal.filename().string();
  // A path ending in a slash has an empty filename: "photos/" takes "photos" from its parent path,
  // while "/" has no name there either and gets the fallback below.
  if (name.empty()) name = normal.parent_path().filename().string();
  if (name.empty()) name = "camera file";
  return std::unique_ptr<FileCamera>(new FileCamera(std::move(name), std::move(frames)));
}

std::shared_ptr<engine::CameraFeed> FileCamera::create_feed() {
  // Feeds share one Frames, so an image decoded for one is ready for the others.
  return std::make_shared<FileFeed>(name_, frames_);
}

}  // namespace desktop
