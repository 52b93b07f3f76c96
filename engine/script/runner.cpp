// SPDX-License-Identifier: Apache-2.0
#include "engine/script/runner.h"

#include <algorithm>
#include <cmath>

namespace engine::script {
namespace {

using Kind = InputEvent::Kind;

// Plays a parsed script as input events, one frame per call. next_frame() carries out instant
// commands at once and loops until some command has a frame to run; begin() turns that command
// into an Active with endpoints in screen pixels and a frame count, and emit() adds the events for
// its current frame. pointer_ outlives the commands, so a move or release starts from where
// earlier pointer events left off.
InputEvent pointer(Kind kind, Vec2 p) {
  return {kind, 0, p, 0};
}
InputEvent touch(Kind kind, Vec2 p, int finger) {
  return {kind, finger, p, 0};
}

Vec2 lerp2(Vec2 a, Vec2 b, float t) {
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

}  // namespace

// Rounds to the nearest frame: 0.25 s gives 15, while 0.008 s gives 0.48 and so no frame at all.
int Runner::frames_for(double seconds) {
  return int(std::lround(std::max(0.0, seconds) * kFrameRate));
}

// Works on a local Active and stores it only at the end, so a click that fails leaves no command
// in progress. Positions are fixed here: a target that moves afterwards is not followed.
Result<void> Runner::begin(const Command& c, Host& host) {
  Active a;
  a.command = &c;
  const auto& v = c.args;
  const float height = host.window_height();
  const float px = host.pixels_per_point();
  auto raw = [&](std::size_t i) { return Vec2{float(v[i]), float(v[i + 1])}; };
  // A window point from the top to an engine pixel from the bottom.
  auto pixel = [&](float x, float y) { return Vec2{x * px, (height - y) * px}; };
  // With a height of 600 and 2 pixels per point, (10, 100) becomes (20, 1000).
  auto at = [&](std::size_t i) { return pixel(float(v[i]), float(v[i + 1])); };
  auto world = [&](std::size_t i) { return host.world_to_screen(raw(i)); };
  switch (c.op) {
    case Op::Frames:
      a.frames = int(v[0]);
      break;
    case Op::Wait:
      a.frames = frames_for(v[0]);
      break;
    case Op::Tap:
    case Op::TapWorld:
      a.from = a.to = c.op == Op::Tap ? at(0) : world(0);
      a.frames = 2;
      break;
    case Op::Click: {
      const auto r = host.window_rect(c.text);
      if (!r) return fail(error_at(c.line, "no active object at \"" + c.text + "\""));
      a.from = a.to = pixel(r->x + r->w / 2, r->y + r->h / 2);
      // A person cannot press what is scrolled out of the window, and neither can a script.
      if (a.from.x < 0 || a.from.y < 0 || a.from.y > height * px)
        return fail(error_at(c.line, "\"" + c.text + "\" is outside the window"));
      a.frames = 2;
      break;
    }
    case Op::Hold:
    case Op::HoldWorld:
      a.from = a.to = c.op == Op::Hold ? at(0) : world(0);
      // The two extra frames are the press and the release: half a second is 30 + 2 = 32 frames.
      a.frames = frames_for(v[2]) + 2;
      break;
    case Op::Drag:
    case Op::DragWorld:
      a.from = c.op == Op::Drag ? at(0) : world(0);
      a.to = c.op == Op::Drag ? at(2) : world(2);
      a.frames = frames_for(v[4]) + 2;
      break;
    case Op::Pinch:
      a.from = a.to = at(0);
      a.pinch_from = v[2] * px;
      a.pinch_to = v[3] * px;
      a.frames = frames_for(v[4]) + 2;
      break;
    case Op::Wheel:
    case Op::KeyBack:
    case Op::Key:
    case Op::Drop:
      a.frames = 1;
      break;
    case Op::Press:
    case Op::PressWorld:
      a.from = a.to = c.op == Op::Press ? at(0) : world(0);
      a.frames = 1;
      break;
    case Op::Move:
    case Op::MoveWorld:
      a.from = pointer_;
      a.to = c.op == Op::Move ? at(0) : world(0);
      // Even a zero duration needs one frame, or the pointer would never reach the point.
      a.frames = std::max(1, frames_for(v[2]));
      break;
    case Op::Release:
      a.from = a.to = pointer_;
      a.frames = 1;
      break;
    case Op::Until:
      a.from = a.to = pointer_;
      a.frames = kUntilFrames;
      break;
    case Op::Shot:
    case Op::Dump:
    case Op::Quit:
    case Op::Close:
      break;  // handled in next_frame
  }
  active_ = a;
  return {};
}

void Runner::emit(std::vector<InputEvent>& events) {
  Active& a = *active_;
  const Command& c = *a.command;
  const int i = a.frame;
  const int last = a.frames - 1;
  // Fraction of the movement done at frame i: 0 at the press, 1 one frame before the release.
  const int steps = std::max(1, a.frames - 2);
  // For 32 frames steps is 30, so frame 1 is at 1/30, frame 30 at 1, and the release frame, at
  // 31/30, is clamped to 1.
  const float t = std::clamp(float(i) / float(steps), 0.0f, 1.0f);
  switch (c.op) {
    case Op::Tap:
    case Op::TapWorld:
    case Op::Click:
    case Op::Hold:
    case Op::HoldWorld:
    case Op::Drag:
    case Op::DragWorld:
      if (i == 0) {
        events.push_back(pointer(Kind::Press, a.from));
      } else if (i == last) {
        events.push_back(pointer(Kind::Release, a.to));
      } else if (a.from != a.to) {
        events.push_back(pointer(Kind::Move, lerp2(a.from, a.to, t)));
      }
      break;
    case Op::Pinch: {
      const float d = float(lerp(float(a.pinch_from), float(a.pinch_to), t)) / 2;
      const Vec2 left{a.from.x - d, a.from.y}, right{a.from.x + d, a.from.y};
      const Kind k = i == 0 ? Kind::TouchBegin : i == last ? Kind::TouchEnd : Kind::TouchMove;
      events.push_back(touch(k, left, 0));
      events.push_back(touch(k, right, 1));
      break;
    }
    case Op::Wheel:
      events.push_back({Kind::Wheel, 0, {}, float(c.args[0])});
      break;
    case Op::KeyBack:
      events.push_back({Kind::Back, 0, {}, 0});
      break;
    case Op::Key:
      events.push_back({Kind::Key, int(c.args[0]), {}, 0});
      break;
    case Op::Drop:
      events.push_back({Kind::Drop, 0, {}, 0, c.text});
      break;
    case Op::Press:
    case Op::PressWorld:
      events.push_back(pointer(Kind::Press, a.from));
      break;
    case Op::Move:
    case Op::MoveWorld:
      // Counting from i + 1 moves the pointer in the very first frame and brings it to the target
      // in the last; a one-frame move goes straight there.
      events.push_back(pointer(Kind::Move, lerp2(a.from, a.to, float(i + 1) / float(a.frames))));
      break;
    case Op::Release:
      events.push_back(pointer(Kind::Release, a.to));
      break;
    default:
      break;
  }
  for (const InputEvent& e : events)
    if (e.kind == Kind::Press || e.kind == Kind::Move || e.kind == Kind::Release)
      pointer_ = e.position;
}

Result<Runner::Status> Runner::next_frame(Host& host, std::vector<InputEvent>& events) {
  for (;;) {
    // Checked before a frame is spent, so an object that is already active costs none.
    if (active_ && active_->command->op == Op::Until) {
      const Command& u = *active_->command;
      if (host.window_rect(u.text)) {
        active_.reset();
      } else if (active_->frame >= active_->frames) {
        return fail(error_at(u.line, "\"" + u.text + "\" did not show"));
      }
    }
    // A zero-length command such as frames 0 fails this test and is dropped, and the loop goes on
    // to the next one.
    if (active_ && active_->frame < active_->frames) break;
    active_.reset();
    if (next_ >= commands_.size()) return Status::Done;
    // Advanced before the command runs, so the call after a close carries on with the command
    // below it. Active keeps a pointer to the element, which stays valid because commands_ is not
    // resized.
    const Command& c = commands_[next_++];
    if (c.op == Op::Quit) return Status::Quit;
    if (c.op == Op::Close) return Status::Close;
    if (c.op == Op::Shot || c.op == Op::Dump) {
      auto r = c.op == Op::Shot ? host.shot(c.text) : host.dump(c.text);
      if (!r) return fail(error_at(c.line, r.error().message));
      continue;
    }
    TRY(begin(c, host));
  }
  emit(events);
  ++active_->frame;
  return Status::Frame;
}

}  // namespace engine::script
