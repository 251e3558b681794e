#pragma once

#include "skarl2/controls/windows/Frame.h"

// Asks for the password again before a protected action, and deletes itself when it closes.
class CConfirmPasswordDialog : public skarl2::Frame {
 public:
  explicit CConfirmPasswordDialog(skarl2::Panel* parent);

  // Goes to the parent as an action signal once the right password has been given.
  void SetConfirmedMessage(skarl2::KeyValuesPtr message) { confirmedMessage_ = std::move(message); }
  void ActivateCentered();

  // skarl2::Frame:
  const skarl2::ClassMessageMap& GetMessageMap() const override;

 private:
  void OnOKPressed();

  skarl2::KeyValuesPtr confirmedMessage_;
};
