#pragma once

#include "skarl2/controls/windows/Frame.h"

namespace skarl2 {

class Button;
class Label;

// A text and an OK button, in a window that fits them. It deletes itself when it closes.
class MessageBox : public Frame {
 public:
  MessageBox(std::string_view titleOrToken, std::string_view textOrToken, Panel* parent = nullptr);
  MessageBox(std::u16string_view title, std::u16string_view text, Panel* parent = nullptr);

  // Shows the box centred over a window, or without one on the screen.
  virtual void ShowOver(Panel* window = nullptr);
  // The same, and no other window gets input until the box closes. Returns at once.
  virtual void DoModal(Panel* window = nullptr);

  // The action signal that goes out however the box is closed. A text makes a "Command".
  virtual void SetCommand(KeyValuesPtr message) { closeCommand_ = std::move(message); }
  virtual void SetCommand(std::string_view command);

  virtual void SetOKButtonVisible(bool visible);
  virtual void SetOKButtonText(std::string_view textOrToken);
  virtual void SetOKButtonText(std::u16string_view text);
  // Shows or hides the title bar's close button. Either way OK no longer closes the box.
  virtual void SetCloseButtonMode(bool showCloseButton);

  std::string GetText() const;

  // Frame:
  const ClassMessageMap& GetMessageMap() const override;

 protected:
  Button& GetOKButton() const { return *okButton_; }
  bool IsClosed() const { return closed_; }
  // Grows a button until its text fits.
  void FitButton(Button& button) const;
  // Puts a button on the bottom row, with its left edge that far right of the middle.
  void PlaceButton(Button& button, int offsetFromMiddle) const;

  // Sends the action signals of a box that has just closed.
  virtual void PostResult();
  virtual void OnShutdownRequest();

  // Frame:
  void OnClose() override;
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;

 private:
  explicit MessageBox(Panel* parent);

  void FitLabel();

  Label* messageLabel_;  // Owned by this panel, as is the button.
  Button* okButton_;
  KeyValuesPtr closeCommand_;
  PanelHandle windowBelow_;
  int buttonInset_ = 0;
  bool closed_ = false;
};

}  // namespace skarl2
