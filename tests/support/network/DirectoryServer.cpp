/*
 * Serves one client at a time on a thread, with answers fixed at construction. Serve reads a
 * number, sends the status, reads a request behind its length, and sends the reply. Reads wait in
 * WaitFor, which a stop request wakes, so a silent client does not block destruction.
 */
#include "tests/support/network/DirectoryServer.h"

#include <array>

#include "Common/Misc/Bytes.h"

namespace test {
namespace {

constexpr std::size_t kNumberSize = sizeof(std::uint32_t);

void WriteSlowly(os::Socket& client, const Bytes& bytes) {
  for (const std::uint8_t& byte : bytes) {
    // Single bytes with pauses make the client put an answer together from pieces.
    client.Send({&byte, 1});
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace

DirectoryServer::Answers DirectoryServer::Listing(const common::IPAddrPorts& servers) {
  Bytes reply = common::SerializeIPAddrPorts(servers);
  reply.insert(reply.begin(), kNumberSize + sizeof(std::uint16_t), 0);
  // The length covers the two-byte count but not itself: 12 bytes of addresses make a reply of 18
  // and a length of 14.
  common::StoreBigEndian<std::uint32_t>(reply.size() - kNumberSize, reply);
  common::StoreBigEndian<std::uint16_t>(servers.size(), std::span(reply).subspan(kNumberSize));
  return {.reply = reply};
}

DirectoryServer::DirectoryServer(Answers answers) : answers_(std::move(answers)) {
  listener_.Listen();
  listener_.SetNonBlocking();
  // thread_ is the last member, so it is stopped and joined before the members that Run uses are
  // destroyed.
  thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

Bytes DirectoryServer::Received() {
  const std::scoped_lock lock(lock_);
  return received_;
}

void DirectoryServer::Run(std::stop_token stop) {
  stop_ = stop;
  const std::stop_callback wakeToStop(stop, [this] { waiter_.Wake(); });
  while (WaitFor(listener_)) {
    if (os::Socket client = listener_.Accept(); client.IsOpen()) Serve(client);
  }
}

void DirectoryServer::Serve(os::Socket& client) {
  if (!Read(client, kNumberSize)) return;
  if (answers_.status) WriteSlowly(client, {*answers_.status});

  const auto length = Read(client, kNumberSize);
  if (!length || !Read(client, common::LoadBigEndian<std::uint32_t>(*length))) return;
  if (answers_.reply) return WriteSlowly(client, *answers_.reply);
  // Reading on keeps the connection open until the client closes it or the server stops.
  while (Read(client, 1))
    continue;
}

bool DirectoryServer::WaitFor(const os::Socket& socket) {
  while (!stop_.stop_requested()) {
    if (!waiter_.Wait(std::array{socket.Handle()}).empty()) return true;
  }
  return false;
}

std::optional<Bytes> DirectoryServer::Read(os::Socket& client, std::size_t count) {
  Bytes bytes(count);
  for (std::uint8_t& byte : bytes) {
    if (!WaitFor(client) || client.Receive({&byte, 1}) != 1u) return std::nullopt;
    // Each byte is recorded at once, so Received also shows a request that broke off.
    const std::scoped_lock lock(lock_);
    received_.push_back(byte);
  }
  return bytes;
}

}  // namespace test
