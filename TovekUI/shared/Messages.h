#pragma once

#include <string_view>

// The names of the messages that one part of the client posts and another handles. The sender and
// the receiving map both use them, so the two cannot drift apart.

namespace tovek_msg {
inline constexpr std::string_view kAccountName = "AccountName";
inline constexpr std::string_view kBackupGame = "BackupGame";
inline constexpr std::string_view kClearSuggestions = "ClearSuggestions";
inline constexpr std::string_view kCreateDesktopShortcut = "CreateDesktopShortcut";
inline constexpr std::string_view kExitTovek = "ExitTovek";
inline constexpr std::string_view kForgotPasswordWizardFailure = "ForgotPasswordWizardFailure";
inline constexpr std::string_view kForgotPasswordWizardSuccess = "ForgotPasswordWizardSuccess";
inline constexpr std::string_view kGameManual = "GameManual";
inline constexpr std::string_view kGameProperties = "GameProperties";
inline constexpr std::string_view kLaunchGame = "LaunchGame";
inline constexpr std::string_view kLoginSuccess = "LoginSuccess";
inline constexpr std::string_view kNotifyTrayIconDblClicked = "NotifyTrayIconDblClicked";
inline constexpr std::string_view kOpenPreDownloadDialog = "OpenPreDownloadDialog";
inline constexpr std::string_view kOpenSubscriptionDialog = "OpenSubscriptionDialog";
inline constexpr std::string_view kPlatformModulesLoaded = "PlatformModulesLoaded";
inline constexpr std::string_view kQuitLogOut = "QuitLogOut";
inline constexpr std::string_view kQuitRestart = "QuitRestart";
inline constexpr std::string_view kRefreshAccountInfoIfPending = "RefreshAccountInfoIfPending";
inline constexpr std::string_view kRestartTovek = "RestartTovek";
inline constexpr std::string_view kSetNotifyIcon = "SetNotifyIcon";
inline constexpr std::string_view kShowSettingsPage = "ShowSettingsPage";
inline constexpr std::string_view kSuggestion = "Suggestion";
inline constexpr std::string_view kUpdateNews = "UpdateNews";
}  // namespace tovek_msg

// The keys that carry their arguments.
namespace tovek_key {
inline constexpr std::string_view kAcct = "acct";
inline constexpr std::string_view kEmail = "email";
inline constexpr std::string_view kFrame = "frame";
inline constexpr std::string_view kGameID = "gameID";
inline constexpr std::string_view kLaunchText = "launchText";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kRepeat = "repeat";
}  // namespace tovek_key
