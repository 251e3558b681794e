#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// The process's arguments, the program's name first. Empty until they are set.
const std::vector<std::string>& GetArguments();
void SetArguments(std::vector<std::string> arguments);

// A switch matches a whole argument, in any case; its value is the argument after it.
bool HasSwitch(std::string_view name);
std::optional<std::string> GetSwitchValue(std::string_view name);

// Up to `count` arguments after the switch.
std::span<const std::string> GetSwitchValues(std::string_view name, std::size_t count);

// The words without any use of the switch and the `valueCount` words after it.
std::vector<std::string> WithoutSwitch(std::span<const std::string> words, std::string_view name,
                                       std::size_t valueCount);

// The arguments as one line.
std::string GetCommandLine();

// A line that `SplitCommandLine` reads back word for word, and `ParseToken` too when each of its
// words is given to `DecodeWord`. A line cannot hold a double quote inside a word, so one becomes
// "%22"; a percent sign that starts "%22" or "%25" becomes "%25".
std::string JoinCommandLine(std::span<const std::string> arguments);

// Words are separated by white space; double quotes group and are dropped. Each word is decoded.
std::vector<std::string> SplitCommandLine(std::string_view line);

// A word of a joined line as it was before it was joined.
std::string DecodeWord(std::string_view word);

}  // namespace os
