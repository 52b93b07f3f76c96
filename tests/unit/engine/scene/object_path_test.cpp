// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// A palette of four "Color" buttons with a "Label" between the second and the third, each
// button with a unique "Number" and the third also with two "Dot"s; a grid of two "Row"s of
// three "Cell"s; two top-level "Panel"s; a child literally named "Lit[1]"; and a survivor.
struct Tree {
  Scene scene;
  std::map<std::string, Object*> at;  // every object by a short key

  Tree() {
    Object& ui = scene.create("UI");
    Object& buttons = ui.create_child("Palette").create_child("Buttons");
    // Intermediate objects such as "UI" and "Palette" get no key, so a test reaches them only by
    // path or by walking the tree.
    at["buttons"] = &buttons;
    for (int i = 0; i < 4; ++i) {
      // The label goes in just before the third button, so "color2" is child 3 of its parent while
      // its path index is still 2. That difference shows whether an index counts same-named
      // siblings or all children.
      if (i == 2) at["label"] = &buttons.create_child("Label");
      Object& b = buttons.create_child("Color");
      at["color" + std::to_string(i)] = &b;
      at["number" + std::to_string(i)] = &b.create_child("Number");
    }
    // This has to follow the loop: `operator[]` on a key not yet filled would insert a null
    // pointer, and the call would go through it.
    at["dot0"] = &at["color2"]->create_child("Dot");
    at["dot1"] = &at["color2"]->create_child("Dot");
    Object& grid = ui.create_child("Grid");
    for (int r = 0; r < 2; ++r) {
      Object& row = grid.create_child("Row");
      at["row" + std::to_string(r)] = &row;
      for (int c = 0; c < 3; ++c)
        at["cell" + std::to_string(r) + std::to_string(c)] = &row.create_child("Cell");
    }
    at["lit"] = &ui.create_child("Lit[1]");
    at["panel0"] = &scene.create("Panel");
    at["panel1"] = &scene.create("Panel");
    Object& music = scene.create("Music");
    // Moves the object out from under the ordinary root, which is why the full walk further down
    // has to visit `persistent_root()` as well.
    scene.keep_across_screens(music);
    at["music"] = &music;
  }
};

struct FindCase {
  const char* what;
  const char* path;
  const char* expect;  // key in Tree::at, or nullptr for not found
  // GoogleTest finds this by argument lookup and prints the path for a failing case instead of the
  // raw bytes of the struct.
  friend void PrintTo(const FindCase& c, std::ostream* os) { *os << c.path; }
};

class FindByPath : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindByPath, ResolvesIndexedNames) {
  Tree t;
  const FindCase& c = GetParam();
  Object* found = t.scene.find(c.path);
  // `at()` throws on a misspelled key. `operator[]` would yield null, and the case would then pass
  // as an expected "not found".
  Object* want = c.expect ? t.at.at(c.expect) : nullptr;
  // Pointers are compared, not names, because finding the wrong "Color" is exactly the mistake
  // these cases look for.
  EXPECT_EQ(found, want) << c.what << ": " << c.path << " found "
                         << (found ? found->path() : std::string("nothing"));
}

