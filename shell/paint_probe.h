// A measuring aid, off unless the environment variable PZ_PAINT_PROBE is
// set: it times the first paints of the table and ends the program.
//   PZ_PAINT_PROBE=start  prints, in milliseconds since the program's entry,
//                         the first paint of the table and the first paint of
//                         a dealt table, with the resident memory then; exits.
//   PZ_PAINT_PROBE=new    waits instead until the program waits for input
//                         again (prints that moment and the memory), then
//                         runs the New game command and prints the time from
//                         the command to the first paint of the new deal;
//                         exits.
// A game chooser shown at start is answered with Enter (the game it shows
// is played).
#pragma once

namespace pz {

class TfrmMain;

// Marks the program's entry (the zero of the times printed).
void fnPaintProbeStart();
// Watches the window's table when the probe is asked for.
void fnPaintProbeInstall(TfrmMain& window);

}  // namespace pz
