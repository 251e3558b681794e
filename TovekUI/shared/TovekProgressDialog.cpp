#include "TovekUI/shared/TovekProgressDialog.h"

#include "skarl2/controls/labels/Label.h"

CTovekProgressDialog::CTovekProgressDialog(skarl2::Panel* parent, std::string_view name,
                                           std::string_view title, std::string_view text)
    : Frame(parent, name) {
  constexpr skarl2::Size kSize = {300, 160};
  SetSize(kSize.wide, kSize.tall);
  SetSizeable(false);
  SetMinimizeButtonVisible(false);
  SetCloseButtonVisible(false);
  SetDeleteSelfOnClose(true);
  SetTitle(title);
  new skarl2::Label(this, "InfoLabel", text);
  LoadControlSettings("Public/WelcomeAccountCreateProgress.res");
  MoveToCenterOfScreen();
}
