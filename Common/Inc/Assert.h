#pragma once

#include <source_location>
#include <string_view>

// The library's run-time checks, which stay on in release builds. A failed check writes a dump,
// tells the observers and asks the user to abort, retry or ignore.
namespace common {

// The answers after which a failed check returns.
enum class AssertAnswer { kRetry, kIgnore };

// Each of these reports one failed check. A `name` says in a few words what must hold.
AssertAnswer DebugAssert(std::string_view expression, std::string_view file, int line);
AssertAnswer ShippedAssert(std::string_view expression, std::string_view file, int line);
AssertAnswer AssertPreCondition(std::string_view name, std::string_view expression,
                                std::string_view file, int line);
AssertAnswer AssertPostCondition(std::string_view name, std::string_view expression,
                                 std::string_view file, int line);
AssertAnswer AssertClassInvariant(std::string_view name, std::string_view expression,
                                  std::string_view file, int line);

AssertAnswer DebugAssert(std::string_view file, int line);
AssertAnswer ShippedAssert(std::string_view file, int line);
AssertAnswer AssertPreCondition(std::string_view file, int line);
AssertAnswer AssertPostCondition(std::string_view file, int line);
AssertAnswer AssertClassInvariant(std::string_view file, int line);

// Each of these reports, with the caller's file and line, a condition that does not hold.
void Check(bool holds, std::string_view expression,
           std::source_location where = std::source_location::current());
void CheckPreCondition(bool holds, std::string_view name, std::string_view expression,
                       std::source_location where = std::source_location::current());
void CheckPostCondition(bool holds, std::string_view name, std::string_view expression,
                        std::source_location where = std::source_location::current());

// A precondition without which the caller cannot go on: when the user ignores its failure, it
// throws a CLogicError with the name.
void RequirePreCondition(bool holds, std::string_view name, std::string_view expression,
                         std::source_location where = std::source_location::current());

}  // namespace common
