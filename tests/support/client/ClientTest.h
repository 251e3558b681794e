#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shell/dialogs/DialogManager.h"
#include "host/os/processes/Process.h"
#include "skarl2/controls/windows/MessageBox.h"
#include "tests/support/engine/ScriptedEngine.h"
#include "tests/support/toolkit/ToolkitTest.h"

class CGamesDialog;

namespace test {

// The English text of a token, with its "%s1" or one "%variable%" filled. Throws for a token that
// has no text.
std::string TextOf(std::string_view token);
std::string TextOf(std::string_view token, std::string_view value);

// The frontmost message box, or null.
skarl2::MessageBox* ShownBox();
// Presses a button of that box, and answers the box's text; empty when no box shows.
std::string AnswerBox(std::string_view buttonName = "OKButton");

// Saves a screenshot, and fails on a fault of the layout or a missing token, image or scheme entry.
// The window needs the real fonts.
void ExpectComplete(skarl2::Panel& window, std::string_view screenshotName);

// Adds a free game to the catalogue, which must happen before the engine's first call. `moreKeys`
// is further text of its file.
void AddGame(int appId, std::string_view name, std::string_view moreKeys = {});

// A base of its own, so that the engine outlives the panels that abort their calls as they go.
struct WithScriptedEngine {
  ScriptedEngine engine;
};

// The client before anybody has logged in: its texts are loaded and its shared objects are fresh.
class LoggedOutClientTest : protected WithScriptedEngine, public ToolkitTest {
 protected:
  explicit LoggedOutClientTest(Fonts fonts = Fonts::kFixedWidth);
  ~LoggedOutClientTest() override;

  // Logs `ScriptedEngine::kUser` in and fills the document.
  void LogIn(bool rememberPassword = false);
  // Lets the document and the library see what the test has done to the engine.
  void Refresh();
  // These two refresh.
  void Install(int appId);
  void GoOffline();

  // Throws for an app that is no game. A refresh replaces it.
  static CGameInfo& Game(int appId);
  // The games module's dialog, made on first use and hidden until it is activated.
  CGamesDialog& Library();

  // The addresses and files that the client has handed to the desktop.
  std::vector<std::string> openedOutside;
  bool desktopOpens = true;  // Or it has nothing that opens them.

 private:
  os::OutsideOpener realOpener_;
};

// The client after the log-in. A subclass's constructor runs before that, and may add to the
// catalogue.
class ClientTest : public LoggedOutClientTest {
 protected:
  using LoggedOutClientTest::LoggedOutClientTest;

  void SetUp() override { LogIn(); }
};

}  // namespace test
