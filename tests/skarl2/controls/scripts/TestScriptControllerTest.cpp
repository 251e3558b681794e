/*
 * Writes small scripts to disk, has the controller load and run them, and checks what reaches a
 * panel that logs its messages. Scripts run over time: some tests wait for the end, and others
 * step the clock and look in between. Beyond the messages, the tests read the trace, the error
 * logs, the debug output and the registry. Requests to open something outside the program are
 * caught by the fixture, so nothing is really opened.
 */
#include "Interfaces/Text.h"
#include "Interfaces/debug/Debug.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "host/os/network/IPAddress.h"
#include "host/os/processes/Process.h"
#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/scripts/TestScriptController.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class TestScriptTest : public ToolkitTest {
 protected:
  // Builds the path Dialog.Page.Target that the scripts address. The final Take drops the messages
  // of this set-up, so each test starts with an empty log.
  TestScriptTest() {
    Window().SetName("Dialog");
    target_.SetName("Target");
    target_.SetParent(&Add<Panel>({0, 0, 50, 50}, "Page"));
    Settle();
    target_.Take();
  }

  // The opener set below captures this fixture, so it must be replaced before the fixture is gone.
  ~TestScriptTest() override { os::SetOutsideOpener(desktop_); }

  static void Write(std::string_view name, std::string_view content) {
    ASSERT_TRUE(GetFileSystem()->WriteFile(name, content));
  }

  // A missing file reads as an empty one, so "no error log" and "empty error log" look the same to
  // a test.
  static std::string Read(std::string_view name) {
    return GetFileSystem()->ReadFile(name).value_or("");
  }

  // The controller is given the bare name and looks in testscripts itself.
  void Load(std::string_view script) {
    Write("testscripts/main.txt", script);
    controller_.LoadScript("main.txt");
  }

  // A failed assertion here leaves only this function; the calling test goes on.
  void Run(std::string_view script) {
    Load(script);
    ASSERT_TRUE(WaitUntil([&] { return !controller_.IsRunning(); }));
  }

  std::vector<std::string> opened_;
  // Holds the previous opener, which the destructor puts back. It is declared after opened_
  // because the new opener writes there.
  os::OutsideOpener desktop_ = os::SetOutsideOpener([this](std::string_view target) {
    opened_.emplace_back(target);
    return true;
  });
  MessageLog target_;
  TestScriptController controller_;
};

TEST_F(TestScriptTest, AScriptDrivesADialogAndIsTraced) {
  auto& label = Add<Label>({0, 60, 200, 24}, "Title", "");
  // Lies outside testscripts, yet the include finds it. Its own Ping runs before the statements
  // that follow the include.
  Write("outside.txt", "function Greet {\n Page.Target Ping from=greet\n}\nPage.Target Ping");
  Run(R"(#INCLUDE outside.txt
         /* Names have no case. */ exec greet
         dialog.title SetText text = "Hello there" // not=read
         "Dialog.Page.Target" Ping a=1 b="")");
  EXPECT_THAT(target_.Take("Ping"), ElementsAre("Ping", "Ping from=greet", "Ping a=1 b="));
  EXPECT_EQ(label.GetText(), "Hello there");
  // The trace holds each statement as it is run, quotes included and comments left out. The body
  // of Greet therefore appears after the exec and not where it is defined.
  EXPECT_EQ(Read("trace.txt"), R"(script:  Page.Target Ping
script:  exec greet
script:  Page.Target Ping from=greet
script:  dialog.title SetText text = "Hello there"
script:  "Dialog.Page.Target" Ping a=1 b=""
)");
  EXPECT_THAT(Automation().TakeDebugOutput(), HasSubstr("script completed successfully\n"));
}

TEST_F(TestScriptTest, EachRunHasItsOwnUniqueStringAndMayChangeTheRegistry) {
  const ScopedVariable computer("COMPUTERNAME", "LAB1");
  GetSystem()->SetRegistryInteger(R"(HKEY_CURRENT_USER\Software\Quarn\Tovek\TestSuite\TestRunId)",
                                  7);
  constexpr std::string_view kValue = R"(HKEY_CURRENT_USER\Software\Test\Name)";
  // The unique string is the computer's name in lower case and a run number that starts at the
  // stored 7 and grows by one with each script: "user", "lab1", "7" and "x" give userlab17x.
  for (const char* expected : {"userlab17x", "userlab18x"}) {
    Run(R"(registry set key=HKEY_CURRENT_USER\Software\Test\Name value=user%UNIQUE%x)");
    EXPECT_EQ(GetSystem()->GetRegistryString(kValue), expected);
  }
  // Deletes the parent key, which takes the value under it along.
  Run(R"(Registry Delete key=HKEY_CURRENT_USER\Software\Test)");
  EXPECT_EQ(GetSystem()->GetRegistryString(kValue), std::nullopt);
}

TEST_F(TestScriptTest, FunctionsAreUnlimitedAndValuesAreCutAfterSubstitution) {
  const ScopedVariable computer("COMPUTERNAME", std::string(300, 'c'));
  std::string script;
  for (int i = 0; i < 300; ++i)
    script += "function unused { }\n";
  // The value is only 24 characters in the script, so the limit of 511 applies to the substituted
  // text. No digit shows among the letters: a name of 300 crowds the run number out of the unique
  // string.
  Run(script + "function last { Page.Target Ping a=%unique%%unique%%unique% }\nexec last");
  EXPECT_THAT(target_.Take("Ping"), ElementsAre("Ping a=" + std::string(511, 'c')));
}

