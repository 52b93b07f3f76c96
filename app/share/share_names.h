// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/translate.h"
#include "engine/services/local_clock.h"

// The names and words of sharing: file name stamps, the store page address, the shared text.
namespace tessera::share {

inline constexpr std::string_view kDefaultScreenshotName = "screenshot.png";
inline constexpr std::string_view kShareLine = N_("Creativity Takes Courage. ");
// The words of a screen capture shared through Screenshot().
inline constexpr std::string_view kCaptureSubject = N_("Subject goes here");
inline constexpr std::string_view kCaptureText = N_("Hello world!");

// "dd-MM-yyyy_HH:mm:ss": the stamp before a screen capture's file name.
std::string captureStamp(const engine::LocalTime& t);
// "yyyy-MM-dd_HH-mm-ss": the stamp in a picture saved to the gallery.
std::string galleryStamp(const engine::LocalTime& t);
// product + "_" + galleryStamp + "." + extension ("png" for a picture).
std::string galleryFileName(std::string_view productName, const engine::LocalTime& t,
                            std::string_view extension = "png");

// The address put into the shared text: the project's web page from the link settings (empty
// before they are read, or when the setting is missing: no broken address is shared).
std::string sharedAddress();
// The shared text: kShareLine, a line feed, the address and another line feed.
std::string shareText(std::string_view url);
// `text` laid out in lines of at most `width` characters for a renderer that wraps only at
// spaces: broken at spaces, and a word longer than a line (an address) after a '/' where it
// has one, else where the line ends, so that no word is cut at an arbitrary letter. Line
// feeds are kept; runs of spaces become one.
std::string sheetLines(std::string_view text, std::size_t width);

// A file name the share file may have: a plain name that stays in the data folder.
bool isPlainFileName(std::string_view name);

}  // namespace tessera::share
