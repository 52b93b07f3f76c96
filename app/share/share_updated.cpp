// SPDX-License-Identifier: Apache-2.0
#include "app/share/share_updated.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/screens/toast.h"
#include "app/share/share_sheet.h"
#include "engine/core/translate.h"
#include "engine/gfx/png_codec.h"
#include "engine/runtime/engine.h"

namespace tessera {
namespace {

// Gets a picture into a file and opens the share sheet on it, by two routes.
// ShareScreenshotWithText replaces the one share file with the given texture or a screen capture;
// Screenshot reads the screen at the end of the frame and writes a stamped file. Each route then
// starts a task that waits until its file exists and calls openShareSheet. An error in removing,
// reading, encoding or writing goes to shareFailed, and no waiting task is started.
constexpr const char* kShareFailedMessage = N_("Could not share, try again ");
constexpr float kShareFailedSeconds = 3.0f;

}  // namespace

ShareUpdated::~ShareUpdated() {
  // Another component may have started since and taken the pointer, so it is cleared only if it is
  // still this one.
  if (instance == this) instance = nullptr;
}

void ShareUpdated::start() {
  instance = this;
}

std::string ShareUpdated::fileName() const {
  return share::isPlainFileName(ScreenshotName) ? ScreenshotName
                                                : std::string(share::kDefaultScreenshotName);
}

std::string ShareUpdated::dataFolder() const {
  if (!services.storage) return {};
  // Absolute, since the path is handed to other programs that run in other folders.
  const std::filesystem::path data = services.storage->data_dir();
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(data, ec);
  // If the absolute path cannot be found, the folder is used as storage gave it. The normalizing
  // works on the text alone and does not touch the disk.
  return (ec ? data : absolute).lexically_normal().string();
}

std::string ShareUpdated::shareFilePath() const {
  return dataFolder() + "/" + fileName();
}

void ShareUpdated::shareFailed(const std::string& why) {
  std::fprintf(stderr, "tessera: cannot share: %s\n", why.c_str());
  if (Toast::current) Toast::current->Show(kShareFailedMessage, kShareFailedSeconds);
}

void ShareUpdated::ShareScreenshotWithText(const engine::Texture* texture,
                                           std::function<void()> saveOriginal) {
  // Set before the task starts, because delayedShare reads the address from this member when it
  // builds the text.
  url = share::sharedAddress();
  engine::Storage* storage = services.storage;
  if (!storage) return;
  const std::string path = shareFilePath();
  // Only the last shared picture is kept; and a capture must not find the old file.
  if (storage->exists(path))
    if (auto removed = storage->remove(path); !removed) return shareFailed(removed.error().message);
  if (!texture || texture->empty()) {
    if (!services.screen) return;
    // Nothing is returned here to tell when the capture is written; the task started below learns
    // it from the file appearing.
    services.screen->capture_to_file(path);
  } else {
    // The texture is encoded and written before this method returns, so the caller need not keep
    // it alive for the waiting task.
    auto png = engine::encode_png(*texture);
    if (!png) return shareFailed(png.error().message);
    if (auto written = storage->write_all(path, png.value()); !written)
      return shareFailed(written.error().message);
  }
  engine().start(object(), delayedShare(path, std::move(saveOriginal)));
}

// The path is taken by value so that it lives in the coroutine's frame; a reference to the
// caller's string would dangle after the first wait.
engine::Task ShareUpdated::delayedShare(std::string screenShotPath,
                                        std::function<void()> saveOriginal) {
  while (!services.storage->exists(screenShotPath)) co_await engine::seconds(kFileTestSeconds);
  openShareSheet(screenShotPath, services.productName, share::shareText(url),
                 std::move(saveOriginal));
}

void ShareUpdated::Screenshot() {
  engine().start(object(), GetScreenshot());
}

engine::Task ShareUpdated::GetScreenshot() {
  co_await engine::end_of_frame();
  if (!services.screen) co_return;
  auto screen = services.screen->read_screen();
  if (!screen) {
    shareFailed(screen.error().message);
    co_return;
  }
  engine::Texture& shot = screen.value();
  shot.apply();
  // Passing a reference to this coroutine's local is fine, as Save_Screenshot has written the
  // pixels out by the time it returns.
  Save_Screenshot(shot);
}

void ShareUpdated::Save_Screenshot(const engine::Texture& screenshot) {
  if (!services.storage || !services.clock) return;
  // The stamp counts whole seconds, so two captures within one second get the same path.
  const std::string path =
      dataFolder() + "/" + share::captureStamp(services.clock->now()) + "_" + fileName();
  auto png = engine::encode_png(screenshot);
  if (!png) return shareFailed(png.error().message);
  if (auto written = services.storage->write_all(path, png.value()); !written)
    return shareFailed(written.error().message);
  engine().start(object(), DelayedShare_Image(path));
}

engine::Task ShareUpdated::DelayedShare_Image(std::string screenShotPath) {
  while (!services.storage->exists(screenShotPath)) co_await engine::seconds(kFileTestSeconds);
  // No saveOriginal is passed, so the sheet hides its "Save original size" button for a screen
  // capture.
  openShareSheet(screenShotPath, engine::tr(share::kCaptureSubject.data()),
                 engine::tr(share::kCaptureText.data()));
}

void ShareUpdated::openShareSheet(const std::string& path, std::string subject, std::string text,
                                  std::function<void()> saveOriginal) {
  if (sheet) sheet->open({path, std::move(subject), std::move(text), {}}, std::move(saveOriginal));
}

void ShareUpdated::Clear_SavedScreenShots() {
  engine::Storage* storage = services.storage;
  if (!storage) return;
  const std::string data = dataFolder();
  // A file that cannot be deleted is logged and the loop goes on with the rest.
  for (const std::string& name : storage->list(data, "*.png"))
    if (auto removed = storage->remove(data + "/" + name); !removed)
      std::fprintf(stderr, "tessera: cannot delete %s: %s\n", name.c_str(),
                   removed.error().message.c_str());
}

}  // namespace tessera
