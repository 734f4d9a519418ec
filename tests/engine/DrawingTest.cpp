/*
 * Draws small scenes and compares the captured pixels, texture counts and texture bytes with
 * worked-out values. Pictures are striped files written to the engine's temporary area, so the
 * colour expected at a column follows from where the stripe lands. The texture tests take a
 * baseline after a first drawing and compare later drawings with it. Others watch the core's dirty
 * flag, which tells whether a change asks for another frame.
 */
#include <fstream>

#include <gmock/gmock.h>

#include "engine/Scope.hpp"
#include "engine/core/Core.hpp"
#include "support/Driver.hpp"

namespace quillori::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Pixel kNothing{0, 0, 0, 0};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
// White and opaque black serve both as picture colours and as the shown and hidden parts of a
// mask. Opaque black differs from kNothing in its alpha, so a tinted-out pixel is not mistaken for
// an empty one.
constexpr Pixel kShow{255, 255, 255, 255};
constexpr Pixel kHide{0, 0, 0, 255};

class Drawing : public testing::Test {
 protected:
  /// A picture file of upright stripes, each 20 pixels square.
  std::string stripes(const std::string& name, const std::vector<Pixel>& colours) {
    // Three colours make a bitmap of 60 by 20, in which x = 45 falls in stripe 45 / 20 = 2, the
    // third.
    Bitmap bitmap = Bitmap::blank(20 * colours.size(), 20);
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        bitmap.at(x, y) = colours[x / 20];
      }
    }
    // A name used twice overwrites the earlier file, which the test of changed files relies on.
    const auto file = engine.areas().temporary / name;
    EXPECT_TRUE(bitmap.save(file));
    return file;
  }

  std::vector<Pixel> row(int y, const std::vector<int>& columns) {
    // One capture serves the whole list, so the pixels compared belong to the same drawing.
    const Bitmap screen = driver.capture();
    std::vector<Pixel> pixels;
    for (const int x : columns) {
      pixels.push_back(screen.at(x, y));
    }
    return pixels;
  }

  test::Driver driver;
  // The engine and the stage come from the driver, so they must be declared after it.
  Engine& engine = driver.engine();
  Group stage = engine.stage();
};

TEST_F(Drawing, TheCanvasDrawsWithOpenGlEsAsOnPhones) {
  EXPECT_EQ(engine.core().canvas().rendererName(), "opengles2");
}

TEST_F(Drawing, PicturesAreMirroredTintedAndFadedWithTheirGroup) {
  const Group group = stage.addGroup({.x = 100, .y = 100});
  group.addImage(stripes("two.png", {kRed, kShow}), {40, 20});
  // Centred on 100, the picture covers 80 to 120, so column 75 lies outside it and 90 and 110 fall
  // in its two stripes.
  EXPECT_THAT(row(100, {75, 90, 110}), ElementsAre(kNothing, kRed, kShow));

  // Mirroring brings the white stripe to column 90 and the red one to 110. The tint multiplies:
  // white times blue is blue, red times blue is opaque black.
  group.setScale(-1, 1);
  group.setColor({0, 0, 1});
  EXPECT_THAT(row(100, {90, 110}), ElementsAre(kBlue, kHide));
  group.setAlpha(0.5);
  // The colour is scaled along with the alpha, so half of opaque blue reads 128 in both channels.
  EXPECT_THAT(row(100, {90}), ElementsAre(Pixel{0, 0, 128, 128}));

  // The content is 40 wide, so a width of 80 means a scale of 2. The sign survives, and the group
  // stays mirrored.
  group.setWidth(80);
  EXPECT_EQ(group.scale(), (Point{-2, 1}));
}

TEST_F(Drawing, AMaskShowsOnlyWhereItIsWhiteAlsoWithinAnotherMask) {
  const std::string mask = stripes("mask.png", {kShow, kHide, kShow});
  stage.addRect({320, 300}, {0, 0, 1}, {.anchor = kTopLeft});
  const Group group = stage.addGroup({.x = 100, .y = 100});
  const Object rect = group.addRect({200, 200}, {1, 0, 0});

  rect.setMask({mask, {120, 40}});
  // The mask spans 40 to 160 in stripes of 40, of which the middle one, 80 to 120, hides. Columns
  // 30 and 170 are beyond the mask, which hides as well.
  EXPECT_THAT(row(100, {30, 60, 100, 140, 170}), ElementsAre(kBlue, kRed, kBlue, kRed, kBlue));
  // The mask is 40 high around 100, so row 130 is below it although the rectangle reaches to 200.
  EXPECT_THAT(row(130, {60}), ElementsAre(kBlue));
  // Moved by 40, the mask spans 80 to 200, and its hidden stripe is now 120 to 160.
  rect.setMask({mask, {120, 40}, {40, 0}});
  EXPECT_THAT(row(100, {60, 100, 140, 180}), ElementsAre(kBlue, kRed, kBlue, kRed));

  // The outer mask spans 30 to 230 and shows from 130 on. Column 100 passes the inner mask but not
  // the outer, 140 the outer but not the inner, and 180 passes both.
  group.setMask({stripes("half.png", {kHide, kShow}), {200, 200}, {30, 0}});
  EXPECT_THAT(row(100, {100, 140, 180}), ElementsAre(kBlue, kBlue, kRed));
}

