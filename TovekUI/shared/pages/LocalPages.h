#pragma once

#include <string>
#include <string_view>

// The pages that stand in for a service's web server, made from the document. Below
// "local://tovek" they have the paths that such a server has:
//
//   /store/packs.php              All games and packs.
//   /store/games.php?gId=40       One game.
//   /platform/banner/random.php   The banner.
//   /news/                        The news of all games.
//   /news/Hoskar.html             One game's news, by its file name.

inline constexpr char kLocalStoreAddress[] = "local://tovek/store";
inline constexpr char kLocalBannerAddress[] = "local://tovek/platform/banner/random.php";

bool IsLocalPageAddress(std::string_view address);

// The page's HTML. For an unknown page it says so.
std::string RenderLocalPage(std::string_view address);
