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

// Whether nothing is left to download for what the user can do with the game now. What the
// document holds is looked at before the engine is asked: the subscription is the one that the
// refresh read, and so are the caches while nothing has changed since.
bool LooksReady(const CGameInfo& game, bool available) {
  return (game.IsJustReleased() && !game.IsSubscribed()) ||
         (game.IsPreRelease() && !game.CanPreload()) || (!GetTovekDoc().IsOffline() && available) ||
         game.IsContentComplete(CGameInfo::kAllAsRead);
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
  add(kMyGames, "MyGames", myGames,
      [this](SectionedListPanel&, int itemA, int itemB) { return GoesBefore(itemA, itemB); });
  add(kThirdPartyGames, "ThirdPartyGames", Localize("#TovekUI_GamesDialog_ThirdParty"));
  add(kTools, "Tools", Localize("#TovekUI_GamesDialog_Tools"));
}

void CGamesDialog::ReadGamesList() {
  ReadGamesList({});
}

void CGamesDialog::ReadGamesList(std::vector<GameLook> looks) {
  if (!schemeApplied_) return;      // Its application reads the list.
  contextMenu_->SetVisible(false);  // Its commands name a row that is about to go.
  CTovekDoc& document = GetTovekDoc();
  const std::span<CGameInfo> games = document.GetGames();
  if (looks.size() != games.size() && MendGamesChangedByRefresh()) return;
  images_ = LoadGameImages();
  list_->SetImageList(images_);
  if (looks.size() != games.size()) looks = LookAtGames();
  readRefreshCount_ = document.GetGamesRefreshCount();
  readChangeCount_ = document.GetGamesChangeCount();
  std::vector<Mod> mods = ReadMods();
  if (MendRows(looks, mods)) return;
  list_->DeleteAllItems();
  list_->ReserveItems(static_cast<int>(games.size() + mods.size()));
  shownGames_.clear();
  shownGames_.reserve(games.size());
  placeOfItem_.clear();
  // Each game's row is made in it, and the list keeps a copy that shares the game's name.
  KeyValues row("data");
  for (std::size_t place = 0; place < games.size(); ++place)
    AddGameRow(games[place], static_cast<int>(place), looks[place], row);
  AddModRows(std::move(mods));
}

void CGamesDialog::UpdateGamesList() {
  if (!schemeApplied_) return;
  CTovekDoc& document = GetTovekDoc();
  const int changeCount = document.GetGamesChangeCount();
  // Each game is looked at once, whether the rows are found in step or read anew.
  std::vector<GameLook> looks;
  if (changeCount != readChangeCount_) {
    if (readRefreshCount_ != document.GetGamesRefreshCount() ||
        shownGames_.size() != document.GetGames().size())
      return ReadGamesList();
    looks = LookAtGames();
    if (!ShowsDocument(looks)) return ReadGamesList(std::move(looks));
  }
  readChangeCount_ = changeCount;
  if (ReadMods() != shownMods_) ReadGamesList(std::move(looks));
}

CGamesDialog::GameLook CGamesDialog::LookAt(const CGameInfo& game) const {
  const std::optional<Section> section = FindSection(game);
  const bool available = section && game.HasLocalCacheAsRead();
  return {.section = section ? static_cast<int>(*section) : kNoSection,
          .ready = section && LooksReady(game, available),
          .available = available};
}

std::vector<CGamesDialog::GameLook> CGamesDialog::LookAtGames() const {
  std::vector<GameLook> looks;
  looks.reserve(GetTovekDoc().GetGames().size());
  for (const CGameInfo& game : GetTovekDoc().GetGames())
    looks.push_back(LookAt(game));
  return looks;
}

bool CGamesDialog::MendGamesChangedByRefresh() {
  const CTovekDoc& document = GetTovekDoc();
  const std::optional<std::vector<int>>& changed = document.GetGamesChangedByRefresh();
  const std::span<CGameInfo> games = GetTovekDoc().GetGames();
  // What the others show is what the refresh before read, which this one read alike.
  if (!changed || !images_ || readRefreshCount_ != document.GetGamesRefreshCount() - 1 ||
      readChangeCount_ != document.GetPreviousRefreshedChangeCount() ||
      shownGames_.size() != games.size() || ReadMods() != shownMods_)
    return false;
  // A list read whole instead loads every image again.
  std::vector<std::pair<int, GameLook>> looks;
  for (const int place : *changed) {
    LoadGameImages(*images_, games[place]);
    looks.emplace_back(place, LookAt(games[place]));
  }
  if (!MendRowsAt(looks)) return false;
  readRefreshCount_ = document.GetGamesRefreshCount();
  readChangeCount_ = document.GetGamesChangeCount();
  if (!looks.empty()) list_->Repaint();
  return true;
}

bool CGamesDialog::ShowsDocument(const std::vector<GameLook>& looks) const {
  const std::span<CGameInfo> games = GetTovekDoc().GetGames();
  for (std::size_t place = 0; place < games.size(); ++place) {
    if (!ShowsGame(shownGames_[place], games[place], looks[place])) return false;
  }
  return true;
}

bool CGamesDialog::ShowsGame(const ShownGame& shown, const CGameInfo& game,
                             const GameLook& look) const {
  const bool hasRow = shown.itemId != SectionedListPanel::kNoItem;
  if (!hasRow || look.section == kNoSection) return !hasRow && look.section == kNoSection;
  const CompactKeyValues* row = list_->GetItemRecord(shown.itemId);
  return row && row->GetInt("AppID") == game.GetAppId() &&
         list_->GetItemSection(shown.itemId) == look.section && shown.ready == look.ready &&
         row->GetBool("available") == look.available &&
         row->ViewString("GameName") == game.GetName();
}

