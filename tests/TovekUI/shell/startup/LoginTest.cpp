/*
 * Tests the log-in dialog and the ways past it: typed, remembered and command-line log-ins,
 * refusals, offline use, damaged files and the look of the windows. A test prepares the user, the
 * engine and mostly the files before Begin(), since start-up reads them there, then works the
 * dialog by keys and clicks and lets StartupSucceeds() run the rest. Damaged files are announced
 * in system boxes during Begin(), which the tests collect through a handler of their own.
 */
#include <regex>

#include "TovekUI/shell/root/NotifyTrayHintDialog.h"
#include "TovekUI/shell/root/TovekRootDialog.h"
#include "host/os/desktop/MessageBox.h"
#include "skarl2/controls/text/TextEntry.h"
#include "skarl2/controls/windows/ProgressBox.h"
#include "tests/support/client/ShellTest.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;

class LoginTest : public ShellTest {
 protected:
  using ShellTest::ShellTest;

  // Dereferences LoginDialog(), so the dialog has to be open; the same goes for CanLogIn().
  static TextEntry& Entry(std::string_view name) { return Find<TextEntry>(*LoginDialog(), name); }
  static bool CanLogIn() { return FindControl(*LoginDialog(), "LoginButton").IsEnabled(); }
};

TEST_F(LoginTest, AWrongPasswordIsRefusedAndTheRightOneLoadsTheClient) {
  RememberUser(/*withPassword=*/false);
  Begin();
  EXPECT_EQ(Entry("UserNameEdit").GetText(), ScriptedEngine::kUser);
  // The name alone is not enough; one typed character of a password enables the button.
  EXPECT_FALSE(CanLogIn());
  Type("w");
  EXPECT_TRUE(CanLogIn());

  PressKey(KeyCode::kEnter);
  EXPECT_EQ(AnswerNextBox(), TextOf("#Tovek_ErrorLoginFailed"));
  // A refusal empties the password and puts the focus back in it, so the next attempt can be typed
  // straight away.
  EXPECT_EQ(Entry("PasswordEdit").GetText(), "");
  EXPECT_TRUE(Entry("PasswordEdit").HasFocus());

  Click(*LoginDialog(), "SavePasswordCheck");
  SubmitPassword(ScriptedEngine::kPassword);
  EXPECT_TRUE(StartupSucceeds());
  EXPECT_TRUE(GetTovekDoc().IsPasswordRemembered());
  EXPECT_TRUE(GetTovekDoc().IsGame(sample::kFreeGame));
}

TEST_F(LoginTest, ALogInThatCannotBeRememberedIsSaidAndGoesOn) {
  RememberUser(/*withPassword=*/false);
  Begin();
  // Done after Begin(), which still needs the file to know the user. The folder that takes its
  // place then makes saving fail.
  std::filesystem::remove("config/TovekAppData.qdf");
  WriteFile("config/TovekAppData.qdf/in-the-way", "");
  SubmitPassword("wrong");  // Nothing new to remember.
  EXPECT_EQ(AnswerNextBox(), TextOf("#Tovek_ErrorLoginFailed"));
  EXPECT_EQ(ShownBox(), nullptr);

  Click(*LoginDialog(), "SavePasswordCheck");
  SubmitPassword(ScriptedEngine::kPassword);
  ASSERT_TRUE(ShownBox());
  SaveScreenshot(*ShownBox(), "login-not-remembered");
  EXPECT_EQ(AnswerBox(), TextOf("#TovekUI_LogInNotRemembered_Info"));
  EXPECT_TRUE(StartupSucceeds());
  // The tick in the dialog did not reach the disk, so a fresh load knows nothing of it.
  EXPECT_FALSE(RememberedUsers::Load().rememberPassword);
}

TEST_F(LoginTest, ALogInByAddressMakesTheAccountsNameTheUser) {
  RememberUser(/*withPassword=*/false);
  Begin();
  Fill(*LoginDialog(), "UserNameEdit", ScriptedEngine::kEmail);
  SubmitPassword(ScriptedEngine::kPassword);
  ASSERT_TRUE(StartupSucceeds());
  EXPECT_EQ(GetTovekDoc().GetCurrentUserName(), ScriptedEngine::kUser);
  const RememberedUsers remembered = RememberedUsers::Load();
  EXPECT_EQ(remembered.autoLoginUser, ScriptedEngine::kUser);
  // Exactly one user: the typed address must not stay behind as a second one.
  EXPECT_THAT(remembered.users,
              ElementsAre(testing::Field(&RememberedUser::name, ScriptedEngine::kUser)));
}

