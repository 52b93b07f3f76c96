// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "backends/desktop/files/file_ops.h"
#include "engine/services/photo_gallery.h"

namespace desktop {

// The photo gallery of a desktop: the user's Pictures folder, with a folder per album in it.
// Nothing is ever overwritten: a name already taken gets " (2)", " (3)" ... before its
// extension. A desktop asks no permission for this, so a save answers Granted, or an error
// when the picture could not be written.
class PicturesGallery final : public engine::PhotoGallery {
 public:
  // Numbered names tried after the plain one before a save gives up.
  static constexpr int kMaxSameName = 999;

  // `pictures` is the Pictures folder to use (--pictures-dir); without one it is the
  // desktop's, looked up at the first save. Files are written through `ops`.
  explicit PicturesGallery(std::optional<std::filesystem::path> pictures = std::nullopt,
                           FileOps& ops = posix_file_ops());

  engine::Result<engine::PermissionState> save_image(const engine::Texture& picture,
                                                     std::string_view album,
                                                     std::string_view file_name) override;
  engine::Result<std::filesystem::path> save_video(const std::filesystem::path& video,
                                                   std::string_view album,
                                                   std::string_view file_name) override;

  // Removes the temporary files of saves into the album's folder whose run is gone.
  void remove_leftovers(std::string_view album) override;

  // The Pictures folder saves go into.
  const std::filesystem::path& pictures_dir() const;
  // Where the last save went; empty before one.
  const std::filesystem::path& last_saved() const { return last_saved_; }

 private:
  // Writes `bytes` as a new file named after `file_name` in the album's folder.
  engine::Result<std::filesystem::path> save_bytes(std::span<const uint8_t> bytes,
                                                   std::string_view album,
                                                   std::string_view file_name);

  mutable std::optional<std::filesystem::path> pictures_;
  std::filesystem::path last_saved_;
  FileOps* ops_;
};

// `file_name` for the n-th picture of that name: itself for 1, else with " (n)" before the
// extension ("a.png" -> "a (2).png"; a name without one gets it at the end).
std::string numbered_name(std::string_view file_name, int n);

// A name that stays inside its folder: not empty, not "." or "..", no '/', no NUL and no
// control characters.
bool is_plain_name(std::string_view name);

}  // namespace desktop
