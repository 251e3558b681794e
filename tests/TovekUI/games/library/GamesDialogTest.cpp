/*
 * Checks the library window: how games and mods are sorted into sections, what the context menu
 * offers, how shortcuts are named, and when the list is read again. The helpers find a row by its
 * shown name and act on it with mouse and keyboard, as a player would. The later tests follow data
 * from the scripted engine through the document, which a refresh fills, to the rows. They count
 * engine calls to show how much was asked, and compare item ids and a hand-made mark to show which
 * rows were left alone.
 */
#include <filesystem>
#include <functional>

#include "Interfaces/Text.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shell/modules/GamesUIModule.h"
#include "TovekUI/shell/root/TovekRootDialog.h"
#include "TovekUI/shell/startup/Notifications.h"
#include "TovekUI/shell/startup/TovekStartup.h"
#include "host/os/desktop/DesktopEntry.h"
#include "skarl2/controls/lists/SectionedListPanel.h"
#include "skarl2/controls/menus/Menu.h"
#include "skarl2/controls/wizards/WizardPanel.h"
#include "tests/support/client/ClientTest.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace sample;
using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The numbers are compared with GetItemSection, so they have to agree with the library's own
// section ids.
enum Section { kComingSoon = 0, kJustReleased = 1, kMyGames = 2, kTools = 4, kMods = 5 };

class GamesDialogTest : public ClientTest {
 protected:
  using ClientTest::ClientTest;

  void SetUp() override {
    ClientTest::SetUp();
    // A fixed place keeps clicks and menu positions repeatable, and the window has to be active
    // because the keyboard test sends keys without clicking first.
    Library().SetBounds(100, 20, 360, 720);
    Library().Activate();
    Settle();
  }

  SectionedListPanel& List() { return Find<SectionedListPanel>(Library(), "GamesList"); }
  Menu& ContextMenu() { return Find<Menu>(Library(), "GamesContextMenu"); }

  // Names come in the order of the rows on the screen, so ElementsAre checks the sorting too.
  std::vector<std::string> Rows(Section section) {
    std::vector<std::string> names;
    for (int row = 0; row < List().GetItemCount(); ++row) {
      const int item = List().GetItemIDFromRow(row);
      if (List().GetItemSection(item) == section) {
        names.push_back(List().GetItemData(item)->GetString("GameName"));
      }
    }
    return names;
  }

  // Returns the item's id, not its row. The row changes when the list is sorted anew, while an
  // unchanged id shows that an entry was kept. A missing name throws, which ends the test with
  // that name in the message.
  int ItemOf(std::string_view name) {
    for (int row = 0; row < List().GetItemCount(); ++row) {
      const int item = List().GetItemIDFromRow(row);
      if (List().GetItemData(item)->GetString("GameName") == name) return item;
    }
    throw std::runtime_error("no row is named " + std::string(name));
  }

  Point PlaceOf(std::string_view name) {
    const Rect cell = List().GetCellBounds(ItemOf(name), 1).value();
    return {cell.x + 40, cell.Center().y};
  }

  // The names of the items, those that are disabled in brackets.
  std::vector<std::string> OpenMenu(std::string_view name) {
    // A menu left open by an earlier call is closed first, so that the right click reaches the
    // list.
    if (ContextMenu().IsVisible()) PressKey(KeyCode::kEscape);
    Click(List(), PlaceOf(name), MouseCode::kRight);
    EXPECT_TRUE(ContextMenu().IsVisible());
    std::vector<std::string> items;
    for (int i = 0; i < ContextMenu().GetItemCount(); ++i) {
      const MenuItem& item = *ContextMenu().GetMenuItem(i);
      const std::string itemName(item.GetName());
      items.push_back(item.IsEnabled() ? itemName : '(' + itemName + ')');
    }
    return items;
  }

  void Choose(std::string_view row, std::string_view item) {
    OpenMenu(row);
    Click(ContextMenu(), item);
  }

