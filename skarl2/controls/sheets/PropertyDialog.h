#pragma once

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/sheets/PropertySheet.h"
#include "skarl2/controls/windows/Frame.h"

namespace skarl2 {

class Button;

// A frame around one property sheet, with OK, Cancel and an Apply that starts hidden.
class PropertyDialog : public Frame {
 public:
  PropertyDialog(Panel* parent, std::string_view name);

  virtual PropertySheet* GetPropertySheet() const { return sheet_; }
  virtual void AddPage(Panel* page, std::string_view titleOrToken);
  virtual Panel* GetActivePage() const { return sheet_->GetActivePage(); }
  virtual void ResetAllData() { sheet_->ResetAllData(); }
  // Posts "ApplyChanges" to every page, and then as an action signal.
  virtual void ApplyChanges();

  void SetOKButtonText(std::string_view textOrToken);
  void SetCancelButtonText(std::string_view textOrToken);
  void SetApplyButtonText(std::string_view textOrToken);
  void SetOKButtonVisible(bool visible);
  void SetCancelButtonVisible(bool visible);
  void SetApplyButtonVisible(bool visible);
  void EnableApplyButton(bool enabled);

  // Frame:
  const ClassMessageMap& GetMessageMap() const override;
  void OnCommand(std::string_view command) override;
  const ClassCommands& GetCommands() const override;
  static const Command<PropertyDialog> kCommands[];
  void ActivateBuildMode() override;
  void RequestFocus(FocusDirection direction = FocusDirection::kNone) override;

 protected:
  virtual void OnApplyButtonEnable();

  // Frame:
  void PerformLayout() override;

 private:
  void SetButtonVisible(Button& button, bool visible);

  // Owned by this panel.
  PropertySheet* sheet_;
  Button* okButton_;
  Button* cancelButton_;
  Button* applyButton_;
};

}  // namespace skarl2
