// SPDX-License-Identifier: Apache-2.0
// The paint order's chunk: its encoding, its decoding of damaged data, and how a saved order
// is checked against the colour layer it was saved with.
#include "app/timelapse/paint_order.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/unit/test_names.h"

namespace tessera {
namespace {

using Bytes = std::vector<uint8_t>;
using Cells = std::vector<int32_t>;

TEST(PaintOrderChunk, RoundTripsOrdersOfEveryShape) {
  const int64_t cells = 100 * 100;
  const Cells orders[] = {
      {}, {0}, {9999}, {5, 4, 3, 2, 1, 0}, {0, 9999, 1, 9998, 5000}, {42, 43, 44, 142, 143, 41}};
  for (const Cells& order : orders) {
    const auto decoded = decodePaintOrder(encodePaintOrder(order), cells);
    ASSERT_TRUE(decoded.has_value()) << order.size();
    EXPECT_EQ(*decoded, order);
  }
  // Neighbouring cells cost a byte each: a 100 x 100 picture painted row by row fits in
  // about as many bytes as it has cells.
  Cells rows;
  for (int32_t k = 0; k < cells; ++k) rows.push_back(k);
  EXPECT_LE(encodePaintOrder(rows).size(), static_cast<size_t>(cells) + 4);
}

struct DamagedCase {
  const char* what;
  Bytes data;
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }
};

class DamagedPaintOrder : public ::testing::TestWithParam<DamagedCase> {};

// Damaged data decodes to nothing, never to a shorter or different order.
TEST_P(DamagedPaintOrder, DecodesToNothing) {
  EXPECT_FALSE(decodePaintOrder(GetParam().data, 16).has_value());
}

// A valid encoding of {3, 5} in a 16-cell picture is {1, 2, 6, 4}: version, count, +3, +2.
INSTANTIATE_TEST_SUITE_P(
    Chunks, DamagedPaintOrder,
    ::testing::Values(DamagedCase{"empty", {}}, DamagedCase{"other version", {2, 2, 6, 4}},
                      DamagedCase{"count only", {1, 2}}, DamagedCase{"one entry short", {1, 2, 6}},
                      DamagedCase{"trailing byte", {1, 2, 6, 4, 0}},
                      DamagedCase{"count larger than the data", {1, 0xff, 0xff, 0xff, 0x0f, 0}},
                      DamagedCase{"varint cut off", {1, 1, 0x80}},
                      DamagedCase{
                          "varint over 64 bits",
                          {1, 1, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f}},
                      DamagedCase{"index past the picture", {1, 1, 32}},
                      DamagedCase{"index below zero", {1, 1, 1}},
                      DamagedCase{"walks off the end", {1, 2, 30, 4}}),
    [](const auto& info) { return test::case_name(info.index, info.param.what); });

// A 4 x 2 layer with the painted cells `painted` (indices x + y * 4).
engine::Texture layer(const Cells& painted) {
  engine::Texture t(4, 2, engine::PixelFormat::RGBA32);
  for (const int32_t k : painted) t.set_pixel(k % 4, k / 4, {1, 0, 0, 1});
  return t;
}

// Its picture: every cell numbered but the last, which is transparent (its layer cell is
// opaque white from the start, and never replayed).
engine::Texture picture() {
  engine::Texture t(4, 2, engine::PixelFormat::RGBA32);
  for (int32_t k = 0; k < 7; ++k) t.set_pixel(k % 4, k / 4, {1, 0, 0, 1});
  return t;
}

engine::PngChunk orderChunk(const Cells& cells) {
  return {PaintOrder::kChunkType, encodePaintOrder(cells)};
}

struct ReplayCase {
  const char* what;
  Cells painted;
  std::vector<engine::PngChunk> chunks;
  Cells replay;
  friend void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.what; }
};

class PaintOrderReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(PaintOrderReplay, FollowsTheRecordWhereTheLayerAgrees) {
  const ReplayCase& c = GetParam();
  EXPECT_EQ(PaintOrder::forLayer(layer(c.painted), picture(), c.chunks).cells(), c.replay);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, PaintOrderReplay,
    ::testing::Values(
        ReplayCase{"recorded order kept", {1, 2, 5, 6}, {orderChunk({6, 1, 5, 2})}, {6, 1, 5, 2}},
        ReplayCase{"cells without a number never replay", {1, 7}, {orderChunk({7, 1})}, {1}},
        ReplayCase{"no chunk scan order", {6, 0, 3}, {}, {0, 3, 6}},
        ReplayCase{"nothing painted", {}, {orderChunk({})}, {}},
        ReplayCase{"corrupt chunk scan order", {1, 2}, {{PaintOrder::kChunkType, {1, 9}}}, {1, 2}},
        ReplayCase{"missing cells appended in scan order",
                   {0, 3, 4, 6},
                   {orderChunk({6, 3})},
                   {6, 3, 0, 4}},
        ReplayCase{"unpainted cells dropped", {2, 5}, {orderChunk({5, 1, 2, 6})}, {5, 2}},
        ReplayCase{"duplicates dropped", {0, 1}, {orderChunk({1, 1, 0, 1})}, {1, 0}},
        ReplayCase{"index past the layer ignores the chunk", {3, 1}, {orderChunk({3, 8})}, {1, 3}},
        ReplayCase{"other chunks ignored",
                   {4, 5},
                   {{{'a', 'b', 'C', 'd'}, encodePaintOrder(Cells{5, 4})}, orderChunk({5, 4})},
                   {5, 4}},
        ReplayCase{
            "first order chunk counts", {4, 5}, {orderChunk({5, 4}), orderChunk({4, 5})}, {5, 4}}),
    [](const auto& info) { return test::case_name(info.index, info.param.what); });

TEST(PaintOrderChunk, ATooLongOrderIsLeftOutRatherThanBreakingTheSave) {
  PaintOrder order;
  for (int32_t k = 0; k < 600000; k += 2) order.add(k);  // a byte a cell: 300 kB
  ASSERT_TRUE(order.chunk().has_value());
  EXPECT_EQ(order.chunk()->type, PaintOrder::kChunkType);
  PaintOrder huge;
  // Jumps of four million cells cost four bytes each: 400 000 of them do not fit a chunk.
  for (int32_t i = 0; i < 400000; ++i) huge.add(i % 2 == 0 ? i : 4000000 + i);
  EXPECT_FALSE(huge.chunk().has_value());
}

}  // namespace
}  // namespace tessera
