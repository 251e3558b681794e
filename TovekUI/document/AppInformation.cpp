/*
 * Answers questions about the document's games through the IAppInformation interface, finding each
 * game by its index in the document and copying its texts into the entry that it returns.
 */
#include "Interfaces/InterfaceRegistration.h"
#include "Interfaces/module/IAppInformation.h"
#include "TovekUI/document/TovekDoc.h"

namespace {

class CTovekAppInformation : public IAppInformation {
 public:
  int GetGameCount() const override { return GetTovekDoc().GetGameCount(); }

  AppInformationEntry GetGameInformation(int index) const override {
    const CGameInfo* game = GetTovekDoc().GetGame(index);
    // An index without a game gives an entry of default values rather than an error.
    if (!game) return {};
    return {.serverBrowserName = std::string(game->GetServerBrowserName()),
            .gameDir = std::string(game->GetGameDir()),
            .hasServers = game->HasServers(),
            .newerEngine = game->UsesNewerEngine(),
            .appId = game->GetAppId(),
            .subscribed = game->IsSubscribed()};
  }
};

const InterfaceRegistration kRegistration(IAppInformation::kVersion, []() -> void* {
  static CTovekAppInformation information;
  // The cast comes before the pointer loses its type, so that it can be turned back into an
  // IAppInformation pointer.
  return static_cast<IAppInformation*>(&information);
});

}  // namespace
