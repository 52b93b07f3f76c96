// Between two frames' UI draw lists, only the boxes of items that changed, came or went are
// drawn again; a change of order is drawn whole.
#include "backends/sdl/draw_list_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace sdl {
namespace {

// An item as a letter: who draws it; its look and box follow from the letter and a version.
struct Item {
  char who;
  int version = 0;
};

struct Lists {
  std::vector<const void*> who;
  std::vector<std::string> sign;
  std::vector<PixelRect> box;
  explicit Lists(const std::vector<Item>& items) {
    static const char kNames[] = "abcdefgh";
    for (const Item& i : items) {
      who.push_back(&kNames[i.who - 'a']);
      sign.push_back(std::string(1, i.who) + std::to_string(i.version));
      const int x = (i.who - 'a') * 10 + i.version;  // a new version moves the box
      box.push_back({x, 0, x + 5, 5});
    }
  }
  DrawnList drawn() const { return {who, sign, box}; }
};

PixelRect box_of(char who, int version = 0) {
  const int x = (who - 'a') * 10 + version;
  return {x, 0, x + 5, 5};
}

struct Case {
  const char* name;
  std::vector<Item> last, now;
  bool whole;                      // drawn whole: no boxes
  std::vector<PixelRect> boxes{};  // otherwise exactly these, in any order
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class DrawListDiffTest : public ::testing::TestWithParam<Case> {};

TEST_P(DrawListDiffTest, DrawsAgainOnlyWhatChangedCameOrWent) {
  const Case& c = GetParam();
  const Lists last(c.last), now(c.now);
  const auto boxes = changed_boxes(now.drawn(), last.drawn());
  if (c.whole) {
    EXPECT_FALSE(boxes.has_value());
    return;
  }
  ASSERT_TRUE(boxes.has_value());
  EXPECT_EQ(boxes->size(), c.boxes.size());
  for (const PixelRect& want : c.boxes)
    EXPECT_NE(std::find(boxes->begin(), boxes->end(), want), boxes->end()) << "missing " << want.x0;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListDiffTest,
    ::testing::Values(
        Case{"nothing_changed", {{'a'}, {'b'}, {'c'}}, {{'a'}, {'b'}, {'c'}}, false, {}},
        Case{"one_changed_where_it_was_and_is",
             {{'a'}, {'b'}, {'c'}},
             {{'a'}, {'b', 1}, {'c'}},
             false,
             {box_of('b'), box_of('b', 1)}},
        Case{"one_came_in_the_middle", {{'a'}, {'c'}}, {{'a'}, {'b'}, {'c'}}, false, {box_of('b')}},
        Case{"one_went_and_another_changed",
             {{'a'}, {'b'}, {'c'}},
             {{'a'}, {'c', 2}},
             false,
             {box_of('b'), box_of('c'), box_of('c', 2)}},
        Case{"all_replaced",
             {{'a'}, {'b'}},
             {{'c'}, {'d'}},
             false,
             {box_of('a'), box_of('b'), box_of('c'), box_of('d')}},
        Case{"two_swapped_places", {{'a'}, {'b'}, {'c'}}, {{'a'}, {'c'}, {'b'}}, true},
        Case{"one_drawn_twice_now", {{'a'}, {'b'}}, {{'a'}, {'b'}, {'a'}}, false, {box_of('a')}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sdl