  // Mods live in folders below the directory of kModHost, whether or not that game is installed.
  void AddMod(const std::string& folder, std::string_view description) {
    WriteFile(fs::path(Game(kModHost).GetAppDir()) / folder / "liblist.gam", description);
    Refresh();
  }

  void Post(KeyValuesPtr message) {
    Root().PostMessage(&Library(), std::move(message));
    Settle();
  }
};

TEST_F(GamesDialogTest, TheKeyboardReachesAGamesMenu) {
  const int item = ItemOf("Lantern Tide");
  // The number of rows bounds the key presses, so a row that cannot be reached fails the test
  // instead of hanging it.
  for (int row = 0; row < List().GetItemCount() && List().GetSelectedItem() != item; ++row)
    PressKey(KeyCode::kDown);
  PressKey(KeyCode::kSpace);
  ASSERT_TRUE(ContextMenu().IsVisible());

  PressKey(KeyCode::kDown);
  PressKey(KeyCode::kEnter);
  EXPECT_TRUE(ShownWindow<WizardPanel>()) << "the first item installs the game";
}

TEST_F(GamesDialogTest, GamesAreListedByStateWithInstalledOnesFirst) {
  EXPECT_THAT(Rows(kMyGames), ElementsAre("Lantern Tide", "Ember Hollow"));
  EXPECT_THAT(Rows(kJustReleased), ElementsAre("Skyward Freight"));
  EXPECT_THAT(Rows(kTools), ElementsAre("Hollow Workshop"));
  // The image index is twice the app id plus 1 when the game is ready and plus 2 when it is not.
  // For id 70 that is 142 here and 141 after the install below.
  EXPECT_EQ(List().GetItemData(ItemOf("Ember Hollow"))->GetInt("GameImage"), 2 * kModHost + 2);

  // Own changes only the engine. The Install that follows brings the library up to date with both
  // purchases.
  engine.Own(kJustReleasedGame);
  engine.Own(kPreorderOrPreload);
  Install(kModHost);
  EXPECT_THAT(Rows(kMyGames), ElementsAre("Ember Hollow", "Lantern Tide", "Skyward Freight"));
  EXPECT_THAT(Rows(kJustReleased), IsEmpty());
  EXPECT_THAT(Rows(kComingSoon), testing::Contains("Glass Orchard: First Frost"));
  EXPECT_EQ(List().GetItemData(ItemOf("Ember Hollow"))->GetInt("GameImage"), 2 * kModHost + 1);
  EXPECT_THAT(ShownText(Library()), HasSubstr("My games (alice)"));
}

TEST_F(GamesDialogTest, ModsAreFoldersWithADescription) {
  // The first line has another key that only begins with `game`. The second counts despite its
  // capitals, the text after `//` is dropped, and the later `game` no longer changes the title.
  AddMod("a", "gamex \"No\"\r\nGAME  \"Titled\" // \"x\"\r\ngame \"Second\"");
  // The quote never closes, so there is no title and the folder's name stands in for it.
  AddMod("b", "game \"unclosed");
  AddMod(".hidden", "game \"Hidden\"");
  // The folder belongs to a game that has a row of its own, so it must not appear as a mod as
  // well.
  AddMod(std::string(Game(kFreeGame).GetGameDir()), "game \"A listed game\"");
  // A folder without liblist.gam is no mod.
  WriteFile(fs::path(Game(kModHost).GetAppDir()) / "c/readme.txt", "");
  Refresh();
  EXPECT_THAT(Rows(kMods), ElementsAre("Titled", "b"));
  EXPECT_EQ(ClientValue("ModInstallPath").GetString(), Game(kModHost).GetAppDir());
}

