#pragma once

#include "skarl2/controls/buttons/Button.h"

namespace skarl2 {

// One tab of a property sheet. It posts "TabPressed" as soon as it is pressed.
class PageTab : public Button {
 public:
  PageTab(Panel* parent, std::string_view titleOrToken, int minimumWidth);

  virtual void SetActive(bool active);

  // Button:
  bool CanBeDefaultButton() const override { return false; }
  Color GetButtonFgColor() const override;

 private:
  struct Look {
    Color text;
    IBorder* border = nullptr;
  };

  const Look& GetLook() const { return active_ ? activeLook_ : inactiveLook_; }

  // Button:
  IBorder* GetBorder(bool, bool, bool, bool) override { return GetLook().border; }
  void ApplySchemeSettings(IScheme& scheme) override;
  void PaintBackground() override;
  void OnMousePressed(MouseCode code) override;
  void OnMouseReleased(MouseCode code) override;

  Look activeLook_;
  Look inactiveLook_;
  Color markColor_;  // Of the bar under the active tab.
  int minimumWidth_;
  bool active_ = false;
};

}  // namespace skarl2
