// SPDX-License-Identifier: Apache-2.0
// Every save the app makes, with one step of it failing as a full disk, a read-only folder, a
// lost permission or a failing disk makes it fail: the files that were there stay as they
// were, no temporary file is left, and the failure is told.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "app/board/main_screen.h"
#include "app/capture/capture_files.h"
#include "app/share/share_names.h"
#include "app/share/share_sheet.h"
#include "app/share/share_updated.h"
#include "backends/desktop/files/atomic_file.h"
#include "backends/desktop/files/file_preferences.h"
#include "backends/desktop/files/file_storage.h"
#include "backends/desktop/share/pictures_gallery.h"
#include "engine/ui/canvas_group.h"
#include "tests/unit/app/doubles/platform_doubles.h"
#include "tests/unit/app/doubles/share_doubles.h"
#include "tests/unit/app/game_manager/board_rig.h"
#include "tests/unit/desktop/files/faulty_file_ops.h"
#include "tests/unit/desktop/files/stderr_capture.h"
#include "tests/unit/desktop/files/temp_dir.h"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::vector<uint8_t>>;

// Every file under `root`, by path relative to it.
Files snapshot(const fs::path& root) {
  Files files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file())
      files[e.path().lexically_relative(root).string()] =
          desktop::read_file(e.path()).value_or(std::vector<uint8_t>{});
  return files;
}

// Temporary files of either writer (the atomic one and the gallery's).
std::vector<std::string> temporaryFiles(const Files& files) {
  std::vector<std::string> found;
  for (const auto& [path, bytes] : files) {
    const std::string name = fs::path(path).filename().string();
    if (desktop::atomic_temp_pid(name) || name.starts_with(".new.")) found.push_back(path);
  }
  return found;
}

// The board of BoardRig over real files: a FileStorage and a Pictures folder in a temporary
// folder, written through `ops`.
class FileBoard {
 public:
  TempDir dir;
  FaultyFileOps ops;
  desktop::FileStorage storage{dir / "data", ops};
  desktop::PicturesGallery gallery{dir / "Pictures", ops};
  MemoryPreferences prefs;
  MemoryResources resources;
  RecordingDevice audio;
  RecordingShare share;
  RecordingScreen screen{storage};
  FixedClock clock;
  ScriptedPermissions permissions;
  engine::Engine engine;
  Art art = fourColours();
  GameManager* gm = nullptr;

  FileBoard() {
    GlobalValues::resetForRun();
    GlobalValues::initializeListOfList();
    GlobalValues::listofList[0].resize(1);
    prefs.values["IsUserLearning"] = 1;
    resources.anySound = true;
    resources.files["List/0/Color/0"] = png(art.texture());
    resources.files["List/0/Grey/0"] = png(art.grey());
    engine.ui().set_window_size({1080, 1920});
    engine::Object& music = makeMusicObject(engine.scene().root(), {&prefs, &resources, &audio});
    engine.scene().keep_across_screens(music);
    const ShareServices sharing{&storage, &share,       &gallery, &screen,
                                &clock,   &permissions, "Tessera"};
    registerMainScreen(
        engine, {&engine.input(), &resources, &storage, &prefs, &engine.ui(), {}, sharing, {}});
    EXPECT_TRUE(engine.load("Main").ok());
    engine.frame(BoardRig::kFrame);
    engine.frame(BoardRig::kFrame);
    gm = engine.scene().root().get_in_children<GameManager>();
    EXPECT_NE(gm, nullptr);
    if (ShareUpdated* component = ShareUpdated::instance) {
      component->services = sharing;
      component->sheet->service = &share;
      component->sheet->storage = &storage;
    }
  }
  ~FileBoard() { GlobalValues::resetForRun(); }

  // Paints cell (x, y) with the selected colour.
  void tap(int x, int y) {
    const engine::Vec3 p = gm->spriteController->position();
    const engine::Vec3 world{p.x - gm->offset.x + static_cast<float>(x) + 0.5f,
                             p.y - gm->offset.y + static_cast<float>(y) + 0.5f, 0};
    const engine::Vec2 at = gm->mainCamera->world_to_screen(world).xy();
    engine.input().press(0, at);
    engine.frame(BoardRig::kFrame);
    engine.input().release(0, at);
    engine.frame(BoardRig::kFrame);
  }
  std::string toast() {
    engine::Object* t = engine.scene().root().find("UI/Toast");
    const bool shown = t && t->get<engine::CanvasGroup>()->alpha > 0;
    return shown ? widgets::text(*engine.scene().root().find("UI/Toast/Message")) : "";
  }
};

enum class Kind { Progress, Thumbnail, Preferences, CameraColour, CameraGreyscale, Share, Gallery };

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Progress:
      return "progress";
    case Kind::Thumbnail:
      return "thumbnail";
    case Kind::Preferences:
      return "preferences";
    case Kind::CameraColour:
      return "camera_colour";
    case Kind::CameraGreyscale:
      return "camera_greyscale";
    case Kind::Share:
      return "share";
    case Kind::Gallery:
      return "gallery";
  }
  return "?";
}

void PrintTo(Kind kind, std::ostream* os) {
  *os << kindName(kind);
}

const char* errorName(int error) {
  switch (error) {
    case EIO:
      return "EIO";
    case ENOSPC:
      return "ENOSPC";
    case EROFS:
      return "EROFS";
    case EACCES:
      return "EACCES";
  }
  return "other";
}

using FaultCase = std::tuple<Kind, std::string, int>;  // what is saved, the failing step, errno

// Whether `path` is a temporary file of the file named `name` in the folder named `folder`.
auto temporaryOf(std::string folder, std::string name) {
  return [folder, name](std::string_view path) {
    const fs::path p(path);
    const std::string file = p.filename().string();
    return p.parent_path().filename() == folder &&
           (name.empty() ? file.starts_with(".new.") : file.starts_with("." + name + ".tmp."));
  };
}

// What a save left: the files before and after it, and what it told.
struct Outcome {
  Files before, after;
  std::string told;    // the toast or the error returned
  std::string logged;  // stderr
  bool reached = false;
};

// The progress file and thumbnail as the board saves them when it is left: the first save
// works, the second (one more cell painted) meets the fault.
Outcome saveBoard(Kind kind, const std::string& step, int error) {
  FileBoard b;
  Outcome o;
  b.tap(0, 0);
  suspendBoard(b.engine);
  b.tap(1, 0);
  o.before = snapshot(b.dir.path());
  b.ops.fail_step = step;
  b.ops.error = error;
  b.ops.fail_on = kind == Kind::Progress ? temporaryOf("0", "0c.png") : temporaryOf("0", "0.png");
  StderrCapture err;
  b.gm->back();
  b.engine.frame(BoardRig::kFrame);
  o.logged = err.text();
  o.told = b.toast();
  o.reached = b.ops.failed;
  o.after = snapshot(b.dir.path());
  if (kind == Kind::Progress) {
    EXPECT_EQ(b.engine.current_screen(), "Main") << "a board whose save failed stays";
  }
  return o;
}

// Sharing and saving to the gallery from the board, over an earlier share file and a
// picture already under the name the gallery save picks first.
Outcome exportBoard(Kind kind, const std::string& step, int error) {
  FileBoard b;
  Outcome o;
  b.tap(0, 0);
  write_text(b.dir / "data/screenshot.png", "the last share");
  fs::create_directories(b.dir / "Pictures/Tessera");
  write_text(b.dir / "Pictures/Tessera" / share::galleryFileName("Tessera", b.clock.time),
             "saved before");
  o.before = snapshot(b.dir.path());
  b.ops.fail_step = step;
  b.ops.error = error;
  b.ops.fail_on =
      kind == Kind::Share ? temporaryOf("data", "screenshot.png") : temporaryOf("Tessera", "");
  StderrCapture err;
  if (kind == Kind::Share)
    b.gm->share();
  else
    b.gm->savetoGallery();
  b.engine.frame(BoardRig::kFrame);
  o.logged = err.text();
  o.told = b.toast();
  o.reached = b.ops.failed;
  o.after = snapshot(b.dir.path());
  EXPECT_TRUE(b.share.offered.empty()) << "no sheet opens on a file that is not there";
  return o;
}

Outcome savePreferences(const std::string& step, int error) {
  TempDir dir;
  FaultyFileOps ops;
  desktop::FilePreferences prefs(dir / "preferences", ops);
  EXPECT_TRUE(prefs.set_int("counter", 1).ok());
  Outcome o;
  o.before = snapshot(dir.path());
  ops.fail_step = step;
  ops.error = error;
  ops.fail_on = temporaryOf(dir.path().filename().string(), "preferences");
  StderrCapture err;
  if (auto saved = prefs.set_int("counter", 2); !saved) o.told = saved.error().message;
  o.logged = err.text();
  o.reached = ops.failed;
  o.after = snapshot(dir.path());
  EXPECT_EQ(prefs.get_int("counter", 0), 2) << "the value holds for this run";
  return o;
}

