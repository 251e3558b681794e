// The real library window over a large catalogue.

#include "TovekUI/games/library/GamesDialog.h"
#include "benchmarks/Ratio.h"
#include "benchmarks/Stage.h"
#include "tests/support/client/ClientTest.h"

namespace bench {
namespace {

// The open library of a user who has that many games beside the samples.
class LibraryStage : private test::PrivateHome, private test::LoggedOutClientTest {
 public:
  explicit LibraryStage(int count) : LoggedOutClientTest(Fonts::kReal) { AddSampleGames(count); }

  skarl2::Panel& Open() {
    LogIn();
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

const Ratio kRatios[] = {
    {"LibraryScroll", 1.5, {ScrollLibrary, 5'000}, {ScrollLibrary, 50}},
    Ratio::OfGrowth("LibraryOpen", OpenLibrary),
};

}  // namespace
}  // namespace bench
