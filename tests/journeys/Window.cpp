/*
 * Drives the desktop through the xdotool program and finds out about windows from it and from
 * /proc. A Window holds only an id, so each question is asked afresh and the window may have gone
 * in the meantime. Input first brings the window to the front and waits for the keyboard. The
 * waiting functions poll and throw when time runs out, while Closes returns its result for the
 * caller to check.
 */
#include "tests/journeys/Window.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "Interfaces/Text.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/desktop/VirtualDesktop.h"

namespace test::desktop {

namespace {

Words Join(Words first, const Words& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The search for "." finds windows whose title has at least one character, so one of the client's
// that is not among them is a menu. An empty id is found in any text and is therefore skipped.
std::optional<Window> FindMenu() {
  const std::string ours = AskXdotool({"search", "--onlyvisible", "--class", "Tovek"});
  const std::string titled = AskXdotool({"search", "--name", "."});
  for (std::string_view id : text::Split(ours, '\n')) {
    if (titled.find(id) == std::string::npos) return Window(std::string(id));
  }
  return std::nullopt;
}

}  // namespace

void Window::Activate() const {
  // The window manager calls a window active before the keys go to it.
  if (!Eventually([&] { return Xdotool({"windowactivate", "--sync", id_}) && HasKeyboard(); }))
    throw std::runtime_error("a window does not take the keyboard");
}

bool Window::HasKeyboard() const {
  return AskXdotool({"getwindowfocus"}) == id_;
}

void Window::Type(const std::string& text) const {
  Activate();
  Xdotool({"type", text});
}

void Window::Press(const Words& keys) const {
  Activate();
  Xdotool(Join({"key"}, keys));
}

void Window::UseMouse(skarl2::Point point, const Words& click) const {
  Activate();  // Or a change of focus that is still under way would close the click's menu.
  Xdotool(Join(
      {"mousemove", "--window", id_, std::to_string(point.x), std::to_string(point.y), "click"},
      click));
}

void Window::Click(skarl2::Point point) const {
  UseMouse(point, {"1"});
}

void Window::RightClick(skarl2::Point point) const {
  UseMouse(point, {"3"});
}

void Window::DoubleClick(skarl2::Point point) const {
  // One command makes both clicks, 30 milliseconds apart, so that the start of another process
  // cannot stretch the gap.
  UseMouse(point, {"--repeat", "2", "--delay", "30", "1"});
}

skarl2::Rect Window::GetBounds() const {
  const std::string geometry = AskXdotool({"getwindowgeometry", "--shell", id_});
  const auto valueOf = [&](std::string_view key) {
    // Reads the number that follows the key, as in "WIDTH=640".
    return text::ParseInt(geometry.substr(geometry.find(key) + key.size()));
  };
  return {valueOf("X="), valueOf("Y="), valueOf("WIDTH="), valueOf("HEIGHT=")};
}

std::string Window::GetProcessFolder() const {
  return "/proc/" + AskXdotool({"getwindowpid", id_});
}

Words Window::GetProcessArguments() const {
  const std::string line = ReadFile(GetProcessFolder() + "/cmdline");
  const std::vector<std::string_view> words = text::Split(line, '\0');
  // Each argument ends with a zero byte, so the split gives one empty word too many at the end.
  // "game", "-x" and that empty word become just "-x", while an empty argument of the game's own
  // is kept.
  return words.size() < 2 ? Words() : Words(words.begin() + 1, words.end() - 1);
}

std::optional<Window> FindWindow(const std::string& title) {
  std::string id =
      AskXdotool({"search", "--onlyvisible", "--limit", "1", "--name", '^' + title + '$'});
  if (id.empty()) return std::nullopt;
  return Window(std::move(id));
}

Window AwaitMenu() {
  std::optional<Window> menu;
  if (!Eventually([&] { return (menu = FindMenu()).has_value(); }))
    throw std::runtime_error("no menu shows");
  return *menu;
}

Window AwaitGame(const std::string& title) {
  std::optional<Window> game;
  bool played = false;
  const auto runs = [&] {
    // The client asks only when the download was still going on.
    if (const auto ready = played ? std::nullopt : FindWindow(title + " .* ready")) {
      ready->Press({"Return"});
      played = true;
    }
    // The dialog that prepares the game bears its name too, and is gone once the game has started.
    game.reset();
    bool preparing = false;
    const std::string ids = AskXdotool({"search", "--onlyvisible", "--name", '^' + title + '$'});
    for (const std::string_view id : text::Split(ids, '\n')) {
      if (id.empty()) continue;
      const Window window{std::string(id)};
      std::error_code gone;
      const auto program = std::filesystem::read_symlink(window.GetProcessFolder() + "/exe", gone);
      // If the process cannot be read, the name is empty and the window counts as preparing, which
      // leads to another poll.
      if (program.filename() == "sample-game") {
        game = window;
      } else {
        preparing = true;
      }
    }
    return game && !preparing;
  };
  if (!Eventually(runs)) throw std::runtime_error(title + " did not start");
  return *game;
}

void Quit(const Window& game, const std::string& title) {
  // Taken before the key is sent, because a closed window can no longer be asked for its process.
  const std::filesystem::path process = game.GetProcessFolder();
  game.Press({"Escape"});
  // The client starts no game for as long as that dialog is open.
  if (!Eventually([&] { return ReadFile(process / "cmdline").empty(); }) || !Closes(title + ".*"))
    throw std::runtime_error(title + " did not quit");
}

Words PlayAndQuit(const std::string& title) {
  const Window game = AwaitGame(title);
  const Words arguments = game.GetProcessArguments();
  Quit(game, title);
  return arguments;
}

int CountZombiesOf(pid_t process) {
  int zombies = 0;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    // After the name in brackets, which may hold anything: the state and the parent.
    const std::string stat = ReadFile(entry.path() / "stat");
    // For "12 (a) b) Z 7" the last bracket is the right one, and the scan after it reads state Z
    // and parent 7.
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) continue;
    char state = 0;
    pid_t parent = 0;
    if (std::sscanf(stat.c_str() + nameEnd + 1, " %c %d", &state, &parent) == 2 && state == 'Z' &&
        parent == process) {
      ++zombies;
    }
  }
  return zombies;
}

Window AwaitWindow(const std::string& title) {
  std::optional<Window> window;
  if (!Eventually([&] { return (window = FindWindow(title)).has_value(); }))
    throw std::runtime_error("no window is titled " + title);
  return *window;
}

// Also true at once if no such window was open, so wait for the window first where its closing is
// to be proved.
bool Closes(const std::string& title) {
  return Eventually([&] { return !FindWindow(title); });
}

}  // namespace test::desktop
