// SPDX-License-Identifier: Apache-2.0
#include "engine/script/runner.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/key.h"
#include "engine/scene/scene.h"

namespace engine::script {
namespace {

using Kind = InputEvent::Kind;

// A window of 100 x 200 points whose camera maps world (x, y) to screen pixels
// (50 + 10x, 100 + 10y); `scale` pixels to a point.
class FakeHost : public Host {
 public:
  float window_height() override { return 200; }
  // Script coordinates are in points from the top, events in pixels from the bottom. At scale 1
  // only the flip shows, y becoming 200 - y, which keeps the expected numbers in most tests easy
  // to work out.
  float pixels_per_point() override { return scale; }
  float scale = 1;
  Vec2 world_to_screen(Vec2 w) override { return {50 + 10 * w.x, 100 + 10 * w.y}; }
  std::optional<Rect> window_rect(std::string_view path) override {
    // Left, top, width and height, with y counted downwards. The centre is (10 + 15, 20 + 20) =
    // (25, 40), which is 160 from the bottom.
    if (path == "UI/Button") return Rect{10, 20, 30, 40};
    return std::nullopt;
  }
  Result<void> shot(const std::string& file) override {
    outputs.push_back("shot " + file);
    return {};
  }
  Result<void> dump(const std::string& file) override {
    // Gives the tests a host call that fails, to see its message come back with the script line in
    // front.
    if (file == "full.json") return fail("disk full");
    outputs.push_back("dump " + file);
    return {};
  }
  std::vector<std::string> outputs;
};

// Every frame's events until the script ends, or the error it stops with.
struct Played {
  std::vector<std::vector<InputEvent>> frames;
  // Stays `Done` when the script stops with an error, so `error` has to be looked at as well.
  Runner::Status end = Runner::Status::Done;
  std::string error;
};

// Drives a whole script the way a main loop would, asking for one frame at a time. Any status
// other than `Frame` ends it, `Close` included, so a script that continues after a close needs a
// loop of its own.
Played play(const std::string& source, FakeHost& host) {
  auto parsed = parse(source);
  // `EXPECT` because `ASSERT` returns without a value and so cannot be used in a function that
  // returns one.
  EXPECT_TRUE(parsed) << parsed.error().message;
  Runner runner(parsed.value());
  Played out;
  for (;;) {
    std::vector<InputEvent> events;
    auto s = runner.next_frame(host, events);
    if (!s) {
      // The frames played before the error are kept in the result, so a test can count how far the
      // script came.
      out.error = s.error().message;
      return out;
    }
    if (s.value() != Runner::Status::Frame) {
      out.end = s.value();
      return out;
    }
    out.frames.push_back(events);
  }
}

TEST(Runner, TapPressesAndReleasesInConsecutiveFramesWithYFlipped) {
  FakeHost host;
  const Played r = play("tap 10 30", host);
  ASSERT_EQ(r.frames.size(), 2u);
  ASSERT_EQ(r.frames[0].size(), 1u);
  EXPECT_EQ(r.frames[0][0].kind, Kind::Press);
  EXPECT_EQ(r.frames[0][0].position, (Vec2{10, 170}));
  EXPECT_EQ(r.frames[1][0].kind, Kind::Release);
  EXPECT_EQ(r.frames[1][0].position, (Vec2{10, 170}));
}

TEST(Runner, WorldCommandsGoThroughTheCamera) {
  FakeHost host;
  const Played tap = play("tap-world 1 2", host);
  ASSERT_EQ(tap.frames.size(), 2u);
  // The camera already counts y upwards in pixels, so nothing is flipped here: (50 + 10 * 1, 100 +
  // 10 * 2).
  EXPECT_EQ(tap.frames[0][0].position, (Vec2{60, 120}));

  // A drag of 0.05 s: 3 frames of movement between press and release.
  const Played drag = play("drag-world 0 0 3 0 0.05", host);
  ASSERT_EQ(drag.frames.size(), 5u);
  EXPECT_EQ(drag.frames[0][0].kind, Kind::Press);
  EXPECT_EQ(drag.frames[0][0].position, (Vec2{50, 100}));
  EXPECT_EQ(drag.frames[1][0].kind, Kind::Move);
  // A third of the way from 50 to 80: the first movement frame has already moved and does not
  // repeat the press position.
  EXPECT_FLOAT_EQ(drag.frames[1][0].position.x, 60);
  EXPECT_EQ(drag.frames[4][0].kind, Kind::Release);
  EXPECT_EQ(drag.frames[4][0].position, (Vec2{80, 100}));

  const Played hold = play("hold-world -1 -1 0.1", host);
  ASSERT_EQ(hold.frames.size(), 8u);  // press, 6 still frames, release
  EXPECT_EQ(hold.frames[0][0].position, (Vec2{40, 90}));
  for (std::size_t i = 1; i + 1 < hold.frames.size(); ++i) EXPECT_TRUE(hold.frames[i].empty());
  EXPECT_EQ(hold.frames.back()[0].kind, Kind::Release);
}

TEST(Runner, ClickPressesTheCentreOfTheObjectsWindowRect) {
  FakeHost host;
  const Played r = play("click UI/Button", host);
  ASSERT_EQ(r.frames.size(), 2u);
  EXPECT_EQ(r.frames[0][0].position, (Vec2{25, 160}));
}

// Looks objects up in a real scene by their path: each is a 20 x 10 rectangle whose top-left
// corner is its local x and y.
class SceneHost : public FakeHost {
 public:
  // Replaces the fixed lookup, so a `click` goes through the real path search, indexes included.
  std::optional<Rect> window_rect(std::string_view path) override {
    const Object* o = scene.find(path);
    if (!o) return std::nullopt;
    return Rect{o->local_position().x, o->local_position().y, 20, 10};
  }
  Scene scene;
};

TEST(Runner, ClickFindsTheKthOfSameNamedSiblings) {
  SceneHost host;
  Object& bar = host.scene.create("UI").create_child("Bar");
  // Left edges at 10, 40, 70 and 100 put the centres at x = 20, 50, 80 and 110. All have their
  // centre 55 from the top, hence 145 from the bottom.
  for (int i = 0; i < 4; ++i)
    bar.create_child("Button").set_local_position({float(10 + 30 * i), 50, 0});
  // A press at the centre of the window rectangle, y counted up from the bottom of 200.
  const std::vector<std::pair<std::string, Vec2>> clicks = {
      {"UI/Bar/Button[3]", {110, 145}},
      {"UI/Bar/Button", {20, 145}},
      {"UI/Bar/Button[1]", {50, 145}},
  };
  for (const auto& [path, at] : clicks) {
    const Played r = play("click " + path, host);
    ASSERT_EQ(r.frames.size(), 2u) << path << ": " << r.error;
    EXPECT_EQ(r.frames[0][0].kind, Kind::Press);
    EXPECT_EQ(r.frames[0][0].position, at) << path;
    EXPECT_EQ(r.frames[1][0].kind, Kind::Release);
  }
  // Four buttons end at index 3, so the host finds nothing and the click fails instead of landing
  // on another button.
  EXPECT_EQ(play("click UI/Bar/Button[4]", host).error,
            "script:1: no active object at \"UI/Bar/Button[4]\"");
}

TEST(Runner, PinchMovesTwoFingersApartAroundTheCentre) {
  FakeHost host;
  // The arguments are the centre, the distance between the fingers at the start and at the end,
  // and the seconds. Half of 20 puts the fingers at 50 - 10 and 50 + 10, half of 60 at 50 - 30 and
  // 50 + 30. There are 3 frames between begin and end.
  const Played r = play("pinch 50 100 20 60 0.05", host);
  ASSERT_EQ(r.frames.size(), 5u);
  ASSERT_EQ(r.frames[0].size(), 2u);
  EXPECT_EQ(r.frames[0][0].kind, Kind::TouchBegin);
  EXPECT_EQ(r.frames[0][0].position, (Vec2{40, 100}));
  EXPECT_EQ(r.frames[0][1].position, (Vec2{60, 100}));
  EXPECT_EQ(r.frames[4][0].kind, Kind::TouchEnd);
  EXPECT_EQ(r.frames[4][0].position, (Vec2{20, 100}));
  EXPECT_EQ(r.frames[4][1].position, (Vec2{80, 100}));
}

TEST(Runner, WindowPointsBecomeThePixelsOfTheScaleWhileWorldPointsStayPixels) {
  const struct {
    const char* script;
    bool in_points;  // the positions scale with the window, else they are the camera's
  } cases[] = {
      {"tap 10 30", true},
      {"click UI/Button", true},
      {"drag 10 30 60 90 0.05", true},
      {"pinch 50 100 20 60 0.05", true},
      {"hold 5 5 0.05", true},
      {"press 10 30\nmove 40 50 0.05\nrelease", true},
      {"tap-world 1 2", false},
      {"drag-world 0 0 3 0 0.05", false},
  };
  for (const auto& c : cases) {
    FakeHost one, two;
    two.scale = 2;
    // Each run has its own host, and the scale is the only difference between them. "tap 10 30"
    // gives (10, 170) at scale 1 and must give (20, 340) at scale 2, while "tap-world 1 2" stays
    // at (60, 120).
    const Played a = play(c.script, one), b = play(c.script, two);
    ASSERT_EQ(a.frames.size(), b.frames.size()) << c.script;
    for (std::size_t f = 0; f < a.frames.size(); ++f) {
      ASSERT_EQ(a.frames[f].size(), b.frames[f].size()) << c.script;
      for (std::size_t e = 0; e < a.frames[f].size(); ++e) {
        const Vec2 p = a.frames[f][e].position;
        const Vec2 want = c.in_points ? Vec2{2 * p.x, 2 * p.y} : p;
        EXPECT_EQ(b.frames[f][e].position, want) << c.script << ", frame " << f;
      }
    }
  }
}

TEST(Runner, AClickBelowTheWindowIsRefusedAtEveryScale) {
  for (float scale : {1.0f, 2.0f, 3.0f}) {
    SceneHost host;
    host.scale = scale;
    // With a height of 10 the centre lies 205 from the top of a 200 point window. At scale 3 the
    // window is 600 pixels high, so comparing 205 with pixels would wrongly let it through. The
    // other object has its centre at 185 and stays inside.
    host.scene.create("UI").create_child("Low").set_local_position({10, 200, 0});
    host.scene.create("UI2").create_child("Inside").set_local_position({10, 180, 0});
    EXPECT_EQ(play("click UI/Low", host).error, "script:1: \"UI/Low\" is outside the window")
        << scale;
    EXPECT_EQ(play("click UI2/Inside", host).error, "") << scale;
  }
}

TEST(Runner, CloseIsReportedAndTheScriptGoesOnAfterIt) {
  FakeHost host;
  auto parsed = parse("frames 1\nclose\ndump a.json\nframes 2");
  ASSERT_TRUE(parsed) << parsed.error().message;
  Runner runner(parsed.value());
  std::vector<Runner::Status> seen;
  // `play` would stop at the close, so the runner is stepped by hand. The bound keeps a runner
  // that never reports `Done` from hanging the test.
  for (int guard = 0; guard < 10; ++guard) {
    std::vector<InputEvent> events;
    auto s = runner.next_frame(host, events);
    ASSERT_TRUE(s) << s.error().message;
    seen.push_back(s.value());
    if (s.value() == Runner::Status::Done) break;
  }
  using S = Runner::Status;
  // The dump adds no entry of its own: it is carried out on the way to the next frame.
  EXPECT_EQ(seen, (std::vector<S>{S::Frame, S::Close, S::Frame, S::Frame, S::Done}));
  EXPECT_EQ(host.outputs, (std::vector<std::string>{"dump a.json"}));
}

TEST(Runner, OutputsTakeNoFrameAndQuitStopsTheScript) {
  FakeHost host;
  const Played r =
      play("frames 2\nshot a.png\ndump b.json\nwheel 1\nkey back\nkey ]\nquit\nframes 9", host);
  EXPECT_EQ(r.end, Runner::Status::Quit);
  // Two frames of waiting, then one each for the wheel and the two keys. The nine frames after
  // `quit` are never played.
  ASSERT_EQ(r.frames.size(), 5u);
  EXPECT_TRUE(r.frames[0].empty());
  EXPECT_EQ(r.frames[2][0].kind, Kind::Wheel);
  EXPECT_EQ(r.frames[2][0].amount, 1);
  EXPECT_EQ(r.frames[3][0].kind, Kind::Back);
  ASSERT_EQ(r.frames[4].size(), 1u);
  EXPECT_EQ(r.frames[4][0].kind, Kind::Key);
  EXPECT_EQ(r.frames[4][0].id, int(engine::Key::RightBracket));
  EXPECT_EQ(r.frames[4][0].amount, 0) << "a scripted key is a fresh press";
  EXPECT_EQ(host.outputs, (std::vector<std::string>{"shot a.png", "dump b.json"}));
}

TEST(Runner, APressTakenApartHoldsMovesAndLetsGoWithShotsBetween) {
  FakeHost host;
  // Down at (10, 20) from the top, still for two frames, a shot, then to world (1, 1) =
  // screen (60, 110) in three frames, up there.
  const Played r = play("press 10 180\nframes 2\nshot a.png\nmove-world 1 1 0.05\nrelease", host);
  // One frame for the press, two still, three of movement and one for the release. The shot takes
  // none.
  ASSERT_EQ(r.frames.size(), 7u);
  ASSERT_EQ(r.frames[0].size(), 1u);
  EXPECT_EQ(r.frames[0][0].kind, Kind::Press);
  EXPECT_EQ(r.frames[0][0].position, (Vec2{10, 20}));
  EXPECT_TRUE(r.frames[1].empty() && r.frames[2].empty()) << "held still";
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(r.frames[std::size_t(3 + i)].size(), 1u);
    EXPECT_EQ(r.frames[std::size_t(3 + i)][0].kind, Kind::Move);
  }
  // The first of three equal steps from (10, 20) to (60, 110). Thirds are not exact in floating
  // point, hence the tolerance, but the last step must land on the target exactly.
  EXPECT_NEAR(r.frames[3][0].position.x, 10 + 50.0f / 3, 1e-4f);
  EXPECT_NEAR(r.frames[3][0].position.y, 20 + 90.0f / 3, 1e-4f);
  EXPECT_EQ(r.frames[5][0].position, (Vec2{60, 110}));
  ASSERT_EQ(r.frames[6].size(), 1u);
  EXPECT_EQ(r.frames[6][0].kind, Kind::Release);
  // `release` takes no position, so it uses the one the move ended at.
  EXPECT_EQ(r.frames[6][0].position, (Vec2{60, 110}));
  EXPECT_EQ(host.outputs, (std::vector<std::string>{"shot a.png"}));
}

TEST(Runner, AMoveStartsWhereTheLastPointerCommandLeftThePointer) {
  FakeHost host;
  const Played r = play("tap 30 100\nmove 30 80 0", host);
  // Two frames for the tap and one for the move, although its duration of 0 rounds to 0 frames.
  ASSERT_EQ(r.frames.size(), 3u);
  ASSERT_EQ(r.frames[2].size(), 1u);
  EXPECT_EQ(r.frames[2][0].kind, Kind::Move);
  EXPECT_EQ(r.frames[2][0].position, (Vec2{30, 120})) << "a move takes one frame at least";
}

TEST(Runner, DropHandsThePathOverInOneFrame) {
  FakeHost host;
  // The rest of the line is one path, spaces included, not a list of arguments.
  const Played r = play("drop photos/a b.jpg\nframes 1", host);
  ASSERT_EQ(r.frames.size(), 2u);
  ASSERT_EQ(r.frames[0].size(), 1u);
  EXPECT_EQ(r.frames[0][0].kind, Kind::Drop);
  EXPECT_EQ(r.frames[0][0].text, "photos/a b.jpg");
  EXPECT_TRUE(r.frames[1].empty());
}

TEST(Runner, CommandsThatCannotBeCarriedOutFailWithTheirLine) {
  FakeHost host;
  EXPECT_EQ(play("frames 1\nclick UI/Missing", host).error,
            "script:2: no active object at \"UI/Missing\"");
  EXPECT_EQ(play("frames 1\n\ndump full.json", host).error, "script:3: disk full");
}

// Shows "UI/Later" from frame `showsAt` of the script on (counted from 0).
class ShowingHost : public FakeHost {
 public:
  int frame = 0, showsAt = 0;
  std::optional<Rect> window_rect(std::string_view path) override {
    if (path == "UI/Later" && frame >= showsAt) return Rect{0, 0, 1, 1};
    return FakeHost::window_rect(path);
  }
};

TEST(Runner, UntilStepsEmptyFramesTillTheObjectShowsAndGivesUpAfterItsLimit) {
  const struct {
    int showsAt;
    // The first frame is number 0, so the wait begins at frame 1. Objects shown at 0 or 1 cost
    // nothing (1 + 0 + 2 = 3), one shown at 2 costs one frame, and one shown at 40 costs 39 (1 +
    // 39 + 2 = 42).
    std::size_t frames;  // frames the script takes: 1, as many as it waits, then 2
  } cases[] = {{0, 3}, {1, 3}, {2, 4}, {40, 42}};
  for (const auto& c : cases) {
    ShowingHost host;
    host.showsAt = c.showsAt;
    auto parsed = parse("frames 1\nuntil UI/Later\nframes 2");
    ASSERT_TRUE(parsed);
    Runner runner(parsed.value());
    std::size_t frames = 0;
    // The counter rises after each call, so during a call it equals the number of the frame being
    // asked for.
    for (;; ++host.frame) {
      std::vector<InputEvent> events;
      auto s = runner.next_frame(host, events);
      ASSERT_TRUE(s) << s.error().message;
      if (s.value() != Runner::Status::Frame) break;
      EXPECT_TRUE(events.empty()) << "waiting presses nothing";
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << "shows at " << c.showsAt;
  }
  FakeHost never;
  const Played r = play("until UI/Missing\nframes 1", never);
  EXPECT_EQ(r.error, "script:1: \"UI/Missing\" did not show");
  // Giving up takes no further frame: the error comes on the call after the last permitted wait.
  EXPECT_EQ(r.frames.size(), static_cast<std::size_t>(kUntilFrames));
}

// At 60 frames a second 0.5 s is 30 frames, and 0.0251 s is 1.506, which rounds to 2. Negative
// durations clamp to 0.
TEST(Runner, DurationsRoundToWholeFrames) {
  EXPECT_EQ(Runner::frames_for(0), 0);
  EXPECT_EQ(Runner::frames_for(0.5), 30);
  EXPECT_EQ(Runner::frames_for(0.0251), 2);
  EXPECT_EQ(Runner::frames_for(-3), 0);
}

}  // namespace
}  // namespace engine::script
