// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/media/media_plugin.h"

#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "backends/desktop/files/lies_in.h"

namespace desktop {
namespace {

// Stands in for the plug-in's player when there is none: nothing opens, and open() says why.
class UnavailableVideoPlayer final : public engine::VideoPlayer {
 public:
  // The reason is kept for the life of the object, since open() may be called again and gives it
  // each time.
  explicit UnavailableVideoPlayer(std::string why)
      : why_(std::move(why)), frame_(std::make_shared<engine::Texture>()) {}
  engine::Result<void> open(const std::filesystem::path& file) override {
    return engine::fail("cannot play " + file.string() + ": " + why_);
  }
  bool is_open() const override { return false; }
  void play() override {}
  void stop() override {}
  bool is_playing() const override { return false; }
  void set_looping(bool) override {}
  bool advance(double) override { return false; }
  const std::shared_ptr<engine::Texture>& frame() const override { return frame_; }

 private:
  // For example "no video or photo decoding (libtessera_media.so not loaded: ...)", which open()
  // puts after the file's name.
  std::string why_;
  // frame() returns a reference, so the pointer has to live in the object; the constructor gives
  // it an empty texture, so it is never null.
  std::shared_ptr<engine::Texture> frame_;
};

// Stands in for the plug-in's encoder when there is none: no video can be written, and it says
// why.
class UnavailableVideoEncoder final : public engine::VideoEncoder {
 public:
  explicit UnavailableVideoEncoder(std::string why) : why_(std::move(why)) {}
  engine::Result<engine::VideoKind> kind() const override { return engine::fail(why_); }
  engine::Result<void> open(const std::filesystem::path& file, int, int, int) override {
    return engine::fail("cannot write " + file.string() + ": " + why_);
  }
  engine::Result<void> add_frame(const engine::Texture&) override { return engine::fail(why_); }
  engine::Result<void> finish() override { return engine::fail(why_); }

 private:
  std::string why_;
};

// One candidate: the plug-in, or why it is not one.
engine::Result<const MediaPluginApi*> open_plugin(const std::filesystem::path& file) {
  // With an error code the check does not throw: a path that cannot be examined is reported as
  // absent, like a missing one.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return engine::fail(file.string() + ": absent");
  // RTLD_NOW resolves the functions here, so an unresolved one makes the load fail instead of
  // ending the program at its first call. RTLD_LOCAL keeps the plug-in's symbols from serving
  // libraries loaded later.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror() clears its message as it hands it over, so it is called once and the result kept.
    const char* why = dlerror();
    return engine::fail(why ? why : file.string() + ": cannot be loaded");
  }
  using Entry = const MediaPluginApi* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, kMediaPluginEntry));
  const MediaPluginApi* api = entry ? entry() : nullptr;
  // The order matters: version and size are compared before the pointers are read, because a table
  // from another build may be shorter. One with a pointer fewer has a smaller size and is refused
  // before the missing field is touched.
  if (!api || api->version != kMediaPluginVersion || api->size != sizeof(MediaPluginApi) ||
      !api->make_video_player || !api->photo_reader || !api->make_video_encoder) {
    dlclose(handle);
    // After dlclose() `entry` is only compared with null, never called. A null table or a null
    // field also counts as another version.
    return engine::fail(file.string() +
                        (entry ? ": a plug-in of another version" : ": not the media plug-in"));
  }
  // The handle is dropped without dlclose(): the table and the functions it points to lie in the
  // library, which has to stay mapped.
  return api;
}

}  // namespace

std::vector<std::filesystem::path> media_plugin_candidates() {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  // If the link cannot be read the list stays empty, which load_media_plugin() reports as having
  // nowhere to look.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return out;
  const auto dir = exe.parent_path();
  out.push_back(dir / kMediaPluginFile);
#ifdef TESSERA_MEDIA_FROM_BINARY
  // Folds ".." by text alone: from /usr/bin, "../lib" would give /usr/lib.
  out.push_back((dir / TESSERA_MEDIA_FROM_BINARY / kMediaPluginFile).lexically_normal());
#endif
#if defined(TESSERA_MEDIA_BUILD_DIR) && defined(TESSERA_BUILD_DIR)
  if (lies_in(dir, TESSERA_BUILD_DIR))
    out.push_back(std::filesystem::path(TESSERA_MEDIA_BUILD_DIR) / kMediaPluginFile);
#endif
  return out;
}

engine::Result<const MediaPluginApi*> load_media_plugin(
    const std::vector<std::filesystem::path>& candidates) {
  std::string reasons;
  for (const auto& file : candidates) {
    auto api = open_plugin(file);
    if (api) return api;
    // Each refusal is kept, so when all fail the message lists them in search order, as in
    // "/a/x.so: absent; /b/x.so: absent".
    reasons += (reasons.empty() ? "" : "; ") + api.error().message;
  }
  if (candidates.empty()) reasons = "nowhere to look for it";
  return engine::fail(std::string("no video or photo decoding (") + kMediaPluginFile +
                      " not loaded: " + reasons + ")");
}

const engine::Result<const MediaPluginApi*>& media_plugin() {
  // A local static is initialised once, even when several threads arrive together, and the
  // reference returned stays valid for later callers.
  static const engine::Result<const MediaPluginApi*> loaded =
      load_media_plugin(media_plugin_candidates());
  return loaded;
}

std::unique_ptr<engine::VideoPlayer> make_video_player(
    const engine::Result<const MediaPluginApi*>& plugin) {
  if (!plugin) return std::make_unique<UnavailableVideoPlayer>(plugin.error().message);
  return plugin.value()->make_video_player();
}

std::unique_ptr<engine::VideoPlayer> make_plugin_video_player() {
  return make_video_player(media_plugin());
}

std::unique_ptr<engine::VideoEncoder> make_plugin_video_encoder() {
  const auto& plugin = media_plugin();
  if (!plugin) return std::make_unique<UnavailableVideoEncoder>(plugin.error().message);
  return plugin.value()->make_video_encoder();
}

PluginPhotoReader::PluginPhotoReader(engine::Result<const MediaPluginApi*> plugin)
    : plugin_(std::move(plugin)) {}

engine::Result<std::shared_ptr<engine::Texture>> PluginPhotoReader::read(
    const std::filesystem::path& file) const {
  // This asks whether a result was given, not whether it is a success: a given failure is reported
  // as it is and does not fall back to media_plugin().
  const auto& plugin = plugin_ ? *plugin_ : media_plugin();
  if (!plugin) return engine::fail("cannot read " + file.string() + ": " + plugin.error().message);
  return plugin.value()->photo_reader->read(file);
}

}  // namespace desktop
