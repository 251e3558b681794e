#include <gmock/gmock.h>

#include "Common/Misc/config/ConfigDatabase.h"
#include "Common/Network/NetworkException.h"
#include "OrrickProto/Common/Inc/GeneralDirectoryServerCommands.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/Throws.h"
#include "tests/support/network/StatisticsServer.h"

namespace orrick {
namespace {

using common::IPAddrPort;
using test::DirectoryServer;
using test::FailureOf;
using test::FinishLookup;
using test::Hex;
using testing::ElementsAre;
using testing::StartsWith;
using testing::UnorderedElementsAreArray;

constexpr ServerKind kStatistics = ServerKind::kStatistics;
constexpr std::chrono::milliseconds kShortLimit{100};

IPAddrPort Local(std::uint8_t host, std::uint16_t port) {
  return {{127, 0, 0, host}, port};
}

TEST(DirectoryCommandTest, ExchangesTheExactBytes) {
  DirectoryServer server({.reply = Hex("00 00 00 08  00 01  c0 a8 01 02 97 69")});
  EXPECT_EQ(FindMasterServer(AuthenticationServerCommand::kFirst, {{server.Address()}}, 0x01020304)
                .ToString(),
            "192.168.1.2:27031");
  EXPECT_EQ(server.Received(), Hex("00 00 00 02  00 00 00 05 00 04 03 02 01"));
}

TEST(DirectoryCommandTest, SkipsDeadAndRefusingServersAndTakesTheLargestReply) {
  common::IPAddrPorts listed;
  for (std::uint8_t i = 1; i <= 42; ++i)
    listed.push_back(Local(i, i));
  os::Socket dead(os::Socket::Type::kStream);
  DirectoryServer refusing({.status = 0});
  DirectoryServer good(DirectoryServer::Listing(listed));
  const Directory directory{{test::BindToLoopback(dead), refusing.Address(), good.Address()}};

  EXPECT_THAT(FindServerList(3, directory), UnorderedElementsAreArray(listed));
  EXPECT_EQ(refusing.Received(), Hex("00 00 00 02"));
  EXPECT_EQ(FailureOf([&] { FindMasterServer(MasterServerCommand::kBillingBridge, directory); }),
            "Failed to find Master BillingBridgeServer");
  EXPECT_THROW(FindMasterServer(AuthenticationServerCommand::kSecond, directory, 0),
               Vantor::CFailedToFindMasterAuthenticationServerException);
}

TEST(DirectoryCommandTest, ALyingServerFailsTheCommandWithoutARetry) {
  const std::pair<const char*, const char*> cases[] = {
      {"00 00 00 00", "ProtocolError - Bad message LengthPrefix"},
      {"00 00 01 01", "ProtocolError - Bad message LengthPrefix"},
      {"00 00 00 01 00", "ProtocolError - Not enough data for ExtractNext(u16)"},
      {"00 00 00 08 00 02 01 02 03 04 05 06", "ProtocolError - Not enough data for ExtractGap()"},
      {"00 00 00 03 00 00 00", "ProtocolError - Message not fully consumed"},
      {"00 00 00 08 00", "Connection Closed by Peer"},
  };
  DirectoryServer good(DirectoryServer::Listing({}));
  for (const auto& [reply, message] : cases) {
    DirectoryServer liar({.reply = Hex(reply)});
    EXPECT_THAT(FailureOf([&] {
                  FindServerList(3, {{liar.Address(), good.Address()}});
                }),
                StartsWith(message));
  }
}

TEST(DirectoryCommandTest, SilenceTimesOut) {
  DirectoryServer first({.status = std::nullopt});
  DirectoryServer second({.status = std::nullopt});
  EXPECT_EQ(FailureOf([&] {
              FindServerList(3, {{first.Address(), second.Address()}, kShortLimit});
            }),
            "Failed to connect to any GeneralDirectoryServer, WinSock Error 10060 \"Connection "
            "timed out\"");
  EXPECT_TRUE(test::PollUntil([&] { return !second.Received().empty(); }));

  DirectoryServer neverReplies({});
  EXPECT_THAT(FailureOf([&] {
                FindServerList(3, {{neverReplies.Address()}, kShortLimit});
              }),
              testing::HasSubstr("10060"));
}

TEST(DirectoryCommandTest, AnAbortEndsTheHandshakeLoop) {
  struct Impatient : common::ICommandStatusControl {
    bool IsAbortRequested() override { return true; }
    void OnWouldBlock() override {}
    void OnProgress() override {}
  } control;
  DirectoryServer server(DirectoryServer::Listing({}));
  EXPECT_THROW(FindServerList(6, {{server.Address()}}, &control),
               common::CSocketCommandAbortedByCallerException);
}

TEST(DirectoryServersTest, OneBadEntrySelectsTheBuiltInList) {
  EXPECT_THAT(LoadDirectoryServerList("127.0.0.9"), ElementsAre(Local(9, 5273)));
  for (const char* setting : {"", "127.0.0.9 127.0.0.9:40000", "'127.0.0.9"}) {
    EXPECT_THAT(LoadDirectoryServerList(setting), ElementsAre(Local(1, 27030), Local(2, 27030)));
  }
}

TEST(DirectoryServersTest, FallbacksNeedTheirSettingAndLeaveOutConfiguredServers) {
  common::CConfigDatabase config(std::string(kDirectoryServerSetting) + "=127.0.0.1:27030",
                                 common::ConfigSource::kText);
  EXPECT_THAT(GetDNSFallbackDirectoryServers(config), testing::IsEmpty());
  config.SetString("GeneralDirectoryServer_UseDNSFallbacks", "enable");
  EXPECT_THAT(GetDNSFallbackDirectoryServers(config), ElementsAre(Local(3, 27030)));
}

TEST(FindServersTest, EachKindIsLookedUpOnceWithItsOwnCommand) {
  DirectoryServer server(DirectoryServer::Listing({Local(1, 27013)}));
  UseDirectoryServers(server.Address().ToString());
  EXPECT_EQ(GetNumFoundServers(ServerKind{5}), 0);
  EXPECT_EQ(GetNumFoundServers(ServerKind{-1}), 0);
  for (int kind = 0; kind < 5; ++kind)
    EXPECT_EQ(GetNumFoundServers(ServerKind{kind}), kLookupRunning);
  EXPECT_EQ(GetFindServersLastError(), "Requesting server addresses");
  for (int kind = 0; kind < 5; ++kind)
    EXPECT_EQ(FinishLookup(ServerKind{kind}), 1);

  EXPECT_EQ(GetFoundServerIPAddrPort(kStatistics, 0), (FoundServer{0, "127.0.0.1:27013"}));
  EXPECT_EQ(GetFoundServerIPAddrPort(kStatistics, 1), FoundServer{});
  EXPECT_EQ(GetFoundServerIPAddrPort(kStatistics, -1), FoundServer{});
  test::Bytes commands = server.Received();
  std::erase_if(commands, [](std::uint8_t byte) { return byte <= 2; });
  EXPECT_THAT(commands, testing::UnorderedElementsAre(11, 15, 16, 20, 24));
}

TEST(FindServersTest, AnEmptyAnswerIsAskedAgainButAFailureStays) {
  std::optional<DirectoryServer> server(DirectoryServer::Listing({}));
  UseDirectoryServers(server->Address().ToString());
  EXPECT_EQ(FinishLookup(), 0);
  server.reset();
  EXPECT_EQ(GetFoundServerIPAddrPort(kStatistics, 0), FoundServer{kLookupRunning});
  EXPECT_EQ(FinishLookup(), kLookupFailed);
  EXPECT_EQ(GetFoundServerIPAddrPort(kStatistics, 0), FoundServer{kLookupFailed});
  EXPECT_THAT(GetFindServersLastError(),
              StartsWith("Failed to connect to any GeneralDirectoryServer"));
}

TEST(FindServersDeathTest, TheConfiguredServerIsAskedAndExitDoesNotWaitForIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto exitDuringLookup = [] {
    std::filesystem::current_path(test::DataFolder());
    static DirectoryServer silent({});
    test::WriteFile("Tovek.cfg",
                    std::string(kDirectoryServerSetting) + '=' + silent.Address().ToString());
    GetNumFoundServers(kStatistics);
    const bool asked =
        test::PollUntil([] { return silent.Received() == Hex("00 00 00 02 00 00 00 01 14"); });
    std::exit(asked && GetNumFoundServers(kStatistics) == kLookupRunning ? 0 : 1);
  };
  EXPECT_EXIT(exitDuringLookup(), testing::ExitedWithCode(0), "");
}

TEST(FindServersTest, FindsTheStatisticsServer) {
  test::StatisticsServer server;
  ASSERT_EQ(FinishLookup(), 1);
  EXPECT_EQ(GetFoundServerIPAddrPort(kStatistics, 0).ipAddrPort, server.Address().ToString());
}

}  // namespace
}  // namespace orrick
