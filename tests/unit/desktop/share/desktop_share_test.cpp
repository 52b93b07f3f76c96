// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/share/desktop_share.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>

#include "tests/unit/desktop/share/fake_tools.h"
#include "tests/unit/test_names.h"

namespace desktop {
namespace {

using engine::ShareAction;

// A picture file to share, and the request for it.
struct Shared {
  // Members are built in this order, and each one uses the one before it: the folder, the file in
  // it, the request for that file.
  TempDir dir;
  std::filesystem::path file = dir / "screenshot.png";
  // The text has a space before a line break and ends in another, so a tool or log that trims or
  // splits it would be noticed.
  engine::ShareRequest request{file, "Tessera", "Creativity Takes Courage. \nhttps://s/x\n", {}};
  // The length is given because the bytes contain a zero: without it the string would end after 10
  // bytes instead of 12. The file is written in the body, once the paths above are built.
  Shared() { write_text(file, std::string("\x89PNG-bytes\0!", 12)); }
};

struct Availability {
  const char* describe;
  // The programs put on the search path of the test, by name. What is left out here must be
  // reported as missing.
  std::vector<const char*> tools;
  bool wayland, x11;
  std::optional<const char*> email, copy, folder;  // nullopt: available; else the reason
  const char* clipboardTool = "";                  // the program Copy image runs
  friend void PrintTo(const Availability& c, std::ostream* os) { *os << c.describe; }
};

class ShareAvailability : public ::testing::TestWithParam<Availability> {};

TEST_P(ShareAvailability, FollowsTheToolsAndTheSession) {
  const Availability& c = GetParam();
  FakeTools tools;
  for (const char* t : c.tools) tools.add(t);
  // The last field is the log file. Without one, actions really run their tools.
  ShareEnvironment env{tools.path(), c.wayland, c.x11, std::nullopt};
  DesktopShare share(env);
  const std::pair<ShareAction, std::optional<const char*>> expected[] = {
      {ShareAction::Email, c.email},
      {ShareAction::CopyImage, c.copy},
      {ShareAction::ShowInFolder, c.folder}};
  for (const auto& [action, reason] : expected) {
    const auto a = share.availability(action);
    // An action is available exactly when no reason is expected, and then its reason must be the
    // empty string.
    EXPECT_EQ(a.available, !reason) << engine::share_action_name(action);
    EXPECT_EQ(a.reason, reason ? *reason : "") << engine::share_action_name(action);
  }
  // An empty name skips this part, as in the cases where copying is not possible. command() only
  // builds the argument vector, so nothing is run here.
  if (*c.clipboardTool) {
    Shared shared;
    auto cmd = share.command(ShareAction::CopyImage, shared.request);
    ASSERT_TRUE(cmd) << cmd.error().message;
    EXPECT_EQ(cmd->argv[0], (tools.bin() / c.clipboardTool).string());
  }
}

// Copying depends on session and tools together. Under Wayland wl-copy comes first, even with
// xclip present; xclip takes over when wl-copy is missing and there is an X display too. Under X
// alone wl-copy does not count, so a machine with only that is told it needs xclip. With no
// session at all, the reason names the session and not a tool.
INSTANTIATE_TEST_SUITE_P(
    Desktop, ShareAvailability,
    ::testing::Values(Availability{"no tools no session",
                                   {},
                                   false,
                                   false,
                                   "needs xdg-email (xdg-utils)",
                                   "no desktop session to copy to",
                                   "needs xdg-open (xdg-utils)"},
                      Availability{"X with every tool",
                                   {"xdg-email", "xclip", "xdg-open", "wl-copy"},
                                   false,
                                   true,
                                   std::nullopt,
                                   std::nullopt,
                                   std::nullopt,
                                   "xclip"},
                      Availability{"Wayland prefers wl-copy",
                                   {"xclip", "wl-copy"},
                                   true,
                                   true,
                                   "needs xdg-email (xdg-utils)",
                                   std::nullopt,
                                   "needs xdg-open (xdg-utils)",
                                   "wl-copy"},
                      Availability{"Wayland without wl-copy uses xclip on X",
                                   {"xclip"},
                                   true,
                                   true,
                                   "needs xdg-email (xdg-utils)",
                                   std::nullopt,
                                   "needs xdg-open (xdg-utils)",
                                   "xclip"},
                      Availability{"Wayland without tools",
                                   {},
                                   true,
                                   false,
                                   "needs xdg-email (xdg-utils)",
                                   "needs wl-copy (wl-clipboard) or xclip",
                                   "needs xdg-open (xdg-utils)"},
                      Availability{"X without xclip",
                                   {"wl-copy"},
                                   false,
                                   true,
                                   "needs xdg-email (xdg-utils)",
                                   "needs xclip",
                                   "needs xdg-open (xdg-utils)"}),
    [](const auto& info) { return test::case_name(info.index, info.param.describe); });

// Runs the action and polls until it reports; the outcome, or nullopt if it never did.
std::optional<engine::Result<void>> run(DesktopShare& share, ShareAction action,
                                        const engine::ShareRequest& request) {
  std::optional<engine::Result<void>> outcome;
  // The callback may come at once, as for a missing tool, or later out of poll(). Storing the
  // result covers both.
  share.perform(action, request, [&](engine::Result<void> r) { outcome = std::move(r); });
  // A tool's end is noticed only when poll() is called, so it is called again and again while
  // waiting.
  wait_until([&] { return outcome.has_value(); }, [&] { share.poll(); });
  return outcome;
}

TEST(DesktopShare, EachActionRunsItsToolByArgumentVector) {
  FakeTools tools;
  tools.add("xdg-email");
  tools.add("xclip");
  tools.add("xdg-open");
  // Under Wayland the picture reaches the tool on its standard input, which this fake has to
  // record for the check further down.
  tools.add("wl-copy", 0, 0, true);
  Shared shared;
  shared.request.subject = "it's \"$HOME\"; `rm -rf x`";  // no shell ever reads it
  DesktopShare x11({tools.path(), false, true, std::nullopt});
  for (ShareAction action : engine::kShareActions) {
    auto outcome = run(x11, action, shared.request);
    // Two checks in one: the outcome arrived, and the result in it is a success.
    ASSERT_TRUE(outcome && *outcome) << engine::share_action_name(action);
  }
  // The subject with its quotes, dollar sign and backticks must arrive unchanged as one argument,
  // and so must the body with its line breaks.
  EXPECT_EQ(tools.args("xdg-email"),
            (std::vector<std::string>{"--subject", shared.request.subject, "--body",
                                      shared.request.text, "--attach", shared.file.string()}));
  EXPECT_EQ(tools.args("xclip"),
            (std::vector<std::string>{"-selection", "clipboard", "-t", "image/png", "-i",
                                      shared.file.string()}));
  // The tool is given the folder that holds the picture, not the picture itself.
  EXPECT_EQ(tools.args("xdg-open"), (std::vector<std::string>{shared.dir.path().string()}));

  DesktopShare wayland({tools.path(), true, false, std::nullopt});
  auto copied = run(wayland, ShareAction::CopyImage, shared.request);
  ASSERT_TRUE(copied && *copied);
  // The path is not among the arguments, unlike with xclip, because the file's bytes are sent on
  // standard input.
  EXPECT_EQ(tools.args("wl-copy"), (std::vector<std::string>{"--type", "image/png"}));
  EXPECT_EQ(tools.input("wl-copy"), read_text(shared.file)) << "the picture goes in on stdin";
  // Once its outcome has been reported, a tool no longer counts as running.
  EXPECT_EQ(wayland.running(), 0u);
}

TEST(DesktopShare, CopyNamesTheMediaTypeOfTheFile) {
  FakeTools tools;
  tools.add("xclip");
  DesktopShare x11({tools.path(), false, true, std::nullopt});
  // The type has to come from the extension: the three files hold the same few bytes, so their
  // contents could not tell them apart.
  const std::pair<const char*, const char*> files[] = {
      {"a.png", "image/png"}, {"a.mp4", "video/mp4"}, {"a.webm", "video/webm"}};
  for (const auto& [name, type] : files) {
    // A new folder and request each time round, so no file of an earlier round can be picked up.
    Shared shared;
    shared.request.file = shared.dir / name;
    write_text(shared.request.file, "bytes");
    auto outcome = run(x11, ShareAction::CopyImage, shared.request);
    ASSERT_TRUE(outcome && *outcome) << name;
    // One fake serves all three rounds, so its recorded arguments must be those of the latest run.
    EXPECT_EQ(tools.args("xclip"), (std::vector<std::string>{"-selection", "clipboard", "-t", type,
                                                             "-i", shared.request.file.string()}))
        << name;
  }
}

TEST(DesktopShare, AToolThatFailsSaysSo) {
  FakeTools tools;
  // The fakes exit with status 3 and status 1. For xdg-email, 3 means that no mail program was
  // found and gets a message of its own; the status of xclip is reported as a plain number.
  tools.add("xdg-email", 3);
  tools.add("xclip", 1);
  Shared shared;
  DesktopShare share({tools.path(), false, true, std::nullopt});
  auto mail = run(share, ShareAction::Email, shared.request);
  // Here the outcome must have arrived and be a failure. A callback that never came would fail the
  // first half.
  ASSERT_TRUE(mail && !*mail);
  EXPECT_EQ(mail->error().message, "xdg-email found no program to use");
  auto copy = run(share, ShareAction::CopyImage, shared.request);
  ASSERT_TRUE(copy && !*copy);
  EXPECT_EQ(copy->error().message, "xclip ended with status 1");
  // A missing tool or picture fails at once, without running anything.
  auto folder = run(share, ShareAction::ShowInFolder, shared.request);
  ASSERT_TRUE(folder && !*folder);
  EXPECT_EQ(folder->error().message, "needs xdg-open (xdg-utils)");
  shared.request.file = shared.dir / "gone.png";
  // The tool is added only now, so that the missing picture is the one reason left to fail.
  tools.add("xdg-open");
  auto gone = run(share, ShareAction::ShowInFolder, shared.request);
  ASSERT_TRUE(gone && !*gone);
  EXPECT_NE(gone->error().message.find("is not there"), std::string::npos);
  // The picture is checked before the tool is started, not left for the tool to complain about.
  EXPECT_FALSE(tools.ran("xdg-open"));
}

TEST(DesktopShare, AToolThatStaysOpenIsNotWaitedFor) {
  FakeTools tools;
  // The fake stays open for 0.4 seconds and then exits with status 0.
  tools.add("xdg-open", 0, 0.4);
  Shared shared;
  DesktopShare share({tools.path(), false, true, std::nullopt});
  std::optional<engine::Result<void>> outcome;
  const auto start = std::chrono::steady_clock::now();
  share.perform(ShareAction::ShowInFolder, shared.request,
                [&](engine::Result<void> r) { outcome = std::move(r); });
  // The limit of 300 ms lies below the tool's 400 ms, so a perform() that waited for the tool to
  // end would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  // poll() has not been called yet, so no result can have been delivered, and the tool still
  // counts as running.
  EXPECT_FALSE(outcome);
  EXPECT_EQ(share.running(), 1u);
  ASSERT_TRUE(wait_until([&] { return outcome.has_value(); }, [&] { share.poll(); }));
  EXPECT_TRUE(*outcome);
  EXPECT_EQ(share.running(), 0u);
}

TEST(DesktopShare, RecordsWhatItWasAskedAndLogsInsteadOfRunning) {
  FakeTools tools;
  tools.add("xclip");
  Shared shared;
  const auto log = tools.root() / "share.log";
  // With a log file set, an action is written down instead of run, though the tool is still looked
  // up.
  DesktopShare share({tools.path(), false, true, log});
  // An offer is both remembered for offered() and written to the log, where it makes the first
  // line.
  share.offer(shared.request);
  ASSERT_EQ(share.offered().size(), 1u);
  EXPECT_EQ(share.offered()[0].text, shared.request.text);
  auto copied = run(share, ShareAction::CopyImage, shared.request);
  ASSERT_TRUE(copied && *copied);
  EXPECT_FALSE(tools.ran("xclip")) << "a logged action must not run";
  // No xdg-email was added, so this fails for the same reason as it would without a log.
  auto mailed = run(share, ShareAction::Email, shared.request);
  ASSERT_TRUE(mailed && !*mailed) << "a logged action that cannot run still fails";
  const std::string f = shared.file.string();
  // One JSON object per line, in the order of the calls: the offer, the copy with its full
  // argument vector, the mail with its error. Line breaks inside the text are escaped as \n, which
  // keeps each object on one line, and the space before the first one is kept.
  EXPECT_EQ(read_text(log), "{\"share\":{\"file\":\"" + f +
                                "\",\"subject\":\"Tessera\",\"text\":\"Creativity Takes Courage. "
                                "\\nhttps://s/x\\n\"}}\n"
                                "{\"action\":\"copy-image\",\"file\":\"" +
                                f + "\",\"argv\":[\"" + (tools.bin() / "xclip").string() +
                                "\",\"-selection\",\"clipboard\",\"-t\",\"image/png\",\"-i\",\"" +
                                f +
                                "\"]}\n"
                                "{\"action\":\"email\",\"file\":\"" +
                                f + "\",\"error\":\"needs xdg-email (xdg-utils)\"}\n");
}

}  // namespace
}  // namespace desktop
