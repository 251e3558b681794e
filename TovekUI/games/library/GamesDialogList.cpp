// The library's sections and rows.

#include "Interfaces/Text.h"
#include "TovekUI/document/GameImages.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/games/library/Mods.h"
#include "TovekUI/shared/RegistryValue.h"
#include "skarl2/controls/lists/SectionedListPanel.h"
#include "skarl2/controls/menus/Menu.h"

using namespace skarl2;

namespace {

enum Section { kComingSoon, kJustReleased, kMyGames, kMyMedia, kTools, kThirdPartyGames };

constexpr int kImageColumnWide = 20;
constexpr int kNameColumnWide = 300;

bool GoesBeforeInMyGames(SectionedListPanel& list, int itemA, int itemB) {
  const auto rank = [&list](int itemId) {
    const KeyValues& row = *list.GetItemData(itemId);
    return std::pair(!row.GetBool("available"), row.GetInt("appindex"));
  };
  return rank(itemA) < rank(itemB);
}

// Whether nothing is left to download for what the user can do with the game now.
bool LooksReady(const CGameInfo& game) {
  return (!GetTovekDoc().IsOffline() && game.HasLocalCache()) || game.IsContentComplete() ||
         (game.IsJustReleased() && !game.IsSubscribed()) ||
         (game.IsPreRelease() && !game.CanPreload());
}

std::optional<Section> FindSection(const CGameInfo& game) {
  if (!game.IsVisible()) return std::nullopt;
  if (game.IsPreRelease()) return kComingSoon;
  if (game.IsTool()) return kTools;
  if (game.IsSubscribed()) return kMyGames;
  if (game.IsJustReleased()) return kJustReleased;
  return std::nullopt;
}

}  // namespace

void CGamesDialog::AddSections() {
  const auto add = [this](Section section, std::string_view name, std::u16string_view title,
                          SectionSortFunc sort = {}) {
    using enum SectionedListPanel::ColumnFlags;
    list_->AddSection(section, name, std::move(sort));
    list_->AddColumnToSection(section, "GameImage", "", kColumnImage | kColumnBright,
                              kImageColumnWide);
    list_->AddColumnToSection(section, "GameName", title, kColumnBright, kNameColumnWide);
  };
  const std::u16string myGames = Localize("#TovekUI_GamesDialog_MyGames") + u" (" +
                                 text::ToWide(GetTovekDoc().GetCurrentUserName()) + u")";
  add(kComingSoon, "ComingSoon", Localize("#TovekUI_GamesDialog_ComingSoon"));
  add(kJustReleased, "JustReleased", Localize("#TovekUI_GamesDialog_JustReleased"));
  add(kMyMedia, "MyMedia", Localize("#TovekUI_GamesDialog_MyMedia"));
  add(kMyGames, "MyGames", myGames, GoesBeforeInMyGames);
  add(kThirdPartyGames, "ThirdPartyGames", Localize("#TovekUI_GamesDialog_ThirdParty"));
  add(kTools, "Tools", Localize("#TovekUI_GamesDialog_Tools"));
}

void CGamesDialog::ReadGamesList() {
  if (!schemeApplied_) return;      // Its application reads the list.
  contextMenu_->SetVisible(false);  // Its commands name a row that is about to go.
  list_->DeleteAllItems();
  list_->SetImageList(LoadGameImages());
  int index = 0;
  for (const CGameInfo& game : GetTovekDoc().GetGames())
    AddGameRow(game, index++);
  AddModRows();
}

void CGamesDialog::AddGameRow(const CGameInfo& game, int index) {
  const std::optional<Section> section = FindSection(game);
  if (!section) return;

  const bool ready = LooksReady(game);
  KeyValues row("data");
  SetKeys(row, "GameName", game.GetName(), "TovekApp", true, "AppID", game.GetAppId());
  SetKeys(row, "GameImage", GetImageIndex(game, ready));
  SetKeys(row, "appindex", index, "available", game.HasLocalCache());
  const int itemId = list_->AddItem(*section, row);
  if (!ready) list_->SetItemFgColor(itemId, notReadyColor_);
}

void CGamesDialog::AddModRows() {
  const CGameInfo* host = GetTovekDoc().FindGame(CTovekDoc::GetModHostAppId());
  if (!host || host->GetAppDir().empty()) return;

  // A write goes to the disk, and the list is read often.
  const RegistryValue installPath = ClientValue("ModInstallPath");
  if (installPath.GetString() != host->GetAppDir()) installPath.SetString(host->GetAppDir());

  for (const Mod& mod : FindMods(host->GetAppDir())) {
    list_->AddItem(kThirdPartyGames, *MakeKeyValues("data", "GameName", mod.title, "AppID",
                                                    host->GetAppId(), "GameDir", mod.folder));
  }
}
