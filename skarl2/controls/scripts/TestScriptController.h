#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "skarl2/controls/core/Panel.h"
#include "skarl2/controls/scripts/ScriptFunction.h"

namespace skarl2 {

// Replays a UI test script (see ScriptParser) against the live panels, one statement to a tick.
// Once the debug library has written an error log, it stops and tells the root panel to quit.
//
// A script may send it "Delay" and "SetScriptRunRate", each with a "time" in seconds.
class TestScriptController : public Panel {
 public:
  TestScriptController();

  // Always true: failures go to the error log, and whatever could be parsed is run.
  bool LoadScript(std::string_view fileName);
  void ClearScript();
  bool IsRunning() const { return nextStatementTime_.has_value(); }

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;

 protected:
  virtual void OnDelay(float seconds);
  virtual void OnSetScriptRunRate(float seconds);

  // Panel:
  void OnTick() override;

 private:
  struct ScriptCallFrame {
    std::size_t function = kMainFunction;
    std::size_t nextStatement = 0;
  };

  static constexpr double kMinStatementInterval = 0.1;

  void CheckErrorLogs();
  void RunStep();
  // False for a wait that must be tried again.
  bool Execute(const ScriptStatement& statement);
  void Call(const std::string& functionName);
  // Searches outward from the panel that has the key focus.
  RuntimePanel ResolveTarget(std::string_view path) const;
  void ContinueAfter(double seconds);

  std::vector<ScriptFunction> functions_;
  std::vector<ScriptCallFrame> callStack_;
  std::optional<double> nextStatementTime_;  // On the frame clock; set while a script runs.
  double statementInterval_ = kMinStatementInterval;
};

}  // namespace skarl2
