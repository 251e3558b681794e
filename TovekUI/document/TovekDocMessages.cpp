// What the service attaches to the client's own app: messages of the day and the store's address.

#include "TovekUI/document/Elements.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/pages/LocalPages.h"

namespace {

constexpr std::size_t kMinStorefrontUrlLength = 4;

}  // namespace

void CTovekDoc::RefreshMessages() {
  messages_.clear();
  storefrontUrl_ = kLocalStoreAddress;
  const CAppRecord* platform = FindAppRecord(GetPlatformAppId());
  if (!platform) return;

  for (int number = 1;; ++number) {
    const std::string key = "Msg" + std::to_string(number);
    std::string name = platform->GetUserDefinedText(key + "Name");
    if (name.empty()) break;
    messages_.push_back(
        {.name = std::move(name),
         .url = platform->GetUserDefinedText(key + "Url"),
         .haveAppId = platform->GetUserDefinedInt(key + "HaveAppId"),
         .notHaveAppId = platform->GetUserDefinedInt(key + "NotHaveAppId"),
         .haveSubscriptionId = platform->GetUserDefinedInt(key + "HaveSubId"),
         .notHaveSubscriptionId = platform->GetUserDefinedInt(key + "NotHaveSubId")});
  }

  const std::string url = platform->GetUserDefinedText("StorefrontURL");
  if (url.size() >= kMinStorefrontUrlLength) storefrontUrl_ = url;
}

std::string CTovekDoc::GetMessageName(int index) const {
  const MessageOfTheDay* message = FindElement(messages_, index);
  return message ? message->name : "";
}

std::string CTovekDoc::GetMessageURL(int index) const {
  const MessageOfTheDay* message = FindElement(messages_, index);
  return message ? message->url : "";
}

int CTovekDoc::GetMessageNotHaveAppId(int index) const {
  const MessageOfTheDay* message = FindElement(messages_, index);
  return message ? message->notHaveAppId : 0;
}

bool CTovekDoc::IsMessageForUser(int index) {
  const auto appAllows = [this](int id, bool mustHave) {
    const CGameInfo* game = id != 0 ? FindGame(id) : nullptr;
    return !game || game->IsSubscribed() == mustHave;
  };
  const auto subscriptionAllows = [this](int id, bool mustHave) {
    const CSubscriptionInfo* subscription = id != 0 ? FindSubscription(id) : nullptr;
    return !subscription || subscription->IsSubscribed() == mustHave;
  };
  const MessageOfTheDay* message = FindElement(messages_, index);
  return message && appAllows(message->haveAppId, true) &&
         appAllows(message->notHaveAppId, false) &&
         subscriptionAllows(message->haveSubscriptionId, true) &&
         subscriptionAllows(message->notHaveSubscriptionId, false);
}
