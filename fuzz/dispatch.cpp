// What a link, a command line or a second client hands the running client: every word, verb and
// number of it goes through the client's dispatch, as a handed-over line and as a link, and every
// window that it opens is closed again before the next input. A request to quit is left out, as
// the client would be gone for the inputs after it.

#include <cstdint>
#include <string>
#include <string_view>

#include "Interfaces/Text.h"
#include "skarl2/controls/windows/Frame.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/client/ShellTest.h"

namespace {

// The home comes first, as the scripted engine begins to write at once.
class RunningClient : private test::PrivateHome, private test::ShellTest {
 public:
  RunningClient() {
    engine.LogIn();
    engine.Install(test::sample::kFreeGame);
    Start({"-silent"});
  }

  void Dispatch(std::string_view request) {
    startup.DispatchCommandLine(request);
    startup.DispatchURL(request);
    CloseWindows();
    engine.ForgetCalls();
  }

 private:
  // testing::Test:
  void TestBody() override {}

  static void CloseWindows() {
    for (int round = 0; round < kCloseRounds; ++round) {
      test::Settle();
      for (skarl2::Panel* window : test::ShownWindows()) {
        if (auto* frame = dynamic_cast<skarl2::Frame*>(window)) frame->Close();
      }
    }
    test::Settle();
  }

  // A window that closes may open another, such as a box that says why.
  static constexpr int kCloseRounds = 3;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view request(reinterpret_cast<const char*>(data), size);
  if (text::ToLower(request).find("shutdown") != std::string::npos) return 0;
  static auto* const client = new RunningClient;  // Kept to the end, past the toolkit's exit.
  client->Dispatch(request);
  return 0;
}
