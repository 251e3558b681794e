#include "TovekUI/shared/Client.h"

#include <cassert>

namespace {

IClient*& ServedClient() {
  static IClient* client = nullptr;
  return client;
}

}  // namespace

IClient& GetClient() {
  assert(ServedClient() && "the shell serves the client from its start");
  return *ServedClient();
}

void SetClient(IClient& client) {
  ServedClient() = &client;
}
