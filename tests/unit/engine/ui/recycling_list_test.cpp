// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/recycling_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// Rows of one height; each view it fills is named with its row and remembered.
class Rows : public Component, public ListDataSource {
 public:
  int count = 200;
  float height = 190;
  // One entry per row_view call, in call order and with repeats, so after a clear() its size tells
  // how often the list has asked for a row since.
  std::vector<std::pair<int, Object*>> filled;

  int row_count(RecyclingList&) override { return count; }
  float row_height(RecyclingList&, int) override { return height; }
  Object& row_view(RecyclingList& list, int row) override {
    // The view may have served another row before, so its name and text are both overwritten; a
    // stale name would trip the check in shown().
    Object& v = list.dequeue_row();
    v.set_name(std::to_string(row));
    v.get<Text>()->text = "row " + std::to_string(row);
    filled.emplace_back(row, &v);
    return v;
  }
};

// The viewport box starts at y 400 and is 1000 high; y grows upwards, so its top edge is at 1400.
constexpr float kViewTop = 1400, kViewHeight = 1000;

class RecyclingListTest : public test::UiFixture {
 protected:
  RecyclingListTest() {
    Object& view = box(*canvas_object, "grid", {0, 400, 1080, kViewHeight});
    view.add<RectMask>();
    auto& sv = view.add<ScrollView>();
    sv.set_content(
        *element(view, "content", {0, 1}, {1, 1}, {0, -10}, {0, 0}).get<RectTransform>());
    list = &view.add<RecyclingList>();
    list->row_template = Template([](Object& parent) -> Object& {
      Object& row = parent.create_child("row");
      row.add<RectTransform>();
      row.add<Text>();
      return row;
    });
    rows = &engine.scene().create("source").add<Rows>();
  }

  // The list gets only a weak reference to the source, and one frame runs before anything is
  // checked. A spacing or row count set before this call is in place for the first binding.
  void attach() {
    list->set_data_source(rows->weak_as<ListDataSource>(rows));
    frame();
  }

  // The rows a viewport scrolled by `offset` shows, by arithmetic.
  std::vector<int> expected_rows(float offset, float pitch) const {
    std::vector<int> out;
    for (int r = 0; r < rows->count; ++r) {
      const float top = r * pitch, bottom = top + rows->height;
      // Both comparisons are strict, so a row that merely touches an edge is left out, and the
      // spacing below a row does not count as part of it. At offset 400 and pitch 190, row 1 ends
      // at 380 and is out, row 2 ends at 570, row 7 starts at 1330, and row 8 starts at 1520, past
      // 1400: rows 2 to 7.
      if (bottom > offset && top < offset + kViewHeight) out.push_back(r);
    }
    return out;
  }

  std::vector<int> shown() const {
    std::vector<int> out;
    for (auto [row, view] : list->visible_rows()) {
      EXPECT_EQ(view->name(), std::to_string(row));
      EXPECT_TRUE(view->active_in_hierarchy());
      out.push_back(row);
    }
    return out;
  }

  // Window y of a row view's top edge.
  float top_of(int row) const {
    // The row must be in sight when this is called, as the result of view_of is used unchecked.
    const Rect r = list->view_of(row)->get<RectTransform>()->window_rect();
    return r.y + r.h;
  }

  RecyclingList* list = nullptr;
  Rows* rows = nullptr;
};

TEST_F(RecyclingListTest, RegisteringASourceBindsOnlyTheRowsInSight) {
  attach();
  EXPECT_EQ(list->row_count(), 200);
  EXPECT_FLOAT_EQ(list->content_height(), 200 * 190);
  // Row 5 starts at 950, just inside the 1000 units; row 6 would start at 1140.
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(rows->filled.size(), 6u);
  EXPECT_EQ(list->views_made(), 6);
  EXPECT_FLOAT_EQ(top_of(0), kViewTop);
  EXPECT_FLOAT_EQ(top_of(5), kViewTop - 5 * 190);
}

TEST_F(RecyclingListTest, ScrollingReusesTheSameViews) {
  attach();
  Object* first_view = list->view_of(0);
  std::set<Object*> views;
  bool first_view_rebound = false;
  // 190 is no multiple of 53, so the viewport's edges cut the rows at ever different places. The
  // last step, 37047, lies past the maximum of 37000 and has to be clamped.
  for (float offset = 0; offset <= list->max_scroll_offset() + 60; offset += 53) {
    list->set_scroll_offset(offset);
    const float at = std::min(offset, list->max_scroll_offset());
    ASSERT_EQ(shown(), expected_rows(at, 190)) << "offset " << offset;
    for (auto [row, view] : list->visible_rows()) {
      views.insert(view);
      EXPECT_NEAR(top_of(row), kViewTop + at - row * 190.0f, 1e-2);
      if (view == first_view && row >= 7) first_view_rebound = true;
    }
  }
  EXPECT_EQ(shown().back(), 199);
  // Seven is the most that can show at once: at offset 189 the last unit of row 0 is still in
  // sight and row 6, from 1140, has come in.
  EXPECT_LE(views.size(), 7u) << "a screenful of views serves all 200 rows";
  EXPECT_LE(list->views_made(), 7);
  EXPECT_TRUE(first_view_rebound);
}

