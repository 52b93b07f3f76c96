// SPDX-License-Identifier: Apache-2.0
#include "app/catalogue/picture_facts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/catalogue/global_values.h"
#include "engine/gfx/png_codec.h"

namespace tessera {
namespace {

// Checks the size and colour count kept for each picture: how they are captioned, counted from
// pixels, and carried through a text index and back. factsOf makes a record from a texture,
// indexText writes records out, and parseIndex reads them back for a given number of pictures. The
// last test joins both ends, decoding the pictures in the source tree and comparing them with the
// parsed index files.
std::vector<uint8_t> bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

TEST(PictureFacts, CaptionSaysSizeAndColours) {
  EXPECT_EQ(factsCaption({40, 40, 12}), "40 x 40 \u00b7 12 colours");
  EXPECT_EQ(factsCaption({3, 5, 1}), "3 x 5 \u00b7 1 colour");
  EXPECT_EQ(factsCaption({3, 5, 0}), "3 x 5") << "colours unknown";
  EXPECT_EQ(factsCaption({}), "") << "nothing known";
}

TEST(PictureFacts, CountsThePaletteAsTheBoardRoundsIt) {
  engine::Texture t(4, 2);
  t.set_pixel(0, 0, {1, 0, 0, 1});
  t.set_pixel(1, 0, {0.98f, 0.01f, 0, 1});  // the same colour once rounded to tenths
  t.set_pixel(2, 0, {0, 0, 1, 1});
  t.set_pixel(3, 0, {0, 1, 0, 0.4f});  // not numbered
  // The pixels at alpha 0.4 and 0.6 lie on either side of the cut-off for counting, without fixing
  // its exact value.
  t.set_pixel(0, 1, {0, 0, 1, 0.6f});  // numbered: another colour for its alpha
  const PictureFacts f = factsOf(t);
  EXPECT_EQ(f.width, 4);
  EXPECT_EQ(f.height, 2);
  // Red, blue, half-see-through blue and the transparent black of the cells never set
  // (alpha 0: not numbered) -> three.
  EXPECT_EQ(f.colours, 3);
  EXPECT_EQ(f.percent, -1);
  EXPECT_FALSE(factsOf(engine::Texture{}).known());
}

TEST(PictureFacts, IndexRoundTripsAndSkipsLinesThatDoNotParse) {
  const std::vector<PictureFacts> facts = {{40, 40, 12}, {28, 31, 7}, {52, 52, 30}};
  const auto back = parseIndex(bytes(indexText(facts)), 3);
  ASSERT_EQ(back.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back[i].width, facts[i].width);
    EXPECT_EQ(back[i].height, facts[i].height);
    EXPECT_EQ(back[i].colours, facts[i].colours);
  }
  // Each line is parsed for a catalogue of one picture, so "5 40 40 12" is well formed but its
  // number is out of range. The 99999999999 does not fit in 32 bits and has to be refused, not
  // wrapped into a plausible count.
  const struct {
    const char* text;
    bool known;
  } lines[] = {
      {"0 40 40 12", true},
      {"0 40 40 12\n", true},
      {"0 40 40", false},
      {"0 40 40 12 9", false},
      {"0 -4 40 12", false},
      {"0 0 40 12", false},
      {"x 40 40 12", false},
      {"5 40 40 12", false},
      {"0 40 40 99999999999", false},
      {"", false},
      {"\n\n", false},
  };
  for (const auto& l : lines) {
    const auto parsed = parseIndex(bytes(l.text), 1);
    ASSERT_EQ(parsed.size(), 1u) << l.text;
    EXPECT_EQ(parsed[0].known(), l.known) << l.text;
  }
  // A line names its picture by number, so the bad first line does not shift the second: "1 3 4 5"
  // still lands at index 1.
  const auto partial = parseIndex(bytes("bad line\n1 3 4 5\n"), 2);
  EXPECT_FALSE(partial[0].known()) << "a damaged line costs only its picture";
  EXPECT_EQ(partial[1].colours, 5);
}

// The shipped index says what the shipped pictures are: a picture changed without running
// tools/catalogue/picture_index again shows here.
TEST(PictureFacts, ShippedIndexMatchesTheShippedPictures) {
  const std::string list = std::string(TESSERA_SOURCE_DIR) + "/assets/List/";
  // A file that cannot be opened reads as empty, so a missing index shows up as failed comparisons
  // below. Binary mode keeps the PNG bytes from newline translation.
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
  };
  for (std::size_t c = 0; c < GlobalValues::totalModels.size(); ++c) {
    const auto count = static_cast<std::size_t>(GlobalValues::totalModels[c]);
    const auto index = parseIndex(read(list + std::to_string(c) + "/index"), count);
    for (std::size_t i = 0; i < count; ++i) {
      engine::Texture colour;
      // An undecodable picture ends the whole test, while the comparisons below carry on and
      // report each mismatch as category/picture.
      ASSERT_TRUE(
          engine::decode_png(
              read(list + std::to_string(c) + "/Color/" + std::to_string(i) + ".png"), colour)
              .ok());
      const PictureFacts made = factsOf(colour);
      EXPECT_EQ(index[i].width, made.width) << c << "/" << i;
      EXPECT_EQ(index[i].height, made.height) << c << "/" << i;
      EXPECT_EQ(index[i].colours, made.colours) << c << "/" << i;
    }
  }
}

}  // namespace
}  // namespace tessera
