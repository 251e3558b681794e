/*
 * Checks progress bars and graphs by probing single pixels for the panel's foreground colour, and
 * the remaining time by its text. Probe points follow from the spacing of segments and bars, so a
 * change to either spacing moves them. Values outside the range, empty ranges and hopeless
 * estimates are among the inputs.
 */
#include "Interfaces/Text.h"
#include "skarl2/controls/indicators/GraphPanel.h"
#include "skarl2/controls/indicators/ProgressBar.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace {

using namespace skarl2;
using namespace test;

class IndicatorsTest : public ToolkitTest {
 protected:
  static bool IsLit(Panel& panel, Point point) {
    return Automation().GetPixel(panel.GetRuntimePanel(), point) == panel.GetFgColor();
  }

  // Probes x = 8, 20, 32 and so on, and stops at the first unlit point. A full bar of 8 segments
  // ends the count at x = 104, just past its width of 100.
  static int CountSegments(ProgressBar& bar) {
    int count = 0;
    while (IsLit(bar, {count * 12 + 8, 12}))
      ++count;
    return count;
  }
};

TEST_F(IndicatorsTest, ProgressBarDrawsWholeSegments) {
  auto& bar = Add<ProgressBar>({0, 0, 100, 24}, "bar");
  for (const auto& [progress, count] : {std::pair(0.5f, 4), {0.99f, 7}, {-0.2f, 0}, {1.5f, 8}}) {
    bar.SetProgress(progress);
    EXPECT_EQ(CountSegments(bar), count) << progress;
  }
  EXPECT_EQ(bar.GetProgress(), 1);
  // Segments without size draw nothing, and painting them must still end.
  bar.SetSegmentInfo(0, 0);
  EXPECT_EQ(CountSegments(bar), 0);
}

TEST_F(IndicatorsTest, ProgressBarFollowsItsDialogVariable) {
  auto& bar = Add<ProgressBar>({0, 0, 100, 24}, "bar");
  bar.ApplySettings(*MakeKeyValues("bar", "variable", "done"));
  // A percentage becomes a fraction, 42 giving 0.42. The negative value and the other variable
  // leave that in place.
  bar.OnMessage(*MakeKeyValues("DialogVariables", "done", 42), kNoPanel);
  bar.OnMessage(*MakeKeyValues("DialogVariables", "done", -1), kNoPanel);
  bar.OnMessage(*MakeKeyValues("DialogVariables", "other", 7), kNoPanel);
  EXPECT_FLOAT_EQ(bar.GetProgress(), 0.42f);
}

TEST_F(IndicatorsTest, TimeLeftIsEstimatedFromTheLastReport) {
  const struct {
    float now;
    float progress;
    bool suffix;
    std::string_view expected;
  } cases[] = {
      {60, 0.25f, false, "1 minute 0 seconds"},
      {59, 0.25f, true, "1 minute 1 second left"},
      {0, 0.125f, false, "3 minutes 30 seconds"},
      {59.5f, 0.5f, false, "1 second"},
      {40, 0.5f, true, "20 seconds left"},
      {60, 0.5f, false, "none"},
      {30, 0, false, "none"},
      {30, 1e-30f, false, "none"},
  };
  for (const auto& [now, progress, suffix, expected] : cases) {
    const auto left = ProgressBar::ConstructTimeRemainingString(0, now, progress, 30, suffix);
    EXPECT_EQ(text::ToNarrow(left.value_or(u"none")), expected);
  }
}

TEST_F(IndicatorsTest, GraphBarsShowTheValueOfTheirSpan) {
  auto& graph = Add<GraphPanel>({0, 0, 100, 100}, "graph");
  graph.SetFixedVerticalRange(0, 100);
  for (const auto& [time, value] : {std::pair(80.f, 0.f), {88, 1e30f}, {92, 50}, {100, 50}}) {
    graph.AddSample(time, value);
  }
  // Each bar is 4 pixels and 4 seconds from the next.
  EXPECT_TRUE(IsLit(graph, {93, 52}));
  // The value 50 fills the lower half, so the bar's top lies between y 48 and 52.
  EXPECT_FALSE(IsLit(graph, {93, 48}));
  EXPECT_FALSE(IsLit(graph, {85, 48}));
  // Four bars left of x 93 is 16 seconds earlier, between the samples at 80 and 88. The later
  // sample's value fills that span, cut off at the top of the range.
  EXPECT_TRUE(IsLit(graph, {77, 4}));

  graph.SetFixedVerticalRange(0, 0);
  EXPECT_FALSE(IsLit(graph, {93, 52}));
}

TEST_F(IndicatorsTest, AGraphOfOneSteadyValueDrawsItFromTheFirstSample) {
  auto& graph = Add<GraphPanel>({0, 0, 100, 100}, "graph");
  graph.SetFixedVerticalRange(0, 100);
  for (const float time : {60.f, 80.f, 100.f})
    graph.AddSample(time, 50);
  EXPECT_TRUE(IsLit(graph, {93, 52}));
  EXPECT_TRUE(IsLit(graph, {65, 52}));
  // This bar stands for about 48 s, before the first sample at 60.
  EXPECT_FALSE(IsLit(graph, {41, 52}));
  EXPECT_FALSE(IsLit(graph, {93, 48}));
}

TEST_F(IndicatorsTest, GraphScalesToTheFirstLevelAboveItsHistory) {
  auto& graph = Add<GraphPanel>({0, 0, 100, 100}, "graph");
  const float levels[] = {10, 100, 1000};
  graph.SetScaleLevels(levels);
  graph.SetDisplayTimeWindow(60);
  graph.SetDisplayTimeWindow(600);
  const auto topAfter = [&](float time, float value) {
    graph.AddSample(time, value);
    Settle();
    return graph.GetDisplayedRange().max;
  };
  // A level must exceed the value, so 100 needs 1000. Above the last level the value itself is the
  // top, and by 100 s the 5000 from 20 s no longer counts.
  EXPECT_EQ(topAfter(10, 100), 1000);
  EXPECT_EQ(topAfter(20, 5000), 5000);
  EXPECT_EQ(topAfter(100, 3), 10);
}

}  // namespace
