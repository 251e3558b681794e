#pragma once

#include "host/os/desktop/MessageBox.h"

namespace launcher {

// Whether there is a display that takes windows.
bool HasDesktop();

// Shows the box on that desktop and waits for the answer. Without one, it is the first button.
os::BoxAnswer ShowSystemBox(const os::SystemBox& box);

}  // namespace launcher
