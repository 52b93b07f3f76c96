// SPDX-License-Identifier: Apache-2.0
// The messages' language comes from the environment as gettext reads it, also on a machine
// with no locale generated for it, and a language chosen later takes effect at once.
#include "engine/core/messages.h"

#include <gtest/gtest.h>
#include <libintl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(Messages, TheLanguageAskedForIsReadAsGettextReadsIt) {
  const struct {
    const char *language, *lc_all, *lc_messages, *lang;
    const char* want;
  } cases[] = {
      {"de", "", "", "", "de"},
      {"de:fr", "", "", "fr_FR.UTF-8", "de:fr"},
      {"", "", "", "pt_BR.UTF-8", "pt_BR.UTF-8"},
      {"", "ja_JP.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8"},
      {"", "", "nl_NL.UTF-8", "fr_FR.UTF-8", "nl_NL.UTF-8"},
      {"", "", "", "", ""},
      // A "C" locale chosen outright keeps the untranslated texts, LANGUAGE or not.
      {"de", "C", "", "", "C"},
      {"de", "", "POSIX", "fr_FR.UTF-8", "C"},
      {"", "", "", "C", "C"},
      // C.UTF-8 is a locale like any other: LANGUAGE holds under it.
      {"de", "", "", "C.UTF-8", "de"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine::messages::wanted(c.language, c.lc_all, c.lc_messages, c.lang), c.want)
        << "LANGUAGE=" << c.language << " LC_ALL=" << c.lc_all << " LC_MESSAGES=" << c.lc_messages
        << " LANG=" << c.lang;
}

// A catalogue "messages_test" with one German text, compiled with msgfmt under a folder of
// its own, and the environment cleared of every locale variable.
class MessagesRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) ::unsetenv(v);
    dir_ = std::filesystem::temp_directory_path() / ("messages_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "de/LC_MESSAGES");
    std::ofstream(dir_ / "de.po") << "msgid \"\"\nmsgstr \"Content-Type: text/plain; "
                                     "charset=UTF-8\\n\"\n\nmsgid \"Play\"\nmsgstr \"Spielen\"\n";
    const std::string command = "msgfmt -o '" +
                                (dir_ / "de/LC_MESSAGES/messages_test.mo").string() + "' '" +
                                (dir_ / "de.po").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static std::string play() { return ::gettext("Play"); }

  std::filesystem::path dir_;
};

TEST_F(MessagesRun, LanguageWorksWithoutAGeneratedLocaleAndKeepsNumbersInC) {
  ::setenv("LANGUAGE", "de", 1);
  engine::messages::start("messages_test", dir_);
  EXPECT_EQ(play(), "Spielen");
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char number[16];
  std::snprintf(number, sizeof number, "%.1f", 2.5);
  EXPECT_STREQ(number, "2.5");
  EXPECT_TRUE(engine::messages::has_catalogue("de"));
  EXPECT_FALSE(engine::messages::has_catalogue("fr"));
}

TEST_F(MessagesRun, TheCLibrarysMessagesComeInTheLanguageAsUtf8) {
  if (!std::filesystem::exists("/usr/share/locale/ja/LC_MESSAGES/libc.mo"))
    GTEST_SKIP() << "the C library's Japanese messages are not installed (libc-l10n)";
  ::setenv("LANGUAGE", "ja", 1);
  engine::messages::start("messages_test", dir_);
  const std::string text = std::strerror(ENOENT);
  EXPECT_EQ(text.find('?'), std::string::npos) << text;
  EXPECT_NE(text, "No such file or directory") << "translated";
}

TEST_F(MessagesRun, AChosenLanguageTakesEffectAtOnceAndTheSystemsComesBack) {
  engine::messages::start("messages_test", dir_);
  EXPECT_EQ(play(), "Play") << "nothing asked: the texts as written";
  const unsigned before = engine::messages::generation();
  engine::messages::use("de");
  EXPECT_EQ(play(), "Spielen");
  EXPECT_EQ(engine::messages::chosen(), "de");
  EXPECT_GT(engine::messages::generation(), before);
  engine::messages::use("");
  EXPECT_EQ(play(), "Play");
  engine::messages::use("xx");
  EXPECT_EQ(play(), "Play") << "a language without a catalogue: the texts as written";
}

TEST_F(MessagesRun, AnOutrightCLocaleStaysUntranslatedUntilALanguageIsChosen) {
  ::setenv("LC_ALL", "C", 1);
  ::setenv("LANGUAGE", "de", 1);
  engine::messages::start("messages_test", dir_);
  EXPECT_EQ(play(), "Play");
  engine::messages::use("de");
  EXPECT_EQ(play(), "Spielen") << "a choice in the program holds over the environment";
}

}  // namespace
