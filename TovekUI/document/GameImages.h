#pragma once

#include <memory>

class CGameInfo;

namespace skarl2 {
class ImageList;
}

// The icons of the document's games, for a list: each as it looks when the game is ready to play,
// and when it is not.
std::shared_ptr<skarl2::ImageList> LoadGameImages();
int GetImageIndex(const CGameInfo& game, bool ready);
