#include "TovekUI/accounts/receipts/PurchaseReceiptDialog.h"

#include "Interfaces/Text.h"
#include "TovekUI/accounts/receipts/Receipts.h"
#include "TovekUI/shared/HtmlTemplate.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/core/Commands.h"

namespace {

constexpr skarl2::Size kSize = {404, 396};
constexpr skarl2::Size kButtonSize = {82, 24};
constexpr int kButtonRowTall = 35;
constexpr int kRightMargin = 20;
constexpr int kBottomMargin = 12;

}  // namespace

CReceiptSubPage::CReceiptSubPage(skarl2::Panel* parent, std::string_view name)
    : EditablePanel(parent, name) {
  RegisterReceiptLayouts(*this);
}

void CReceiptSubPage::ShowReceipt(int subscriptionId, std::string_view layout) {
  subscriptionId_ = subscriptionId;
  GetDialogVariables().Clear();
  LoadReceiptPage(*this, subscriptionId, layout);
}

const skarl2::Command<CReceiptSubPage> CReceiptSubPage::kCommands[] = {
    {"print", [](CReceiptSubPage& page) { PrintReceipt(page.subscriptionId_, &page); }},
};

void CReceiptSubPage::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) EditablePanel::OnCommand(command);
}

const skarl2::ClassCommands& CReceiptSubPage::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, EditablePanel::GetCommands());
  return commands;
}

CPurchaseReceiptDialog::CPurchaseReceiptDialog(skarl2::Panel* parent, std::string_view name)
    : Frame(parent, name),
      page_(new CReceiptSubPage(this, "ReceiptPage")),
      okButton_(AddDialogButton("OKButton", "#skarl_ok", {})) {
  SetTitle("Purchase Receipt");
  SetSizeable(false);
  SetSize(kSize.wide, kSize.tall);
  MoveToCenterOfScreen();
  okButton_->SetSize(kButtonSize.wide, kButtonSize.tall);
  okButton_->SetCommand(skarl2::MakeKeyValues("OK"));
  okButton_->SetAsDefaultButton(true);
  SetTabOrder({okButton_, page_});
}

const skarl2::ClassMessageMap& CPurchaseReceiptDialog::GetMessageMap() const {
  static const skarl2::ClassMessageMap& map = skarl2::DefineMessageMap(
      "CPurchaseReceiptDialog", Frame::GetMessageMap(), {{"OK", &CPurchaseReceiptDialog::OnOK}});
  return map;
}

void CPurchaseReceiptDialog::ShowReceipt(int subscriptionId, std::string_view layout) {
  page_->ShowReceipt(subscriptionId, layout);
}

void CPurchaseReceiptDialog::OnOK() {
  AcknowledgeReceipt(page_->GetSubscriptionId());
  Close();
}

void CPurchaseReceiptDialog::OnClose() {
  RemoveTemporaryPage();
  Frame::OnClose();
}

void CPurchaseReceiptDialog::PerformLayout() {
  Frame::PerformLayout();
  skarl2::Rect area = GetClientArea();
  area.tall -= kButtonRowTall;
  page_->SetBounds(area);
  okButton_->SetPos(GetWide() - kButtonSize.wide - kRightMargin,
                    GetTall() - kButtonSize.tall - kBottomMargin);
}
