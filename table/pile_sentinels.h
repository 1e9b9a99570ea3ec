// Where a pile stands when it is not on the table: the sentinels the table
// set-up starts from and the layouts write.
#pragma once

#include <cstdint>

namespace pz {

// Coordinates of piles the current game does not use (X and Y alike). Any X
// at or below -10000 marks a pile that is not on the table.
inline constexpr int16_t StockSentinel = -10000;
inline constexpr int16_t FoundationSentinel = -10001;
inline constexpr int16_t TableauSentinel = -10002;
inline constexpr int16_t ReserveSentinel = -10003;
inline constexpr int OffTable = -10000;
inline bool fnIsOffTable(int x) { return x <= OffTable; }

}  // namespace pz
