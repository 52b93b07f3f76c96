// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/share/pictures_gallery.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "backends/desktop/files/temp_sweep.h"
#include "backends/desktop/files/xdg_paths.h"
#include "backends/desktop/share/new_file.h"
#include "engine/gfx/png_codec.h"

namespace desktop {

// Saves pictures and videos as new files in an album folder below the Pictures folder.
// save_image() encodes a texture as PNG and save_video() reads an existing file; both check the
// names first and pass the bytes to save_bytes(). That makes the folder and lets write_new_file()
// try the names numbered_name() gives until one is free. remove_leftovers() clears temporary files
// that interrupted saves left in the same folder.
std::string numbered_name(std::string_view file_name, int n) {
  if (n <= 1) return std::string(file_name);
  const auto dot = file_name.rfind('.');
  // A dot at the start is part of the name, so ".png" becomes ".png (2)". Only the last dot
  // counts: "a.tar.gz" becomes "a.tar (2).gz".
  const bool has_extension = dot != std::string_view::npos && dot > 0;
  const std::string_view stem = has_extension ? file_name.substr(0, dot) : file_name;
  const std::string_view extension = has_extension ? file_name.substr(dot) : std::string_view{};
  return std::string(stem) + " (" + std::to_string(n) + ")" + std::string(extension);
}

bool is_plain_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Where char is signed, the bytes of non-ASCII letters are negative and would pass for control
    // characters without this cast.
    const auto u = static_cast<unsigned char>(c);
    return c == '/' || u < 0x20 || u == 0x7f;
  });
}

// Makes the path absolute now, so a later change of the working folder does not move the gallery.
// `ops` is kept by address and must outlive this object.
PicturesGallery::PicturesGallery(std::optional<std::filesystem::path> pictures, FileOps& ops)
    : ops_(&ops) {
  if (pictures) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(*pictures, ec);
    pictures_ = ec ? *pictures : absolute;
  }
}

// Looks the default folder up on first use and keeps it, so later calls return the same path. The
// member is mutable for this reason.
const std::filesystem::path& PicturesGallery::pictures_dir() const {
  if (!pictures_) pictures_ = default_pictures_dir();
  return *pictures_;
}

engine::Result<engine::PermissionState> PicturesGallery::save_image(const engine::Texture& picture,
                                                                    std::string_view album,
                                                                    std::string_view file_name) {
  // Both names become parts of a path, so they are checked before any encoding or folder creation.
  if (!is_plain_name(album)) return engine::fail("the album name is not a folder name");
  if (!is_plain_name(file_name)) return engine::fail("the picture's name is not a file name");
  const auto png = TRY(engine::encode_png(picture));
  TRY(save_bytes(png, album, file_name));
  return engine::PermissionState::Granted;
}

engine::Result<std::filesystem::path> PicturesGallery::save_video(
    const std::filesystem::path& video, std::string_view album, std::string_view file_name) {
  if (!is_plain_name(album)) return engine::fail("the album name is not a folder name");
  if (!is_plain_name(file_name)) return engine::fail("the video's name is not a file name");
  std::ifstream in(video, std::ios::binary);
  // Holds the whole video in memory while it is saved.
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // The iterators read the buffer directly and leave the stream's state alone, so this catches a
  // file that could not be opened.
  if (!in.good() && !in.eof()) return engine::fail("cannot read " + video.string());
  if (bytes.empty()) return engine::fail("no video in " + video.string());
  return save_bytes(bytes, album, file_name);
}

void PicturesGallery::remove_leftovers(std::string_view album) {
  // There is no result to return, so a name that is not a plain folder name is ignored.
  if (!is_plain_name(album)) return;
  const std::filesystem::path folder = pictures_dir() / std::string(album);
  const auto removed = remove_stray_temp_files(folder, is_running_tessera, new_file_temp_pid);
  if (!removed.empty())
    std::fprintf(stderr,
                 "tessera: removed %zu temporary file(s) left in %s by an interrupted save\n",
                 removed.size(), folder.c_str());
}

engine::Result<std::filesystem::path> PicturesGallery::save_bytes(std::span<const uint8_t> bytes,
                                                                  std::string_view album,
                                                                  std::string_view file_name) {
  const std::filesystem::path folder = pictures_dir() / std::string(album);
  std::error_code ec;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(folder, ec);
  if (ec) return engine::fail("cannot make the folder " + folder.string() + ": " + ec.message());
  // n runs from 1 to 999: "a.png", "a (2).png" and so on up to "a (999).png".
  auto written = write_new_file(
      folder, [file_name](int n) { return numbered_name(file_name, n); }, kMaxSameName, bytes,
      *ops_);
  if (!written) return written.error();
  // Set only after a successful write, so a failed save leaves the previous path in place.
  last_saved_ = written.value();
  return last_saved_;
}

}  // namespace desktop
