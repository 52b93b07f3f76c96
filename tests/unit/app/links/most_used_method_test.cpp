// SPDX-License-Identifier: Apache-2.0
#include "app/links/most_used_method.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/catalogue/global_values.h"

namespace tessera {
namespace {

// Checks which address opens for a rating or a like, and how the settings behind those addresses
// are read from links.conf. Two engine services are replaced here: a scripted object decides which
// URL schemes have a handler, and a map or a folder supplies the file bytes. A test gives settings
// and handlers to MostUsedMethod, asks for a link, then compares the address and, where it
// matters, the schemes that were queried on the way. The Amazon flag and the installed instance
// are shared by the whole process, so the fixture resets them around each test.
const std::string kId = "io.github.tessera.Tessera";

// Filled by position, so the values must stay in the field order of LinkSettings: package
// identifier, Play site, Amazon site, Facebook page, Facebook page id, project page.
LinkSettings settings() {
  return {kId,
          "https://play.google.com",
          "https://www.amazon.com",
          "https://www.facebook.com/tesserapixelart",
          "100000000000000",
          "https://github.com/tessera/Tessera"};
}

// Answers by scheme from a script, one answer per question (the last one repeats; a scheme
// not scripted has no handler), and records every scheme it was asked about.
class ScriptedHandlers : public engine::SchemeHandlers {
 public:
  explicit ScriptedHandlers(std::map<std::string, std::vector<bool>> script)
      : script_(std::move(script)) {}
  bool has_handler(std::string_view scheme) const override {
    // Recorded before the script is consulted, so a question about an unscripted scheme shows up
    // in the list too.
    asked.emplace_back(scheme);
    const auto it = script_.find(std::string(scheme));
    if (it == script_.end() || it->second.empty()) return false;
    std::size_t& n = calls_[it->first];
    // The index stops at the last answer. With {false, true} the first call reads index 0 (false),
    // the second index 1 (true), and a third min(2, 1) = 1, true again. The empty script was
    // turned away above, so size() - 1 cannot wrap.
    const bool answer = it->second[std::min(n, it->second.size() - 1)];
    ++n;
    return answer;
  }
  // Mutable because has_handler is const. Tests clear this list between questions; that does not
  // rewind calls_, so a script goes on from where it was.
  mutable std::vector<std::string> asked;

