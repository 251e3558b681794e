// The real library window over a large catalogue.

#include "Interfaces/Text.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/shell/document/TovekDoc.h"
#include "benchmarks/Ratio.h"
#include "benchmarks/Stage.h"
#include "tests/support/client/ClientTest.h"

namespace bench {
namespace {

constexpr int kFewGames = 50;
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

 private:
  // testing::Test:
  void TestBody() override {}
};

double OpenLibrary(int count) {
  LibraryStage stage(count);
  return Time([&] { stage.Open(); });
}

double ScrollLibrary(int count) {
  LibraryStage stage(count);
  skarl2::Panel& list = stage.Open();
  return Time([&] { Stage::ScrollToAndFro(list); });
}

struct Opening {
  double seconds = 0;
  int kilobytes = 0;  // The rise of the resident memory.
};

Opening MeasureOpening(int count) {
  LibraryStage stage(count);
  const int before = GetMemoryKilobytes("self", "VmRSS");
  const double seconds = TimeByWallClock([&] { stage.Open(); });
  return {seconds, GetMemoryKilobytes("self", "VmRSS") - before};
}

void MeasureLargeLibrary(Figures& figures) {
  const Opening few = MeasureOpening(kFewGames);
  const Opening many = MeasureOpening(kManyGames);
  figures.Add("/SecondsBeyond50", many.seconds - few.seconds, kMostSecondsBeyondFew);
  figures.Add("/KiBAGame",
              static_cast<double>(many.kilobytes - few.kilobytes) / (kManyGames - kFewGames),
              kMostKilobytesAGame);
  figures.Note(text::Format("%.2f s and %d KiB for %d games, %.2f s for %d", many.seconds,
                            many.kilobytes, kManyGames, few.seconds, kFewGames));
}

const Survey kLargeLibrary("Library10000Games", MeasureLargeLibrary);

const Ratio kRatios[] = {
    {"LibraryScroll", 1.5, {ScrollLibrary, 5'000}, {ScrollLibrary, 50}},
    Ratio::OfGrowth("LibraryOpen", OpenLibrary),
};

}  // namespace
}  // namespace bench
