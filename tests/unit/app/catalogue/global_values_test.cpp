// SPDX-License-Identifier: Apache-2.0
#include "app/catalogue/global_values.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tessera {
namespace {

// These values are static and shared by the whole test program, so each test starts from a reset
// and leaves one behind.
class GlobalValuesTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalValues::resetForRun(); }
  void TearDown() override { GlobalValues::resetForRun(); }
};

TEST_F(GlobalValuesTest, CatalogueHoldsTenCategoriesAnd714Pictures) {
  EXPECT_EQ(GlobalValues::categories[0], "Animals");
  EXPECT_EQ(GlobalValues::categories[6], "Sea Animals");
  EXPECT_EQ(GlobalValues::categories[9], "Others");
  EXPECT_EQ(std::accumulate(GlobalValues::totalModels.begin(), GlobalValues::totalModels.end(), 0),
            714);
  EXPECT_FLOAT_EQ(GlobalValues::verticalPosition, 1.0f);
}

// Two pictures share a row, so rows are the count halved and rounded up: 127 pictures need 64
// rows, and 3 camera pictures need 2.
TEST_F(GlobalValuesTest, RequiredDataBlocksCountsRowsOfTwo) {
  struct Case {
    bool camera;
    int category;
    std::size_t cameraPictures;
    int rows;
    int cells;
  };
  const Case cases[] = {
      {false, 0, 0, 64, 127},  // odd count rounds up
      {false, 1, 0, 26, 52},   // even count
      {false, 6, 0, 15, 30},  {true, 0, 3, 2, 3},
      {true, 4, 0, 0, 0},  // camera mode ignores the category
  };
  for (const Case& c : cases) {
    GlobalValues::isCameraSelected = c.camera;
    GlobalValues::currentCategory = c.category;
    // Replaces the whole list, so no case inherits pictures from the one before.
    GlobalValues::cameraList.assign(c.cameraPictures, engine::Sprite{});
    // This call also sets totalCells, so it must come before the check below, which expects the
    // picture count itself, not rows times two.
    EXPECT_EQ(GlobalValues::requiredDataBlocks(), c.rows) << c.category << " " << c.cameraPictures;
    EXPECT_EQ(GlobalValues::totalCells, c.cells);
  }
}

TEST_F(GlobalValuesTest, InitializeListOfListMakesOneEmptyListPerCategory) {
  GlobalValues::initializeListOfList();
  ASSERT_EQ(GlobalValues::listofList.size(), 10u);
  for (const auto& list : GlobalValues::listofList) EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace tessera
