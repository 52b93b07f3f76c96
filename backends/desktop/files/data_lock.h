// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <string>

namespace desktop {

// One writer per data folder: an exclusive flock on DATA/.lock, held from take() until the
// object goes (the end of the run). The kernel drops the lock when its process ends however it
// ends, so a lock file left by a killed run never stops a start.
class DataFolderLock {
 public:
  enum class State {
    Held,         // this run writes the folder
    Taken,        // another running program holds it
    Unavailable,  // it could not be made or locked (a read-only folder): the run goes on
  };

  // An Unavailable lock of a folder that could be opened but not locked is said on stderr.
  // The lock file stays empty, so that a run leaves the folder's files as they were.
  static DataFolderLock take(const std::filesystem::path& data_dir);
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&&) = delete;
  ~DataFolderLock();

  State state() const { return state_; }
  // Why the lock is Unavailable, for the log.
  const std::string& problem() const { return problem_; }

  static constexpr const char* kFileName = ".lock";

 private:
  DataFolderLock(State state, int fd, std::string problem);
  static DataFolderLock attempt(const std::filesystem::path& data_dir);
  State state_;
  int fd_;
  std::string problem_;
  bool flock_failed_ = false;  // opened, but flock() failed
};

}  // namespace desktop
