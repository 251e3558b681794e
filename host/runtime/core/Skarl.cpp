#include "host/runtime/core/Skarl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "Interfaces/runtime/RuntimeMessages.h"
#include "host/os/processes/Environment.h"
#include "host/runtime/core/Journal.h"
#include "host/runtime/core/PanelTree.h"
#include "host/runtime/desktop/Desktop.h"
#include "host/runtime/input/Input.h"
#include "host/runtime/schemes/SchemeManager.h"
#include "host/runtime/system/System.h"
#include "host/runtime/windows/Painter.h"
#include "host/runtime/windows/WindowStack.h"

namespace skarl2::runtime {

namespace {

// Input ends a sleep at once. Without it, frames come at the busy pace for a while after something
// has happened or been painted, and then ever more seldom: each waits as long as it has been quiet,
// up to the next message or timed tick. Those who poll with every frame are served at least that
// often.
constexpr Millis kBusyFrameInterval{10};
constexpr Millis kBusyPeriod{100};
constexpr Millis kLongestPollInterval{4000};
// Messages from other processes and signals end a sleep too; this only bounds it.
constexpr Millis kLongestSleep{60'000};

// Panels that answer each other for ever must not keep the frame from painting.
constexpr int kMaxMessagesPerDelivery = 100'000;
// Layout may make panels, which need a scheme and a layout of their own before they are painted.
constexpr int kMaxSolvePasses = 3;

constexpr char kDebugVariable[] = "TOVEK_DEBUG";

}  // namespace

void Skarl::Send(RuntimePanel target, KeyValuesPtr message, RuntimePanel sender) {
  receivers_.push_back(target);
  parts_.tree.SendMessage(target, *message, sender);
  receivers_.pop_back();
}

void Skarl::DeliverMessages() {
  int budget = kMaxMessagesPerDelivery;
  do {
    while (IsMessageDue() && budget-- > 0) {
      PostedMessage message = std::move(messages_.extract(messages_.begin()).mapped());
      // A timer, like a tick, often finds nothing to do, and asks for the painting that it needs.
      // The root is told the state of the tray icon all day long.
      if (!message.delayed) {
        if (message.target != parts_.windows.GetRoot()) NoteActivity();
        parts_.painter.NoteChange(message.target);
      }
      Send(message.target, std::move(message.content), message.sender);
    }
  } while (parts_.input.UpdateFocus() && budget-- > 0);
}

void Skarl::Solve(RuntimePanel panel) {
  PanelTree& tree = parts_.tree;
  for (int pass = 0; pass < kMaxSolvePasses; ++pass) {
    const RuntimePanel newest = PanelTree::Newest();
    // Children first, so that a parent has the last word on their look.
    for (RuntimePanel each : tree.GetSubtree(panel, PanelTree::Order::kChildrenFirst))
      tree.Call(each, &IClientPanel::PerformApplySchemeSettings);
    for (RuntimePanel each : tree.GetSubtree(panel, PanelTree::Order::kParentsFirst))
      tree.Call(each, &IClientPanel::Think);
    if (newest == PanelTree::Newest()) break;
  }
}

void Skarl::NoteActivity() {
  lastActivity_ = parts_.clock.Now();
}

bool Skarl::Init(std::span<const InterfaceFactory> factories) {
  for (InterfaceFactory factory : factories) {
    if (factory && !parts_.fileSystem)
      parts_.fileSystem = static_cast<IFileSystem*>(factory(IFileSystem::kVersion, nullptr));
  }
  parts_.desktop.Connect();
  return parts_.fileSystem != nullptr;
}

void Skarl::Shutdown() {
  running_ = false;
  DeleteAllPanels();
  parts_.system.SaveUserConfig();
  parts_.surroundings.ResetRuntime();  // Destroys this object.
}

void Skarl::Start() {
  running_ = true;
  SchemeManager& schemes = parts_.schemes;
  const IScheme* scheme = schemes.GetIScheme(schemes.GetDefaultScheme());
  if (!scheme || parts_.desktop.IsHeadless()) return;
  if (const Bitmap* icon = schemes.GetIconImage(scheme->GetSettingString("WindowIcon"), false))
    parts_.desktop.SetApplicationIcon(icon->RenderIcon());
}

void Skarl::RunFrame() {
  Clock& clock = parts_.clock;
  parts_.desktop.TakeEvents(clock.IsManual() ? Millis(0) : NextFrameTime() - clock.Now());
  clock.BeginFrame();
  parts_.input.RunFrame();
  parts_.surroundings.UpdateBrowsers();
  DeliverMessages();
  SendTicks();
  for (RuntimePanel root : parts_.windows.GetRoots())
    Solve(root);
  parts_.input.NoteFocusForPainting();
  if (parts_.painter.NeedsPaint()) lastPaint_ = clock.FrameStart();
  parts_.painter.Present();
  DeleteDoomedPanels();
  // A long frame has had work to do, and no sleep follows it.
  if (clock.Now() - clock.FrameStart() >= kBusyFrameInterval) NoteActivity();
}

RuntimePanel Skarl::AllocPanel() {
  return parts_.tree.Allocate();
}

void Skarl::FreePanel(RuntimePanel panel) {
  ticks_.erase(panel);
  parts_.tree.Free(panel);
}

SerialHandle Skarl::PanelToHandle(RuntimePanel panel) const {
  return parts_.tree.Exists(panel) ? static_cast<SerialHandle>(panel) : SerialHandle::kNone;
}

RuntimePanel Skarl::HandleToPanel(SerialHandle handle) const {
  const auto panel = static_cast<RuntimePanel>(handle);
  return parts_.tree.Exists(panel) ? panel : kNoPanel;
}

void Skarl::PostMessage(RuntimePanel target, KeyValuesPtr message, RuntimePanel sender,
                        float delaySeconds) {
  if (!message || !parts_.tree.Exists(target)) return;
  const std::chrono::duration<float> delay(delaySeconds > 0 ? delaySeconds : 0);
  messages_.emplace(parts_.clock.Now() + std::chrono::round<Millis>(delay),
                    PostedMessage{target, sender, std::move(message), delaySeconds > 0});
}

void Skarl::AddTickSignal(RuntimePanel panel, int intervalMillis) {
  if (!parts_.tree.Exists(panel)) return;
  const Millis interval(std::max(intervalMillis, 0));
  const Millis due = parts_.clock.Now() + interval;
  TickSignal& tick = ticks_.try_emplace(panel, TickSignal{interval, due}).first->second;
  tick = {interval, std::min(tick.due, due)};
}

void Skarl::DPrintf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const std::string line = text::FormatList(format, arguments);
  va_end(arguments);
  parts_.journal.NoteDebugOutput(line);
  if (os::GetEnvironment(kDebugVariable)) std::fputs(line.c_str(), stderr);
}

void Skarl::ErrorPrintf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const std::string line = text::FormatList(format, arguments);
  va_end(arguments);
  parts_.journal.Print(line);
}

