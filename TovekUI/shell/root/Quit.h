#pragma once

#include "skarl2/controls/data/KeyValues.h"

// Posts a message to the root panel: one of the quit family, or "SetNotifyIcon".
void PostToRootPanel(skarl2::KeyValuesPtr message, float delaySeconds = 0);

// Each is refused, with a box, while a game runs.
void PostQuit(float delaySeconds = 0);
void PostQuitAndRestart(float delaySeconds = 0);
void PostLogOutAndQuit(float delaySeconds = 0);

// True, after a box that says so, while a game runs.
bool RefuseWhileGameRuns();
