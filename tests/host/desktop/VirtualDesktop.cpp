/*
 * Runs a private X server, Xvfb, with the openbox window manager, sends it input through xdotool,
 * and reads its pixels straight from the file in which it keeps its screen. Start has to come
 * first: it sets DISPLAY, which the other programs inherit, and opens the screen file. The
 * descriptor in screenFile serves ScreenPixel and also tells Start that the desktop is already up.
 */
#include "tests/host/desktop/VirtualDesktop.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "tests/support/PrivateHome.h"

namespace test::desktop {

namespace {

// The server's screen as an XWD file, whose header is a row of big-endian words.
int screenFile = -1;
// The values are positions of 32-bit words, so kBytesPerLine lies at byte 48. kWordCount comes to
// 20, just enough to read up to kColorCount.
enum XwdWord { kHeaderSize = 0, kBytesPerLine = 12, kColorCount = 19, kWordCount };
constexpr int kColorEntrySize = 12;

// Returns the child's id at once. The arguments are taken by value because execvp wants pointers
// to writable strings, ended by a null.
pid_t Spawn(std::vector<std::string> arguments) {
  std::vector<char*> pointers;
  for (std::string& argument : arguments)
    pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  if (const pid_t child = fork()) return child;
  // Has the kernel end the child when its parent ends, so no server outlives the tests. The
  // setting is kept across execvp.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  const int nowhere = open("/dev/null", O_WRONLY);
  dup2(nowhere, STDOUT_FILENO);
  dup2(nowhere, STDERR_FILENO);
  execvp(pointers[0], pointers.data());
  // Reached only if execvp fails. Unlike exit, _exit doesn't run the handlers copied from the
  // parent.
  _exit(EXIT_FAILURE);
}

void StartServer() {
  int ready[2];
  if (pipe(ready) != 0) throw std::runtime_error("no pipe");
  Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "800x600x24", "-noreset",
         "-fbdir", HomeFolder()});
  // With the parent's copy open, the read below would never see the pipe's end if Xvfb died early.
  close(ready[1]);
  std::string display = ":";
  // Xvfb picks a free display and writes its number and a newline: "7\n" becomes ":7". A lone
  // colon means that it ended without a number.
  for (char digit = 0; read(ready[0], &digit, 1) == 1 && digit != '\n';)
    display += digit;
  close(ready[0]);
  if (display.size() == 1) throw std::runtime_error("Xvfb did not start");
  setenv("DISPLAY", display.c_str(), /*overwrite=*/1);
  screenFile = open((HomeFolder() / "Xvfb_screen0").c_str(), O_RDONLY);
}

void StartWindowManager() {
  const std::filesystem::path sign = HomeFolder() / "ready";
  const pid_t manager = Spawn({"openbox", "--startup", "touch " + sign.string()});
  while (!std::filesystem::exists(sign)) {
    // With WNOHANG the result is 0 while openbox still runs, so anything else means that the sign
    // will not come.
    if (waitpid(manager, nullptr, WNOHANG) != 0) throw std::runtime_error("openbox did not start");
    usleep(10'000);
  }
}

}  // namespace

void Start() {
  if (screenFile >= 0) return;
  StartServer();
  StartWindowManager();
}

bool Xdotool(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "xdotool");
  // Stays a failure if waitpid can't fill it in. Zero means a normal exit with code 0.
  int status = -1;
  waitpid(Spawn(std::move(arguments)), &status, 0);
  return status == 0;
}

skarl2::Color ScreenPixel(skarl2::Point point) {
  std::array<std::uint32_t, kWordCount> header = {};
  std::array<std::uint8_t, 4> bgrx = {};
  if (pread(screenFile, header.data(), sizeof header, 0) < 0) return {};
  // The pixels follow the header and the colour table, 4 bytes each. With lines of 3200 bytes,
  // point 10, 2 lies 6400 + 40 = 6440 bytes into them.
  const off_t offset = ntohl(header[kHeaderSize]) + ntohl(header[kColorCount]) * kColorEntrySize +
                       point.y * ntohl(header[kBytesPerLine]) + point.x * sizeof bgrx;
  if (pread(screenFile, bgrx.data(), sizeof bgrx, offset) < 0) return {};
  // The file holds blue first, so the order is turned round.
  return {bgrx[2], bgrx[1], bgrx[0], 255};
}

}  // namespace test::desktop
