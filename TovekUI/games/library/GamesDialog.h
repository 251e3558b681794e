#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "TovekUI/games/library/Mods.h"
#include "TovekUI/shared/PerAppDialogList.h"
#include "skarl2/controls/windows/Frame.h"

namespace skarl2 {
class Button;
class ImageList;
class SectionedListPanel;
}  // namespace skarl2

class CGameInfo;
class CGamePropertiesDialog;
class CJoinGameDialog;

// The library: the user's games and mods in sections, and the one way to launch them.
class CGamesDialog : public skarl2::Frame {
 public:
  explicit CGamesDialog(skarl2::Panel* parent);
  ~CGamesDialog() override;

  // Makes the list show the document. Where the document holds the same games in the same order
  // as the rows, only the rows of the games that changed are mended, so that the others keep their
  // selection; otherwise the list is filled afresh. Before the scheme has given the rows their
  // colours this waits for it, which reads the list then.
  void ReadGamesList();
  // Reads the list afresh only when a row may no longer show what the document holds. While the
  // document's change count stays only the mods on disk are looked at; once it has moved, each
  // game's section, readiness, name and local cache are, and a refresh reads the list anew.
  void UpdateGamesList();

  // Prepares and starts the game, or leads the user to what must happen first. False when it
  // refuses without a word.
  bool LaunchGame(int appId, std::string_view arguments, bool checkVideoDriver);
  // False when the path lies in no game's folder.
  bool LaunchGameByPath(std::string_view path, std::string_view arguments);
  // The message that asks this dialog for a launch.
  static skarl2::KeyValuesPtr MakeLaunchMessage(int appId, std::string_view arguments = {});

  // Opens the module that the user has chosen as the default, or else the root dialog.
  void OnNotifyTrayIconDblClicked();

  // skarl2::Frame:
  const skarl2::ClassMessageMap& GetMessageMap() const override;

 protected:
  // skarl2::Frame:
  void ApplySchemeSettings(skarl2::IScheme& scheme) override;
  void PerformLayout() override;
  std::optional<skarl2::Rect> GetDefaultScreenPosition() override;
  void OnKeyCodeTyped(skarl2::KeyCode code) override;

 private:
  void AddSections();
  // How a game's row looks: its section, whether the game looks ready and whether it has a local
  // cache.
  struct GameLook {
    int section;  // `kNoSection` for a game that has no row.
    bool ready;
    bool available = false;
  };
  static constexpr int kNoSection = -1;
  GameLook LookAt(const CGameInfo& game) const;
  std::vector<GameLook> LookAtGames() const;
  // Mends the rows of the games that the last refresh read otherwise than the one before, when the
  // rows show what that one read and nothing else has changed; false otherwise.
  bool MendGamesChangedByRefresh();
  // Reads the list with the looks of the games, unless they are missing.
  void ReadGamesList(std::vector<GameLook> looks);
  // `row` is any row, which this one overwrites.
  void AddGameRow(const CGameInfo& game, int index, const GameLook& look, skarl2::KeyValues& row);
  // The place's entry of `shownGames_` is the game's, and a row it has is in the list.
  void ShowGameRow(const CGameInfo& game, int index, const GameLook& look, skarl2::KeyValues& row);
  // Those that `ReadMods` found.
  void AddModRows(std::vector<Mod> mods);
  struct ShownGame {
    int itemId;  // `SectionedListPanel::kNoItem` for a game that has no row.
    bool ready;
    bool available = false;  // As the row says: the game has a local cache.
    int appId = 0;
  };
  // Mends only the rows of the games that changed, when the document holds the same games in the
  // same order as the rows, the mods on disk are those shown and each change keeps the order of
  // the sections; false otherwise.
  bool MendRows(const std::vector<GameLook>& looks, const std::vector<Mod>& mods);
  // Whether the row of `shown` can become the row of `look` in place.
  bool CanMendRow(const ShownGame& shown, const GameLook& look) const;
  // Shows anew each of the rows at those places that differs from its game's look; false, with
  // nothing changed, when one of them cannot be mended in place.
  bool MendRowsAt(std::span<const std::pair<int, GameLook>> looks);
  // The order of my games, by what the rows were made of.
  bool GoesBefore(int itemA, int itemB) const;
  bool ShowsGame(const ShownGame& shown, const CGameInfo& game, const GameLook& look) const;
  // Given a look of each game after the same refresh as the rows.
  bool ShowsDocument(const std::vector<GameLook>& looks) const;
  std::vector<Mod> ReadMods() const;

  void AddOwnedGameItems(const CGameInfo& game, int itemId);
  void AddUnownedGameItems(const CGameInfo& game);
  void AddUpdateNewsItem(const CGameInfo& game);
  void AddDownloadItem(const CGameInfo& game);
  void AddMenuItem(std::string_view name, std::string_view text, skarl2::KeyValuesPtr message,
                   bool enabled = true);
  void ShowItemMenu(int itemId, skarl2::Point screenPoint);
  void ShowSelectedItemMenu();

  bool RefuseWhileBusy(int appId);

  void OnLaunchGame(const skarl2::KeyValues& message);
  void OnShowSettingsPage();
  void OnItemDoubleLeftClick(int itemId);
  void OnItemContextMenu(int itemId);
  void OnShutdownRequest();
  void OnOpenSubscriptionDialog(int appId);
  void OnOpenPreDownloadDialog(int appId);
  void OnBackupGame(int appId);
  void OnGameProperties(int appId);
  void OnGameManual(std::string_view url);
  void OnCreateDesktopShortcut(const skarl2::KeyValues& message);
  void OnInvalidTovekTicket();
  void OnRestartTovek();
  void OnExitTovek();
  void OnUpdateNews(int appId);
  void OnRefreshAccountInfoIfPending(bool repeat);
  void OnBrowseGames();

  skarl2::SectionedListPanel* list_;  // Owned by this panel, as are the button and the menu.
  skarl2::Button* browseButton_;
  skarl2::Menu* contextMenu_;
  skarl2::HandleTo<CJoinGameDialog> joinGameDialog_;
  PerAppDialogList<CGamePropertiesDialog> propertiesDialogs_;
  skarl2::Color notReadyColor_;
  bool schemeApplied_ = false;  // The rows wait for their colours.
  // What the last read showed: each game's row in the document's order, the mods, and the
  // document's counts when the rows were last found to be in step.
  std::vector<ShownGame> shownGames_;
  // The place in `shownGames_` of each game's row, by item id.
  static constexpr int kNoPlace = -1;
  std::vector<int> placeOfItem_;
  std::vector<Mod> shownMods_;
  std::shared_ptr<skarl2::ImageList> images_;  // Those of the rows.
  int readRefreshCount_ = -1;
  int readChangeCount_ = -1;
};
