// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/xdg_paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace desktop {
namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before the change, because setenv may invalidate the pointer getenv returned.
    if (const char* old = ::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // An empty optional means the variable did not exist, so it is unset again instead of being set
  // to "".
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(XdgPaths, XdgVariablesWinWhenAbsoluteElseTheHomeFolderIsUsed) {
  struct Case {
    const char* xdg_data;
    const char* xdg_config;
    const char* data_dir;
    const char* prefs_file;
  };
  // Null unsets a variable and "" sets it empty; both fall back to HOME, as a relative path does.
  const Case cases[] = {
      {"/x/data", "/x/config", "/x/data/tessera", "/x/config/tessera/preferences"},
      {nullptr, nullptr, "/home/u/.local/share/tessera", "/home/u/.config/tessera/preferences"},
      {"", "", "/home/u/.local/share/tessera", "/home/u/.config/tessera/preferences"},
      {"relative", "rel", "/home/u/.local/share/tessera", "/home/u/.config/tessera/preferences"},
  };
  // A fixed HOME keeps the expected paths independent of the user running the tests.
  ScopedEnv home("HOME", "/home/u");
  for (const Case& c : cases) {
    ScopedEnv data("XDG_DATA_HOME", c.xdg_data);
    ScopedEnv config("XDG_CONFIG_HOME", c.xdg_config);
    EXPECT_EQ(default_data_dir(), c.data_dir);
    EXPECT_EQ(default_preferences_file(), c.prefs_file);
  }
}

}  // namespace
}  // namespace desktop
