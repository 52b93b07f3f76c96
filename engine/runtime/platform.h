// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <vector>

#include "engine/core/result.h"
#include "engine/gfx/texture.h"
#include "engine/input/input_event.h"
#include "engine/script/runner.h"

namespace engine {

// What the run loop needs from the system it runs on: a window with its events, its drawing
// and its clock, or a surface in memory. It is the script runner's host too: scripts find
// controls, take shots and dumps through it.
class Platform : public script::Host {
 public:
  // What the events taken for a frame asked for.
  struct Events {
    bool any = false;         // some came: what shows may change
    bool redraw = false;      // the window wants its picture again, changed or not
    bool close = false;       // the window was closed or the quit key pressed
    bool background = false;  // the program went to the background (minimised)
    bool dump = false;        // a scene dump was asked for from outside
  };

  // Frames made on demand at the display's rate (a window), or one after another, each exactly
  // 1/60 s (in memory).
  virtual bool on_demand() const = 0;
  // Seconds on a steady clock.
  virtual double now() const = 0;
  // Returns when an event is queued, when the moment `until` comes (none: no limit) or when a
  // signal asks for something.
  virtual void wait_events(std::optional<double> until) = 0;
  // Returns at the moment `until`, leaving the events queued.
  virtual void sleep_until(double until) = 0;
  // Takes the queued events. Their input goes to input_queue() unless `take_input` is false
  // (a script drives the input).
  virtual Events poll_events(bool take_input) = 0;
  // Whether the run must end now, with nobody to ask (a signal).
  virtual bool end_requested() const = 0;
  // The input of the coming frame, which the engine takes at its start.
  virtual std::vector<InputEvent>& input_queue() = 0;
  // Seconds between the display's refreshes; 0 when unknown.
  virtual double refresh_interval() const = 0;
  // Whether the picture shows: a window may be hidden or minimised.
  virtual bool visible() const = 0;
  // Draws the frame and shows it, unless it came out as the one on show and not `force`.
  // Returns whether it changed.
  virtual bool present(bool force) = 0;
  // Whether the renderer has work left that later frames do a part of each.
  virtual bool busy() const = 0;
  // The frame as drawn now, bottom row first.
  virtual Result<Texture> read_pixels() = 0;
  // No frame follows for a while.
  virtual void rest() {}
  // The screen was replaced at the end of the last frame and is not drawn yet.
  virtual void set_fresh(bool fresh) = 0;
};

}  // namespace engine
