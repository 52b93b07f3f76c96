// SPDX-License-Identifier: Apache-2.0
#include "engine/core/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Error;
using engine::fail;
using engine::Result;

// Exercises the TRY and MUST macros on small functions that return a Result. TRY yields the value,
// or makes the enclosing function return the error; MUST yields the value, or ends the process
// with a message. word and step fail on request, and measure chains them while counting the steps
// it passed, so the tests can see where it left off. sizes does the same with a temporary and a
// named Result, to tell moving from copying.
Result<std::string> word(bool ok) {
  if (!ok) return fail("no word");
  return std::string("tile");
}

Result<void> step(bool ok) {
  if (!ok) return fail("step refused");
  return {};
}

// Doubles the word's length after a step; `reached` counts how far it got.
Result<int> measure(bool wordOk, bool stepOk, int& reached) {
  const std::string w = TRY(word(wordOk));
  ++reached;
  // A Result<void> has no value to keep, so TRY stands alone as a statement and only its early
  // return matters.
  TRY(step(stepOk));
  ++reached;
  // "tile" has 4 characters, so success gives 4 * 2 = 8.
  return static_cast<int>(w.size()) * 2;
}

TEST(Try, YieldsTheValueAndReturnsTheFirstErrorAtOnce) {
  const struct {
    bool wordOk, stepOk;
    int reached;
    const char* error;  // null: succeeds with 8
  } cases[] = {
      {true, true, 2, nullptr},
      {false, true, 0, "no word"},
      {true, false, 1, "step refused"},
  };
  for (const auto& c : cases) {
    int reached = 0;
    const Result<int> r = measure(c.wordOk, c.stepOk, reached);
    EXPECT_EQ(reached, c.reached);
    if (c.error) {
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.error().message, c.error);
    } else {
      ASSERT_TRUE(r.ok());
      EXPECT_EQ(r.value(), 8);
    }
  }
}

Result<std::size_t> sizes(Result<std::unique_ptr<std::vector<int>>> made,
                          const Result<std::vector<int>>& kept, std::size_t& keptAfter) {
  const auto moved = TRY(std::move(made));  // a move-only value comes out of a temporary
  const auto copy = TRY(kept);              // a named Result is copied from, not emptied
  // Read after TRY(kept) has run, so a TRY that emptied its operand would show up in this count.
  keptAfter = kept.value().size();
  return moved->size() + copy.size();
}

TEST(Try, MovesOutOfATemporaryAndCopiesANamedResult) {
  const Result<std::vector<int>> kept = std::vector<int>{1, 2, 3};
  std::size_t keptAfter = 0;
  // The vector holds 4 elements and kept holds 3, hence the sum of 7 below.
  const auto r = sizes(std::make_unique<std::vector<int>>(4), kept, keptAfter);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value(), 7u);
  EXPECT_EQ(keptAfter, 3u);
}

TEST(Must, YieldsTheValueOfAResultThatIsOk) {
  EXPECT_EQ(MUST(word(true)), "tile");
  MUST(step(true));
}

TEST(MustDeathTest, AFailureNamesTheExpressionAndTheErrorAndStops) {
  // The pattern is a regular expression, so the parentheses of the quoted call have to be escaped.
  EXPECT_DEATH(MUST(step(false)), "step\\(false\\) failed: step refused");
  // Here MUST sits inside another macro's argument. The line is matched as digits, so edits above
  // do not break the test.
  EXPECT_DEATH(EXPECT_EQ(MUST(word(false)), "tile"),
               "result_test.cpp:[0-9]+: word\\(false\\) failed: no word");
}

}  // namespace
