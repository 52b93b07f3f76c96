// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/window/sdl_url_opener.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#if !SDL_VERSION_ATLEAST(2, 0, 14)
#error "SDL_OpenURL needs SDL 2.0.14 or later"
#endif

namespace sdl {
namespace {

// Checks an address for length, control characters and scheme, in that order, then either appends
// it to the log file or hands it to SDL, never both. Failures come back as error results. The
// order matters to the messages: an address quoted in a later error is already known to be short
// and free of control characters. Schemes are lowered before the lookup, so the entries here must
// be lower case.
constexpr std::array<std::string_view, 7> kOpenedSchemes = {"http",   "https", "mailto", "file",
                                                            "market", "amzn",  "fb"};
// Far longer than any link the app makes; longer ones are refused rather than passed on.
constexpr std::size_t kLongestUrl = 8192;

// Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below 0x20; as
// unsigned it is 195 and passes.
bool is_control(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f;
}

engine::Result<void> append_line(const std::filesystem::path& file, std::string_view url) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0)
    return engine::fail("cannot open the address log " + file.string() + ": " +
                        std::strerror(errno));
  std::string line(url);
  line += '\n';
  // One write of the whole line: appends from several runs never interleave within a line.
  const ssize_t wrote = ::write(fd, line.data(), line.size());
  // close() may change errno, so the write's value is kept first.
  const int write_errno = errno;
  ::close(fd);
  // A short write sets no errno, so it is reported as EIO.
  if (wrote != static_cast<ssize_t>(line.size()))
    return engine::fail("cannot write the address log " + file.string() + ": " +
                        std::strerror(wrote < 0 ? write_errno : EIO));
  return {};
}

}  // namespace

std::optional<std::string> openable_scheme(std::string_view url) {
  const auto colon = url.find(':');
  // Text is needed on both sides of the colon: "a", ":a" and "mailto:" are all refused.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == url.size()) return std::nullopt;
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (std::find(kOpenedSchemes.begin(), kOpenedSchemes.end(), scheme) == kOpenedSchemes.end())
    return std::nullopt;
  return scheme;
}

SdlUrlOpener::SdlUrlOpener(std::optional<std::filesystem::path> log) : log_(std::move(log)) {}

std::optional<std::filesystem::path> SdlUrlOpener::log_from_environment() {
  const char* file = std::getenv("TESSERA_URL_LOG");
  if (!file || !*file) return std::nullopt;
  return std::filesystem::path(file);
}

engine::Result<void> SdlUrlOpener::open_url(std::string_view url) {
  if (url.size() > kLongestUrl) return engine::fail("not opened: the address is too long");
  if (std::any_of(url.begin(), url.end(), is_control))
    return engine::fail("not opened: the address has control characters");
  // Without a colon, find() gives npos and the quote is cut to 40 characters.
  if (!openable_scheme(url))
    return engine::fail("not opened: \"" +
                        std::string(url.substr(0, std::min<std::size_t>(url.find(':'), 40))) +
                        "\" is not a kind of link the app opens (http, https, mailto, file, "
                        "market, amzn, fb)");
  if (log_) return append_line(*log_, url);
  // A string_view need not end in a null byte, so SDL gets a copy.
  if (SDL_OpenURL(std::string(url).c_str()) != 0)
    return engine::fail("cannot open " + std::string(url) + ": " + SDL_GetError());
  return {};
}

}  // namespace sdl
