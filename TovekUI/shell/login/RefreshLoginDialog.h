#pragma once

#include "TovekUI/shared/PendingEngineCall.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/windows/Frame.h"

namespace skarl2 {
class Button;
class CheckButton;
class Label;
class TextEntry;
}  // namespace skarl2

// Renews the current user's log-in in the running client, and then repeats what its end had
// interrupted. Closing it without logging in quits the client.
class CRefreshLoginDialog : public skarl2::Frame {
 public:
  CRefreshLoginDialog();

  // The target gets a copy of the command after the log-in, if it still exists by then.
  void SetPendingCommand(skarl2::RuntimePanel target, const skarl2::KeyValues& command);
  // Shows the dialog modally, with an empty password.
  void ShowTicketExpired();

  // skarl2::Frame:
  const skarl2::ClassMessageMap& GetMessageMap() const override;

 private:
  // skarl2::Frame:
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CRefreshLoginDialog> kCommands[];
  void OnTick() override;
  void OnClose() override;

  void OnLogin();
  void OnLoginSucceeded();
  void OnLoginFailed(const EngineError& error);
  void SetControlsEnabled(bool enabled);
  void AskForPassword();

  // Owned by this panel.
  skarl2::Label* infoLabel_ = nullptr;
  skarl2::TextEntry* nameEntry_ = nullptr;
  skarl2::TextEntry* passwordEntry_ = nullptr;
  skarl2::CheckButton* rememberCheck_ = nullptr;
  skarl2::Button* loginButton_ = nullptr;

  PendingEngineCall login_;
  bool succeeded_ = false;
  skarl2::PanelHandle pendingTarget_;
  skarl2::KeyValuesPtr pendingCommand_;
};
