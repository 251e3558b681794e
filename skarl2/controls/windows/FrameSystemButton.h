#pragma once

#include "skarl2/controls/menus/MenuButton.h"

namespace skarl2 {

// The icon at the left of a title bar. A click opens the system menu, a double click closes the
// frame.
class FrameSystemButton : public MenuButton {
 public:
  explicit FrameSystemButton(Panel* parent);

  // An unresponsive button is only an icon.
  void SetResponsive(bool responsive) { responsive_ = responsive; }

  // MenuButton:
  const ClassMessageMap& GetMessageMap() const override;
  void SetEnabled(bool enabled) override;

 private:
  struct Look {
    IImage* icon = nullptr;
    Color background;
  };

  // MenuButton:
  IBorder* GetBorder(bool, bool, bool, bool) override { return nullptr; }
  void ApplySchemeSettings(IScheme& scheme) override;
  void OnMousePressed(MouseCode code) override;
  void OnMouseDoublePressed(MouseCode code) override;

  Look normal_;
  Look disabled_;
  bool responsive_ = true;
};

}  // namespace skarl2
