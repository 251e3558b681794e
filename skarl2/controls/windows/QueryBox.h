#pragma once

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/windows/MessageBox.h"

namespace skarl2 {

// A message box that asks: OK and Cancel each send an action signal of their own. Closing it in any
// other way sends neither.
class QueryBox : public MessageBox {
 public:
  QueryBox(std::string_view titleOrToken, std::string_view textOrToken, Panel* parent = nullptr);
  QueryBox(std::u16string_view title, std::u16string_view text, Panel* parent = nullptr);

  void SetOKCommand(KeyValuesPtr message) { okCommand_ = std::move(message); }
  // Adds a key to the OK message, which is a "Command" unless one was set.
  void SetOKCommandValue(std::string_view key, int value);
  void SetCancelCommand(KeyValuesPtr message) { cancelCommand_ = std::move(message); }
  void SetCancelButtonText(std::string_view textOrToken);
  void SetCancelButtonText(std::u16string_view text);

  // MessageBox:
  const ClassMessageMap& GetMessageMap() const override;
  void OnCommand(std::string_view command) override;
  const ClassCommands& GetCommands() const override;
  static const Command<QueryBox> kCommands[];

 protected:
  // MessageBox:
  void PostResult() override;
  void PerformLayout() override;
  void OnKeyCodeTyped(KeyCode code) override;

 private:
  void SetUpButtons();
  void Answer(KeyValuesPtr answer);

  Button* cancelButton_ = nullptr;  // Owned by this panel.
  KeyValuesPtr okCommand_;
  KeyValuesPtr cancelCommand_;
  KeyValuesPtr answer_;  // The one of them that was chosen.
};

}  // namespace skarl2