TEST_F(TestScriptTest, AComputerWithoutANameGoesByItsHostName) {
  unsetenv("COMPUTERNAME");
  Run("Page.Target Ping a=%unique%");
  // With no stored run number the count starts at 0.
  EXPECT_THAT(target_.Take("Ping"),
              ElementsAre("Ping a=" + text::ToLower(os::LocalHostName().value_or("")) + "0"));
}

TEST_F(TestScriptTest, WaitsAndDelaysHoldTheScriptBack) {
  // Uses Load and not Run, since the test has to act while the script is waiting.
  Load(R"(wait until Late is visible
          wait until Late is enabled
          Page.Target Ping
          TestScriptController Delay time=2
          TestScriptController SetScriptRunRate time=1
          Page.Target Ping
          Page.Target Ping)");
  Wait(1000);
  // The panel now exists and is visible but disabled, so the first wait ends and the second still
  // holds.
  Add<Panel>({0, 60, 10, 10}, "Late").SetEnabled(false);
  Wait(1000);
  EXPECT_THAT(target_.Take("Ping"), IsEmpty());
  FindControl(Window(), "Late").SetEnabled(true);
  // Times in the script are seconds. The first Ping comes at once, the delay of 2 keeps the second
  // out of the first 2000 milliseconds, and the run rate then puts a second between the last two.
  for (const auto& [millis, pings] : {std::pair{2000, 1}, {1000, 1}, {1000, 1}}) {
    Wait(millis);
    EXPECT_THAT(target_.Take("Ping"), SizeIs(pings));
  }
}

TEST_F(TestScriptTest, BrokenScriptsNameTheLastGoodStatement) {
  constexpr char kFirstLine[] = "Failure parsing script file main.txt on first line.\n";
  constexpr char kAfterExec[] = "Failure parsing script file main.txt after line:\n\texec a\n";
  std::string nested;
  // Nesting this deep must end in an ordinary parse error and not use up the stack.
  for (int i = 0; i < 100'000; ++i)
    nested += "function f { ";
  // With "exec a" in front, the error quotes it as the last good statement; with nothing good
  // before, it speaks of the first line. MAIN.TXT is the script itself in other letters, so it
  // counts as including itself. A stray closing brace gives no error at all.
  for (const auto& [script, error] :
       {std::pair{"wait until Dialog is gone", kFirstLine},
        {"exec a\nexec", kAfterExec},
        {"exec a\nDialog", kAfterExec},
        {"exec a\nDialog Ping key value", kAfterExec},
        {"exec a\nfunction f { wait for Dialog }", kAfterExec},
        {"exec a\n#include MAIN.TXT", kAfterExec},
        {nested.c_str(), kFirstLine},
        {"#include none", "Couldn't find script file testscripts/none\n"},
        {"} wait", ""}}) {
    // Makes the numbering start again, so that each case finds its error in log 00001.
    ClearErrorLogs();
    Load(script);
    EXPECT_EQ(Read("errorlogs/errorlog00001.txt"), error) << std::string(script).substr(0, 40);
  }
}

TEST_F(TestScriptTest, IncludesOfIncludesReadAtMostAThousandFiles) {
  const auto includes = [](const char* name) {
    std::string lines;
    for (int i = 0; i < 100; ++i)
      lines += std::string("#include ") + name + "\n";
    return lines;
  };
  // Three levels of 100 includes would come to a million reads of b.txt. Each common.txt costs 101
  // reads with its includes, so nine fit and the limit falls among the b.txt includes of the
  // tenth.
  Write("testscripts/a.txt", includes("common.txt"));
  Write("testscripts/common.txt", includes("sub/b.txt"));
  Write("testscripts/sub/b.txt", "exec f");
  Load(includes("a.txt"));
  // The whole log is one line, so the refusal is reported once and not for every include left
  // over.
  EXPECT_EQ(Read("errorlogs/errorlog00001.txt"),
            "Script file sub/b.txt not loaded: a script reads at most 1000 files\n");
}

TEST_F(TestScriptTest, AMissingTargetIsReportedAndTheErrorEndsTheRunOnce) {
  MessageLog root;
  // An unnamed panel on top receives the Quit message and shows up as "< unnamed >" in the listing
  // of panels.
  Window().SetParent(&root);
  GetSurface()->SetEmbeddedPanel(root.GetRuntimePanel());
  // A file that is not a numbered log must not disturb the numbering.
  Write("errorlogs/.hidden", "");
  // The bare "Target" is not found although "Page.Target" is. The third statement must never run.
  Load("Page.Target Ping\nTarget Ping\nPage.Target Ping");
  ASSERT_TRUE(WaitUntil([&] { return !Read("errorlogs/errorlog00001.txt").empty(); }));
  // A further error after the run has ended must not send a second Quit or open a second log.
  Error("A second log");
  Wait(1000);

  EXPECT_EQ(Read("errorlogs/errorlog00001.txt"),
            "TestScriptController: couldn't find target 'Target'\n");
  EXPECT_THAT(Automation().TakeDebugOutput(), HasSubstr("\t< unnamed >.Dialog.Page.Target\n"));
  EXPECT_THAT(target_.Take("Ping"), SizeIs(1));
  EXPECT_THAT(root.Take("Quit"), SizeIs(1));
  EXPECT_THAT(opened_, ElementsAre(EndsWith("errorlog00001.txt")));
  // The local root dies with this test, so the window and the surface must be given back first.
  Window().SetParent(&Root());
  GetSurface()->SetEmbeddedPanel(Root().GetRuntimePanel());
}

}  // namespace
}  // namespace test
