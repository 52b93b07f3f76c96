// SPDX-License-Identifier: Apache-2.0
// When a colour counts as down to its last cells, the order the step keys visit them in, and
// where the arrow sits on the card's edge.
#include "app/board/last_cells.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/unit/test_names.h"

namespace tessera {
namespace {

// The total is signed so that a case can pass a negative count. PrintTo makes gtest print the
// description when a case fails, instead of the struct's raw bytes.
struct FewCase {
  const char* what;
  std::size_t left;
  int32_t total;
  bool few;
  friend void PrintTo(const FewCase& c, std::ostream* os) { *os << c.what; }
};

class FewCellsLeft : public ::testing::TestWithParam<FewCase> {};

TEST_P(FewCellsLeft, AtMostTwelveOrTwoPercentWhicheverIsMore) {
  const FewCase c = GetParam();
  // The limit is the larger of twelve and two percent of the total, and the limit itself still
  // counts as few. Of 1000 cells, 20 left is few and 21 is not. Zero left is never few, because
  // that colour is finished.
  EXPECT_EQ(fewCellsLeft(c.left, c.total), c.few) << c.left << " of " << c.total;
}

// The two limits meet at 600 cells, where two percent is exactly 12. At 599 it is 11.98, so twelve
// decides. A total of -1 leaves only the twelve, which 5 is under.
INSTANTIATE_TEST_SUITE_P(
    Rule, FewCellsLeft,
    ::testing::Values(FewCase{"twelve of a small colour", 12, 40, true},
                      FewCase{"thirteen of a small colour", 13, 40, false},
                      FewCase{"a fresh colour of nine cells", 9, 9, true},
                      FewCase{"none left is finished, not few", 0, 40, false},
                      FewCase{"two percent of 1000 is 20", 20, 1000, true},
                      FewCase{"just over two percent of 1000", 21, 1000, false},
                      FewCase{"twelve still counts below 600 cells", 12, 599, true},
                      FewCase{"two percent of 50000", 1000, 50000, true},
                      FewCase{"a count read as negative", 5, -1, true}),
    [](const auto& info) { return test::case_name(info.index, info.param.what); });

// The cells are in ascending order in each case. A `from` of -1 means no cell has been visited
// yet, and `direction` is 1 for forward or -1 for back.
struct StepCase {
  const char* what;
  std::vector<int32_t> cells;
  int32_t from;
  int direction;
  int32_t to;
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }
};

class SteppedCell : public ::testing::TestWithParam<StepCase> {};

TEST_P(SteppedCell, VisitsTheCellsInOrderAndWraps) {
  const StepCase c = GetParam();
  // `from` need not be in the list, since the cell may have been painted after the last step. From
  // 21 in {3, 40} the step goes to the nearest cell on the side asked for: 40 forward, 3 back.
  EXPECT_EQ(steppedCell(c.cells, c.from, c.direction), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Order, SteppedCell,
    ::testing::Values(StepCase{"first step forward", {3, 21, 40}, -1, 1, 3},
                      StepCase{"first step back", {3, 21, 40}, -1, -1, 40},
                      StepCase{"forward", {3, 21, 40}, 3, 1, 21},
                      StepCase{"back", {3, 21, 40}, 21, -1, 3},
                      StepCase{"forward from the last wraps", {3, 21, 40}, 40, 1, 3},
                      StepCase{"back from the first wraps", {3, 21, 40}, 3, -1, 40},
                      StepCase{"forward from a painted cell", {3, 40}, 21, 1, 40},
                      StepCase{"back from a painted cell", {3, 40}, 21, -1, 3},
                      StepCase{"one cell forward", {7}, 7, 1, 7},
                      StepCase{"one cell back", {7}, 7, -1, 7}),
    [](const auto& info) { return test::case_name(info.index, info.param.what); });

struct EdgeCase {
  const char* what;
  engine::Vec2 target;
  engine::Vec2 at;
  friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.what; }
};

class EdgePoint : public ::testing::TestWithParam<EdgeCase> {};

// A card 200 wide and 100 high with its lower-left corner at (100, 50): the centre is (200, 100);
// an arrow of half-size 10 keeps 90 across and 40 up and down.
TEST_P(EdgePoint, OnTheLineFromTheCentreInsideTheInsetEdge) {
  const EdgeCase c = GetParam();
  // The offset from the centre is scaled until it meets the nearer of the two limits. For the
  // target (300, 300) the offset is (100, 200): 40 up is reached at a scale of 0.2, 90 across only
  // at 0.9, so the smaller scale gives (220, 140).
  const engine::Vec2 p = edgePoint({100, 50, 200, 100}, c.target, 10);
  EXPECT_NEAR(p.x, c.at.x, 1e-3);
  EXPECT_NEAR(p.y, c.at.y, 1e-3);
}

// The first two targets have a zero offset on one axis, which must not upset the scale. The last
// has an offset of (-900, -20), scaled by 0.1 to (-90, -2).
INSTANTIATE_TEST_SUITE_P(
    Frame, EdgePoint,
    ::testing::Values(EdgeCase{"right", {900, 100}, {290, 100}},
                      EdgeCase{"below", {200, -500}, {200, 60}},
                      EdgeCase{"up and right, the top first", {300, 300}, {220, 140}},
                      EdgeCase{"far left, a little down", {-700, 80}, {110, 98}}),
    [](const auto& info) { return test::case_name(info.index, info.param.what); });

}  // namespace
}  // namespace tessera
