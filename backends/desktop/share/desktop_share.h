// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backends/desktop/share/run_program.h"
#include "engine/services/share_service.h"

namespace desktop {

// What the share actions depend on in the session they run in.
struct ShareEnvironment {
  std::string path;      // the PATH the programs are looked up on
  bool wayland = false;  // WAYLAND_DISPLAY is set
  bool x11 = false;      // DISPLAY is set
  // TESSERA_SHARE_LOG: every sheet opened and action chosen is appended here, one JSON object
  // a line, and the actions' programs are not run.
  std::optional<std::filesystem::path> log;

  static ShareEnvironment from_process();
};

// Sharing on a desktop, which has no share sheet of its own: the app draws the sheet, and the
// three actions on it run the desktop's tools, each by argument vector, never through a shell:
//   Email         xdg-email --subject S --body TEXT --attach FILE
//   Copy image    wl-copy --type image/png < FILE    (a Wayland session)
//                 xclip -selection clipboard -t image/png -i FILE    (an X session)
//   Show in folder  xdg-open FOLDER
// An action whose tool is missing is unavailable, with the reason. A tool that cannot start or
// ends with a non-zero status is a failure that names it.
class DesktopShare final : public engine::ShareService {
 public:
  explicit DesktopShare(ShareEnvironment environment = ShareEnvironment::from_process());

  void offer(const engine::ShareRequest& request) override;
  engine::ShareAvailability availability(engine::ShareAction action) const override;
  void perform(engine::ShareAction action, const engine::ShareRequest& request,
               std::function<void(engine::Result<void>)> done) override;
  void poll() override;
  bool waiting() const override { return !running_.empty(); }

  // The argument vector that carries the action out for `request` (the program as a full
  // path), or why it cannot: the tool is missing, or the file is not a picture file that
  // exists. Also the standard input the program reads, where it reads one.
  struct Command {
    std::vector<std::string> argv;
    std::filesystem::path stdin_file;
  };
  engine::Result<Command> command(engine::ShareAction action,
                                  const engine::ShareRequest& request) const;

  // Every request the sheet was opened for, oldest first.
  const std::vector<engine::ShareRequest>& offered() const { return offered_; }
  // Actions started and not yet ended.
  std::size_t running() const { return running_.size(); }

 private:
  struct Running {
    LaunchedProgram program;
    std::string tool;
    std::function<void(engine::Result<void>)> done;
  };
  // The clipboard tool of this session and its path; empty with the reason when there is none.
  std::optional<std::filesystem::path> clipboard_tool(std::string* reason) const;
  void log_line(const std::string& json) const;

  ShareEnvironment environment_;
  std::vector<engine::ShareRequest> offered_;
  std::vector<Running> running_;
};

}  // namespace desktop
