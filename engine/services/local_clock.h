// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace engine {

// A moment of the calendar in the user's time zone.
struct LocalTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The local date and time. The engine's own clock counts frames; this one is the calendar,
// for names that carry the date. Tests hand in a fixed one.
class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual LocalTime now() const = 0;
};

}  // namespace engine
