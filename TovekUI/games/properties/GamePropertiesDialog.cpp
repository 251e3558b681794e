#include "TovekUI/games/properties/GamePropertiesDialog.h"

#include "TovekUI/document/GameNames.h"
#include "TovekUI/games/properties/SubGamePropertiesContentPage.h"

CGamePropertiesDialog::CGamePropertiesDialog(skarl2::Panel* parent, int appId)
    : PropertyDialog(parent, "GameProperties") {
  constexpr int kTabWidth = 96;
  SetTitle(LocalizeWithName("#TovekUI_GameProperties_Title", GetGameName(appId)));
  SetSize(400, 480);
  GetPropertySheet()->SetTabWidth(kTabWidth);
  AddPage(new CSubGamePropertiesContentPage(*this, "GamePropertiesContent", appId),
          "#TovekUI_GameProperties_Status");
  SetOKButtonText("#TovekUI_GameProperties_Close");
  SetCancelButtonVisible(false);
  SetDeleteSelfOnClose(true);
  LoadUserConfig("GamePropertiesDialog", appId);
}
