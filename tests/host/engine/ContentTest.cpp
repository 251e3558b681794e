/*
 * Drives the local engine through its C calls to check how it reads the catalogue, downloads and
 * repairs content, launches games and reports on apps. The fixture puts a small game of its own
 * into the catalogue folder; a test then changes files on disk, logs in, and compares what the
 * calls return with what lies in Apps and Caches. Paths are relative, so they rely on the working
 * directory being the folder the engine works in. The measuring tests at the end clean the engine
 * up first, so that it reads the whole catalogue anew.
 */
#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <thread>

#include "Interfaces/Text.h"
#include "tests/host/engine/LocalEngineTest.h"
#include "tests/support/AllocatedBytes.h"

#ifdef __SANITIZE_ADDRESS__
// Declared by hand, with its body supplied by the address sanitizer's runtime. In other builds
// neither this nor the test that counts allocations exists.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocation)(const volatile void*,
                                                                              std::size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace test {
namespace {

namespace fs = std::filesystem;
using enum EngineCode;

// The base class has built engine_ before this constructor runs, and the files are in place before
// a test body logs in or asks about an app. The helpers below are static, since they reach the
// engine through its free functions and not through engine_.
class ContentTest : public LocalEngineTest {
 protected:
  // Must stay the same as the "id" written into own.qdf below.
  static constexpr int kOwnGame = 500;

  // Adds a game whose program writes down how it was started, and stays while "hold" exists.
  ContentTest() {
    // Present in every test of this fixture, so that each also shows that a file which cannot be
    // read does not stop the others from being taken.
    WriteFile("Catalogue/Apps/broken.qdf", "not a game");
    // The file's name without its ending ties the parts together: content is taken from
    // Catalogue/Apps/own, installed into Apps/own and cached in Caches/own.tvc.
    WriteFile("Catalogue/Apps/own.qdf", R"("app" { "id" "500" "name" "My Own" "program" "run" })");
    // Less than a megabyte, so that the cache is reported as 1 MB, yet enough to take about five
    // minutes at one kilobyte a second.
    WriteFile("Catalogue/Apps/own/data/level", std::string(300'000, 'x'));
    // printf repeats its format for each argument, so "started" holds the app's name and then
    // every argument, each closed by a bar; an empty argument shows as two bars in a row. Each
    // start overwrites the file, so it tells of the latest run only.
    WriteFile("Catalogue/Apps/own/run",
              "#!/bin/sh\nprintf '%s|' \"$TovekAppName\" \"$@\" > started\necho $$ > pid\n"
              "while [ -e hold ]; do sleep 0.01; done\n");
    fs::permissions("Catalogue/Apps/own/run", fs::perms::owner_all);
  }

  // The counts are in bytes. A call that fails is reported as a test failure here, so callers need
  // not check for it.
  static EngineUpdateStats Loaded(int appId) {
    EngineUpdateStats stats;
    EXPECT_EQ(Call(TovekGetAppUpdateStats, appId, EngineUpdateKind::kContent, &stats), kOk);
    return stats;
  }

  // Asks twice, so while a download is running the two numbers may come from different moments.
  static bool IsComplete(int appId) { return Loaded(appId).done == Loaded(appId).total; }

  // The count is 1 with no game running and 2 with one, hence the comparison with 1. There is no
  // time limit: a game held by its "hold" file would keep this waiting for good, so remove that
  // file first.
  static void AwaitGames() {
    EngineError error;
    while (TovekNumAppsRunning(&error) > 1) {
      std::this_thread::yield();
    }
  }

  // The result code is dropped; -1 is what comes back if the call writes no size.
  static int CacheSize(int appId) {
    int32_t size = -1;
    Call(TovekGetAppCacheSize, appId, &size);
    return size;
  }

  // The numbers of each app, as a refresh of the client sees them.
  static std::map<int, EngineApp> Visit() {
    std::map<int, EngineApp> seen;
    // The callback is a plain function pointer, so the lambda captures nothing and reaches the map
    // through the context. Only numbers are copied, which leaves nothing in the map that points
    // into the engine's summary.
    const auto visit = [](void* context, const EngineAppSummary* app) {
      (*static_cast<std::map<int, EngineApp>*>(context))[app->id] = {
          .latestVersion = app->latestVersion,
          .installedVersion = app->installedVersion,
          .minimumCacheSizeMb = app->minimumCacheSizeMb,
          .fullCacheSizeMb = app->fullCacheSizeMb};
    };
    // No keys are asked for, hence the null list with a count of zero.
    EXPECT_EQ(Call(TovekVisitApps, static_cast<const char* const*>(nullptr), 0u, +visit, &seen),
              kOk);
    return seen;
  }

  // Tells two cases apart: a failed call gives "(no app)", while an app that lacks the key gives
  // empty text.
  static std::string Info(int appId, const char* key) {
    std::array<char, 1024> text{};
    uint32_t length = 0;
    if (Call(TovekGetAppUserDefinedInfo, appId, key, text.data(), uint32_t{text.size()}, &length) !=
        kOk)
      return "(no app)";
    return text.data();
  }

  // The engine writes into the buffer that app.name points to, so the text is copied into a string
  // before the buffer goes out of scope.
  static std::string NameOf(int appId) {
    std::array<char, 256> name{};
    EngineApp app{.name = name.data(), .nameSize = name.size()};
    EXPECT_EQ(Call(TovekEnumerateApp, appId, &app), kOk) << appId;
    return name.data();
  }
};

TEST_F(ContentTest, AGameOfOnesOwnIsDownloadedAndStartedWithItsArguments) {
  engine_.StartRealGames();
  engine_.LogIn();
  // Nothing is downloaded yet, so the launch is refused; the wait that follows fetches the
  // content.
  EXPECT_EQ(Call(TovekLaunchApp, kOwnGame, 0, ""), kCacheMissing);
  EXPECT_EQ(Call(TovekWaitForAppReadyToLaunch, kOwnGame), kOk);
  // The launch below has to manage without an installed program to begin with, so this covers its
  // being put back as well.
  fs::remove("Apps/own/run");

  // Becomes four arguments: -game, then a b held together by its quotes, then $(id);x untouched as
  // no shell expands it, then an empty one from the bare quotes. Extra spaces make no arguments.
  EXPECT_EQ(Call(TovekLaunchApp, kOwnGame, 0, R"( -game "a b"  $(id);x "" )"), kOk);
  AwaitGames();
  EXPECT_EQ(ReadFile("Apps/own/started"), "My Own|-game|a b|$(id);x||");
  EXPECT_EQ(ReadFile("Apps/own/data/level"), ReadFile("Catalogue/Apps/own/data/level"));

  // A size of zero uninstalls the game. Files that came from the catalogue go, while "started",
  // which the game wrote itself, stays.
  EXPECT_EQ(Call(TovekSetAppCacheSize, kOwnGame, 0), kOk);
  EXPECT_EQ(CacheSize(kOwnGame), 0);
  EXPECT_FALSE(fs::exists("Apps/own/data/level"));
  EXPECT_TRUE(fs::exists("Apps/own/started"));
}

TEST_F(ContentTest, AGameGetsOnlyItsOwnWordsOfTheRequest) {
  engine_.StartRealGames();
  engine_.LogIn();
  EXPECT_EQ(Call(TovekWaitForAppReadyToLaunch, kOwnGame), kOk);
  // Both files exist, one inside the game's installed folder and one outside it. In the cases
  // below only the first marks where the game's own words begin.
  const std::string file = fs::absolute("Apps/own/data/level");
  const std::string outside = fs::absolute("Catalogue/Apps/own/data/level");
  // Words after the last -applaunch and its number go to the game, whatever the case of the
  // option: "-applaunch 10 x -APPLAUNCH 0500 y" leaves just y, and 0500 counts as 500. %22 turns
  // into a quote, while the lone % of 50% stays. Without such an option, a path inside the game's
  // folder starts the arguments. If neither applies, as with an -applaunch that has no number
  // after it, the whole request is passed on.
  const struct {
    std::string request, started;
  } kCases[] = {
      {R"(/opt/tovek -applaunch 500 "a b" %22q%22 50% "" -w)", R"(My Own|a b|"q"|50%||-w|)"},
      {"tovek -applaunch 10 x -APPLAUNCH 0500 y", "My Own|y|"},
      {"tovek -x " + file + " +map quay", "My Own|" + file + "|+map|quay|"},
      {"tovek " + outside + " -applaunch", "My Own|tovek|" + outside + "|-applaunch|"},
      {"-game mymod -w", "My Own|-game|mymod|-w|"},
      {"", "My Own|"},
  };
  for (const auto& expected : kCases) {
    SCOPED_TRACE(expected.request);
    EXPECT_EQ(Call(TovekLaunchApp, kOwnGame, 0, expected.request.c_str()), kOk);
    // Wait for the end before going on: "started" may not be written yet, and the next launch
    // would be refused while this game runs.
    AwaitGames();
    EXPECT_EQ(ReadFile("Apps/own/started"), expected.started);
  }
}

// Compares the single visit with the separate calls that tell the same things about one app, so
// that the two ways cannot drift apart.
TEST_F(ContentTest, OneVisitShowsWhatEachAppIsAskedFor) {
  engine_.LogIn();
  EXPECT_EQ(Call(TovekWaitForAppReadyToLaunch, kOwnGame), kOk);
  // Holds copies of the texts and arrays, so that the checks after the visit do not rest on
  // pointers handed to the callback.
  struct Seen {
    std::vector<int> ids;
    EngineApp app;
    std::string name, folder, program, missing;
    std::vector<std::string> alsoAsked;
    bool subscribed = false;
    std::vector<EngineAppDependency> dependencies;
  } seen;
  // The order matters, as app->values follows it: index 0 is "program", 1 is "missing", and 2 to 4
  // are the rest. "PROGRAM" and "Name" show that case is ignored, and "gamedir" is answered though
  // own.qdf does not set it.
  const char* const keys[] = {"program", "missing", "PROGRAM", "gamedir", "Name"};
  const auto visit = [](void* context, const EngineAppSummary* app) {
    Seen& seen = *static_cast<Seen*>(context);
    seen.ids.push_back(app->id);
    // The id is noted before this return, because the order of all ids is compared with
    // TovekGetAppIds below.
    if (app->id != kOwnGame) return;
    seen.app = {.latestVersion = app->latestVersion, .installedVersion = app->installedVersion};
    seen.name = app->name;
    seen.folder = app->folder;
    seen.program = app->values[0];
    seen.missing = app->values[1];
    // Takes the last three of the five keys; both bounds have to follow a change to the list of
    // keys.
    seen.alsoAsked.assign(app->values + 2, app->values + 5);
    seen.subscribed = app->subscribed;
    seen.dependencies.assign(app->dependencies, app->dependencies + app->dependencyCount);
  };
  EXPECT_EQ(Call(TovekVisitApps, keys, 5u, +visit, &seen), kOk);

  EngineAppStats stats;
  EXPECT_EQ(Call(TovekGetAppStats, &stats), kOk);
  // The counts and text sizes from the stats call decide how large the buffers below must be, so
  // that call comes first.
  std::vector<int32_t> ids(stats.appCount);
  EXPECT_EQ(Call(TovekGetAppIds, ids.data(), stats.appCount), kOk);
  EXPECT_EQ(seen.ids, std::vector<int>(ids.begin(), ids.end()));
  std::string name(stats.nameSize, '\0');
  std::string label(stats.labelSize, '\0');
  // Both labels may share one buffer because neither is read afterwards.
  EngineApp app{.name = name.data(),
                .nameSize = stats.nameSize,
                .latestLabel = label.data(),
                .latestLabelSize = stats.labelSize,
                .installedLabel = label.data(),
                .installedLabelSize = stats.labelSize};
  EXPECT_EQ(Call(TovekEnumerateApp, kOwnGame, &app), kOk);
  // c_str() compares up to the first zero byte, as the string is as long as the longest name needs
  // and padded with zeros.
  EXPECT_EQ(seen.name, name.c_str());
  EXPECT_EQ(seen.app.latestVersion, app.latestVersion);
  EXPECT_EQ(seen.app.installedVersion, app.installedVersion);
  // Without this, two versions of zero would agree although nothing was installed.
  EXPECT_NE(app.installedVersion, 0);
  EXPECT_EQ(seen.program, "run");
  EXPECT_EQ(seen.missing, "");
  EXPECT_THAT(seen.alsoAsked, testing::ElementsAre("run", "own", "My Own"));
  EXPECT_TRUE(seen.subscribed);
  char folder[kEnginePathSize];
  EXPECT_EQ(Call(TovekGetAppDir, kOwnGame, folder), kOk);
  EXPECT_EQ(seen.folder, folder);
  // Stops the test on a mismatch, since the loop indexes the visited dependencies by the other
  // call's count.
  ASSERT_EQ(static_cast<int>(seen.dependencies.size()), app.dependencyCount);
  for (int i = 0; i < app.dependencyCount; ++i) {
    EngineAppDependency dependency;
    EXPECT_EQ(Call(TovekEnumerateAppDependency, kOwnGame, i, &dependency), kOk);
    EXPECT_EQ(seen.dependencies[i].cacheId, dependency.cacheId);
  }
}

TEST_F(ContentTest, AGameRunsOnceAtATimeAndLeavesNothingWhenItEnds) {
  engine_.StartRealGames();
  engine_.LogIn();
  EXPECT_EQ(Call(TovekWaitForAppReadyToLaunch, kOwnGame), kOk);
  // Has to exist before the launch, as the script checks for it as soon as it has written its
  // files.
  WriteFile("Apps/own/hold", "");
  EXPECT_EQ(Call(TovekLaunchApp, kOwnGame, 0, "first"), kOk);
  std::string pid;
  // The newline is the last thing echo writes, so a text ending with it holds the whole number. It
  // is cut off again for the path below.
  while (!(pid = ReadFile("Apps/own/pid")).ends_with('\n')) {
    std::this_thread::yield();
  }
  const fs::path process = "/proc/" + pid.substr(0, pid.size() - 1);

  // Refused outright and not queued: "started" still tells of the first run once that run has
  // ended.
  EXPECT_EQ(Call(TovekLaunchApp, kOwnGame, 0, "second"), kAlreadyRunning);
  EngineError error;
  EXPECT_EQ(TovekNumAppsRunning(&error), 2);
  fs::remove("Apps/own/hold");
  // Gone, not left behind as a zombie, without anyone asking.
  for (int tries = 0; fs::exists(process) && tries < 1000; ++tries) {
    // A thousand tries of 10 milliseconds give the process about ten seconds to go.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // An ended process keeps its /proc entry until its parent has waited for it. The loop above
  // makes no engine call, so the engine must have done that by itself.
  EXPECT_FALSE(fs::exists(process));
  EXPECT_EQ(ReadFile("Apps/own/started"), "My Own|first|");
  EXPECT_EQ(Call(TovekLaunchApp, kOwnGame, 0, "third"), kOk);
  AwaitGames();
  EXPECT_EQ(ReadFile("Apps/own/started"), "My Own|third|");
}

TEST_F(ContentTest, ASlowDownloadShowsRisingProgressAndGoesOnInTheNextRun) {
  // Slow enough that the 300,000 bytes cannot be complete when they are checked a moment later.
  engine_.Configure("KilobytesPerSecond", 1);
  engine_.LogIn();
  EXPECT_EQ(Call(TovekStartLoadingCache, kOwnGame), kOk);
  // This is the size of the cache as a whole, already told at the start of loading and not a
  // measure of what has arrived.
  EXPECT_EQ(CacheSize(kOwnGame), 1);
  EXPECT_FALSE(IsComplete(kOwnGame));

  engine_.Configure("KilobytesPerSecond", 1000);
  // Read before the log-in, so that it is what the first run left behind. The loop below then sees
  // it grow without another TovekStartLoadingCache, which shows that the log-in resumes the
  // download.
  const uint64_t before = Loaded(kOwnGame).done;
  engine_.LogIn();
  while (Loaded(kOwnGame).done == before) {
    std::this_thread::yield();
  }

  EngineError error;
  EngineCallProgress progress;
  std::vector<uint32_t> seen;
  const EngineCallHandle wait = TovekWaitForAppReadyToLaunch(kOwnGame, &error);
  // Each turn that does not finish the call notes one percentage. If the download ends before the
  // first look, the list stays empty, which counts as sorted.
  while (!TovekProcessCall(wait, &progress, &error)) {
    EXPECT_TRUE(progress.hasProgress);
    seen.push_back(progress.scaledPercent);
  }
  EXPECT_EQ(error.code, kOk);
  EXPECT_TRUE(std::ranges::is_sorted(seen));
  EngineUpdateStats received;
  Call(TovekGetTotalUpdateStats, &received);
  // The second run counts only what it still had to fetch, not the bytes kept from the first.
  EXPECT_EQ(received.total, Loaded(kOwnGame).total - before);
}

TEST_F(ContentTest, RepairDropsDamagedContentSoThatItIsLoadedAgain) {
  engine_.LogIn();
  engine_.Install(sample::kFreeGame);
  const fs::path cache = "Caches/lantern-tide.tvc";
  const std::string sound = ReadFile(cache);

  // Damages the file in two ways: eight bytes too many at the end, and one flipped bit in the
  // middle of what was sound.
  std::string damaged = sound + "too long";
  damaged[damaged.size() / 2] ^= 1;
  WriteFile(cache, damaged);
  EXPECT_EQ(Call(TovekWaitForAppReadyToLaunch, sample::kFreeGame), kCacheNeedsValidation);
  EXPECT_EQ(Call(TovekRepairOrDecryptCaches, sample::kFreeGame), kOk);
  EXPECT_FALSE(IsComplete(sample::kFreeGame));
  // The damage sits in the middle, so more than a third being left shows that repair keeps sound
  // content and does not start from nothing.
  EXPECT_GT(fs::file_size(cache), sound.size() / 3);
  EXPECT_EQ(Call(TovekWaitForAppReadyToLaunch, sample::kFreeGame), kOk);
  // Compared inside EXPECT_TRUE, so that a failure does not print two whole cache files.
  EXPECT_TRUE(ReadFile(cache) == sound);
}

TEST_F(ContentTest, AChangedGameIsLoadedAgainButNotOffline) {
  engine_.LogIn();
  engine_.Install(kOwnGame);
  engine_.Install(sample::kTool);
  // Changed after the install, so the next run finds the game out of date while the tool still
  // matches its catalogue entry.
  WriteFile("Catalogue/Apps/own/data/level", "new");

  engine_.Configure("Offline", 1);
  engine_.LogIn();
  // Being offline does not matter to an app that needs no download; the changed game does need one
  // and is refused.
  EXPECT_EQ(Call(TovekWaitForAppReadyToLaunch, sample::kTool), kOk);
  EXPECT_EQ(Call(TovekWaitForAppReadyToLaunch, kOwnGame), kOffline);

  engine_.Configure("Offline", 0);
  engine_.LogIn();
  // No call asked for the update: the log-in alone fetched and unpacked it.
  EXPECT_EQ(ReadFile("Apps/own/data/level"), "new");
}

TEST_F(ContentTest, AnUpdateThatWasNotUnpackedIsFinishedAtLaunch) {
  engine_.StartRealGames();
  engine_.LogIn();
  engine_.Install(kOwnGame);
  const fs::path level = "Apps/own/data/level";
  // Makes the installed file clearly older than the update. Renaming keeps that time, so it still
  // holds when the file is put back.
  fs::last_write_time(level, fs::last_write_time(level) - std::chrono::hours(1));
  WriteFile("Catalogue/Apps/own/data/level", "new");
  // Moved out of the game's folder altogether, so that the count of entries below does not include
  // it.
  fs::rename(level, "level.old");
  // A file cannot be renamed onto a folder, and one with something in it cannot simply be removed
  // either.
  fs::create_directories(level / "in the way");  // Makes the unpacking fail.
  engine_.Configure("Offline", 0);
  engine_.LogIn();
  // The one entry left is the folder "level" itself.
  EXPECT_EQ(std::distance(fs::directory_iterator("Apps/own/data"), {}), 1);  // No draft is left.
  fs::remove_all(level);
  fs::rename("level.old", level);

  // The wait already succeeds because the content is in the cache; the launch then does the
  // unpacking that failed before.
  EXPECT_EQ(Call(TovekWaitForAppReadyToLaunch, kOwnGame), kOk);
  EXPECT_EQ(Call(TovekLaunchApp, kOwnGame, 0, ""), kOk);
  AwaitGames();
  EXPECT_TRUE(ReadFile(level) == "new");

  // Once the update is unpacked, a further launch must not write over what the player changed.
  WriteFile(level, "the player's own");
  EXPECT_EQ(Call(TovekLaunchApp, kOwnGame, 0, ""), kOk);
  AwaitGames();
  EXPECT_EQ(ReadFile(level), "the player's own");
}

TEST_F(ContentTest, ACutOffGameOfOnesOwnIsSkippedAndNamed) {
  // The closing brace is missing. The id 501 comes before the cut, yet the app is not taken in
  // part: asking for it gives kNotFound.
  WriteFile("Catalogue/Apps/half.qdf", R"("app" { "id" "501" "name" "Half" "program" "run")");
  // Capturing has to begin before the log-in, during which the catalogue is read and the complaint
  // is written.
  testing::internal::CaptureStderr();
  engine_.LogIn();
  const std::string said = testing::internal::GetCapturedStderr();
  EngineUpdateStats stats;
  EXPECT_EQ(Call(TovekGetAppUpdateStats, 501, EngineUpdateKind::kContent, &stats), kNotFound);
  EXPECT_THAT(said, testing::HasSubstr("half.qdf: it is cut off or damaged"));
  EXPECT_EQ(Call(TovekGetAppUpdateStats, kOwnGame, EngineUpdateKind::kContent, &stats), kOk);
}

TEST_F(ContentTest, AFolderSuppliesOnlyTheFilesThatMatch) {
  engine_.LogIn();
  fs::copy("Catalogue/Apps/own", "retail", fs::copy_options::recursive);
  // Keeps the size and changes every byte, so that a check by size alone would wrongly accept the
  // file.
  WriteFile("retail/run", std::string(fs::file_size("retail/run"), '#'));
  const std::string folder = fs::absolute("retail");

  EXPECT_EQ(Call(TovekLoadCacheFromDir, kOwnGame, folder.c_str()), kOk);
  // Just the bytes of "run" are still to be loaded, so "level" was taken from the folder.
  EXPECT_EQ(Loaded(kOwnGame).total - Loaded(kOwnGame).done, fs::file_size("retail/run"));
}

TEST_F(ContentTest, WhatIsNotOwnedCanAtMostBePreloaded) {
  engine_.LogIn();
  for (const auto& [game, preloads] : {std::pair(sample::kPaidGame, false),
                                       {sample::kPreorderThenPreload, false},
                                       {sample::kPreorderOrPreload, true},
                                       {sample::kPreloadOnlyGame, true}}) {
    // A preload may be allowed for a game that is not owned, but the wait on the next line is
    // refused in all four cases.
    EXPECT_EQ(Call(TovekStartLoadingCache, game), preloads ? kOk : kNotSubscribed) << game;
    EXPECT_EQ(Call(TovekWaitForAppReadyToLaunch, game), kNotSubscribed) << game;
  }
}

TEST_F(ContentTest, AMountedAppCanBeSearched) {
  engine_.LogIn();
  EngineError error;
  EngineFindEntry entry;
  const EngineHandle mount = TovekMountFilesystem(kOwnGame, "", &error);
  // Capitals and a backslash still find the folder "data", and *.* also matches "level", which has
  // no dot.
  const EngineHandle search = TovekFindFirst("DATA\\*.*", EngineFindFilter::kAll, &entry, &error);
  EXPECT_STREQ(entry.name, "level");
  // Here a result other than zero means that there is no further entry, whereas TovekFindFirst
  // returns zero when it finds nothing.
  EXPECT_NE(TovekFindNext(search, &entry, &error), 0);

  EXPECT_TRUE(TovekUnmountFilesystem(mount, &error));
  EXPECT_EQ(TovekFindFirst("*.*", EngineFindFilter::kAll, &entry, &error), 0);
}

TEST_F(ContentTest, EveryFormOfAnAppsFileReadsAsTheToolkitReadsIt) {
  // One file of about 100,000 bytes, with "genre" as its very last key, to show that a long file
  // is read to its end.
  std::string many = R"("app" { "id" "609" )";
  for (int key = 0; key < 200; ++key) {
    many += text::Format(R"( "k%d" "%d%s" )", key, key, std::string(500, 'v').c_str());
  }
  many += R"( "genre" "Long" })";
  // Each form has an id of its own, as files sharing one would replace each other. Of a repeated
  // key the last counts, whatever its case. A section reads as empty text, and "a/b" makes a
  // section "a". A value of 600 bytes is cut to 511. A zero byte ends the text, which leaves
  // "stopped" without its closing brace and so without an app. A quoted brace still opens a
  // section, and what follows the first section is ignored.
  const struct {
    std::string file;
    std::string text;
    int id;
    std::vector<std::pair<const char*, std::string>> keys;
  } kCases[] = {
      {"plain",
       "// Who made it.\n\"app\"\n{\n\t\"id\"\t\"601\"\t// Its own.\n\t\"name\"\t"
       "\"Plain\"\n\t\"genre\"\t\"Puzzle\"\n}\n",
       601,
       {{"genre", "Puzzle"}, {"NAME", "Plain"}}},
      {"marked",
       "\xEF\xBB\xBF\"app\" { \"id\" \"602\" \"genre\" \"Marked\" }",
       602,
       {{"genre", "Marked"}, {"name", ""}}},
      {"escaped",
       R"("app" { "id" "603" "genre" "Say \"hi\"\tnow" })",
       603,
       {{"genre", "Say \"hi\"\tnow"}}},
      {"bare", "app { id 604 genre Bare }", 604, {{"genre", "Bare"}}},
      {"twice",
       R"("app" { "id" "605" "Genre" "first" "GENRE" "second" })",
       605,
       {{"genre", "second"}}},
      {"nested",
       R"("app" { "id" "606" "shipping" { "x" "1" } "a/b" "c" "genre" "Nested" })",
       606,
       {{"shipping", ""}, {"a", ""}, {"genre", "Nested"}}},
      {"cut",
       R"("app" { "id" "607" "genre" ")" + std::string(600, 'g') + R"(" })",
       607,
       {{"genre", std::string(511, 'g')}}},
      {"stopped",
       std::string(R"("app" { "id" "608" "genre" "Be)") + '\0' + R"(fore" })",
       608,
       {{"genre", "(no app)"}}},
      {"many",
       many,
       609,
       {{"k199", "199" + std::string(500, 'v')},
        {"K0", "0" + std::string(500, 'v')},
        {"genre", "Long"}}},
      {"opened", R"("app" "{" "id" "610" "genre" "Quoted" })", 610, {{"genre", "Quoted"}}},
      {"followed",
       R"("app" { "id" "611" "genre" "Ends" } "genre" "After")",
       611,
       {{"genre", "Ends"}}},
  };
  for (const auto& form : kCases) {
    WriteFile("Catalogue/Apps/" + form.file + ".qdf", form.text);
  }
  // A second loop, because the first question makes the engine read the catalogue: every file has
  // to be there by then.
  for (const auto& form : kCases) {
    for (const auto& [key, value] : form.keys) {
      EXPECT_EQ(Info(form.id, key), value) << form.file << " " << key;
    }
  }
}

TEST_F(ContentTest, ManyFilesAreTakenInTheOrderOfTheirNames) {
  // Enough for the reading to be shared out; two files of each id, and a damaged one now and then.
  constexpr int kFiles = 2'000;
  std::string skipped;
  for (int file = 0; file < kFiles; ++file) {
    // Padded to four digits, so that the order of the names is the order of the numbers and
    // "skipped" collects the messages in the order expected.
    const std::string name = text::Format("many-%04d", file);
    if (file % 250 == 7) {
      WriteFile("Catalogue/Apps/" + name + ".qdf", "\"app\" {");
      skipped += "Catalogue/Apps/" + name + ".qdf: it is cut off or damaged\n";
    } else {
      // Files 0 and 1 share id 1000, files 2 and 3 share 1001, and so on; "order" tells which of
      // the two was taken.
      WriteFile("Catalogue/Apps/" + name + ".qdf",
                text::Format(R"("app" { "id" "%d" "order" "%d" })", 1'000 + file / 2, file));
    }
  }
  testing::internal::CaptureStderr();
  // The first question reads the catalogue, so the complaints fall within the capture. Files 0 and
  // 1 both give id 1000, and the later one wins.
  EXPECT_EQ(Info(1'000, "order"), "1");
  const std::string stderrText = testing::internal::GetCapturedStderr();
  std::string said;
  for (const std::string_view line : text::Split(stderrText, '\n')) {
    // Leaves out complaints about other files, such as the fixture's broken.qdf, and whatever
    // stands before the path.
    if (line.find("many-") != std::string_view::npos)
      said += std::string(line.substr(line.find("Catalogue/Apps/"))) + "\n";
  }
  EXPECT_EQ(said, skipped);
  for (int id = 1'000; id < 1'000 + kFiles / 2; ++id) {
    // The damaged files, 7, 257 and so on, all have odd numbers, so each is the later of its pair
    // and the earlier one is taken instead. Id 1003 has files 6 and 7: later is 7, which is
    // damaged, so 6 is expected.
    const int later = 2 * (id - 1'000) + 1;
    EXPECT_EQ(Info(id, "order"), std::to_string(later % 250 == 7 ? later - 1 : later)) << id;
  }
}

TEST_F(ContentTest, ALaterCatalogueReplacesTheAppsOfItsIdsAndFileNames) {
  // The free game's file name, for a game of another id; the mod host's id, for a cache.
  WriteFile("Catalogue/Apps/lantern-tide.qdf",
            R"("app" { "id" "600" "name" "Tide" "program" "x" })");
  WriteFile("Catalogue/Apps/hollow-cache.qdf", R"("app" { "id" "70" "name" "Hollow Cache" })");
  EngineUpdateStats stats;
  // Taking over the file name removes the free game together with the primary cache that belonged
  // to it.
  for (const int gone : {sample::kFreeGame, sample::PrimaryCacheOf(sample::kFreeGame)}) {
    EXPECT_EQ(Call(TovekGetAppUpdateStats, gone, EngineUpdateKind::kContent, &stats), kNotFound);
  }
  EXPECT_EQ(NameOf(600), "Tide");
  // The catalogue file names no cache. A game that has a program gets one, with the game's name
  // plus "Content" and, for 600, the id 30600.
  EXPECT_EQ(NameOf(sample::PrimaryCacheOf(600)), "Tide Content");
  EXPECT_EQ(Info(600, "gamedir"), "lantern-tide");
  EXPECT_EQ(Info(600, "primarycache"), "30600");
  EXPECT_EQ(NameOf(sample::kModHost), "Hollow Cache");
  // The new entry has no program, so it is not a game and has no folder.
  EXPECT_EQ(Info(sample::kModHost, "gamedir"), "");
  // Only the id 70 was replaced; the cache that went with the mod host has another id and stays as
  // it was.
  EXPECT_EQ(NameOf(sample::PrimaryCacheOf(sample::kModHost)), "Ember Hollow Content");
}

TEST_F(ContentTest, ACacheFileRemovedOrAddedBehindTheEnginesBackIsSeenAtTheNextRefresh) {
  engine_.LogIn();
  engine_.Install(kOwnGame);
  EXPECT_EQ(Call(TovekStopLoadingCache, kOwnGame), kOk);  // So that no log-in loads it again.
  const std::string cache = ReadFile("Caches/own.tvc");
  fs::remove("Caches/own.tvc");
  engine_.Configure("Offline", 0);  // A run that has not seen the file.
  engine_.LogIn();
  EXPECT_EQ(Visit().at(kOwnGame).installedVersion, 0);
  EXPECT_EQ(CacheSize(kOwnGame), 0);
  EXPECT_EQ(Loaded(kOwnGame).done, 0u);

  // The same bytes are put back, and the visit accepts them as a complete cache without a
  // download.
  WriteFile("Caches/own.tvc", cache);
  EXPECT_NE(Visit().at(kOwnGame).installedVersion, 0);
  EXPECT_EQ(CacheSize(kOwnGame), 1);
  EXPECT_TRUE(IsComplete(kOwnGame));

  // Removed again within the same run, so what the engine has just learnt about the file must give
  // way to what is on disk.
  fs::remove("Caches/own.tvc");
  EXPECT_EQ(Visit().at(kOwnGame).installedVersion, 0);
  EXPECT_EQ(Loaded(kOwnGame).done, 0u);
}

// A refresh learns the caches of every app from its one visit, as the calls about one app tell
// them: with no cache file, with one made but not loaded, and loaded whole.
TEST_F(ContentTest, TheVisitTellsTheCachesAsTheCallsForOneAppDo) {
  // The defaulted comparison checks all three numbers at once.
  struct Caches {
    int32_t megabytes;
    uint64_t total, done;
    bool operator==(const Caches&) const = default;
  };
  // What the visit told of the game of one's own.
  const auto visitAndCompare = [] {
    std::map<int, Caches> seen;
    const auto visit = [](void* context, const EngineAppSummary* app) {
      (*static_cast<std::map<int, Caches>*>(context))[app->id] = {
          app->cacheSizeMb, app->content.total, app->content.done};
    };
    EXPECT_EQ(Call(TovekVisitApps, static_cast<const char* const*>(nullptr), 0u, +visit, &seen),
              kOk);
    // Makes sure that the loop below compares other apps as well as the game of one's own.
    EXPECT_GT(seen.size(), 1u);
    for (const auto& [id, caches] : seen) {
      const EngineUpdateStats loaded = Loaded(id);
      EXPECT_EQ(caches, (Caches{CacheSize(id), loaded.total, loaded.done})) << id;
    }
    return seen.at(kOwnGame);
  };
  engine_.LogIn();
  const Caches none = visitAndCompare();
  EXPECT_EQ(none.megabytes, 0);
  EXPECT_EQ(none.done, 0u);
  engine_.Own(kOwnGame);
  // Makes the cache file without loading the content, hence a full size but fewer bytes done than
  // in total.
  EXPECT_EQ(Call(TovekSetAppCacheSize, kOwnGame, 1), kOk);
  const Caches begun = visitAndCompare();
  EXPECT_EQ(begun.megabytes, 1);
  EXPECT_LT(begun.done, begun.total);
  engine_.Install(kOwnGame);
  const Caches whole = visitAndCompare();
  EXPECT_EQ(whole.megabytes, 1);
  EXPECT_EQ(whole.done, whole.total);
}

// Sizes in megabytes are rounded up from the bytes: 32 bytes give 1, and 32 bytes plus two and a
// half megabytes give 3. A size set by "megabytes" is the total itself, with nothing added to it.
TEST_F(ContentTest, ACachesSizeIsRightWhenFirstAsked) {
  constexpr uint64_t kMegabyte = 1024 * 1024;
  // Counted for a cache even when it has no content.
  constexpr uint64_t kStamp = 32;
  WriteFile("Catalogue/Apps/filled/data", std::string(5 * kMegabyte / 2, 'x'));
  // A linked folder has to count like the real one, so "linked" expects the same numbers as
  // "filled".
  fs::create_directory_symlink(fs::absolute("Catalogue/Apps/filled"), "Catalogue/Apps/linked");
  WriteFile("Catalogue/Apps/plain", "a file where its folder would be");
  const struct {
    std::string file, keys;
    int id, megabytes;
    uint64_t bytes;
  } kCases[] = {
      {"none", "", 701, 1, kStamp},
      {"padded", R"("megabytes" "5")", 702, 5, 5 * kMegabyte},
      {"filled", "", 703, 3, kStamp + 5 * kMegabyte / 2},
      {"linked", "", 704, 3, kStamp + 5 * kMegabyte / 2},
      {"plain", "", 705, 1, kStamp},
  };
  for (const auto& cache : kCases) {
    WriteFile("Catalogue/Apps/" + cache.file + ".qdf",
              text::Format(R"("app" { "id" "%d" %s })", cache.id, cache.keys.c_str()));
  }
  // Asks about one app at a time before any visit has been made, so the first answer already has
  // to be right; the visit afterwards must agree with it.
  for (const auto& cache : kCases) {
    std::array<char, 64> name{};
    EngineApp app{.name = name.data(), .nameSize = name.size()};
    EXPECT_EQ(Call(TovekEnumerateApp, cache.id, &app), kOk);
    EXPECT_EQ(app.fullCacheSizeMb, cache.megabytes) << cache.file;
    EXPECT_EQ(Loaded(cache.id).total, cache.bytes) << cache.file;
  }
  const auto seen = Visit();
  for (const auto& cache : kCases) {
    EXPECT_EQ(seen.at(cache.id).minimumCacheSizeMb, cache.megabytes) << cache.file;
    EXPECT_EQ(seen.at(cache.id).fullCacheSizeMb, cache.megabytes) << cache.file;
  }
}

// What a fresh engine holds once it has read the catalogue and told the client of every app, as
// the client asks at its start.
std::size_t HeldForCatalogue() {
  EngineError error;
  // Drops what earlier calls left in the engine, so that the figure starts from an engine that has
  // read nothing.
  TovekCleanup(&error);
  const std::size_t before = AllocatedBytes();
  EngineAppStats stats;
  EXPECT_TRUE(TovekGetAppStats(&stats, &error));
  std::vector<int32_t> ids(stats.appCount);
  EXPECT_TRUE(TovekGetAppIds(ids.data(), stats.appCount, &error));
  std::array<char, 256> name{};
  for (const int32_t id : ids) {
    EngineApp app{.name = name.data(), .nameSize = name.size()};
    EXPECT_TRUE(TovekEnumerateApp(id, &app, &error)) << id;
  }
  // Worked out while "ids" still exists, so its four bytes for each app are part of the figure.
  // The name buffer is on the stack.
  return AllocatedBytes() - before;
}

TEST_F(ContentTest, TheEngineKeepsLittleForEachGameOfOnesOwn) {
  // A game with a few keys, which is a game and its primary cache to the engine.
  constexpr int kGames = 2'000;
  constexpr double kMostBytesAGame = 600;
  // Measured with just the apps that are there anyway. Subtracting it leaves what the 2,000 new
  // games add, which may come to 1,200,000 bytes at most.
  const std::size_t few = HeldForCatalogue();
  for (int id = 1'000; id < 1'000 + kGames; ++id) {
    WriteFile(text::Format("Catalogue/Apps/game-%d.qdf", id),
              text::Format(R"("app" { "id" "%d" "name" "Game %d" "program" "run" "icon2" "x" })",
                           id, id));
  }
  const std::size_t many = HeldForCatalogue();
  EXPECT_LT(static_cast<double>(many - few) / kGames, kMostBytesAGame);

  // Each of its keys is still there to be read.
  for (const auto& [key, value] : {std::pair{"name", "Game 1999"},
                                   {"NAME", "Game 1999"},
                                   {"icon2", "x"},
                                   {"gamedir", "game-1999"},
                                   {"genre", ""}}) {
    std::array<char, 64> text{};
    uint32_t length = 0;
    // A key that the app lacks, like "genre", still succeeds and gives empty text.
    EXPECT_EQ(
        Call(TovekGetAppUserDefinedInfo, 1'999, key, text.data(), uint32_t{text.size()}, &length),
        kOk);
    EXPECT_EQ(std::string(text.data()), value) << key;
  }
}

#ifdef __SANITIZE_ADDRESS__
// Atomic because the hook runs on whichever thread allocates, several at once.
std::atomic<std::size_t> allocations{0};
// Each thread starts out counted, and only the thread that asks for the count switches itself off.
thread_local bool isCounted = true;

// The allocations so far of all threads but the test's own.
std::size_t CountAllocationsOfOtherThreads() {
  isCounted = false;
  // A static, so that the hooks are installed on the first call only; installed twice, they would
  // count each allocation double.
  [[maybe_unused]] static const int installed = __sanitizer_install_malloc_and_free_hooks(
      [](const volatile void*, std::size_t) {
        // Runs inside the allocator, so it must not allocate. Relaxed order is enough for a plain
        // sum.
        if (isCounted) allocations.fetch_add(1, std::memory_order_relaxed);
      },
      [](const volatile void*) {});
  return allocations.load();
}

// The threads that read a large folder of apps share the heap's one lock, so that what they
// allocate for a moment and let go of again keeps them waiting on one another.
TEST_F(ContentTest, ReadingAnAppAllocatesLittleBeyondWhatItKeeps) {
  constexpr int kGames = 2'000;
  constexpr double kMostAllocationsAGame = 1;
  // Cleans up before taking the first count, so that the difference covers one complete reading of
  // the catalogue.
  const auto allocationsToRead = [] {
    EngineError error;
    TovekCleanup(&error);
    const std::size_t before = CountAllocationsOfOtherThreads();
    EngineAppStats stats;
    EXPECT_TRUE(TovekGetAppStats(&stats, &error));
    return CountAllocationsOfOtherThreads() - before;
  };
  const std::size_t few = allocationsToRead();
  for (int id = 1'000; id < 1'000 + kGames; ++id) {
    WriteFile(text::Format("Catalogue/Apps/game-%d.qdf", id),
              text::Format(R"("app" { "id" "%d" "name" "Game %d, of a long enough name to be kept )"
                           R"(apart" "program" "run" "icon2" "x" "caches" "%d" "subscriptions" )"
                           R"("3 4" })",
                           id, id, 20'000 + id));
  }
  const std::size_t many = allocationsToRead();
  // On average less than one allocation for each game, so fewer than 2,000 more for all the files
  // together.
  EXPECT_LT(static_cast<double>(many - few) / kGames, kMostAllocationsAGame);
}
#endif

}  // namespace
}  // namespace test
