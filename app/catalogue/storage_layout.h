// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

// Preference keys, with the value an absent key reads as.
namespace prefs {
inline constexpr std::string_view kIsUserLearning = "IsUserLearning";
inline constexpr std::string_view kNumberofColorButtonCompleted = "numberofColorButtonCompleted";
inline constexpr std::string_view kIsMusicOn = "IsMusicOn";
inline constexpr std::string_view kLanguage = "language";  // a Language id, 0: the system's
inline constexpr std::string_view kIsSoundOn = "IsSoundOn";
inline constexpr std::string_view kMusicIdentifier = "musicIdentifier";
inline constexpr std::string_view kCounter = "counter";
inline constexpr std::string_view kRemindLater = "remindLater";
// 1 = each number on the board and its palette button wears its shape as well.
inline constexpr std::string_view kIsSymbolsOn = "IsSymbolsOn";

inline constexpr int kIsUserLearningDefault = 0;
inline constexpr int kNumberofColorButtonCompletedDefault = 0;
inline constexpr int kIsMusicOnDefault = 1;
inline constexpr int kIsSoundOnDefault = 1;
inline constexpr int kMusicIdentifierDefault = 0;
inline constexpr int kCounterDefault = 0;
inline constexpr int kRemindLaterDefault = 0;
inline constexpr int kIsSymbolsOnDefault = 0;
}  // namespace prefs

// Files under the data folder, as paths relative to it ("/"-separated, numbers in decimal).
namespace files {
// Folder and bare names (no ".png") of a picture's progress and thumbnail files.
struct SaveNames {
  std::string folder;     // "List/3" or "Camera/List"
  std::string progress;   // "7c" or "12c"
  std::string thumbnail;  // "7" or "12"
};
SaveNames catalogueSaveNames(int category, int picture);
SaveNames cameraSaveNames(int fileNumber);

std::string catalogueProgress(int category, int picture);   // List/{c}/{i}c.png
std::string catalogueThumbnail(int category, int picture);  // List/{c}/{i}.png
std::string cameraProgress(int fileNumber);                 // Camera/List/{n}c.png
std::string cameraThumbnail(int fileNumber);                // Camera/List/{n}.png
std::string cameraColor(int fileNumber);                    // Camera/Color/{n}.png
std::string cameraGreyscale(int fileNumber);                // Camera/Greyscale/{n}.png
inline constexpr std::string_view kCameraGreyscaleFolder = "Camera/Greyscale";
inline constexpr std::string_view kCameraListFolder = "Camera/List";
inline constexpr std::string_view kCameraColorFolder = "Camera/Color";
inline constexpr std::string_view kScreenshotName = "screenshot.png";

// The file number a camera picture's file name gives ("12.png" -> 12); nothing for any other
// name (no digits, signs, other characters or extensions, or a number past 32 bits).
std::optional<int32_t> cameraFileNumber(std::string_view fileName);

// The thumbnail path of a progress path: the character before ".png" (the "c") removed. A path
// too short to hold "c.png" is returned unchanged.
std::string thumbnailFromProgress(std::string_view progressPath);
}  // namespace files

// Built-in resources, by path without extension.
namespace resources {
std::string catalogueGrey(int category, int picture);   // List/{c}/Grey/{i}
std::string catalogueColor(int category, int picture);  // List/{c}/Color/{i}
std::string catalogueIndex(int category);               // List/{c}/index
std::string categoryPicture(int category);              // Category/{c}
std::string musicTrack(int number);                     // Music/{n}
}  // namespace resources

}  // namespace tessera
