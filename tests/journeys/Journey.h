/*
 * Holds what the journey tests share: window titles, command lines, the way through the tray menu,
 * and a fixture. The fixture starts the desktop and writes an account, a game and settings before
 * the test body runs. A test can therefore still change those files before it starts the client.
 */
#pragma once

#include <gmock/gmock.h>

#include <filesystem>

#include "host/os/store/Registry.h"
#include "tests/journeys/Window.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/desktop/VirtualDesktop.h"
#include "tests/support/engine/ScriptedEngine.h"

namespace test::desktop {

inline constexpr char kLoginTitle[] = "Log in to Tovek";
inline constexpr char kLibraryTitle[] = "Games";
inline constexpr char kDamagedFileTitle[] = "Tovek - Damaged File";
inline constexpr char kGameTitle[] = "Lantern Tide";
// A pattern, which fits the title with and without the suffix.
inline constexpr char kTrayIconTitle[] = "Tovek( - working)?";

inline Words Tovek(Words arguments = {}, const std::filesystem::path& folder = ClientFolder()) {
  arguments.insert(arguments.begin(), folder / "tovek");
  return arguments;
}

// The name may hold subkeys, as in Apps\10\LaunchOptions.
inline std::string Setting(std::string_view name) {
  return std::string(R"(HKEY_CURRENT_USER\Software\Quarn\Tovek\)").append(name);
}

enum class MenuEnd { kFirstItem, kLastItem };

// By mouse, since nothing tells from outside when this menu has got the keyboard.
inline void ChooseFromTrayMenu(MenuEnd item) {
  // Distance from the menu's edge to a point within its outermost item: a menu from 100 to 160 is
  // clicked at 114 or 146.
  constexpr int kInset = 14;
  AwaitWindow(kTrayIconTitle).RightClick({kInset, kInset});
  const skarl2::Rect menu = AwaitMenu().GetBounds();
  const int y = item == MenuEnd::kFirstItem ? menu.y + kInset : menu.Bottom() - kInset;
  Xdotool({"mousemove", std::to_string(menu.x + menu.wide / 2), std::to_string(y), "click", "1"});
}

inline void ExitByTrayMenu() {
  ChooseFromTrayMenu(MenuEnd::kLastItem);
}

// A machine on which the user has an account and a game that has yet to be downloaded.
class JourneyTest : public testing::Test {
 protected:
  JourneyTest() {
    desktop::Start();
    // Clients inherit the environment, and with this variable set they might not draw on the
    // virtual desktop.
    unsetenv("QT_QPA_PLATFORM");
    ScriptedEngine engine;
    engine.LogIn();
    engine.BeginInstall(sample::kFreeGame);
    engine.Configure("KilobytesPerSecond", 4096);
    // No RememberPassword here, so a client started without -login asks for the password.
    WriteFile("config/TovekAppData.qdf",
              "TovekAppData { AutoLoginUser alice  alice { User alice  AccountCreated 1 } }");
    // Keeps the survey from being offered; the survey's own test sets this back to 0.
    os::registry::SetInteger(Setting("SurveyVersionToken"), 2);
  }

  static Words LoggingIn(Words more = {}, const std::filesystem::path& folder = ClientFolder()) {
    more.insert(more.begin(), {"-login", ScriptedEngine::kUser, ScriptedEngine::kPassword});
    return Tovek(std::move(more), folder);
  }

  // For a test that changes the client's folder.
  static std::filesystem::path CopyClient() {
    const std::filesystem::path folder = HomeFolder() / "Moved Client";
    copy(ClientFolder(), folder, std::filesystem::copy_options::recursive);
    return folder;
  }

  // Waits for the exit before it reads the output. A sanitizer's report can also end a process
  // with 1, so the status alone would not tell the two apart.
  static void ExpectFatalError(Program& client, const std::string& text) {
    AwaitWindow("Tovek - Fatal Error").Press({"Escape"});
    EXPECT_EQ(client.WaitForExit(), 1);
    EXPECT_THAT(client.GetOutput(),
                AllOf(testing::HasSubstr(text), Not(testing::HasSubstr("Sanitizer"))));
  }
};

}  // namespace test::desktop
