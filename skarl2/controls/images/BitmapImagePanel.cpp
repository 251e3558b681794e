#include "skarl2/controls/images/BitmapImagePanel.h"

#include <algorithm>

#include "skarl2/controls/images/PaintImage.h"

namespace skarl2 {
namespace {

constexpr int kInitialExtent = 100;

// An empty setting changes nothing.
void ReadFlag(const KeyValues& settings, std::string_view key, bool& flag) {
  if (!settings.PeekString(key).empty()) flag = settings.GetBool(key);
}

}  // namespace

CBitmapImagePanel::CBitmapImagePanel(Panel* parent, std::string_view name,
                                     std::string_view imageName)
    : Panel(parent, name) {
  SetSize(kInitialExtent, kInitialExtent);
  SetImage(imageName, /*filtered=*/false);
}

void CBitmapImagePanel::SetImage(std::string_view imageName, bool filtered) {
  filtered_ = filtered;
  imageName_ = imageName;
  image_ = GetSchemeManager()->GetImage(imageName_, filtered);
  Repaint();
}

void CBitmapImagePanel::SetContentAlignment(ContentAlignment alignment) {
  alignment_ = alignment;
  Repaint();
}

Rect CBitmapImagePanel::ComputeImagePosition() const {
  if (!image_) return {};
  const Rect area = {0, 0, GetWide(), GetTall()};
  const Size image = image_->GetSize();
  if (!preserveAspectRatio_ || area.IsEmpty() || image.wide <= 0 || image.tall <= 0) return area;

  const auto wide = static_cast<float>(image.wide);
  const auto tall = static_cast<float>(image.tall);
  const float scale =
      std::min(static_cast<float>(area.wide) / wide, static_cast<float>(area.tall) / tall);
  const Size fitted = {static_cast<int>(wide * scale), static_cast<int>(tall * scale)};
  const Point corner = Align(alignment_, fitted, GetSize());
  return {corner.x, corner.y, fitted.wide, fitted.tall};
}

void CBitmapImagePanel::PaintBackground() {
  if (!image_) return;
  image_->SetColor(color_);
  PaintImage(*image_, ComputeImagePosition());
  image_->SetColor(kNoTint);
}

void CBitmapImagePanel::PaintBorder() {
  if (GetBorder()) GetBorder()->Paint(ComputeImagePosition());
}

void CBitmapImagePanel::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  if (!colorName_.empty()) color_ = scheme.GetColor(colorName_, color_);
}

void CBitmapImagePanel::ApplySettings(const KeyValues& settings) {
  imageName_.clear();
  if (const std::string image = settings.GetString("image"); !image.empty()) SetImage(image);
  colorName_ = settings.GetString("imagecolor");
  if (!colorName_.empty()) InvalidateLayout(/*layoutNow=*/false, /*reloadScheme=*/true);
  if (const auto alignment = ParseContentAlignment(settings.GetString("imageAlignment"))) {
    SetContentAlignment(*alignment);
  }
  ReadFlag(settings, "preserveAspectRatio", preserveAspectRatio_);
  ReadFlag(settings, "filtered", filtered_);
  Panel::ApplySettings(settings);
}

void CBitmapImagePanel::GetSettings(KeyValues& settings) {
  Panel::GetSettings(settings);
  if (!imageName_.empty()) settings.Set("image", imageName_);
  if (!colorName_.empty()) settings.Set("imagecolor", colorName_);
  settings.Set("imageAlignment", ContentAlignmentWord(alignment_));
  settings.Set("preserveAspectRatio", preserveAspectRatio_);
  settings.Set("filtered", filtered_);
}

std::string CBitmapImagePanel::GetDescription() const {
  return Panel::GetDescription() +
         ", string image, string imagecolor, alignment imageAlignment, int preserveAspectRatio, "
         "int filtered";
}

}  // namespace skarl2
