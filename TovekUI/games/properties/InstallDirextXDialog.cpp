#include "TovekUI/games/properties/InstallDirextXDialog.h"

CInstallDirextXDialog::CInstallDirextXDialog(skarl2::Panel* parent)
    : Frame(parent, "InstallDirextXDialog") {
  SetSize(320, 240);
  SetSizeable(false);
  SetDeleteSelfOnClose(true);
  SetTitle("#Tovek_InstallDirectXDialog_Title");
  LoadControlSettings("tovek/cached/InstallDirextXDialog.res");
  MoveToCenterOfScreen();
}
