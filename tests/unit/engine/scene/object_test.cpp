// SPDX-License-Identifier: Apache-2.0
#include "engine/scene/object.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

struct ReparentCase {
  const char* name;
  // Decides which values survive the move: with `World` the local ones are recomputed, with
  // `Local` the world ones change.
  Keep keep;
  Vec3 expect_local_position;
  Vec3 expect_local_scale;
  Vec3 expect_world_position;
  friend void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }
};

// The object starts under A (at (10, 0, 0), scale 2) at local (1, 1, 0), scale 1, so at world
// (12, 2, 0) with world scale 2; it moves under B (at (0, 5, 0), scale 4).
class Reparent : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(Reparent, KeepsWorldOrLocalValues) {
  Scene scene;
  Object& a = scene.create("a");
  a.set_local_position({10, 0, 0});
  a.set_local_scale({2, 2, 2});
  Object& b = scene.create("b");
  b.set_local_position({0, 5, 0});
  b.set_local_scale({4, 4, 4});
  Object& o = scene.create("o", &a);
  o.set_local_position({1, 1, 0});

  o.set_parent(b, GetParam().keep);

  EXPECT_EQ(o.parent(), &b);
  EXPECT_EQ(a.child_count(), 0u);
  EXPECT_EQ(o.local_position(), GetParam().expect_local_position);
  EXPECT_EQ(o.local_scale(), GetParam().expect_local_scale);
  EXPECT_EQ(o.position(), GetParam().expect_world_position);
}

// Keeping world values solves for the local ones under B: x = 12 / 4 = 3, y = (2 - 5) / 4 = -0.75,
// scale = 2 / 4 = 0.5. Keeping local values gives world x = 0 + 4 * 1 = 4 and y = 5 + 4 * 1 = 9.
// The chosen scales divide exactly in binary, so the test can compare with plain equality.
INSTANTIATE_TEST_SUITE_P(
    Keep, Reparent,
    ::testing::Values(
        ReparentCase{"world", Keep::World, {3, -0.75f, 0}, {0.5f, 0.5f, 0.5f}, {12, 2, 0}},
        ReparentCase{"local", Keep::Local, {1, 1, 0}, {1, 1, 1}, {4, 9, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Object, SiblingOrderFindAndPath) {
  Scene scene;
  Object& bar = scene.create("bar");
  for (const char* n : {"c0", "c1", "c2", "c3"}) bar.create_child(n);
  // From c0 c1 c2 c3 this gives c3 c0 c1 c2. Child 1 is then c0, and sending it to the end gives
  // c3 c1 c2 c0. Swapping the two calls would move a different child.
  bar.child(3)->set_sibling_index(0);
  bar.child(1)->set_as_last_sibling();
  std::string order;
  for (const auto& c : bar.children()) order += c->name() + " ";
  EXPECT_EQ(order, "c3 c1 c2 c0 ");
  EXPECT_EQ(bar.find("c2")->sibling_index(), 2);

  // Child 2 is c2 only after the reordering above, and the path below relies on that.
  Object& deep = bar.child(2)->create_child("label");
  EXPECT_EQ(scene.find("bar/c2/label"), &deep);
  EXPECT_EQ(deep.path(), "bar/c2/label");
  EXPECT_EQ(scene.find("bar/c9/label"), nullptr);
}

TEST(Template, EachInstanceIsAFreshTree) {
  Scene scene;
  Object& parent = scene.create("parent");
  // The builder creates its tree under whichever parent it is handed and returns the top of it,
  // which `instantiate` passes on.
  const Template row([](Object& under) -> Object& {
    Object& r = under.create_child("row");
    r.create_child("icon");
    r.create_child("text");
    return r;
  });
  Object& first = row.instantiate(parent);
  Object& second = row.instantiate(parent);
  EXPECT_NE(&first, &second);
  EXPECT_EQ(parent.child_count(), 2u);
  EXPECT_EQ(second.sibling_index(), 1);
  ASSERT_NE(second.find("text"), nullptr);
  // Renaming in the first instance shows that the two share no objects: the second must still have
  // its own "icon".
  first.find("icon")->set_name("changed");
  EXPECT_NE(second.find("icon"), nullptr);
}

}  // namespace
}  // namespace engine
