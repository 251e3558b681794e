#pragma once

#include "TovekUI/games/library/Mods.h"

class CGameInfo;

// Puts a shortcut on the user's desktop that launches the game, or a mod of it.
bool CreateDesktopShortcut(const CGameInfo& game);
bool CreateDesktopShortcut(const CGameInfo& host, const Mod& mod);
