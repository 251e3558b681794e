/*
 * Tests the option pages of the settings dialog: what each control shows for a stored value and
 * what OK writes back. A typical round stores a client value, opens a page, picks something,
 * presses OK and reads the value again. Values last from one round to the next within a test, so
 * the order of the rounds matters. The final fixture runs offline and creates a settings module of
 * its own.
 */
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shell/root/TovekRootDialog.h"
#include "host/os/desktop/DesktopEntry.h"
#include "host/os/files/Folders.h"
#include "skarl2/controls/menus/Menu.h"
#include "skarl2/controls/text/ComboBox.h"
#include "tests/TovekUI/accounts/settings/SettingsTest.h"
#include "tests/support/FileSizeLimit.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;

// Reads the texts from the menu without activating anything. A text's position in the result is
// also its menu id, which Choose relies on.
std::vector<std::string> ItemsOf(Panel& page, std::string_view comboName) {
  const Menu& menu = *Find<ComboBox>(page, comboName).GetMenu();
  std::vector<std::string> items;
  for (int id = 0; id < menu.GetItemCount(); ++id)
    items.push_back(menu.GetMenuItem(id)->GetText());
  return items;
}

// Picks the item as a user would, by opening the combo and clicking. An unknown text fails the
// test, but ASSERT_NE leaves only this helper, so the caller carries on.
void Choose(Panel& page, std::string_view comboName, std::string_view text) {
  const std::vector<std::string> items = ItemsOf(page, comboName);
  const auto item = std::ranges::find(items, text);
  ASSERT_NE(item, items.end()) << text;
  ComboBox& combo = Find<ComboBox>(page, comboName);
  Click(combo);
  Click(*combo.GetMenu()->GetMenuItem(static_cast<int>(item - items.begin())));
}

using OptionPagesTest = SettingsTest;

TEST_F(OptionPagesTest, EveryPageIsComplete) {
  for (const Page page : {kAccount, kMessages, kInternet, kInterface, kLanguage}) {
    Open(page);
    ExpectComplete(*Dialog(), "settings-page" + std::to_string(page));
  }
}

