// The main window's game number, favourites, tips, about and newsletter
// commands, the help behind every "&?" button, and the newsletter offer and
// tip of the day of the first activation.
#pragma once

namespace pz {

class TfrmMain;
struct GameContext;

// Gives the commands their windows and points the dialogs' help buttons at
// the program's help viewer.
void fnConnectInfoWindows(TfrmMain& w);

// The first activation's newsletter offer (from the fifth start on, until
// the user declines it for good) and the tip of the day when it is asked
// for at start-up.
void fnStartupInfoWindows(TfrmMain& w);

}  // namespace pz
