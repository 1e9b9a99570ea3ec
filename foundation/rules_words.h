// The rules words the customised games read, by their number in a game's
// rules line (GAMES.DAT). The per-pile words give pile 1's number.
#pragma once

namespace pz {

inline constexpr int kHasStock = 7;
inline constexpr int kHasWaste = 8;
inline constexpr int kStockPasses = 13;
inline constexpr int kStockDealCount = 18;
inline constexpr int kPairingSum = 29;
inline constexpr int kTableauEmptyRule1 = 99;
inline constexpr int kTableauBuildRule1 = 151;
inline constexpr int kTableauStockDeal1 = 203;
inline constexpr int kTableauStockDeal2 = 204;
inline constexpr int kNumStockPiles = 259;
inline constexpr int kNumSecondWaste = 263;
inline constexpr int kCustomDealAllowed = 336;
inline constexpr int kCustomPassesAllowed = 337;
inline constexpr int kCustomEmptyRuleAllowed = 338;

}  // namespace pz
