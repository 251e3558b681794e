#include "skarl2/controls/wizards/WizardSubPanel.h"

#include "skarl2/controls/layout/BuildGroup.h"
#include "skarl2/controls/wizards/WizardPanel.h"

namespace skarl2 {

WizardSubPanel::WizardSubPanel(Panel* parent, std::string_view name) : EditablePanel(parent, name) {
  SetVisible(false);
  SetBuildGroup(GetBuildGroup());
}

const ClassMessageMap& WizardSubPanel::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("WizardSubPanel", EditablePanel::GetMessageMap());
  return map;
}

WizardPanel* WizardSubPanel::GetWizardPanel() const {
  return wizard_.Get();
}

void WizardSubPanel::SetWizardPanel(WizardPanel* wizard) {
  wizard_ = wizard;
}

KeyValues* WizardSubPanel::GetWizardData() const {
  WizardPanel* wizard = GetWizardPanel();
  return wizard ? wizard->GetWizardData() : nullptr;
}

WizardSubPanel* WizardSubPanel::GetSiblingSubPanel(std::string_view name) const {
  const WizardPanel* wizard = GetWizardPanel();
  return wizard ? wizard->GetSubPanelByName(name) : nullptr;
}

std::optional<Size> WizardSubPanel::GetDesiredWizardSize() const {
  if (wizardSize_.wide == 0 || wizardSize_.tall == 0) return std::nullopt;
  return wizardSize_;
}

void WizardSubPanel::ApplySettings(const KeyValues& settings) {
  // Only the wizard shows and hides its pages.
  const bool visible = IsVisible();
  EditablePanel::ApplySettings(settings);
  wizardSize_ = {settings.GetInt("WizardWide"), settings.GetInt("WizardTall")};
  if (const std::optional<Size> size = WizardSubPanel::GetDesiredWizardSize(); size && wizard_) {
    wizard_->SetSize(size->wide, size->tall);
  }
  SetVisible(visible);
}

void WizardSubPanel::GetSettings(KeyValues& settings) {
  EditablePanel::GetSettings(settings);
  SetKeys(settings, "WizardWide", wizardSize_.wide, "WizardTall", wizardSize_.tall);
}

std::string WizardSubPanel::GetDescription() const {
  return EditablePanel::GetDescription() + ", int WizardWide, int WizardTall";
}

void WizardSubPanel::ApplySchemeSettings(IScheme& scheme) {
  EditablePanel::ApplySchemeSettings(scheme);
  SetBgColor(GetSchemeColor("SubPanelBgColor", scheme));
}

}  // namespace skarl2
