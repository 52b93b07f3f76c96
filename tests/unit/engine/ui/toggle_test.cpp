// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// Checks that a toggle's value, its check mark and its listeners stay in step, whether code or a
// tap changes it. The toggle starts on, and the listener, added last, records each value it is
// told in heard, which the tests compare with the changes they made.
class ToggleTest : public test::UiFixture {
 protected:
  ToggleTest() {
    Object& o = box(*canvas_object, "toggle", {100, 100, 200, 100});
    o.add<Image>();
    toggle = &o.add<Toggle>(true);
    check = &box(o, "check", {0, 0, 50, 50}).add<Image>();
    toggle->set_graphic(*check);
    toggle->on_value_changed.add([this](bool v) { heard.push_back(v); });
  }
  Toggle* toggle = nullptr;
  Image* check = nullptr;
  std::vector<bool> heard;
};

TEST_F(ToggleTest, SettingFromCodeTellsListenersOfRealChangesOnly) {
  toggle->set_is_on(true);  // already on
  EXPECT_TRUE(heard.empty());
  toggle->set_is_on(false);
  toggle->set_is_on(false);
  toggle->set_is_on(true);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  // The value and the check mark change, but heard stays at two entries.
  toggle->set_is_on_without_notify(false);
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_FALSE(toggle->is_on());
  EXPECT_FALSE(check->enabled()) << "the check mark follows the value";
}

TEST_F(ToggleTest, ClickFlipsIt) {
  // The middle of the toggle, clear of the check mark in its lower-left corner.
  tap({200, 150});
  EXPECT_FALSE(toggle->is_on());
  EXPECT_FALSE(check->enabled());
  tap({200, 150});
  EXPECT_TRUE(toggle->is_on());
  EXPECT_TRUE(check->enabled());
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace engine
