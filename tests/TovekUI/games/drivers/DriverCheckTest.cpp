/*
 * Checks which warning a video card and its driver bring up before a game starts, and what the
 * answers on the warning page do. Adapters come from an environment variable and switches from the
 * command line; Restart sets both and renews the driver manager, so that they count as in a new
 * run. Passes asks for the verdict and lets a page open, and Page finds it. Further cases follow
 * the answers into the launch, the registry and the upload of an unknown card.
 */
#include <algorithm>

#include "TovekUI/games/drivers/DriverUpdatePageDialog.h"
#include "TovekUI/games/drivers/VideoDriverManager.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/games/properties/InstallDirextXDialog.h"
#include "TovekUI/shared/RegistryValue.h"
#include "host/os/processes/CommandLine.h"
#include "host/os/processes/Environment.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/client/ClientTest.h"
#include "tests/support/network/Reports.h"
#include "tests/support/network/StatisticsServer.h"

namespace test {
namespace {

using namespace sample;
using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;

// Vendor and device in hexadecimal, the driver version in four parts, then the card's name. Build
// 5216 is recent enough; 5215, one lower, counts as outdated.
constexpr char kCurrent[] = "7A01:0110:6.14.10.5216:Kestrel Blaze 200";
constexpr char kOutdated[] = "7A01:0110:6.14.10.5215:Kestrel Blaze 200";
constexpr char kUnsupported[] = "7A01:0001:5.12.1.100:Kestrel Spark";
constexpr char kUnknown[] = "7A09:0002:65535.2.0.3:Finch & Wren Glow";

class DriverCheckTest : public ClientTest {
 protected:
  using ClientTest::ClientTest;
  // The arguments belong to the whole process and would otherwise reach the next case.
  ~DriverCheckTest() override { os::SetArguments({}); }

