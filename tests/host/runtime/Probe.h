/*
 * Gives the runtime tests a panel that records what it receives and a fixture that makes such
 * panels. The probes that a fixture makes write to its one log, so the order holds across panels,
 * and TakeLog hands the log out and leaves it empty.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/toolkit/ToolkitTest.h"

namespace test {

// A panel that notes the names of its messages in a shared list, and paints what a test likes.
class Probe : public skarl2::Panel {
 public:
  Probe(skarl2::Panel* parent, std::string_view name, std::vector<std::string>& log)
      : Panel(parent, name), log_(log) {}

  std::function<void(std::string_view message)> onMessage;
  std::function<void(skarl2::ISurface& surface)> onPaint;

  // skarl2::Panel:
  void OnMessage(skarl2::KeyValues& message, skarl2::RuntimePanel) override {
    if (message.GetName().ends_with("FocusTicked") || message.GetName() == "CursorMoved") return;
    log_.push_back(std::string(GetName()) + " " + message.GetName());
    // The handler may delete this probe, so a copy of it is run and no member is used afterwards.
    if (const auto handler = onMessage) handler(message.GetName());
  }

 private:
  // skarl2::Panel:
  void Paint() override {
    if (onPaint) onPaint(*skarl2::GetSurface());
  }

  std::vector<std::string>& log_;
};

class RuntimeTest : public ToolkitTest {
 protected:
  using ToolkitTest::ToolkitTest;

  Probe& MakeProbe(skarl2::Panel& parent, std::string_view name, skarl2::Rect bounds = {}) {
    auto* probe = new Probe(&parent, name, log_);
    probe->SetBounds(bounds);
    return *probe;
  }
  Probe& MakeWindow(skarl2::Panel& parent, std::string_view name, skarl2::Rect bounds,
                    bool passive = false) {
    Probe& window = MakeProbe(parent, name, bounds);
    window.MakePopup(!passive, passive);
    // Messages caused by the popup, such as SetFocus, can already be in the log on return; a test
    // that does not want them takes the log first.
    Settle();
    return window;
  }
  std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

 private:
  std::vector<std::string> log_;
};

}  // namespace test