void CGamesDialog::AddGameRow(const CGameInfo& game, int index, const GameLook& look,
                              KeyValues& row) {
  shownGames_.push_back({.itemId = SectionedListPanel::kNoItem, .ready = false});
  ShowGameRow(game, index, look, row);
}

void CGamesDialog::ShowGameRow(const CGameInfo& game, int index, const GameLook& look,
                               KeyValues& row) {
  ShownGame& shown = shownGames_[index];
  const int oldItem = shown.itemId;
  const bool wasReady = shown.ready;
  shown = {.itemId = SectionedListPanel::kNoItem, .ready = false, .appId = game.GetAppId()};
  // A row that stays ready keeps its item, and with it its place and selection; the toolkit
  // cannot give a row back the list's colours, so one that becomes ready is made anew.
  const bool keepItem = oldItem != SectionedListPanel::kNoItem && look.section != kNoSection &&
                        (wasReady || !look.ready);
  if (oldItem != SectionedListPanel::kNoItem && !keepItem) {
    list_->RemoveItem(oldItem);
    placeOfItem_[oldItem] = kNoPlace;
  }
  if (look.section == kNoSection) return;

  const bool available = look.available;
  SetKeys(row, "GameName", game.GetName(), "TovekApp", true, "AppID", game.GetAppId());
  SetKeys(row, "GameImage", GetImageIndex(game, look.ready));
  SetKeys(row, "appindex", index, "available", available);
  const int itemId = keepItem ? oldItem : list_->AddItem(look.section, row);
  shown = {.itemId = itemId, .ready = look.ready, .available = available, .appId = game.GetAppId()};
  if (keepItem) list_->ModifyItem(itemId, look.section, row);
  if (itemId >= std::ssize(placeOfItem_)) placeOfItem_.resize(itemId + 1, kNoPlace);
  placeOfItem_[itemId] = index;
  if (!look.ready) list_->SetItemFgColor(itemId, notReadyColor_);
}

bool CGamesDialog::CanMendRow(const ShownGame& shown, const GameLook& look) const {
  // Rows of My games are ordered by the section, those of the others by their items' order,
  // which a new item would break.
  if (look.section == kNoSection || look.section == kMyGames) return true;
  if (shown.itemId == SectionedListPanel::kNoItem) return false;
  return list_->GetItemSection(shown.itemId) == look.section && (shown.ready || !look.ready);
}

bool CGamesDialog::MendRows(const std::vector<GameLook>& looks, const std::vector<Mod>& mods) {
  const std::span<CGameInfo> games = GetTovekDoc().GetGames();
  if (shownGames_.size() != games.size() || mods != shownMods_) return false;
  std::vector<std::pair<int, GameLook>> changed;
  for (std::size_t place = 0; place < games.size(); ++place) {
    const ShownGame& shown = shownGames_[place];
    if (shown.appId != games[place].GetAppId()) return false;
    if (!ShowsGame(shown, games[place], looks[place]))
      changed.emplace_back(static_cast<int>(place), looks[place]);
  }
  return MendRowsAt(changed);
}

bool CGamesDialog::MendRowsAt(std::span<const std::pair<int, GameLook>> looks) {
  const std::span<CGameInfo> games = GetTovekDoc().GetGames();
  const auto differs = [&](int place, const GameLook& look) {
    return !ShowsGame(shownGames_[place], games[place], look);
  };
  for (const auto& [place, look] : looks) {
    if (differs(place, look) && !CanMendRow(shownGames_[place], look)) return false;
  }
  KeyValues row("data");
  for (const auto& [place, look] : looks) {
    if (differs(place, look)) ShowGameRow(games[place], place, look, row);
  }
  return true;
}

bool CGamesDialog::GoesBefore(int itemA, int itemB) const {
  // Owned games with a local cache first, each group in the document's order; the rows say the
  // same, and this is only quicker than asking them.
  const auto rank = [this](int itemId) {
    const int place = itemId < std::ssize(placeOfItem_) ? placeOfItem_[itemId] : kNoPlace;
    if (place != kNoPlace) return std::pair(!shownGames_[place].available, place);
    const CompactKeyValues& row = *list_->GetItemRecord(itemId);
    return std::pair(!row.GetBool("available"), row.GetInt("appindex"));
  };
  return rank(itemA) < rank(itemB);
}

std::vector<Mod> CGamesDialog::ReadMods() const {
  const CGameInfo* host = GetTovekDoc().FindGame(CTovekDoc::GetModHostAppId());
  if (!host || host->GetAppDir().empty()) return {};
  return FindMods(host->GetAppDir());
}

void CGamesDialog::AddModRows(std::vector<Mod> mods) {
  shownMods_ = std::move(mods);
  const CGameInfo* host = GetTovekDoc().FindGame(CTovekDoc::GetModHostAppId());
  if (!host || host->GetAppDir().empty()) return;

  // A write goes to the disk, and the list is read often.
  const RegistryValue installPath = ClientValue("ModInstallPath");
  if (installPath.GetString() != host->GetAppDir()) installPath.SetString(host->GetAppDir());

  for (const Mod& mod : shownMods_) {
    list_->AddItem(kThirdPartyGames, *MakeKeyValues("data", "GameName", mod.title, "AppID",
                                                    host->GetAppId(), "GameDir", mod.folder));
  }
}
