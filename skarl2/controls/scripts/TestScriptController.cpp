#include "skarl2/controls/scripts/TestScriptController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Interfaces/Text.h"
#include "Interfaces/debug/Debug.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "host/os/network/IPAddress.h"
#include "host/os/processes/Environment.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/scripts/PanelPath.h"
#include "skarl2/controls/scripts/ScriptParser.h"

namespace skarl2 {
namespace {

constexpr std::string_view kOwnName = "TestScriptController";
constexpr std::string_view kRunNumberValue =
    R"(HKEY_CURRENT_USER\Software\Quarn\Tovek\TestSuite\TestRunId)";
constexpr int kTickMillis = 50;
constexpr std::size_t kMaxUniqueLength = 255;

// The computer's name and a number that no earlier run on it had.
std::string MakeUniqueString() {
  const int run = GetSystem()->GetRegistryInteger(kRunNumberValue).value_or(0);
  GetSystem()->SetRegistryInteger(kRunNumberValue, static_cast<int>(run + 1U));
  const std::string computer =
      os::GetEnvironment("COMPUTERNAME").value_or(os::LocalHostName().value_or(""));
  return text::ToLower(text::Truncate(computer + std::to_string(run), kMaxUniqueLength));
}

void ReportParseFailure(const std::string& fileName, const ScriptFunction& main) {
  if (main.statements.empty()) {
    Error("Failure parsing script file %s on first line.", fileName.c_str());
  } else {
    Error("Failure parsing script file %s after line:\n\t%s\n", fileName.c_str(),
          main.statements.back().text.c_str());
  }
}

// Answers how many it printed.
int ListMatchingPanels(RuntimePanel panel, std::string_view path) {
  int count = 0;
  for (int i = 0; i < GetPanelTree()->GetChildCount(panel); ++i) {
    const RuntimePanel child = GetPanelTree()->GetChild(panel, i);
    count += ListMatchingPanels(child, path);
    const RuntimePanel match = FindPanelByPath(child, path);
    if (match == kNoPanel) continue;
    GetSkarl()->DPrintf("\t%s\n", GetPanelPath(match).c_str());
    ++count;
  }
  return count;
}

void ReportMissingTarget(const std::string& path) {
  GetSkarl()->DPrintf("TestScriptController: couldn't find target '%s' in context '%s'\n",
                      path.c_str(), GetPanelPath(GetInput()->GetFocus()).c_str());
  Error("TestScriptController: couldn't find target '%s'\n", path.c_str());
  GetSkarl()->DPrintf("Panels with matching names: \n");
  if (ListMatchingPanels(GetSurface()->GetRootPanel(), path) == 0) {
    GetSkarl()->DPrintf("\t< no matching names >\n");
  }
}

void ChangeRegistry(const KeyValues& operation) {
  if (text::EqualsNoCase(operation.GetName(), "Set")) {
    GetSystem()->SetRegistryString(operation.GetString("key"), operation.GetString("value"));
  } else if (text::EqualsNoCase(operation.GetName(), "Delete")) {
    GetSystem()->DeleteRegistryKey(operation.GetString("key"));
  }
}

bool HasErrorLog() {
  return std::ranges::any_of(GetFileSystem()->FindFiles("errorlogs/*"), [](const auto& entry) {
    return !entry.name.empty() && entry.name.front() != '.';
  });
}

}  // namespace

TestScriptController::TestScriptController() : Panel(nullptr, kOwnName) {
  SetVisible(false);
  GetSkarl()->AddTickSignal(GetRuntimePanel(), kTickMillis);
}

const ClassMessageMap& TestScriptController::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap(kOwnName, Panel::GetMessageMap(),
                       {{"Delay", &TestScriptController::OnDelay, "time"},
                        {"SetScriptRunRate", &TestScriptController::OnSetScriptRunRate, "time"}});
  return map;
}

bool TestScriptController::LoadScript(std::string_view fileName) {
  ScriptParser parser(MakeUniqueString());
  const bool parsed = parser.LoadScriptFile(fileName);
  functions_ = std::move(parser).TakeFunctions();
  if (!parsed) ReportParseFailure(std::string(fileName), functions_[kMainFunction]);
  callStack_.assign(1, ScriptCallFrame());
  ContinueAfter(statementInterval_);
  return true;
}

void TestScriptController::ClearScript() {
  nextStatementTime_.reset();
  functions_.clear();
  callStack_.clear();
}

void TestScriptController::OnDelay(float seconds) {
  if (IsRunning()) ContinueAfter(seconds);
}

void TestScriptController::OnSetScriptRunRate(float seconds) {
  statementInterval_ = std::max<double>(kMinStatementInterval, seconds);
}

void TestScriptController::ContinueAfter(double seconds) {
  nextStatementTime_ = GetSystem()->GetFrameTime() + seconds;
}

void TestScriptController::OnTick() {
  if (!IsRunning() || GetSystem()->GetFrameTime() < *nextStatementTime_) return;
  CheckErrorLogs();
  if (IsRunning()) RunStep();
}

void TestScriptController::CheckErrorLogs() {
  if (!HasErrorLog()) return;
  ClearScript();
  PostMessageToRuntimePanel(GetSurface()->GetRootPanel(), MakeKeyValues(msg::kQuit));
  GetSystem()->ShellExecute("open", R"(errorlogs\errorlog00001.txt)");
}

void TestScriptController::RunStep() {
  const ScriptCallFrame frame = callStack_.back();
  const std::vector<ScriptStatement>& statements = functions_[frame.function].statements;
  if (frame.nextStatement < statements.size()) {
    const ScriptStatement& statement = statements[frame.nextStatement];
    const std::size_t depth = callStack_.size() - 1;
    if (!Execute(statement)) return;
    ++callStack_[depth].nextStatement;
    _LogFunctionTrace("script:  ", statement.text.c_str());
  } else if (frame.function != kMainFunction) {
    callStack_.pop_back();
  } else {
    GetSkarl()->DPrintf("TestScriptController : script completed successfully\n");
    nextStatementTime_.reset();
  }
}

bool TestScriptController::Execute(const ScriptStatement& statement) {
  using enum ScriptStatementKind;
  if (statement.kind == kRegistry) {
    ChangeRegistry(*statement.message);
    return true;
  }
  if (statement.kind == kExec) {
    Call(statement.name);
    return true;
  }
  ContinueAfter(statementInterval_);
  const RuntimePanel target = ResolveTarget(statement.name);
  if (statement.kind == kWaitUntilVisible) return GetPanelTree()->IsVisible(target);
  if (target == kNoPanel) {
    ReportMissingTarget(statement.name);
    return true;
  }
  if (statement.kind == kWaitUntilEnabled) return GetPanelTree()->IsEnabled(target);
  PostMessageToRuntimePanel(target, statement.message->MakeCopy());
  return true;
}

void TestScriptController::Call(const std::string& functionName) {
  for (std::size_t function = 0; function < functions_.size(); ++function) {
    if (text::EqualsNoCase(functions_[function].name, functionName)) {
      return callStack_.push_back({function});
    }
  }
  ReportMissingTarget(functionName);
}

RuntimePanel TestScriptController::ResolveTarget(std::string_view path) const {
  RuntimePanel context = GetInput()->GetFocus();
  if (context == kNoPanel) context = GetSurface()->GetRootPanel();
  for (; context != kNoPanel; context = GetPanelTree()->GetParent(context)) {
    const RuntimePanel target = FindPanelByPath(context, path);
    if (target != kNoPanel) return target;
  }
  return text::EqualsNoCase(path, kOwnName) ? GetRuntimePanel() : kNoPanel;
}

}  // namespace skarl2
