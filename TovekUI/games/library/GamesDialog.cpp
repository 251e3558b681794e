/*
 * Builds the games window, lays it out and receives the messages that act on a game. Menus, other
 * dialogs and the tray reach it through the message map, and most handlers check little and pass
 * the request to the client. The list stays hidden and empty until the scheme has been applied,
 * because its colours and images come from there. Properties dialogs are kept by game id, and
 * pending payments are followed by a message that the window posts to itself.
 */
#include "TovekUI/games/library/GamesDialog.h"

#include <algorithm>

#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/library/DesktopShortcut.h"
#include "TovekUI/games/properties/GamePropertiesDialog.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/Messages.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shared/WebAddress.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/lists/SectionedListPanel.h"
#include "skarl2/controls/menus/Menu.h"

using namespace skarl2;

namespace {

constexpr Size kInitialSize = {192, 384};
constexpr Size kMinimumSize = {192, 160};
constexpr int kMargin = 6;
constexpr int kListTop = 30;
// The list ends 50 above the bottom and the button begins 40 above it, which leaves a gap of 10
// between them.
constexpr int kFooterTall = 50;
constexpr int kButtonFromBottom = 40;
constexpr Size kButtonSize = {144, 24};
constexpr int kRowTall = 26;
// Ten minutes between two looks at a pending payment.
constexpr float kAccountRefreshSeconds = 600;

}  // namespace

CGamesDialog::CGamesDialog(Panel* parent)
    : Frame(parent, "GameDialog"),
      list_(new SectionedListPanel(this, "GamesList")),
      browseButton_(new Button(this, "BrowseGamesButton", "#Tovek_BrowseGames")),
      contextMenu_(new Menu(list_, "GamesContextMenu")) {
  SetTitle(GetTovekDoc().IsOffline() ? "#TovekRootGames_Offline" : "#TovekRootGames");
  SetMinimumSize(kMinimumSize.wide, kMinimumSize.tall);
  SetSize(kInitialSize.wide, kInitialSize.tall);
  list_->ApplySettings(*MakeKeyValues("GamesList", "linespacing", kRowTall, "tabPosition", 1));
  // Shown by ApplySchemeSettings, just before the list is first read.
  list_->SetVisible(false);
  browseButton_->SetCommand(MakeKeyValues("BrowseGames"));
  browseButton_->SetContentAlignment(ContentAlignment::kCenter);
  browseButton_->SetTabPosition(2);
  contextMenu_->SetVisible(false);
  AddSections();
  LoadUserConfig("Tovek/Cached/TovekGamesDialog.res");
}

CGamesDialog::~CGamesDialog() {
  // The dialogs are asked to close by a posted message, each one sent to itself, rather than being
  // closed inside this destructor.
  propertiesDialogs_.ForEach(
      [](Panel& dialog) { dialog.PostMessage(&dialog, MakeKeyValues(skarl2::msg::kClose)); });
}

const ClassMessageMap& CGamesDialog::GetMessageMap() const {
  // An entry with a key hands that one value to its handler, so kGameProperties calls
  // OnGameProperties with the game id. A handler without a key takes the whole message or nothing.
  // Messages not listed fall to the map of Frame. The map is built once and shared by all
  // instances.
  static const ClassMessageMap& map = DefineMessageMap(
      "CGamesDialog", Frame::GetMessageMap(),
      {
          {tovek_msg::kLaunchGame, &CGamesDialog::OnLaunchGame},
          {tovek_msg::kNotifyTrayIconDblClicked, &CGamesDialog::OnNotifyTrayIconDblClicked},
          {tovek_msg::kShowSettingsPage, &CGamesDialog::OnShowSettingsPage},
          {skarl2::msg::kItemDoubleLeftClick, &CGamesDialog::OnItemDoubleLeftClick,
           skarl2::key::kItemID},
          {skarl2::msg::kItemContextMenu, &CGamesDialog::OnItemContextMenu, skarl2::key::kItemID},
          {"ShutdownRequest", &CGamesDialog::OnShutdownRequest},
          {tovek_msg::kOpenSubscriptionDialog, &CGamesDialog::OnOpenSubscriptionDialog,
           tovek_key::kGameID},
          {tovek_msg::kOpenPreDownloadDialog, &CGamesDialog::OnOpenPreDownloadDialog,
           tovek_key::kGameID},
          {tovek_msg::kBackupGame, &CGamesDialog::OnBackupGame, tovek_key::kGameID},
          {tovek_msg::kGameProperties, &CGamesDialog::OnGameProperties, tovek_key::kGameID},
          {tovek_msg::kGameManual, &CGamesDialog::OnGameManual, skarl2::key::kUrl},
          {tovek_msg::kCreateDesktopShortcut, &CGamesDialog::OnCreateDesktopShortcut},
          {"InvalidTovekTicket", &CGamesDialog::OnInvalidTovekTicket},
          {tovek_msg::kRestartTovek, &CGamesDialog::OnRestartTovek},
          {tovek_msg::kExitTovek, &CGamesDialog::OnExitTovek},
          {tovek_msg::kUpdateNews, &CGamesDialog::OnUpdateNews, tovek_key::kGameID},
          {tovek_msg::kRefreshAccountInfoIfPending, &CGamesDialog::OnRefreshAccountInfoIfPending,
           tovek_key::kRepeat},
          {"BrowseGames", &CGamesDialog::OnBrowseGames},
      });
  return map;
}

void CGamesDialog::ApplySchemeSettings(IScheme& scheme) {
  Frame::ApplySchemeSettings(scheme);
  notReadyColor_ = GetSchemeColor("BuddyButton/FgColor2", scheme);
  // Colour and flag are set before the list is read, so that its rows are made with the values of
  // the new scheme. Each change of scheme reads the list again.
  schemeApplied_ = true;
  list_->SetVisible(true);
  images_.reset();  // Those of the scheme before: the list takes its images anew.
  ReadGamesList();
}

