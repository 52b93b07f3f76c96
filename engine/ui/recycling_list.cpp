// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/recycling_list.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace engine {

namespace {

// Rows are laid out as running sums of their heights, so finding the ones in sight is a binary
// search. reload() measures every row through the data source, sizes the content and sends all
// bound views to the pool; refresh() then binds only visible rows, with views the source usually
// takes from dequeue_row(). The scroll position is not stored here: scroll_offset() reads it back
// from the window rectangles, so it also reflects moves made by the scroll view.
float clamp01(float v) {
  return v > 0 ? std::min(v, 1.0f) : 0.0f;
}

}  // namespace

ScrollView* RecyclingList::scroll_view() const {
  return object().get<ScrollView>();
}

void RecyclingList::set_data_source(Weak<ListDataSource> source) {
  source_ = std::move(source);
  pending_reload_ = 0;
}

void RecyclingList::update() {
  // Tests whether a factor is held, not its value, so the 0 stored by set_data_source() does
  // reload.
  if (pending_reload_)
    reload(*pending_reload_);
  else
    refresh();
}

float RecyclingList::row_top(int row) const {
  if (tops_.empty()) return padding_top;
  return tops_[std::clamp(row, 0, row_count() - 1)];
}

// Pixels per reference unit of the content, which the offsets below are measured in.
static float content_scale(const ScrollView* sv) {
  if (!sv || !sv->content()) return 1;
  // Mirrored content counts by its magnitude, and a zero scale falls back to 1 because callers
  // divide by the result.
  const float k = std::abs(sv->content()->object().world_scale().y);
  return k > 0 ? k : 1;
}

float RecyclingList::viewport_height() const {
  const ScrollView* sv = scroll_view();
  const RectTransform* vp = sv ? sv->viewport() : nullptr;
  return vp ? vp->window_rect().h / content_scale(sv) : 0;
}

float RecyclingList::scroll_offset() const {
  const ScrollView* sv = scroll_view();
  if (!sv || !sv->content() || !sv->viewport()) return 0;
  const Rect c = sv->content()->window_rect(), v = sv->viewport()->window_rect();
  // Window y grows upward, so this is how far the content's top lies above the viewport's. Tops at
  // 300 and 200 pixels with scale 2 give an offset of 50.
  return ((c.y + c.h) - (v.y + v.h)) / content_scale(sv);
}

float RecyclingList::max_scroll_offset() const {
  return std::max(0.0f, content_height_ - viewport_height());
}

void RecyclingList::set_scroll_offset(float offset) {
  ScrollView* sv = scroll_view();
  if (!sv) return;
  const float max = max_scroll_offset();
  const float o = std::clamp(std::isfinite(offset) ? offset : 0.0f, 0.0f, max);
  // The scroll view counts from the bottom, 1 being the top. With a maximum of 800, offset 200
  // becomes 0.75.
  sv->set_vertical_normalized_position(max > 0 ? 1 - o / max : 1);
  refresh();
}

void RecyclingList::reload(float scroll_factor) {
  pending_reload_.reset();
  // A running jump aims at a target worked out from the old heights.
  if (Engine* e = object().scene()->engine(); e && jump_) e->tweens().cancel(jump_);
  jump_ = 0;

  ListDataSource* src = source_.get();
  const int n = src ? std::max(0, src->row_count(*this)) : 0;
  heights_.assign(n, 0);
  tops_.assign(n, 0);
  ends_.assign(n, 0);
  float y = padding_top;
  for (int i = 0; i < n; ++i) {
    const float h = src->row_height(*this, i);
    // Unusable heights become 0, so that one bad row cannot upset the ascending tops_ and ends_
    // that refresh() searches.
    heights_[i] = std::isfinite(h) && h > 0 ? h : 0;
    tops_[i] = y;
    ends_[i] = y + heights_[i];
    // No spacing follows the last row. Padding 10, heights 40 and 60 and spacing 5 give tops 10
    // and 55, ends 50 and 115.
    y = ends_[i] + (i + 1 < n ? spacing : 0);
  }
  content_height_ = y + padding_bottom;

  if (ScrollView* sv = scroll_view(); sv && sv->content()) {
    // A wheel notch moves a third of a row, as desktop lists do.
    if (n > 0 && heights_[0] > 0) sv->wheel_step = (heights_[0] + spacing) / 3;
    RectTransform& content = *sv->content();
    content.set_pivot({0.5f, 1});
    content.set_layout({0, 1}, {1, 1}, {0, -content_height_}, {0, 0});
  }
  // Every row is filled afresh: the data behind it may have changed.
  for (const Bound& b : bound_)
    if (Object* v = b.view.get()) recycle(*v);
  // refresh() skips rows that still have a bound view, so the list must be empty before the scroll
  // below triggers it.
  bound_.clear();
  set_scroll_offset(clamp01(scroll_factor) * max_scroll_offset());
}

