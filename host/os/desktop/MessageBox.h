#pragma once

#include <functional>
#include <string>

// The system's message box, for when the client's own windows cannot be used.
namespace os {

enum class BoxButtons { kOk, kAbortRetryIgnore };
enum class BoxAnswer { kOk, kAbort, kRetry, kIgnore };

struct SystemBox {
  std::string title;
  std::string text;
  BoxButtons buttons = BoxButtons::kOk;
};

// Writes the box to standard error, then asks the handler. Without a handler the answer is the
// first button.
BoxAnswer ShowMessageBox(const SystemBox& box);

// Returns the previous handler. The launcher sets one that shows a window.
using MessageBoxHandler = std::function<BoxAnswer(const SystemBox&)>;
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace os
