#pragma once

#include "skarl2/controls/windows/Frame.h"

namespace skarl2 {
class HTML;
}

// Shows a game's own page about its install, and leads on to the install wizard.
class CInstallExplanationDialog : public skarl2::Frame {
 public:
  CInstallExplanationDialog(skarl2::Panel* parent, int appId);

  // skarl2::Frame:
  const skarl2::ClassMessageMap& GetMessageMap() const override;
  void Activate() override;

 protected:
  virtual void OnInstallApp();

 private:
  int appId_;
  skarl2::HTML* page_;  // Owned by this panel.
};
