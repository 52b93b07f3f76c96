// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/gallery_screen.h"

#include <string>

#include "app/capture/unavailable_camera.h"
#include "app/catalogue/global_values.h"
#include "app/gallery/button_listener.h"
#include "app/gallery/cell_view.h"
#include "app/gallery/form_keeper.h"
#include "app/gallery/gallery_layout.h"
#include "app/gallery/list_manager.h"
#include "app/gallery/scrolback.h"
#include "app/gallery/simple_demo.h"
#include "app/gallery/strip_aspect.h"
#include "app/screens/animation_manager.h"
#include "app/screens/keys_overlay.h"
#include "engine/core/translate.h"
#include "engine/gfx/png_codec.h"
#include "engine/ui/layout_responder.h"

namespace tessera {
namespace {

// Builds the picture list screen and registers it with the engine as "Gallery". buildGallery first
// makes the bare objects, then adds the controllers to the main camera object, hands ListManager
// its pointers to those objects and to the services, and last binds the buttons to its methods.
// Grid rows come later, through a template that the list's data source passes on. The callbacks
// hold the controllers by reference, so both must belong to the same screen.
constexpr const char* kBackgroundPath = "Backgrounds/gallery";

// The category goes through size_t, so a negative index becomes a huge one and falls back to
// "Pictures", as an index past the end does. The name is translated at each build, so the title
// follows a change of language.
std::string titleNow() {
  if (GlobalValues::isCameraSelected) return _("My pictures");
  const auto c = static_cast<std::size_t>(GlobalValues::currentCategory);
  return engine::tr(c < GlobalValues::categories.size() ? GlobalValues::categories[c] : "Pictures");
}

// Decoded once per run: the pattern never changes, and decoding it again would cost every
// opening of the list several milliseconds.
std::shared_ptr<engine::Texture> backgroundTexture(const engine::Resources* resources) {
  static std::shared_ptr<engine::Texture> decoded;
  static const engine::Resources* decodedFrom = nullptr;
  // The cache holds for one resources object; a different one decodes the pattern again.
  if (decoded && decodedFrom == resources) return decoded;
  if (!resources) return nullptr;
  const auto bytes = resources->load(kBackgroundPath);
  auto texture = std::make_shared<engine::Texture>();
  if (bytes.empty() || !engine::decode_png(bytes, *texture).ok()) return nullptr;
  // Stored only after a successful decode, so a failure leaves the cache as it was and the next
  // opening tries again.
  decoded = texture;
  decodedFrom = resources;
  return texture;
}

// A grid row with its cell view and button listener, each cell's controls bound to it.
engine::Object& gridRow(engine::Object& parent, int columns) {
  const GridRow row = buildGridRow(parent, columns);
  auto& cells = row.root->add<CellView>();
  auto& listener = row.root->add<ButtonListener>();
  cells.galleryImages = row.pictures;
  for (std::size_t j = 0; j < row.cells.size(); ++j) {
    engine::Object* cell = row.cells[j];
    // The listener sits on the row's root and the cell below it, so the captured reference and
    // pointer last as long as the row. The cell is captured by value because the loop variable
    // changes.
    cell->get<engine::Button>()->on_click.add([&listener, cell] { listener.buttonClick(*cell); });
    engine::Object* del = &row.deletes[j]->object();
    row.deletes[j]->on_click.add([&listener, del] { listener.openDeletePanel(*del); });
  }
  return *row.root;
}

void buildGallery(engine::Object& root, const GalleryServices& services) {
  const GalleryLayout l =
      buildGalleryLayout(root, titleNow(), backgroundTexture(services.resources));
  engine::Object& host = *l.mainCamera;

  auto& animations = host.add<AnimationManager>();
  auto& demo = host.add<SimpleDemo>();
  // Both branches give a controller, so the reference is valid whether or not the services bring a
  // camera.
  CameraControl& camera = services.makeCamera ? services.makeCamera(host, *l.cameraView)
                                              : makeUnavailableCamera(host, *l.cameraView);
  auto& lm = host.add<ListManager>();
  if (l.strip) {
    l.strip->object().add<StripAspect>();
    l.strip->object().add<Scrolback>();
  }

  demo.scroller = l.list;
  // The column count is read when a row is made, not here, so rows made after
  // SimpleDemo::setColumns get the new number of cells.
  demo.cellViewTemplate = engine::Template(
      [&demo](engine::Object& parent) -> engine::Object& { return gridRow(parent, demo.columns); });

  lm.simpleDemo = &demo;
  // In ListManager, canvas means the camera view, whose active state decides the back route. The
  // UI root is l.canvas.
  lm.canvas = l.cameraView;
  lm.galleryObject = l.hint;
  lm.filters = l.filters;
  lm.filterChips = l.filterChips;
  // The chips stand in kListFilters order, so one index, captured by value, picks both the chip
  // and its filter.
  for (std::size_t i = 0; i < l.filterChips.size(); ++i)
    if (l.filterChips[i])
      l.filterChips[i]->on_click.add([&lm, i] { lm.setFilter(kListFilters[i]); });
  lm.cameraController = &camera;
  lm.cameraObject = l.newPicture;
  lm.emptyObject = l.empty;
  lm.scroller = l.grid->get<engine::RectTransform>();
  lm.scrollBar = l.gridArea->find("ScrollBar");
  lm.ratingPanel = l.ratingPanel;
  lm.deletePanel = l.deletePanel;
  lm.animationManager = &animations;
  lm.input = services.input;
  lm.keysOverlay = &makeKeysOverlay(*l.canvas, services.input, screenKeys());
  // ListManager::update calls step() itself, ahead of its own reading of the back key.
  lm.keysOverlay->drivenByOwner = true;
  lm.preferences = services.preferences;
  lm.urlOpener = services.urlOpener;

  l.canvas->get<engine::Canvas>()->set_landscape_layouts(true);
  auto& keeper = l.canvas->add<FormKeeper>();
  // The layout is copied into the callback because the local struct ends with this function, while
  // the callback runs whenever the form is applied. The objects are resized before the rows are
  // remade for the form's columns.
  keeper.apply = [l, &demo](const GalleryForm& form) {
    applyGalleryForm(l, form);
    demo.setColumns(form.columns);
  };
  l.canvas->add<engine::LayoutResponder>().set(
      [&keeper](const engine::Canvas& c) { keeper.layOut(c); });

  l.back->on_click.add([&lm] { lm.back(); });
  l.capture->on_click.add([&lm] { lm.startCapturing(); });
  l.openCamera->on_click.add([&lm] { lm.startCapturing(); });
  l.rateNow->on_click.add([&lm] { lm.yesRating(); });
  l.notNow->on_click.add([&lm] { lm.noRating(); });
  l.deleteYes->on_click.add([&lm] { lm.deleteTexture(); });
  l.deleteKeep->on_click.add([&lm] { lm.closeDeletePanel(); });
}

}  // namespace

void registerGalleryScreen(engine::Engine& engine, const GalleryServices& services) {
  // The services are captured by value, as the screen is built long after this call returns; what
  // their pointers refer to must still exist then.
  engine.screens().add("Gallery",
                       [services](engine::Object& root) { buildGallery(root, services); });
}

}  // namespace tessera
