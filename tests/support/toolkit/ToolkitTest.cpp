/*
 * Sets up the real toolkit for a test and lets the test look at what it shows. The two factories
 * load their libraries on first use, and the fixture's constructor hands both to
 * InitToolkitInterfaces before it calls any of the toolkit's getters. The windows and message logs
 * that the fixture makes hang under one root panel. Lookups by name walk the panels from a
 * container downwards, while questions about what is drawn go to the runtime through Automation().
 */
#include "tests/support/toolkit/ToolkitTest.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "host/os/processes/Library.h"

namespace skarl2 {

void PrintTo(const Point& point, std::ostream* out) {
  *out << point.x << "," << point.y;
}

void PrintTo(const Size& size, std::ostream* out) {
  *out << size.wide << "x" << size.tall;
}

void PrintTo(const Rect& rect, std::ostream* out) {
  *out << rect.wide << "x" << rect.tall << " at " << rect.x << "," << rect.y;
}

}  // namespace skarl2

namespace test {

using namespace skarl2;

namespace {

constexpr Size kScreen = {1024, 768};
constexpr Rect kWindowBounds = {100, 100, 400, 300};

InterfaceFactory LoadFactory(std::string_view library) {
  InterfaceFactory factory = os::Library::Load(library).GetFactory();
  if (!factory) throw std::runtime_error("cannot load " + std::string(library));
  return factory;
}

// Searches depth first: a match deep inside the first child wins over a later sibling. With
// shownOnly a hidden child is skipped together with all that is below it. The container itself is
// neither compared nor checked for visibility.
Panel* FindDescendant(Panel& container, std::string_view name, bool shownOnly) {
  for (Panel* child : container.GetChildren()) {
    if (shownOnly && !child->IsVisible()) continue;
    if (text::EqualsNoCase(child->GetName(), name)) return child;
    if (Panel* found = FindDescendant(*child, name, shownOnly)) return found;
  }
  return nullptr;
}

std::string Describe(const KeyValues& message) {
  std::string description = message.GetName();
  for (const KeyValues& key : message.SubKeys()) {
    // An address differs from run to run, so no expected text could match it.
    if (key.GetDataType() == KeyValuesType::kPointer) continue;
    description += " " + key.GetName() + "=" + key.PeekString();
  }
  return description;
}

}  // namespace

InterfaceFactory RuntimeFactory() {
  // The static runs this once. If loading throws, it stays uninitialised and the next call tries
  // again.
  static const InterfaceFactory factory = [] {
    // Qt reads this when its application object is created, so it has to be set before the library
    // is loaded.
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/1);
    return LoadFactory("bin/skarl2.so");
  }();
  return factory;
}

InterfaceFactory FileSystemFactory() {
  static const InterfaceFactory factory = LoadFactory("bin/FileSystem_Tovek.so");
  return factory;
}

IAutomation& Automation() {
  return *static_cast<IAutomation*>(RuntimeFactory()(IAutomation::kVersion, nullptr));
}

Panel& FindControl(Panel& container, std::string_view name) {
  // Hidden panels count only in the second pass. If a hidden page and a shown page both have an
  // "OK", the shown one is found even when the hidden page comes first.
  for (bool shownOnly : {true, false}) {
    if (Panel* control = FindDescendant(container, name, shownOnly)) return *control;
  }
  throw std::runtime_error("no control is named " + std::string(name));
}

std::vector<Panel*> ShownWindows() {
  std::vector<Panel*> windows;
  for (RuntimePanel window : Automation().GetShownWindows()) {
    // Windows for which there is no Panel here are left out. The order is kept, as ShownWindow
    // takes the last match for the frontmost.
    if (Panel* panel = Panel::FromRuntimePanel(window)) windows.push_back(panel);
  }
  return windows;
}

bool IsShown(const Panel& panel) {
  // Starts at the panel itself and climbs to the top, since a panel can be visible in its own
  // right inside a hidden parent.
  for (RuntimePanel next = panel.GetRuntimePanel(); next; next = GetPanelTree()->GetParent(next)) {
    if (!GetPanelTree()->IsVisible(next)) return false;
  }
  return true;
}

std::string ShownText(Panel& panel) {
  return text::ToNarrow(Automation().GetDrawnText(panel.GetRuntimePanel()));
}

void SaveScreenshot(Panel& panel, std::string_view name) {
  const char* folder = std::getenv("TOVEK_SCREENSHOTS");
  if (!folder) return;
  const std::string file = std::string(folder) + "/" + std::string(name) + ".png";
  // A failed save marks the test as failed but lets it go on.
  EXPECT_TRUE(Automation().SavePng(panel.GetRuntimePanel(), file)) << file;
}

std::vector<std::string> MessageLog::Take() {
  return Take({});
}

std::vector<std::string> MessageLog::Take(std::string_view name) {
  std::vector<std::string> descriptions;
  // Empties the log before filtering, so messages with other names are dropped too: after
  // Take("A"), a "B" that came earlier is gone.
  for (const KeyValuesPtr& message : std::exchange(messages_, {})) {
    if (name.empty() || message->GetName() == name) descriptions.push_back(Describe(*message));
  }
  return descriptions;
}

void MessageLog::OnMessage(KeyValues& message, RuntimePanel /*sender*/) {
  // The message is only lent for this call, so the log keeps a copy of its own.
  messages_.push_back(message.MakeCopy());
}

ToolkitTest::ToolkitTest(Fonts fonts) {
  // With 0 milliseconds per frame, running frames passes no time; the clock moves only when a test
  // advances it.
  Automation().UseManualClock(/*millisPerFrame=*/0);
  Automation().UseFixedWidthFont(fonts == Fonts::kFixedWidth);
  Automation().SetScreen(kScreen, {0, 0, kScreen.wide, kScreen.tall});
  if (!InitToolkitInterfaces("PLATFORM", std::array{RuntimeFactory(), FileSystemFactory()})) {
    throw std::runtime_error("the runtime lacks an interface");
  }

  // The search paths have to be there before the scheme and the texts are loaded below.
  IFileSystem& files = *GetFileSystem();
  files.Init();
  files.AddSearchPath(".", "PLATFORM");
  files.AddSearchPath("config", "CONFIG");
  GetSystem()->SetUserConfigFile("DialogConfig.qdf", "CONFIG");

  root_ = new Panel(nullptr, "Root");
  root_->SetSize(kScreen.wide, kScreen.tall);
  GetSurface()->SetEmbeddedPanel(root_->GetRuntimePanel());
  GetSchemeManager()->LoadSchemeFromFile("Resource/PellinScheme.res", "Platform");
  GetLocalize()->AddFile(files, "Resource/skarl_%language%.txt");
  GetSkarl()->Start();
}

ToolkitTest::~ToolkitTest() {
  GetSkarl()->Shutdown();
  GetFileSystem()->Shutdown();
}

EditablePanel& ToolkitTest::Window() {
  // The window is made on the first call, so a test that never asks for it has only the root.
  if (!window_) {
    window_ = new EditablePanel(root_, "Window");
    window_->MakePopup();
    window_->SetBounds(kWindowBounds);
    window_->GetFocusNavGroup().SetFocusTopLevel(true);
    window_->MoveToFront();
    Settle();
  }
  return *window_;
}

MessageLog& ToolkitTest::Listen(Panel& panel) {
  auto* log = new MessageLog;
  // Hidden before it gets its parent, so that it never appears among what the test looks at.
  log->SetVisible(false);
  log->SetParent(root_);
  panel.AddActionSignalTarget(log);
  return *log;
}

}  // namespace test
