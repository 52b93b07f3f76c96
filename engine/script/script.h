// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace engine::script {

// One line of a script: an action a user would take, or a request for output.
enum class Op {
  Frames,     // frames N
  Wait,       // wait SECONDS
  Tap,        // tap X Y
  Hold,       // hold X Y SECONDS
  Drag,       // drag X1 Y1 X2 Y2 SECONDS
  Wheel,      // wheel DELTA
  Pinch,      // pinch X Y FROM TO SECONDS
  KeyBack,    // key back (see Key for the others)
  Click,      // click OBJECT-PATH
  Shot,       // shot FILE.png
  Dump,       // dump FILE.json
  Quit,       // quit
  Close,      // close: the window's close button, which the program may answer with a question
  TapWorld,   // tap-world X Y
  HoldWorld,  // hold-world X Y SECONDS
  DragWorld,  // drag-world X1 Y1 X2 Y2 SECONDS
  Drop,       // drop FILE
  // A press taken apart, so that a script can hold still, drag and take shots in between.
  Press,       // press X Y
  PressWorld,  // press-world X Y
  Move,        // move X Y SECONDS
  MoveWorld,   // move-world X Y SECONDS
  Release,     // release
  Key,         // key NAME: any other key than back; args[0] is the engine::Key
  // Steps frames until the object at OBJECT-PATH is active (work done off the main thread,
  // such as a video being encoded, takes however long it takes); an error after kUntilFrames.
  Until,  // until OBJECT-PATH
};

// The most frames `until` waits.
inline constexpr int kUntilFrames = 200000;

struct Command {
  Op op = Op::Quit;
  int line = 0;              // 1-based line in the script
  std::vector<double> args;  // numbers, in the order written
  std::string text;          // object path or file name
};

// Parses a whole script. Blank lines and lines starting with '#' are skipped. The first bad
// line makes the whole parse fail with "script:LINE: message".
Result<std::vector<Command>> parse(std::string_view source);

// The "script:LINE: message" form every script error takes.
std::string error_at(int line, std::string_view message);

}  // namespace engine::script
