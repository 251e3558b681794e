#pragma once

#include <string>
#include <string_view>

// Empty for an app that is no game.
std::string GetGameName(int appId);
// The same for a label or a dialog variable, where an "&" would mark a hotkey.
std::string GetGameLabel(int appId);

// A token's text with a name as its "%s1", for a label or a title: an "&" in it marks no hotkey.
std::u16string LocalizeWithName(std::string_view token, std::string_view name);
