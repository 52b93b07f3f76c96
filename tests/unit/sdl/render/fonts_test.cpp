// SPDX-License-Identifier: Apache-2.0
// The faces come from the fonts fontconfig knows, and from the shipped copies where it knows
// none of that family and weight: fontconfig's nearest other font is never taken instead.
#include "backends/sdl/render/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "backends/sdl/render/text_measure.h"
#include "backends/sdl/render/text_runs.h"

#include "tests/unit/desktop/files/temp_dir.h"
#include "tests/unit/sdl/sdl_suite.h"

namespace sdl {
namespace {

// Checks the path from a family name to drawn text. A FontConfig builds a private fontconfig setup
// in a temporary folder, so the outcome depends on the files a test lists and not on what else is
// installed. Its lookup goes to Fonts together with a fallback folder; Fonts turns a face and size
// into an open font, or a string into runs, and the runs go to measure_runs and render_runs, which
// must agree on size.
const std::filesystem::path kShipped = TESSERA_SOURCE_DIR "/assets/fonts";

// The Japanese font the package recommends (fonts-vlgothic).
const std::filesystem::path kJapanese = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";

// A fontconfig configuration whose only fonts are those copied into its own folder: shipped
// ones by name, others by their absolute path.
class FontConfig {
 public:
  // The order matters: the fonts are copied and the configuration written before from_file reads
  // it. A listed file that does not exist makes copy_file throw, so tests that list kJapanese need
  // that font installed at its system path.
  explicit FontConfig(std::initializer_list<const char*> files) {
    std::filesystem::create_directories(dir / "fonts");
    for (const std::filesystem::path name : files)
      std::filesystem::copy_file(name.is_absolute() ? name : kShipped / name,
                                 dir / "fonts" / name.filename());
    write_text(dir / "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" +
                                       (dir / "fonts").string() + "</dir><cachedir>" +
                                       (dir / "cache").string() + "</cachedir></fontconfig>\n");
    lookup = FontLookup::from_file(dir / "fonts.conf");
  }
  std::filesystem::path copy(const char* name) const { return dir / "fonts" / name; }