void RecyclingList::jump_to(int row, float duration, Ease ease) {
  if (heights_.empty()) return;
  // Taking off padding_top sends row 0 to offset 0 and leaves the same gap above other rows.
  const float target = std::clamp(row_top(row) - padding_top, 0.0f, max_scroll_offset());
  Engine* e = object().scene()->engine();
  if (e && jump_) e->tweens().cancel(jump_);
  jump_ = 0;
  if (!e || !(duration > 0)) {
    set_scroll_offset(target);
    return;
  }
  jump_at_ = scroll_offset();
  jump_ = e->tweens().value(
      object(), *jump_at_, target, duration,
      [self = weak_as(this)](float v) {
        RecyclingList* list = self.get();
        if (!list || !list->jump_at_) return;
        // Moved meanwhile (a drag, the wheel, a key): the jump gives way for good.
        if (std::abs(list->scroll_offset() - *list->jump_at_) > 0.5f) {
          // The tween itself runs on, but with jump_at_ empty its later steps return early.
          list->jump_at_.reset();
          return;
        }
        list->set_scroll_offset(v);
        // Reads the real position back instead of keeping v, so clamping or rounding is not
        // mistaken for a move by the user.
        list->jump_at_ = list->scroll_offset();
      },
      TweenOptions{.ease = ease});
}

Object& RecyclingList::dequeue_row() {
  while (!pool_.empty()) {
    Object* v = pool_.back().get();
    pool_.pop_back();
    // A pooled view may have been destroyed meanwhile; its empty handle is dropped.
    if (!v) continue;
    v->set_active(true);
    return *v;
  }
  ScrollView* sv = scroll_view();
  Object& parent = sv && sv->content() ? sv->content()->object() : object();
  ++views_made_;
  if (row_template) return row_template.instantiate(parent);
  Object& v = parent.create_child("row");
  v.add<RectTransform>();
  return v;
}

void RecyclingList::discard_views() {
  const auto discard = [](Object* v) {
    if (!v) return;
    v->set_active(false);  // gone from this frame on, destroyed at its end
    v->destroy();
  };
  for (const Bound& b : bound_) discard(b.view.get());
  for (const Weak<Object>& v : pool_) discard(v.get());
  bound_.clear();
  pool_.clear();
}

// Leaves bound_ alone: the caller must remove the view's entry, or it would be both bound and
// pooled.
void RecyclingList::recycle(Object& view) {
  view.set_active(false);
  pool_.push_back(view.weak());
}

void RecyclingList::place(Object& view, int row) {
  ScrollView* sv = scroll_view();
  if (sv && sv->content() && view.parent() != &sv->content()->object())
    view.set_parent(sv->content()->object(), Keep::Local);
  RectTransform* rt = view.get<RectTransform>();
  if (!rt) rt = &view.add<RectTransform>();
  // Both anchors lie on the content's top edge, so distances down become negative offsets: top 55
  // and end 115 give -55 and -115, a height of 60.
  rt->set_layout({0, 1}, {1, 1}, {0, -ends_[row]}, {0, -tops_[row]});
  view.set_active(true);
}

void RecyclingList::refresh() {
  ListDataSource* src = source_.get();
  int first = 0, last = 0;  // rows [first, last) are in sight
  if (src && !heights_.empty()) {
    const float top = scroll_offset(), bottom = top + viewport_height();
    // Rows that only touch a viewport edge are left out. With 40-unit rows, no gaps, offset 40 and
    // a viewport of 100, first is 1 and last is 4.
    first = int(std::upper_bound(ends_.begin(), ends_.end(), top) - ends_.begin());
    last = int(std::lower_bound(tops_.begin(), tops_.end(), bottom) - tops_.begin());
  }
  // Runs before binding so that views leaving sight can be dequeued for the rows entering it.
  // Without a source or rows the range is empty and every view is taken back.
  std::erase_if(bound_, [&](const Bound& b) {
    Object* v = b.view.get();
    if (!v) return true;
    if (b.row >= first && b.row < last) return false;
    recycle(*v);
    return true;
  });
  for (int row = first; row < last; ++row) {
    if (view_of(row)) continue;
    Object& v = src->row_view(*this, row);
    // A source that hands back a view already in use moves it to this row.
    std::erase_if(bound_, [&](const Bound& b) { return b.view.get() == &v; });
    place(v, row);
    bound_.push_back({row, v.weak()});
  }
  // Rows that appear above after scrolling up were appended last; visible_rows() relies on this
  // order.
  std::sort(bound_.begin(), bound_.end(),
            [](const Bound& a, const Bound& b) { return a.row < b.row; });
}

Object* RecyclingList::view_of(int row) const {
  for (const Bound& b : bound_)
    if (b.row == row) return b.view.get();
  return nullptr;
}

std::vector<std::pair<int, Object*>> RecyclingList::visible_rows() const {
  std::vector<std::pair<int, Object*>> out;
  for (const Bound& b : bound_)
    if (Object* v = b.view.get()) out.emplace_back(b.row, v);
  return out;
}

}  // namespace engine
