#include "skarl2/controls/images/AnimatingImagePanel.h"

#include <algorithm>

#include "skarl2/controls/images/PaintImage.h"

namespace skarl2 {
namespace {

constexpr int kFrameMillis = 100;
constexpr int kTickMillis = 20;
// A mistyped count in a layout must not hang the program.
constexpr int kMaxFrames = 1000;

}  // namespace

const ClassMessageMap& AnimatingImagePanel::GetMessageMap() const {
  static const auto& map = DefineMessageMap("AnimatingImagePanel", Panel::GetMessageMap());
  return map;
}

void AnimatingImagePanel::AddImage(IImage* image) {
  frames_.push_back(image);
  if (image) SetSize(image->GetSize().wide, image->GetSize().tall);
}

void AnimatingImagePanel::LoadAnimation(std::string_view baseName, int frameCount) {
  frames_.clear();
  for (int frame = 1; frame <= std::min(frameCount, kMaxFrames); ++frame) {
    AddImage(GetSchemeManager()->GetImage(std::string(baseName) + std::to_string(frame)));
  }
}

void AnimatingImagePanel::StartAnimation() {
  if (!animating_) GetSkarl()->AddTickSignal(GetRuntimePanel(), kTickMillis);
  animating_ = true;
}

void AnimatingImagePanel::ResetAnimation(int frame) {
  currentFrame_ = IsFrame(frame) ? frame : 0;
  Repaint();
}

void AnimatingImagePanel::OnTick() {
  const std::int64_t now = GetSystem()->GetTimeMillis();
  if (!animating_ || now < nextFrameMillis_) return;
  nextFrameMillis_ = now + kFrameMillis;
  ResetAnimation(currentFrame_ + 1);
}

void AnimatingImagePanel::PaintBackground() {
  if (IImage* image = IsFrame(currentFrame_) ? frames_[currentFrame_] : nullptr) {
    PaintImage(*image, {0, 0, image->GetSize().wide, image->GetSize().tall});
  }
}

void AnimatingImagePanel::ApplySettings(const KeyValues& settings) {
  Panel::ApplySettings(settings);
  if (!settings.FindKey("image")) return;
  baseName_ = settings.GetString("image");
  LoadAnimation(baseName_, settings.GetInt("frames"));
}

void AnimatingImagePanel::GetSettings(KeyValues& settings) {
  Panel::GetSettings(settings);
  if (baseName_.empty()) return;
  settings.Set("image", baseName_);
  settings.Set("frames", frames_.size());
}

std::string AnimatingImagePanel::GetDescription() const {
  return Panel::GetDescription() + ", string image";
}

}  // namespace skarl2