void CGamesDialog::PerformLayout() {
  Frame::PerformLayout();
  const int innerWide = GetWide() - 2 * kMargin;
  // At the initial 192 by 384 the list is 180 wide and 304 tall, and the button is 144 wide at 344
  // from the top. At the minimum height of 160 the list still has 80.
  list_->SetBounds(kMargin, kListTop, innerWide, GetTall() - kListTop - kFooterTall);
  browseButton_->SetBounds(kMargin, GetTall() - kButtonFromBottom,
                           std::min(kButtonSize.wide, innerWide), kButtonSize.tall);
}

// In the lower right corner, near the tray.
std::optional<Rect> CGamesDialog::GetDefaultScreenPosition() {
  const Rect area = GetSurface()->GetWorkspaceBounds();
  // Left, top, width and height in percent of the workspace. For 1920 by 1080 at the origin this
  // gives 1536, 561, 384 and 486: the right edge meets the screen's, and some space stays free
  // below. Multiplying before dividing keeps the integer arithmetic from losing the fraction
  // early.
  constexpr Rect kPercent = {80, 52, 20, 45};
  return Rect{area.x + area.wide * kPercent.x / 100, area.y + area.tall * kPercent.y / 100,
              area.wide * kPercent.wide / 100, area.tall * kPercent.tall / 100};
}

void CGamesDialog::OnKeyCodeTyped(KeyCode code) {
  // The focus may be on a child of the list, so its ancestors are tested. While the menu is open,
  // Space is left to the normal handling.
  const bool inList = GetPanelTree()->HasParent(GetInput()->GetFocus(), list_->GetRuntimePanel()) &&
                      !contextMenu_->IsVisible();
  if (code == KeyCode::kSpace && inList) return ShowSelectedItemMenu();
  // A double click on a row also arrives as Enter, which must not press the button.
  if (code != KeyCode::kEnter) Frame::OnKeyCodeTyped(code);
}

void CGamesDialog::OnNotifyTrayIconDblClicked() {
  GetClient().ActivateModuleOrRootDialog(
      ClientValue("TovekDefaultDialog").GetString().value_or(""));
}

void CGamesDialog::OnShowSettingsPage() {
  GetClient().ActivateModuleOrRootDialog("#App_Settings");
}

void CGamesDialog::OnShutdownRequest() {
  GetClient().SuspendModulesForGame();
}

void CGamesDialog::OnOpenSubscriptionDialog(int appId) {
  GetClient().OpenStorefront(appId);
}

void CGamesDialog::OnOpenPreDownloadDialog(int appId) {
  GetClient().OpenPreloadDialog(appId);
}

void CGamesDialog::OnBackupGame(int appId) {
  GetClient().OpenBackupWizard(appId);
}

void CGamesDialog::OnGameProperties(int appId) {
  // An id that is not a game's must not create a dialog.
  if (!GetTovekDoc().IsGame(appId)) return;
  // There is one dialog for each game, so a repeated request brings up the existing one.
  CGamePropertiesDialog& dialog = propertiesDialogs_.FindOrCreate(appId);
  if (GetRuntimeParent() != kNoPanel) dialog.SetRuntimeParent(GetRuntimeParent());
  dialog.Activate();
}

void CGamesDialog::OnUpdateNews(int appId) {
  GetClient().ShowAppNews(appId);
}

void CGamesDialog::OnGameManual(std::string_view url) {
  OpenWebAddress(url);
}

void CGamesDialog::OnCreateDesktopShortcut(const KeyValues& message) {
  const CGameInfo* game = GetTovekDoc().FindGame(message.GetInt(tovek_key::kGameID));
  if (!game) return;
  const Mod mod = {.folder = message.GetString("gameDir"), .title = message.GetString("GameName")};
  // An empty folder stands for the game itself. Either way the user is told how it went.
  const bool created =
      mod.folder.empty() ? CreateDesktopShortcut(*game) : CreateDesktopShortcut(*game, mod);
  ShowBox("#Tovek_CreateShortcut_Title",
          created ? "#Tovek_CreateShortcut_Info" : "#Tovek_CreateShortcut_FailedInfo");
}

void CGamesDialog::OnInvalidTovekTicket() {
  GetEngineErrorReporter().OpenRefreshLoginDialog();
}

void CGamesDialog::OnRestartTovek() {
  // The request has to be made before quitting, as Quit alone would only end the client.
  GetClient().GetModuleLoader().RequestRestart();
  GetClient().Quit();
}

void CGamesDialog::OnExitTovek() {
  GetClient().Quit();
}

// Refreshes the account while a subscription other than a preorder awaits its payment. With repeat
// set, the window posts itself the same message for ten minutes later, and the chain ends at the
// first look that finds nothing pending.
void CGamesDialog::OnRefreshAccountInfoIfPending(bool repeat) {
  const auto awaitsPayment = [](const CSubscriptionInfo& subscription) {
    return subscription.IsPending() && !subscription.IsPreorder();
  };
  if (std::ranges::none_of(GetTovekDoc().GetSubscriptions(), awaitsPayment)) return;
  GetClient().StartAccountRefresh();
  if (repeat) {
    PostMessage(this,
                MakeKeyValues(tovek_msg::kRefreshAccountInfoIfPending, tovek_key::kRepeat, true),
                kAccountRefreshSeconds);
  }
}

void CGamesDialog::OnBrowseGames() {
  // Passes zero where OnOpenSubscriptionDialog passes the id of a game.
  GetClient().OpenStorefront(0);
  browseButton_->SetAsDefaultButton(false);
}