  // As a new run of the client does, this probes again and reads the registry again.
  static void Restart(const std::string& adapters, const std::string& switches = {}) {
    // A page left open would be taken for the answer to the next check.
    if (Page()) Page()->Close();
    os::SetEnvironment(os::kVideoAdapterVariable, adapters);
    os::SetArguments(os::SplitCommandLine("tovek " + switches));
    GetVideoDriverManager() = {};
  }
  static CDriverUpdatePageDialog* Page() { return ShownWindow<CDriverUpdatePageDialog>(); }
  // False means that a window has opened and waits for an answer. Settling lets it come up before
  // the caller looks for it.
  static bool Passes(int appId = kFreeGame) {
    const bool passes = GetVideoDriverManager().CheckVideoDriver(Game(appId), "");
    Settle();
    return passes;
  }
  static bool CanUpload() { return FindControl(*Page(), "UploadDetails").IsEnabled(); }
  // Waits for the directory, too, as the busy cursor does.
  static void Upload() {
    Click(*Page(), "UploadDetails");
    // Settle runs at each try so that the client can move on; the comma makes the state of the
    // cursor the result.
    EXPECT_TRUE(PollUntil([] { return Settle(), Automation().GetCursor() != CursorCode::kBusy; }));
  }
};

TEST_F(DriverCheckTest, TheTableAndTheSwitchesChooseTheWarning) {
  const std::string both = std::string(kCurrent) + ';' + kUnsupported;
  // A missing version, no adapter, and a version that starts with 4 give no warning, the last two
  // even with a switch that asks for one. In both rows with two warning switches the one named
  // first shows. Adapters count from 0, so 1 is the second card, while 2 and -1 match none and
  // pass.
  const struct {
    std::string adapters, switches, warning;
  } cases[] = {
      {kCurrent, "", ""},
      {kOutdated, "", "Outdated"},
      {kUnsupported, "", "Unsupported"},
      {kUnknown, "", "Unknown"},
      {"7A01:0200:6.0.0.9999:Beyond every range", "", "Unknown"},
      {"7A03:0000:6.0.0.1:No lowest id", "", ""},
      {"7A01:0110::No version", "", ""},
      {"7A01:0001:4.0.0.1:Product 4", "-driverunknown", ""},
      {"none", "-driverunknown", ""},
      {kCurrent, "-driveroutdated", "Outdated"},
      {kCurrent, "-driverunsupported -driveroutdated", "Unsupported"},
      {kCurrent, "-driverunknown -driverunsupported", "Unknown"},
      {both, "-adapter 1", "Unsupported"},
      {both, "-adapter 2", ""},
      {both, "-adapter -1", ""},
  };
  for (const auto& [adapters, switches, warning] : cases) {
    SCOPED_TRACE(adapters + ' ' + switches);
    Restart(adapters, switches);
    EXPECT_EQ(Passes(), warning.empty());
    EXPECT_EQ(Page() ? Page()->GetControlString("Heading") : "",
              warning.empty() ? "" : TextOf("#TovekUI_DriverPage_" + warning));
  }
  Restart(kUnknown);
  EXPECT_TRUE(Passes(kModHost)) << "it has no table";
}

TEST_F(DriverCheckTest, OnlyANewerGameNeedsDirectX9) {
  EXPECT_TRUE(Passes(kJustReleasedGame));
  const RegistryValue version(R"(HKEY_LOCAL_MACHINE\Software\Microsoft\DirectX\Version)");
  // The first part does not decide, as 0.9.1 passes. The others count from the left: 4.08.01.0901
  // fails below on 8 against 9, although its later parts are higher.
  for (const char* recent : {"4.09.00.0900", "0.9.1", "4.10"}) {
    version.SetString(recent);
    EXPECT_TRUE(Passes(kJustReleasedGame)) << recent;
  }
  for (const char* old : {"4.09.00.0899", "4.08.01.0901", ""}) {
    version.SetString(old);
    EXPECT_FALSE(Passes(kJustReleasedGame)) << old;
  }
  EXPECT_THAT(ShownText(*ShownWindow<CInstallDirextXDialog>()), HasSubstr("Skyward"));
  EXPECT_TRUE(Passes());
  Restart(kCurrent, "-drivernodx9");
  EXPECT_FALSE(Passes());
}

TEST_F(DriverCheckTest, TheLaunchWaitsForTheAnswer) {
  Install(kFreeGame);
  Restart(kOutdated);
  ClientValue("Language").SetString("a&b c");
  const auto launch = [&] {
    EXPECT_FALSE(Library().LaunchGame(kFreeGame, "+map quay", /*checkVideoDriver=*/true));
    Settle();
  };
  launch();
  EXPECT_EQ(Page()->GetControlString("DriverVersion"), "6.14.10.5215");
  EXPECT_EQ(Page()->GetControlString("OS"), TextOf("#TovekUI_OSVersionXP"));
  EXPECT_FALSE(IsShown(FindControl(*Page(), "UploadDetails")));
  Click(*Page(), "InfoURL");
  // The language is escaped, with %26 for the ampersand and %20 for the space. The ids turn
  // decimal: 7A01 is 31233 and 0110 is 272.
  EXPECT_THAT(openedOutside, ElementsAre(TextOf("#TovekUI_DriverUpdateURL") +
                                         "?game=10&l=a%26b%20c&vendorid=31233&deviceid=272"));
  Click(*Page(), "SuppressCheckbox");
  Click(*Page(), "CancelButton");
  EXPECT_FALSE(Page());
  EXPECT_EQ(engine.CallCount(TovekWaitForAppReadyToLaunch), 0);

  launch();
  PressKey(KeyCode::kEnter);
  EXPECT_FALSE(Page());
  ASSERT_TRUE(WaitUntil([&] { return engine.CallCount(TovekLaunchApp) > 0; }));
  EXPECT_THAT(engine.Calls(TovekLaunchApp), ElementsAre("10, 0, +map quay"));
  EXPECT_FALSE(Passes()) << "the tick of the cancelled launch does not count";
}

TEST_F(DriverCheckTest, AnAnswerThatCannotBeSavedIsSaidAndTheGameStillStarts) {
  Install(kFreeGame);
  Restart(kOutdated);
  EXPECT_FALSE(Library().LaunchGame(kFreeGame, "", /*checkVideoDriver=*/true));
  Settle();
  Click(*Page(), "SuppressCheckbox");
  {
    // Only the click runs under this limit, so saving the choice fails, while the screenshot and
    // the launch after it can write files again.
    const FileSizeLimit fullDisk(1);
    Click(*Page(), "Continue");
  }
  ASSERT_TRUE(ShownBox());
  SaveScreenshot(*ShownBox(), "choice-not-saved");
  EXPECT_EQ(AnswerBox(), TextOf("#TovekUI_ChoiceNotSaved_Info"));
  EXPECT_TRUE(WaitUntil([&] { return engine.CallCount(TovekLaunchApp) > 0; }));
  EXPECT_FALSE(AppValue(kFreeGame, "vid\\nowarnifoutdated").IsOn());
}

TEST_F(DriverCheckTest, ALongHelpAddressIsCut) {
  Restart(kOutdated);
  ClientValue("Language").SetString(std::string(600, 'x'));
  ASSERT_FALSE(Passes());
  Click(*Page(), "InfoURL");
  // The language alone has 600 characters, so the address reaches its limit of 511.
  EXPECT_THAT(openedOutside, ElementsAre(testing::SizeIs(511)));
}

TEST_F(DriverCheckTest, AWarningStaysOffUntilTheTableOrTheCardChanges) {
  const auto expectWarningAndTurnItOff = [] {
    ASSERT_FALSE(Passes());
    Click(*Page(), "SuppressCheckbox");
    Click(*Page(), "Continue");
    EXPECT_TRUE(Passes());
  };
  Restart(kOutdated);
  expectWarningAndTurnItOff();
  EXPECT_EQ(AppValue(kFreeGame, "vid\\nowarnifoutdated").GetInt(), 1);
  Restart(kOutdated);
  EXPECT_TRUE(Passes());
  // The stored choice covers the outdated warning only, so another kind still shows.
  Restart(kOutdated, "-driverunsupported");
  EXPECT_FALSE(Passes());

  Restart("7A01:0111:6.14.10.5215:Another card");
  expectWarningAndTurnItOff();
  // The new table counts at once, without Restart, and the choice stored for the old one no longer
  // holds.
  WriteFile("Tovek/DriverCheck/10/dxsupport.cfg", R"("dxsupport" {
      "no highest id" { "VendorID" "7a01" "MinDeviceID" "0" }
      "second" { "VendorID" "7a01" "MaxDeviceID" "0x111" "m_nDriverVersion_Build" "-1" } })");
  expectWarningAndTurnItOff();
}

TEST_F(DriverCheckTest, AnUnknownCardCountsAsUploadedOnlyOnceItsReportWentOut) {
  // This directory answers but lists no servers, so the report has nowhere to go. The button goes
  // off on that page, yet nothing is stored, and the next check offers the upload again.
  const DirectoryServer empty(DirectoryServer::Listing({}));
  orrick::UseDirectoryServers(empty.Address().ToString());
  Restart(kUnknown);
  ASSERT_FALSE(Passes());
  Upload();
  EXPECT_FALSE(CanUpload());

  StatisticsServer server;
  ASSERT_FALSE(Passes());
  ASSERT_TRUE(CanUpload());
  Upload();
  // The bars stand for null bytes, which would end the literal early. The escape \11 is octal for
  // 9, and nine pairs of name and value follow. Version 65535.2.0.3 is packed into two signed
  // numbers: 65535 * 65536 + 2 reads as -65534 in 32 bits, and 0 * 65536 + 3 is 3.
  std::string body =
      "\1\1vidcards|\11Description|Finch & Wren Glow|VendorId|31241|DeviceId|2|VersionHigh|-65534|"
      "VersionLow|3|SubSystem|0|Revision|0|WHQL|0|AppId|10|";
  std::ranges::replace(body, '|', '\0');
  EXPECT_EQ(DecipherReport(server.Receive().value(), 'q', "TovekDr1"), PadToBlocks(body));

  Restart(kUnknown);
  ASSERT_FALSE(Passes());
  EXPECT_FALSE(CanUpload());
}

TEST_F(DriverCheckTest, ASilentDirectoryHoldsUpNoFrame) {
  // Without a status there is no answer to wait for. The click must still return, with the upload
  // pending and not yet recorded.
  const DirectoryServer silent({.status = std::nullopt});
  orrick::UseDirectoryServers(silent.Address().ToString());
  Restart(kUnknown);
  ASSERT_FALSE(Passes());
  Click(*Page(), "UploadDetails");
  EXPECT_EQ(Automation().GetCursor(), CursorCode::kBusy);
  EXPECT_FALSE(CanUpload());
  EXPECT_EQ(AppValue(kFreeGame, "vid\\unknowninfouploaded").GetInt(), 0);
}

TEST_F(DriverCheckTest, TheLocalServerIsUsedWithoutTheDirectory) {
  DirectoryServer directory(DirectoryServer::Listing({}));
  orrick::UseDirectoryServers(directory.Address().ToString());
  Restart(kUnknown, "-localcser");
  ASSERT_FALSE(Passes());
  Upload();
  EXPECT_EQ(AppValue(kFreeGame, "vid\\unknowninfouploaded").GetInt(), 1);
  EXPECT_THAT(directory.Received(), testing::IsEmpty());
}

class DriverPageLookTest : public DriverCheckTest {
 protected:
  DriverPageLookTest() : DriverCheckTest(Fonts::kReal) {}
};

TEST_F(DriverPageLookTest, OneWindowShowsEachWarning) {
  Restart("7A01:0110:6.14.10.5216:Kestrel & Kite Blaze 200");
  for (const std::string warning : {"unknown", "outdated", "unsupported"}) {
    // Restart is left out here, so the manager and the open page stay. The switch is read again at
    // each check, and the same window takes on the next warning.
    os::SetArguments({"tovek", "-driver" + warning});
    ASSERT_FALSE(Passes());
    EXPECT_THAT(ShownText(*Page()), HasSubstr("Lantern Tide"));
    ExpectComplete(*Page(), "driver-" + warning);
  }
}

}  // namespace
}  // namespace test
