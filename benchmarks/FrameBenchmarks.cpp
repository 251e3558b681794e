// The longest frame while the client shows pages made to be slow, and while it waits for a
// directory server that never answers; and the growth of a window's layout with its controls.
#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "TovekUI/games/survey/QuarnSurveyWizard.h"
#include "benchmarks/Ratio.h"
#include "benchmarks/Stage.h"
#include "skarl2/controls/html/HTML.h"
#include "skarl2/controls/layout/EditablePanel.h"
#include "tests/support/client/ClientTest.h"
#include "tests/support/network/StatisticsServer.h"
#include "tests/support/toolkit/WebServer.h"

namespace bench {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A frame has to stay at or under this to be reported as met; the 1 ms pause between frames is not
// part of it.
constexpr double kFrameLimitMillis = 100;
// Only looked at between frames, so a single frame that runs longer is still timed to its end.
constexpr auto kPatience = 120s;
constexpr auto kSilentWait = 3s;
constexpr int kKeyPresses = 5;

// The whole length is reserved first, so the appends never reallocate, which matters for pages of
// several megabytes. A count of zero gives an empty string.
std::string Repeated(std::string_view piece, std::size_t count) {
  std::string page;
  page.reserve(piece.size() * count);
  while (count-- > 0)
    page += piece;
  return page;
}

// Builds from the inside out: each turn puts copies of the table made so far into one new row, so
// the innermost cells number wide to the power of depth. Depth 7 and width 3 give 2,187 of them;
// depth 3 and width 25 give 15,625. A depth of zero gives the bare "x".
std::string NestedTables(int depth, int wide) {
  std::string cell = "x";
  for (; depth > 0; --depth)
    cell = "<table><tr>" + Repeated("<td>" + cell, wide) + "</table>";
  return cell;
}

std::string Lists() {
  // The lists are never closed, so each sits inside the one before. The tags take 79,200
  // characters, and the word at the deepest level another 79,000.
  return Repeated("<ul><li>", 9'900) + std::string(79'000, 'x');
}
std::string Bold() {
  return Repeated("<b>", 19'990) + "x";
}
std::string Tables() {
  return NestedTables(7, 3);
}
// Within every bound, and still long to lay out.
std::string WideTables() {
  return NestedTables(3, 25);
}
std::string ShortWord() {
  return std::string(1'000'000, 'x');
}
std::string LongWord() {
  return std::string(7'000'000, 'x');
}
std::string Words() {
  // The phrase with its trailing space is 27 characters, so this makes 296,296 copies, 8 short of
  // eight million characters.
  return Repeated("lorem ipsum dolor sit amet ", 8'000'000 / 27);
}

// Counts the loads that have finished, so that MeasurePage can tell the end of its first load from
// the end of its second.
class WatchedHTML : public skarl2::HTML {
 public:
  using HTML::HTML;

  // HTML:
  void OnFinishURL() override {
    HTML::OnFinishURL();
    ++finished;
  }

  int finished = 0;
};

// Runs frames until the condition holds, and answers the longest in milliseconds.
double LongestFrameUntil(const std::function<bool()>& condition) {
  // The condition is tested before each frame, so one that already holds gives 0 without running
  // any. Only RunFrame is inside the timing: neither the condition nor the sleep counts towards a
  // frame.
  double longest = 0;
  const auto deadline = Clock::now() + kPatience;
  while (!condition()) {
    if (Clock::now() > deadline) throw std::runtime_error("It never came");
    const auto start = Clock::now();
    skarl2::GetSkarl()->RunFrame();
    longest =
        std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    std::this_thread::sleep_for(1ms);
  }
  return longest;
}

double LongestFrameOfInput(skarl2::Panel& view) {
  skarl2::IAutomation& automation = test::Automation();
  double longest = 0;
  for (int press = 0; press < kKeyPresses; ++press) {
    automation.MoveMouse({20 + press * 40, 20 + press * 30});
    automation.PressKey(skarl2::KeyCode::kPageDown, u"");
    automation.ReleaseKey(skarl2::KeyCode::kPageDown);
    int frames = 0;
    // The condition is asked once before each frame and counts as it is asked, so 0, 1 and 2 each
    // let a frame run and 3 stops: three frames follow every key press.
    longest = std::max(longest, LongestFrameUntil([&] { return frames++ == 3; }));
  }
  view.RequestFocus();
  return longest;
}

// The page's maker is a template argument, so each instance is a plain function of the type that
// Survey takes. The page is built before either load starts, and its making is in no figure.
template <std::string (*page)()>
void MeasurePage(Figures& figures) {
  Stage stage;
  WatchedHTML& view = stage.Show<WatchedHTML>();
  const std::string content = page();
  test::WriteFile("page.html", content);
  view.OpenURL("file://" + (test::DataFolder() / "page.html").string(), false);
  const double fromDisk = LongestFrameUntil([&] { return view.finished == 1; });
  const double input = LongestFrameOfInput(view);

  test::WebServer server;
  view.OpenURL(server.GetAddress(), false);
  server.Answer(content);
  // The same view has already counted the load from disk, so the load from the web ends at 2.
  const double fromWeb = LongestFrameUntil([&] { return view.finished == 2; });
  figures.Add("/FromDiskMillis", fromDisk, kFrameLimitMillis);
  figures.Add("/KeysMillis", input, kFrameLimitMillis);
  figures.Add("/FromWebMillis", fromWeb, kFrameLimitMillis);
}

// A logged-in client whose survey has come to its summary.
class SurveyStage : private test::ClientTest {
 public:
  // No test runner drives this object, so the constructor calls SetUp itself and then clicks
  // through the pages up to the summary. TestBody is there only because the base class demands
  // one.
  SurveyStage() {
    SetUp();
    OpenSurveyWizardIfDue(GetSurveyWizardHandle());
    test::Settle();
    GetSurveyWizardHandle()->GetWizardData()->Set("ProcessorSpeed", 2400);
    test::Click(*GetSurveyWizardHandle().Get(), "NextButton");
    test::Click(*GetSurveyWizardHandle().Get(), "SurveyInternetConnectionDSL768");
    test::Click(*GetSurveyWizardHandle().Get(), "NextButton");
  }

  // The frames that follow take the click.
  static void PressNext() {
    test::MoveMouse(test::FindControl(*GetSurveyWizardHandle().Get(), "NextButton"));
    test::Automation().PressMouse(skarl2::MouseCode::kLeft);
    test::Automation().ReleaseMouse(skarl2::MouseCode::kLeft);
  }

 private:
  // testing::Test:
  void TestBody() override {}
};

void MeasureSilentDirectory(Figures& figures) {
  // Declared before the stage, so the server outlives the client that is pointed at it. Its
  // address has to be set before the stage is built and Next is pressed.
  const test::DirectoryServer silent({.status = std::nullopt});
  orrick::UseDirectoryServers(silent.Address().ToString());
  SurveyStage stage;
  SurveyStage::PressNext();
  // There is no event to wait for, so the condition is the clock itself: frames run for three
  // seconds, and the longest of them is the figure.
  const auto end = Clock::now() + kSilentWait;
  figures.Add("/NextMillis", LongestFrameUntil([&] { return Clock::now() > end; }),
              kFrameLimitMillis);
}

// Building these registers the benchmarks during static initialization, which is why nothing
// refers to the array afterwards.
const Survey kSurveys[] = {
    {"LongestFrame/NestedLists", MeasurePage<Lists>},
    {"LongestFrame/NestedBold", MeasurePage<Bold>},
    {"LongestFrame/NestedTables", MeasurePage<Tables>},
    {"LongestFrame/WideTables", MeasurePage<WideTables>},
    {"LongestFrame/MegabyteWord", MeasurePage<ShortWord>},
    {"LongestFrame/SevenMegabyteWord", MeasurePage<LongWord>},
    {"LongestFrame/EightMegabytesOfWords", MeasurePage<Words>},
    {"LongestFrame/SilentDirectory", MeasureSilentDirectory},
};

constexpr int kFewLabels = 800;
constexpr int kGrowthFactor = 10;

// A layout file of that many labels, loaded into a panel that fills the window.
double LoadLayout(int count) {
  Stage stage;
  auto& window = stage.Show<skarl2::EditablePanel>();
  std::string sections;
  for (int index = 0; index < count; ++index) {
    sections += "Label" + std::to_string(index) + " { ControlName Label  labelText L  xpos 8 }\n";
  }
  test::WriteFile("Labels.res", "Labels { " + sections + "}");
  // The text is put together and written to disk before the clock starts; the reading of the file
  // and the first paint are timed.
  return Time([&] {
    window.LoadControlSettings("Labels.res");
    Stage::Paint();
  });
}

// 8,000 labels against 800: ten times the labels may cost up to eleven times as much, a tenth
// above growth in step with the count.
const Ratio kLayoutGrowth("Growth/LayoutOfLabels", kGrowthFactor * 1.1,
                          {LoadLayout, kFewLabels* kGrowthFactor}, {LoadLayout, kFewLabels});

}  // namespace
}  // namespace bench
