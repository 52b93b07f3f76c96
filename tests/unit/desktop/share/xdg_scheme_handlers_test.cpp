// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/share/xdg_scheme_handlers.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/unit/desktop/files/temp_dir.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;

// PATH set to one folder for the life of the guard, then put back.
class PathGuard {
 public:
  explicit PathGuard(const std::filesystem::path& folder) {
    if (const char* p = ::getenv("PATH")) old_ = p;
    ::setenv("PATH", folder.c_str(), 1);
  }
  ~PathGuard() {
    if (old_)
      ::setenv("PATH", old_->c_str(), 1);
    else
      ::unsetenv("PATH");
  }
  PathGuard(const PathGuard&) = delete;
  PathGuard& operator=(const PathGuard&) = delete;

 private:
  std::optional<std::string> old_;
};

// A stand-in xdg-mime on PATH that logs each query's arguments and answers by scheme.
class FakeXdgMime {
 public:
  FakeXdgMime() : path_(dir_.path()) {
    write_text(dir_ / "xdg-mime",
               "#!/bin/sh\n"
               "echo \"$*\" >> '" +
                   (dir_ / "queries").string() +
                   "'\n"
                   "case \"$3\" in\n"
                   "  x-scheme-handler/market) echo store.desktop ;;\n"
                   "  x-scheme-handler/fb) printf '  \\n\\t' ;;\n"
                   "  x-scheme-handler/amzn) echo appstore.desktop; exit 1 ;;\n"
                   "  x-scheme-handler/web+app) echo web-app.desktop ;;\n"
                   "  x-scheme-handler/hang) /bin/sleep 30; echo late.desktop ;;\n"
                   "  x-scheme-handler/later) [ -e '" +
                   (dir_ / "installed").string() +
                   "' ] && echo later.desktop ;;\n"
                   "esac\n");
    ::chmod((dir_ / "xdg-mime").c_str(), 0755);
  }
  // The program for "later" links is installed from now on.
  void install() { write_text(dir_ / "installed", ""); }
  std::vector<std::string> queries() const {
    std::vector<std::string> lines;
    std::istringstream in(read_text(dir_ / "queries"));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }

 private:
  TempDir dir_;
  PathGuard path_;
};

TEST(XdgSchemeHandlers, AnswersFromXdgMimeAskingAfreshEveryTime) {
  FakeXdgMime fake;
  const XdgSchemeHandlers handlers;
  struct Case {
    const char* scheme;
    bool expect;
  };
  const std::vector<Case> cases = {
      {"market", true},     // a handler
      {"fb", false},        // only blanks printed
      {"amzn", false},      // printed one but failed
      {"https", false},     // nothing printed
      {"web+app", true},    // '+' is a scheme character
      {"market", true},     // asked again
      {"Market", false},    // upper case is never asked about
      {"", false},          // nor an empty scheme
      {"a b", false},       // nor one with a space
      {"x;rm -rf", false},  // nor one with shell characters
      {"../fb", false},     // nor one with a slash
      {"fb", false},        // asked again
  };
  for (const Case& c : cases) EXPECT_EQ(handlers.has_handler(c.scheme), c.expect) << c.scheme;
  EXPECT_EQ(fake.queries(),
            (std::vector<std::string>{
                "query default x-scheme-handler/market", "query default x-scheme-handler/fb",
                "query default x-scheme-handler/amzn", "query default x-scheme-handler/https",
                "query default x-scheme-handler/web+app", "query default x-scheme-handler/market",
                "query default x-scheme-handler/fb"}));
}

// A program installed while the app runs is found at the next press.
TEST(XdgSchemeHandlers, AProgramInstalledMeanwhileIsFound) {
  FakeXdgMime fake;
  const XdgSchemeHandlers handlers;
  EXPECT_FALSE(handlers.has_handler("later"));
  fake.install();
  EXPECT_TRUE(handlers.has_handler("later"));
}

// Were the query not cut short, it would answer with a handler after its sleep.
TEST(XdgSchemeHandlers, AHungQueryIsKilledAndAnswersFalse) {
  FakeXdgMime fake;
  const XdgSchemeHandlers handlers(300ms);
  EXPECT_FALSE(handlers.has_handler("hang"));
  EXPECT_EQ(fake.queries().size(), 1u);
}

TEST(XdgSchemeHandlers, WithoutXdgMimeNothingHasAHandler) {
  TempDir empty;
  PathGuard path(empty.path());
  const XdgSchemeHandlers handlers;
  EXPECT_FALSE(handlers.has_handler("https"));
  EXPECT_FALSE(handlers.has_handler("market"));
}

TEST(XdgSchemeHandlers, QueryableSchemes) {
  for (const char* s : {"http", "market", "fb", "web+app", "a.b-c", "x0"})
    EXPECT_TRUE(is_queryable_scheme(s)) << s;
  for (const char* s : {"", "HTTP", "a b", "a/b", "a:b", "a\nb", "é"})
    EXPECT_FALSE(is_queryable_scheme(s)) << s;
}

}  // namespace
}  // namespace desktop