TEST_F(RecyclingListTest, DraggingRebindsBeforeTheFrameEnds) {
  attach();
  press({500, 1000});
  move({500, 1400});
  EXPECT_NEAR(list->scroll_offset(), 400, 1e-3);
  EXPECT_EQ(shown(), expected_rows(400, 190));
  release({500, 1400});
}

TEST_F(RecyclingListTest, ReloadStartsWhereTheFactorSaysAndRefillsEveryRow) {
  attach();
  const float max = 200 * 190 - kViewHeight;
  struct Case {
    float factor, offset;
  };
  // Factors outside 0 to 1 must clamp: -3 lands on 0 and 9 on 37000, while 0.5 gives 18500.
  for (Case c : {Case{1, max}, Case{0.5f, max / 2}, Case{0, 0}, Case{-3, 0}, Case{9, max}}) {
    rows->filled.clear();
    list->reload(c.factor);
    EXPECT_NEAR(list->scroll_offset(), c.offset, 1e-2) << c.factor;
    EXPECT_EQ(shown(), expected_rows(c.offset, 190)) << c.factor;
    EXPECT_EQ(rows->filled.size(), shown().size()) << "the source is asked again for each row";
  }
  // The data changed: fewer rows, and the list follows.
  rows->count = 3;
  list->reload(0);
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(list->max_scroll_offset(), 0);
}

TEST_F(RecyclingListTest, DiscardedViewsGiveWayToFreshOnesFromTheTemplate) {
  attach();
  list->set_scroll_offset(1000);
  const std::vector<int> before = shown();
  // Weak references, because the old views are looked at again after the frame that destroys them,
  // when raw pointers would dangle.
  std::vector<Weak<Object>> old;
  for (auto [row, view] : list->visible_rows()) old.push_back(view->weak());
  const int made = list->views_made();
  list->discard_views();
  for (const auto& v : old) EXPECT_FALSE(v.get() && v.get()->active_self()) << "hidden at once";
  list->refresh();
  EXPECT_EQ(shown(), before);
  EXPECT_EQ(list->views_made(), made + int(before.size())) << "none of the old views is reused";
  for (auto [row, view] : list->visible_rows())
    for (const auto& v : old) EXPECT_NE(view, v.get());
  frame();
  for (const auto& v : old) EXPECT_EQ(v.get(), nullptr) << "destroyed at the frame's end";
}

TEST_F(RecyclingListTest, JumpToScrollsToTheRowThroughATween) {
  struct Case {
    float spacing;
    int row;
    float offset;  // where the list ends up
  };
  const float pitch10 = 200;
  // The spacing adds to the pitch, so row 22 starts at 4180 without it and at 4400 with 10. Row
  // 199 starts at 37810, beyond the maximum offset, so that jump ends at 37000 and the row never
  // reaches the viewport's top.
  const Case cases[] = {{0, 22, 22 * 190}, {10, 22, 22 * pitch10}, {0, 199, 200 * 190 - 1000}};
  for (const Case& c : cases) {
    list->spacing = c.spacing;
    attach();
    list->jump_to(c.row, 0.3f, Ease::Linear);
    // Nine frames are 0.15 s, half of the jump; the 15 after them bring it to 0.4 s, well past its
    // end.
    for (int i = 0; i < 9; ++i) frame();
    EXPECT_GT(list->scroll_offset(), 0) << "under way";
    EXPECT_LT(list->scroll_offset(), c.offset) << "under way";
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_NEAR(list->scroll_offset(), c.offset, 1e-2) << c.row;
    EXPECT_EQ(shown(), expected_rows(c.offset, 190 + c.spacing));
    if (c.row < 190) {
      EXPECT_NEAR(top_of(c.row), kViewTop, 1e-2) << "the row's top meets the viewport's";
    }
  }
}

TEST_F(RecyclingListTest, AJumpGivesWayToTheUser) {
  attach();
  list->jump_to(100, 0.5f, Ease::Linear);
  for (int i = 0; i < 6; ++i) frame();
  ASSERT_GT(list->scroll_offset(), 0) << "under way";
  // Only 0.1 s of the 0.5 s has passed here. The 40 frames that follow outlast the rest, so a
  // tween still running would have moved the list off 50.
  list->set_scroll_offset(50);  // the user moves the list meanwhile (a key, the wheel)
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_NEAR(list->scroll_offset(), 50, 1e-2) << "the jump stopped where the user left it";
  list->jump_to(3, 0.2f);  // a later jump runs as ever
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_NEAR(list->scroll_offset(), 3 * 190, 1e-2);
}

TEST_F(RecyclingListTest, EmptyOrMissingSourceShowsNothing) {
  rows->count = 0;
  attach();
  list->jump_to(5, 0.3f);
  frame();
  EXPECT_TRUE(shown().empty());
  rows->count = 50;
  list->reload(0);
  ASSERT_EQ(shown().size(), 6u);
  rows->object().destroy();
  frame();  // removed at the end of this frame
  // The source still existed during the frame before, so the list needs this one to find it gone.
  frame();
  EXPECT_TRUE(shown().empty()) << "rows of a source that is gone are taken back";
}

}  // namespace
}  // namespace engine
