#include "skarl2/controls/scrolling/ScrollBar.h"

#include "skarl2/controls/core/Messages.h"

namespace skarl2 {
namespace {

constexpr int kFirstRepeatMillis = 400;
constexpr int kRepeatMillis = 50;

// An arrow, which only shows that it is held: its bar does the stepping.
class ScrollBarButton : public Button {
 public:
  ScrollBarButton(std::u16string_view glyph, Point inset) : Button(nullptr, "", glyph) {
    SetButtonActivationType(ButtonActivationType::kOnPress);
    SetTextInset(inset.x, inset.y);
  }

 private:
  void SetHeld(bool held, MouseCode code) {
    if (!IsEnabled() || !IsMouseClickEnabled(code) || !IsUseCaptureMouse()) return;
    SetSelected(held);
    GetInput()->SetMouseCapture(held ? GetRuntimePanel() : kNoPanel);
    // A quick click may be over before the next tick.
    OnMouseFocusTicked();
  }

  // Button:
  void ApplySchemeSettings(IScheme& scheme) override {
    Button::ApplySchemeSettings(scheme);
    SetFont(scheme.GetFont("Marlett", IsProportional()));
    SetDefaultBorder(scheme.GetBorder("ScrollBarButtonBorder"));
    SetDepressedBorder(scheme.GetBorder("ScrollBarButtonDepressedBorder"));
    SetArmedColor(GetFgColor(), GetBgColor());
    SetDepressedColor(GetFgColor(), GetBgColor());
    SetDefaultColor(GetSchemeColor("DimBaseText", scheme), GetBgColor());
    SetContentAlignment(ContentAlignment::kCenter);
  }
  void OnMousePressed(MouseCode code) override { SetHeld(true, code); }
  void OnMouseReleased(MouseCode code) override { SetHeld(false, code); }
  void OnMouseFocusTicked() override { SendToParent(MakeKeyValues(msg::kMouseFocusTicked)); }
};

}  // namespace

ScrollBar::ScrollBar(Panel* parent, std::string_view name, bool vertical) : Panel(parent, name) {
  SetSlider(new ScrollBarSlider(nullptr, "", vertical));
  SetButton(new ScrollBarButton(vertical ? u"t" : u"w", {1, vertical ? 1 : 0}), 0);
  SetButton(new ScrollBarButton(vertical ? u"u" : u"4", {1, vertical ? -1 : 0}), 1);
  Panel::SetPaintBackgroundEnabled(false);
}

const ClassMessageMap& ScrollBar::GetMessageMap() const {
  static const auto& map =
      DefineMessageMap("ScrollBar", Panel::GetMessageMap(),
                       {
                           {msg::kScrollBarSliderMoved, &ScrollBar::OnSliderMoved, key::kPosition},
                           {"ScrollButtonPressed", &ScrollBar::OnScrollButtonPressed, "index"},
                       });
  return map;
}

void ScrollBar::SetButton(Button* button, int index) {
  if (Button* old = buttons_.at(index)) old->SetParent(nullptr);
  buttons_[index] = button;
  button->SetParent(this);
  button->AddActionSignalTarget(this);
  button->SetCommand(MakeKeyValues("ScrollButtonPressed", "index", index));
  UpdateButtonsForImages();
}

void ScrollBar::SetSlider(ScrollBarSlider* slider) {
  if (slider_) slider_->SetParent(nullptr);
  slider_ = slider;
  slider->AddActionSignalTarget(this);
  slider->SetParent(this);
  UpdateButtonsForImages();
}

void ScrollBar::UpdateButtonsForImages() {
  int offset = 0;
  for (const Button* button : buttons_) {
    if (!button || !button->IsVisible()) continue;
    offset += IsVertical() ? button->GetTall() : button->GetWide();
  }
  slider_->SetButtonOffset(offset);
}

void ScrollBar::SetPaintBackgroundEnabled(bool enabled) {
  slider_->SetPaintBackgroundEnabled(enabled);
}

void ScrollBar::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  SetBgColor(GetSchemeColor("ScrollBar/BgColor", scheme));
}

void ScrollBar::OnSizeChanged(int wide, int tall) {
  Panel::OnSizeChanged(wide, tall);
  slider_->InvalidateLayout();
}

void ScrollBar::PerformLayout() {
  const auto [wide, tall] = GetPaintSize();
  if (IsVertical()) {
    slider_->SetBounds(0, wide, wide, tall - 2 * wide + 1);
    buttons_[0]->SetBounds(0, 0, wide - 1, wide);
    buttons_[1]->SetBounds(0, tall - wide, wide - 1, wide);
  } else {
    slider_->SetBounds(tall, -1, wide - 2 * tall + 1, tall + 1);
    buttons_[0]->SetBounds(0, 0, tall, tall);
    buttons_[1]->SetBounds(wide - tall, 0, tall, tall);
  }
  slider_->InvalidateLayout();
}

void ScrollBar::OnMouseFocusTicked() {
  if (!buttons_[0]->IsDepressed() && !buttons_[1]->IsDepressed()) {
    nextRepeatMillis_.reset();
    return;
  }
  const std::int64_t now = GetSystem()->GetTimeMillis();
  if (nextRepeatMillis_ && now < *nextRepeatMillis_) return;
  nextRepeatMillis_ = now + (nextRepeatMillis_ ? kRepeatMillis : kFirstRepeatMillis);
  StepScroll(buttons_[0]->IsDepressed() ? -1 : 1);
}

void ScrollBar::OnScrollButtonPressed(int index) {
  StepScroll(index == 0 ? -1 : 1);
}

void ScrollBar::StepScroll(int direction) {
  const int position = GetValue() + direction * buttonStep_;
  SetValue(position);
  SendSliderMoveMessage(position);
}

void ScrollBar::SendSliderMoveMessage(int position) {
  PostActionSignal(MakeKeyValues(msg::kScrollBarSliderMoved, key::kPosition, position));
}

}  // namespace skarl2
