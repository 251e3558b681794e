/*
 * Builds the store's web address from what the account holds and opens it in a page inside the
 * dialog. The address is made afresh from the document at each load, so it reflects the holdings
 * of that moment. Opening loads the page first and then activates the dialog.
 */
#include "TovekUI/shell/store/StorefrontDialog.h"

#include <cstdint>
#include <ranges>

#include "Interfaces/Text.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shared/WebAddress.h"
#include "TovekUI/shared/pages/ServicePage.h"

namespace {

constexpr skarl2::Size kMinimumSize = {620, 440};
constexpr int kQueryVersion = 1;
constexpr int kAppIdsPerBit = 10;

// Ids as the store reads them: as a list, and as a mask in which some share a bit.
struct Holdings {
  void Add(int id, int bit) {
    constexpr unsigned kMaskBits = 32;
    list += ',' + std::to_string(id);
    // The remainder keeps the shift below 32, as a wider one would be undefined. Games 10 and 330
    // give bits 1 and 33, which both land on bit 1; a bit of -1 becomes 31.
    mask |= 1u << (static_cast<unsigned>(bit) % kMaskBits);
  }

  // The leading zero lets each id bring its own comma: adding 10 and 20 gives "0,10,20".
  std::string list = "0";
  std::uint32_t mask = 0;
};

std::string MakeStoreAddress(int gameId) {
  CTovekDoc& document = GetTovekDoc();
  Holdings subscriptions;
  for (const CSubscriptionInfo& subscription : document.GetSubscriptions() | std::views::drop(1)) {
    if (subscription.IsSubscribed())
      subscriptions.Add(subscription.GetId(), subscription.GetId() - 1);
  }
  Holdings games;
  for (const CGameInfo& game : document.GetGames() | std::views::drop(1)) {
    // A subscribed game without a local cache is left out.
    if (game.IsSubscribed() && game.HasLocalCache()) {
      games.Add(game.GetAppId(), game.GetAppId() / kAppIdsPerBit);
    }
  }

  // Either form ends ready for the next parameter.
  const std::string page = gameId == CStorefrontDialog::kPacksPage
                               ? "/packs.php?"
                               : text::Format("/games.php?gId=%i&", gameId);
  return document.GetStorefrontURL() + page +
         text::Format("p=%x&g=%x&l=%s&s=%s&i=%s&ver=%d", subscriptions.mask, games.mask,
                      PercentEncode(GetLanguage()).c_str(), subscriptions.list.c_str(),
                      games.list.c_str(), kQueryVersion);
}

}  // namespace

CStorefrontDialog::CStorefrontDialog(Panel* parent, std::string_view name)
    : Frame(parent, name), page_(new ServicePage(this, "HTML")) {
  SetTitle("#Tovek_Storefront_Title");
  SetMinimumSize(kMinimumSize.wide, kMinimumSize.tall);
  LoadControlSettingsAndUserConfig("tovek/cached/StorefrontDialog.res");
  MoveToCenterOfScreen();
}

void CStorefrontDialog::Open(int gameId) {
  LoadPage(gameId);
  Activate();
}

void CStorefrontDialog::LoadPage(int gameId) {
  page_->OpenURL(MakeStoreAddress(gameId));
}
