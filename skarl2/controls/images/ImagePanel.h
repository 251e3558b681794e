#pragma once

#include <string>

#include "skarl2/controls/core/Panel.h"

namespace skarl2 {

// Shows an image over an optional fill. The panel takes the image's size, unless its layout has the
// image scaled to the panel.
class ImagePanel : public Panel {
 public:
  ImagePanel(Panel* parent, std::string_view name) : Panel(parent, name) {}

  // The image stays its owner's.
  virtual void SetImage(IImage* image);
  IImage* GetImage() const { return image_; }

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  void ApplySettings(const KeyValues& settings) override;
  void GetSettings(KeyValues& settings) override;
  std::string GetDescription() const override;

 protected:
  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PaintBackground() override;

 private:
  IImage* image_ = nullptr;
  std::string imageName_;
  std::string borderName_;
  std::string fillColorText_;  // Numbers, or the name of a scheme colour.
  Color fillColor_;
  bool scaleImage_ = false;
};

}  // namespace skarl2
