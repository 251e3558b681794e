/*
 * Leads the hardware survey from its offer to the results page and plays the server that receives
 * the report. The fixture's helpers move the wizard page by page, and its server member takes each
 * datagram and answers, or stays silent, as a test demands. What counts as finished is a stored
 * version token, which is set by declining or by an acknowledged upload and stays unset after a
 * cancel or a failure. Time matters: Wait lets resends fall due, whereas polling leaves the clock
 * alone. The last tests cover the summary text and the look of the pages.
 */
#include "Common/Misc/Md5.h"
#include "Interfaces/Text.h"
#include "TovekUI/games/survey/QuarnSurveyWizard.h"
#include "TovekUI/games/survey/SurveyPages.h"
#include "TovekUI/games/survey/SurveySummary.h"
#include "TovekUI/shared/RegistryValue.h"
#include "host/os/processes/Environment.h"
#include "host/os/system/VideoAdapters.h"
#include "skarl2/controls/indicators/ProgressBar.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/client/ClientTest.h"
#include "tests/support/network/Reports.h"
#include "tests/support/network/StatisticsServer.h"

namespace test {
namespace {

using namespace skarl2;
using testing::HasSubstr;

constexpr std::uint8_t kAcknowledgement = 'h';
// With four sends this puts them at 0, 1500, 3000 and 4500 ms, and the upload is given up at 6000.
constexpr int kMillisBetweenSends = 1500;

class SurveyWizardTest : public ClientTest {
 protected:
  using ClientTest::ClientTest;

  // Null when no wizard is open; the helpers built on it do not check.
  static CQuarnSurveyWizard* Wizard() { return GetSurveyWizardHandle().Get(); }
  static KeyValues& Data() { return *Wizard()->GetWizardData(); }
  static std::string Page() { return std::string(Wizard()->GetCurrentSubPanel()->GetName()); }
  static bool IsEnabled(std::string_view name) { return FindControl(*Wizard(), name).IsEnabled(); }
  static bool Shows(std::string_view name) { return IsShown(FindControl(*Wizard(), name)); }
  // Empty while nothing is stored; 2 once the survey is declined or acknowledged.
  static std::optional<int> Token() { return ClientValue("SurveyVersionToken").GetInt(); }

  static void Offer() {
    OpenSurveyWizardIfDue(GetSurveyWizardHandle());
    Settle();
  }
  // Waits for the directory, too, as the busy cursor does.
  static void Next() {
    Click(*Wizard(), "NextButton");
    WaitForTheDirectory();
  }
  static void WaitForTheDirectory() {
    // The comma makes each poll first handle what is pending and then look at the cursor.
    EXPECT_TRUE(PollUntil([] { return Settle(), Automation().GetCursor() != CursorCode::kBusy; }));
  }
  // Passes the overview and connection pages and stops on the summary with nothing sent yet; the
  // next click on NextButton starts the upload.
  static void GoToSummary() {
    Offer();
    Data().Set("ProcessorSpeed", 2400);  // Spares the measurement.
    Next();
    Click(*Wizard(), "SurveyInternetConnectionDSL768");
    Next();
  }
  // The clock stands still meanwhile.
  static bool ReachesResults() {
    const bool reached = PollUntil([] { return Settle(), Page() == "QuarnSurveyResults"; });
    // Lets the page finish its own updates before a test inspects its controls.
    Settle();
    return reached;
  }

