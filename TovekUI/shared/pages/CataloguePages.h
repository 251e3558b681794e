#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "TovekUI/shared/pages/PageParts.h"

class CGameInfo;
class CSubscriptionInfo;

// Writes the pages that show the document's games, with what the account can do about each.
class CataloguePages {
 public:
  std::string StorePage() const;
  std::string GamePage(const CGameInfo& game) const;
  std::string BannerPage() const;
  std::string NewsPage() const;
  std::string GameNewsPage(const CGameInfo& game) const;
  std::string MissingPage() const { return Page(parts_.Fill("missing")); }

 private:
  using GameFilter = std::function<bool(const CGameInfo&)>;

  std::string Page(std::string_view body) const { return parts_.Fill("page", {}, body); }
  // Nothing without rows.
  std::string Section(std::string_view headingPart, std::string_view rows) const;
  std::string GameRows(const GameFilter& filter) const;
  std::string OfferRow(const CSubscriptionInfo& offer) const;
  std::string Facts(const CGameInfo& game) const;
  // The price or the state, and the button for the next step.
  std::string Status(const CGameInfo& game) const;
  std::string Action(const CGameInfo& game) const;
  std::string Price(const CSubscriptionInfo& offer) const;
  std::string BuyButton(const CSubscriptionInfo& offer) const;
  std::string Button(std::string_view label, std::string_view verb, int id) const;
  // Wraps each of the two in that part.
  std::string Pair(std::string_view part, std::string_view status, std::string_view action) const;

  PageParts parts_;
};
