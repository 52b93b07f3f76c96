// SPDX-License-Identifier: Apache-2.0
#include "app/board/progress_thumbnail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <span>

#include "engine/gfx/png_codec.h"
#include "tests/unit/app/doubles/bad_files.h"
#include "tests/unit/app/doubles/memory_services.h"

namespace tessera {
namespace {

using engine::Color;
using engine::Texture;
using testing::MemoryStorage;

// Channels of only 0 and 1 survive the trip through 8-bit PNG exactly, so pixels can be compared
// with EXPECT_EQ.
constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};
// Found in neither the picture nor its grey, so seeing it proves that the file on disk was shown.
constexpr Color kOldThumbnail{0, 1, 1, 1};  // the colour of the thumbnail already on disk
constexpr const char* kProgress = "List/0/0c.png";
constexpr const char* kThumbnail = "List/0/0.png";
// Where a thumbnail that cannot be used is moved before a new one takes its path.
constexpr const char* kKept = "List/0/0.png.unreadable";

std::vector<uint8_t> png(const Texture& t) {
  return *engine::encode_png(t);
}

// A 2 x 2 picture, red on the left and blue on the right, and its greyscale picture.
Texture colour() {
  Texture t(2, 2);
  t.set_pixel(0, 0, kRed);
  t.set_pixel(0, 1, kRed);
  t.set_pixel(1, 0, kBlue);
  t.set_pixel(1, 1, kBlue);
  return t;
}
Texture grey() {
  Texture t(2, 2);
  // 0.4 is byte 102 exactly, and no painted colour here looks like it.
  t.fill({0.4f, 0.4f, 0.4f, 1});
  return t;
}
// Progress with the bottom-left red cell painted.
std::vector<uint8_t> goodProgress() {
  // The other three cells stay transparent, which is how a layer marks them as unpainted.
  Texture t(2, 2);
  t.set_pixel(0, 0, kRed);
  return png(t);
}
// goodProgress() paints one of the picture's four numbered cells.
constexpr int kGoodShare = 25;

// The thumbnail the board writes with goodProgress(), keeping `share` (none: no chunk).
std::vector<uint8_t> currentThumbnail(std::optional<std::vector<uint8_t>> share) {
  // A thumbnail is the grey picture with the painted cells' colours laid over it.
  Texture t = grey();
  t.set_pixel(0, 0, kRed);
  // No share gives a file without the chunk, while an empty vector would give a chunk without
  // data.
  if (!share) return png(t);
  const engine::PngChunk chunk{kPercentChunkType, *share};
  return *engine::encode_png(t, std::span(&chunk, 1));
}
std::vector<uint8_t> currentThumbnail() {
  // The share is stored as decimal digits in ASCII. These must spell kGoodShare, or the up-to-date
  // case would be rebuilt.
  return currentThumbnail(std::vector<uint8_t>{'2', '5'});
}
std::vector<uint8_t> oldThumbnail() {
  // Readable and of the right size, but it lacks both the painted cell and the share, so it is
  // stale rather than damaged.
  Texture t(2, 2);
  t.fill(kOldThumbnail);
  return png(t);
}

// Thumbnail is the file already on disk, Rebuilt is one made from the progress, and Grey is the
// plain grey picture when neither can be used.
enum class Shown { Thumbnail, Rebuilt, Grey };
enum class Fault { None, Full, ReadOnly };

// `written` and `keptAside` describe the storage afterwards, while `shown` describes the returned
// texture. They are separate because a rebuilt picture is shown even when it cannot be saved.
struct ThumbnailCase {
  const char* name;
  std::function<std::optional<std::vector<uint8_t>>()> thumbnail;  // nothing: no file
  std::optional<std::vector<uint8_t>> progress;
  Fault fault;
  Shown shown;
  bool written;  // the shown picture is written as the thumbnail
  bool keptAside;
  friend void PrintTo(const ThumbnailCase& c, std::ostream* os) { *os << c.name; }
};

std::function<std::optional<std::vector<uint8_t>>()> file(std::vector<uint8_t> bytes) {
  // The bytes are copied into the function. An empty vector still means a file that exists with no
  // content, unlike none(), which means no file at all.
  return [bytes] { return bytes; };
}
std::optional<std::vector<uint8_t>> none() {
  return std::nullopt;
}

class ListPictureTexture : public ::testing::TestWithParam<ThumbnailCase> {};

TEST_P(ListPictureTexture, IsTheThumbnailOrOneMadeAgainFromTheProgress) {
  const ThumbnailCase& c = GetParam();
  MemoryStorage storage;
  const auto thumbnail = c.thumbnail();
  // The files go straight into the map, so they neither appear in the log nor meet the fault that
  // is set below.
  if (thumbnail) storage.files[kThumbnail] = *thumbnail;
  if (c.progress) storage.files[kProgress] = *c.progress;
  storage.full = c.fault == Fault::Full;
  storage.readOnly = c.fault == Fault::ReadOnly;

  // Neither -1 nor kGoodShare, so the check below also proves that the call sets it in every case.
  int percent = 7;
  const auto shown = listPictureTexture(
      storage, {kProgress, kThumbnail, [] { return png(grey()); }, [] { return png(colour()); }},
      &percent);

  ASSERT_TRUE(shown);
  // The share comes from good progress only. When the old thumbnail or the grey is shown, it is -1
  // for unknown.
  EXPECT_EQ(percent, c.shown == Shown::Rebuilt ? kGoodShare : -1) << "the share of good progress";
  ASSERT_EQ(shown->width(), 2);
  switch (c.shown) {
    case Shown::Thumbnail:
      // This corner is blue in the picture and grey in a rebuilt thumbnail, so only the old file
      // can give this colour.
      EXPECT_EQ(shown->get_pixel(1, 1), kOldThumbnail);
      break;
    case Shown::Rebuilt:
      EXPECT_EQ(shown->get_pixel(0, 0), kRed) << "painted: its colour";
      EXPECT_EQ(shown->get_pixel(1, 0), grey().get_pixel(1, 0)) << "unpainted: grey";
      // Red in the colour picture but not painted in the progress, so it has to stay grey.
      EXPECT_EQ(shown->get_pixel(0, 1), grey().get_pixel(0, 1));
      break;
    case Shown::Grey:
      // The cell that good progress would paint red, so grey here shows that no progress was used.
      EXPECT_EQ(shown->get_pixel(0, 0), grey().get_pixel(0, 0));
      break;
  }
  // The log tells a thumbnail that was rewritten from one that was merely left in place.
  const bool wrote = std::find(storage.log.begin(), storage.log.end(),
                               std::string("write ") + kThumbnail) != storage.log.end();
  EXPECT_EQ(wrote, c.written);
  if (c.written) {
    ASSERT_TRUE(storage.files.count(kThumbnail));
    Texture onDisk;
    std::vector<engine::PngChunk> chunks;
    // The file is decoded and its pixels compared, since the encoded bytes are not what matters.
    // The same decode collects the chunks, from which the share is read.
    ASSERT_TRUE(engine::decode_png(storage.files[kThumbnail], onDisk, &chunks).ok());
    EXPECT_EQ(percentOf(chunks), kGoodShare) << "the share, in the same file";
    EXPECT_EQ(std::vector<uint8_t>(onDisk.data(), onDisk.data() + onDisk.size_bytes()),
              std::vector<uint8_t>(shown->data(), shown->data() + shown->size_bytes()));
  } else if (thumbnail) {
    // Covers the up-to-date file, and also an unreadable one that cannot be moved aside: it is not
    // overwritten.
    EXPECT_EQ(storage.files[kThumbnail], *thumbnail) << "left as it was";
  } else {
    EXPECT_FALSE(storage.files.count(kThumbnail));
  }
  if (c.keptAside) {
    ASSERT_TRUE(storage.files.count(kKept));
    // Only a file that fails as a thumbnail is kept. A readable but stale one is simply replaced.
    EXPECT_EQ(storage.files[kKept], *thumbnail) << "kept byte for byte";
  } else {
    EXPECT_FALSE(storage.files.count(kKept));
  }
  if (c.progress) {
    EXPECT_EQ(storage.files[kProgress], *c.progress) << "progress only read";
  }
}

// Bytes that are not a picture, used below both as a thumbnail and as progress.
const std::vector<uint8_t> kRandom = testing::noise(200);

// With good progress, a thumbnail that differs is made again and written. If it cannot be decoded,
// has the wrong size or lacks alpha, it is moved aside first. Without usable progress nothing is
// written, and the choice is between the existing thumbnail and the grey. The last two cases make
// storage fail and expect the rebuilt picture with the disk unchanged.
INSTANTIATE_TEST_SUITE_P(
    Files, ListPictureTexture,
    ::testing::
        Values(
            ThumbnailCase{"UpToDate", file(currentThumbnail()), goodProgress(), Fault::None,
                          Shown::Rebuilt, false, false},
            // Killed between the progress and the thumbnail writes.
            ThumbnailCase{"Older", file(oldThumbnail()), goodProgress(), Fault::None,
                          Shown::Rebuilt, true, false},
            // The share's chunk missing, of another share, or damaged: made again.
            ThumbnailCase{"ShareMissing", file(currentThumbnail(std::nullopt)), goodProgress(),
                          Fault::None, Shown::Rebuilt, true, false},
            ThumbnailCase{"ShareWrong", file(currentThumbnail(std::vector<uint8_t>{'8', '0'})),
                          goodProgress(), Fault::None, Shown::Rebuilt, true, false},
            ThumbnailCase{"ShareDamaged", file(currentThumbnail(std::vector<uint8_t>{'2', 0xff})),
                          goodProgress(), Fault::None, Shown::Rebuilt, true, false},
            ThumbnailCase{"Missing", none, goodProgress(), Fault::None, Shown::Rebuilt, true,
                          false},
            ThumbnailCase{"AnotherPicturesColours", file(png(colour())), goodProgress(),
                          Fault::None, Shown::Rebuilt, true, false},
            ThumbnailCase{"Empty", file({}), goodProgress(), Fault::None, Shown::Rebuilt, true,
                          true},
            ThumbnailCase{"Truncated", file(testing::truncated(currentThumbnail(), 30)),
                          goodProgress(), Fault::None, Shown::Rebuilt, true, true},
            ThumbnailCase{
                "Random",
                file(kRandom), goodProgress(), Fault::None, Shown::Rebuilt, true, true},
            ThumbnailCase{
                "WrongSize",
                file(png(Texture(3, 2))), goodProgress(), Fault::None, Shown::Rebuilt, true, true},
            ThumbnailCase{
                "WithoutAlpha", file(png(Texture(2, 2, engine::PixelFormat::RGB24))),
                goodProgress(), Fault::None, Shown::Rebuilt, true, true},
            ThumbnailCase{
                "HugeHeader", file(testing::hugeHeaderPng()),
                goodProgress(), Fault::None, Shown::Rebuilt, true, true},
            // Nothing to make it from: what there is, untouched.
            ThumbnailCase{
                "NoProgress", file(oldThumbnail()), std::nullopt, Fault::None, Shown::Thumbnail,
                false, false},
            ThumbnailCase{
                "NoProgressAndUnreadable",
                file(kRandom), std::nullopt, Fault::None, Shown::Grey, false, false},
            ThumbnailCase{
                "UnreadableProgress",
                file(oldThumbnail()),
                kRandom, Fault::None,
                Shown::
                    Thumbnail,
                false,
                false},
            ThumbnailCase{
                "ProgressOfAnotherPicture", none,
                [] {
                  // Green belongs to no cell of the picture, so the layer decodes and has the
                  // right size but is refused as progress. The lambda is called at once because
                  // the field holds bytes, not a function.
                  Texture t(2, 2);
                  t.fill({0, 1, 0, 1});
                  return png(t);
                }(),
                Fault::None, Shown::Grey, false, false},
            // Made again but not written: shown all the same, nothing on disk changes.
            ThumbnailCase{"CannotBeWritten", file(oldThumbnail()), goodProgress(), Fault::Full,
                          Shown::Rebuilt, false, false},
            ThumbnailCase{"UnreadableAndCannotBeMoved", file(kRandom), goodProgress(),
                          Fault::ReadOnly, Shown::Rebuilt, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PercentChunk, RoundTripsThroughAPngAndRefusesWhatIsNotAShare) {
  // Both ends of the range, and shares of one, two and three digits.
  for (const int share : {0, 1, 50, 99, 100}) {
    // The chunk needs a name because the span passed to the encoder only points at it.
    const engine::PngChunk chunk = percentChunk(share);
    Texture decoded;
    std::vector<engine::PngChunk> chunks;
    ASSERT_TRUE(
        engine::decode_png(*engine::encode_png(grey(), std::span(&chunk, 1)), decoded, &chunks)
            .ok());
    EXPECT_EQ(percentOf(chunks), share);
  }
  // Each entry breaks one rule for the text of a share. 101 is the first value past the range, and
  // the run of nines does not fit a 32-bit int, so it must be refused rather than wrapped into a
  // valid number.
  const struct {
    const char* name;
    std::vector<uint8_t> data;
  } damaged[] = {{"empty", {}},
                 {"not digits", {'a', 'b'}},
                 {"too large", {'1', '0', '1'}},
                 {"signed", {'-', '1'}},
                 {"trailing", {'5', ' '}},
                 {"huge", {'9', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9'}}};
  // The chunk type is the right one throughout, so the data alone causes the refusal.
  for (const auto& d : damaged)
    EXPECT_EQ(percentOf(std::vector{engine::PngChunk{kPercentChunkType, d.data}}), -1) << d.name;
  EXPECT_EQ(percentOf({}), -1) << "no chunk";
  // The data would be a valid share of 5, so here it is the type that rules it out.
  EXPECT_EQ(percentOf(std::vector{engine::PngChunk{{'t', 's', 'O', 'r'}, {'5'}}}), -1)
      << "another chunk";
}

TEST(ProgressPercent, CountsOnlyNumberedCellsAndRoundsDown) {
  Texture picture(3, 1);
  picture.set_pixel(0, 0, kRed);
  picture.set_pixel(1, 0, kBlue);
  // Alpha 0 puts this cell out of the count, leaving two numbered cells: each one painted is worth
  // 50.
  picture.set_pixel(2, 0, {1, 1, 1, 0});  // no number
  Texture layer(3, 1);
  EXPECT_EQ(progressPercent(layer, picture), 0);
  // Were this cell counted as painted, the result would be 33 rather than 0.
  layer.set_pixel(2, 0, Color::white());  // the board's white under an unnumbered cell
  EXPECT_EQ(progressPercent(layer, picture), 0);
  layer.set_pixel(0, 0, kRed);
  EXPECT_EQ(progressPercent(layer, picture), 50);
  layer.set_pixel(1, 0, kBlue);
  EXPECT_EQ(progressPercent(layer, picture), 100);
  Texture three(3, 1);
  three.fill(kRed);
  Texture oneOfThree(3, 1);
  oneOfThree.set_pixel(0, 0, kRed);
  oneOfThree.set_pixel(1, 0, kRed);
  // Two of three cells are painted, 66.67 percent. Rounding down also means that 100 is reported
  // only once every numbered cell is painted.
  EXPECT_EQ(progressPercent(oneOfThree, three), 66) << "two thirds, rounded down";
}

TEST(ListPictureTextureSources, NothingReadableIsNull) {
  MemoryStorage storage;
  // There is no thumbnail and no progress, and the grey source returns no bytes. The colour source
  // does work, but the finished picture is not shown in place of the grey, so the result is null.
  // The share's pointer is left out, as it is optional.
  EXPECT_FALSE(
      listPictureTexture(storage, {kProgress, kThumbnail, [] { return std::vector<uint8_t>{}; },
                                   [] { return png(colour()); }}));
}

}  // namespace
}  // namespace tessera