 private:
  std::map<std::string, std::vector<bool>> script_;
  // Answers already given, counted per scheme, so questions about one scheme do not advance the
  // script of another.
  mutable std::map<std::string, std::size_t> calls_;
};

// Built-in files by name, or read from a folder.
class TestResources : public engine::Resources {
 public:
  // An entry in files wins over the folder. With neither, the result is an empty vector, which is
  // how a missing file looks to the reader of the settings.
  std::vector<uint8_t> load(std::string_view path) const override {
    if (const auto it = files.find(std::string(path)); it != files.end())
      return {it->second.begin(), it->second.end()};
    if (!folder) return {};
    std::ifstream in(*folder / std::string(path), std::ios::binary);
    // A file that could not be opened yields no characters, so this too gives an empty vector and
    // not an error.
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::optional<std::filesystem::path> locate(std::string_view) const override { return {}; }
  std::map<std::string, std::string> files;
  std::optional<std::filesystem::path> folder;
};

class Links : public ::testing::Test {
 protected:
  void SetUp() override { GlobalValues::resetForRun(); }
  void TearDown() override {
    // The flag is reset on both sides of a test, so a case that sets isAmazon cannot change the
    // next one. The instance goes as well, because it was given a pointer to handlers that live
    // only in the test body.
    GlobalValues::resetForRun();
    MostUsedMethod::Instance.reset();
  }
};

TEST_F(Links, FieldsAreBuiltFromTheSettings) {
  // Null handlers are allowed: the fields come from the settings alone. The rating fields end in
  // "p=" or "id=" because getRateUsLink appends the package, while the fb field already holds the
  // page id.
  const MostUsedMethod links(settings(), nullptr);
  EXPECT_EQ(links.amazonRateUsLink, "amzn://apps/android?p=");
  EXPECT_EQ(links.amazonRateUsLinkHttp, "https://www.amazon.com/gp/mas/dl/android?p=");
  EXPECT_EQ(links.playRateUsLink, "market://details?id=");
  EXPECT_EQ(links.playRateUsLinkHttp, "https://play.google.com/store/apps/details?id=");
  EXPECT_EQ(links.fb, "fb://page/100000000000000");
  EXPECT_EQ(links.facebook, "https://www.facebook.com/tesserapixelart");
  EXPECT_EQ(links.settings().packageIdentifier, kId);
}

enum class Ask { Rate, Like };

struct LinkCase {
  const char* what;
  bool amazon;
  // An empty map and nullopt differ: with an empty map the question is asked and answered false,
  // with nullopt there is nobody to ask and the asked list must stay empty.
  std::optional<std::map<std::string, std::vector<bool>>> installed;  // nullopt: no handlers
  Ask ask;
  std::string expect;
  std::vector<std::string> asked;
  friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.what; }
};

class LinkFor : public Links, public ::testing::WithParamInterface<LinkCase> {};

// Runs one row: set the build flag, install the links, ask for one address, then compare it and
// the schemes queried. Checking the queries also proves that schemes of no interest to this build
// were left alone.
TEST_P(LinkFor, PrefersTheAppWhenItIsThere) {
  const LinkCase& c = GetParam();
  GlobalValues::isAmazon = c.amazon;
  // Created even for a row without handlers, so that its untouched list can still be compared with
  // the empty expectation.
  ScriptedHandlers handlers(c.installed.value_or(std::map<std::string, std::vector<bool>>{}));
  const MostUsedMethod& links =
      MostUsedMethod::install(settings(), c.installed ? &handlers : nullptr);
  // install must hand back the very object it stored in Instance, not a copy.
  ASSERT_EQ(MostUsedMethod::Instance.get(), &links);
  const std::string got = c.ask == Ask::Rate
                              ? links.getRateUsLink(links.settings().packageIdentifier)
                              : links.getlikeUsLink();
  EXPECT_EQ(got, c.expect);
  EXPECT_EQ(handlers.asked, c.asked);
}

// Built from kId, which is defined earlier in this file; globals of one file are initialised in
// order of definition, so it must stay above.
const std::string kSoftwareCentre = "appstream://" + kId;
const std::string kProjectPage = "https://github.com/tessera/Tessera";
const std::string kAmazonApp = "amzn://apps/android?p=" + kId;
const std::string kAmazonWeb = "https://www.amazon.com/gp/mas/dl/android?p=" + kId;
const std::string kSocialApp = "fb://page/100000000000000";
const std::string kSocialWeb = "https://www.facebook.com/tesserapixelart";
using Installed = std::map<std::string, std::vector<bool>>;
using Asked = std::vector<std::string>;

// The text of each row becomes part of the test name, and GoogleTest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkFor,
    ::testing::Values(
        // A desktop rates in its software centre where one handles AppStream links, else on
        // the project's page; a Play store handler means nothing here.
        LinkCase{"software_centre", false, Installed{{"appstream", {true}}}, Ask::Rate,
                 kSoftwareCentre, Asked{"appstream"}},
        LinkCase{"no_software_centre", false, Installed{}, Ask::Rate, kProjectPage,
                 Asked{"appstream"}},
        LinkCase{"play_handler_is_no_software_centre", false, Installed{{"market", {true}}},
                 Ask::Rate, kProjectPage, Asked{"appstream"}},
        LinkCase{"play_build_ignores_amazon_app", false, Installed{{"amzn", {true}}}, Ask::Rate,
                 kProjectPage, Asked{"appstream"}},
        LinkCase{"amazon_app", true, Installed{{"amzn", {true}}}, Ask::Rate, kAmazonApp,
                 Asked{"amzn"}},
        LinkCase{"amazon_without_its_app", true, Installed{{"market", {true}}}, Ask::Rate,
                 kAmazonWeb, Asked{"amzn"}},
        LinkCase{"social_app", false, Installed{{"fb", {true}}}, Ask::Like, kSocialApp,
                 Asked{"fb"}},
        LinkCase{"no_social_app", false, Installed{{"market", {true}}}, Ask::Like, kSocialWeb,
                 Asked{"fb"}},
        LinkCase{"social_app_on_amazon_build", true, Installed{{"fb", {true}}}, Ask::Like,
                 kSocialApp, Asked{"fb"}},
        // Nothing can be asked: every test answers false, so the web addresses are used.
        LinkCase{"no_handlers_rate", false, std::nullopt, Ask::Rate, kProjectPage, Asked{}},
        LinkCase{"no_handlers_rate_amazon", true, std::nullopt, Ask::Rate, kAmazonWeb, Asked{}},
        LinkCase{"no_handlers_like", false, std::nullopt, Ask::Like, kSocialWeb, Asked{}}),
    [](const auto& info) { return std::string(info.param.what); });

// The package name must match exactly: a trailing space, other letter case or the bare scheme name
// counts as unknown, gives false and causes no query.
TEST_F(Links, EachKnownPackageIsAskedForByItsLinksScheme) {
  struct Case {
    const char* package;
    const char* scheme;  // nullptr: not asked, and absent
  };
  const std::vector<Case> cases = {
      {"com.android.vending", "market"}, {"com.google.market", "market"},
      {"com.amazon.venezia", "amzn"},    {"com.facebook.katana", "fb"},
      {"com.example.other", nullptr},    {"", nullptr},
      {"com.android.vending ", nullptr}, {"market", nullptr},
      {"COM.FACEBOOK.KATANA", nullptr},
  };
  // All three schemes answer true, so a false result can come only from the package name being
  // unknown.
  ScriptedHandlers handlers({{"market", {true}}, {"amzn", {true}}, {"fb", {true}}});
  const MostUsedMethod links(settings(), &handlers);
  for (const Case& c : cases) {
    handlers.asked.clear();
    EXPECT_EQ(links.checkPackageAppIsPresent(c.package), c.scheme != nullptr) << c.package;
    EXPECT_EQ(handlers.asked, c.scheme ? Asked{c.scheme} : Asked{}) << c.package;
  }
  // Every call asks again: nothing is kept here.
  handlers.asked.clear();
  // The answers are not needed here; two entries in the list show that the second call did not
  // reuse the first result.
  links.checkPackageAppIsPresent("com.facebook.katana");
  links.checkPackageAppIsPresent("com.facebook.katana");
  EXPECT_EQ(handlers.asked, (Asked{"fb", "fb"}));
}

TEST_F(Links, TheShippedSettingsAreComplete) {
  TestResources resources;
  resources.folder = std::filesystem::path(TESSERA_SOURCE_DIR) / "assets";
  // Starts non-empty to prove that a successful read clears the text and does not merely leave it
  // alone.
  std::string error = "stale";
  const LinkSettings s = readLinkSettings(resources, &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(s.packageIdentifier, "io.github.tessera.Tessera");
  EXPECT_EQ(s.playSite, "https://play.google.com");
  EXPECT_EQ(s.amazonSite, "https://www.amazon.com");
  EXPECT_EQ(s.facebookPage, "https://www.facebook.com/tesserapixelart");
  EXPECT_EQ(s.facebookPageId, "100000000000000");
  EXPECT_EQ(s.projectPage, "https://github.com/tessera/Tessera");
}

// "Is it installed" is asked at each press: a software centre installed meanwhile is used.
TEST_F(Links, EachRatingAsksAfresh) {
  // The single script covers both presses: the first question gets false and leads to the project
  // page, the second gets true and leads to the software centre.
  ScriptedHandlers handlers({{"appstream", {false, true}}});
  const MostUsedMethod links(settings(), &handlers);
  EXPECT_EQ(links.getRateUsLink(kId), kProjectPage);
  EXPECT_EQ(links.getRateUsLink(kId), kSoftwareCentre);
  EXPECT_EQ(handlers.asked, (Asked{"appstream", "appstream"}));
}

TEST_F(Links, AMissingSettingsFileLeavesEverySettingEmpty) {
  TestResources resources;
  std::string error;
  // The resources hold neither files nor a folder, so the load is empty and the reader reports it
  // without failing in any other way.
  const LinkSettings s = readLinkSettings(resources, &error);
  EXPECT_EQ(error, "links.conf is missing or empty");
  EXPECT_TRUE(s.packageIdentifier.empty() && s.playSite.empty() && s.amazonSite.empty() &&
              s.facebookPage.empty() && s.facebookPageId.empty() && s.projectPage.empty());
  readLinkSettings(resources);  // no error wanted: nothing to report into
}

// Bad lines are reported and skipped, and reading goes on, so one bad line does not cost the good
// values after it.
TEST_F(Links, AGarbledSettingsFileKeepsOnlyWellFormedValues) {
  TestResources resources;
  resources.files["links.conf"] =
      "# a comment = not a setting\r\n"
      "play_site = https://play.example.org//\r\n"            // 2: trailing slashes dropped
      "this line has no equals sign\n"                        // 3
      "\x01\xff\xfe garbage\n"                                // 4
      "colour = blue\n"                                       // 5: unknown key
      "package_identifier = tessera\n"                        // 6: not reverse-domain
      "package_identifier = io.github.x; rm -rf ~\n"          // 7: not an identifier
      "facebook_page = javascript:alert(1)\n"                 // 8: not a web address
      "facebook_page_id = 12ab\n"                             // 9: not a number
      "  amazon_site\t=\thttps://amazon.example.org/a#b  \n"  // 10: a '#' inside is kept
      "=\n";                                                  // 11: empty key
  std::string error;
  const LinkSettings s = readLinkSettings(resources, &error);
  // Both the carriage return and the two slashes are gone, so a path can be appended without
  // doubling the slash.
  EXPECT_EQ(s.playSite, "https://play.example.org");
  EXPECT_EQ(s.amazonSite, "https://amazon.example.org/a#b");
  EXPECT_EQ(s.packageIdentifier, "");
  EXPECT_EQ(s.facebookPage, "");
  EXPECT_EQ(s.facebookPageId, "");
  EXPECT_EQ(error,
            "links.conf:3: not a `key = value` line; links.conf:4: not a `key = value` line; "
            "links.conf:5: unknown key \"colour\"; links.conf:6: bad value for "
            "package_identifier; links.conf:7: bad value for package_identifier; "
            "links.conf:8: bad value for facebook_page; links.conf:9: bad value for "
            "facebook_page_id; links.conf:11: unknown key \"\"; links.conf: no "
            "package_identifier; links.conf: no facebook_page; links.conf: no facebook_page_id; "
            "links.conf: no project_page");

  // Links made from what was read still fall back to the web page that is known.
  ScriptedHandlers none({});
  // The flag is off and no scheme has a handler, which would normally lead to the project page.
  // That setting is empty here, so the Play web address is used: the site,
  // "/store/apps/details?id=", then "a.b".
  EXPECT_EQ(MostUsedMethod(s, &none).getRateUsLink("a.b"),
            "https://play.example.org/store/apps/details?id=a.b");
}

}  // namespace
}  // namespace tessera
