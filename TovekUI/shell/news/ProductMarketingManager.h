#pragma once

#include <string_view>

#include "TovekUI/shell/news/ProductMarketingDialog.h"
#include "skarl2/controls/core/PanelHandle.h"

// Decides which messages of the day and which games' news the user sees, and keeps their dialog.
// An id that is no game adds and shows nothing.
class ProductMarketingManager {
 public:
  // Shows what is new since the last start; with nothing new, the hardware survey gets its turn.
  void ShowStartupNews();

  void AddMessagePage(int id, std::string_view address);
  void AddAppPage(int appId);

  // These two take the place of the dialog's pages.
  void ShowAppPage(int appId);
  void ShowPage(int id, std::string_view address);

  // Null while there is none.
  CProductMarketingDialog* GetDialog() const { return dialog_.Get(); }

 private:
  CProductMarketingDialog& FindOrCreateDialog();
  void AddFirstDueMessage();
  void AddUnseenGameNews(bool ofMyGames, bool ofNewGames);

  skarl2::HandleTo<CProductMarketingDialog> dialog_;
};

ProductMarketingManager& GetProductMarketingManager();
