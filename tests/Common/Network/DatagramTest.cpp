#include <gmock/gmock.h>

#include <thread>

#include "Common/Misc/Bytes.h"
#include "Common/Network/datagram/NetAPI.h"
#include "Common/Network/datagram/Socket.h"
#include "tests/support/network/DatagramServer.h"

namespace common {
namespace {

using test::Bytes;
using test::Hex;
using testing::ElementsAre;
using testing::ElementsAreArray;

TEST(MsgBufferTest, WritesLittleEndianAndReadsItBack) {
  CMsgBuffer buffer;
  buffer.WriteByte(0x1FE);
  buffer.WriteInt16(0x8000);
  buffer.WriteInt32(0x01020304);
  buffer.WriteFloat(1.5f);
  buffer.WriteString("a\xFFz");
  EXPECT_THAT(buffer.GetData(),
              ElementsAreArray(Hex("fe 00 80 04 03 02 01 00 00 c0 3f 61 ff 7a 00")));

  EXPECT_EQ(buffer.ReadByte(), 0xFE);
  EXPECT_EQ(buffer.ReadInt16(), -32768);
  EXPECT_EQ(buffer.ReadInt32(), 0x01020304);
  EXPECT_EQ(buffer.ReadFloat(), 1.5f);
  EXPECT_EQ(buffer.ReadString(), "a");
  EXPECT_FALSE(buffer.HasReadError());
  EXPECT_EQ(buffer.ReadInt32(), -1);
  EXPECT_TRUE(buffer.HasReadError());
  EXPECT_EQ(buffer.ReadString(), "z");
}

TEST(MsgBufferTest, AWriteThatDoesNotFitIsRefusedOrStartsAfresh) {
  CMsgBuffer buffer;
  buffer.WriteBytes(Bytes(8191, 'x'));
  buffer.WriteInt16(1);
  EXPECT_FALSE(buffer.Reserve(static_cast<std::size_t>(-1)));
  EXPECT_EQ(buffer.GetSize(), 8191u);

  buffer.SetAllowOverflow(true);
  buffer.WriteBytes(Bytes(8193));
  EXPECT_EQ(buffer.GetSize(), 8191u);
  buffer.WriteInt16(1);
  EXPECT_THAT(buffer.GetData(), ElementsAre(1, 0));
  EXPECT_TRUE(buffer.HasOverflowed());
}

TEST(NetAPITest, ParsesFormatsAndCompares) {
  const INetAPI& net = GetNetAPI();
  const std::pair<const char*, const char*> cases[] = {{"10.1.2.3:65535", "10.1.2.3:65535"},
                                                       {"10.1.2.3", "10.1.2.3:0"},
                                                       {"10.1.2.3:1:2", "10.1.2.3:2"},
                                                       {"localhost", "loopback"},
                                                       {"localhost:7", "127.0.0.1:7"},
                                                       {"10.1.2.3:65536", ""},
                                                       {"10.1.2.3:-1", ""},
                                                       {"10.1.2.300", ""}};
  for (const auto& [text, formatted] : cases) {
    EXPECT_EQ(net.FormatAddress(net.ParseAddress(text).value_or(NetAddress{})), formatted) << text;
  }
  EXPECT_FALSE(
      net.AddressesEqual(*net.ParseAddress("10.1.2.3:1"), *net.ParseAddress("10.1.2.3:2")));
  EXPECT_FALSE(net.AddressesEqual({}, {}));
}

Bytes Part(std::uint8_t id, std::uint8_t indexAndCount, std::string_view share) {
  Bytes datagram = {0xFE, 0xFF, 0xFF, 0xFF, id, 0, 0, 0, indexAndCount};
  if (indexAndCount < 0x10) datagram.insert(datagram.end(), 4, '-');
  datagram.insert(datagram.end(), share.begin(), share.end());
  return datagram;
}

TEST(MessageAssemblerTest, YieldsOnlyWellFormedMessages) {
  const std::string large(5000, 'x');
  const struct {
    const char* name;
    std::vector<Bytes> datagrams;
    std::vector<std::string> messages;
  } cases[] = {
      {"whole",
       {Hex("ff ff ff"), Hex("ff ff ff ff"), Hex("00 00 00 00 61"), Hex("ff ff ff ff 61")},
       {"", "a"}},
      {"too long", {Bytes(8192, 0xFF)}, {}},
      {"any order", {Part(7, 0x12, "b"), Part(7, 0x02, "a"), Part(7, 0x01, "c")}, {"ab", "c"}},
      {"repeated part", {Part(7, 0x02, "a"), Part(7, 0x02, "a")}, {}},
      {"malformed parts",
       {Hex("fe ff ff ff"), Hex("fe ff ff ff 07 00 00 00 01 00"), Part(7, 0x00, "x"),
        Part(7, 0x11, "x"), Part(8, 0x01, "a")},
       {"a"}},
      {"two foreign parts",
       {Part(7, 0x02, "a"), Part(8, 0x01, "x"), Part(7, 0x13, "x"), Part(7, 0x12, "b")},
       {"ab"}},
      {"three foreign parts",
       {Part(7, 0x02, "a"), Part(8, 0x01, "x"), Part(8, 0x01, "x"), Part(8, 0x01, "x"),
        Part(8, 0x01, "b")},
       {"b"}},
      {"too large in all", {Part(7, 0x02, large), Part(7, 0x12, large), Part(8, 0x01, "a")}, {"a"}},
  };
  for (const auto& [name, datagrams, expected] : cases) {
    CMessageAssembler assembler;
    std::vector<std::string> messages;
    for (const Bytes& datagram : datagrams) {
      if (const auto message = assembler.Add(datagram, {}))
        messages.emplace_back(AsText(message->GetData()));
    }
    EXPECT_EQ(messages, expected) << name;
  }

  CMessageAssembler assembler;
  assembler.Add(Part(7, 0x02, "a"), {.port = 1});
  EXPECT_FALSE(assembler.Add(Part(7, 0x12, "b"), {.port = 2}));
}

class SocketTest : public testing::Test {
 protected:
  struct Recorder : CMsgHandler {
    Recorder(MsgMatchType type, std::string key, SocketTest& test)
        : CMsgHandler(type, key), key(key), test(test) {}

