// SPDX-License-Identifier: Apache-2.0
// The picture grid: rows of two cells, what each cell shows, the scroll to the picture opened
// last, and the grid after a camera picture was deleted.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/gallery/camera_thumbnail.h"
#include "app/gallery/cell_view.h"
#include "engine/ui/image.h"
#include "tests/unit/app/gallery/gallery_rig.h"

namespace tessera {
namespace {

using testing::GalleryRig;

// What a cell of a row view shows: "" when hidden, else its picture image's name, with "+d"
// when its delete control shows.
std::string cellShows(const engine::Object& row, int j) {
  // The row view has one child per column, so j is the column.
  const engine::Object& cell = *row.child(static_cast<std::size_t>(j));
  // Reads the cell's own flag, so the answer does not depend on whether its parents are active.
  if (!cell.active_self()) return "";
  std::string s = cell.child(0)->name();
  if (cell.child(CellView::kDeleteChild)->active_self()) s += "+d";
  return s;
}

// The margin between a cell's corner and its picture image, which the cases expect to be 25 in the
// catalogue and 8 for camera pictures.
engine::Vec2 inset(const engine::Object& row, int j) {
  return row.child(static_cast<std::size_t>(j))
      ->child(0)
      ->get<engine::RectTransform>()
      ->offset_min();
}

// One list and what its last row must show. The category is used in catalogue mode only, an empty
// lastLeft or lastRight means a hidden cell, and with no rows the last three fields are not read.
struct GridCase {
  const char* name;
  bool camera;
  int category;
  int pictures;
  int rows;
  const char* lastLeft;
  const char* lastRight;
  float inset;
};

void PrintTo(const GridCase& c, std::ostream* os) {
  *os << c.name;
}

class Grid : public ::testing::TestWithParam<GridCase> {};

// Checks the row count first, then the last row, where an odd number of pictures leaves a cell
// over, and finally the pictures in the rows in sight.
TEST_P(Grid, RowsAndTheLastRowsCells) {
  const GridCase& c = GetParam();
  GalleryRig rig;
  if (c.camera)
    rig.camera(c.pictures);
  else
    rig.catalogue(c.category);
  rig.open();
  EXPECT_EQ(rig.list().row_count(), c.rows);
  EXPECT_EQ(GlobalValues::totalCells, c.pictures) << "the global count is of pictures";
  if (c.rows == 0) return;

  // The list has views only for rows in sight, so row() would return null for the last row of a
  // long list without this scroll.
  rig.list().set_scroll_offset(rig.list().max_scroll_offset());
  const engine::Object* last = rig.row(c.rows - 1);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->name(), std::to_string(c.rows - 1)) << "a row view is named with its row";
  EXPECT_EQ(cellShows(*last, 0), c.lastLeft);
  EXPECT_EQ(cellShows(*last, 1), c.lastRight);
  EXPECT_EQ(inset(*last, 0), (engine::Vec2{c.inset, c.inset}));

