#include "host/os/desktop/MessageBox.h"

#include <cstdio>
#include <utility>

namespace os {

namespace {

MessageBoxHandler& Handler() {
  static auto* handler = new MessageBoxHandler;  // Static objects may fail as the process ends.
  return *handler;
}

}  // namespace

BoxAnswer ShowMessageBox(const SystemBox& box) {
  std::fprintf(stderr, "%s: %s\n", box.title.c_str(), box.text.c_str());
  if (Handler()) return Handler()(box);
  return box.buttons == BoxButtons::kOk ? BoxAnswer::kOk : BoxAnswer::kAbort;
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

}  // namespace os
