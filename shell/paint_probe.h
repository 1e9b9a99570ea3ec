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
//   PZ_PAINT_PROBE=deals[:N]
//                         waits until the dealt table is idle, makes the
//                         window the active one and prints "ready"; then, for
//                         each New game key (F2) of the user, prints the time
//                         from the key to the new deal fully on the screen
//                         (every paint done and the display server caught
//                         up), the CPU time the program spent meanwhile and
//                         the table's paints; exits after N deals (10).
// A game chooser shown at start is answered with Enter (the game it shows
// is played).
#pragma once

#include <QObject>
#include <string>

class QEvent;

namespace pz {

class TfrmMain;

// Marks the program's entry (the zero of the times printed).
void fnPaintProbeStart();
// Watches the window's table when the probe is asked for.
void fnPaintProbeInstall(TfrmMain& window);

// Counts the paints the window's table and its clock receive from now on.
class WindowPaints : public QObject {
 public:
  explicit WindowPaints(TfrmMain& window);

  int table = 0;       // paints of the table, of any part of it
  int wholeTable = 0;  // of them, the paints of the whole table
  int clock = 0;       // paints of the clock's value
  std::string clockText;  // what the clock showed at its last paint

  void reset() { table = wholeTable = clock = 0; }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  TfrmMain& w_;
};

}  // namespace pz
