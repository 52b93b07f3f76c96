// SPDX-License-Identifier: Apache-2.0
#include "app/catalogue/finished_count.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "app/board/progress_thumbnail.h"
#include "app/catalogue/global_values.h"
#include "engine/gfx/png_codec.h"
#include "tests/unit/app/doubles/memory_services.h"

namespace tessera {
namespace {

// A small grey PNG with the share stored in an extra chunk. The share is passed as raw bytes so
// that a test can also store text that is not a number.
std::vector<uint8_t> thumbnailKeeping(std::vector<uint8_t> share) {
  engine::Texture t(2, 2);
  t.fill({0.5f, 0.5f, 0.5f, 1});
  const engine::PngChunk chunk{kPercentChunkType, std::move(share)};
  return *engine::encode_png(t, std::span(&chunk, 1));
}
std::vector<uint8_t> digits(const std::string& s) {
  return {s.begin(), s.end()};
}

// The catalogue state is static and outlives a test, so it is reset on both sides: nothing left
// over gets in, and nothing set here leaks out.
class FinishedCount : public ::testing::Test {
 protected:
  void SetUp() override { GlobalValues::resetForRun(); }
  void TearDown() override { GlobalValues::resetForRun(); }
  testing::MemoryStorage storage;
};

TEST_F(FinishedCount, CountsTheThumbnailsThatKeepAFullShare) {
  storage.files["List/2/0.png"] = thumbnailKeeping(digits("100"));
  storage.files["List/2/3.png"] = thumbnailKeeping(digits("100"));
  storage.files["List/2/4.png"] = thumbnailKeeping(digits("99"));
  storage.files["List/2/5.png"] = thumbnailKeeping(digits("1x0"));    // damaged, no progress
  storage.files["List/2/6c.png"] = {1, 2, 3};                         // progress, no thumbnail
  storage.files["List/2/007.png"] = thumbnailKeeping(digits("100"));  // not a picture's name
  storage.files["List/2/57.png"] = thumbnailKeeping(digits("100"));   // past the category's 57
  storage.files["List/3/1.png"] = thumbnailKeeping(digits("100"));
  // Only 0.png and 3.png count here; a share of 99 is not finished.
  EXPECT_EQ(finishedPictures(storage, nullptr, 2), 2);
  EXPECT_EQ(finishedPictures(storage, nullptr, 3), 1);
  EXPECT_EQ(finishedPictures(storage, nullptr), 3) << "every category";
  // An index below the first category or one past the last counts nothing; it does not fall back
  // to the total.
  EXPECT_EQ(finishedPictures(storage, nullptr, -1), 0);
  EXPECT_EQ(finishedPictures(storage, nullptr, GlobalValues::kCategoryCount), 0);
}

TEST_F(FinishedCount, ALoadedListIsCountedFromItsFacts) {
  // The files alone would give 1 and the facts give 2, so the result tells which source was used.
  storage.files["List/4/0.png"] = thumbnailKeeping(digits("100"));  // older than the list
  GlobalValues::initializeListOfList();
  // The list counts as loaded only when it holds as many entries as the category has pictures.
  const auto count = static_cast<std::size_t>(GlobalValues::totalModels[4]);
  GlobalValues::listofList[4].resize(count);
  GlobalValues::listFacts[4].resize(count);
  GlobalValues::listFacts[4][1].percent = 100;
  GlobalValues::listFacts[4][2].percent = 100;
  GlobalValues::listFacts[4][3].percent = 40;
  EXPECT_EQ(finishedPictures(storage, nullptr, 4), 2);
  // The facts still hold two full shares, but the list is now one entry short, so the answer drops
  // to the single file.
  GlobalValues::listofList[4].pop_back();  // still loading: the files count
  EXPECT_EQ(finishedPictures(storage, nullptr, 4), 1);
}

}  // namespace
}  // namespace tessera
