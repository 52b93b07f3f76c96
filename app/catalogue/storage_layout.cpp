// SPDX-License-Identifier: Apache-2.0
#include "app/catalogue/storage_layout.h"

#include <charconv>

namespace tessera {

namespace files {

// Builds the relative paths of saved pictures and built-in resources from plain numbers, and reads
// a number back from a camera file name. The two SaveNames builders hold the naming rule, a "c"
// after the number for progress, and the progress and thumbnail paths go through them and join.
// File paths end in ".png", while resource paths carry no extension. Nothing here touches the disk
// or keeps state.
SaveNames catalogueSaveNames(int category, int picture) {
  const std::string i = std::to_string(picture);
  return {"List/" + std::to_string(category), i + "c", i};
}

SaveNames cameraSaveNames(int fileNumber) {
  const std::string n = std::to_string(fileNumber);
  return {std::string(kCameraListFolder), n + "c", n};
}

namespace {
std::string join(const SaveNames& names, const std::string& name) {
  return names.folder + "/" + name + ".png";
}
}  // namespace

std::string catalogueProgress(int category, int picture) {
  const SaveNames n = catalogueSaveNames(category, picture);
  return join(n, n.progress);
}
std::string catalogueThumbnail(int category, int picture) {
  const SaveNames n = catalogueSaveNames(category, picture);
  return join(n, n.thumbnail);
}
std::string cameraProgress(int fileNumber) {
  const SaveNames n = cameraSaveNames(fileNumber);
  return join(n, n.progress);
}
std::string cameraThumbnail(int fileNumber) {
  const SaveNames n = cameraSaveNames(fileNumber);
  return join(n, n.thumbnail);
}
std::string cameraColor(int fileNumber) {
  return std::string(kCameraColorFolder) + "/" + std::to_string(fileNumber) + ".png";
}
std::string cameraGreyscale(int fileNumber) {
  return std::string(kCameraGreyscaleFolder) + "/" + std::to_string(fileNumber) + ".png";
}

std::optional<int32_t> cameraFileNumber(std::string_view name) {
  constexpr std::string_view kExtension = ".png";
  // The "<=" also refuses a bare ".png", so at least one character is left to parse.
  if (name.size() <= kExtension.size() || !name.ends_with(kExtension)) return std::nullopt;
  const std::string_view digits = name.substr(0, name.size() - kExtension.size());
  // As the app writes them: "7", never "007", which would name another file than 7.png.
  if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
  int32_t n = -1;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Parsing has to reach the end of the digits: "12c.png", a progress file in the same folder as
  // the thumbnails, stops at the "c" and gives nothing. A number too large for 32 bits comes back
  // as an error in ec.
  if (ec != std::errc{} || end != digits.data() + digits.size() || n < 0) return std::nullopt;
  return n;
}

std::string thumbnailFromProgress(std::string_view progressPath) {
  std::string path(progressPath);
  // Without this test the unsigned subtraction below would wrap round and erase would throw.
  if (path.size() < 5) return path;
  // "List/3/7c.png" has 13 characters, so index 8, the "c", goes and "List/3/7.png" is left. The
  // character is not checked, so the caller must pass a progress path.
  path.erase(path.size() - 5, 1);
  return path;
}

}  // namespace files

namespace resources {
std::string catalogueGrey(int category, int picture) {
  return "List/" + std::to_string(category) + "/Grey/" + std::to_string(picture);
}
std::string catalogueColor(int category, int picture) {
  return "List/" + std::to_string(category) + "/Color/" + std::to_string(picture);
}
std::string catalogueIndex(int category) {
  return "List/" + std::to_string(category) + "/index";
}
std::string categoryPicture(int category) {
  return "Category/" + std::to_string(category);
}
std::string musicTrack(int number) {
  return "Music/" + std::to_string(number);
}
}  // namespace resources

}  // namespace tessera
