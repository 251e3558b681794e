#pragma once

#include <string>
#include <vector>

#include "tests/support/toolkit/ToolkitTest.h"

class QWidget;

// Where the two sides paint: an offscreen window of 800 by 600 each, in the same font.
namespace bench {

inline constexpr skarl2::Size kWindowSize = {800, 600};

// The toolkit on the real runtime, for the life of this object.
class Stage : private test::ToolkitTest {
 public:
  Stage();

  // Makes a control that fills the window.
  template <typename PanelType>
  PanelType& Show() {
    return Add<PanelType>({0, 0, kWindowSize.wide, kWindowSize.tall}, "Control");
  }

  // Runs one frame, and throws unless it painted.
  static void Paint();
  // Turns the wheel a step in each of a hundred frames, within a few screens of the top.
  static void ScrollToAndFro(skarl2::Panel& list);

 private:
  // testing::Test:
  void TestBody() override {}
};

void ShowPeer(QWidget& widget);
// Lets Qt do its pending layout and painting, and throws unless it painted.
void PaintPeer();

// Texts of a few words each, in no order, and the same in every run.
std::vector<std::string> SampleTexts(int count);
// Names of 200 characters in Latin, Greek, Cyrillic, Han and Hangul letters, each different, and
// the same in every run.
std::vector<std::string> SampleNames(int count);
// Adds free games with such names to the catalogue of the current home, with ids from 1,000 up,
// and answers their names.
std::vector<std::string> AddSampleGames(int count);

}  // namespace bench
