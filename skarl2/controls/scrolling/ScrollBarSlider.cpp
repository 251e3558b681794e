#include "skarl2/controls/scrolling/ScrollBarSlider.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Messages.h"

namespace skarl2 {
namespace {

// A drag that comes this near the end, as a share of the range, goes all the way.
constexpr float kSnapShare = 0.01f;

}  // namespace

ScrollBarSlider::ScrollBarSlider(Panel* parent, std::string_view name, bool vertical)
    : Panel(parent, name), vertical_(vertical) {}

const ClassMessageMap& ScrollBarSlider::GetMessageMap() const {
  static const auto& map = DefineMessageMap("ScrollBarSlider", Panel::GetMessageMap());
  return map;
}

void ScrollBarSlider::SetValue(int value) {
  const int previous = value_;
  value_ = std::min(std::max(value, range_.min), LastValue());
  RecomputeNobPosFromValue();
  if (value_ != previous) SendScrollBarSliderMovedMessage();
}

void ScrollBarSlider::SetRange(int min, int max) {
  range_ = {min, std::max(min, max)};
  InvalidateLayout();
}

bool ScrollBarSlider::IsSliderVisible() const {
  return rangeWindow_ > 0 && rangeWindow_ <= PaintLength() + buttonOffset_;
}

void ScrollBarSlider::SendScrollBarSliderMovedMessage() {
  PostActionSignal(MakeKeyValues(msg::kScrollBarSliderMoved, key::kPosition, value_));
}

void ScrollBarSlider::OnSizeChanged(int wide, int tall) {
  Panel::OnSizeChanged(wide, tall);
  RecomputeNobPosFromValue();
}

int ScrollBarSlider::PaintLength() const {
  return vertical_ ? GetPaintSize().tall : GetPaintSize().wide;
}

float ScrollBarSlider::RangeLength() const {
  return std::max(static_cast<float>(range_.max - range_.min), 1.0f);
}

// The smallest nob is square.
float ScrollBarSlider::NobLength(float trackLength) const {
  const int thickness = vertical_ ? GetPaintSize().wide : GetPaintSize().tall - 1;
  const float length = static_cast<float>(rangeWindow_) / RangeLength() * trackLength;
  return std::min(std::max(length, static_cast<float>(thickness)), trackLength);
}

void ScrollBarSlider::RecomputeNobPosFromValue() {
  Repaint();
  if (rangeWindow_ <= 0) return;
  const auto track = static_cast<float>(PaintLength() - (vertical_ ? 1 : 0));
  const float length = NobLength(track);
  const auto span = static_cast<float>(LastValue() - range_.min);
  const float fraction = span > 0 ? static_cast<float>(value_ - range_.min) / span : 0;
  const float start = std::clamp(fraction, 0.0f, 1.0f) * (track - length);
  nob_ = {static_cast<int>(start), static_cast<int>(start + length)};
}

void ScrollBarSlider::RecomputeValueFromNobPos() {
  const auto track = static_cast<float>(PaintLength());
  const float free = track - NobLength(track);
  if (rangeWindow_ <= 0 || free <= 0) return;

  const auto window = static_cast<float>(rangeWindow_);
  const float offset = static_cast<float>(nob_.min) / free * (RangeLength() - window);
  const bool nearEnd = RangeLength() - window - offset < kSnapShare * RangeLength();
  const bool atEnd = nob_.max >= PaintLength() || (nearEnd && nob_.min > 0);
  const int nearest = static_cast<int>(static_cast<float>(range_.min) + offset + 0.5f);
  value_ = atEnd ? LastValue() : std::min(nearest, LastValue());
}

void ScrollBarSlider::OnMousePressed(MouseCode) {
  const int position = AlongTrack(ScreenToLocal(GetInput()->GetCursorPos()));
  if (position < nob_.min) {
    SetValue(value_ - rangeWindow_);
  } else if (position >= nob_.max) {
    SetValue(value_ + rangeWindow_);
  } else {
    drag_ = Drag{nob_, position};
    GetInput()->SetMouseCapture(GetRuntimePanel());
  }
}

void ScrollBarSlider::OnCursorMoved(int x, int y) {
  if (!drag_) return;
  const Range from = drag_->nob;
  const int distance = AlongTrack({x, y}) - drag_->cursor;
  const int shift = std::max(std::min(distance, PaintLength() - from.max), -from.min);
  nob_ = {from.min + shift, from.max + shift};
  RecomputeValueFromNobPos();
  // The layout puts the nob where the rounded value has it.
  InvalidateLayout();
  SendScrollBarSliderMovedMessage();
}

void ScrollBarSlider::OnMouseReleased(MouseCode) {
  drag_.reset();
  GetInput()->SetMouseCapture(kNoPanel);
  Repaint();
}

void ScrollBarSlider::OnMouseCaptureLost() {
  Panel::OnMouseCaptureLost();
  if (!GetInput()->IsMouseDown(MouseCode::kLeft)) drag_.reset();
}

void ScrollBarSlider::SetHovered(bool hovered) {
  hovered_ = hovered;
  Repaint();
}

void ScrollBarSlider::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  SetFgColor(GetSchemeColor("ScrollBarSlider/ScrollBarSliderFgColor", scheme));
  SetBgColor(GetSchemeColor("ScrollBarSlider/ScrollBarSliderBgColor", scheme));
  armedNobColor_ = scheme.GetColor("ScrollBarSlider/ArmedFgColor", GetFgColor());
  nobMargin_ = text::ParseInt(scheme.GetSettingString("ScrollBarSlider/NobMargin"));
  nobBorder_ = scheme.GetBorder("ButtonBorder");
}

void ScrollBarSlider::PaintBackground() {
  GetSurface()->DrawSetColor(GetBgColor());
  GetSurface()->DrawFilledRect(0, 0, GetPaintSize().wide - 1, GetPaintSize().tall - 1);
}

void ScrollBarSlider::Paint() {
  if (range_.max - range_.min <= std::max(rangeWindow_, 0)) return;
  const auto [wide, tall] = GetPaintSize();
  const int length = nob_.max - nob_.min;
  const Rect nob = vertical_ ? Rect{nobMargin_, nob_.min, wide - 2 * nobMargin_, length}
                             : Rect{nob_.min, nobMargin_ + 1, length, tall - 1 - 2 * nobMargin_};
  GetSurface()->DrawSetColor(hovered_ || drag_ ? armedNobColor_ : GetFgColor());
  GetSurface()->DrawRoundedRect(nob.x, nob.y, nob.Right(), nob.Bottom(),
                                nobBorder_ ? nobBorder_->GetCornerRadius() : 0);
  if (nobBorder_) nobBorder_->Paint(nob);
}

}  // namespace skarl2
