// SPDX-License-Identifier: Apache-2.0
#include "app/share/share_sheet.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "app/screens/toast.h"
#include "app/screens/ui_kit.h"
#include "app/share/share_names.h"
#include "app/share/share_updated.h"
#include "engine/core/translate.h"
#include "engine/gfx/png_codec.h"
#include "engine/runtime/engine.h"
#include "engine/ui/rect_transform.h"

namespace tessera {
namespace {

// Runs the share sheet from opening to the outcome of the chosen action. open() stores the
// request, fills the controls and slides the card up; close() clears open_ at once, but the panel
// is hidden only when the slide down has ended. choose() and chooseSaveOriginal() act only while
// open_ is set, and close the sheet before they start their work. An action's outcome comes back
// through a callback to told(), while update() keeps polling the service whether or not the sheet
// is showing.
const engine::Color kOffGlyph{0.45f, 0.45f, 0.47f, 0.6f};

}  // namespace

bool shareSheetOpen() {
  const ShareUpdated* sharing = ShareUpdated::instance;
  return sharing && sharing->sheet && sharing->sheet->isOpen();
}

bool closeShareSheet() {
  // A sheet that is still sliding down already counts as closed, so this returns false during that
  // slide.
  if (!shareSheetOpen()) return false;
  ShareUpdated::instance->sheet->close();
  return true;
}

void ShareSheet::open(engine::ShareRequest request, std::function<void()> saveOriginal) {
  request_ = std::move(request);
  saveOriginal_ = std::move(saveOriginal);
  // The member needs this-> because the parameter has the same name and has just been moved from.
  // An empty function hides the button left over from an earlier request.
  if (this->saveOriginal) this->saveOriginal->set_active(static_cast<bool>(saveOriginal_));
  if (service) service->offer(request_);
  if (subject) subject->text = request_.subject;
  if (message)
    message->text =
        messageLineChars ? share::sheetLines(request_.text, messageLineChars) : request_.text;
  showPicture();
  refreshActions();
  open_ = true;
  if (panel) panel->set_active(true);
  if (card) {
    auto* rect = card->get<engine::RectTransform>();
    // An opening rises from below the window; one that interrupts a closing rises from where
    // the card is.
    if (rect && slide_ == 0) {
      const engine::Vec2 at = rect->anchored_position();
      rect->set_anchored_position({at.x, cardRestY - rect->size().y - 100});
    }
    slideTo(cardRestY, kOpenSeconds, false);
  }
}

void ShareSheet::close() {
  // A second call during the slide down returns here and does not start the slide again.
  if (!open_) return;
  open_ = false;
  auto* rect = card ? card->get<engine::RectTransform>() : nullptr;
  if (!rect) {
    if (panel) panel->set_active(false);
    return;
  }
  // Far enough down to clear the window: with a rest position of -48 and a height of 1240 the
  // target is -1388, which puts the card's top edge at -148. open() starts its rise from the same
  // place.
  slideTo(cardRestY - rect->size().y - 100, kCloseSeconds, true);
}

void ShareSheet::slideTo(float y, float seconds, bool hideAtEnd) {
  auto* rect = card->get<engine::RectTransform>();
  if (!rect) return;
  // The old slide must stop first, or two tweens would set the card's position in turn, and the
  // end of a closing could hide a panel that has been opened again.
  if (slide_ != 0) engine().tweens().cancel(slide_);
  const engine::Vec2 from = rect->anchored_position();
  auto weakRect = rect->weak_as(rect);
  engine::TweenOptions options;
  options.ease = hideAtEnd ? engine::Ease::Linear : engine::Ease::ExpoOut;
  // The component is held weakly, as it may be gone when the tween ends. Setting slide_ back to 0
  // tells open() that no slide is running.
  options.on_complete = [self = weak_as(this), hideAtEnd] {
    if (!self) return;
    self->slide_ = 0;
    if (hideAtEnd && self->panel) self->panel->set_active(false);
  };
  slide_ = engine().tweens().value(
      *card, from.y, y, seconds,
      [weakRect, x = from.x](float v) {
        if (auto* r = weakRect.get()) r->set_anchored_position({x, v});
      },
      std::move(options));
}

void ShareSheet::showPicture() {
  if (!picture) return;
  // Cleared before anything can fail, so a missing or unreadable file shows the plain placeholder
  // and not the previous request's picture.
  picture->sprite.reset();
  picture->color = kit::kTrack;
  if (!storage) return;
  const auto& shown = request_.preview.empty() ? request_.file : request_.preview;
  const auto bytes = storage->read_all(shown.string());
  auto texture = std::make_shared<engine::Texture>();
  if (bytes.empty() || !engine::decode_png(bytes, *texture).ok()) return;
  texture->set_filter(engine::Filter::Point);  // one pixel a cell: keep the cells sharp
  picture->sprite = engine::Sprite::whole(texture);
  picture->preserve_aspect = true;
  picture->color = engine::Color::white();
}

void ShareSheet::refreshActions() {
  for (Action& a : actions) {
    const engine::ShareAvailability can =
        service ? service->availability(a.action) : engine::ShareAvailability{false, _("not here")};
    if (a.button) a.button->interactable = can.available;
    if (a.face) a.face->color = can.available ? engine::Color::white() : kit::kTrack;
    if (a.glyph) a.glyph->color = can.available ? kit::kInk : kOffGlyph;
    if (a.caption) a.caption->color = can.available ? kit::kInk : kit::kMuted;
    if (a.reason) a.reason->text = can.available ? std::string() : can.reason;
  }
}

void ShareSheet::choose(engine::ShareAction action) {
  if (!open_ || !service) return;
  const Action* chosen = nullptr;
  for (const Action& a : actions)
    if (a.action == action) chosen = &a;
  // The button's state is checked here too, so a call from elsewhere cannot run an action that
  // refreshActions() has turned off.
  if (!chosen || (chosen->button && !chosen->button->interactable)) return;
  const std::string label = chosen->label;
  const engine::ShareRequest request = request_;
  close();
  service->perform(action, request,
                   [self = weak_as(this), action, label](engine::Result<void> outcome) {
                     if (self) self->told(action, label, std::move(outcome));
                   });
}

void ShareSheet::chooseSaveOriginal() {
  if (!open_ || !saveOriginal_) return;
  // Called through a copy, since the function may open the sheet again and so replace
  // saveOriginal_ while it is still running.
  const std::function<void()> save = saveOriginal_;
  close();
  save();
}

void ShareSheet::told(engine::ShareAction action, const std::string& label,
                      engine::Result<void> outcome) {
  if (!outcome) {
    std::fprintf(stderr, "tessera: %s failed: %s\n", label.c_str(),
                 outcome.error().message.c_str());
    if (Toast::current)
      Toast::current->Show(engine::format(_("%1$s failed: %2$s"), engine::tr(label.c_str()),
                                          outcome.error().message.c_str()),
                           kMessageSeconds);
    return;
  }
  // Success is announced for a copied picture alone; other actions end without a message.
  if (action == engine::ShareAction::CopyImage && Toast::current)
    Toast::current->Show(kCopiedMessage, kMessageSeconds);
}

void ShareSheet::update() {
  if (!service) return;
  service->poll();
  // The programs an action started are asked now and then whether they have ended.
  if (service->waiting()) engine().wake_after(kPollSeconds);
}

}  // namespace tessera