TEST_F(Drawing, ASpriteBouncesThroughItsFramesAndReportsItsEnd) {
  const std::string picture = stripes("sheet.png", {kRed, kGreen, kBlue});
  const Sprite sprite = stage.addSprite({picture, {60, 20}, {20, 20}}, {.x = 50, .y = 50});
  bool ended = false;
  // Three frames in 300 ms last 100 ms each. Bouncing adds the middle frame on the way back, so
  // one loop takes four steps, 0 1 2 1, and ends on frame 0 after 400 ms.
  sprite.play({.count = 3, .time = 300ms, .loops = 1, .bounce = true, .onEnd = [&] { ended = true; }});

  for (const Pixel expected : {kRed, kGreen, kBlue, kGreen}) {
    EXPECT_THAT(row(50, {50}), ElementsAre(expected));
    EXPECT_FALSE(ended);
    engine.advance(100ms);
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(sprite.frame(), 0);
}

TEST_F(Drawing, AFileThatChangedIsReadAgainAndOneThatIsNoPictureIsReported) {
  const std::string file = stripes("photo.png", {kRed});
  const Image image = stage.addImage(file, {20, 20}, {.x = 50, .y = 50});
  EXPECT_THAT(row(50, {50}), ElementsAre(kRed));
  // The file has the same name as before but other contents and twice the width, so a picture
  // remembered by name alone would stay red.
  EXPECT_TRUE(image.setPicture(stripes("photo.png", {kGreen, kGreen})));

  std::ofstream(file) << "<html>Not found</html>";
  // A picture that cannot be read leaves the former one in place, as the green pixel below shows.
  EXPECT_FALSE(image.setPicture(file));
  EXPECT_THAT(row(50, {50}), ElementsAre(kGreen));

  EXPECT_FALSE(stage.addImage("images/none.png", {20, 20}).loaded());
  // Exactly one error is listed, for the missing file. The unreadable one was told by the false
  // result of setPicture.
  EXPECT_THAT(driver.takeErrors(), ElementsAre(HasSubstr("images/none.png")));
}

TEST_F(Drawing, TheTexturesAreCountedUntilWhatDrewThemIsGone) {
  // Drawn once before counting, so that whatever an empty stage needs is part of the baseline.
  driver.capture();
  const int before = Canvas::textureCount();
  const Group group = stage.addGroup({.x = 100, .y = 100});
  group.addImage(stripes("two.png", {kRed, kShow}), {40, 20});
  group.addText("Quill", {.size = 20});
  driver.capture();
  EXPECT_GT(Canvas::textureCount(), before);

  group.remove();
  // Removed nodes are let go of once the next event has been handled.
  engine.advance(10ms);
  // Removing the group takes away its nodes, and trimming to 0 lets go of pictures kept for later
  // use. Without both, the count could stay above the baseline.
  engine.core().pictures.trim(0);
  driver.capture();
  EXPECT_EQ(Canvas::textureCount(), before);
}

TEST_F(Drawing, APictureTakesTextureForWhatItShowsAndGrowsOnlyUpToItsFile) {
  // Made at three times its size, as the game's pictures are, and drawn at its size on a screen of one
  // pixel a unit.
  Bitmap file = Bitmap::blank(300, 300);
  std::ranges::fill(file.pixels, kRed);
  const std::string path = engine.areas().temporary / "large.png";
  ASSERT_TRUE(file.save(path));
  driver.capture();
  const std::size_t before = Canvas::textureBytes();
  const Object image = stage.addImage(path, {100, 100}, {.x = 150, .y = 150});
  const auto drawnBytes = [&](float pixelsPerUnit) {
    // Draws before measuring, so the bytes are those of this scale. At the largest size the
    // picture covers 25 to 275 units, so row 150 is still inside it at two pixels a unit.
    EXPECT_EQ(driver.capture(pixelsPerUnit).at(static_cast<int>(150 * pixelsPerUnit), 150), kRed);
    return Canvas::textureBytes() - before;
  };
  // No more than it shows, give or take a row and a column of rounding.
  const auto square = [](int side) { return static_cast<std::size_t>(side) * side * sizeof(Pixel); };
  EXPECT_GE(drawnBytes(1), square(100));
  EXPECT_LE(drawnBytes(1), square(101));
  // Drawn larger, it needs more pixels, but never more than the file has.
  image.setScale(2.5f, 2.5f);
  EXPECT_GE(drawnBytes(1), square(250));
  EXPECT_LE(drawnBytes(1), square(251));
  // 250 units at two pixels each would want 500 a side, but the file has 300.
  EXPECT_EQ(drawnBytes(2), square(300));
}

TEST_F(Drawing, APictureDrawnSmallerIsHalvedFromItsTextureForAsLongAsItIsDrawnSo) {
  engine.core().ownCanvas = Canvas::offscreen(320, 570);
  driver.capture();
  const std::size_t before = Canvas::textureBytes();
  // Red on the left and blue on the right, drawn at the file's size and then at a quarter of it.
  const Object image = stage.addImage(stripes("halves.png", {kRed, kBlue}), {40, 20}, {.x = 150, .y = 150});
  driver.capture();
  // The file's own 40 by 20 pixels, which at scale 1 are also the pixels shown.
  const std::size_t whole = 40 * 20 * sizeof(Pixel);
  EXPECT_EQ(Canvas::textureBytes() - before, whole);

  image.setScale(0.25f, 0.25f);
  const Bitmap small = driver.capture();
  // A quarter of 40 is 10, so the picture spans 145 to 155 and the colours meet at 150.
  EXPECT_EQ(small.at(147, 150), kRed);
  EXPECT_EQ(small.at(152, 150), kBlue);
  // Two halvings on the way down.
  EXPECT_EQ(Canvas::textureBytes() - before, whole + whole / 4 + whole / 16);

  // Once a frame has drawn it at its size again, it keeps only the one texture.
  image.setScale(1, 1);
  // A frame of the screen is drawn here rather than a capture, since it is the frame that lets the
  // smaller steps go.
  engine.core().drawScreen();
  EXPECT_EQ(Canvas::textureBytes() - before, whole);
}

TEST_F(Drawing,
       APictureKeepsItsTextureAsItMovesPastItsSizeOrTheScreenIsPhotographedAndGrowsOneThatStaysLarger) {
  engine.core().ownCanvas = Canvas::offscreen(320, 570);
  Bitmap file = Bitmap::blank(300, 300);
  std::ranges::fill(file.pixels, kGreen);
  const std::string path = engine.areas().temporary / "large.png";
  ASSERT_TRUE(file.save(path));
  const Object image = stage.addImage(path, {100, 100}, {.x = 150, .y = 150});
  engine.core().drawScreen();
  const std::size_t atItsSize = Canvas::textureBytes();

  // As it pops, each frame draws it at another size.
  for (const float scale : {1.1f, 1.2f, 1.15f, 1.f}) {
    image.setScale(scale, scale);
    engine.core().drawScreen();
    EXPECT_EQ(Canvas::textureBytes(), atItsSize) << scale;
  }
  // A picture of the screen at twice the window's scale is drawn from what the window has.
  ASSERT_TRUE(engine.picture(stage, 2));
  EXPECT_EQ(Canvas::textureBytes(), atItsSize);

  // Held at one larger size, it asks for another frame, which brings a texture of that size.
  image.setScale(1.2f, 1.2f);
  // The first frame at the new size still uses the old texture and leaves the core dirty. The
  // second draws from a larger one.
  engine.core().drawScreen();
  EXPECT_TRUE(engine.core().dirty);
  engine.core().drawScreen();
  // At 1.2 times the side the texture has 1.44 times the pixels, just above the 7 / 5 tested here.
  EXPECT_GT(Canvas::textureBytes(), atItsSize * 7 / 5);
  // Once the size has settled no further frame is asked for, or a still screen would be redrawn
  // without end.
  EXPECT_FALSE(engine.core().dirty);
}

TEST_F(Drawing, MasksGiveUpTheirScratchLayersOnceNothingMaskedIsDrawn) {
  driver.capture();
  const int before = Canvas::textureCount();
  const std::string mask = stripes("mask.png", {kShow, kHide});
  const Group group = stage.addGroup({.x = 100, .y = 100});
  const Object rect = group.addRect({200, 200}, {1, 0, 0});
  // One mask lies within the other, so two layers are in use at the same time.
  group.setMask({mask, {200, 200}});
  rect.setMask({mask, {120, 40}});
  driver.capture();
  // Two scratch layers and at least one stencil.
  EXPECT_GE(Canvas::textureCount(), before + 3);

  group.remove();
  // A tick of the clock, without which the next drawing still holds the layers.
  driver.wait(0ms);
  driver.capture();
  engine.core().pictures.trim(0);
  EXPECT_EQ(Canvas::textureCount(), before);
}

TEST_F(Drawing, AMaskDrawsThroughALayerAsLargeAsWhatItMasks) {
  const Bitmap screen = driver.capture();
  // The bytes of a layer covering the whole capture, as the measure for the limit below.
  const std::size_t windowBytes = static_cast<std::size_t>(screen.width) * screen.height * sizeof(Pixel);
  const std::size_t before = Canvas::textureBytes();
  const Object rect = stage.addRect({200, 200}, {1, 0, 0}, {.x = 100, .y = 100});
  rect.setMask({stripes("mask.png", {kShow, kHide}), {40, 20}});
  // Nothing lies behind the rectangle, so the hidden half is fully transparent, not black.
  EXPECT_THAT(row(100, {90, 110}), ElementsAre(kRed, Pixel{0, 0, 0, 0}));
  // The stencil and the layer together, far less than a layer the size of the window.
  EXPECT_LT(Canvas::textureBytes() - before, windowBytes / 8);
}

TEST_F(Drawing, ASnapshotHoldsTheObjectAlone) {
  const Object rect = stage.addRect({40, 20}, {1, 0, 0}, {.x = 100, .y = 100});
  // Added later and larger, this blue rectangle covers the red one on the stage, yet it must not
  // appear in the snapshot.
  stage.addRect({300, 300}, {0, 0, 1});
  for (const char* name : {"shot.png", "shot.jpg"}) {
    ASSERT_TRUE(engine.snapshot(rect, engine.areas().temporary / name));
    const auto shot = Bitmap::load(engine.areas().temporary / name);
    ASSERT_TRUE(shot);
    // The 40 units come out as 80 pixels, two a unit, so (40, 20) is the centre. The colour limits
    // leave room for the losses of JPEG.
    EXPECT_EQ(shot->width, 80);
    EXPECT_GT(shot->at(40, 20).r, 250);
    EXPECT_LT(shot->at(40, 20).b, 5);
  }
}

TEST_F(Drawing, TextWrapsAtBlanksThenAtCharactersAndShrinksToFit) {
  Fonts& fonts = engine.core().fonts;
  // Wide enough for exactly this word. "en" and the word cannot share a line and break at the
  // blank, while "räksmörgåsöö" is too wide even alone and breaks after "räksmörgås". The empty
  // line of the text is kept.
  const float width = engine.measureText("räksmörgås", {}).width + 1;
  EXPECT_THAT(fonts.layOut("en räksmörgås\n\ntill dig räksmörgåsöö", {.wrapWidth = width}).lines,
              ElementsAre("en", "räksmörgås", "", "till dig", "räksmörgås", "öö"));

  EXPECT_NEAR(engine.measureText("A rather long caption", {.fitWidth = 80}).width, 80, 0.01);
  // Text that already fits keeps its size; fitting shrinks but does not enlarge.
  EXPECT_EQ(engine.measureText("OK", {.fitWidth = 80}), engine.measureText("OK", {}));
  EXPECT_LE(
      engine.measureText("one two three four five six seven", {.wrapWidth = 80, .fitHeight = 40}).height, 40);
}

TEST_F(Drawing, ACharacterTheFontLacksIsDrawnFromAFontThatHasIt) {
  Fonts& fonts = engine.core().fonts;
  const auto drawn = [&](const std::string& text) {
    return fonts.rasterise(fonts.layOut(text, {.size = 40}), {.size = 40}, 1);
  };
  // No font has a character of the last private plane, so it shows the game's font's empty box.
  const Bitmap box = drawn("\U0010FFFD");
  // An emoji, a Hebrew letter and an arrow: the game's font has none of them.
  for (const std::string character : {"\U0001F600", "\u05D0", "\u2B95"}) {
    const Bitmap glyph = drawn(character);
    // Equal width and pixels would mean that the empty box was drawn and no other font was asked.
    EXPECT_FALSE(glyph.width == box.width && glyph.pixels == box.pixels) << character;
    // Measured as drawn, so that a line around it keeps its place.
    EXPECT_NEAR(fonts.width("a" + character + "b", Font::Regular, 20),
                fonts.width("ab", Font::Regular, 20) + fonts.width(character, Font::Regular, 20), 0.5)
        << character;
    // Bitmaps have whole pixels, so the sum of two widths may differ a little from the width drawn
    // in one piece.
    EXPECT_NEAR(drawn("a" + character).width, drawn("a").width + glyph.width, 2) << character;
  }
}

TEST_F(Drawing, TextIsDrawnWhereItWasMeasuredAtEveryScale) {
  const Text text =
      stage.addText("Hummingbird till midnight", {.size = 13}, {.x = 20, .y = 50, .anchor = kLeft});
  for (const float scale : {1.f, 1.7f, 3.f}) {
    const Bitmap screen = driver.capture(scale);
    int right = 0;
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
      // Pixels are stored row by row, so i % width is the column, and 1 more is its right edge.
      // The alpha limit skips the faint rim of smoothed letters.
      if (screen.pixels[i].a > 100) right = std::max<int>(right, i % screen.width + 1);
    }
    // Dividing by the scale turns pixels back into units, in which the bounds are given.
    EXPECT_NEAR(right / scale, text.bounds().right, 2) << scale;
  }
}

