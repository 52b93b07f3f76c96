// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/template.h"
#include "engine/scene/weak.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/list_data_source.h"

namespace engine {

class ScrollView;

// A vertical list of many rows that keeps only the rows in sight. It sits on a scroll view's
// object and lays its rows out in the scroll view's content, top to bottom. From the scroll
// offset and the row heights it works out which rows are visible, asks the data source for a
// view of each newly visible row, and takes back the views of rows that left the viewport
// (hidden, kept for dequeue_row), so a list of thousands of rows holds about a screenful of
// views. Reloading sets the scroll view's wheel step to a third of the first row (with its
// spacing).
class RecyclingList : public Component {
 public:
  Template row_template;  // builds a fresh row view under the content
  float spacing = 0;      // between rows, reference units
  float padding_top = 0;
  float padding_bottom = 0;

  // The list reloads from the top in its next update, or at the next reload() call.
  void set_data_source(Weak<ListDataSource> source);
  // A hidden view that scrolled out, shown again, or a fresh one from the template.
  Object& dequeue_row();

  // Asks the data source again for the rows and refills every visible row. scroll_factor 0
  // puts the first row at the top, 1 scrolls to the end.
  void reload(float scroll_factor = 0);
  // Scrolls until the row's top edge is at the top of the viewport (as far as the list
  // allows) over `duration` seconds along `ease`; 0 seconds jumps at once. The list moved
  // by anything else meanwhile (the user) stops the scroll where it is.
  void jump_to(int row, float duration, Ease ease = Ease::Linear);

  int row_count() const { return static_cast<int>(heights_.size()); }
  // Distance from the top of the content to the row's top edge, spacing included.
  float row_top(int row) const;
  float content_height() const { return content_height_; }
  // How far the content is scrolled down from the top, in reference units.
  float scroll_offset() const;
  float max_scroll_offset() const;
  // Clamped to 0..max_scroll_offset(); binds the rows that come into view.
  void set_scroll_offset(float offset);

  // The view showing a row, if that row is in sight.
  Object* view_of(int row) const;
  // Rows in sight, top first, with their views.
  std::vector<std::pair<int, Object*>> visible_rows() const;
  // Views made from the template so far.
  int views_made() const { return views_made_; }

  // Destroys every view made so far, so that the rows bound from now on come from the
  // template afresh (a template that makes rows of another shape).
  void discard_views();

  // Binds the rows now in sight and takes back the others. update() does it every frame.
  void refresh();

 protected:
  void update() override;

 private:
  struct Bound {
    int row;
    Weak<Object> view;
  };
  ScrollView* scroll_view() const;
  float viewport_height() const;
  void recycle(Object& view);
  void place(Object& view, int row);

  Weak<ListDataSource> source_;
  std::optional<float> pending_reload_;
  std::vector<float> heights_;
  std::vector<float> tops_;  // per row, from the content's top
  std::vector<float> ends_;  // per row: top + height
  float content_height_ = 0;
  std::vector<Bound> bound_;
  std::vector<Weak<Object>> pool_;
  int views_made_ = 0;
  TweenId jump_ = 0;
  std::optional<float> jump_at_;  // where the jump last put the list; empty once it gave way
};

}  // namespace engine
