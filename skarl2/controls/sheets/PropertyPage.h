#pragma once

#include "skarl2/controls/layout/EditablePanel.h"

namespace skarl2 {

// One page of a property sheet. A page that the user has changed sends the action signal
// "ApplyButtonEnable".
class PropertyPage : public EditablePanel {
 public:
  PropertyPage(Panel* parent, std::string_view name, bool tabBorder = true);

  // Load the controls from the model, and store them back.
  virtual void OnResetData() {}
  virtual void OnApplyChanges() {}
  virtual void OnPageShow() {}
  virtual void OnPageHide() {}

  // Whether the page has an outline, which is open under its tab.
  virtual void SetTabBorderEnabled(bool enabled) { tabBorder_ = enabled; }

  // EditablePanel:
  const ClassMessageMap& GetMessageMap() const override;
  void SetVisible(bool visible) override;

 protected:
  virtual void OnPageTabActivated(Panel* tab) { tab_.SetPanel(tab); }

  // EditablePanel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PaintBorder() override;
  void OnKeyCodeTyped(KeyCode code) override;

 private:
  PanelHandle tab_;
  bool tabBorder_;
};

}  // namespace skarl2
