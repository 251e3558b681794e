#include "TovekUI/shell/root/NotifyTrayHintDialog.h"

#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/Boxes.h"

namespace {

constexpr skarl2::Size kSize = {320, 240};

}  // namespace

CNotifyTrayHintDialog::CNotifyTrayHintDialog() : Frame(nullptr, "NotifyTrayHintDialog") {
  SetSize(kSize.wide, kSize.tall);
  SetTitle("#TovekRoot_Title");
  SetSizeable(false);
  SetDeleteSelfOnClose(true);
  LoadControlSettings("Tovek/Cached/NotifyTrayHintDialog.res");
}

void CNotifyTrayHintDialog::OnClose() {
  // First, since closing may delete the dialog at once.
  const bool saved = GetTovekDoc().SetShowTrayHint(GetControlInt("DontShowAgainCheck") != 1);
  Frame::OnClose();
  if (!saved) ShowChoiceNotSavedBox();
}