Millis Skarl::FrameInterval() const {
  const Millis lastFrame = parts_.clock.FrameStart();
  if (lastFrame - lastActivity_ < kBusyPeriod || parts_.painter.NeedsPaint())
    return kBusyFrameInterval;
  const bool polled = std::ranges::any_of(
      ticks_, [](const auto& each) { return each.second.interval == Millis(0); });
  const Millis quiet = lastFrame - std::max(lastActivity_, lastPaint_);
  return std::clamp(quiet, kBusyFrameInterval, polled ? kLongestPollInterval : kLongestSleep);
}

Millis Skarl::NextFrameTime() const {
  const Millis lastFrame = parts_.clock.FrameStart();
  if (parts_.input.HasEvents()) return lastFrame;
  Millis next = lastFrame + FrameInterval();
  // A window that needs painting waits for the busy pace to come round since the last paint, not
  // since the last frame, which may have had nothing to show.
  if (parts_.painter.NeedsPaint()) next = std::min(next, lastPaint_ + kBusyFrameInterval);
  if (!messages_.empty()) next = std::min(next, messages_.begin()->first);
  for (const auto& [panel, tick] : ticks_) {
    if (tick.interval > Millis(0)) next = std::min(next, tick.due);
  }
  return next;
}

bool Skarl::IsMessageDue() const {
  return !messages_.empty() && messages_.begin()->first <= parts_.clock.Now();
}

void Skarl::SendTicks() {
  const Millis now = parts_.clock.Now();
  std::vector<RuntimePanel> due;
  for (auto& [panel, tick] : ticks_) {
    if (tick.due > now) continue;
    tick.due = now + tick.interval;
    due.push_back(panel);
  }
  for (RuntimePanel panel : due) {
    // A panel that runs frames from inside a handler is not ready for its next tick.
    if (std::ranges::find(receivers_, panel) == receivers_.end())
      Send(panel, MakeKeyValues(msg::kTick));
  }
}

void Skarl::DeleteDoomedPanels() {
  std::vector<RuntimePanel> inUse;
  while (!doomed_.empty()) {
    const RuntimePanel panel = doomed_.front();
    doomed_.pop_front();
    DeliverMessages();
    // A frame that runs inside a handler must not pull the panel from under it.
    const auto liesInPanel = [&](RuntimePanel each) { return parts_.tree.HasParent(each, panel); };
    if (std::ranges::any_of(receivers_, liesInPanel)) {
      inUse.push_back(panel);
    } else {
      parts_.tree.DeleteClientPanel(panel);
    }
  }
  doomed_.assign(inUse.begin(), inUse.end());
}

void Skarl::DeleteAllPanels() {
  PanelTree& tree = parts_.tree;
  while (!doomed_.empty()) {
    const RuntimePanel panel = doomed_.front();
    doomed_.pop_front();
    tree.DeleteClientPanel(panel);
  }
  // A panel without auto-delete may belong to another panel, which gets its chance first.
  for (auto left = tree.GetParentless(); !left.empty(); left = tree.GetParentless()) {
    const auto unowned =
        std::ranges::find_if(left, [&](RuntimePanel each) { return tree.IsAutoDeleteSet(each); });
    const RuntimePanel panel = unowned != left.end() ? *unowned : left.front();
    tree.DeleteClientPanel(panel);
    FreePanel(panel);
  }
}

}  // namespace skarl2::runtime
