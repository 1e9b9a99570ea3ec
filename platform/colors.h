// Colours as the settings and data files store them: 32-bit values in
// 0x00BBGGRR order (32768 is green), where 0x80000000 | n names the desktop's
// system colour n (0x8000000F, the button face, is the default background).
#pragma once

#include <QColor>
#include <cstdint>

namespace pz {

// The colour of a stored value; system colours come from the application's
// palette (the default palette when no application exists).
QColor colorFromWin(int32_t value);

}  // namespace pz
