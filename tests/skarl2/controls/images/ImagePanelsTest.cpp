/*
 * Checks image controls by the colours they paint in a test window, and an image list by its
 * indices. The fixture writes two 40 by 20 drawings, one red and one blue, before a test body
 * runs. AddWith then makes a panel, applies settings to it and lets the window settle, so that
 * Pixel reads a finished picture.
 */
#include "skarl2/controls/images/AnimatingImagePanel.h"
#include "skarl2/controls/images/BitmapImagePanel.h"
#include "skarl2/controls/images/ImageList.h"
#include "skarl2/controls/images/ImagePanel.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace {

using namespace skarl2;
using namespace test;

constexpr Color kRed = {255, 0, 0, 255};
constexpr Color kBlue = {0, 0, 255, 255};

class ImagePanelsTest : public ToolkitTest {
 protected:
  ImagePanelsTest() {
    WriteImage("frame1.svg", "red");
    WriteImage("frame2.svg", "blue");
  }

  static void WriteImage(std::string_view file, const std::string& color) {
    WriteFile(file,
              "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
              "<rect width='40' height='20' fill='" +
                  color + "'/></svg>");
  }

  template <typename PanelType, typename... Settings>
  PanelType& AddWith(int x, const Settings&... settings) {
    auto& panel = Add<PanelType>({x, 0, 100, 100}, "panel");
    panel.ApplySettings(*MakeKeyValues("panel", "xpos", x, settings...));
    Settle();
    return panel;
  }

  static Color Pixel(Panel& panel, Point point = {10, 10}) {
    return Automation().GetPixel(panel.GetRuntimePanel(), point);
  }
};

TEST_F(ImagePanelsTest, OneImageServesAStretchedPanelAndAPlainOne) {
  auto& stretched = AddWith<ImagePanel>(0, "image", "frame1", "scaleImage", 1);
  auto& plain = AddWith<ImagePanel>(100, "image", "frame1");
  // The plain panel shrinks from 100 by 100 to the image's 40 by 20. Red at 90,90 in the other one
  // therefore proves stretching.
  EXPECT_EQ(plain.GetSize(), (Size{40, 20}));
  EXPECT_EQ(Pixel(plain), kRed);
  EXPECT_EQ(Pixel(stretched, {90, 90}), kRed);
}

TEST_F(ImagePanelsTest, FillIsFourNumbersOrASchemeColour) {
  EXPECT_EQ(Pixel(AddWith<ImagePanel>(0, "fillcolor", "0 0 255 255")), kBlue);
  // Three numbers are no colour, so the window's background shows through.
  EXPECT_EQ(Pixel(AddWith<ImagePanel>(100, "fillcolor", "0 0 255")), Window().GetBgColor());
  EXPECT_EQ(Pixel(AddWith<ImagePanel>(200, "fillcolor", "FgColor")), Window().GetFgColor());
}

TEST_F(ImagePanelsTest, BitmapKeepsItsAspectRatioWhereItIsAligned) {
  auto& panel = AddWith<CBitmapImagePanel>(0, "image", "frame1", "preserveAspectRatio", "1",
                                           "imageAlignment", "SOUTH");
  // Scaling 40 by 20 to a width of 100 gives a height of 50, and SOUTH puts its top at 100 - 50 =
  // 50. The point 10,10 lies above that.
  EXPECT_EQ(panel.ComputeImagePosition(), (Rect{0, 50, 100, 50}));
  EXPECT_EQ(Pixel(panel, {90, 90}), kRed);
  EXPECT_NE(Pixel(panel), kRed);
}

TEST_F(ImagePanelsTest, AnimationCyclesWhileStartedAndSurvivesSaving) {
  auto& panel = AddWith<AnimatingImagePanel>(0, "image", "frame", "frames", 2);
  // Before the start no time counts, so the first frame still shows after 150 ms.
  Wait(150);
  EXPECT_EQ(Pixel(panel), kRed);
  panel.StartAnimation();
  Wait(60);
  EXPECT_EQ(Pixel(panel), kBlue);
  Wait(100);
  panel.StopAnimation();
  Wait(100);
  EXPECT_EQ(Pixel(panel), kRed);

  KeyValues saved("saved");
  panel.GetSettings(saved);
  EXPECT_EQ(saved.GetInt("frames"), 2);
}

TEST(ImageListTest, StartsWithABlankAndGrowsWithGaps) {
  ImageList list(/*deleteImages=*/true);
  EXPECT_EQ(list.GetImage(0)->GetSize(), Size{});
  // Indices 1 and 2 become gaps that read as null, and the next free index is 4.
  list.SetImageAtIndex(3, new BlankImage);
  EXPECT_EQ(list.GetImage(2), nullptr);
  EXPECT_EQ(list.AddImage(new BlankImage), 4);
  EXPECT_EQ(list.GetImage(5), nullptr);
}

}  // namespace
