#include <QApplication>

#include "benchmarks/Ratio.h"
#include "tests/support/PrivateHome.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  const test::PrivateHome home;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The runtime shares this application with the widgets that it is measured against.
  const QApplication application(argc, argv);

  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
