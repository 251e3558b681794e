#pragma once

#include <gmock/gmock.h>

#include <filesystem>

#include "host/os/Registry.h"
#include "tests/journeys/Window.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/desktop/VirtualDesktop.h"
#include "tests/support/engine/ScriptedEngine.h"

namespace test::desktop {

inline constexpr char kLoginTitle[] = "Log in to Tovek";
inline constexpr char kLibraryTitle[] = "Games";
inline constexpr char kDamagedFileTitle[] = "Tovek - Damaged File";
inline constexpr char kGameTitle[] = "Lantern Tide";
inline constexpr char kTrayIconTitle[] = "Tovek( - working)?";

inline Words Tovek(Words arguments = {}, const std::filesystem::path& folder = ClientFolder()) {
  arguments.insert(arguments.begin(), folder / "tovek");
  return arguments;
}

inline std::string Setting(std::string_view name) {
  return std::string(R"(HKEY_CURRENT_USER\Software\Quarn\Tovek\)").append(name);
}

inline void ChooseFromTrayMenu(char letter) {
  constexpr skarl2::Point kOnTheIcon = {8, 8};
  AwaitWindow(kTrayIconTitle).RightClick(kOnTheIcon);
  ChooseFromMenu(letter);
}

inline void ExitByTrayMenu() {
  ChooseFromTrayMenu('e');
}

// A machine on which the user has an account and a game that has yet to be downloaded.
class JourneyTest : public testing::Test {
 protected:
  JourneyTest() {
    desktop::Start();
    unsetenv("QT_QPA_PLATFORM");
    ScriptedEngine engine;
    engine.LogIn();
    engine.BeginInstall(sample::kFreeGame);
    engine.Configure("KilobytesPerSecond", 2048);
    WriteFile("config/TovekAppData.qdf",
              "TovekAppData { AutoLoginUser alice  alice { User alice  AccountCreated 1 } }");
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

  static void ExpectFatalError(Program& client, const std::string& text) {
    AwaitWindow("Tovek - Fatal Error").Press({"Escape"});
    EXPECT_EQ(client.WaitForExit(), 1);
    EXPECT_THAT(client.GetOutput(),
                AllOf(testing::HasSubstr(text), Not(testing::HasSubstr("Sanitizer"))));
  }
};

}  // namespace test::desktop
