#include "skarl2/controls/core/Tooltip.h"

#include "skarl2/controls/core/Panel.h"

namespace skarl2 {
namespace {

TooltipWindowMaker windowMaker = nullptr;

// The window is a child of the panel that asked for it last, and may go with that panel, so it
// is reached through the handle; `window` is valid while the handle holds.
PanelHandle sharedPanel;
TooltipWindow* window = nullptr;
const Tooltip* windowUser = nullptr;
int liveTooltipCount = 0;

TooltipWindow* SharedWindow() {
  return sharedPanel.GetPanel() ? window : nullptr;
}

void HideSharedWindow() {
  if (TooltipWindow* shared = SharedWindow()) shared->AsPanel().SetVisible(false);
}

}  // namespace

void SetTooltipWindowMaker(TooltipWindowMaker maker) {
  windowMaker = maker;
}

Tooltip::Tooltip(std::string_view text) : text_(text) {
  ++liveTooltipCount;
}

Tooltip::~Tooltip() {
  HideTooltip();
  if (--liveTooltipCount > 0) return;
  if (TooltipWindow* shared = SharedWindow()) delete &shared->AsPanel();
  sharedPanel.SetPanel(nullptr);
  window = nullptr;
}

void Tooltip::SetText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  // The next layout shows the window again, in its new shape.
  if (windowUser == this) HideSharedWindow();
}

void Tooltip::ResetDelay() {
  showTimeMillis_ = GetSystem()->GetTimeMillis() + delayMillis_;
}

void Tooltip::ShowTooltip(Panel* panel) {
  if (!SharedWindow()) {
    if (!windowMaker) return;
    window = windowMaker().release();
    sharedPanel.SetPanel(&window->AsPanel());
  }
  if (windowUser != this) HideSharedWindow();
  Panel& shared = window->AsPanel();
  if (shared.GetParent() != panel) shared.SetParent(panel);
  windowUser = this;
  PerformLayout();
}

void Tooltip::HideTooltip() {
  if (windowUser != this) return;
  windowUser = nullptr;
  HideSharedWindow();
}

void Tooltip::PerformLayout() {
  TooltipWindow* shared = SharedWindow();
  if (windowUser != this || !shared || text_.empty()) return;
  if (GetSystem()->GetTimeMillis() >= showTimeMillis_) shared->ShowTip(text_, singleLine_);
}

void Tooltip::ApplySchemeSettings(IScheme& scheme) {
  if (TooltipWindow* shared = SharedWindow()) shared->ApplyTipScheme(scheme);
}

}  // namespace skarl2
