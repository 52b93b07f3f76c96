// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/temp_sweep.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "backends/desktop/files/atomic_file.h"

namespace desktop {
namespace {

// Where a link in /proc points, without the mark of an executable replaced since it started.
std::optional<std::filesystem::path> proc_link(const std::string& path) {
  std::error_code ec;
  std::string target = std::filesystem::read_symlink(path, ec).string();
  if (ec) return std::nullopt;
  constexpr std::string_view kDeleted = " (deleted)";
  // "/opt/tessera (deleted)" becomes "/opt/tessera", so a run started before its executable was
  // replaced still compares equal to one started after.
  if (target.ends_with(kDeleted)) target.resize(target.size() - kDeleted.size());
  return target;
}

// The name the kernel keeps for the process, cut to 15 characters for an ordinary program; nothing
// when it cannot be read.
std::optional<std::string> proc_name(const std::string& proc) {
  std::ifstream in(proc + "/comm");
  std::string name;
  if (!in || !std::getline(in, name)) return std::nullopt;
  return name;
}

// Removes `entry` when it is a stray temporary file; true when it did.
bool remove_if_stray(const std::filesystem::directory_entry& entry, const IsRunning& running,
                     const TempPid& pid_of) {
  std::error_code ec;
  // is_regular_file() follows links, so a link to a regular file has to be ruled out separately.
  if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) return false;
  const std::optional<pid_t> pid = pid_of(entry.path().filename().string());
  // A name without a process id is not a temporary file, and a running writer may still be about
  // to rename its own.
  if (!pid || running(*pid)) return false;
  // False without an error means that the file went meanwhile, which is neither counted nor
  // reported.
  if (std::filesystem::remove(entry.path(), ec)) return true;
  if (ec)
    std::fprintf(stderr, "tessera: cannot remove the stray temporary file %s: %s\n",
                 entry.path().c_str(), ec.message().c_str());
  return false;
}

}  // namespace

bool is_running_tessera(pid_t pid) {
  if (pid <= 0) return false;
  if (pid == ::getpid()) return true;
  const std::string proc = "/proc/" + std::to_string(pid);
  struct stat st;
  // Only ENOENT shows that the process is gone; after any other error it counts as running.
  if (::stat(proc.c_str(), &st) != 0) return errno != ENOENT;
  if (const auto exe = proc_link(proc + "/exe")) {
    // The file name also matches a copy of the program in another folder. When neither matches,
    // the process name below decides.
    if (exe == proc_link("/proc/self/exe") || exe->filename() == "tessera") return true;
  }
  const std::optional<std::string> name = proc_name(proc);
  if (!name) return true;  // gone meanwhile, or hidden: keep its files
  return *name == "tessera" || name == proc_name("/proc/self");
}

std::vector<std::filesystem::path> remove_stray_temp_files(const std::filesystem::path& folder,
                                                           const IsRunning& running,
                                                           const TempPid& pid_of) {
  std::vector<std::filesystem::path> removed;
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(
      folder, std::filesystem::directory_options::skip_permission_denied, ec);
  for (const std::filesystem::recursive_directory_iterator end; !ec && it != end;
       it.increment(ec)) {
    // Entries directly in `folder` have depth 0. With kSweepDepth 2, folder/a/b/c is still looked
    // at, but if it is a folder it is not entered.
    if (it.depth() >= kSweepDepth) it.disable_recursion_pending();
    if (remove_if_stray(*it, running, pid_of)) removed.push_back(it->path());
  }
  return removed;
}

std::vector<std::filesystem::path> remove_stray_temp_files_of(const std::filesystem::path& file,
                                                              const IsRunning& running) {
  std::vector<std::filesystem::path> removed;
  // For a file "prefs" this is ".prefs.tmp.", 11 characters long, so the last ".tmp." of a
  // matching name must start at 11 - 5 = 6.
  const std::string prefix = "." + file.filename().string() + ".tmp.";
  // A bare file name has an empty parent, which cannot be opened as a folder, so the current one
  // is named.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The writer's own name mark is the last one, so "x.tmp.1.2" is not a temporary file of x.
    if (!name.starts_with(prefix) || name.rfind(".tmp.") != prefix.size() - 5) continue;
    if (remove_if_stray(*it, running, atomic_temp_pid)) removed.push_back(it->path());
  }
  return removed;
}

void remove_stray_temp_files_at_start(const std::filesystem::path& data_dir,
                                      const std::filesystem::path& preferences_file) {
  // When the preferences file lies in the data folder both sweeps may cover it, but a file removed
  // by one is gone for the other and so counts once.
  const size_t removed = remove_stray_temp_files(data_dir).size() +
                         remove_stray_temp_files_of(preferences_file).size();
  if (removed > 0)
    std::fprintf(stderr, "tessera: removed %zu temporary file(s) left by an interrupted save\n",
                 removed);
}

}  // namespace desktop