// Camera picture 1 written beside picture 0.
Outcome saveCameraPicture(Kind kind, const std::string& step, int error) {
  TempDir dir;
  FaultyFileOps ops;
  desktop::FileStorage storage(dir.path(), ops);
  const Art art = fourColours();
  EXPECT_TRUE(writeCameraPicture(storage, 0, art.texture(), art.grey()).ok());
  Outcome o;
  o.before = snapshot(dir.path());
  ops.fail_step = step;
  ops.error = error;
  ops.fail_on = temporaryOf(kind == Kind::CameraColour ? "Color" : "Greyscale", "1.png");
  StderrCapture err;
  if (auto saved = writeCameraPicture(storage, 1, art.texture(), art.grey()); !saved)
    o.told = saved.error().message;
  o.logged = err.text();
  o.reached = ops.failed;
  o.after = snapshot(dir.path());
  return o;
}

Outcome save(Kind kind, const std::string& step, int error) {
  switch (kind) {
    case Kind::Progress:
    case Kind::Thumbnail:
      return saveBoard(kind, step, error);
    case Kind::Share:
    case Kind::Gallery:
      return exportBoard(kind, step, error);
    case Kind::Preferences:
      return savePreferences(step, error);
    case Kind::CameraColour:
    case Kind::CameraGreyscale:
      return saveCameraPicture(kind, step, error);
  }
  return {};
}

// Files a failed save changes on purpose: the progress file, written before its thumbnail
// failed, and the last share file, which a share removes before it writes its own.
std::string changedOnPurpose(Kind kind) {
  if (kind == Kind::Thumbnail) return "data/List/0/0c.png";
  if (kind == Kind::Share) return "data/screenshot.png";
  return "";
}

// What the user is told: the toast where the app has one for it, else (in the error
// returned) the reason. The thumbnail's failure is on the log only: the painting is safe.
std::optional<std::string> expectedTold(Kind kind, int error) {
  switch (kind) {
    case Kind::Progress:
      return GameManager::kSaveFailedMessage;
    case Kind::Share:
      return "Could not share, try again ";
    case Kind::Gallery:
      return GameManager::kGalleryFailedMessage;
    case Kind::Thumbnail:
      return std::nullopt;
    default:
      return std::strerror(error);
  }
}

class SaveFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SaveFaults, KeepTheOldFilesLeaveNoTemporaryFileAndAreTold) {
  const auto& [kind, step, error] = GetParam();
  const Outcome o = save(kind, step, error);
  ASSERT_TRUE(o.reached) << "the save never came to the failing step";
  ASSERT_FALSE(o.before.empty());

  EXPECT_EQ(temporaryFiles(o.after), std::vector<std::string>{});
  const std::string changed = changedOnPurpose(kind);
  for (const auto& [path, bytes] : o.before) {
    if (path == changed) continue;
    ASSERT_TRUE(o.after.count(path)) << path << " is gone";
    EXPECT_TRUE(o.after.at(path) == bytes) << path << " changed";
  }
  for (const auto& [path, bytes] : o.after)
    EXPECT_TRUE(o.before.count(path)) << path << " was made by a failed save";
  if (kind == Kind::Thumbnail) {
    ASSERT_TRUE(o.after.count(changed));
    EXPECT_EQ(decoded(o.after.at(changed)).get_pixel(1, 0), kRed)
        << "the progress file holds the cell painted last";
  }

  const auto told = expectedTold(kind, error);
  if (kind == Kind::Progress || kind == Kind::Share || kind == Kind::Gallery) {
    EXPECT_EQ(o.told, *told);
  } else if (told) {
    EXPECT_NE(o.told.find(*told), std::string::npos) << o.told;
  }
  EXPECT_NE(o.logged.find(std::strerror(error)), std::string::npos) << o.logged;
}

std::string caseName(const ::testing::TestParamInfo<FaultCase>& info) {
  const auto& [kind, step, error] = info.param;
  return std::string(kindName(kind)) + "_" + step + "_" + errorName(error);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, SaveFaults,
    ::testing::Combine(::testing::Values(Kind::Progress, Kind::Thumbnail, Kind::Preferences,
                                         Kind::CameraColour, Kind::CameraGreyscale, Kind::Share,
                                         Kind::Gallery),
                       ::testing::Values("open", "write", "fsync", "close", "rename"),
                       ::testing::Values(EIO, ENOSPC, EROFS, EACCES)),
    caseName);

}  // namespace
}  // namespace tessera::testing