TEST_F(GamesDialogTest, ADoubleClickLaunchesAGameOrItsMod) {
  Install(kModHost);
  AddMod("Deep Mine", "game \"Mine\"");
  DoubleClick(List(), PlaceOf("Ember Hollow"));
  // Waits until the library is the only window left, that is until the launch dialog has closed.
  ASSERT_TRUE(WaitUntil([] { return ShownWindows().size() == 1; }));
  Choose("Mine", "RunGame");
  ASSERT_TRUE(WaitUntil([] { return ShownWindows().size() == 1; }));
  // A mod runs as its host, 70, with its folder after `-game`. The space in the folder's name
  // makes the quotes necessary.
  EXPECT_THAT(engine.Calls(TovekLaunchApp), ElementsAre("70, 0, ", "70, 0, -game \"Deep Mine\""));
}

TEST_F(GamesDialogTest, TheMenuOffersWhatTheRowAllows) {
  Install(kFreeGame);
  AddMod("mine", "");
  EXPECT_THAT(OpenMenu("Lantern Tide"),
              ElementsAre("RunGame", "UpdateNews", "CreateDesktopShortcut", "Manual", "BackupGame",
                          "Properties"));
  EXPECT_THAT(OpenMenu("mine"), ElementsAre("RunGame", "UpdateNews", "CreateDesktopShortcut"));
  // The item keeps the name RunGame, but its text reads Install, because the mod's host is not
  // installed in this test.
  EXPECT_THAT(ShownText(ContextMenu()), HasSubstr("Install"));
  EXPECT_THAT(OpenMenu("Glass Orchard: First Frost"),
              ElementsAre("Purchase", "UpdateNews", "Download"));
  EXPECT_THAT(ShownText(ContextMenu()), HasSubstr("Pre-order"));
  Choose("Lantern Tide", "Manual");
  EXPECT_THAT(openedOutside, ElementsAre("https://lantern-tide.example/manual"));

  // Once owned, the game loses its Purchase item. Going offline then disables what needs the
  // network.
  engine.Own(kPreorderOrPreload);
  GoOffline();
  EXPECT_THAT(OpenMenu("Glass Orchard: First Frost"), ElementsAre("(UpdateNews)", "(Download)"));
  EXPECT_THAT(OpenMenu("Ember Hollow"),
              ElementsAre("(RunGame)", "(UpdateNews)", "CreateDesktopShortcut", "Properties"));
  // This game is installed, so it can be run offline, unlike Ember Hollow above.
  EXPECT_EQ(OpenMenu("Lantern Tide").front(), "RunGame");
}

TEST_F(GamesDialogTest, NearTheCornerTheMenuOpensUpAndLeft) {
  Library().SetPos(900, 560);
  Settle();
  OpenMenu("Skyward Freight");
  // The right click left the cursor where the menu was asked for. There is no room below or to the
  // right of it, so this point becomes the menu's lower right corner.
  const Point cursor = GetInput()->GetCursorPos();
  EXPECT_EQ(ContextMenu().GetBounds().Right(), cursor.x);
  EXPECT_EQ(ContextMenu().GetBounds().Bottom(), cursor.y);
}

TEST_F(GamesDialogTest, AShortcutStaysOnTheDesktopWhateverItsTitle) {
  AddMod("deep mine", "game \"../Mine: Two\"");
  // Used as a file name unchanged, this title would climb out of the desktop folder. The
  // characters that make it a path are dropped, which leaves `Mine Two`.
  Choose("../Mine: Two", "CreateDesktopShortcut");
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_CreateShortcut_Info"));
  // Asked for under a `.lnk` name, although the file on the disk ends in `.desktop`, as the next
  // test shows.
  const auto shortcut =
      GetSystem()->GetShortcutTarget((HomeFolder() / "Desktop/Mine Two.lnk").string());
  ASSERT_TRUE(shortcut);
  EXPECT_EQ(shortcut->arguments, "-applaunch 70 -game \"deep mine\"");
  EXPECT_TRUE(fs::exists(shortcut->icon));

  // A plain file now bears the folder's name, so the shortcut cannot be written and the failure
  // has to be told.
  fs::remove_all(HomeFolder() / "Desktop");
  WriteFile(HomeFolder() / "Desktop", "in the way");
  Choose("Lantern Tide", "CreateDesktopShortcut");
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_CreateShortcut_FailedInfo"));
}

