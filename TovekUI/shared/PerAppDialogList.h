#pragma once

#include <map>

#include "skarl2/controls/core/PanelHandle.h"

// At most one dialog of a class for each app. The dialogs delete themselves when they close.
template <typename Dialog>
class PerAppDialogList {
 public:
  Dialog* Find(int appId) const {
    const auto entry = dialogs_.find(appId);
    return entry == dialogs_.end() ? nullptr : entry->second.Get();
  }

  // A new dialog is made from no parent and the app id.
  Dialog& FindOrCreate(int appId) {
    if (!Find(appId)) dialogs_[appId] = new Dialog(nullptr, appId);
    return *Find(appId);
  }

  template <typename Visitor>
  void ForEach(Visitor visit) const {
    for (const auto& [appId, dialog] : dialogs_) {
      if (dialog) visit(*dialog.Get());
    }
  }

 private:
  std::map<int, skarl2::HandleTo<Dialog>> dialogs_;
};