TEST_F(OptionPagesTest, OnlyOKStoresTheSwitches) {
  // Changes one switch on each of two pages before either is stored, so a single OK or Cancel has
  // to cover both.
  const auto flipAll = [this] {
    Click(Open(kAccount), "NoPersonalInfoCheck");
    Dialog()->GetPropertySheet()->ChangeActiveTab(kMessages);
    Settle();
    Click(*Dialog(), "NotifyMyGamesCheck");
  };
  const auto stored = [] {
    return std::array{ClientValue("NoSavePersonalInfo").GetInt(),
                      ClientValue("NotifyMyGames").GetInt(),
                      ClientValue("NotifyAvailableGames").GetInt()};
  };
  flipAll();
  Click(*Dialog(), "CancelButton");
  // Cancel writes nothing at all, not even the defaults of switches left alone.
  EXPECT_THAT(stored(), testing::Each(std::nullopt));
  flipAll();
  PressOK();
  // The first switch went on and the second off. The third was not touched, but OK stores its
  // default of 1 as well.
  EXPECT_THAT(stored(), ElementsAre(1, 0, 1));
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(ShownBox(), nullptr);

  EXPECT_EQ(Open(kMessages).GetControlInt("NotifyMyGamesCheck", -1), 0);
  // Suspending the modules closes the dialog that the line above left open.
  GetModuleLoader().SuspendModules();
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(OptionPagesTest, AStoredRateIsRoundedUpToAListedOne) {
  // 3500 is a listed rate and stays. 4000 falls between two and moves up to 5000. 20001 is above
  // the highest, so the combo is blank and OK writes 7500.
  const struct {
    const char* stored;
    std::string shown;
    const char* written;
  } cases[] = {
      {"3500", TextOf("#TovekUI_Modem_56k"), "3500"},
      {"4000", TextOf("#TovekUI_ISDN_112k"), "5000"},
      {"20001", "", "7500"},
      {"20000", TextOf("#TovekUI_LAN_T1_1M"), "20000"},
  };
  for (const auto& [stored, shown, written] : cases) {
    ClientValue("Rate").SetString(stored);
    EXPECT_EQ(Open(kInternet).GetControlString("InternetSpeed"), shown);
    PressOK();
    EXPECT_EQ(ClientValue("Rate").GetString(), written);
  }
  // Again above the list, but this time the user picks a rate, and that one is stored.
  ClientValue("Rate").SetString("30000");
  Choose(Open(kInternet), "InternetSpeed", TextOf("#TovekUI_LAN_T1_1M"));
  PressOK();
  EXPECT_EQ(ClientValue("Rate").GetString(), "20000");
}

TEST_F(OptionPagesTest, TheLowestRateOpensTheInternetPageOnce) {
  constexpr int kAnsweredSurvey = 2;
  ClientValue("Rate").SetString("1500");
  ClientValue("SurveyVersionToken").SetInt(kAnsweredSurvey);
  os::SetArguments({"tovek"});
  startup.RunPostLoginTasks();
  Wait(200);
  // The question must lie on top of the settings dialog that opened along with it.
  EXPECT_EQ(ShownWindows().back(), ShownBox());
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_InternetSpeed_Text"));
  ASSERT_NE(Dialog(), nullptr);
  PropertySheet& sheet = *Dialog()->GetPropertySheet();
  EXPECT_EQ(sheet.GetActivePageNum(), kInternet);

  // Leaves another page active, so that the checks below can tell a return to the last page from a
  // fresh jump to the Internet page.
  sheet.ChangeActiveTab(kMessages);
  PressOK();
  startup.RunPostLoginTasks();
  EXPECT_EQ(ShownBox(), nullptr);
  GetSettingsModule().Activate();
  // The sheet is the one from before OK, so this relies on the dialog object outliving its
  // closing.
  EXPECT_EQ(sheet.GetActivePageNum(), kMessages);
}

TEST_F(OptionPagesTest, OnlineTheLanguageCanBeChangedAndNoHintSaysOtherwise) {
  Panel& page = Open(kLanguage);
  EXPECT_TRUE(FindControl(page, "LanguageCombo").IsEnabled());
  EXPECT_FALSE(IsShown(FindControl(page, "OfflineHintLabel")));
}

TEST_F(OptionPagesTest, ANewLanguageIsStoredAndOffersARestart) {
  // The stored name is matched without regard to case. As nothing was changed, OK must not offer a
  // restart.
  ClientValue("Language").SetString("KOREANA");
  EXPECT_EQ(Open(kLanguage).GetControlString("LanguageCombo"), TextOf("#TovekUI_Korean"));
  PressOK();
  EXPECT_EQ(ShownBox(), nullptr);

  // An unknown name falls back to English in the combo.
  ClientValue("Language").SetString("elvish");
  EXPECT_EQ(Open(kLanguage).GetControlString("LanguageCombo"), TextOf("#TovekUI_English"));
  Choose(*Dialog(), "LanguageCombo", TextOf("#TovekUI_German"));
  PressOK();
  // Cancel turns down the restart only; the new language is stored all the same.
  EXPECT_EQ(AnswerBox("CancelButton"), TextOf("#Tovek_MustRestart_Language"));
  EXPECT_EQ(GetLanguage(), "german");
  EXPECT_TRUE(IsRunning());

  Choose(Open(kLanguage), "LanguageCombo", TextOf("#TovekUI_French"));
  PressOK();
  ExpectComplete(*ShownBox(), "settings-restart");
  AnswerBox();
  EXPECT_FALSE(IsRunning());
  EXPECT_TRUE(GetModuleLoader().IsRestartRequested());
}

TEST_F(OptionPagesTest, TheChosenDefaultWindowIsTheOneThatOpens) {
  PropertyPage& page = Open(kInterface);
  EXPECT_EQ(page.GetControlString("FavoriteWindowCombo"), TextOf("#TovekUI_Tovek_Menu"));
  Choose(page, "FavoriteWindowCombo", TextOf("#App_Games"));
  PressOK();
  startup.DispatchURL("tovek://open/main");
  EXPECT_NE(ShownWindow<CGamesDialog>(), nullptr);
  EXPECT_EQ(ShownWindow<CTovekRootDialog>(), nullptr);

  EXPECT_EQ(Open(kInterface).GetControlString("FavoriteWindowCombo"), TextOf("#App_Games"));
  // Uses the page from the first Open, so reopening the dialog must bring back the same page
  // object.
  Choose(page, "FavoriteWindowCombo", TextOf("#TovekUI_Tovek_Menu"));
  PressOK();
  // The token is stored and not the text it stands for, so the setting does not depend on the
  // language of the client.
  EXPECT_EQ(ClientValue("TovekDefaultDialog").GetString(), "#TovekUI_Tovek_Menu");
  startup.DispatchURL("tovek://open/main");
  EXPECT_NE(ShownWindow<CTovekRootDialog>(), nullptr);
}

TEST_F(OptionPagesTest, OnlyVisibleFoldersAreOfferedAsSkins) {
  // Only Night qualifies: .hidden starts with a dot, and readme.txt is a file, not a folder.
  for (const char* file : {"skins/Night/a.res", "skins/.hidden/a.res", "skins/readme.txt"})
    WriteFile(file, "");
  PropertyPage& page = Open(kInterface);
  EXPECT_THAT(ItemsOf(page, "SkinCombo"),
              ElementsAre(TextOf("#TovekUI_Skins_DefaultSkin"), "Night"));
  Choose(page, "SkinCombo", "Night");
  PressOK();
  EXPECT_EQ(ClientValue("Skin").GetString(), "Night");

  // A stored skin is found whatever its case. One whose folder is gone falls back to the default,
  // which OK stores as an empty string.
  ClientValue("Skin").SetString("NIGHT");
  EXPECT_EQ(Open(kInterface).GetControlString("SkinCombo"), "Night");
  ClientValue("Skin").SetString("gone");
  Open(kInterface);
  PressOK();
  EXPECT_EQ(ClientValue("Skin").GetString(), "");
}

TEST_F(OptionPagesTest, StartingWithTheDesktopMakesAndRemovesAnAutostartEntry) {
  const RegistryValue run(
      R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run\Tovek)");
  const std::filesystem::path file = os::ConfigHome() / "autostart/tovek.desktop";
  // The space in the path shows whether it is kept together: it is quoted in the Run value and
  // comes back whole as the target of the desktop entry.
  ClientValue("TovekExe").SetString("/opt/My Games/tovek");
  Click(Open(kInterface), "AutoLaunchCheck");
  PressOK();
  // The Run value holds the path with backslashes, while the desktop entry has it with forward
  // slashes.
  EXPECT_EQ(run.GetString(), R"("\opt\My Games\tovek" -silent)");
  const std::optional<os::DesktopEntry> entry = os::ReadDesktopEntry(file);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->target, "/opt/My Games/tovek");
  EXPECT_EQ(entry->arguments, "-silent");

  // The box opens ticked this time, so the same click clears it. The Run value is then emptied,
  // and the autostart file is deleted.
  Click(Open(kInterface), "AutoLaunchCheck");
  PressOK();
  EXPECT_EQ(run.GetString(), "");
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(OptionPagesTest, WithoutThePublishedPathTheAutostartEntryNamesThisProgram) {
  // TovekExe has not been set in this test, so the entry falls back to the path of the running
  // program.
  Click(Open(kInterface), "AutoLaunchCheck");
  PressOK();
  EXPECT_EQ(Dialog(), nullptr);
  const std::optional<os::DesktopEntry> entry =
      os::ReadDesktopEntry(os::ConfigHome() / "autostart/tovek.desktop");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->target, os::ExecutablePath());
}

