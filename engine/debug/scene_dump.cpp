// SPDX-License-Identifier: Apache-2.0
#include "engine/debug/scene_dump.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/debug/json_writer.h"
#include "engine/gfx/camera_component.h"
#include "engine/gfx/marks.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/world_text.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::debug {
namespace {

// Writes the scene as one JSON object: screen, frame and camera first, then a flat array of
// objects. scene_dump() starts a walk at each of the two roots, and the walk writes an object's
// entry before it descends to the children. Nesting shows only in the paths, and the one writer
// passed down keeps the commas right across levels. The helpers write a key together with its
// value, so they must be called inside an open object.
void color(JsonWriter& w, Color c) {
  w.key("color");
  w.numbers({c.r, c.g, c.b, c.a});
}

void sprite_size(JsonWriter& w, const Sprite& s) {
  if (!s.texture) return;
  w.key("sprite");
  w.numbers({double(s.texture->width()), double(s.texture->height())});
}

// What kind of control an object is, for tools that check a layout.
const char* control_kind(const Object& o) {
  if (o.get<Button>()) return "button";
  if (o.get<Toggle>()) return "toggle";
  if (o.get<Slider>()) return "slider";
  if (o.get<ScrollBar>()) return "scrollbar";
  if (o.get<ScrollView>()) return "scroll";
  return nullptr;
}

// Looks up each component type in turn and adds the keys for those present, so an entry's keys
// depend on what the object carries.
void object_entry(JsonWriter& w, const Object& o, const std::string& path, const DumpView& view) {
  w.begin_object();
  w.key("path");
  w.string(path);
  w.key("active");
  w.boolean(o.active_in_hierarchy());
  const Vec3 p = o.position();
  w.key("world");
  w.numbers({p.x, p.y, p.z});
  const Vec3 s = o.local_scale();
  w.key("scale");
  w.numbers({s.x, s.y, s.z});
  if (const auto* rt = o.get<RectTransform>()) {
    const Rect r = rt->window_rect();
    // Engine pixels to window points; a ratio of zero or less counts as 1.
    const float k = view.pixel_ratio > 0 ? 1 / view.pixel_ratio : 1;
    w.key("rect");
    // The top edge is r.y + r.h, measured down from the window's height. With height 1920, ratio 2
    // and a rectangle at (100, 1700) of 200 by 100, this gives [50, 60, 100, 50].
    w.numbers({r.x * k, (view.screen_height - (r.y + r.h)) * k, r.w * k, r.h * k});
  }
  if (const auto* t = o.get<WorldText>()) {
    w.key("text");
    // Marks are bytes of their own in the text: the dump shows their glyphs.
    w.string(t->has_marks() ? marks::readable(t->text()) : t->text());
    color(w, t->color);
  }
  if (const auto* t = o.get<Text>()) {
    w.key("text");
    w.string(t->text);
    w.key("font_size");
    w.number(t->font_size);
    const float k = view.pixel_ratio > 0 ? 1 / view.pixel_ratio : 1;
    // Zero or less means no fitted size is known, and an equal one would only repeat font_size.
    if (t->drawn_size > 0 && t->drawn_size != t->font_size) {
      w.key("drawn_size");  // the size that fits its box, when smaller than its own
      w.number(t->drawn_size);
    }
    w.key("font_pixels");  // window points, as drawn at rest
    // The absolute value keeps the size positive on a mirrored object. Size 40 at world scale 0.5
    // and ratio 2 gives 40 * 0.5 * 0.5 = 10.
    w.number((t->drawn_size > 0 ? t->drawn_size : t->font_size) * std::abs(o.world_scale().x) * k);
    // Calling an empty std::function throws, so the view's callback is tested before its result
    // is.
    if (view.text_extent)
      if (const auto e = view.text_extent(*t)) {
        w.key("extent");
        w.numbers({e->first * k, e->second * k});
      }
    color(w, t->color);
  }
  if (const auto* img = o.get<Image>()) {
    // Text has already written "color" for this object, and a second key of that name would make
    // the entry ambiguous.
    if (!o.get<Text>()) color(w, img->color);
    if (img->type == ImageType::Filled) {
      w.key("fill");
      w.number(img->fill_amount());
    }
    if (img->sprite) sprite_size(w, *img->sprite);
  }
  // A raw image holds its texture directly, without a Sprite, but reports its size under the same
  // key.
  if (const auto* raw = o.get<RawImage>(); raw && raw->texture) {
    w.key("sprite");
    w.numbers({double(raw->texture->width()), double(raw->texture->height())});
  }
  // One chain, so that "value" is written once at most: a boolean for a toggle, a number for a
  // slider, a pair for a scroll view.
  if (const auto* tg = o.get<Toggle>()) {
    w.key("value");
    w.boolean(tg->is_on());
  } else if (const auto* sl = o.get<Slider>()) {
    w.key("value");
    w.number(sl->value());
  } else if (const auto* sv = o.get<ScrollView>()) {
    const Vec2 n = sv->normalized_position();
    w.key("value");
    w.numbers({n.x, n.y});
  }
  if (const auto* sr = o.get<SpriteRenderer>()) {
    color(w, sr->color);
    if (sr->sprite) sprite_size(w, *sr->sprite);
  }
  if (const char* kind = control_kind(o)) {
    w.key("control");
    w.string(kind);
  }
  // An object may have no scene, or its scene no engine; the entry then has no focus key.
  if (const Scene* scene = o.scene(); scene && scene->engine()) {
    const EventSystem& ui = scene->engine()->ui();
    // Compares addresses, so the key goes to the focused control's own object and not to its
    // parents or children.
    if (const Control* f = ui.focused(); f && &f->object() == &o) {
      w.key("focus");
      w.string(ui.focus_ring() ? "ring" : "hidden");
    }
  }
  w.end_object();
}

// Paths are built on the way down, each level's indices in one pass over its children, so a
// dump costs time in proportion to the number of objects however wide the tree.
void walk_children(JsonWriter& w, const Object& parent, const std::string& prefix,
                   const DumpView& view) {
  // Fetched once for all the children and matched to them by index, so both lists must keep the
  // same order.
  const std::vector<std::string> names = parent.child_path_names();
  const auto children = parent.children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    // The root has no entry and adds nothing to the path: its child "Menu" is just "Menu", and a
    // child of that "Menu/Play".
    const std::string path = prefix.empty() ? names[i] : prefix + "/" + names[i];
    // Inactive objects are not skipped; they and their children appear with "active" false.
    object_entry(w, *children[i], path, view);
    walk_children(w, *children[i], path, view);
  }
}

}  // namespace

std::string scene_dump(Engine& engine, const DumpView& view) {
  JsonWriter w;
  w.begin_object();
  w.key("screen");
  w.string(engine.current_screen());
  w.key("frame");
  w.number(double(engine.clock().frame()));
  w.key("camera");
  w.begin_object();
  const CameraComponent* cam = main_camera(engine.scene());
  // Without a live camera the defaults are reported, size 5 at the origin, so the keys are there
  // either way.
  const Camera c = cam ? cam->camera : Camera{};
  w.key("size");
  w.number(c.orthographic_size);
  w.key("position");
  w.numbers({c.position.x, c.position.y, c.position.z});
  w.end_object();
  w.key("objects");
  w.begin_array();
  // Both roots feed the same array, so the path alone does not tell which one an object is under.
  for (Object* top : {&engine.scene().root(), &engine.scene().persistent_root()})
    walk_children(w, *top, {}, view);
  w.end_array();
  w.end_object();
  // Line breaks within strings are escaped, so this is the only one and a dump is a single line.
  return w.str() + "\n";
}

}  // namespace engine::debug
