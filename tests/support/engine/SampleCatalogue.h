#pragma once

// What content/Catalogue holds.
namespace test::sample {

// Every account has these.
inline constexpr int kPlatform = 3;
inline constexpr int kSharedSounds = 5;  // A cache of the free game and of the mod host.
inline constexpr int kFreeGame = 10;     // "Lantern Tide"
inline constexpr int kFrenchPack = 11;   // Of the free game.
inline constexpr int kModHost = 70;      // "Ember Hollow", with the mod "nightshift".
inline constexpr int kTool = 90;         // "Hollow Workshop"

inline constexpr int kPaidGame = 40;              // "Hoskar"
inline constexpr int kJustReleasedGame = 220;     // "Skyward Freight"
inline constexpr int kPreorderOrPreload = 230;    // "Glass Orchard: First Frost"
inline constexpr int kPreorderThenPreload = 240;  // "Tin Meridian"
inline constexpr int kPreloadOnlyGame = 250;      // "Paper Comet"
inline constexpr int kComingSoonGame = 260;       // "The Quiet Ferry"
inline constexpr int kUnavailableGame = 270;      // "Salt and Signal"

constexpr int PrimaryCacheOf(int gameId) {
  return 30000 + gameId;
}

inline constexpr int kPaidGameSubscription = 6;      // 1495 cents.
inline constexpr int kJustReleasedSubscription = 7;  // 2995 cents; 500 off with the paid game.
inline constexpr int kBoxSubscription = 8;           // Both games, and goods to ship.
inline constexpr int kPreorderSubscription = 9;      // Of `kPreorderOrPreload`.

}  // namespace test::sample
