/*
 * Runs a table of engine codes and flags through ReportEngineError() and compares its effects with
 * the expected ones: the returned value, the shown flag, the log file, the debug output and the
 * text of the box.
 */
#include "Interfaces/debug/Debug.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "tests/support/client/ClientTest.h"

namespace test {
namespace {

using ErrorReporterTest = LoggedOutClientTest;

TEST_F(ErrorReporterTest, TheCodeDecidesWhatIsShownLoggedAndAnswered) {
  // Bits, so that one number holds the whole outcome: 7 is goes on, shown and logged, and also
  // says that nothing was printed.
  enum Outcome { kGoesOn = 1, kShown = 2, kLogged = 4, kPrinted = 8 };
  constexpr unsigned kBoth = kReportWithRelogin | kReportCouldNotConnect;
  // The flags matter as much as the code: 1 gives 7 with both flags, but 12, logged and printed,
  // with kReportWithRelogin alone. The outcome and the box are checked apart, since 104 counts as
  // shown without a box and 201 has a box without counting as shown.
  const struct {
    int code;
    unsigned flags;
    int outcome;
    const char* box = nullptr;
  } cases[] = {
      {0, kBoth, kGoesOn},
      {23, kBoth, kGoesOn},
      {24, kBoth, kGoesOn},
      {1, kBoth, kGoesOn | kShown | kLogged, "#Tovek_ErrorCouldNotConnect"},
      {1, kReportWithRelogin, kLogged | kPrinted},
      {41, kReportCouldNotConnect, kGoesOn | kShown | kLogged, "#Tovek_ErrorCouldNotConnect"},
      {200, kReportPlain, kLogged | kPrinted},
      {104, kBoth, kShown},
      {106, kReportPlain, kShown, "#Tovek_ErrorNotEnoughDiskSpace"},
      {111, kReportPlain, kShown, "#Tovek_ErrorPurchasePending_Info"},
      {112, kReportPlain, kShown, "#Tovek_ErrorCacheMissing"},
      {114, kBoth, 0},
      {116, kBoth, 0},
      {201, kBoth, kLogged, "#Tovek_ErrorOffline"},
      {202, kBoth, kLogged | kPrinted},
  };
  for (const auto& [code, flags, outcome, box] : cases) {
    SCOPED_TRACE(code);
    // The rows share one message, so a log left by an earlier row would pass for this one's.
    ClearErrorLogs();
    const bool goesOn = ReportEngineError(EngineError::From(EngineCode{code}, "why"), flags);
    const auto has = [](const std::string& log) {
      return log.find("Tovek error: why\n") != log.npos;
    };
    EXPECT_EQ(goesOn * kGoesOn + GetEngineErrorReporter().WasErrorShown() * kShown +
                  has(ReadFile("errorlogs/errorlog00001.txt")) * kLogged +
                  has(Automation().TakeDebugOutput()) * kPrinted,
              outcome);
    EXPECT_EQ(AnswerBox(), box ? TextOf(box) : "");
  }
}

}  // namespace
}  // namespace test