TEST_F(LoginTest, AHalfLayoutInTheDataFolderGivesWayToTheShippedOne) {
  constexpr char kLayout[] = "Public/TovekLoginDialog.res";
  const std::string shipped = ReadFile(ClientFolder() / kLayout);
  // Cuts the shipped layout in the middle, so it ends before its blocks are closed. The copy in
  // the data folder is tried before the shipped one.
  WriteFile(kLayout, shipped.substr(0, shipped.size() / 2));
  std::vector<std::string> boxes;
  // Collects the texts and answers at once, so that Begin() goes on without a real box. The
  // handler refers to the local `boxes`, so the old one is put back before the test ends.
  const os::MessageBoxHandler before = os::SetMessageBoxHandler([&](const os::SystemBox& box) {
    boxes.push_back(box.text);
    return os::BoxAnswer::kOk;
  });
  RememberUser(/*withPassword=*/false);
  Begin();
  os::SetMessageBoxHandler(before);
  ExpectComplete(*LoginDialog(), "login-after-damaged-layout");
  EXPECT_TRUE(FindControl(*LoginDialog(), "LoginButton").IsVisible());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], testing::HasSubstr("TovekLoginDialog.res is damaged, so Tovek uses the one "
                                           "it came with."));
  // The damaged file is set aside under a new name, not thrown away.
  EXPECT_EQ(ReadFile(std::string(kLayout) + ".damaged").size(), shipped.size() / 2);
}

// What a damaged layout in the data folder holds, made from the shipped one.
struct LayoutDamage {
  // Becomes part of the screenshot's name and the whole parameter part of the test's name, so it
  // has to be unique and made of characters that GoogleTest allows there.
  const char* name;
  // A plain function pointer, so the lambdas given for it cannot capture anything.
  std::string (*make)(const std::string& shipped);
};

class DamagedLayoutTest : public LoginTest, public testing::WithParamInterface<LayoutDamage> {};

TEST_P(DamagedLayoutTest, GivesWayToTheShippedOne) {
  constexpr char kLayout[] = "Public/TovekLoginDialog.res";
  const std::string damage = GetParam().make(ReadFile(ClientFolder() / kLayout));
  WriteFile(kLayout, damage);
  std::vector<std::string> boxes;
  const os::MessageBoxHandler before = os::SetMessageBoxHandler([&](const os::SystemBox& box) {
    boxes.push_back(box.title + ": " + box.text);
    return os::BoxAnswer::kOk;
  });
  RememberUser(/*withPassword=*/false);
  Begin();
  os::SetMessageBoxHandler(before);
  ExpectComplete(*LoginDialog(), std::string("login-after-") + GetParam().name + "-layout");
  EXPECT_TRUE(FindControl(*LoginDialog(), "LoginButton").IsVisible());
  // Guards the "huge" case: had its sizes been used, the dialog would be 2000000000 wide.
  EXPECT_LT(LoginDialog()->GetWide(), 1000);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], testing::StartsWith("Tovek - Damaged File: The file "));
  EXPECT_THAT(boxes[0], testing::HasSubstr("TovekLoginDialog.res is damaged, so Tovek uses the one "
                                           "it came with."));
  EXPECT_EQ(ReadFile(std::string(kLayout) + ".damaged"), damage);
}

INSTANTIATE_TEST_SUITE_P(
    LoginTest, DamagedLayoutTest,
    testing::Values(LayoutDamage{"empty", [](const std::string&) { return std::string(); }},
                    LayoutDamage{"blank",
                                 [](const std::string&) { return std::string(" \n\t\n"); }},
                    LayoutDamage{"huge",
                                 [](const std::string& shipped) {
                                   // The delimiter `re` is needed because the pattern itself
                                   // contains `)"`, which would end a plain raw string.
                                   static const std::regex kSize(R"re("(wide|tall)"(\s+)"\d+")re");
                                   // Keeps the key ($1) and the space after it ($2), so `"wide"
                                   // "320"` becomes `"wide" "2000000000"`. The file stays well
                                   // formed and the number still fits a 32-bit int; just the size
                                   // is absurd.
                                   return std::regex_replace(shipped, kSize,
                                                             R"("$1"$2"2000000000")");
                                 }}),
    [](const testing::TestParamInfo<LayoutDamage>& info) { return std::string(info.param.name); });

TEST_F(LoginTest, AnEmptyFileOfRememberedUsersIsKeptAsideAndSaid) {
  RememberUser(/*withPassword=*/false);
  constexpr char kUsers[] = "config/TovekAppData.qdf";
  // Comes after RememberUser(), so that the empty file is what start-up finds.
  WriteFile(kUsers, "");
  std::vector<std::string> boxes;
  const os::MessageBoxHandler before = os::SetMessageBoxHandler([&](const os::SystemBox& box) {
    boxes.push_back(box.text);
    return os::BoxAnswer::kOk;
  });
  Begin();
  os::SetMessageBoxHandler(before);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], testing::HasSubstr("TovekAppData.qdf is damaged, so Tovek starts without "
                                           "it.\nThe damaged file has been kept as "));
  EXPECT_TRUE(std::filesystem::exists(std::string(kUsers) + ".damaged"));
}

