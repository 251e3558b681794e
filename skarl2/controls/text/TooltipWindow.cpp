#include "skarl2/controls/text/Tooltip.h"

#include <cmath>

#include "skarl2/controls/text/TextEntry.h"

namespace skarl2 {
namespace {

// The popup in which every tooltip shows.
class TipWindow : public TextEntry {
 public:
  TipWindow() : TextEntry(nullptr, "tooltip") {
    SetVisible(false);
    MakePopup(/*showInTaskbar=*/false, /*passive=*/true);
    SetMouseInputEnabled(false);
    SetEditable(false);
  }

  // Shapes the window round a text and shows it by the cursor.
  void ShowTip(std::string_view text, bool singleLine) {
    if (!IsVisible()) {
      PerformApplySchemeSettings();
      SetText(text);
      FitToOneLine();
      if (!singleLine) FitToBlock();
    }
    PlaceByCursor();
    if (!IsVisible()) SetVisible(true);
  }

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
    WrapAt(static_cast<int>(std::sqrt(double{kWidthToHeight} * GetWide() * GetTall())));
    if (GetWide() < kNarrowestTwoLineWidth && GetNumLines() == 2) return FitToOneLine();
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
      SetPos(x, y + kCursorHeight + tall < screen.tall ? y + kCursorHeight : y - tall);
    } else {
      SetPos(x - wide, y + tall < screen.tall ? y : y - tall - kCursorHeight);
    }
  }
};

// The window is a child of the panel that asked for it last, and may go with that panel.
HandleTo<TipWindow> sharedWindow;
const Tooltip* windowUser = nullptr;
int liveTooltipCount = 0;

}  // namespace

Tooltip::Tooltip(std::string_view text) : text_(text) {
  ++liveTooltipCount;
}

Tooltip::~Tooltip() {
  HideTooltip();
  if (--liveTooltipCount > 0) return;
  delete sharedWindow.Get();
  sharedWindow = nullptr;
}

void Tooltip::SetText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  // The next layout shows the window again, in its new shape.
  if (windowUser == this && sharedWindow) sharedWindow->SetVisible(false);
}

void Tooltip::ResetDelay() {
  showTimeMillis_ = GetSystem()->GetTimeMillis() + delayMillis_;
}

void Tooltip::ShowTooltip(Panel* panel) {
  if (!sharedWindow) sharedWindow = new TipWindow;
  if (windowUser != this) sharedWindow->SetVisible(false);
  if (sharedWindow->GetParent() != panel) sharedWindow->SetParent(panel);
  windowUser = this;
  PerformLayout();
}

void Tooltip::HideTooltip() {
  if (windowUser != this) return;
  windowUser = nullptr;
  if (sharedWindow) sharedWindow->SetVisible(false);
}

void Tooltip::PerformLayout() {
  if (windowUser != this || !sharedWindow || text_.empty()) return;
  if (GetSystem()->GetTimeMillis() >= showTimeMillis_) sharedWindow->ShowTip(text_, singleLine_);
}

void Tooltip::ApplySchemeSettings(IScheme& scheme) {
  if (sharedWindow) sharedWindow->ApplySchemeSettings(scheme);
}

}  // namespace skarl2
