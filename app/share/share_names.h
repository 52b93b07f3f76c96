#pragma once

#include <string>
#include <string_view>

#include "engine/services/local_clock.h"

// The names and words of sharing: file name stamps, the store page address, the shared text.
namespace tessera::share {

inline constexpr std::string_view kDefaultScreenshotName = "screenshot.png";
inline constexpr std::string_view kShareLine = "Creativity Takes Courage. ";
// The words of a screen capture shared through Screenshot().
inline constexpr std::string_view kCaptureSubject = "Subject goes here";
inline constexpr std::string_view kCaptureText = "Hello world!";

// "dd-MM-yyyy_HH:mm:ss": the stamp before a screen capture's file name.
std::string captureStamp(const engine::LocalTime& t);
// "yyyy-MM-dd_HH-mm-ss": the stamp in a picture saved to the gallery.
std::string galleryStamp(const engine::LocalTime& t);
// product + "_" + galleryStamp + "." + extension ("png" for a picture).
std::string galleryFileName(std::string_view productName, const engine::LocalTime& t,
                            std::string_view extension = "png");

// The store's web page of the app: site + "/store/apps/details?id=" + identifier. Empty when
// either is missing, so that a bad setting shares no broken address.
std::string storePageAddress(std::string_view site, std::string_view packageIdentifier);
// The shared text: kShareLine, a line feed, the address and another line feed.
std::string shareText(std::string_view url);

// A file name the share file may have: a plain name that stays in the data folder.
bool isPlainFileName(std::string_view name);

}  // namespace tessera::share
