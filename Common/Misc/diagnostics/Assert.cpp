#include "Common/Inc/Assert.h"

#include <optional>
#include <string>

#include "Common/Inc/Exceptions.h"
#include "Common/Misc/diagnostics/AssertDispatcher.h"
#include "Common/Misc/diagnostics/OutOfMemory.h"
#include "Interfaces/Text.h"
#include "host/os/desktop/MessageBox.h"
#include "host/os/files/Folders.h"
#include "host/os/processes/Debugging.h"

namespace common {
namespace {

// Here because whatever uses the library links this file.
const ScopedOutOfMemoryHandler kOutOfMemoryHandler;

constexpr int kAbortExitStatus = 3;
constexpr std::string_view kUnknown = "?";
constexpr std::string_view kEllipsis = "...";

constexpr std::size_t kLongestProgram = 89;
constexpr std::size_t kLongestFile = 92;
constexpr std::size_t kBodySize = 900;
constexpr std::string_view kRetryHint =
    "\n\n(Press Retry to debug the application - JIT debugging must be enabled)";

struct FailedCheck {
  std::string_view observerKind;
  std::string_view boxKind;
  std::string_view file;
  int line = 0;
  std::optional<std::string_view> expression;
  std::optional<std::string_view> name;
};

std::string WithStartCut(std::string_view path, std::size_t longest) {
  if (path.size() <= longest) return std::string(path);
  return std::string(kEllipsis).append(path.substr(path.size() - longest + kEllipsis.size()));
}

std::string BoxBody(const FailedCheck& check) {
  const std::string program = os::ExecutablePath();
  std::string body = check.name ? "Name: " + std::string(*check.name) + '\n' : "";
  body += text::Format(
      "Program: %s\nFile: %s\nLine: %d\n\n",
      program.empty() ? "<program name unknown>" : WithStartCut(program, kLongestProgram).c_str(),
      WithStartCut(check.file, kLongestFile).c_str(), check.line);

  const std::string_view expression = check.expression.value_or(kUnknown);
  if (body.size() + expression.size() + kRetryHint.size() < kBodySize) {
    body += expression;
  } else {
    constexpr std::size_t kCutAt = 823;
    body += text::Truncate(expression, kCutAt - std::min(kCutAt, body.size()));
    body += kEllipsis;
  }
  return std::string(text::Truncate(body.append(kRetryHint), kBodySize - 1));
}

AssertAnswer ShowAssertionBox(const FailedCheck& check) {
  switch (os::ShowMessageBox({std::string(check.boxKind) + " Assertion Failed", BoxBody(check),
                              os::BoxButtons::kAbortRetryIgnore})) {
    case os::BoxAnswer::kRetry:
      os::BreakIntoDebugger();
      return AssertAnswer::kRetry;
    case os::BoxAnswer::kIgnore:
      return AssertAnswer::kIgnore;
    default:
      os::AbortProcess(kAbortExitStatus);
  }
}

AssertAnswer Report(const FailedCheck& check) {
  GetAssertDispatcher().NotifyAssertObservers(check.observerKind, check.name.value_or(kUnknown),
                                              check.expression.value_or(kUnknown), check.file,
                                              check.line);
  return ShowAssertionBox(check);
}

int LineOf(const std::source_location& where) {
  return static_cast<int>(where.line());
}

}  // namespace

AssertAnswer DebugAssert(std::string_view expression, std::string_view file, int line) {
  return Report({"DebugAssert", "Debug", file, line, expression});
}

AssertAnswer ShippedAssert(std::string_view expression, std::string_view file, int line) {
  return Report({"ShippedAssert", "Shipped", file, line, expression});
}

AssertAnswer AssertPreCondition(std::string_view name, std::string_view expression,
                                std::string_view file, int line) {
  return Report({"AssertPreCondition", "PreCondition", file, line, expression, name});
}

AssertAnswer AssertPostCondition(std::string_view name, std::string_view expression,
                                 std::string_view file, int line) {
  return Report({"AssertPostCondition", "PostCondition", file, line, expression, name});
}

AssertAnswer AssertClassInvariant(std::string_view name, std::string_view expression,
                                  std::string_view file, int line) {
  return Report({"AssertClassInvariant", "ClassInvariant", file, line, expression, name});
}

AssertAnswer DebugAssert(std::string_view file, int line) {
  return Report({"DebugAssert", "Debug", file, line});
}

AssertAnswer ShippedAssert(std::string_view file, int line) {
  return Report({"ShippedAssert", "Shipped", file, line});
}

AssertAnswer AssertPreCondition(std::string_view file, int line) {
  return Report({"Precondition", "AssertPreCondition", file, line});
}

AssertAnswer AssertPostCondition(std::string_view file, int line) {
  return Report({"AssertPostcondition", "PostCondition", file, line});
}

AssertAnswer AssertClassInvariant(std::string_view file, int line) {
  return Report({"AssertClassInvariant", "ClassInvariant", file, line});
}

void Check(bool holds, std::string_view expression, std::source_location where) {
  if (!holds) DebugAssert(expression, where.file_name(), LineOf(where));
}

void CheckPreCondition(bool holds, std::string_view name, std::string_view expression,
                       std::source_location where) {
  if (!holds) AssertPreCondition(name, expression, where.file_name(), LineOf(where));
}

void CheckPostCondition(bool holds, std::string_view name, std::string_view expression,
                        std::source_location where) {
  if (!holds) AssertPostCondition(name, expression, where.file_name(), LineOf(where));
}

void RequirePreCondition(bool holds, std::string_view name, std::string_view expression,
                         std::source_location where) {
  CheckPreCondition(holds, name, expression, where);
  if (!holds) throw CLogicError(std::string(name));
}

}  // namespace common
