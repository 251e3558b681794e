/*
 * Checks the document that the client fills from a scripted engine. A test usually shapes the
 * catalogue or the engine's answers first, logs in to fill the document, then changes the engine
 * and refreshes to see what the document makes of it. The engine also records its calls, so tests
 * that limit how much is asked clear that history with ForgetCalls and look at what follows. Two
 * tests measure allocated memory instead, with libraries of two thousand games.
 */
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "Interfaces/InterfaceRegistration.h"
#include "Interfaces/Text.h"
#include "Interfaces/module/IAppInformation.h"
#include "TovekUI/shared/RegistryValue.h"
#include "host/os/processes/Environment.h"
#include "tests/support/AllocatedBytes.h"
#include "tests/support/client/ClientTest.h"

namespace test {
namespace {

using namespace sample;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr int kOwnGame = 500;

class DocumentTest : public LoggedOutClientTest {
 protected:
  CTovekDoc& document = GetTovekDoc();
};

TEST_F(DocumentTest, ALogInFillsGamesInTheirOrderWithDefaults) {
  // Order 1 has to put this game first, because the checks of GetGame(0) below expect it there.
  // Its state makes it a tool, and having no server settings it falls back to the defaults.
  AddGame(kOwnGame, "A: Tool", R"("state" "ESTATETOOL" "order" "1")");
  LogIn();
  EXPECT_EQ(os::GetEnvironment("TovekUser"), "alice");
  EXPECT_FALSE(document.IsGame(kPlatform));
  EXPECT_FALSE(document.IsGame(kSharedSounds));
  EXPECT_TRUE(document.IsKnownApp(kSharedSounds));
  EXPECT_FALSE(document.HasSubscription(CTovekDoc::GetUnlistedSubscriptionId()));
  EXPECT_TRUE(std::ranges::is_sorted(document.GetGames(), {}, &CGameInfo::GetOrder));

  const CGameInfo& game = *document.GetGame(0);
  EXPECT_EQ(game.GetAppId(), kOwnGame);
  // A colon has no place in the file name, so "A: Tool" loses it and keeps the space.
  EXPECT_EQ(game.GetFileName(), "A Tool");
  EXPECT_TRUE(game.IsTool());
  EXPECT_FALSE(game.HasServers());

  const auto& information =
      *static_cast<IAppInformation*>(GetOwnFactory()(IAppInformation::kVersion, nullptr));
  const AppInformationEntry host = information.GetGameInformation(document.FindGameIndex(kModHost));
  EXPECT_TRUE(host.hasServers && host.subscribed);
  EXPECT_EQ(host.serverBrowserName, "Ember Hollow");
  // The index one past the last game yields an entry with app id 0 instead of failing.
  EXPECT_EQ(information.GetGameInformation(information.GetGameCount()).appId, 0);
}

TEST_F(DocumentTest, ReleaseStatesDecideWhatCanBeBoughtAndPreloaded) {
  LogIn();
  const struct {
    int appId;
    bool visible, preRelease, canPreload, purchasable;
  } kCases[] = {
      {kFreeGame, true, false, false, false},
      {kJustReleasedGame, true, false, false, true},
      {kPreorderOrPreload, true, true, true, true},
      {kPreorderThenPreload, true, true, false, true},
      {kPreloadOnlyGame, true, true, true, false},
      {kComingSoonGame, true, true, false, true},
      {kUnavailableGame, false, false, false, false},
  };
  // The trace names the app id, as the four checks are the same lines for each row and a failure
  // would not tell which row it came from.
  for (const auto& expected : kCases) {
    SCOPED_TRACE(expected.appId);
    const CGameInfo& game = Game(expected.appId);
    EXPECT_EQ(game.IsVisible(), expected.visible);
    EXPECT_EQ(game.IsPreRelease(), expected.preRelease);
    EXPECT_EQ(game.CanPreload(), expected.canPreload);
    EXPECT_EQ(game.IsPurchasable(), expected.purchasable);
  }
  // The table expects no preload for this game while it is not owned. Owning it is what opens the
  // preload, and the document learns of that through the refresh.
  engine.Own(kPreorderThenPreload);
  Refresh();
  EXPECT_TRUE(Game(kPreorderThenPreload).CanPreload());
}

TEST_F(DocumentTest, AFailedRefreshKeepsWhatWasFilled) {
  LogIn();
  // Without a further argument, Fail spoils a single call. Here subscription 0 is left without a
  // name, yet the refresh succeeds and the games stay listed.
  engine.Fail(TovekEnumerateSubscription, EngineCode::kUnknown);
  EXPECT_TRUE(document.RefreshSubscriptions());
  EXPECT_EQ(document.GetSubscriptionName(0), "");
  EXPECT_TRUE(document.IsGame(kFreeGame));

  // A failed visit of the apps weighs more: the refresh itself fails, and neither a game nor a
  // record can be found afterwards.
  engine.Fail(TovekVisitApps, EngineCode::kUnknown, "no apps");
  EXPECT_FALSE(document.RefreshAppData());
  EXPECT_EQ(document.FindGame(kFreeGame), nullptr);
  EXPECT_EQ(document.GetAppRecordCount(), 0);
}

TEST_F(DocumentTest, OddRecordsOfTheEngineStayWithinBounds) {
  // The low 16 bits of this id equal kFreeGame. If an id were cut to 16 bits anywhere, the two
  // apps would be confused, and the check of "Lantern Tide" below would show it.
  static constexpr int kWideId = 0x10000 + kFreeGame;
  // Static, because the engine is given a bare pointer to the characters, which must still be
  // valid when the document reads them after this callback has returned.
  static const std::string kLongName(100'000, 'x');
  engine.ChangeApps([](EngineAppSummary& app) {
    app.subscribed = true;
    if (app.id != PrimaryCacheOf(kModHost)) return;
    app.id = kWideId;
    app.name = kLongName.c_str();
    // A cache name that climbs out of its folder must give an empty path, as checked below.
    app.cacheFileName = "../a";
  });
  engine.Replace(TovekEnumerateSubscription, [](int32_t, EngineSubscription* terms, EngineError*) {
    // The count promises over two billion apps while no id is filled in. The document must not
    // walk that far through its buffer, and the search below finds the app in no subscription.
    terms->appCount = INT32_MAX;
    return true;
  });
  LogIn();

  EXPECT_EQ(Game(kFreeGame).GetName(), "Lantern Tide");
  ASSERT_TRUE(document.IsKnownApp(kWideId));
  EXPECT_EQ(document.FindAppRecord(kWideId)->GetName(), kLongName);
  EXPECT_EQ(document.FindAppRecord(kWideId)->GetCacheFilePath(), "");
  EXPECT_FALSE(Game(kModHost).HasLocalCache());  // Its primary cache is not listed.
  EXPECT_EQ(document.FindSubscriptionIndexWithApp(kFreeGame), -1);
}

// What changes between two refreshes, and the games that the second tells it read otherwise;
// nothing when every game may have changed.
struct RefreshedChange {
  std::string_view name;
  std::function<void(ScriptedEngine& engine)> make;
  // An empty list differs from nullopt: it says that the refresh read no game otherwise.
  std::optional<std::vector<int>> changed;
};

// GoogleTest finds this function by its name and the parameter's namespace, and prints the case's
// name in a failure instead of the raw bytes of the struct.
void PrintTo(const RefreshedChange& change, std::ostream* out) {
  *out << change.name;
}

class RefreshedChangeTest : public DocumentTest,
                            public testing::WithParamInterface<RefreshedChange> {};

TEST_P(RefreshedChangeTest, TheRefreshTellsTheGamesThatItReadOtherwise) {
  LogIn();
  GetParam().make(engine);
  document.RefreshAfterLogin();
  const std::optional<std::vector<int>>& places = document.GetGamesChangedByRefresh();
  // Both sides must agree on having a list before either is dereferenced. An assertion is used
  // because going on after a mismatch would read an empty optional.
  ASSERT_EQ(places.has_value(), GetParam().changed.has_value());
  if (!places) return;
  std::vector<int> ids;
  // The document tells places in its game list, while the cases give app ids, so each place is
  // looked up before comparing. The order counts as well.
  for (const int place : *places)
    ids.push_back(document.GetGame(place)->GetAppId());
  EXPECT_EQ(ids, *GetParam().changed);
}

// The name of that app becomes another.
std::function<void(ScriptedEngine&)> Rename(int appId) {
  // The id is captured by value, since the returned function runs after Rename has ended and a
  // reference to its parameter would dangle.
  return [appId](ScriptedEngine& engine) {
    engine.ChangeApps([appId](EngineAppSummary& app) {
      if (app.id == appId) app.name = "Another Name";
    });
  };
}

// Each case makes one change between the login and the refresh. Renaming a primary cache is
// expected to report the game it belongs to, as a cache has no place of its own in the game list.
INSTANTIATE_TEST_SUITE_P(
    EachKind, RefreshedChangeTest,
    testing::Values(
        RefreshedChange{"Nothing", [](ScriptedEngine&) {}, std::vector<int>{}},
        RefreshedChange{"GameInstalled", [](ScriptedEngine& engine) { engine.Install(kTool); },
                        std::vector<int>{kTool}},
        RefreshedChange{"GameBegun",
                        [](ScriptedEngine& engine) { engine.BeginInstall(kJustReleasedGame); },
                        std::vector<int>{kJustReleasedGame}},
        RefreshedChange{"GameRenamed", Rename(kFreeGame), std::vector<int>{kFreeGame}},
        RefreshedChange{"PrimaryCacheRenamed", Rename(PrimaryCacheOf(kModHost)),
                        std::vector<int>{kModHost}},
        RefreshedChange{"GameReplaced",
                        [](ScriptedEngine& engine) {
                          engine.ChangeApps([](EngineAppSummary& app) {
                            // One game leaves the list and another joins it, so places from before
                            // the refresh no longer mean the same games. That is why no list is
                            // expected.
                            if (app.id == kFreeGame) app.id = kOwnGame;
                          });
                        },
                        std::nullopt},
        RefreshedChange{"GoneOffline",
                        [](ScriptedEngine& engine) {
                          engine.SetOfflineStatus(EngineOfflineStatus::kOffline);
                          // The engine's new status reaches the document through this load. The
                          // global accessor is used because the lambda has no fixture to take the
                          // document from.
                          GetTovekDoc().LoadOfflineState();
                        },
                        std::nullopt}),
    [](const testing::TestParamInfo<RefreshedChange>& info) {
      // GoogleTest allows letters, digits and underscores in these names and wants them unique, so
      // a new case needs a name of that form.
      return std::string(info.param.name);
    });

TEST_F(DocumentTest, AFailedAppFolderIsAskedForAgain) {
  // With no folder in the app's summary, the document has to ask for it separately when GetAppDir
  // is called.
  engine.ChangeApps([](EngineAppSummary& app) { app.folder = ""; });
  LogIn();
  engine.Fail(TovekGetAppDir, EngineCode::kUnknown);
  // The failure gives an empty folder and must not be remembered as the answer. The scripted
  // failure is used up by this call, so the next one succeeds.
  EXPECT_EQ(Game(kFreeGame).GetAppDir(), "");
  EXPECT_NE(Game(kFreeGame).GetAppDir(), "");
}

TEST_F(DocumentTest, ARefreshAsksTheEngineTwiceWhateverTheSizeOfTheLibrary) {
  for (int i = 0; i < 40; ++i)
    AddGame(kOwnGame + i, "Own " + std::to_string(i));
  LogIn();
  // The login made calls of its own. Forgetting them leaves the refresh alone in the history.
  engine.ForgetCalls();
  EXPECT_TRUE(document.RefreshAppData());
  // The match is exact, so even one call per app would break it, with more than forty apps in the
  // catalogue.
  EXPECT_THAT(engine.History(), ElementsAre("TovekGetAppStats", "TovekVisitApps"));
  EXPECT_EQ(Game(kOwnGame + 39).GetName(), "Own 39");
  EXPECT_EQ(Game(kOwnGame + 39).GetIcon(/*ready=*/true), "");
  EXPECT_EQ(Game(kFreeGame).GetIcon(/*ready=*/true), "Catalogue/Icons/lantern-tide");
  EXPECT_THAT(Game(kFreeGame).GetDependencies(), Contains(kSharedSounds));
}

TEST_F(DocumentTest, APathFindsTheFirstGameInOrderWhoseFolderHoldsIt) {
  const std::string outer = (DataFolder() / "Apps/outer").native();
  // This folder is reached through the link made below, so it is really the "inner" folder inside
  // outer, and both games hold whatever lies in it.
  const std::string inner = (DataFolder() / "linked/inner").native();
  std::filesystem::create_directories(outer + "/inner");
  // The link has a relative path, while the inner folder above is named from the data folder. The
  // two meet when the data folder is the working directory.
  std::filesystem::create_directory_symlink(outer, "linked");
  engine.ChangeApps([=](EngineAppSummary& app) {
    if (app.id == kFreeGame) app.folder = outer.c_str();
    if (app.id == kModHost) app.folder = inner.c_str();
  });
  LogIn();
  // Both folders hold the paths under "inner", so the game that comes earlier in the list wins,
  // not the one with the deeper folder. The order is read here rather than assumed.
  const int first =
      document.FindGameIndex(kFreeGame) < document.FindGameIndex(kModHost) ? kFreeGame : kModHost;
  // App id 0 stands for no game. Links and ".." are resolved before comparing:
  // "linked/inner/../../outer-two/a" climbs from Apps/outer/inner to Apps and ends in
  // Apps/outer-two/a. That path begins with the same characters as outer but is not inside it, and
  // a parent such as "Apps" does not belong to the game either.
  const struct {
    std::string path;
    int appId;
  } kCases[] = {
      {outer, kFreeGame},
      {outer + "/maps/../quay.map", kFreeGame},
      {"linked/quay.map", kFreeGame},
      {outer + "/inner/a/b", first},
      {"linked/inner", first},
      {"linked/inner/../../outer-two/a", 0},
      {outer + "-two/a", 0},
      {"Apps", 0},
      {"/", 0},
  };
  engine.ForgetCalls();
  for (const auto& expected : kCases) {
    SCOPED_TRACE(expected.path);
    const CGameInfo* game = document.FindGameHoldingPath(expected.path);
    EXPECT_EQ(game ? game->GetAppId() : 0, expected.appId);
  }
  // The folders are known from the login, so finding a path costs no call to the engine.
  EXPECT_THAT(engine.History(), IsEmpty());
}

TEST_F(DocumentTest, CacheSizesAreAskedForOnceAndOnlyForOwnedApps) {
  LogIn();
  // Before the install the missing size exceeds the primary cache, because the other caches the
  // game depends on are counted too.
  EXPECT_GT(Game(kFreeGame).GetMissingCacheSize(), Game(kFreeGame).GetPrimaryCacheFullSize());
  Install(kFreeGame);
  EXPECT_FALSE(Game(kPaidGame).HasLocalCache());
  EXPECT_TRUE(Game(kFreeGame).HasLocalCache());
  EXPECT_TRUE(Game(kFreeGame).HasLocalCache());
  // Three questions above lead to one call. The unowned game is answered without asking, and the
  // second answer for the free game comes from what the first one found.
  EXPECT_EQ(engine.CallCount(TovekGetAppCacheSize), 1);
  EXPECT_EQ(Game(kFreeGame).GetMissingCacheSize(), 0);
  EXPECT_TRUE(Game(kFreeGame).IsContentComplete());
  EXPECT_FALSE(Game(kModHost).IsContentComplete());
}

TEST_F(DocumentTest, ASharedCacheGoesWithItsLastGame) {
  LogIn();
  Install(kFreeGame);
  Install(kModHost);
  // The shared sounds must stay, since the other installed game still needs them.
  Game(kFreeGame).DeleteUnsharedCaches();
  EXPECT_FALSE(Game(kFreeGame).HasLocalCache());
  EXPECT_NE(document.FindAppRecord(kSharedSounds)->GetCacheSize(), 0);
  // Now no installed game needs the shared sounds, so they go along with this game.
  Game(kModHost).DeleteUnsharedCaches();
  EXPECT_EQ(document.FindAppRecord(kSharedSounds)->GetCacheSize(), 0);
}

TEST_F(DocumentTest, LanguageCachesFollowTheLanguage) {
  // The id 500 is the game's own, so it depends on itself. Following such a chain has to come to
  // an end.
  AddGame(kOwnGame, "Loop", R"("dependantOnApp" "500")");
  LogIn();
  ClientValue("Language").SetString("French");
  document.CheckLanguageState();
  EXPECT_THAT(Game(kFreeGame).GetDependencies(), Contains(kFrenchPack));
  // The language has not changed since the last check, so the second check must leave the engine
  // alone.
  engine.ForgetCalls();
  document.CheckLanguageState();
  EXPECT_THAT(engine.History(), IsEmpty());

  ClientValue("Language").SetString("english");
  // The removal fails each time it is tried, and the count below shows that one check tries it
  // once instead of repeating it.
  engine.Fail(TovekRemoveAppDependency, EngineCode::kUnknown, "", ScriptedEngine::kAlways);
  document.CheckLanguageState();
  EXPECT_EQ(engine.CallCount(TovekRemoveAppDependency), 1);

  // Lets the removal work again. The language setting is the same as at the failed check, so the
  // change has to be marked by hand for the save to try once more.
  ScriptOf(TovekRemoveAppDependency).failures.clear();
  document.MarkLanguageChanged();
  document.SaveStateIfChanged();
  EXPECT_THAT(Game(kFreeGame).GetDependencies(), Not(Contains(kFrenchPack)));
  EXPECT_THAT(Game(kFreeGame).GetDependencies(), Contains(kSharedSounds));
}

// The engine is asked about the dependencies of the games whose language caches change, and of no
// other game, however many there are.
TEST_F(DocumentTest, ALanguageSaveReadsOnlyTheGamesWhoseCachesChange) {
  // The games take the ids 500 to 539, so packs 600 and 601 cannot collide with them.
  constexpr int kPack = 600;
  for (int i = 0; i < 40; ++i)
    AddGame(kOwnGame + i, "Own " + std::to_string(i));
  // Of two packs whose names differ only in case, the first in the engine's order is the one.
  WriteFile("Catalogue/Apps/own-3-french.qdf",
            text::Format(R"("app" { "id" "%d" "name" "OWN 3 French" "megabytes" "1" })", kPack));
  WriteFile(
      "Catalogue/Apps/own-3-french-too.qdf",
      text::Format(R"("app" { "id" "%d" "name" "own 3 french" "megabytes" "1" })", kPack + 1));
  LogIn();
  // Gathers the app ids from two kinds of per-app calls, reading each from the start of the
  // recorded call. The set drops repeats and sorts the ids, which lets the checks list them in a
  // fixed order.
  const auto gamesAskedAbout = [this] {
    std::set<int> games;
    // The two functions have different types, so each is wrapped in EngineFunction to share one
    // list.
    for (const EngineFunction function :
         {EngineFunction(TovekEnumerateApp), EngineFunction(TovekEnumerateAppDependency)}) {
      for (const std::string& call : engine.Calls(function))
        games.insert(text::ParseInt(call));
    }
    return games;
  };

  ClientValue("Language").SetString("French");
  engine.ForgetCalls();
  document.CheckLanguageState();
  // The pack is matched by the game's name and the language regardless of case: "OWN 3 French"
  // belongs to "Own 3".
  EXPECT_THAT(Game(kOwnGame + 3).GetDependencies(), Contains(kPack));
  EXPECT_THAT(Game(kOwnGame + 3).GetDependencies(), Not(Contains(kPack + 1)));
  EXPECT_THAT(Game(kFreeGame).GetDependencies(), Contains(kFrenchPack));
  EXPECT_THAT(gamesAskedAbout(), ElementsAre(kFreeGame, kOwnGame + 3));

  // Both packs added here are French, so for that game this change takes a dependency away and
  // adds none.
  ClientValue("Language").SetString("German");
  engine.ForgetCalls();
  document.CheckLanguageState();
  EXPECT_THAT(Game(kOwnGame + 3).GetDependencies(), Not(Contains(kPack)));
  EXPECT_THAT(Game(kFreeGame).GetDependencies(), Not(Contains(kFrenchPack)));
  EXPECT_THAT(Game(kFreeGame).GetDependencies(), Contains(kSharedSounds));
  EXPECT_THAT(gamesAskedAbout(), ElementsAre(kFreeGame, kOwnGame + 3));

  // One game alone is read again whatever changed, as the game's properties ask for it.
  engine.ForgetCalls();
  Game(kOwnGame + 7).RefreshDependencies();
  EXPECT_THAT(gamesAskedAbout(), ElementsAre(kOwnGame + 7));
}

// Most of a large library are games of one's own with long names, each of them a game and its
// primary cache to the engine.
TEST_F(DocumentTest, TheDocumentKeepsLittleForEachGameOfOnesOwn) {
  constexpr int kGames = 2'000;
  constexpr int kFirstId = 1'000;
  // Covers a game and its primary cache together. A name alone takes at least 330 bytes, so even
  // one plain copy of it allocated per game goes over this limit.
  constexpr std::size_t kMostBytesAGame = 310;
  for (int id = kFirstId; id < kFirstId + kGames; ++id) {
    std::string name = std::to_string(id);
    // The size counts bytes, not characters, and the Greek, Korean and Cyrillic letters take two
    // or three bytes each in UTF-8.
    while (name.size() < 330)
      name += " Λίμνη 등대 Туман Harbour";
    AddGame(id, name, R"("icon2" "Catalogue/Icons/lantern-tide-dim")");
  }
  LogIn();
  ASSERT_GT(document.GetGameCount(), kGames);
  const std::size_t held = AllocatedBytes();
  // What the document holds is measured by what its destruction gives back. If 600,000 bytes are
  // returned for 2,000 games, that is 300 a game and passes.
  std::destroy_at(&document);
  // The document is global and is used after this test, so a live object must stand in its place
  // again. Being of the same type at the same address, it keeps the reference valid.
  std::construct_at(&document);
  EXPECT_LT((held - AllocatedBytes()) / kGames, kMostBytesAGame);
}

// Each subscription keeps room for its own apps, however many the largest one has.
TEST_F(DocumentTest, TheSubscriptionsKeepOnlyTheAppsThatEachHolds) {
  constexpr int kGames = 2'000;
  constexpr int kFirstId = 1'000;
  // Two 32-bit ids take 8 bytes, which leaves 4 for everything else.
  constexpr std::size_t kMostBytesAGame = 12;  // A game and its primary cache in one subscription.
  for (int id = kFirstId; id < kFirstId + kGames; ++id)
    AddGame(id, "Game " + std::to_string(id));
  LogIn();
  ASSERT_GT(document.GetSubscriptionCount(), 3);

  EngineSubscriptionStats stats;
  EngineError error;
  ASSERT_TRUE(TovekGetSubscriptionStats(&stats, &error));
  // Makes sure the largest subscription is big enough to tell. If four subscriptions each kept
  // room for 4,000 ids of 4 bytes, that would come to 32 bytes a game, well over the limit.
  ASSERT_GT(stats.maxAppCount, 2 * kGames);
  // The objects themselves are allocated before the first measurement, so the difference counts
  // what Fill allocates.
  std::vector<CSubscriptionInfo> subscriptions(document.GetSubscriptionCount());
  const std::size_t before = AllocatedBytes();
  for (std::size_t i = 0; i < subscriptions.size(); ++i)
    ASSERT_TRUE(subscriptions[i].Fill(document.GetSubscriptions()[i].GetId(), stats));
  EXPECT_LT((AllocatedBytes() - before) / kGames, kMostBytesAGame);

  EXPECT_TRUE(document.FindSubscription(0)->ContainsApp(kFirstId + kGames - 1));
  EXPECT_TRUE(document.FindSubscription(0)->ContainsApp(PrimaryCacheOf(kFirstId)));
  EXPECT_FALSE(document.FindSubscription(kPaidGameSubscription)->ContainsApp(kFirstId));
  EXPECT_TRUE(document.FindSubscription(kPaidGameSubscription)->ContainsApp(kPaidGame));
}

// A primary cache may keep only the end of its name, and still gives it whole when its game is
// renamed.
TEST_F(DocumentTest, ACacheNamedAfterItsGameKeepsItsWholeName) {
  LogIn();
  // The reference is kept while the game is refreshed, so the record must stay where it is.
  const CAppRecord& cache = *document.FindAppRecord(PrimaryCacheOf(kFreeGame));
  // A copy taken before the rename, to compare with afterwards.
  const std::string name = cache.GetName();
  ASSERT_TRUE(name.starts_with("Lantern Tide")) << name;
  ASSERT_GT(name.size(), std::string_view("Lantern Tide").size());
  // Names are found regardless of case, and the shorter name of the game must not lead to its
  // cache.
  EXPECT_EQ(document.FindAppRecordByName(text::ToLower(name)), &cache);
  EXPECT_EQ(document.FindAppRecordByName("Lantern Tide"), &Game(kFreeGame).GetAppRecord());

  engine.Replace(TovekEnumerateApp, [](int32_t appId, EngineApp* app, EngineError* error) {
    // This call gives the engine's usual answer, so the replacement changes one name and passes
    // the rest through.
    const bool found = TovekEnumerateApp(appId, app, error);
    if (appId == kFreeGame) std::strcpy(app->name, "Lantern");
    return found;
  });
  // Just the game's record is read again, not its cache. A cache name put together from the game's
  // current name would now wrongly begin with "Lantern" alone.
  Game(kFreeGame).GetAppRecord().Refresh();
  EXPECT_EQ(Game(kFreeGame).GetName(), "Lantern");
  EXPECT_EQ(cache.GetName(), name);
  EXPECT_EQ(document.FindAppRecordByName(name), &cache);
  EXPECT_EQ(document.FindAppRecordByName("lantern"), &Game(kFreeGame).GetAppRecord());
}

TEST_F(DocumentTest, NewsIsUnseenOnlyWhenItsVersionChanges) {
  AddGame(kOwnGame, "Newsy", R"("UpdateNewsVersion" "4")");
  LogIn();
  // A version met for the first time counts as seen and is stored at once, so a new user is not
  // shown old news.
  EXPECT_TRUE(Game(kOwnGame).HasSeenUpdateNews());
  EXPECT_EQ(AppValue(kOwnGame, "UpdateNewsVersion").GetInt(), 4);
  // Any stored version that differs from the game's would do. Here 3 is stored against 4.
  AppValue(kOwnGame, "UpdateNewsVersion").SetInt(3);
  EXPECT_FALSE(Game(kOwnGame).HasSeenUpdateNews());
}

TEST_F(DocumentTest, MessagesAreForTheAccountsThatMeetTheirConditions) {
  // App 40 comes with subscription 6, which the account gets later in the test. App 999 does not
  // exist, and a condition on it does not hold the message back. There is no sixth message, so the
  // list ends there and "after-gap" is never shown.
  WriteFile("Catalogue/Apps/tovek.qdf", R"("app" { "id" "3" "name" "Tovek"
      "Msg1Name" "have"      "Msg1HaveAppId" "40"
      "Msg2Name" "lack"      "Msg2NotHaveAppId" "40"
      "Msg3Name" "have-sub"  "Msg3HaveSubId" "6"
      "Msg4Name" "lack-sub"  "Msg4NotHaveSubId" "6"
      "Msg5Name" "unknown"   "Msg5HaveAppId" "999"
      "Msg7Name" "after-gap" })");
  const auto shown = [this] {
    std::vector<std::string> names;
    for (int i = 0; i < document.GetMessageCount(); ++i) {
      if (document.IsMessageForUser(i)) names.push_back(document.GetMessageName(i));
    }
    return names;
  };
  LogIn();
  EXPECT_THAT(shown(), ElementsAre("lack", "lack-sub", "unknown"));
  engine.Subscribe(kPaidGameSubscription);
  // The conditions are judged by the document's own data, so the new subscription counts after
  // this refresh.
  Refresh();
  EXPECT_THAT(shown(), ElementsAre("have", "have-sub", "unknown"));
}

TEST_F(DocumentTest, DiscountsNeedAQualifierAndStopAtZero) {
  const auto price = [this] {
    return document.FindSubscription(kJustReleasedSubscription)->GetDiscountedPrice();
  };
  LogIn();
  // The full price, as the account lacks the subscription that qualifies for the discount. With it
  // the price drops by 500 to 2495.
  EXPECT_EQ(price(), 2995);
  engine.Subscribe(kPaidGameSubscription);
  Refresh();
  EXPECT_EQ(price(), 2495);

  // The discount of 9999 is larger than the price of 2995, and the result must stop at 0 instead
  // of becoming -7004.
  engine.Replace(TovekEnumerateSubscriptionDiscount,
                 [](int32_t, int32_t, EngineSubscriptionDiscount* discount, EngineError*) {
                   *discount = {.amount = 9999, .qualifierCount = 1};
                   // Fills the whole name and leaves no terminating zero, so reading it must stop
                   // at the size of the field.
                   std::memset(discount->name, 'x', sizeof discount->name);
                   return true;
                 });
  Refresh();
  EXPECT_EQ(price(), 0);
}

}  // namespace
}  // namespace test
