/*
 * Shapes a read-only text popup round its words and puts it beside the mouse cursor. Scheme, text
 * and size are settled only while the popup is hidden; `ShowTip` on a visible one just moves it.
 * The text is first laid on one line, and the area of that line then gives the width of a wrapped
 * block.
 */
#include "skarl2/controls/text/TooltipWindow.h"

#include <cmath>

#include "skarl2/controls/text/TextEntry.h"

namespace skarl2 {
namespace {

// The popup in which every tooltip shows.
class TipWindow : public TextEntry, public TooltipWindow {
 public:
  TipWindow() : TextEntry(nullptr, "tooltip") {
    SetVisible(false);
    MakePopup(/*showInTaskbar=*/false, /*passive=*/true);
    SetMouseInputEnabled(false);
    SetEditable(false);
  }

  // TooltipWindow:
  Panel& AsPanel() override { return *this; }
  void ShowTip(std::string_view text, bool singleLine) override {
    if (!IsVisible()) {
      // The scheme sets the font, on which the measuring below depends, so it is applied before
      // the text is fitted.
      PerformApplySchemeSettings();
      SetText(text);
      FitToOneLine();
      if (!singleLine) FitToBlock();
    }
    PlaceByCursor();
    if (!IsVisible()) SetVisible(true);
  }

  void ApplyTipScheme(IScheme& scheme) override { ApplySchemeSettings(scheme); }

  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override {
    TextEntry::ApplySchemeSettings(scheme);
    SetBgColor(GetSchemeColorWithDefault("SelectionBG", GetBgColor(), scheme));
    SetFgColor(GetSchemeColorWithDefault("BorderSelection", GetFgColor(), scheme));
    SetBorder(scheme.GetBorder("ToolTipBorder"));
    SetFont(scheme.GetFont("DefaultSmall", IsProportional()));
  }

 private:
  static constexpr int kWidthToHeight = 2;
  static constexpr int kNarrowestTwoLineWidth = 100;
  static constexpr int kCursorHeight = 20;

  void FitToOneLine() {
    SetMultiline(false);
    SetToFullWidth();
  }

  void FitToBlock() {
    SetMultiline(true);
    // The size left by `FitToOneLine` is the area to keep, at twice as wide as tall: 400 by 16
    // gives the root of 12800, so 113.
    WrapAt(static_cast<int>(std::sqrt(double{kWidthToHeight} * GetWide() * GetTall())));
    if (GetWide() < kNarrowestTwoLineWidth && GetNumLines() == 2) return FitToOneLine();
    // Lines broken at words leave gaps, so the block can come out too tall; it widens by a pixel
    // until the proportion holds.
    while (GetWide() < kWidthToHeight * GetTall())
      WrapAt(GetWide() + 1);
  }

  void WrapAt(int wide) {
    SetWide(wide);
    SetToFullHeight();
  }

  void PlaceByCursor() {
    const auto [x, y] = GetInput()->GetCursorPos();
    const auto [wide, tall] = GetSize();
    const Size screen = GetSurface()->GetScreenSize();
    if (x + wide < screen.wide) {
      // With the cursor at 1050 on a screen 1080 tall, a tip of 40 would end at 1110, so it goes
      // above, at 1010.
      SetPos(x, y + kCursorHeight + tall < screen.tall ? y + kCursorHeight : y - tall);
    } else {
      SetPos(x - wide, y + tall < screen.tall ? y : y - tall - kCursorHeight);
    }
  }
};

}  // namespace

std::unique_ptr<TooltipWindow> MakeTooltipWindow() {
  return std::make_unique<TipWindow>();
}

}  // namespace skarl2
