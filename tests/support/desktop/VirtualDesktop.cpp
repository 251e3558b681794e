#include "tests/support/desktop/VirtualDesktop.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <stdexcept>

#include "Interfaces/Text.h"
#include "tests/support/PrivateHome.h"

namespace test::desktop {

namespace {

// The server's screen as an XWD file, whose header is a row of big-endian words.
int screenFile = -1;
enum XwdWord { kHeaderSize = 0, kBytesPerLine = 12, kColorCount = 19, kWordCount };
constexpr int kColorEntrySize = 12;

// Both programs are left running, and end with this process.
void StartServer() {
  static const Program* server = new Program({"Xvfb", "-displayfd", "1", "-screen", "0",
                                              "1280x800x24", "-noreset", "-fbdir", HomeFolder()});
  // It picks a free display and prints the number on a line of its own.
  std::smatch display;
  std::string output;
  const std::regex numberLine("(^|\n)([0-9]+)\n");
  if (!Eventually(
          [&] { return std::regex_search(output = server->GetOutput(), display, numberLine); }))
    throw std::runtime_error("Xvfb did not start: " + output);
  setenv("DISPLAY", (':' + display[2].str()).c_str(), /*overwrite=*/1);
  screenFile = open((HomeFolder() / "Xvfb_screen0").c_str(), O_RDONLY | O_CLOEXEC);
}

void StartWindowManager() {
  const std::filesystem::path sign = HomeFolder() / "ready";
  static const Program* manager = new Program({"openbox", "--startup", "touch " + sign.string()});
  if (!Eventually([&] { return std::filesystem::exists(sign); }))
    throw std::runtime_error("openbox did not start: " + manager->GetOutput());
}

std::optional<std::string> RunXdotool(Words arguments) {
  arguments.insert(arguments.begin(), "xdotool");
  while (true) {
    Program tool(arguments);
    if (tool.WaitForExit() == 0) return std::string(text::Trim(tool.GetOutput()));
    // A search trips over a window that closes meanwhile.
    if (arguments[1] != "search" || tool.GetOutput().find("BadWindow") == std::string::npos)
      return std::nullopt;
  }
}

}  // namespace

void Start() {
  if (screenFile >= 0) return;
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", /*overwrite=*/1);  // Keeps the real tray out.
  StartServer();
  StartWindowManager();
}

bool Xdotool(const Words& arguments) {
  return RunXdotool(arguments).has_value();
}

std::string AskXdotool(const Words& arguments) {
  return RunXdotool(arguments).value_or("");
}

skarl2::Color ScreenPixel(skarl2::Point point) {
  std::array<std::uint32_t, kWordCount> header = {};
  std::array<std::uint8_t, 4> bgrx = {};
  if (pread(screenFile, header.data(), sizeof header, 0) < 0) return {};
  const off_t offset = ntohl(header[kHeaderSize]) + ntohl(header[kColorCount]) * kColorEntrySize +
                       point.y * ntohl(header[kBytesPerLine]) + point.x * sizeof bgrx;
  if (pread(screenFile, bgrx.data(), sizeof bgrx, offset) < 0) return {};
  return {bgrx[2], bgrx[1], bgrx[0], 255};
}

}  // namespace test::desktop