  StatisticsServer server;
};

TEST_F(SurveyWizardTest, ItIsOfferedOnlineUntilItIsDeclined) {
  Offer();
  const CQuarnSurveyWizard* first = Wizard();
  EXPECT_EQ(GetInput()->GetAppModalPanel(), first->GetRuntimePanel());
  Next();
  // An offer made while the wizard is open keeps that wizard but takes it back to its first page.
  Offer();
  EXPECT_EQ(Wizard(), first);
  EXPECT_EQ(Page(), "QuarnSurveyOverview");
  EXPECT_FALSE(IsEnabled("PrevButton"));
  Click(*Wizard(), "CancelButton");
  EXPECT_FALSE(Wizard());
  // Cancelling is not an answer, so the survey is offered again right after.
  EXPECT_EQ(Token(), std::nullopt);

  Offer();
  Click(*Wizard(), "SurveyNoRadio");
  Next();
  EXPECT_EQ(Token(), 2);
  Offer();
  EXPECT_FALSE(Wizard());

  // Replaces the 2 that already held the offer back, so that now being offline is put to the test.
  ClientValue("SurveyVersionToken").SetInt(1);
  GoOffline();
  Offer();
  EXPECT_FALSE(Wizard());
}

TEST_F(SurveyWizardTest, ADeclineThatCannotBeSavedIsSaid) {
  Offer();
  Click(*Wizard(), "SurveyNoRadio");
  {
    const FileSizeLimit fullDisk(1);
    Click(*Wizard(), "NextButton");
  }
  EXPECT_EQ(AnswerBox(), TextOf("#TovekUI_ChoiceNotSaved_Info"));
  // The wizard closes although the choice was not stored, so the survey remains due.
  EXPECT_FALSE(Wizard());
  EXPECT_EQ(Token(), std::nullopt);
}

TEST_F(SurveyWizardTest, TheReportCarriesEveryFieldAndIsResentUntilAcknowledged) {
  // The adapter is described by vendor, device, driver version and name. In the report
  // 6.14.10.5216 becomes 0e000600 60140a00, two little-endian numbers of two 16-bit halves each.
  os::SetEnvironment(os::kVideoAdapterVariable, "7A01:0110:6.14.10.5216:ATI Technologies Inc. X");
  ClientValue("Language").SetString("Spanish");
  GoToSummary();
  // What differs between machines.
  SetKeys(Data(), "RAM", 512, "ScreenWidth", 1024, "Renderer", 2, "ScreenDepth", 32,
          "VideoCardDriver", "drv", "RDTSC", 1, "CMOV", 2, "FCMOV", 3, "SSE", 4, "SSE2", 5, "3DNow",
          6, "NTFS", 7, "CPUVendor", "cpu", "PhysicalProcessors", 8, "LogicalProcessors", 9,
          "HyperThreading", 10, "OSVersion", "os", "IP0", 192, "IP1", 168, "IP2", 11, "DriveType",
          2, "FreeHD", 12, "TotalHD", 13);
  // The report must still go out, with a user digest in it, when the engine cannot name the user.
  engine.Fail(TovekGetUser, EngineCode::kOffline);
  Next();

  const Bytes report = server.Receive().value();
  const std::string user = common::MD5ToHexString(common::MD5Of(Hex("0100 01000000 01000000")));
  // Numbers are little-endian and strings end in a zero byte: 2400 MHz is 60090000, the 768000 of
  // the chosen connection 00b80b00. The three address parts come last part first, 0b a8 c0 for
  // 192.168.11. Of the adapter's name only " X" is sent, as the vendor is given by its index.
  const Bytes fields =
      Hex("00  00020000 60090000 00b80b00 00040000 02 20  00 64727600  02 205800"
          "0e000600 60140a00 017a0000 10010000  01 02 03 04 05 06 07  63707500 08 09 0a"
          "00 00000000  6f7300  0b a8 c0  07 02  0c000000 0d000000");
  EXPECT_EQ(DecipherReport(report, 'g', "TovekHw1"),
            PadToBlocks('\1' + user + std::string(common::AsText(fields))));
  EXPECT_FALSE(IsEnabled("NextButton"));

  // Just over one interval brings exactly one resend, which must equal the first report byte for
  // byte.
  Wait(kMillisBetweenSends + 100);
  EXPECT_EQ(server.Receive(), report);
  EXPECT_NEAR(Find<ProgressBar>(*Wizard(), "QuarnSurveyProgressBar").GetProgress(), 0.35, 0.03);
  server.Reply({kAcknowledgement});
  ASSERT_TRUE(ReachesResults());
  EXPECT_EQ(Token(), 2);
  EXPECT_TRUE(Shows("ThanksHeading"));
  EXPECT_FALSE(IsEnabled("PrevButton"));
  EXPECT_FALSE(Shows("CancelButton"));
  PressKey(KeyCode::kEnter);
  EXPECT_FALSE(Wizard());
}

TEST_F(SurveyWizardTest, FalseAnswersAreIgnoredAndFourSendsAreTheLast) {
  GoToSummary();
  Next();
  ASSERT_TRUE(server.Receive());
  // None of these four may count: a wrong first byte even with the right one behind it, an empty
  // answer, the right byte without the usual framing, and a well-formed answer from a socket other
  // than the server's.
  server.Reply({'i', kAcknowledgement});
  server.Reply({});
  server.ReplyRaw({kAcknowledgement});
  os::Socket(os::Socket::Type::kDatagram).SendTo(server.Client(), Hex("ffffffff 68"));
  // Three resends after the first send make four, and the failure must not be announced before the
  // last has had its full interval.
  for (int resend = 0; resend < 3; ++resend) {
    Wait(kMillisBetweenSends + 50);
    ASSERT_TRUE(server.Receive());
    EXPECT_FALSE(ShownBox());
  }
  Wait(kMillisBetweenSends);
  EXPECT_FALSE(server.TryReceive());
  ASSERT_TRUE(ShownBox());
  EXPECT_EQ(ShownBox()->GetText(), TextOf("#TovekUI_QuarnSurvey_Summary_UploadFailedText"));
  PressKey(KeyCode::kEnter);
  EXPECT_FALSE(ShownBox());
  EXPECT_TRUE(Shows("NotSentHeading"));
  EXPECT_EQ(Token(), std::nullopt);

  // Going back after a failure allows a fresh upload, which can still succeed.
  Click(*Wizard(), "PrevButton");
  EXPECT_TRUE(Shows("CancelButton"));
  Next();
  ASSERT_TRUE(server.Receive());
  server.Reply({kAcknowledgement});
  EXPECT_TRUE(ReachesResults());
  EXPECT_EQ(Token(), 2);
}

TEST_F(SurveyWizardTest, GoingBackEndsTheUpload) {
  GoToSummary();
  Next();
  ASSERT_TRUE(server.Receive());
  Click(*Wizard(), "PrevButton");
  // This acknowledgement comes too late: the upload ended with the step back, so it must neither
  // store the token nor change the page.
  server.Reply({kAcknowledgement});
  // Five intervals outlast the four after which a running upload would have reported its failure.
  Wait(5 * kMillisBetweenSends);
  EXPECT_FALSE(server.TryReceive());
  EXPECT_FALSE(ShownBox());
  EXPECT_EQ(Page(), "QuarnSurveyInternetConnection");
  EXPECT_EQ(Token(), std::nullopt);

  // A survey that was answered meanwhile is not sent again.
  MarkSurveyAnswered();
  Next();
  Next();
  EXPECT_EQ(Page(), "QuarnSurveyResults");
  EXPECT_FALSE(server.TryReceive());
}

TEST_F(SurveyWizardTest, ALyingDirectoryIsNoSuccess) {
  const DirectoryServer directory({.reply = Hex("00000003 0005 7f")});
  // Has to be set before the upload starts, as the wizard then asks the directory for a server.
  orrick::UseDirectoryServers(directory.Address().ToString());
  GoToSummary();
  Next();
  // Whether a server is set up at all is not the connection's fault.
  EXPECT_THAT(
      AnswerBox(),
      testing::AllOf(testing::Eq(TextOf("#TovekUI_QuarnSurvey_Summary_NoCSERServers")),
                     testing::Not(HasSubstr("connection")), testing::Not(HasSubstr(".cfg"))));
  EXPECT_TRUE(Shows("NotSentHeading"));
  Click(*Wizard(), "FinishButton");
  EXPECT_EQ(Token(), std::nullopt);
}

TEST_F(SurveyWizardTest, ASilentDirectoryHoldsUpNoFrame) {
  const DirectoryServer silent({.status = std::nullopt});
  orrick::UseDirectoryServers(silent.Address().ToString());
  GoToSummary();
  // Clicked directly because Next would poll until the cursor is no longer busy, and this
  // directory does not answer.
  Click(*Wizard(), "NextButton");
  EXPECT_EQ(Automation().GetCursor(), CursorCode::kBusy);
  EXPECT_FALSE(ShownBox());
  EXPECT_FALSE(IsEnabled("NextButton"));
  // Stepping back must end the wait and restore the cursor without a reply.
  Click(*Wizard(), "PrevButton");
  EXPECT_EQ(Automation().GetCursor(), CursorCode::kArrow);
  EXPECT_EQ(Page(), "QuarnSurveyInternetConnection");
}

TEST_F(SurveyWizardTest, TheSummaryReadsTheGamesSettings) {
  const auto setting = [](const std::string& name) {
    return RegistryValue(R"(HKEY_CURRENT_USER\Software\Quarn\Brannock\Settings\)" + name);
  };
  const KeyValuesPtr data = MakeKeyValues("data", "ProcessorSpeed", 2400);
  const auto collect = [&] { return text::ToNarrow(SurveySummary(*data).Collect()); };
  // Collect writes the renderer into the data, so it has to run before the value is read.
  const auto renderer = [&] { return collect(), data->GetInt("Renderer"); };
  EXPECT_EQ(renderer(), 0);
  setting("EngineDLL").SetString("sw.dll");
  EXPECT_EQ(renderer(), 1);
  // The capitals show that the name of the library is compared without regard to case.
  setting("EngineDLL").SetString("HW.dll");
  EXPECT_EQ(renderer(), 2);
  setting("EngineD3D").SetInt(1);
  EXPECT_EQ(renderer(), 3);
  // The settings pile up from step to step; this one outweighs both the library and the Direct3D
  // switch set before it.
  setting("EngineType").SetInt(0);
  EXPECT_EQ(renderer(), 1);

  // Both widths are present, and the 800 given here must win over 640.
  setting("EngineModeW").SetInt(800);
  setting("ScreenWidth").SetInt(640);
  setting("ScreenBPP").SetInt(16);
  ClientValue("Language").SetString("russian");
  const std::string summary = collect();
  EXPECT_THAT(summary, HasSubstr("    Game renderer: software\n    Game screen width: 800 pixels\n"
                                 "    Game colour depth: 16 bits\n    \nMemory\n"));
  EXPECT_THAT(summary, HasSubstr("Language: Other\n"));
  // The last part of the address is masked; a machine without an address shows "none".
  EXPECT_THAT(summary, testing::ContainsRegex("IP address: ([0-9.]+XXX|none)\n"));
  // An unlisted language is sent as 0. The default of -1 tells that apart from a value that was
  // never set.
  EXPECT_EQ(data->GetInt("LanguageId", -1), 0);
}

using SurveyWithoutTextsTest = ToolkitTest;

TEST_F(SurveyWithoutTextsTest, ARowWithoutItsLabelStillShowsTheValue) {
  // The test means something only while no texts are loaded, so it stops here if the label exists.
  ASSERT_FALSE(GetLocalize()->FindToken("TovekUI_QuarnSurvey_Summary_CPUSpeed"));
  const KeyValuesPtr data = MakeKeyValues("data", "ProcessorSpeed", 2400);
  EXPECT_THAT(text::ToNarrow(SurveySummary(*data).Collect()),
              testing::AllOf(HasSubstr("\n    2400\n"), HasSubstr("MISSING LABEL")));
}

class SurveyLookTest : public SurveyWizardTest {
 protected:
  // Real fonts, since these tests judge the pages as drawn.
  SurveyLookTest() : SurveyWizardTest(Fonts::kReal) {}
};

TEST_F(SurveyLookTest, EnterLeadsThroughEveryPage) {
  Offer();
  ExpectComplete(*Wizard(), "survey-overview");
  PressKey(KeyCode::kEnter);
  // Moves the choice by one, so that the speed checked below, 1024000, comes from the keyboard.
  PressKey(KeyCode::kUp);
  ExpectComplete(*Wizard(), "survey-connection");
  PressKey(KeyCode::kEnter);
  EXPECT_EQ(Data().GetInt("NetSpeed"), 1024000);
  ExpectComplete(*Wizard(), "survey-summary");
  PressKey(KeyCode::kEnter);
  // A key press does not wait as Next does, and no report can arrive before the directory has
  // named the server.
  WaitForTheDirectory();
  ASSERT_TRUE(server.Receive());
  server.Reply({kAcknowledgement});
  ASSERT_TRUE(ReachesResults());
  ExpectComplete(*Wizard(), "survey-results");
}

}  // namespace
}  // namespace test