TEST_F(GamesDialogTest, ALongNameInLettersOfSeveralBytesIsCutAtALetterOnlyInTheFileName) {
  std::string title;
  // Makes 137 * 3 = 411 bytes, well over the 255 that a file name may commonly have.
  for (int letter = 0; letter < 137; ++letter)
    title += "雪";  // Three bytes each.
  AddMod("snow", "game \"" + title + "\"");
  Choose(title, "CreateDesktopShortcut");
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_CreateShortcut_Info"));

  const std::vector<fs::path> files(fs::directory_iterator(HomeFolder() / "Desktop"), {});
  ASSERT_EQ(files.size(), 1u);
  const std::string fileName = files[0].filename();
  // The ending takes 8 bytes and leaves 247. That holds 82 whole letters, 246 bytes; a cut at
  // exactly 247 would split the 83rd. The title inside the entry stays whole.
  EXPECT_EQ(fileName, std::string(text::Truncate(title, 255 - 8)) + ".desktop");
  const std::optional<os::DesktopEntry> entry = os::ReadDesktopEntry(files[0]);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->name, title);
}

TEST_F(GamesDialogTest, TheAccountIsRefreshedWhileAPurchaseIsPending) {
  bool isPending = true;
  // The pre-order is pending throughout, even at the end where no refresh may happen, so it must
  // not count as a purchase to wait for. `isPending` is captured by reference, so changing it
  // later changes the answers.
  engine.Replace(TovekIsSubscribed, [&](int32_t id, bool* subscribed, bool* pending, EngineError*) {
    *subscribed = false;
    *pending = id == kPreorderSubscription || (isPending && id == kPaidGameSubscription);
    return true;
  });
  // One second more than ten minutes, so a timer of that length has surely run out.
  const auto waitTenMinutes = [] {
    Automation().AdvanceClock(601'000);
    Settle();
  };
  Refresh();
  Post(MakeKeyValues("RefreshAccountInfoIfPending", "repeat", 1));
  GetTovekDoc().RefreshAfterLogin();
  waitTenMinutes();
  EXPECT_EQ(engine.CallCount(TovekRefreshAccountInfo), 2);

  isPending = false;
  Refresh();
  waitTenMinutes();
  // Zero although two calls were counted above: the count has started afresh since, and with
  // nothing left to wait for no further call was made.
  EXPECT_EQ(engine.CallCount(TovekRefreshAccountInfo), 0);
}

TEST_F(GamesDialogTest, WithoutADefaultModuleTheTrayOpensOneRootDialog) {
  Post(MakeKeyValues("NotifyTrayIconDblClicked"));
  Post(MakeKeyValues("ShowSettingsPage"));
  EXPECT_TRUE(ShownWindow<CTovekRootDialog>());
  // The library and a single root dialog: the second message reuses the one that the first opened.
  EXPECT_EQ(ShownWindows().size(), 2u);
}

class GamesDialogLookTest : public GamesDialogTest {
 protected:
  GamesDialogLookTest() : GamesDialogTest(Fonts::kReal) {}
};

TEST_F(GamesDialogLookTest, NothingIsMissing) {
  Install(kFreeGame);
  AddMod("nightshift", "game \"Night Shift\"");
  Library().SetSize(384, 486);
  Settle();
  Click(List(), PlaceOf("Lantern Tide"));
  ExpectComplete(Library(), "library");
  OpenMenu("Lantern Tide");
  ExpectComplete(Library(), "library-menu");
}

using LibraryOpeningTest = ClientTest;

TEST_F(LibraryOpeningTest, EachOpeningReadsTheListOnce) {
  // Gets the library before anything is counted, so that whatever this costs stays out of the
  // numbers.
  Library();
  // Forgets earlier calls, runs the action to its end and returns how many looks at games it took.
  // `reading` below is the price of one full read, by which the openings are measured.
  const auto countReads = [this](const std::function<void()>& action) {
    engine.ForgetCalls();
    action();
    Settle();
    return engine.CallCount(TovekGetAppUpdateStats);
  };
  // Right after a refresh the caches are taken as it read them, and a change since makes each
  // game's look ask the engine, which counts the looks.
  const int reading = countReads([this] {
    GetTovekDoc().NoteGamesChanged();
    Library().ReadGamesList();
  });
  EXPECT_GT(reading, 0);
  const auto openAfterRefresh = [] {
    GetTovekDoc().RefreshAfterLogin();
    GetTovekDoc().NoteGamesChanged();
    GetGamesUIModule().Activate();
  };
  // The opening finds both a refresh and a noted change, either of which calls for a read, and
  // still has to make do with one.
  EXPECT_EQ(countReads(openAfterRefresh), reading);
  EXPECT_EQ(countReads([] { GetGamesUIModule().Activate(); }), 0) << "nothing changed";
  // Each game is looked at once, though the rows are first found in step and then read anew.
  const auto openAfterAChangeAndAMod = [] {
    GetTovekDoc().NoteGamesChanged();
    WriteFile(fs::path(GetTovekDoc().FindGame(kModHost)->GetAppDir()) / "nightshift/liblist.gam",
              "game \"Night Shift\"");
    GetGamesUIModule().Activate();
  };
  EXPECT_EQ(countReads(openAfterAChangeAndAMod), reading);
}

// The subscriptions are those that the refresh read, and a game whose state alone makes it look
// ready is not asked about at all, once a change since the refresh has the others asked about.
TEST_F(LibraryOpeningTest, AReadAsksTheEngineOnlyWhatTheDocumentCannotTell) {
  Library();
  engine.ForgetCalls();
  // Without a noted change the read would ask nothing at all, and the two checks for absence at
  // the end would hold for no reason. That kFreeGame was asked about rules this out.
  GetTovekDoc().NoteGamesChanged();
  Library().ReadGamesList();
  EXPECT_EQ(engine.CallCount(TovekIsAppSubscribed), 0);
  std::vector<int> asked;
  // A recorded call is the text of its arguments, which starts with the app id.
  for (const std::string& call : engine.Calls(TovekGetAppUpdateStats))
    asked.push_back(text::ParseInt(call));
  EXPECT_THAT(asked, testing::Contains(kFreeGame));
  EXPECT_THAT(asked, testing::Not(testing::Contains(kJustReleasedGame)));
  EXPECT_THAT(asked, testing::Not(testing::Contains(kComingSoonGame)));
}

// Until something changes, the caches are as the refresh read them: a read of the list right after
// one asks the engine nothing about them, and its rows are those that asking would have made, with
// a game loaded whole, one begun and one not, online and offline.
TEST_F(GamesDialogTest, AReadAfterARefreshTakesTheCachesAsItReadThem) {
  // These calls go to the engine alone, past the fixture's own Install. The document learns of
  // them from the refresh inside the loop.
  engine.Install(kTool);
  engine.BeginInstall(kJustReleasedGame);
  // Takes down what a row shows: its name, section, image and availability. Two such lists can
  // then be compared as a whole.
  const auto shown = [this] {
    std::vector<std::tuple<std::string, int, int, bool>> rows;
    for (int row = 0; row < List().GetItemCount(); ++row) {
      const int item = List().GetItemIDFromRow(row);
      const KeyValues& data = *List().GetItemData(item);
      rows.emplace_back(data.GetString("GameName"), List().GetItemSection(item),
                        data.GetInt("GameImage"), data.GetBool("available"));
    }
    return rows;
  };
  for (const EngineOfflineStatus status :
       {EngineOfflineStatus::kOnline, EngineOfflineStatus::kOffline}) {
    SCOPED_TRACE(static_cast<int>(status));
    engine.SetOfflineStatus(status);
    // The state has to be loaded before the refresh, so that the refresh reads the caches under
    // this status.
    GetTovekDoc().LoadOfflineState();
    GetTovekDoc().RefreshAfterLogin();
    engine.ForgetCalls();
    Library().ReadGamesList();
    EXPECT_EQ(engine.CallCount(TovekGetAppCacheSize), 0);
    EXPECT_EQ(engine.CallCount(TovekGetAppUpdateStats), 0);
    const auto asRead = shown();
    // Makes the same read ask the engine this time. The check on the call count proves that it
    // did, and so that the two lists come from different sources.
    GetTovekDoc().NoteGamesChanged();
    Library().ReadGamesList();
    EXPECT_GT(engine.CallCount(TovekGetAppUpdateStats), 0);
    EXPECT_EQ(asRead, shown());
  }
}

// A refresh that reads the same games in the same order has the library look only at those that
// it read otherwise: a row that it had no news of is left as it was, here one marked by hand.
// Once the games differ, every row is read again.
TEST_F(GamesDialogTest, ARefreshLooksOnlyAtTheGamesThatItReadOtherwise) {
  // Changes the name in the row alone, while the document still says Ember Hollow. As long as the
  // mark is there, nobody has written the row again.
  const auto mark = [this] {
    const int item = ItemOf("Ember Hollow");
    const KeyValuesPtr row = List().GetItemData(item)->MakeCopy();
    row->SetString("GameName", "Marked");
    List().ModifyItem(item, List().GetItemSection(item), *row);
  };
  mark();
  engine.Own(kJustReleasedGame);
  Refresh();
  EXPECT_THAT(Rows(kMyGames), ElementsAre("Lantern Tide", "Marked", "Skyward Freight"));

  // Under a new id the refresh no longer reads the same games, so every row is read again and the
  // mark disappears.
  engine.ChangeApps([](EngineAppSummary& app) {
    if (app.id == kJustReleasedGame) app.id = 500;
  });
  Refresh();
  EXPECT_THAT(Rows(kMyGames), testing::Contains("Ember Hollow"));
  EXPECT_THAT(Rows(kMyGames), testing::Not(testing::Contains("Marked")));
}

// A reopening leaves the rows be while they show what the document and the engine hold.
TEST_F(GamesDialogTest, AReopeningWithoutAChangeKeepsTheRows) {
  // The id and the selection would both be lost if the rows were removed and added again.
  const int item = ItemOf("Lantern Tide");
  List().SetSelectedItem(item);
  GetGamesUIModule().Activate();  // As the tray's default dialog opens it.
  Settle();
  EXPECT_EQ(ItemOf("Lantern Tide"), item);
  EXPECT_EQ(List().GetSelectedItem(), item);
}

// A refresh of the document mends the rows of the games that changed and leaves the others be,
// the selected one among them.
TEST_F(GamesDialogLookTest, ARefreshKeepsTheRowsOfTheGamesThatStayTheSame) {
  const int kept = ItemOf("Lantern Tide");
  List().SetSelectedItem(kept);
  engine.Own(kJustReleasedGame);
  engine.ChangeApps([](EngineAppSummary& app) {
    if (app.id == kFreeGame) app.name = "Lantern Tide Remastered";
  });
  GetTovekDoc().RefreshAfterLogin();
  GetGamesUIModule().RefreshGamesList();
  Settle();
  EXPECT_THAT(Rows(kMyGames),
              ElementsAre("Lantern Tide Remastered", "Ember Hollow", "Skyward Freight"));
  EXPECT_THAT(Rows(kJustReleased), IsEmpty());
  // The same id under the new name: the row was changed in place, which is why the selection
  // survives.
  EXPECT_EQ(ItemOf("Lantern Tide Remastered"), kept);
  EXPECT_EQ(List().GetSelectedItem(), kept);

  Install(kJustReleasedGame);  // Becomes ready, so its row is made anew with the list's colours.
  EXPECT_THAT(Rows(kMyGames),
              ElementsAre("Skyward Freight", "Lantern Tide Remastered", "Ember Hollow"));
  EXPECT_EQ(List().GetItemData(ItemOf("Skyward Freight"))->GetInt("GameImage"),
            2 * kJustReleasedGame + 1);
  EXPECT_EQ(List().GetSelectedItem(), kept);
  ExpectComplete(Library(), "LibraryMended");
}

// A change that the library was not told of, and the rows of a section that the next reopening
// must show, with one of them ready to play when a name is given.
struct UntoldChange {
  std::string_view name;
  std::function<void(ScriptedEngine& engine)> make;
  Section section;
  std::vector<std::string> rows;
  std::string_view readyRow = {};
};

// GoogleTest finds this by the argument's type and prints the name in its messages, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const UntoldChange& change, std::ostream* out) {
  *out << change.name;
}

