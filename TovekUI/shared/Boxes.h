#pragma once

#include <string_view>

#include "Interfaces/engine/EngineError.h"

namespace skarl2 {
class MessageBox;
class Panel;
}  // namespace skarl2

// Shows a modal box with an OK button and returns at once; the box deletes itself. The title and
// the text may be tokens.
void ShowBox(std::string_view title, std::string_view text, skarl2::Panel* parent = nullptr);

// The same, for a token whose text has "%variable%" in it. The value shows as it is.
void ShowBoxWithVariable(std::string_view title, std::string_view text, std::string_view variable,
                         std::string_view value);

// Says that a game cannot be used in offline mode before it is complete.
void ShowGameNotReadyOfflineBox();

// Says that an answer meant to stop a question, such as "Do not show this again", could not be
// saved, so the question may come back.
void ShowChoiceNotSavedBox();

// Says that who logged in, and whether to remember the password, could not be saved for the next
// start.
void ShowLogInNotRememberedBox();

// Whether the error says that no content server is there at all.
bool HasNoContentServers(const EngineError& error);

// Explains an error of the code `kContentServersBusy`.
skarl2::MessageBox& ShowContentServersBusyBox(const EngineError& error, std::string_view gameName);
