#pragma once

#include <memory>

class CGameInfo;

namespace skarl2 {
class ImageList;
}

// The icons of the document's games, for a list: each as it looks when the game is ready to play,
// and when it is not.
std::shared_ptr<skarl2::ImageList> LoadGameImages();
// Puts the game's two icons in the list, in place of those it had.
void LoadGameImages(skarl2::ImageList& images, const CGameInfo& game);
int GetImageIndex(const CGameInfo& game, bool ready);
