#pragma once

#include <string>

#include "skarl2/controls/core/ContentAlignment.h"
#include "skarl2/controls/core/Panel.h"

namespace skarl2 {

// Shows a scheme image in a tint, stretched over the panel or fitted into it.
class CBitmapImagePanel : public Panel {
 public:
  CBitmapImagePanel(Panel* parent, std::string_view name, std::string_view imageName = {});

  // An empty name clears the image.
  void SetImage(std::string_view imageName, bool filtered = true);
  void SetContentAlignment(ContentAlignment alignment);
  Rect ComputeImagePosition() const;

  // Panel:
  // The name under which a saved layout makes this control again.
  std::string_view GetClassName() const override { return "BitmapImagePanel"; }
  void ApplySettings(const KeyValues& settings) override;
  void GetSettings(KeyValues& settings) override;
  std::string GetDescription() const override;

 protected:
  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PaintBackground() override;
  void PaintBorder() override;

 private:
  IImage* image_ = nullptr;  // Owned by the scheme manager.
  std::string imageName_;
  std::string colorName_;
  Color color_ = {255, 255, 255, 255};
  ContentAlignment alignment_ = ContentAlignment::kCenter;
  bool preserveAspectRatio_ = false;
  bool filtered_ = false;
};

}  // namespace skarl2