class LibraryReopeningTest : public GamesDialogTest,
                             public testing::WithParamInterface<UntoldChange> {};

TEST_P(LibraryReopeningTest, ShowsTheChange) {
  const UntoldChange& change = GetParam();
  GetGamesUIModule().Activate();  // Once in step, the library keeps its rows until a change.
  Settle();
  // Changes the engine, the document or the disk without a word to the library, so only the
  // reopening can bring it to light.
  change.make(engine);
  GetGamesUIModule().Activate();
  Settle();
  EXPECT_EQ(Rows(change.section), change.rows);
  if (change.readyRow.empty()) return;
  const KeyValues& row = *List().GetItemData(ItemOf(change.readyRow));
  // The odd image index is the one for a game that is ready to play.
  EXPECT_EQ(row.GetInt("GameImage"), 2 * row.GetInt("AppID") + 1);
}

// The last argument turns each name into part of a test's name, so the names must be unique and
// consist of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    EachKind, LibraryReopeningTest,
    testing::Values(UntoldChange{"DownloadEndsInTheEngine",
                                 [](ScriptedEngine& engine) {
                                   engine.Install(kTool);
                                   // The engine's notice is only queued here; the frame run on the
                                   // next line hands it on.
                                   PostNotification(EngineNotification::kCacheLoaded, kTool);
                                   GetTovekStartup().RunFrame();
                                 },
                                 kTools,
                                 {"Hollow Workshop"},
                                 "Hollow Workshop"},
                    UntoldChange{"CacheIsMeasuredAgain",
                                 [](ScriptedEngine& engine) {
                                   engine.Install(kTool);
                                   // Throws away the measured sizes, so that the next look at this
                                   // game has to ask the engine.
                                   GetTovekDoc().FindGame(kTool)->ResetCacheSizes();
                                 },
                                 kTools,
                                 {"Hollow Workshop"},
                                 "Hollow Workshop"},
                    UntoldChange{"DocumentRefreshesWithAGameBought",
                                 [](ScriptedEngine& engine) {
                                   // The document knows of the purchase after its refresh, but
                                   // RefreshGamesList is not called, unlike in the test of kept
                                   // rows.
                                   engine.Own(kJustReleasedGame);
                                   GetTovekDoc().RefreshAfterLogin();
                                 },
                                 kMyGames,
                                 {"Lantern Tide", "Ember Hollow", "Skyward Freight"}},
                    UntoldChange{"DocumentRefreshesWithAGameRenamed",
                                 [](ScriptedEngine& engine) {
                                   engine.ChangeApps([](EngineAppSummary& app) {
                                     if (app.id == kFreeGame) app.name = "Lantern Tide Remastered";
                                   });
                                   GetTovekDoc().RefreshAfterLogin();
                                 },
                                 kMyGames,
                                 {"Lantern Tide Remastered", "Ember Hollow"}},
                    UntoldChange{"ModIsAddedOnDisk",
                                 [](ScriptedEngine&) {
                                   // Written straight to the disk and without AddMod, whose
                                   // Refresh would give the change away.
                                   WriteFile(
                                       fs::path(GetTovekDoc().FindGame(kModHost)->GetAppDir()) /
                                           "nightshift" / "liblist.gam",
                                       "game \"Night Shift\"");
                                 },
                                 kMods,
                                 {"Night Shift"}}),
    [](const testing::TestParamInfo<UntoldChange>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
