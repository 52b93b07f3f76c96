// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/cell_view.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/catalogue/global_values.h"
#include "app/catalogue/loading_script.h"
#include "app/gallery/camera_thumbnail.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tessera {
namespace {

// The list picture at k, if it has a texture; pixel art stays sharp at any size.
std::optional<engine::Sprite> pictureAt(const std::vector<engine::Sprite>& list, int32_t k) {
  if (k < 0 || static_cast<std::size_t>(k) >= list.size()) return std::nullopt;
  const engine::Sprite& s = list[static_cast<std::size_t>(k)];
  if (!s.texture) return std::nullopt;
  // The filter is set on the texture itself, which the returned copy of the sprite shares with the
  // list.
  s.texture->set_filter(engine::Filter::Point);
  return s;
}

const std::vector<engine::Sprite>& currentList() {
  // Static because a reference to it is returned; it stands in for a category past the end of
  // listofList.
  static const std::vector<engine::Sprite> none;
  if (GlobalValues::isCameraSelected) return GlobalValues::cameraList;
  const auto c = static_cast<std::size_t>(GlobalValues::currentCategory);
  return c < GlobalValues::listofList.size() ? GlobalValues::listofList[c] : none;
}

// Shows `facts` on the cell `root`: the caption, and the ring or the check mark.
void showFacts(engine::Object& root, const PictureFacts* facts) {
  if (engine::Object* o = root.child(CellView::kFactsChild)) {
    const std::string caption = facts ? factsCaption(*facts) : "";
    o->set_active(!caption.empty());
    if (engine::Object* words = o->child(0))
      if (auto* text = words->get<engine::Text>()) text->text = caption;
  }
  // No facts counts as -1, which hides both marks. From 0 to 99 the ring shows, so a picture at 0
  // percent has an empty ring and the words 0%; from 100 the check mark replaces it.
  const int percent = facts ? facts->percent : -1;
  if (engine::Object* progress = root.child(CellView::kProgressChild)) {
    progress->set_active(percent >= 0 && percent < 100);
    if (engine::Object* ring = progress->child(0))
      if (engine::Object* fill = ring->find("Fill"))
        if (auto* image = fill->get<engine::Image>())
          image->set_fill_amount(float(std::max(percent, 0)) / 100.0f);
    if (engine::Object* words = progress->child(1))
      if (auto* text = words->get<engine::Text>())
        text->text = std::to_string(std::max(percent, 0)) + "%";
  }
  if (engine::Object* finished = root.child(CellView::kFinishedChild))
    finished->set_active(percent >= 100);
}

}  // namespace

void CellView::SetData(const Data& data) {
  int32_t r = -1;
  const std::string& s = data.someText;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), r);
  // The whole text must be a number from 0 up: "12" passes, while "12x", "-1", an empty text and a
  // number too large for int32_t do not, and then the row's cells hide.
  const bool valid = ec == std::errc{} && end == s.data() + s.size() && r >= 0;
  const auto& list = currentList();
  const auto columns = static_cast<int32_t>(galleryImages.size());
  for (int32_t j = 0; j < columns; ++j) {
    engine::Image* image = galleryImages[static_cast<std::size_t>(j)];
    engine::Object* root = image ? image->object().parent() : nullptr;
    if (!root) continue;
    // With three columns, cell 1 of row 2 asks for grid position 3 * 2 + 1 = 7; the answer is the
    // picture's index in the list, or a negative number to hide the cell.
    const int32_t k = valid ? GlobalValues::pictureAt(columns * r + j) : -1;
    if (k < 0) {
      root->set_active(false);
      continue;
    }
    root->set_active(true);
    if (auto* button = root->get<engine::Button>())
      button->main_action = r == 0 && j == 0;  // keys start here
    image->object().set_name(std::to_string(k));
    // Camera pictures are decoded as they come into sight.
    if (LoadingScript* loader = LoadingScript::instance();
        loader && GlobalValues::isCameraSelected && k >= 0)
      (void)loader->cameraPicture(static_cast<std::size_t>(k));
    // list refers to the global list itself, so reading it after the loader's call takes in
    // whatever that call changed there.
    image->sprite = pictureAt(list, k);
    // A camera picture is a photo's cells: drawn as whole-pixel blocks inside the round card.
    if (GlobalValues::isCameraSelected && image->sprite)
      image->sprite = cameraThumbnail(*image->sprite);
    if (engine::Object* unavailable = root->child(kUnavailableChild))
      unavailable->set_active(GlobalValues::isCameraSelected && !image->sprite);
    // Set ahead of the offsets below, so that the first camera cell already gets the narrower
    // inset.
    if (GlobalValues::isCameraSelected) {
      if (engine::Object* del = root->child(kDeleteChild)) del->set_active(true);
      offset = kCameraInset;
    }
    // The upper right offset is negative to bring that corner inwards too: a cell of 174 units
    // leaves a picture area 124 wide at an inset of 25 and 158 at 8.
    if (auto* rect = image->object().get<engine::RectTransform>())
      rect->set_offsets({offset, offset}, {-offset, -offset});
    showFacts(*root, GlobalValues::currentFacts(k));
  }
}

}  // namespace tessera
