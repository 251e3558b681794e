#pragma once

#include <gmock/gmock.h>

#include <vector>

#include "Common/Misc/diagnostics/Win32MiniDump.h"
#include "host/os/desktop/MessageBox.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/Throws.h"

namespace test {

// For tests in which checks fail: every box is recorded and answered, and dumps stay in the home.
class CheckedTest : public testing::Test {
 protected:
  CheckedTest() {
    common::GetMiniDumpWriter().SetMiniDumpBaseDir(HomeFolder());
    os::SetMessageBoxHandler([this](const os::SystemBox& box) {
      boxes.push_back(box);
      return answer;
    });
  }
  ~CheckedTest() override { os::SetMessageBoxHandler({}); }

  std::vector<os::SystemBox> boxes;
  os::BoxAnswer answer = os::BoxAnswer::kIgnore;
};

}  // namespace test
