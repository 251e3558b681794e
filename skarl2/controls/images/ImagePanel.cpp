/*
 * Paints a fill and then an image, which is found by name in the scheme or handed over through
 * SetImage. ApplySettings only notes the image's name and asks for a scheme reload;
 * ApplySchemeSettings then gets the image and passes it to SetImage, which may resize the panel.
 * The scale flag has to be known before that, because it affects both the request to the scheme
 * manager and the resizing.
 */
#include "skarl2/controls/images/ImagePanel.h"

#include <cstdint>
#include <sstream>

#include "skarl2/controls/images/PaintImage.h"

namespace skarl2 {
namespace {

// Three numbers are a colour without opacity; anything less is a name in the scheme.
Color ParseFillColor(const std::string& setting, const IScheme* scheme) {
  std::istringstream numbers(setting);
  int r = 0, g = 0, b = 0, a = 0;
  if (!(numbers >> r >> g >> b)) return scheme ? scheme->GetColor(setting, {}) : Color{};
  // With only three numbers the fourth stays 0, so PaintBackground does not fill for "255 0 0" but
  // does for "255 0 0 255".
  numbers >> a;
  const auto byte = [](int number) { return static_cast<std::uint8_t>(number); };
  return {byte(r), byte(g), byte(b), byte(a)};
}

}  // namespace

const ClassMessageMap& ImagePanel::GetMessageMap() const {
  static const auto& map = DefineMessageMap("ImagePanel", Panel::GetMessageMap());
  return map;
}

void ImagePanel::SetImage(IImage* image) {
  image_ = image;
  // Clearing the image with null leaves the panel at its last size.
  if (image && !scaleImage_) SetSize(image->GetSize().wide, image->GetSize().tall);
  Repaint();
}

void ImagePanel::PaintBackground() {
  if (fillColor_.a != 0) {
    GetSurface()->DrawSetColor(fillColor_);
    GetSurface()->DrawFilledRect(0, 0, GetWide(), GetTall());
  }
  if (!image_) return;
  // Unscaled, the image is drawn at its own size from the top left corner, whatever size the panel
  // has by then.
  const Size size = scaleImage_ ? GetSize() : image_->GetSize();
  PaintImage(*image_, {0, 0, size.wide, size.tall});
}

void ImagePanel::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  if (!imageName_.empty()) SetImage(GetSchemeManager()->GetImage(imageName_, scaleImage_));
}

void ImagePanel::ApplySettings(const KeyValues& settings) {
  scaleImage_ = settings.GetBool("scaleImage");
  imageName_ = settings.GetString("image");
  fillColorText_ = settings.GetString("fillcolor");
  if (!fillColorText_.empty()) fillColor_ = ParseFillColor(fillColorText_, GetIScheme());
  if (std::string border = settings.GetString("border"); !border.empty() && GetIScheme()) {
    borderName_ = std::move(border);
    SetBorder(GetIScheme()->GetBorder(borderName_));
  }
  if (!imageName_.empty()) InvalidateLayout(/*layoutNow=*/false, /*reloadScheme=*/true);
  Panel::ApplySettings(settings);
}

void ImagePanel::GetSettings(KeyValues& settings) {
  Panel::GetSettings(settings);
  if (!imageName_.empty()) settings.Set("image", imageName_);
  if (!fillColorText_.empty()) settings.Set("fillcolor", fillColorText_);
  if (GetBorder()) settings.Set("border", borderName_);
  settings.Set("scaleImage", scaleImage_);
}

std::string ImagePanel::GetDescription() const {
  return Panel::GetDescription() +
         ", string image, string border, string fillcolor, bool scaleImage";
}

}  // namespace skarl2
