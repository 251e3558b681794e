/*
 * Puts the icons of games in an image list, either for all games in a new list or for one game in
 * a list that exists. Both ways take their places from GetImageIndex.
 */
#include "TovekUI/document/GameImages.h"

#include "TovekUI/document/TovekDoc.h"
#include "skarl2/controls/core/Toolkit.h"
#include "skarl2/controls/images/ImageList.h"

using namespace skarl2;

namespace {

// The image list has two places for every id up to the largest.
constexpr int kMaxAppIdWithImage = 1'000'000;

}  // namespace

// Index 0 is kept free to mean no image, so id 0 has places 1 and 2, and id 10 has 21 when ready
// and 22 when not.
int GetImageIndex(const CGameInfo& game, bool ready) {
  const int appId = game.GetAppId();
  if (appId < 0 || appId > kMaxAppIdWithImage) return 0;
  return 2 * appId + (ready ? 1 : 2);
}

std::shared_ptr<ImageList> LoadGameImages() {
  auto images = std::make_shared<ImageList>();
  for (const CGameInfo& game : GetTovekDoc().GetGames())
    LoadGameImages(*images, game);
  return images;
}

void LoadGameImages(ImageList& images, const CGameInfo& game) {
  for (const bool ready : {true, false}) {
    const std::string_view path = game.GetIcon(ready);
    const int index = GetImageIndex(game, ready);
    if (index == 0) continue;
    if (!path.empty()) {
      images.SetImageAtIndex(index, GetSchemeManager()->GetImage(path));
    } else if (images.IsValidIndex(index)) {
      // Clears an icon that the game no longer has; a place that the list lacks is left alone.
      images.SetImageAtIndex(index, nullptr);
    }
  }
}
