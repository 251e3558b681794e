#pragma once

#include <string_view>

#include "skarl2/controls/windows/Frame.h"

class ServicePage;

// Shows the service's store, and tells it what the account has already. Closing only hides it.
class CStorefrontDialog : public skarl2::Frame {
 public:
  static constexpr int kPacksPage = 0;

  CStorefrontDialog(skarl2::Panel* parent, std::string_view name);

  // Both take a game's id or `kPacksPage`.
  void Open(int gameId);
  void LoadPage(int gameId);

 private:
  ServicePage* page_;  // Owned by this panel.
};
