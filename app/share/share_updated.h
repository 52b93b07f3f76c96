// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <string>

#include "app/share/share_names.h"
#include "app/share/share_services.h"
#include "engine/gfx/texture.h"
#include "engine/scene/component.h"
#include "engine/time/task.h"

namespace tessera {

class ShareSheet;

// The sharing component, one on every screen that shares (the home screen and the board):
// writes the picture to the share file in the data folder and opens the share sheet on it
// once the file is there.
class ShareUpdated : public engine::Component {
 public:
  // How often a share task looks for its file.
  static constexpr double kFileTestSeconds = 0.05;

  // The sharing component that started last; callers reach sharing through it.
  static inline ShareUpdated* instance = nullptr;

  // Name of the share file in the data folder; may be set in the layout. A name that is not a
  // plain file name falls back to the default.
  std::string ScreenshotName{share::kDefaultScreenshotName};
  // The project's web page put into the shared text; set on every share.
  std::string url;

  // Set in the layout.
  ShareServices services;
  ShareSheet* sheet = nullptr;  // the sheet this screen opens

  ~ShareUpdated() override;

  // Writes `texture` (or, when null, a capture of the screen at the end of this frame) as
  // the share file, then shares it with the text and the store address. A `saveOriginal`
  // puts "Save original size" on the sheet, which calls it.
  void ShareScreenshotWithText(const engine::Texture* texture,
                               std::function<void()> saveOriginal = {});
  // Waits for the file (tested at once, then every 0.05 s), then opens the share sheet on it.
  engine::Task delayedShare(std::string screenShotPath, std::function<void()> saveOriginal = {});

  // Captures the screen at the end of this frame into a stamped file and shares it.
  void Screenshot();
  engine::Task GetScreenshot();
  void Save_Screenshot(const engine::Texture& screenshot);
  engine::Task DelayedShare_Image(std::string screenShotPath);

  // Deletes every PNG file directly in the data folder; subfolders are left alone.
  void Clear_SavedScreenShots();

  // The share file's path: the data folder and the share file's name.
  std::string shareFilePath() const;

 protected:
  void start() override;

 private:
  // The last step of both shares: the share sheet opens on the file.
  void openShareSheet(const std::string& path, std::string subject, std::string text,
                      std::function<void()> saveOriginal = {});
  std::string fileName() const;
  // The data folder as an absolute path.
  std::string dataFolder() const;
  // A share file that cannot be written: the user is told, nothing waits for it.
  void shareFailed(const std::string& why);
};

}  // namespace tessera
