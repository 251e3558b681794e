#pragma once

#include <span>
#include <string_view>

#include "Interfaces/Interface.h"

// Sets up the search paths, the root panel, the scheme and the toolkit's texts, and starts the
// runtime.
bool InitPlatformToolkit(std::span<const InterfaceFactory> factories);

// Runs the start-up and then the modules until the runtime stops, and shuts the runtime down.
void RunMainLoop(std::span<const InterfaceFactory> factories);

// In a box of the system's, as the toolkit may not be up.
void ShowFatalError(std::string_view text);
