#pragma once

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/windows/Frame.h"

// The part of the receipt dialog that a receipt's layout fills.
class CReceiptSubPage : public skarl2::EditablePanel {
 public:
  CReceiptSubPage(skarl2::Panel* parent, std::string_view name);

  void ShowReceipt(int subscriptionId, std::string_view layout);
  int GetSubscriptionId() const { return subscriptionId_; }

  // skarl2::EditablePanel:
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CReceiptSubPage> kCommands[];

 private:
  int subscriptionId_ = 0;
};

// Shows a receipt that no purchase wizard was waiting for. Only OK acknowledges it. Closing hides
// the dialog, which then serves the next receipt.
class CPurchaseReceiptDialog : public skarl2::Frame {
 public:
  CPurchaseReceiptDialog(skarl2::Panel* parent, std::string_view name);

  void ShowReceipt(int subscriptionId, std::string_view layout);

  // skarl2::Frame:
  const skarl2::ClassMessageMap& GetMessageMap() const override;

 private:
  // skarl2::Frame:
  void OnClose() override;
  void PerformLayout() override;

  void OnOK();

  CReceiptSubPage* page_;     // Owned by this panel.
  skarl2::Button* okButton_;  // Owned by this panel.
};
