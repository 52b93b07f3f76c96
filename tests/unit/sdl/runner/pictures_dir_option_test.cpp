// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "backends/sdl/options.h"

namespace sdl {
namespace {

// Checks --pictures-dir by calling parse_options directly: a folder comes back as a path, no
// option leaves the field empty, and a missing value is refused. Each count passed includes the
// program name.
TEST(PicturesDirOption, TakesAFolder) {
  const char* given[] = {"tessera", "--pictures-dir", "/tmp/pics"};
  auto o = parse_options(3, given);
  ASSERT_TRUE(o) << o.error().message;
  EXPECT_EQ(o.value().pictures_dir, std::filesystem::path("/tmp/pics"));
  const char* none[] = {"tessera"};
  EXPECT_FALSE(parse_options(1, none).value().pictures_dir);
  const char* missing[] = {"tessera", "--pictures-dir"};
  auto bad = parse_options(2, missing);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message, "--pictures-dir needs a value");
  EXPECT_NE(usage("tessera").find("--pictures-dir DIR"), std::string::npos);
}

}  // namespace
}  // namespace sdl
