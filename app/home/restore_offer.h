// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <memory>
#include <string>

#include "app/board/recovered_painting.h"
#include "app/screens/animation_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/services/recovery_store.h"
#include "engine/services/storage.h"

namespace tessera {

// Home's offer of a painting that the last session could not save: "Restore the painting from
// your last session?", naming the picture. Restore opens the picture's board, which puts the
// painting on it and saves it; Discard removes it. Several kept paintings are offered one
// after the other.
class RestoreOffer : public engine::Component {
 public:
  static constexpr const char* kQuestion = kRestoreQuestion;
  static constexpr float kOlderKeptSeconds = 3.0f;

  // Set in the layout.
  engine::Object* panel = nullptr;
  engine::RecoveryStore* recovery = nullptr;
  const engine::Storage* storage = nullptr;  // camera pictures are offered while they exist
  std::unique_ptr<AnimationManager> animationManager = std::make_unique<AnimationManager>();

  void yes();
  void no();
  // The offer is up (also while it shrinks away).
  bool showing() const;

 protected:
  void start() override;

 private:
  // Opens the offer for the first kept painting whose picture exists; false when none.
  bool offerNext();
  void click();
  bool answered_ = false;
  std::string name_;
  PictureRef picture_;
};

// The offer's panel on Home's canvas with its controller; hidden until it has something.
RestoreOffer& makeRestoreOffer(engine::Object& canvas, engine::RecoveryStore* recovery,
                               const engine::Storage* storage);

}  // namespace tessera
