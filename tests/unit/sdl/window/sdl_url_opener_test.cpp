// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/window/sdl_url_opener.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "tests/unit/desktop/files/temp_dir.h"

namespace sdl {
namespace {

// Drives SdlUrlOpener with a log file in place of the desktop: an accepted address becomes a line
// in the file, a refused one an error. A table settles which addresses pass, and further tests
// cover an existing log, one that cannot be written and the environment variable that names it.
struct UrlCase {
  const char* url;
  bool opened;
};

// Every address goes to a log file, so nothing is really opened here.
TEST(SdlUrlOpener, OpensOnlyTheAppsOwnKindsOfLink) {
  TempDir dir;
  SdlUrlOpener opener(dir / "urls.log");
  const std::vector<UrlCase> cases = {
      {"https://play.google.com/store/apps/details?id=io.github.tessera.Tessera", true},
      {"http://example.org/", true},
      {"market://details?id=io.github.tessera.Tessera", true},
      {"amzn://apps/android?p=io.github.tessera.Tessera", true},
      {"fb://page/100000000000000", true},
      {"mailto:someone@example.org?subject=Hi", true},
      {"file:///home/me/Pictures/Tessera", true},
      {"HTTPS://example.org/upper", true},  // schemes are case-insensitive
      {"javascript:alert(1)", false},
      {"ssh://host", false},
      {"smb://host/share", false},
      {"/etc/passwd", false},  // no scheme
      {"--help", false},       // would be an option to the opener
      {"https:", false},       // nothing after the scheme
      {":https://x", false},   // empty scheme
      {"", false},
      {"https://x/\nfile:///etc", false},  // a control character
      {"https://x/\x7f", false},
  };
  // Collects the accepted addresses in order, one to a line. Comparing the whole file at the end
  // also shows that no refused address was written.
  std::string expected;
  for (const UrlCase& c : cases) {
    const auto r = opener.open_url(c.url);
    EXPECT_EQ(r.ok(), c.opened) << c.url;
    if (c.opened) {
      expected += std::string(c.url) + "\n";
    } else {
      EXPECT_NE(r.error().message.find("not opened"), std::string::npos) << c.url;
    }
  }
  EXPECT_EQ(read_text(dir / "urls.log"), expected);
  // The scheme is an accepted one, so the length alone makes this fail.
  EXPECT_FALSE(opener.open_url("https://x/" + std::string(9000, 'a')).ok());
}

TEST(SdlUrlOpener, AppendsToAnExistingLogAndReportsOneItCannotWrite) {
  TempDir dir;
  write_text(dir / "urls.log", "earlier\n");
  ASSERT_TRUE(SdlUrlOpener(dir / "urls.log").open_url("fb://page/1").ok());
  EXPECT_EQ(read_text(dir / "urls.log"), "earlier\nfb://page/1\n");

  // The folders on the way do not exist and are not created, so opening the log fails and the
  // caller gets an error.
  const auto r = SdlUrlOpener(dir / "no/such/folder/urls.log").open_url("fb://page/1");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().message.find("cannot open the address log"), std::string::npos);
}

TEST(SdlUrlOpener, TheLogComesFromTheEnvironment) {
  ::setenv("TESSERA_URL_LOG", "/tmp/somewhere.log", 1);
  EXPECT_EQ(SdlUrlOpener::log_from_environment(), std::filesystem::path("/tmp/somewhere.log"));
  ::setenv("TESSERA_URL_LOG", "", 1);
  // Set but empty counts the same as not set: no log.
  EXPECT_EQ(SdlUrlOpener::log_from_environment(), std::nullopt);
  ::unsetenv("TESSERA_URL_LOG");
  EXPECT_EQ(SdlUrlOpener::log_from_environment(), std::nullopt);
}

}  // namespace
}  // namespace sdl
