#include "TovekUI/shared/pages/CataloguePages.h"

#include <algorithm>
#include <vector>

#include "Interfaces/Text.h"
#include "TovekUI/document/Offers.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/Formats.h"
#include "TovekUI/shared/WebAddress.h"
#include "skarl2/controls/core/Toolkit.h"

namespace {

constexpr int kMillisPerBanner = 60'000;
constexpr std::size_t kLongestBannerName = 26;  // What fits on its one line.

// A game that is pre-loaded whole has nothing left to pre-load.
bool OffersPreload(const CGameInfo& game) {
  return game.CanPreload() && !game.IsFullyDownloaded();
}

std::string GetInfo(const CGameInfo& game, std::string_view key) {
  return game.GetAppRecord().GetUserDefinedText(key);
}

std::string Join(std::string_view first, std::string_view separator, std::string_view second) {
  const bool both = !first.empty() && !second.empty();
  return std::string(first).append(both ? separator : "").append(second);
}

std::vector<const CGameInfo*> FindGames(const std::function<bool(const CGameInfo&)>& filter) {
  std::vector<const CGameInfo*> games;
  for (const CGameInfo& game : GetTovekDoc().GetGames()) {
    if (game.IsVisible() && filter(game)) games.push_back(&game);
  }
  return games;
}

std::vector<const CGameInfo*> GetGamesOf(const CSubscriptionInfo& offer) {
  return FindGames([&](const CGameInfo& game) { return offer.ContainsApp(game.GetAppId()); });
}

bool IsOnSale(const CSubscriptionInfo& offer) {
  return IsCardPurchasable(offer.GetId()) && !offer.IsSubscribed() &&
         !GetTovekDoc().IsCyberCafeAccount() &&
         (offer.RequiresShipping() || !AreAllAppsOwned(offer.GetId()));
}

// Null when the game cannot be bought.
const CSubscriptionInfo* FindCheapestOffer(const CGameInfo& game) {
  if (game.IsSubscribed()) return nullptr;
  const CSubscriptionInfo* cheapest = nullptr;
  for (const CSubscriptionInfo& offer : GetTovekDoc().GetSubscriptions()) {
    if (!offer.ContainsApp(game.GetAppId()) || !IsOnSale(offer)) continue;
    if (!cheapest || offer.GetDiscountedPrice() < cheapest->GetDiscountedPrice()) cheapest = &offer;
  }
  return cheapest;
}

TemplateValues Describe(const CGameInfo& game) {
  std::string cover = FindImageAddress(GetInfo(game, "cover"));
  if (cover.empty()) cover = FindImageAddress("Tovek/pages/cover");
  return {{"id", std::to_string(game.GetAppId())},
          {"name", game.GetName().str()},
          {"byline", Join(GetInfo(game, "genre"), " · ", game.GetDeveloper())},
          {"description", GetInfo(game, "description")},
          {"news", GetInfo(game, "news")},
          {"cover", std::move(cover)}};
}

}  // namespace

std::string CataloguePages::StorePage() const {
  const auto justReleased = FindGames(&CGameInfo::IsJustReleased);
  const CGameInfo* featured = justReleased.empty() ? nullptr : justReleased.front();
  std::string body = parts_.Fill("store-heading");
  if (featured) {
    body += parts_.Fill("featured", Describe(*featured),
                        Pair("side-by-side", Status(*featured), Action(*featured)));
  }

  std::string packs;
  for (const CSubscriptionInfo& offer : GetTovekDoc().GetSubscriptions()) {
    const bool isPack = offer.RequiresShipping() || GetGamesOf(offer).size() > 1;
    if (isPack && IsOnSale(offer)) packs += OfferRow(offer);
  }
  const auto released = [&](bool owned) {
    return GameRows([&](const CGameInfo& game) {
      return &game != featured && !game.IsPreRelease() && game.IsSubscribed() == owned;
    });
  };
  return Page(body + Section("games-heading", released(false)) + Section("packs-heading", packs) +
              Section("coming-heading", GameRows(&CGameInfo::IsPreRelease)) +
              Section("owned-heading", released(true)));
}

std::string CataloguePages::GamePage(const CGameInfo& game) const {
  std::string offers;
  for (const CSubscriptionInfo& offer : GetTovekDoc().GetSubscriptions()) {
    if (offer.ContainsApp(game.GetAppId()) && IsOnSale(offer)) offers += OfferRow(offer);
  }
  // Where the main button buys, it leaves no room for the preload.
  if (OffersPreload(game) && FindCheapestOffer(game)) {
    offers += parts_.Fill("preload-row", {}, Button("preload", "preload", game.GetAppId()));
  }
  return Page(
      parts_.Fill("game", Describe(game), Pair("side-by-side", Status(game), Action(game))) +
      Section("offers-heading", offers) + Section("facts-heading", Facts(game)));
}

