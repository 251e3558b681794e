#pragma once

#include <optional>

#include "skarl2/controls/layout/EditablePanel.h"

namespace skarl2 {

class WizardPanel;

// One page of a wizard. It names the page that follows it, and may refuse to be left.
class WizardSubPanel : public EditablePanel {
 public:
  WizardSubPanel(Panel* parent, std::string_view name);

  // The page is being shown: first the hook for the direction, then `OnDisplay`. Each switch
  // enables all the wizard's buttons, so this is where a page disables those it does not want.
  virtual void OnDisplayAsNext() {}
  virtual void OnDisplayAsPrev() {}
  virtual void OnDisplay() {}

  // A button was pressed. A page that answers false stays, and tells the user why.
  virtual bool ConfirmNext() { return true; }
  virtual bool ConfirmPrev() { return true; }
  virtual bool ConfirmFinish() { return true; }
  virtual bool ConfirmCancel() { return true; }

  // False skips the page, and keeps it out of the way back.
  virtual bool ShouldDisplay() { return true; }
  virtual bool HidesWizardButtons() { return false; }

  // Null for the last page.
  virtual WizardSubPanel* GetNextSubPanel() = 0;
  // An earlier page for Back to return to; null for the one shown before this.
  virtual WizardSubPanel* GetPrevSubPanel() { return nullptr; }

  // These three answer null until the wizard has reached the page, or has been set.
  virtual WizardPanel* GetWizardPanel() const;
  virtual KeyValues* GetWizardData() const;
  virtual WizardSubPanel* GetSiblingSubPanel(std::string_view name) const;
  virtual void SetWizardPanel(WizardPanel* wizard);

  // The size that the page's layout file asks of the wizard.
  virtual std::optional<Size> GetDesiredWizardSize() const;

  // EditablePanel:
  const ClassMessageMap& GetMessageMap() const override;
  void ApplySettings(const KeyValues& settings) override;
  void GetSettings(KeyValues& settings) override;
  std::string GetDescription() const override;

 protected:
  // EditablePanel:
  void ApplySchemeSettings(IScheme& scheme) override;

 private:
  HandleTo<WizardPanel> wizard_;
  Size wizardSize_;
};

}  // namespace skarl2