    bool HandleMessage(const NetAddress& sender, CMsgBuffer& message) override {
      EXPECT_TRUE(GetNetAPI().AddressesEqual(sender, test.serverAddress));
      test.handled.push_back(key + ':' + message.ReadString());
      return true;
    }

    std::string key;
    SocketTest& test;
  };

  void Greet(CSocket& from) {
    from.GetSendBuffer().WriteInt16(0x0201);
    ASSERT_EQ(from.SendTo(serverAddress), 2u);
    ASSERT_EQ(server.Receive(), Hex("01 02"));
  }

  void Handle(CSocket& on, MsgMatchType type, std::string key) {
    on.AddMessageHandler(std::make_unique<Recorder>(type, key, *this));
  }

  void ProcessUntil(CSocket& on, std::size_t count) {
    ASSERT_TRUE(test::PollUntil([&] {
      on.ProcessReceivedMessages();
      return handled.size() >= count;
    }));
  }

  test::DatagramServer server;
  const NetAddress serverAddress = *GetNetAPI().ParseAddress(server.Address().ToString());
  CSocket socket{"test"};
  std::vector<std::string> handled;
};

TEST_F(SocketTest, TheNewestMatchingHandlerTakesEachReply) {
  Handle(socket, MsgMatchType::kEveryMessage, "all");
  Handle(socket, MsgMatchType::kFirstByte, "h");
  Handle(socket, MsgMatchType::kFirstString, "HI");
  Greet(socket);
  server.Reply({'h', 'i'});
  server.ReplyRaw({'n', 'o', ' ', 'm', 'a', 'r', 'k'});
  server.ReplyRaw(Part(1, 0x02, "h"));
  server.ReplyRaw(Part(1, 0x12, "o"));
  server.Reply({'x'});
  ProcessUntil(socket, 3);
  EXPECT_THAT(handled, ElementsAre("HI:hi", "h:ho", "all:x"));
}

TEST_F(SocketTest, AHandlerMayRemoveTheOneAfterIt) {
  struct Remover : CMsgHandler {
    bool HandleMessage(const NetAddress&, CMsgBuffer&) override {
      EXPECT_TRUE(GetSocket()->RemoveMessageHandler(GetNextHandler()));
      self = GetSocket()->RemoveMessageHandler(this);
      return false;
    }
    std::unique_ptr<CMsgHandler>& self;
    explicit Remover(std::unique_ptr<CMsgHandler>& self) : self(self) {}
  };
  const std::string longKey(100, 'k');
  std::unique_ptr<CMsgHandler> remover;
  Handle(socket, MsgMatchType::kFirstString, longKey);
  Handle(socket, MsgMatchType::kEveryMessage, "removed");
  socket.AddMessageHandler(std::make_unique<Remover>(remover));
  Greet(socket);
  server.Reply(Bytes(longKey.begin(), longKey.end()));
  ProcessUntil(socket, 1);
  EXPECT_THAT(handled, ElementsAre(longKey + ':' + longKey));
  EXPECT_FALSE(socket.RemoveMessageHandler(remover.get()));
}

TEST_F(SocketTest, APortIsFreeAsSoonAsItsSocketHasGone) {
  const int port = test::DatagramServer().Address().port;
  for (int round = 0; round < 200; ++round) {
    const CSocket bound("bound", port);
    ASSERT_TRUE(bound.IsValid()) << round;
    std::this_thread::sleep_for(std::chrono::microseconds(200));  // Lets the worker wait on it.
  }
}

TEST_F(SocketTest, AnUndrainedQueueStopsGrowing) {
  Handle(socket, MsgMatchType::kEveryMessage, "");
  Greet(socket);
  for (std::size_t i = 0; i < CSocket::kMostQueuedMessages + 20; ++i)
    server.Reply({'x'});
  // A pass of the worker serves the older socket first, so these replies prove that all was read.
  for (int pass = 0; pass < 3; ++pass) {
    CSocket witness("witness");
    Handle(witness, MsgMatchType::kEveryMessage, "");
    Greet(witness);
    server.Reply({'w'});
    ProcessUntil(witness, 1);
    handled.clear();
  }
  socket.ProcessReceivedMessages();
  EXPECT_EQ(handled.size(), CSocket::kMostQueuedMessages);
}

TEST_F(SocketTest, NothingIsSentFromATakenPortOrToLoopbackByName) {
  CSocket taken("taken", server.Address().port);
  taken.GetSendBuffer().WriteByte(1);
  EXPECT_FALSE(taken.IsValid());
  EXPECT_EQ(taken.SendTo(serverAddress), 0u);
  EXPECT_EQ(socket.SendTo(*GetNetAPI().ParseAddress("localhost"), &taken.GetSendBuffer()), 0u);
}

}  // namespace
}  // namespace common