  // Declared before the lookup and so destroyed after it: the folder object outlives this
  // reference to the fonts listed in it.
  TempDir dir;
  std::shared_ptr<const FontLookup> lookup;
};

TEST(FontLookup, FindsOnlyTheFamilyAndWeightAskedFor) {
  const FontConfig config{"DejaVuSans-Bold.ttf", "fontawesome-webfont.ttf"};
  ASSERT_NE(config.lookup, nullptr);
  EXPECT_EQ(config.lookup->find("DejaVu Sans", FontLookup::kBold),
            (FontFile{config.copy("DejaVuSans-Bold.ttf"), 0}));
  EXPECT_EQ(config.lookup->find("dejavu sans", FontLookup::kBold),
            (FontFile{config.copy("DejaVuSans-Bold.ttf"), 0}))
      << "family names compare without case, as fontconfig's do";
  EXPECT_EQ(config.lookup->find("FontAwesome", FontLookup::kRegular),
            (FontFile{config.copy("fontawesome-webfont.ttf"), 0}));
  // fontconfig offers the bold face for these; they are not it.
  EXPECT_EQ(config.lookup->find("DejaVu Sans", FontLookup::kRegular), std::nullopt);
  // Neither an unknown family nor an empty name may be answered with one of the two fonts present.
  EXPECT_EQ(config.lookup->find("Liberation Serif", FontLookup::kRegular), std::nullopt);
  EXPECT_EQ(config.lookup->find("", FontLookup::kBold), std::nullopt);
}

TEST(FontLookup, AConfigurationThatCannotBeReadIsNone) {
  const TempDir dir;
  EXPECT_EQ(FontLookup::from_file(dir / "missing.conf"), nullptr);
  // The elements are never closed, so the file exists but does not parse; the case above has no
  // file at all.
  write_text(dir / "bad.conf", "<fontconfig><dir>");
  EXPECT_EQ(FontLookup::from_file(dir / "bad.conf"), nullptr);
}

class FontsTest : public sdl::testing::SdlSuite {};

TEST_F(FontsTest, SystemFacesFirstThenTheShippedCopies) {
  const FontConfig config{"DejaVuSans-Bold.ttf"};
  Fonts fonts(kShipped, config.lookup);
  // The configuration holds only the bold file, so Bold comes from it while Regular and Icons fall
  // back to the shipped folder.
  EXPECT_EQ(fonts.file(Face::Bold).path, config.copy("DejaVuSans-Bold.ttf"));
  EXPECT_EQ(fonts.file(Face::Regular).path, kShipped / "DejaVuSans.ttf");
  EXPECT_EQ(fonts.file(Face::Icons).path, kShipped / "fontawesome-webfont.ttf");
  for (const Face face : {Face::Regular, Face::Bold, Face::Icons})
    EXPECT_NE(fonts.get(face, 20), nullptr) << int(face);

  // A null lookup is allowed and leaves the shipped folder as the only source.
  Fonts shipped_only(kShipped, nullptr);
  EXPECT_EQ(shipped_only.file(Face::Bold).path, kShipped / "DejaVuSans-Bold.ttf");
  EXPECT_NE(shipped_only.get(Face::Bold, 20), nullptr);
}

TEST_F(FontsTest, ASystemFontThatCannotBeOpenedGivesWayToTheShippedCopy) {
  const FontConfig config{"DejaVuSans-Bold.ttf"};
  std::filesystem::remove(config.copy("DejaVuSans-Bold.ttf"));  // gone since it was listed
  Fonts fonts(kShipped, config.lookup);
  // file() still names the listed path, though the file is gone; the fallback happens only in
  // get(), when opening fails. The path from file() is therefore not proof of which font get()
  // opened.
  EXPECT_EQ(fonts.file(Face::Bold).path, config.copy("DejaVuSans-Bold.ttf"));
  EXPECT_NE(fonts.get(Face::Bold, 20), nullptr);
}

TEST_F(FontsTest, NoFontAnywhereIsNullNotACrash) {
  const FontConfig empty{};
  const TempDir nowhere;
  Fonts fonts(nowhere.path(), empty.lookup);
  // With nothing found, file() still gives the path expected in the fallback folder, even though
  // no file is there; callers learn of the failure from the null that get() returns.
  EXPECT_EQ(fonts.file(Face::Regular).path, nowhere / "DejaVuSans.ttf");
  EXPECT_EQ(fonts.get(Face::Regular, 20), nullptr);
  EXPECT_EQ(fonts.get(Face::Icons, 20), nullptr);
}

TEST_F(FontsTest, CharactersTheFaceLacksComeFromAFontThatHasThemAll) {
  const FontConfig config{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", kJapanese.c_str()};
  ASSERT_NE(config.lookup, nullptr);
  // One font must have every character asked for, here a kanji and a kana together.
  EXPECT_EQ(config.lookup->covering("DejaVu Sans", FontLookup::kRegular, {U'\u65e5', U'\u3054'}),
            (FontFile{config.copy("VL-Gothic-Regular.ttf"), 0}));
  EXPECT_EQ(config.lookup->covering("DejaVu Sans", FontLookup::kRegular, {U'\U0010FFFD'}),
            std::nullopt)
      << "no font of the configuration has it";

  Fonts fonts(kShipped, config.lookup);
  // Kept to compare by pointer below, which works because for_text hands back this same open font
  // when the face serves the text.
  TTF_Font* own = fonts.get(Face::Bold, 20);
  ASSERT_NE(own, nullptr);
  const struct {
    const char* text;
    bool own;
  } cases[] = {
      {"Play", true},
      {"Fran\u00e7ais \u00b7 \u0420\u0443\u0441\u0441\u043a\u0438\u0439", true},
      {"\u65e5\u672c\u8a9e", false},                      // Japanese
      {"Tune 1 \u2014 \u30c1\u30e5\u30fc\u30f3", false},  // Latin with kana
      {"\U0010FFFD", true},  // nowhere: the face's own, drawn with its missing-glyph box
  };
  // for_text picks a single font for the whole string. In the "Tune 1" case the bold face has the
  // Latin letters but not the kana, so the entire text goes to the other font; runs(), tested
  // further down, splits such a text instead. For U+10FFFD no font qualifies, so the face's own
  // comes back.
  for (const auto& c : cases) {
    TTF_Font* got = fonts.for_text(Face::Bold, 20, c.text);
    ASSERT_NE(got, nullptr) << c.text;
    EXPECT_EQ(got == own, c.own) << c.text;
    if (!c.own) {
      // The texts that need another font contain either U+65E5 or U+30C1, so having one of the two
      // shows that a Japanese font was chosen.
      EXPECT_TRUE(TTF_GlyphIsProvided32(got, 0x65e5) || TTF_GlyphIsProvided32(got, 0x30c1))
          << c.text;
      EXPECT_EQ(fonts.for_text(Face::Bold, 20, c.text), got) << "opened once, then kept";
    }
  }
}

// Gives -1 when SDL_ttf cannot measure the text, so a failure is not mistaken for an empty width.
int width_of(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  return TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0 ? w : -1;
}

// A text the face has wholly is one run, laid out and drawn by SDL_ttf as before; in a mixed
// one only the characters the face lacks come from the other font, the line as wide as its
// runs and as tall as the taller font, wrapped lines no wider than the wrap.
TEST_F(FontsTest, MixedTextsAreDrawnByRunsOfTheFontThatHasTheirCharacters) {
  const FontConfig config{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", kJapanese.c_str()};
  ASSERT_NE(config.lookup, nullptr);
  Fonts fonts(kShipped, config.lookup);
  for (const Face face : {Face::Regular, Face::Bold}) {
    TTF_Font* own = fonts.get(face, 24);
    ASSERT_NE(own, nullptr);
    for (const std::string latin : {"Play", "44 x 44 \u00b7 22 colours", "Fran\u00e7ais\nTwo"}) {
      const std::vector<TextRun> runs = fonts.runs(face, 24, latin);
      ASSERT_EQ(runs.size(), 1u) << latin;
      EXPECT_EQ(runs[0].font, own) << latin;
      EXPECT_EQ(runs[0].utf8, latin);
      // The wide wrap leaves lines broken only at newlines; the narrow one also forces breaks
      // inside the longer texts, so both layouts are compared with SDL_ttf's.
      for (const int wrap : {1000, 60}) {
        const engine::TextBlock got = measure_runs(runs, wrap),
                                was = measure_text(own, latin, wrap);
        EXPECT_EQ(std::tie(got.width, got.height, got.widest_piece),
                  std::tie(was.width, was.height, was.widest_piece))
            << latin << " at " << wrap;
        // Drawn first: it sets the font's alignment for the lines.
        const RunsRaster after = render_runs(runs, wrap, engine::HAlign::Center);
        const SurfacePtr before(
            TTF_RenderUTF8_Blended_Wrapped(own, latin.c_str(), {255, 255, 255, 255}, wrap));
        ASSERT_TRUE(before && after.pixels) << latin;
        // Must hold before the memcmp, which reads the pitch times the height of one surface from
        // both of them.
        ASSERT_EQ(std::tie(after.pixels->w, after.pixels->h), std::tie(before->w, before->h));
        EXPECT_EQ(std::memcmp(after.pixels->pixels, before->pixels,
                              std::size_t(before->pitch) * std::size_t(before->h)),
                  0)
            << latin << " at " << wrap;
      }
    }

    const std::string mixed = "44 x 44 \u00b7 22\u8272";  // 44 x 44 · 22色
    const std::vector<TextRun> runs = fonts.runs(face, 24, mixed);
    // The split falls at the first character the face lacks: "44 x 44 · 22" stays with the face
    // and the last character alone moves to the other font.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].font, own);
    EXPECT_EQ(runs[0].utf8, "44 x 44 \u00b7 22");
    ASSERT_NE(runs[1].font, own);
    EXPECT_EQ(runs[1].utf8, "\u8272");
    // One Japanese file serves both faces here, so the bold style has to follow the face asked
    // for, not the file.
    EXPECT_EQ(bool(TTF_GetFontStyle(runs[1].font) & TTF_STYLE_BOLD), face == Face::Bold)
        << "the other font keeps the weight of the bold face around it";
    const int sum = width_of(own, runs[0].utf8) + width_of(runs[1].font, runs[1].utf8);
    // SDL_ttf gives descents as negative numbers, so the lowest is the minimum and subtracting it
    // adds to the height: ascents 23 and 21 with descents -6 and -4 would give 23 - (-6) = 29.
    const int tall = std::max(TTF_FontAscent(own), TTF_FontAscent(runs[1].font)) -
                     std::min(TTF_FontDescent(own), TTF_FontDescent(runs[1].font));
    const engine::TextBlock line = measure_runs(runs, 1000);
    EXPECT_EQ(line.width, sum);
    EXPECT_EQ(line.height, tall);
    const RunsRaster drawn = render_runs(runs, 1000, engine::HAlign::Left);
    ASSERT_TRUE(drawn.pixels);
    EXPECT_EQ(std::tie(drawn.glyphs_w, drawn.pixels->w, drawn.pixels->h), std::tie(sum, sum, tall));

    // Wrapped: after spaces and around each Japanese character, never wider than the wrap.
    for (const std::string& text : {std::string("Tune 1 \u2014 \u30c1\u30e5\u30fc\u30f3 2"),
                                    std::string("22\u8272\n44 x 44")}) {
      const std::vector<TextRun> parts = fonts.runs(face, 24, text);
      ASSERT_GT(parts.size(), 1u) << text;
      // Just enough for "Tune 1 " and two pixels more, so the first text has to break; the second
      // has a newline and takes two lines in any case.
      const int wrap = width_of(own, "Tune 1 ") + 2;
      const engine::TextBlock block = measure_runs(parts, wrap);
      EXPECT_LE(block.width, wrap) << text;
      EXPECT_LE(block.widest_piece, block.width) << text;
      EXPECT_GT(block.height, tall) << text << ": more than one line";
      const RunsRaster lines = render_runs(parts, wrap, engine::HAlign::Center);
      ASSERT_TRUE(lines.pixels) << text;
      // The raster must have exactly the measured size, or a layout made from measure_runs would
      // not fit what render_runs draws.
      EXPECT_EQ(std::tie(lines.pixels->w, lines.pixels->h), std::tie(block.width, block.height))
          << text;
    }
  }
}

}  // namespace
}  // namespace sdl