TEST_F(Drawing, OnlyAVisibleChangeAsksForAFrame) {
  Scope scope(engine);
  const Object still = stage.addRect({10, 10}, kWhite);
  const Object hidden = stage.addRect({10, 10}, kWhite, {.visible = false});
  // Sets the position it already has, ten times a second, which is no change to show.
  scope.every(100ms, [&] { still.setX(0); });
  scope.transition(hidden, {.rotation = 360, .iterations = kForever});
  // Drawing clears the dirty flag, so what is found after the advance stems from the timer and the
  // transition.
  engine.core().drawScreen();

  engine.advance(1s);
  EXPECT_FALSE(engine.core().dirty);
  hidden.setVisible(true);
  EXPECT_TRUE(engine.core().dirty);
}

TEST_F(Drawing, WhatAnOpaqueCoverOfTheWholeScreenHidesAsksForNoFrame) {
  Scope scope(engine);
  const Group below = stage.addGroup();
  // Turns for 60 seconds, far longer than the test advances, so something below the cover is
  // moving at each check.
  scope.transition(below.addRect({10, 10}, kWhite, {.x = 100, .y = 100}),
                   {.rotation = 360, .time = 60s, .iterations = kForever});
  const Size screen = engine.device().screen;
  const Image cover = stage.addImage(stripes("cover.png", {kBlue}), screen, {.anchor = kTopLeft});
  const Object above = stage.addRect({10, 10}, kWhite, {.x = 50, .y = 50});
  // Draws to clear the flag, lets the turning below run for 100 ms and tells whether that asked
  // for a frame. True means the cover does not hide it.
  const auto changesShow = [&] {
    engine.core().drawScreen();
    engine.advance(100ms);
    return engine.core().dirty;
  };

  EXPECT_FALSE(changesShow());
  // A new object under the cover asks for nothing, while the move above it does.
  below.addRect({10, 10}, kWhite);
  EXPECT_FALSE(engine.core().dirty);
  above.setX(60);
  EXPECT_TRUE(engine.core().dirty);

  // Four ways for a cover to let something through: by its alpha, its size, its angle or the
  // pixels of its picture.
  const struct {
    const char* cover;
    std::function<void()> change;
  } gaps[] = {
      {"faded", [&] { cover.setAlpha(0.98f); }},
      {"narrower", [&] { cover.setWidth(screen.width / 2); }},
      {"turned", [&] { cover.setRotation(3); }},
      {"see-through",
       [&] {
         cover.setPicture(stripes("glass.png", {{0, 0, 255, 200}}));
       }},
  };
  for (const auto& gap : gaps) {
    gap.change();
    EXPECT_TRUE(changesShow()) << gap.cover;
    // Asked twice, because the frame drawn in between must not make the cover count as whole
    // again.
    EXPECT_TRUE(changesShow()) << gap.cover;
    // Undoes all four changes whichever was made, so the next one starts from a full cover.
    cover.setPicture(stripes("cover.png", {kBlue}));
    cover.setAlpha(1);
    cover.setSize(screen);
    cover.setRotation(0);
    // The first frame after the repair may still ask for another. The test fails only if the
    // second does too.
    EXPECT_FALSE(changesShow() && changesShow()) << gap.cover;
  }
}

}  // namespace
}  // namespace quillori::engine