TEST_F(LoginTest, EveryFailureSaysWhyAndLetsTheUserTryAgain) {
  RememberUser(/*withPassword=*/false);
  Begin();
  const struct {
    EngineCode code;
    bool atOnce;
    const char* text;
  } failures[] = {
      {EngineCode::kLoginRefused, true, "#Tovek_ErrorLoginFailed"},
      {EngineCode::kUnknown, true, "#Tovek_ErrorLoginFailed"},
      {EngineCode::kUnknown, false, "#Tovek_ErrorLoginFailed"},
      {EngineCode::kCannotConnect, true, "#Tovek_ErrorCouldNotConnect"},
      {EngineCode::kCannotConnect, false, "#Tovek_ErrorCouldNotConnect"},
      {EngineCode::kAccountDisabled, false, "#Tovek_ErrorAccountDisabled"},
  };
  // Covers calls that fail as they are started and calls that fail later. The disabled account has
  // to stay last, because the checks after the loop look at what its refusal leaves: an empty name
  // with the focus, where a wrong password leaves the focus in PasswordEdit.
  for (const auto& [code, atOnce, text] : failures) {
    atOnce ? engine.FailToStart(TovekLogin, code) : engine.Fail(TovekLogin, code);
    SubmitPassword("secret");
    EXPECT_EQ(AnswerNextBox(), TextOf(text));
    ASSERT_EQ(ShownBox(), nullptr);
  }
  EXPECT_EQ(Entry("UserNameEdit").GetText(), "");
  EXPECT_TRUE(Entry("UserNameEdit").HasFocus());
}

TEST_F(LoginTest, ClosingTheDialogAbortsTheLogInAndQuits) {
  RememberUser(/*withPassword=*/false);
  Begin();
  engine.Hold(TovekLogin);
  SubmitPassword("secret");
  // Brings the dialog up to date at once, as no frame runs before the button is checked.
  LoginDialog()->InvalidateLayout(/*layoutNow=*/true);
  EXPECT_FALSE(CanLogIn());

  PressKeys({KeyCode::kLeftAlt, KeyCode::kF4});
  EXPECT_FALSE(IsRunning());
  EXPECT_FALSE(StartupSucceeds());
  // Closing has to abort the held call, not leave it pending.
  EXPECT_EQ(engine.PendingCount(), 0);
}

TEST_F(LoginTest, TheLoginSwitchNeedsNoTyping) {
  engine.CreateAccount();
  // The switch is taken in capitals too, and no user has been remembered here, so name and
  // password come from the arguments alone.
  Begin({"-LOGIN", ScriptedEngine::kUser, ScriptedEngine::kPassword});
  EXPECT_TRUE(StartupSucceeds());
}

TEST_F(LoginTest, ARememberedPasswordLogsOnByItself) {
  RememberUser(/*withPassword=*/true);
  // Neither argument form may start a typed log-in: the first merely contains "-login" inside a
  // path, and the second has a name but no password. The remembered user is set instead.
  Begin({"/games/-login/bob", "-login", "bob"});
  EXPECT_TRUE(StartupSucceeds());
  EXPECT_THAT(engine.Calls(TovekSetUser), ElementsAre(ScriptedEngine::kUser));
  EXPECT_EQ(engine.CallCount(TovekLogin), 0);
}

TEST_F(LoginTest, AFailedLogOnFallsBackToTheDialogWithoutAWord) {
  RememberUser(/*withPassword=*/true);
  engine.FailToStart(TovekSetUser, EngineCode::kCannotConnect);
  Begin();
  ASSERT_TRUE(RunStartupUntil(LoginDialog));
  // The dialog is the sole window, so the failure was not reported in a box; the name is still
  // filled in.
  EXPECT_THAT(ShownWindows(), ElementsAre(LoginDialog()));
  EXPECT_EQ(Entry("UserNameEdit").GetText(), ScriptedEngine::kUser);
}

// Without a remembered password there is nothing to go on with offline, so start-up ends after the
// box.
TEST_F(LoginTest, OfflineNobodyCanLogIn) {
  RememberUser(/*withPassword=*/false);
  engine.SetOfflineStatus(EngineOfflineStatus::kOffline);
  Begin();
  EXPECT_EQ(AnswerNextBox(), TextOf("#Tovek_InOfflineModeButNeedToLogIn"));
  EXPECT_FALSE(StartupSucceeds());
  EXPECT_TRUE(over);
}

class ShellLookTest : public LoginTest {
 protected:
  ShellLookTest() : LoginTest(Fonts::kReal) {}
};

TEST_F(ShellLookTest, TheWindowsAreComplete) {
  RememberUser(/*withPassword=*/false);
  Begin();
  Type(ScriptedEngine::kPassword);
  ExpectComplete(*LoginDialog(), "login");
  PressKey(KeyCode::kEnter);
  ASSERT_TRUE(StartupSucceeds());
  ExpectComplete(*ShownWindow<ProgressBox>(), "startup-progress");
  // The progress box outlives start-up here, so it is closed before the next window is looked at.
  ShownWindow<ProgressBox>()->Close();

  auto* menu = new CTovekRootDialog;
  menu->Activate();
  ExpectComplete(*menu, "root-dialog");
  // Closing the root dialog is what brings up the tray hint.
  menu->Close();
  ExpectComplete(*ShownWindow<CNotifyTrayHintDialog>(), "tray-hint");
}

}  // namespace
}  // namespace test
