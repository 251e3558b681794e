#include <gmock/gmock.h>

#include <thread>

#include "Common/Misc/Bytes.h"
#include "Common/Network/NetworkException.h"
#include "Common/Network/WinSockHelperFunctions.h"
#include "host/os/network/SocketError.h"
#include "tests/support/Throws.h"
#include "tests/support/network/Loopback.h"

namespace common {
namespace {

using test::Bytes;
using test::FailureOf;
using test::Hex;
using testing::ElementsAre;
using testing::StartsWith;

TEST(IPAddrPortTest, ParsesListsWithDefaults) {
  std::vector<std::string> texts;
  for (const IPAddrPort& entry :
       ParseIPAddrPortList("10.0.0.1:32767, '10.0.0.2'\tINADDR_ANY:80 localhost:", {}, 5273)) {
    texts.push_back(entry.ToString());
  }
  EXPECT_THAT(texts,
              ElementsAre("10.0.0.1:32767", "10.0.0.2:5273", "INADDR_ANY:80", "127.0.0.1:5273"));
}

TEST(IPAddrPortTest, RefusesBadEntries) {
  const std::pair<const char*, const char*> cases[] = {
      {"10.0.0.1", "IP:port doesn't specify a port: 10.0.0.1"},
      {":27030", "IP:port doesn't specify an IP addr: :27030"},
      {"10.0.0.1:32768", "Invalid port: 32768, WinSock Error"},
      {"10.0.0.1:-1", "Invalid port: -1"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT(FailureOf([&] { IPAddrPort(text, kAddressRequired, kPortRequired); }),
                StartsWith(message));
  }
  EXPECT_THROW(SplitIPAddrPort("10.0.0.1:x", true), CNetworkException);
  EXPECT_EQ(FailureOf([] { DeserializeIPAddrPorts(Bytes(7)); }),
            "Invalid uSizeOfSerializedIPAddrPorts");
}

TEST(IPAddrPortTest, ExtractsLocalEndpointsInOrder) {
  IPAddrPorts all = ParseIPAddrPortList("10.0.0.1:1 10.0.0.2:2 10.0.0.1:2", {}, 0);
  const IPAddrPorts original = all;
  EXPECT_THAT(ExtractLocalIPAddrPorts(all, IPAddrPorts{all[1]}), ElementsAre(original[1]));
  EXPECT_THAT(all, ElementsAre(original[0], original[2]));
  EXPECT_EQ(FailureOf([&] {
              FindLocalIPAddrPort({os::kAnyAddress, 1}, all);
            }),
            "IP:port INADDR_ANY:1 is not on this host");
}

TEST(NetworkExceptionTest, SystemErrorsGetTheirWinSockNumberAndText) {
  const std::pair<int, const char*> cases[] = {
      {EINPROGRESS, "10035 \"Operation would block\""},
      {EPIPE, "10054 \"Connection reset by peer\""},
      {EREMOTE, "10071 \"Too many levels of remote in path\""},
      {EMFILE, "10024 \"Too many open sockets\""}};
  for (const auto& [number, text] : cases) {
    os::SetLastSocketError(os::SocketErrorFromErrno(number));
    EXPECT_EQ(CSendException().what(), std::string("Send Failure, WinSock Error ") + text);
  }
  EXPECT_EQ(GetWinSockErrorText(10100), "Unknown socket error");
  EXPECT_EQ(GetWinSockErrorText(12000), "Unknown socket error");
}

// Hands over the front of the stream, `step` bytes at a time, until the receive is complete.
void Feed(CWSABUFWrapper& buffer, std::string_view& stream, std::size_t step) {
  while (!buffer.IsReceiveComplete()) {
    const auto room = buffer.GetReceiveSegment();
    const std::size_t count = std::min({step, room.size(), stream.size()});
    std::copy_n(stream.begin(), count, room.begin());
    stream.remove_prefix(count);
    buffer.OnBytesReceived(count);
  }
}

TEST(WSABUFWrapperTest, MessagesSurviveAnyCuttingOfTheStream) {
  using namespace std::string_view_literals;
  const auto whole =
      "\0\0\0\1a"
      "\0\0\0\2bc"
      "x"
      "\0\0\0\x10ghijklmnopqrstuv"
      "longer than the block"sv;
  for (std::size_t step = 1; step <= whole.size(); ++step) {
    CWSABUFWrapper buffer(16);
    std::string_view stream = whole;
    for (const auto& [prefixed, expected] : {std::pair{true, "a"sv},
                                             {true, "bc"},
                                             {false, "x"},
                                             {true, "ghijklmnopqrstuv"},
                                             {false, "longer than the block"}}) {
      prefixed ? buffer.PrepareToReceiveLengthPrefixedMsg()
               : buffer.PrepareToReceive(expected.size());
      Feed(buffer, stream, step);
      ASSERT_EQ(AsText(buffer.ExtractGap(expected.size())), expected) << step;
      buffer.DoneExtracting();
    }
  }
}

struct Control : ICommandStatusControl {
  bool IsAbortRequested() override { return abortWhenIdle && idleSteps > 0; }
  void OnWouldBlock() override { ++idleSteps; }
  void OnProgress() override {}

  bool abortWhenIdle = false;
  int idleSteps = 0;
};

class ConnectionTest : public testing::Test {
 protected:
  void Connect(ICommandStatusControl* with) {
    listener.Listen();
    client = DoCallerAbortableConnect(address, with);
    server = listener.Accept();
  }

  os::Socket listener{os::Socket::Type::kStream};
  const IPAddrPort address = test::BindToLoopback(listener);
  os::Socket client;
  os::Socket server;
  CWSABUFWrapper buffer{256};
  Control control;
};

TEST_F(ConnectionTest, RefusalIsReportedByBothForms) {
  EXPECT_EQ(
      FailureOf<CConnectException>([&] { ConnectToIPAddrPortText("127.0.0.1", address.port); }),
      "Failed to connect to " + address.ToString() +
          ", WinSock Error 10061 \"Connection refused\"");
  EXPECT_THAT(FailureOf<CConnectException>([&] { DoCallerAbortableConnect(address, &control); }),
              testing::HasSubstr("10061"));
}

TEST_F(ConnectionTest, MoreThanTheSystemBuffersArrivesWhole) {
  Connect(&control);
  Bytes sent(8 << 20);
  for (std::size_t i = 0; i < sent.size(); i += 1001)
    sent[i] = static_cast<std::uint8_t>(i);
  buffer.Append(sent);
  const std::jthread sender([&] { DoCallerAbortableSend(client, buffer, &control); });

  CWSABUFWrapper incoming(1);
  incoming.PrepareToReceive(sent.size());
  DoBlockingReceive(server, incoming);
  EXPECT_TRUE(AsText(incoming.ExtractGap(sent.size())) == AsText(sent));
}

TEST_F(ConnectionTest, SendingToAVanishedPeerThrowsAndRaisesNoSignal) {
  Connect(nullptr);
  server = {};
  EXPECT_THROW(test::PollUntil([&] { return !SendAcceptByte(client, buffer, nullptr); }),
               CConnResetException);
}

TEST_F(ConnectionTest, ShutdownLastsUntilThePeerCloses) {
  Connect(&control);
  control.abortWhenIdle = true;
  control.idleSteps = 0;
  EXPECT_EQ(FailureOf([&] { DoCallerAbortableConnectionShutdown(client, buffer, &control); }),
            "network connection shutdown aborted by caller");
  server.Send(Hex("01 02"));
  server = {};
  EXPECT_TRUE(test::PollUntil([&] { return DrainAfterShutdown(client, buffer); }));
}

TEST_F(ConnectionTest, APeerThatNeverStopsTalkingCannotHoldUpAShutdown) {
  Connect(nullptr);
  const std::jthread talker([&] {
    while (server.Send(Bytes(1000)))
      continue;
  });
  client.ExpireAfter(std::chrono::milliseconds(50));
  EXPECT_THAT(FailureOf([&] { DoBlockingConnectionShutdown(client, buffer); }),
              StartsWith("DoBlockingConnectionShutdown() : recv() failed, WinSock Error 10060"));
  client = {};
}

}  // namespace
}  // namespace common
