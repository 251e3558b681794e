#include "TovekUI/shared/pages/LocalPages.h"

#include "Interfaces/Text.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/pages/CataloguePages.h"

namespace {

constexpr std::string_view kLocalHost = "local://tovek";

int GetNumber(std::string_view query, std::string_view keyWithEquals) {
  for (const std::string_view pair : text::Split(query, '&')) {
    if (pair.starts_with(keyWithEquals)) return text::ParseInt(pair.substr(keyWithEquals.size()));
  }
  return 0;
}

}  // namespace

bool IsLocalPageAddress(std::string_view address) {
  return text::StartsWithNoCase(address, kLocalHost);
}

std::string RenderLocalPage(std::string_view address) {
  const CataloguePages pages;
  if (!IsLocalPageAddress(address)) return pages.MissingPage();
  address.remove_prefix(kLocalHost.size());
  // The last one, since a game's file name may have a question mark.
  const std::size_t mark = address.rfind('?');
  const std::string_view path = address.substr(0, mark);
  const std::string_view query = mark == std::string_view::npos ? "" : address.substr(mark + 1);

  if (path == "/store/packs.php") return pages.StorePage();
  if (path == "/platform/banner/random.php") return pages.BannerPage();
  if (path == "/news/") return pages.NewsPage();
  for (const CGameInfo& game : GetTovekDoc().GetGames()) {
    if (!game.IsVisible()) continue;
    if (path == "/news/" + game.GetFileName() + ".html") return pages.GameNewsPage(game);
    if (path == "/store/games.php" && GetNumber(query, "gId=") == game.GetAppId()) {
      return pages.GamePage(game);
    }
  }
  return pages.MissingPage();
}