TEST_F(OptionPagesTest, OnAFullDiskTheSettingsStayOpenAsTheUserLeftThemAndSaySo) {
  const RegistryValue run(
      R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run\Tovek)");
  ClientValue("TovekExe").SetString("/opt/tovek");
  PropertyPage& page = Open(kInterface);
  Click(page, "AutoLaunchCheck");
  {
    // With files limited to one byte, saving fails as it would on a full disk. The limit ends with
    // this block, so the steps after it can write again.
    const FileSizeLimit fullDisk(1);
    PressOK();
    Settle();
  }
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_SettingsNotSaved_Info"));
  ASSERT_TRUE(Dialog());
  ExpectComplete(*Dialog(), "settings-not-saved");
  // The tick the user made stays on the page, although the Run value was not set.
  EXPECT_EQ(page.GetControlInt("AutoLaunchCheck"), 1);
  EXPECT_EQ(run.GetString().value_or(""), "");

  // Nothing is changed before this second OK, so the dialog must still know that the setting has
  // to be written.
  PressOK();
  Settle();
  EXPECT_EQ(ShownBox(), nullptr);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(run.GetString(), R"("\opt\tovek" -silent)");
}

using OfflineSettingsTest = LoggedOutClientTest;

TEST_F(OfflineSettingsTest, NeitherTheAccountNorTheLanguageCanBeChanged) {
  // Logs in before going offline: the page needs an account whose controls it can then disable.
  LogIn();
  GoOffline();
  CSettingsSkarlModule module;
  // The module refuses to open until it has been linked. An empty list of other modules is enough.
  EXPECT_FALSE(module.Activate());
  module.LinkModules({});
  ASSERT_TRUE(module.Activate());
  Settle();
  for (const char* name :
       {"ChangeContactEmailButton", "ChangePasswordButton", "Button1", "LanguageCombo"}) {
    EXPECT_FALSE(FindControl(*ShownWindow<CDialogSettings>(), name).IsEnabled()) << name;
  }
  // The counterpart of the online test, where the language can be changed and this hint is hidden.
  EXPECT_TRUE(FindControl(*ShownWindow<CDialogSettings>(), "OfflineHintLabel").IsVisible());
}

}  // namespace
}  // namespace test
