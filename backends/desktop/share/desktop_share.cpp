// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/share/desktop_share.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/translate.h"
#include "engine/debug/json_writer.h"

namespace desktop {
namespace {

// Turns a share action into one run of a desktop tool. command() checks the file, finds the tool
// on the stored PATH and builds its arguments; perform() launches it and keeps it in running_, and
// poll() later collects the exit status and calls the caller's callback. A tool still running when
// perform() returns is reported by a later poll(), so the owner has to keep calling it while
// waiting() is true. With a share log set, perform() writes the command there, reports at once and
// starts nothing.
bool is_set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// Strips the folder, so "/usr/bin/xdg-open" gives "xdg-open". failure() needs the bare name, since
// it tests how the name starts.
std::string tool_name(const std::string& program) {
  return std::filesystem::path(program).filename().string();
}

// A failed run in words: the xdg tools say by their status what went wrong.
std::string failure(const std::string& tool, int status) {
  // ("xdg-open", 3) gives "xdg-open found no program to use"; ("xclip", 3) keeps the plain
  // wording, because the meaning of 3 belongs to the xdg tools.
  if (tool.starts_with("xdg-") && status == 3) return tool + " found no program to use";
  return tool + " ended with status " + std::to_string(status);
}

// The clipboard's name for what the file holds: a time-lapse is a video, the rest pictures.
std::string media_type(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  if (extension == ".mp4") return "video/mp4";
  if (extension == ".webm") return "video/webm";
  return "image/png";
}

}  // namespace

// Without a PATH variable `path` stays empty, find_program() then finds nothing, and every action
// is unavailable.
ShareEnvironment ShareEnvironment::from_process() {
  ShareEnvironment e;
  if (const char* path = std::getenv("PATH")) e.path = path;
  e.wayland = is_set("WAYLAND_DISPLAY");
  e.x11 = is_set("DISPLAY");
  // An empty variable counts as unset. Otherwise an empty log path would still switch perform() to
  // logging and no tool would run.
  if (const char* log = std::getenv("TESSERA_SHARE_LOG"); log && *log) e.log = log;
  return e;
}

DesktopShare::DesktopShare(ShareEnvironment environment) : environment_(std::move(environment)) {}

// Opens and closes the file for each line, so no descriptor is held between calls. A log that
// cannot be written is reported on stderr and does not fail the share.
void DesktopShare::log_line(const std::string& json) const {
  if (!environment_.log) return;
  const int fd = ::open(environment_.log->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  const std::string line = json + "\n";
  // One write of the whole line, so lines from several runs never interleave.
  if (fd < 0 || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
    std::fprintf(stderr, "tessera: cannot write the share log %s: %s\n", environment_.log->c_str(),
                 std::strerror(errno));
  if (fd >= 0) ::close(fd);
}

// Kept in offered_ with or without a log; log_line() drops the JSON when no log is set. The line
// reads {"share":{"file":...,"subject":...,"text":...}}.
void DesktopShare::offer(const engine::ShareRequest& request) {
  offered_.push_back(request);
  engine::debug::JsonWriter w;
  w.begin_object();
  w.key("share");
  w.begin_object();
  w.key("file");
  w.string(request.file.string());
  w.key("subject");
  w.string(request.subject);
  w.key("text");
  w.string(request.text);
  w.end_object();
  w.end_object();
  log_line(w.str());
}

// Wayland is tried first, so a session with both displays set prefers wl-copy and falls back to
// xclip. `reason` may be null and is written only when no tool is found.
std::optional<std::filesystem::path> DesktopShare::clipboard_tool(std::string* reason) const {
  if (environment_.wayland)
    if (auto found = find_program("wl-copy", environment_.path)) return found;
  if (environment_.x11)
    if (auto found = find_program("xclip", environment_.path)) return found;
  if (reason) {
    if (!environment_.wayland && !environment_.x11)
      *reason = _("no desktop session to copy to");
    else
      *reason =
          environment_.wayland ? _("needs wl-copy (wl-clipboard) or xclip") : _("needs xclip");
  }
  return std::nullopt;
}

engine::ShareAvailability DesktopShare::availability(engine::ShareAction action) const {
  std::string reason;
  switch (action) {
    case engine::ShareAction::Email:
      if (find_program("xdg-email", environment_.path)) return {true, ""};
      return {false, _("needs xdg-email (xdg-utils)")};
    case engine::ShareAction::CopyImage:
      if (clipboard_tool(&reason)) return {true, ""};
      return {false, reason};
    case engine::ShareAction::ShowInFolder:
      if (find_program("xdg-open", environment_.path)) return {true, ""};
      return {false, _("needs xdg-open (xdg-utils)")};
  }
  // Reached only by a value outside the enumeration, since each case above returns.
  return {false, "unknown action"};
}

engine::Result<DesktopShare::Command> DesktopShare::command(
    engine::ShareAction action, const engine::ShareRequest& request) const {
  // The error_code overload keeps is_regular_file from throwing; a file that cannot be examined
  // counts as absent. An absolute path also starts with '/', so a tool cannot take it for an
  // option.
  std::error_code ec;
  if (!request.file.is_absolute() || !std::filesystem::is_regular_file(request.file, ec))
    return engine::fail("the picture " + request.file.string() + " is not there");
  // Takes the wording from availability(), so the sheet and a failed action give the same reason.
  const auto missing = [&]() -> engine::Error { return engine::fail(availability(action).reason); };
  switch (action) {
    case engine::ShareAction::Email: {
      auto tool = find_program("xdg-email", environment_.path);
      if (!tool) return missing();
      return Command{{tool->string(), "--subject", request.subject, "--body", request.text,
                      "--attach", request.file.string()},
                     {}};
    }
    case engine::ShareAction::CopyImage: {
      auto tool = clipboard_tool(nullptr);
      if (!tool) return missing();
      const std::string type = media_type(request.file);
      // clipboard_tool() returns just a path, so the file name tells which syntax applies. wl-copy
      // reads the picture from standard input, while xclip opens the path itself.
      if (tool->filename() == "wl-copy")
        return Command{{tool->string(), "--type", type}, request.file};
      return Command{
          {tool->string(), "-selection", "clipboard", "-t", type, "-i", request.file.string()}, {}};
    }
    case engine::ShareAction::ShowInFolder: {
      auto tool = find_program("xdg-open", environment_.path);
      if (!tool) return missing();
      return Command{{tool->string(), request.file.parent_path().string()}, {}};
    }
  }
  return engine::fail("unknown action");
}

void DesktopShare::perform(engine::ShareAction action, const engine::ShareRequest& request,
                           std::function<void(engine::Result<void>)> done) {
  // Holds `done` by reference, so it must not be used once `done` has been moved into running_
  // below.
  auto finish = [&done](engine::Result<void> outcome) {
    if (done) done(std::move(outcome));
  };
  auto cmd = command(action, request);
  // The log entry holds either the argument vector or the error, and the caller gets the matching
  // outcome before perform() returns.
  if (environment_.log) {
    engine::debug::JsonWriter w;
    w.begin_object();
    w.key("action");
    w.string(engine::share_action_name(action));
    w.key("file");
    w.string(request.file.string());
    if (cmd) {
      w.key("argv");
      w.begin_array();
      for (const auto& a : cmd->argv) w.string(a);
      w.end_array();
    } else {
      w.key("error");
      w.string(cmd.error().message);
    }
    w.end_object();
    log_line(w.str());
    finish(cmd ? engine::Result<void>{} : engine::Result<void>{cmd.error()});
    return;
  }
  if (!cmd) return finish(cmd.error());
  const std::string tool = tool_name(cmd->argv[0]);
  auto launched = launch_program(cmd->argv, {cmd->stdin_file});
  if (!launched) return finish(launched.error());
  // The entry has to be in running_ before poll() so that a tool that has already ended is
  // reported now. The callback may therefore run before perform() returns.
  running_.push_back({std::move(launched.value()), tool, std::move(done)});
  poll();  // a tool that could not even start has ended already
}

void DesktopShare::poll() {
  // Outcomes are collected first and reported after, since a report may start another action.
  std::vector<std::pair<std::function<void(engine::Result<void>)>, engine::Result<void>>> ended;
  for (auto it = running_.begin(); it != running_.end();) {
    auto outcome = it->program.poll();
    // An empty outcome means the tool is still running, so its entry stays for the next call.
    if (!outcome) {
      ++it;
      continue;
    }
    engine::Result<void> result;
    // Two layers: an error means there is no exit status, as after a signal ("xclip was ended by
    // signal 9"), while a value is the status itself. Status 0 leaves `result` as the success it
    // starts as.
    if (!*outcome)
      result = engine::fail(it->tool + " was " + outcome->error().message);
    else if (outcome->value() != 0)
      result = engine::fail(failure(it->tool, outcome->value()));
    ended.emplace_back(std::move(it->done), std::move(result));
    // erase returns the entry after the removed one, so the loop must not advance again here.
    it = running_.erase(it);
  }
  // running_ no longer holds these entries, so a callback that calls perform(), and through it
  // poll(), cannot report one twice.
  for (auto& [done, result] : ended)
    if (done) done(std::move(result));
}

}  // namespace desktop
