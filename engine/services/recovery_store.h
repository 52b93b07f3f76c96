// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace engine {

// Where work goes that could not be saved in the data folder when the program had to end, so
// that the next run can offer it back. Each kept item has a name of the app's choosing
// (letters, digits, '-' and '_'; it says what the bytes belong to) and its bytes. Items belong
// to the data folder they were kept for: a run with another data folder does not see them.
class RecoveryStore {
 public:
  virtual ~RecoveryStore() = default;

  // Keeps `bytes` under `name`, replacing what was kept under that name before. Returns the
  // folder it was written to.
  virtual Result<std::string> keep(std::string_view name, std::span<const uint8_t> bytes) = 0;
  // Names of the items kept for this data folder, sorted.
  virtual std::vector<std::string> names() const = 0;
  // The bytes kept under `name`; nothing when there are none or they cannot be read (an
  // unreadable item is set aside, as set_aside does).
  virtual std::optional<std::vector<uint8_t>> read(std::string_view name) = 0;
  // When the item was kept, on the clock of Storage::modified_at; nothing when there is no
  // such item or the time cannot be told.
  virtual std::optional<int64_t> kept_at(std::string_view name) const = 0;
  // Moves an item that turned out to be unusable (`suffix` kUnreadable) or older than what it
  // would replace (kOlder) out of the way, keeping its bytes in a file that is never
  // overwritten: NAME + suffix, then ".2", ".3", ... after it. Returns where it went.
  virtual Result<std::string> set_aside(std::string_view name, std::string_view suffix) = 0;
  static constexpr std::string_view kUnreadable = ".unreadable";
  static constexpr std::string_view kOlder = ".older";
  // Removes an item (once restored or declined). Removing one that is not there is fine.
  virtual Result<void> remove(std::string_view name) = 0;
};

}  // namespace engine
