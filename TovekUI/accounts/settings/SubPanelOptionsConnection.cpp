#include "TovekUI/accounts/settings/SubPanelOptionsConnection.h"

#include <algorithm>

#include "TovekUI/accounts/settings/ComboChoice.h"
#include "TovekUI/accounts/settings/DialogSettings.h"
#include "TovekUI/shared/RegistryValue.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/text/ComboBox.h"

namespace {

struct Connection {
  std::string_view token;
  int rate;
};

// From slow to fast.
constexpr Connection kConnections[] = {
    {"#TovekUI_Modem_14_4k", kLowestConnectionRate},
    {"#TovekUI_Modem_28_8k", 2500},
    {"#TovekUI_Modem_33_6k", 3000},
    {"#TovekUI_Modem_56k", 3500},
    {"#TovekUI_ISDN_112k", 5000},
    {"#TovekUI_DSL_256k", 7500},
    {"#TovekUI_DSL_768k", 9999},
    {"#TovekUI_LAN_T1_1M", 20000},
};

constexpr int kVisibleLines = std::size(kConnections);
constexpr std::string_view kSpeedKey = "speed";
constexpr char kRateWithoutChoice[] = "7500";

}  // namespace

CSubPanelOptionsConnection::CSubPanelOptionsConnection(skarl2::Panel* parent)
    : PropertyPage(parent, {}) {
  rateCombo_ = new skarl2::ComboBox(this, "InternetSpeed", kVisibleLines, /*editable=*/false);
  for (const auto& [token, rate] : kConnections)
    rateCombo_->AddItem(token, skarl2::MakeKeyValues("Speed", kSpeedKey, rate).get());
  LoadControlSettings("tovek/cached/SettingsSubInternet.res");
}

const skarl2::ClassMessageMap& CSubPanelOptionsConnection::GetMessageMap() const {
  static const auto& map = skarl2::DefineMessageMap(
      "CSubPanelOptionsConnection", PropertyPage::GetMessageMap(),
      {{skarl2::msg::kTextChanged, &CSubPanelOptionsConnection::OnTextChanged}});
  return map;
}

void CSubPanelOptionsConnection::OnResetData() {
  const auto* row =
      std::ranges::lower_bound(kConnections, GetConnectionRate(), {}, &Connection::rate);
  hasChoice_ = row != std::end(kConnections);
  if (hasChoice_) {
    rateCombo_->ActivateItemByRow(static_cast<int>(row - kConnections));
  } else {
    rateCombo_->SetText("");
  }
}

void CSubPanelOptionsConnection::OnApplyChanges() {
  if (!ClientValue("Rate").SetString(hasChoice_ ? GetChoice(*rateCombo_, kSpeedKey)
                                                : kRateWithoutChoice)) {
    CDialogSettings::NoteUnsavedChanges(*this);
  }
}