// Three groups: indexes that resolve, indexes past the last match, and malformed brackets, which
// must find nothing rather than fall back to the first match. "Lit[1]" resolves although no
// sibling is called "Lit", so the literal name counts too. The twenty nines exceed the largest
// 64-bit integer, so that index must be refused rather than wrapped round to a small one.
INSTANTIATE_TEST_SUITE_P(
    Paths, FindByPath,
    ::testing::Values(
        FindCase{"unique name", "UI/Palette/Buttons/Label", "label"},
        FindCase{"unique name, index 0", "UI/Palette/Buttons/Label[0]", "label"},
        FindCase{"unique name, index 1", "UI/Palette/Buttons/Label[1]", nullptr},
        FindCase{"plain name is the first", "UI/Palette/Buttons/Color", "color0"},
        FindCase{"index 0", "UI/Palette/Buttons/Color[0]", "color0"},
        FindCase{"index skips other names", "UI/Palette/Buttons/Color[2]", "color2"},
        FindCase{"fourth of four", "UI/Palette/Buttons/Color[3]", "color3"},
        FindCase{"out of range", "UI/Palette/Buttons/Color[4]", nullptr},
        FindCase{"below an indexed name", "UI/Palette/Buttons/Color[1]/Number", "number1"},
        FindCase{"nested duplicates", "UI/Grid/Row[1]/Cell[2]", "cell12"},
        FindCase{"nested, plain row", "UI/Grid/Row/Cell[1]", "cell01"},
        FindCase{"nested, out of range below", "UI/Grid/Row[1]/Cell[3]", nullptr},
        FindCase{"nested, out of range above", "UI/Grid/Row[2]/Cell", nullptr},
        FindCase{"two levels of dots", "UI/Palette/Buttons/Color[2]/Dot[1]", "dot1"},
        FindCase{"top level", "Panel[1]", "panel1"}, FindCase{"survivor", "Music", "music"},
        FindCase{"literal name with brackets", "UI/Lit[1]", "lit"},
        FindCase{"letters", "UI/Palette/Buttons/Color[x]", nullptr},
        FindCase{"empty brackets", "UI/Palette/Buttons/Color[]", nullptr},
        FindCase{"negative", "UI/Palette/Buttons/Color[-1]", nullptr},
        FindCase{"leading zero", "UI/Palette/Buttons/Color[01]", nullptr},
        FindCase{"space", "UI/Palette/Buttons/Color[ 1]", nullptr},
        FindCase{"unclosed", "UI/Palette/Buttons/Color[1", nullptr},
        FindCase{"unopened", "UI/Palette/Buttons/Color1]", nullptr},
        FindCase{"twice", "UI/Palette/Buttons/Color[1][0]", nullptr},
        FindCase{"too many digits", "UI/Palette/Buttons/Color[99999999999999999999]", nullptr},
        FindCase{"index on a missing name", "UI/Palette/Buttons/Shade[0]", nullptr}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores here, and names must differ within
      // the suite: "unique name, index 0" becomes "unique_name__index_0". Two descriptions that
      // differ only in punctuation would collide.
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(ObjectPath, IndexesOnlyNamesSharedWithASibling) {
  Tree t;
  // "Label" has siblings but shares its name with none, so it gets no index. The brackets of
  // "Lit[1]" are part of the name itself.
  const std::map<std::string, std::string> expected = {
      {"label", "UI/Palette/Buttons/Label"},
      {"color0", "UI/Palette/Buttons/Color[0]"},
      {"color3", "UI/Palette/Buttons/Color[3]"},
      {"number1", "UI/Palette/Buttons/Color[1]/Number"},
      {"dot1", "UI/Palette/Buttons/Color[2]/Dot[1]"},
      {"cell12", "UI/Grid/Row[1]/Cell[2]"},
      {"panel0", "Panel[0]"},
      {"music", "Music"},
      {"lit", "UI/Lit[1]"},
  };
  for (const auto& [key, path] : expected) EXPECT_EQ(t.at.at(key)->path(), path) << key;
}

TEST(ObjectPath, EveryObjectIsFoundByItsPathAndTheOnePassNamesAgree) {
  Tree t;
  int checked = 0;
  // A `std::function` rather than `auto`, since the lambda calls itself by name.
  const std::function<void(const Object&)> visit = [&](const Object& parent) {
    const auto names = parent.child_path_names();
    // Guards the indexing below. A failure returns from this call of the lambda only, so the walk
    // goes on with the other branches.
    ASSERT_EQ(names.size(), parent.child_count());
    for (std::size_t i = 0; i < names.size(); ++i) {
      const Object& c = *parent.child(i);
      EXPECT_EQ(names[i], c.path_name());
      // The round trip: the path an object reports must lead back to that same object, not to a
      // sibling of the same name.
      EXPECT_EQ(t.scene.find(c.path()), &c) << c.path();
      ++checked;
      visit(c);
    }
  };
  visit(t.scene.root());
  visit(t.scene.persistent_root());
  // Proves that the walk reached everything: 3 top-level objects, 3 under "UI", 1 "Buttons", 5
  // children of it, 4 numbers, 2 dots, 2 rows, 6 cells and 1 survivor. Adding an object to `Tree`
  // changes this number.
  EXPECT_EQ(checked, 27);
}

TEST(ObjectPath, FollowsSiblingOrderAndRenames) {
  Tree t;
  Object& fourth = *t.at["color3"];
  // The children are now color3, color0, color1, Label, color2, so each index follows the present
  // order and not the order of creation.
  fourth.set_sibling_index(0);
  EXPECT_EQ(fourth.path(), "UI/Palette/Buttons/Color[0]");
  EXPECT_EQ(t.at["color0"]->path(), "UI/Palette/Buttons/Color[1]");
  EXPECT_EQ(t.scene.find("UI/Palette/Buttons/Color"), &fourth);

  // Once the other three are renamed, the last "Color" is unique and loses its index.
  for (const char* k : {"color0", "color1", "color2"}) t.at[k]->set_name("Swatch");
  EXPECT_EQ(fourth.path(), "UI/Palette/Buttons/Color");
  EXPECT_EQ(t.at["color2"]->path(), "UI/Palette/Buttons/Swatch[2]");

  // An object on its own is just its name.
  Object loose(nullptr, "Loose");
  EXPECT_EQ(loose.path(), "Loose");
  EXPECT_EQ(loose.path_name(), "Loose");
}

}  // namespace
}  // namespace engine
