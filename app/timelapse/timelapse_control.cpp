// SPDX-License-Identifier: Apache-2.0
#include "app/timelapse/timelapse_control.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/audio/music_manager.h"
#include "app/screens/toast.h"
#include "app/screens/video_tutorial.h"
#include "app/share/share_names.h"
#include "app/share/share_sheet.h"
#include "app/share/share_updated.h"
#include "app/timelapse/timelapse_frames.h"
#include "engine/core/translate.h"
#include "engine/gfx/png_codec.h"
#include "engine/runtime/engine.h"

namespace tessera {
namespace {

void playClick() {
  if (MusicManager::musicController) MusicManager::musicController->click();
}

}  // namespace

TimelapseControl::~TimelapseControl() {
  if (!job_) return;
  // The path is copied first because it is needed after the job is gone, and the file is removed
  // last because the render may write to it until it has stopped.
  const std::filesystem::path unfinished = job_->file();
  job_.reset();  // stops the render and waits for it
  discard(unfinished);
}

void TimelapseControl::discard(const std::filesystem::path& file) const {
  // Half a video, or one that failed, is of no use to anyone.
  if (!services.sharing.storage) return;
  if (auto removed = services.sharing.storage->remove(file.string()); !removed)
    std::fprintf(stderr, "tessera: %s\n", removed.error().message.c_str());
}

// Needs storage, which makeTimelapse() checks before it calls this. The path is made absolute
// where possible and otherwise kept relative as storage gave it.
std::string TimelapseControl::dataPath(const std::string& name) const {
  const std::filesystem::path data = services.sharing.storage->data_dir();
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(data, ec);
  return ((ec ? data : absolute) / name).lexically_normal().string();
}

void TimelapseControl::tell(const std::string& message) const {
  if (Toast::current) Toast::current->Show(message, kMessageSeconds);
}

void TimelapseControl::makeTimelapse() {
  if (job_) return;  // one render at a time; the bar shows how far it is
  playClick();
  std::unique_ptr<engine::VideoEncoder> encoder =
      services.makeEncoder ? services.makeEncoder() : nullptr;
  auto kind = encoder
                  ? encoder->kind()
                  : engine::Result<engine::VideoKind>(engine::fail("this build makes no videos"));
  if (!kind) {
    std::fprintf(stderr, "tessera: no time-lapse: %s\n", kind.error().message.c_str());
    tell(N_("No video encoder here "));
    return;
  }
  std::optional<TimelapseSource> board = source ? source() : std::nullopt;
  if (!board || board->colorLayer.empty() || !services.sharing.storage) return;
  finishedPicture_ = engine::Texture(board->colorLayer.width(), board->colorLayer.height());
  for (int y = 0; y < finishedPicture_.height(); ++y)
    for (int x = 0; x < finishedPicture_.width(); ++x)
      finishedPicture_.set_pixel(x, y,
                                 TimelapseCanvas::finishedLook(board->colorLayer, board->grey,
                                                               x + y * finishedPicture_.width()));
  // A video the gallery did not take stays in the data folder: the next one gets a new name.
  std::string file;
  for (int n = 1; n <= kMaxRenderFiles && (file.empty() || services.sharing.storage->exists(file));
       ++n)
    file = dataPath(std::string(kRenderName) + (n == 1 ? "" : "-" + std::to_string(n)) + "." +
                    kind->extension);
  if (services.sharing.storage->exists(file)) {
    std::fprintf(stderr, "tessera: no time-lapse: %d unsaved ones fill the data folder\n",
                 kMaxRenderFiles);
    tell(kFailedMessage);
    return;
  }
  // A first run may not have made the data folder yet.
  if (auto made =
          services.sharing.storage->create_dirs(std::filesystem::path(file).parent_path().string());
      !made) {
    std::fprintf(stderr, "tessera: no time-lapse: %s\n", made.error().message.c_str());
    tell(kFailedMessage);
    return;
  }
  job_ = std::make_unique<TimelapseJob>(std::move(*board), std::move(encoder), file);
  showProgress(0);
}

void TimelapseControl::showProgress(float share) {
  if (progress) progress->set_active(true);
  if (progressFill) progressFill->set_fill_amount(share);
  if (progressLabel)
    progressLabel->text = engine::format(_("Time-lapse %d %%"), static_cast<int>(share * 100));
}

void TimelapseControl::update() {
  if (!job_) return;
  if (!job_->done()) {
    showProgress(job_->progress());
    engine().keep_awake();  // the encoder thread reports its progress and its end
    return;
  }
  finished();
}

void TimelapseControl::finished() {
  // Moving the job out empties job_, so update() does not finish it twice and a new render can
  // start; the local pointer frees the job on every way out.
  const std::unique_ptr<TimelapseJob> job = std::move(job_);
  if (progress) progress->set_active(false);
  const std::filesystem::path made = job->file();
  if (!job->result()) {
    std::fprintf(stderr, "tessera: the time-lapse failed: %s\n",
                 job->result().error().message.c_str());
    discard(made);
    tell(kFailedMessage);
    return;
  }
  // The rendered file is the video to play unless the gallery takes it. Without a gallery or a
  // clock the save is skipped, with no message, and the panel opens on this file.
  video_ = made;
  const ShareServices& s = services.sharing;
  if (s.gallery && s.clock) {
    // extension() includes the dot and galleryFileName() adds its own, so ".mp4", for example, is
    // cut to "mp4".
    const std::string extension = made.extension().string().substr(1);
    auto saved = s.gallery->save_video(
        made, s.productName, share::galleryFileName(s.productName, s.clock->now(), extension));
    if (saved) {
      // video_ must point to the gallery's file before the local one is removed, or the panel
      // would open a path that no longer exists.
      video_ = saved.value();
      discard(made);  // the album has it now
      tell(kSavedMessage);
    } else {
      // The video stays in the data folder: it still plays and can be shared from there.
      std::fprintf(stderr, "tessera: cannot save the time-lapse to the gallery: %s\n",
                   saved.error().message.c_str());
      tell(kGalleryFailedMessage);
    }
  }
  openPanel();
}

void TimelapseControl::openPanel() {
  auto* player = panel ? panel->get<VideoTutorial>() : nullptr;
  if (!player) return;
  // Without a player (or with a video it cannot open) the panel still opens, to share from.
  player->videoPlayer = services.makePlayer ? services.makePlayer() : nullptr;
  if (player->videoPlayer) {
    player->videoPlayer->set_looping(true);
    if (auto opened = player->videoPlayer->open(video_); !opened)
      std::fprintf(stderr, "tessera: %s\n", opened.error().message.c_str());
  }
  // Set to null when there is no player, so that the frame of an earlier video does not stay on
  // the screen.
  if (screen) screen->texture = player->videoPlayer ? player->videoPlayer->frame() : nullptr;
  player->openingTutorialPanel();
}

void TimelapseControl::closePanel() {
  if (auto* player = panel ? panel->get<VideoTutorial>() : nullptr) player->closeTutorialPanel();
}

void TimelapseControl::shareVideo() {
  playClick();
  ShareUpdated* sharing = ShareUpdated::instance;
  if (video_.empty() || !sharing || !sharing->sheet) return;
  // The sheet shows the finished picture beside the video it shares.
  std::filesystem::path preview;
  if (services.sharing.storage && !finishedPicture_.empty())
    if (auto png = engine::encode_png(finishedPicture_)) {
      const std::string path = sharing->shareFilePath();
      if (services.sharing.storage->write_all(path, png.value())) preview = path;
    }
  sharing->sheet->open(
      {video_, services.sharing.productName, share::shareText(share::sharedAddress()), preview});
}

}  // namespace tessera
