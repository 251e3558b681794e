#pragma once

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/sheets/PropertyPage.h"

namespace skarl2 {
class ComboBox;
}

// The settings page that chooses the language, and offers the restart that a change needs.
class CSubPanelOptionsLanguage : public skarl2::PropertyPage {
 public:
  explicit CSubPanelOptionsLanguage(skarl2::Panel* parent);

 private:
  // skarl2::PropertyPage:
  void OnResetData() override;
  void OnApplyChanges() override;
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CSubPanelOptionsLanguage> kCommands[];

  void OfferRestart();

  skarl2::ComboBox* languageCombo_ = nullptr;  // Owned by this panel.
};
