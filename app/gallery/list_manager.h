// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <string_view>

#include "app/capture/camera_control.h"
#include "app/gallery/list_filter.h"
#include "app/gallery/simple_demo.h"
#include "app/screens/animation_manager.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/services/preferences.h"
#include "engine/services/url_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace tessera {

class KeysOverlay;

// The picture list screen's controller, on the screen's main camera object. It counts the
// screen's openings (the rating request comes on the third), switches between the list and
// the camera view, runs the back routes, and owns the rating and delete panels.
//
// list_manager.cpp: start, back routes, the camera view. list_manager_panels.cpp: the panels.
class ListManager : public engine::Component {
 public:
  // The opening of the screen in a run that asks for a rating.
  static constexpr int32_t kRatingOpening = 3;

  // Set in the layout.
  SimpleDemo* simpleDemo = nullptr;
  engine::Object* canvas = nullptr;  // the camera view; active exactly while it is open
  engine::Object* galleryObject = nullptr;
  CameraControl* cameraController = nullptr;
  engine::Object* cameraObject = nullptr;  // the camera mode's part of the list view
  // Camera mode with no pictures yet: what to do, and a button to the camera. Shown in place
  // of the hint while the list is on screen.
  engine::Object* emptyObject = nullptr;
  engine::RectTransform* scroller = nullptr;
  engine::Object* scrollBar = nullptr;  // beside the grid; shows and hides with it
  engine::Object* ratingPanel = nullptr;
  engine::Object* deletePanel = nullptr;
  AnimationManager* animationManager = nullptr;
  engine::Object* filters = nullptr;             // the chips' row
  std::array<engine::Button*, 4> filterChips{};  // in kListFilters order

  // Services, set by the screen.
  const engine::Input* input = nullptr;  // the back key
  KeysOverlay* keysOverlay = nullptr;    // the "?" list of keys, stepped first
  engine::Preferences* preferences = nullptr;
  engine::UrlOpener* urlOpener = nullptr;

  // The screen's back button: click sound, then the back action.
  void back();
  void startCapturing();

  void noRating();
  void yesRating();
  void openDeletePanel();
  void closeDeletePanel();
  void deleteTexture();

  // Shows only the pictures of a catalogue list that pass `filter`, from the top; the chip of
  // the filter stands out.
  void setFilter(ListFilter filter);

  void panelCloseAnimation(engine::Object& panel);
  void setActiveFalse(engine::Object& panel);

 protected:
  void start() override;
  void update() override;

 private:
  enum class Via { BackButton, BackKey };
  void backAction(Via via);
  void loadScreen(std::string_view name);
  void switchIfSeveralCameras();
  // Shows the empty list's message exactly when it applies.
  void showEmptyList();
  // Set while a panel shrinks: the buttons that end it act only once, however often pressed.
  bool* closingFlag(const engine::Object& panel);

  bool ratingClosing_ = false;
  bool deleteClosing_ = false;
};

}  // namespace tessera
