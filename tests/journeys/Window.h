#pragma once

#include <optional>
#include <string>

#include "Interfaces/runtime/Geometry.h"
#include "tests/support/desktop/Program.h"

namespace test::desktop {

// A window of the desktop. Its actions are real input events.
class Window {
 public:
  explicit Window(std::string id) : id_(std::move(id)) {}

  void Activate() const;
  void Type(const std::string& text) const;
  // By their X names, such as "Return".
  void Press(const Words& keys) const;
  void RightClick(skarl2::Point point) const;
  void Click(skarl2::Point point) const;
  void DoubleClick(skarl2::Point point) const;

  skarl2::Rect GetBounds() const;
  // Of the process that owns it: its folder in /proc, and its arguments after the program's name.
  std::string GetProcessFolder() const;
  Words GetProcessArguments() const;

 private:
  bool HasKeyboard() const;
  void UseMouse(skarl2::Point point, const Words& click) const;

  std::string id_;
};

// By a regular expression for the whole title.
std::optional<Window> FindWindow(const std::string& title);
// Throws when it does not appear.
Window AwaitWindow(const std::string& title);
[[nodiscard]] bool Closes(const std::string& title);

// The client's one window without a title. Throws when it does not appear.
Window AwaitMenu();

// Waits for the game, pressing Play if the client asks for that. Throws when it does not run.
Window AwaitGame(const std::string& title);

// Quits a game that runs. Throws when it does not end.
void Quit(const Window& game, const std::string& title);

// Plays the game and quits it. Answers the arguments that it was started with.
Words PlayAndQuit(const std::string& title);

// The children of the process that have ended and that it has not yet collected.
int CountZombiesOf(pid_t process);

}  // namespace test::desktop
