// The real library window over a large catalogue: the client's own part, once the engine has read
// the catalogue. ClientStartAtScale times the whole start that users meet.

#include <malloc.h>

#include "Interfaces/Text.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/shell/modules/GamesUIModule.h"
#include "benchmarks/Ratio.h"
#include "benchmarks/Stage.h"
#include "tests/support/client/ClientTest.h"

namespace bench {
namespace {

constexpr int kFewGames = 50;
constexpr int kFirstSampleGame = 1'000;
constexpr int kManyGames = 10'000;
constexpr double kMostSecondsBeyondFew = 1;
constexpr double kMostKilobytesAGame = 4;

// The open library of a user who has that many games beside the samples.
class LibraryStage : private test::PrivateHome, private test::LoggedOutClientTest {
 public:
  // The account is made, and the engine has logged it in; the client has not seen that yet.
  explicit LibraryStage(int count) : LoggedOutClientTest(Fonts::kReal) {
    AddSampleGames(count);
    engine.LogIn(test::ScriptedEngine::kUser);
  }

  // What the client does once the engine has let the user in: it fills its document and shows
  // the library.
  skarl2::Panel& Open() {
    GetTovekDoc().LoadOfflineState();
    GetTovekDoc().SetCurrentUser(test::ScriptedEngine::kUser, false);
    Refresh();
    Library().SetSize(kWindowSize.wide, kWindowSize.tall);
    Library().Activate();
    test::Settle();
    return test::FindControl(Library(), "GamesList");
  }

  void Reopen() {
    GetGamesUIModule().Activate();
    test::Settle();
  }

  // A game of one's own is installed, and the document reads the engine again, as the end of an
  // installation does.
  void InstallOne() {
    engine.Install(kFirstSampleGame);
    GetTovekDoc().RefreshAfterLogin();
  }

  // The library shows the document's change, as it does after a refresh.
  void ShowChange() {
    GetGamesUIModule().RefreshGamesList();
    test::Settle();
  }

  // Drops the record of the engine calls that the client has made, which a test may ask for.
  void ForgetCalls() { engine.ForgetCalls(); }

 private:
  // testing::Test:
  void TestBody() override {}
};

double OpenLibrary(int count) {
  LibraryStage stage(count);
  return Time([&] { stage.Open(); });
}

// The library shown again, as a request handed to the running client shows it, with nothing
// changed since it was read.
double ReopenLibrary(int count) {
  LibraryStage stage(count);
  stage.Open();
  return Time([&] { stage.Reopen(); });
}

// The library's part of the end of one game's installation: the document has been read again.
double ShowOneInstalled(int count) {
  LibraryStage stage(count);
  stage.Open();
  stage.InstallOne();
  return Time([&] { stage.ShowChange(); });
}

// The whole of it, the document's reading included.
double InstallOne(int count) {
  LibraryStage stage(count);
  stage.Open();
  return Time([&] {
    stage.InstallOne();
    stage.ShowChange();
  });
}

double ScrollLibrary(int count) {
  LibraryStage stage(count);
  skarl2::Panel& list = stage.Open();
  return Time([&] { Stage::ScrollToAndFro(list); });
}

// The memory that the process holds, on the heap and beside it.
double GetHeldKilobytes() {
  constexpr double kBytesPerKilobyte = 1024;
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / kBytesPerKilobyte;
}

struct Opening {
  double seconds = 0;
  // The rises of the resident memory, and of what the process holds once the test engine has
  // forgotten the calls that it keeps for tests.
  int residentKilobytes = 0;
  double heldKilobytes = 0;
};

Opening MeasureOpening(int count) {
  LibraryStage stage(count);
  const int resident = GetMemoryKilobytes("self", "VmRSS");
  const double held = GetHeldKilobytes();
  const double seconds = TimeByWallClock([&] { stage.Open(); });
  stage.ForgetCalls();
  return {seconds, GetMemoryKilobytes("self", "VmRSS") - resident, GetHeldKilobytes() - held};
}

void MeasureLargeLibrary(Figures& figures) {
  const Opening few = MeasureOpening(kFewGames);
  const Opening many = MeasureOpening(kManyGames);
  const double moreGames = kManyGames - kFewGames;
  figures.Add("/SecondsBeyond50", many.seconds - few.seconds, kMostSecondsBeyondFew);
  figures.Add("/KiBAGame", (many.heldKilobytes - few.heldKilobytes) / moreGames,
              kMostKilobytesAGame);
  figures.Note(text::Format("%.2f s for %d games, %.2f s for %d; resident %.2f KiB a game",
                            many.seconds, kManyGames, few.seconds, kFewGames,
                            (many.residentKilobytes - few.residentKilobytes) / moreGames));
}

const Survey kLargeLibrary("Library10000Games", MeasureLargeLibrary);

const Ratio kRatios[] = {
    {"LibraryScroll", 1.5, {ScrollLibrary, 5'000}, {ScrollLibrary, 50}},
    // A game's id stays below 30,000, where the ids of primary caches begin, so a library holds
    // fewer than 29,000 games of one's own: its growth is measured tenfold below that.
    {"Growth/LibraryOpen", 11, {OpenLibrary, 25'000}, {OpenLibrary, 2'500}},
    // A reopening costs what changed: with nothing changed, 10,000 games show as fast as 50.
    {"LibraryReopen", 3, {ReopenLibrary, 10'000}, {ReopenLibrary, 50}},
    // One game's change costs what it changes: the rows of the others are left be.
    {"LibraryShowsOneInstalled", 3, {ShowOneInstalled, 10'000}, {ShowOneInstalled, 50}},
    {"LibraryInstallsOne", 3, {InstallOne, 10'000}, {InstallOne, 50}},
};

}  // namespace
}  // namespace bench
