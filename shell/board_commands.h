// The main window's board commands: the board scroll bar, the demo bar, the
// pause screen and the random appearance. What stands of them so far: the
// scroll bar (hidden for a new deal, its position, its place beside the
// table), the demo bar's controls and the hook that ends the pause screen.
#pragma once

#include <QObject>
#include <functional>

class QFrame;
class QScrollBar;
class QWidget;

namespace pz {

class TableView;

class BoardCommands : public QObject {
  Q_OBJECT
 public:
  // The scroll bar and the demo bar are children of `client`, the area the
  // table is drawn on.
  BoardCommands(QWidget* client, TableView& view);

  QScrollBar* scrBarMain;  // vertical, hidden until the table outgrows the window
  QFrame* pnlDemo;         // the demo bar, hidden

  // Ends the pause screen (the pause filter's action); nothing until the
  // pause screen is there.
  std::function<void()> endPause;

  // Hidden and back at the top for a new deal.
  void hideBoardScrollBar();
  // Its position while it shows, else 0.
  int boardScrollPosition() const;
  bool scrollBarVisible() const;
  // Along the right edge of the client area, from `top` down.
  void placeScrollBar(int top);

 private:
  void createDemoBar();

  QWidget* client_;
  TableView& view_;
};

}  // namespace pz