  // Every row in sight shows the pictures 2r and 2r + 1 of the list, sharp.
  const auto& pictures = c.camera ? GlobalValues::cameraList
                                  : GlobalValues::listofList[static_cast<std::size_t>(c.category)];
  for (const auto& [r, view] : rig.list().visible_rows())
    for (int j = 0; j < 2; ++j) {
      const engine::Object& cell = *view->child(static_cast<std::size_t>(j));
      // Also guards the index below: with 127 pictures the right cell of row 63 would be picture
      // 127, one past the end.
      if (!cell.active_self()) continue;
      const auto* image = cell.child(0)->get<engine::Image>();
      const std::size_t k = static_cast<std::size_t>(2 * r + j);
      ASSERT_TRUE(image->sprite.has_value());
      // A camera picture shows as its card's thumbnail.
      const auto shown = c.camera ? cameraThumbnail(pictures[k]).texture : pictures[k].texture;
      EXPECT_EQ(image->sprite->texture, shown) << "row " << r << " cell " << j;
      EXPECT_EQ(image->sprite->texture->filter(), engine::Filter::Point);
      EXPECT_TRUE(image->preserve_aspect);
    }
}

// Rows are the pictures halved and rounded up: 127 give 64, whose last row 63 holds picture 126
// and a hidden cell, while 52 give 26, ending with 50 and 51.
INSTANTIATE_TEST_SUITE_P(Cases, Grid,
                         ::testing::Values(GridCase{"Animals", false, 0, 127, 64, "126", "", 25},
                                           GridCase{"Birds", false, 1, 52, 26, "50", "51", 25},
                                           GridCase{"ThreeCameraPictures", true, 0, 3, 2, "2+d", "",
                                                    8},
                                           GridCase{"NoCameraPictures", true, 0, 0, 0, "", "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rig's window is 1080 wide, so 540 is the middle that neither cell may cross.
TEST(Grid, TwoSquareCellsAcrossTheWidth) {
  GalleryRig rig;
  rig.catalogue(0);
  rig.open();
  const engine::Object& row = *rig.row(0);
  const engine::Rect left = row.child(0)->get<engine::RectTransform>()->window_rect();
  const engine::Rect right = row.child(1)->get<engine::RectTransform>()->window_rect();
  EXPECT_FLOAT_EQ(left.w, left.h);
  EXPECT_LT(left.x + left.w, 540.0f);
  EXPECT_GT(right.x, 540.0f);
  EXPECT_GT(left.w, 400.0f) << "a cell takes most of its half of the screen";
  EXPECT_EQ(rig.list().row_top(1) - rig.list().row_top(0), SimpleDemo::kRowHeight);
}

// The picture in cell j of a row view, or "" where it hides.
std::string pictureIn(const engine::Object& row, int j) {
  // A column the row does not have and a hidden cell both give "".
  const engine::Object* cell = row.child(static_cast<std::size_t>(j));
  return cell && cell->active_self() ? cell->child(0)->name() : "";
}

// Each window is set before open(), so the columns are chosen as the screen starts; the next test
// covers a change while it runs.
TEST(Grid, AWideWindowTakesAsManyColumnsAsFitAtAReadableSize) {
  struct Case {
    engine::Vec2 window;
    int columns;
  };
  for (const Case c : {Case{{960, 540}, 3}, Case{{1280, 720}, 4}, Case{{1920, 1080}, 5},
                       Case{{2560, 1440}, 5}, Case{{1000, 1000}, 3}, Case{{1080, 1920}, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.window.x << " x " << c.window.y);
    GalleryRig rig;
    rig.engine.ui().set_window_size(c.window);
    rig.catalogue(0);  // 127 pictures
    rig.open();
    // Rounds up: 3 columns make (127 + 2) / 3 = 43 rows, 5 make 131 / 5 = 26.
    EXPECT_EQ(rig.list().row_count(), (127 + c.columns - 1) / c.columns);
    // Row 1 rather than row 0, because its names depend on the column count: with 4 columns it
    // holds pictures 4 to 7.
    const engine::Object& row = *rig.row(1);
    ASSERT_EQ(row.children().size(), std::size_t(c.columns));
    for (int j = 0; j < c.columns; ++j)
      EXPECT_EQ(pictureIn(row, j), std::to_string(c.columns + j)) << "cell " << j;
    const engine::Rect first = row.child(0)->get<engine::RectTransform>()->window_rect();
    const engine::Rect last =
        row.child(std::size_t(c.columns - 1))->get<engine::RectTransform>()->window_rect();
    EXPECT_FLOAT_EQ(first.w, first.h) << "square cells";
    EXPECT_GT(first.x, 0.0f);
    EXPECT_LT(last.x + last.w, c.window.x);
    // The midpoint between the outer edges of the first and last cell must be the window's middle,
    // within a pixel.
    EXPECT_NEAR((first.x + last.x + last.w) / 2, c.window.x / 2, 1) << "centred";
    // The smallest words of a cell (its size and colours) stay readable.
    const auto* facts = row.child(0)->child(CellView::kFactsChild)->child(0);
    EXPECT_GE(facts->get<engine::Text>()->font_size * facts->world_scale().x, 14.7f);
  }
}

// One rig goes through all the sizes, so each step starts from the position the step before left.
TEST(Grid, AResizeKeepsThePictureAtTheTopAndTheRowsInUse) {
  GalleryRig rig;
  rig.catalogue(0);
  rig.open();
  engine::RecyclingList& list = rig.list();
  // The extra 60 puts the top edge inside row 20, which shows whether the offset within the row
  // survives as well as the row.
  list.set_scroll_offset(list.row_top(20) + 60);  // pictures 40 and 41
  struct Step {
    engine::Vec2 window;
    int row;  // the row at the top, holding picture 40 in its first cell or the one before
    const char* first;
  };
  // The first picture of the top row decides the new row. Picture 40 in 5 columns is row 40 / 5 =
  // 8; in 3 columns it is row 13, which begins with 39; back in 2 columns, 39 is in row 19, which
  // begins with 38. The order of the steps therefore matters.
  for (const Step s :
       {Step{{1920, 1080}, 8, "40"}, Step{{960, 540}, 13, "39"}, Step{{1080, 1920}, 19, "38"}}) {
    SCOPED_TRACE(::testing::Message() << s.window.x << " x " << s.window.y);
    rig.engine.ui().set_window_size(s.window);
    rig.frames(2);
    const float top = list.scroll_offset();
    // Undoes the list's layout: the space above the first row comes off, and the division drops
    // the part of the row already scrolled past.
    EXPECT_EQ(int((top - list.padding_top) / SimpleDemo::kRowHeight), s.row);
    EXPECT_NEAR(top - list.row_top(s.row), 60, 0.5f) << "as far into it";
    ASSERT_NE(rig.row(s.row), nullptr);
    EXPECT_EQ(pictureIn(*rig.row(s.row), 0), s.first);
  }
}

// The picture opened last and the row expected at the top. The row is written out in each case
// rather than computed from the picture.
struct JumpCase {
  const char* name;
  bool camera;
  int pictures;
  int opened;  // the picture opened last
  int row;     // where the list ends up; -1: at the top
};

void PrintTo(const JumpCase& c, std::ostream* os) {
  *os << c.name;
}

class Jump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(Jump, ToTheRowOfThePictureOpenedLastInAThirdOfASecond) {
  const JumpCase& c = GetParam();
  GalleryRig rig;
  if (c.camera) {
    rig.camera(c.pictures);
    // Set after the rig's constructor, which resets the globals, and before open(), which starts
    // the scroll.
    GlobalValues::selectedCameraModelIndex = c.opened;
  } else {
    rig.catalogue(0, c.pictures);
    GlobalValues::selectedModelsIndex[0] = c.opened;
  }
  rig.open();
  engine::RecyclingList& list = rig.list();
  // The list cannot scroll past its end, so a row near the bottom ends lower than the top edge and
  // the target is the largest offset.
  const float target =
      c.row < 0 ? 0 : std::min(list.max_scroll_offset(), list.row_top(c.row) - list.padding_top);
  // 9 of the 20 frames in a third of a second, so a linear scroll is a little under halfway. The
  // wide bounds allow for a frame more or less, yet fail on a jump straight to the target.
  rig.seconds(0.15f);
  if (target > 0) {
    EXPECT_GT(list.scroll_offset(), 0.25f * target) << "on the way";
    EXPECT_LT(list.scroll_offset(), 0.75f * target) << "linearly";
  }
  // 21 frames in all, just past the end of the scroll.
  rig.seconds(0.2f);
  EXPECT_NEAR(list.scroll_offset(), target, 0.01f);
  EXPECT_EQ(list.view_of(std::max(c.row, 0)) != nullptr, true);
}

// Picture 45 is in row 45 / 2 = 22. Six camera pictures fill three rows and stay at the top even
// with the last one opened; a seventh adds row 3 and the list scrolls.
INSTANTIATE_TEST_SUITE_P(Cases, Jump,
                         ::testing::Values(JumpCase{"Picture45OfAnimals", false, 127, 45, 22},
                                           JumpCase{"SixPicturesStayAtTheTop", true, 6, 5, -1},
                                           JumpCase{"SevenPicturesScroll", true, 7, 6, 3},
                                           JumpCase{"FirstPictureStaysAtTheTop", false, 127, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera
