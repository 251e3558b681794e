/*
 * Checks drawing by the pixels it leaves. A test gives a probe a paint handler and reads pixels
 * back, mostly with no call to repaint in between, so the handler must stay in place until the
 * last read. Sketch builds on this to turn a text into a string of marks, so that shapes can be
 * compared by putting them in a set.
 */
#include <set>

#include "tests/host/runtime/Probe.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;

constexpr Color kRed = {255, 0, 0, 255};
constexpr Color kWhite = {255, 255, 255, 255};

class DrawingTest : public RuntimeTest {
 protected:
  DrawingTest() : RuntimeTest(Fonts::kReal) {}

  Color PixelAt(Point point) { return Automation().GetPixel(window_.GetRuntimePanel(), point); }
  FontHandle Font(std::string_view name) { return window_.GetIScheme()->GetFont(name); }

  // The middle rows of what a text covers, as a picture.
  std::string Sketch(std::string_view font, std::u16string_view text) {
    window_.onPaint = [&](ISurface& surface) {
      surface.DrawSetTextFont(Font(font));
      surface.DrawSetTextColor(kWhite);
      surface.DrawSetTextPos(0, 0);
      surface.DrawPrintText(text);
    };
    std::string sketch;
    // Ten rows of sixteen pixels make a string of 160 marks, without line breaks as it serves only
    // for comparing.
    for (int y = 3; y < 13; ++y) {
      for (int x = 0; x < 16; ++x)
        sketch += PixelAt({x, y}).r > 100 ? '#' : ' ';
    }
    // The handler refers to this call's arguments, so it must not outlive them.
    window_.onPaint = {};
    return sketch;
  }

  Probe& window_ = MakeWindow(Root(), "w", {300, 200, 100, 100});
};

TEST_F(DrawingTest, DrawingIsLocalToAPanelAndClippedByItsAncestorsInsets) {
  Probe& parent = MakeProbe(window_, "parent", {10, 10, 50, 50});
  GetPanelTree()->SetInset(parent.GetRuntimePanel(), {5, 5, 5, 5});
  Probe& child = MakeProbe(parent, "child", {20, -3, 100, 10});
  child.onPaint = [](ISurface& surface) {
    surface.DrawSetColor(kRed);
    surface.DrawFilledRect(1, -50, 500, 500);
  };
  Settle();
  // In x the child starts at 300 + 10 + 5 + 20 = 335 and is cut at the parent's inner edge, 355.
  // In y it starts at 212 and is cut to 215, and its own end at 222 leaves 7 rows.
  EXPECT_EQ(child.GetClipRect(), (Rect{335, 215, 20, 7}));
  for (const Point inside : {Point{36, 15}, {54, 21}})
    EXPECT_EQ(PixelAt(inside), kRed);
  // The fill starts at 1 in the child's own coordinates, so column 35 stays bare though it is
  // within the clip. The other points lie just past the top, right and bottom edges.
  for (const Point outside : {Point{35, 15}, {36, 14}, {55, 21}, {54, 22}})
    EXPECT_NE(PixelAt(outside), kRed);
}

TEST_F(DrawingTest, DrawingOutsideThePaintPassLeavesNoTrace) {
  window_.onPaint = [](ISurface& surface) {
    surface.DrawSetColor(kRed);
    surface.DrawFilledRect(0, 0, 100, 100);
    surface.DrawPrintText(u"text");
  };
  // The traversal is called by hand here and not by a frame. As the handler is cleared before the
  // pixel is read, red could come only from this call.
  window_.PaintTraverse(true, true);
  GetSurface()->PopDrawContext(window_.GetRuntimePanel());
  window_.onPaint = {};
  EXPECT_NE(PixelAt({5, 5}), kRed);
}

TEST_F(DrawingTest, CharactersThatTheFaceLacksComeFromAnother) {
  // Two characters of each foreign kind are taken, because a face without them could draw the same
  // box for both, which would leave fewer than six sketches. The last two take two UTF-16 units
  // each.
  const std::set<std::string> sketches = {
      Sketch("Default", u""),  Sketch("Default", u"W"),          Sketch("Default", u"א"),
      Sketch("Default", u"ב"), Sketch("Default", u"\U0001D538"), Sketch("Default", u"\U0001D539")};
  EXPECT_EQ(sketches.size(), 6u);
  ISurface& surface = *GetSurface();
  EXPECT_LT(surface.GetCharacterWidth(Font("Default"), u'i'),
            surface.GetCharacterWidth(Font("Default"), u'W'));
  EXPECT_EQ(surface.GetCharacterWidth(Font("Default"), u'\n'), 0);
}

TEST_F(DrawingTest, EverySymbolHasAShapeOfItsOwn) {
  // The leading space gives the blank sketch, so a symbol that draws nothing would collide with
  // it. No character may occur twice here, or the set would come out smaller than the string.
  constexpr std::u16string_view kSymbols = u" tuw4gefbanjkh01rop";
  std::set<std::string> sketches;
  for (const char16_t& symbol : kSymbols)
    sketches.insert(Sketch("Marlett", {&symbol, 1}));
  EXPECT_EQ(sketches.size(), kSymbols.size());
}

TEST_F(DrawingTest, AnImageIsScaledAndTintedAndAMissingOneIsEmpty) {
  WriteFile("Art/Square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2">
      <rect width="4" height="2" fill="#ffff00"/></svg>)");
  IImage& image = *GetSchemeManager()->GetImage("art\\square");
  EXPECT_EQ(image.GetContentSize(), (Size{4, 2}));
  window_.onPaint = [&](ISurface&) { image.Paint(); };
  image.SetPos(10, 10);
  image.SetSize(40, 20);
  image.SetColor({255, 0, 255, 255});
  // The tint multiplies: yellow 255, 255, 0 with 255, 0, 255 gives 255, 0, 0. Placed at 10, 10,
  // the 40x20 image has its last pixel at 49, 29.
  EXPECT_EQ(PixelAt({49, 29}), kRed);
  EXPECT_NE(PixelAt({50, 29}), kRed);

  Automation().TakeMissingResources();
  EXPECT_EQ(GetSchemeManager()->GetImage("absent")->GetContentSize(), Size());
  EXPECT_THAT(Automation().TakeMissingResources(), ElementsAre("absent"));
}

// Opaque fills take a way of their own to the pixels, and fills that are covered at once are left
// out; a colour that is nearly opaque goes through the painter all the way.
TEST_F(DrawingTest, OpaqueFillsLookAsThePainterDrawsThem) {
  const auto paint = [&](std::uint8_t alpha) {
    window_.onPaint = [alpha](ISurface& surface) {
      const auto fill = [&](Color color, Rect rect, int radius = 0) {
        color.a = alpha;
        surface.DrawSetColor(color);
        if (radius > 0) {
          surface.DrawRoundedRect(rect.x, rect.y, rect.Right(), rect.Bottom(), radius);
        } else {
          surface.DrawFilledRect(rect.x, rect.y, rect.Right(), rect.Bottom());
        }
      };
      fill({90, 90, 90}, {0, 0, 100, 100});
      fill({0, 0, 200}, {5, 5, 90, 90}, 8);
      fill({0, 160, 0}, {0, 40, 100, 10});
      fill({200, 0, 0}, {20, 60, 60, 30}, 6);
      fill({250, 250, 250}, {30, 10, 20, 20});
      fill({0, 200, 200}, {60, 12, 30, 8}, 5);
      // Narrow and odd widths, around the few pixels stored before the rest are copied.
      fill({120, 30, 170}, {2, 70, 1, 5});
      fill({170, 120, 30}, {4, 80, 7, 3});
      fill({30, 170, 120}, {12, 83, 9, 4});
      fill({90, 20, 20}, {40, 2, 17, 2});
      fill({20, 90, 20}, {2, 52, 33, 3});
      // Reaches past the left, right and bottom edges, so only 100 columns and 5 rows of it are
      // seen.
      fill({200, 200, 0}, {-10, 95, 200, 20});
    };
    std::vector<Color> pixels;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x)
        pixels.push_back(PixelAt({x, y}));
    }
    window_.onPaint = {};
    return pixels;
  };
  // An alpha of 254 lets 1/255 of what lies below shine through, at most one step in a channel for
  // each layer, so the two ways are compared with a small tolerance.
  const std::vector<Color> direct = paint(255), painted = paint(254);
  for (std::size_t pixel = 0; pixel < direct.size(); ++pixel) {
    for (const auto channel : {&Color::r, &Color::g, &Color::b}) {
      ASSERT_NEAR(direct[pixel].*channel, painted[pixel].*channel, 3)
          << "at " << pixel % 100 << ", " << pixel / 100;
    }
  }
}

// Text on a plain background is copied from pictures made before, and must look as it would
// have been drawn anew.
TEST_F(DrawingTest, TextOnAPlainBackgroundLooksAsOnAnyOther) {
  constexpr Point kSpeck = {24, 9};
  window_.onPaint = [&](ISurface& surface) {
    surface.DrawSetColor({20, 40, 60, 255});
    surface.DrawFilledRect(0, 0, 100, 100);
    // Specks that differ from the background only a little, under the first letter.
    surface.DrawSetColor({20, 40, 61, 255});
    for (const int above : {0, 25})
      surface.DrawFilledRect(kSpeck.x, above + kSpeck.y, kSpeck.x + 1, above + kSpeck.y + 1);
    surface.DrawSetTextFont(Font("Default"));
    // The texts at 0 and 25 stand on a speck and those at 50 and 75 on the plain fill, so the two
    // of a pair, 50 rows apart, share their colour and differ only in what lies below.
    for (const auto& [y, color] : {std::pair(0, kWhite),
                                   {50, kWhite},
                                   {25, Color{250, 200, 0, 180}},
                                   {75, Color{250, 200, 0, 180}}}) {
      surface.DrawSetTextColor(color);
      surface.DrawSetTextPos(20, y);
      surface.DrawPrintText(u"Wag");
    }
  };
  for (const int above : {0, 25}) {
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 60; ++x) {
        // Here the backgrounds themselves differ by one in blue.
        if (Point{x, y} == kSpeck) continue;
        ASSERT_EQ(PixelAt({x, above + y}), PixelAt({x, above + 50 + y})) << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace test
