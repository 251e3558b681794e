#pragma once

#include <span>
#include <string_view>

#include "Interfaces/Interface.h"

// Sets up the search paths, the root panel, the scheme and the toolkit's texts, and starts the
// runtime.
bool InitPlatformToolkit(std::span<const InterfaceFactory> factories);

// Runs the start-up and then the modules until the runtime stops, and shuts the runtime down.
void RunMainLoop(std::span<const InterfaceFactory> factories);
// Its last steps once the runtime has stopped: the modules that ran end, and then the runtime with
// every panel.
void EndModules();
void EndRuntime();

// In a box of the system's, as the toolkit may not be up.
void ShowFatalError(std::string_view text);