std::string CataloguePages::BannerPage() const {
  auto games = FindGames([](const CGameInfo& game) { return FindCheapestOffer(game) != nullptr; });
  if (games.empty()) games = FindGames([](const CGameInfo&) { return true; });
  if (games.empty()) return MissingPage();

  const auto turn =
      static_cast<std::size_t>(skarl2::GetSystem()->GetTimeMillis()) / kMillisPerBanner;
  const CGameInfo& game = *games[turn % games.size()];
  TemplateValues values = Describe(game);
  if (game.GetName().size() > kLongestBannerName) {
    values["name"] = std::string(text::Truncate(game.GetName(), kLongestBannerName)) + "…";
  }
  return Page(parts_.Fill("banner", values, Button("view", "store", game.GetAppId())));
}

std::string CataloguePages::NewsPage() const {
  std::string rows;
  for (const CGameInfo* game :
       FindGames([](const CGameInfo& game) { return !GetInfo(game, "news").empty(); })) {
    rows += parts_.Fill("news-row", Describe(*game), Action(*game));
  }
  return Page(parts_.Fill("news-heading") + (rows.empty() ? parts_.Fill("no-news") : rows));
}

std::string CataloguePages::GameNewsPage(const CGameInfo& game) const {
  const TemplateValues values = Describe(game);
  return Page(parts_.Fill("game-news", values, Action(game)) +
              parts_.Fill(values.at("news").empty() ? "no-news" : "news-text", values));
}

std::string CataloguePages::Section(std::string_view headingPart, std::string_view rows) const {
  if (rows.empty()) return {};
  return parts_.Fill("section", {}, parts_.Fill(headingPart)).append(rows);
}

std::string CataloguePages::GameRows(const GameFilter& filter) const {
  std::string rows;
  for (const CGameInfo* game : FindGames(filter)) {
    rows += parts_.Fill("game-row", Describe(*game), Pair("stacked", Status(*game), Action(*game)));
  }
  return rows;
}

std::string CataloguePages::OfferRow(const CSubscriptionInfo& offer) const {
  std::string contents;
  for (const CGameInfo* game : GetGamesOf(offer))
    contents = Join(contents, ", ", game->GetName());
  if (offer.RequiresShipping()) contents = Join(contents, ", ", parts_.Fill("shipped-goods"));
  return parts_.Fill("offer-row", {{"name", offer.GetName()}, {"contents", contents}},
                     Pair("stacked", Price(offer), BuyButton(offer)));
}

std::string CataloguePages::Facts(const CGameInfo& game) const {
  std::string facts;
  const auto add = [&](std::string_view part, std::string_view value) {
    if (!value.empty()) facts += parts_.Fill(part, {{"value", std::string(value)}});
  };
  add("fact-developer", game.GetDeveloper());
  add("fact-size", FormatMegabytes(game.GetPrimaryCacheFullSize()));
  if (IsWebAddress(game.GetHomepage())) add("fact-homepage", game.GetHomepage());
  add("fact-news", GetInfo(game, "news"));
  return parts_.Fill("facts", {}, facts);
}

std::string CataloguePages::Status(const CGameInfo& game) const {
  if (const CSubscriptionInfo* offer = FindCheapestOffer(game)) return Price(*offer);
  if (game.IsPreRelease()) return parts_.Fill(game.IsSubscribed() ? "preordered" : "coming");
  if (!game.IsSubscribed()) return parts_.Fill("not-for-sale");
  return parts_.Fill(game.HasLocalCache() ? "installed" : "owned");
}

std::string CataloguePages::Action(const CGameInfo& game) const {
  const int id = game.GetAppId();
  if (const CSubscriptionInfo* offer = FindCheapestOffer(game)) return BuyButton(*offer);
  if (OffersPreload(game)) return Button("preload", "preload", id);
  if (game.IsPreRelease() || !game.IsSubscribed()) return {};
  return game.HasLocalCache() ? Button("play", "run", id) : Button("install", "install", id);
}

std::string CataloguePages::Price(const CSubscriptionInfo& offer) const {
  return parts_.Fill(offer.GetDiscountedPrice() < offer.GetPrice() ? "cut-price" : "price",
                     {{"price", FormatPrice(offer.GetDiscountedPrice())},
                      {"full", FormatPrice(offer.GetPrice())}});
}

std::string CataloguePages::BuyButton(const CSubscriptionInfo& offer) const {
  return Button(offer.IsPreorder() ? "preorder" : "buy", "purchase", offer.GetId());
}

std::string CataloguePages::Button(std::string_view label, std::string_view verb, int id) const {
  return parts_.Fill("button", {{"link", "tovek://" + std::string(verb) + '/' + std::to_string(id)},
                                {"label", std::string(label)}});
}

std::string CataloguePages::Pair(std::string_view part, std::string_view status,
                                 std::string_view action) const {
  return parts_.Fill(part, {}, status) + (action.empty() ? "" : parts_.Fill(part, {}, action));
}
