// The board scroll bar.
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "engine/rules.h"
#include "foundation/state_record.h"
#include "shell/board_commands.h"
#include "tableview/draw/table_view.h"

namespace pz {

// ---- The board scroll bar ----------------------------------------------------------

bool BoardCommands::scrollBarVisible() const { return !scrBarMain->isHidden(); }

int BoardCommands::boardScrollPosition() const {
  return scrollBarVisible() ? scrBarMain->value() : 0;
}

void BoardCommands::fnScrollBoard(bool redraw) {
  if (!host_) return;
  GameContext& ctx = host_->context();
  const int pos = boardScrollPosition();
  ctx.TableState.ScrollY() = static_cast<int16_t>(pos);
  // The stock group and the poker panel keep on-screen copies of their Y;
  // every other pile's Y is read through getters that subtract the scroll.
  for (std::size_t i = 0; i < 3; ++i)
    ctx.StockDrawY[i] = static_cast<int16_t>(ctx.StockBaseY[i] - pos);
  ctx.TableState.PokerPanelY() = static_cast<int16_t>(ctx.TableState.PokerPanelBufferY() - pos);
  if (redraw) view_.fnBlitBufferScrolled();
}

void BoardCommands::fnUpdateBoardScrollBar() {
  if (!host_) return;
  // A full repaint asked for below draws the table again, which comes back
  // here: the scroll is only brought in line then.
  if (updatingBar_) return fnScrollBoard(false);
  updatingBar_ = true;
  GameContext& ctx = host_->context();
  const int fan = ctx.GameRules[TableauFanMode];
  const bool wanted = fnGetStateField(ctx, VertScrollBar) == "Y" && (fan == 1 || fan == 8);
  const int clientH = client_->height();
  const int cardH = ctx.CardHeight;
  const int lowest = ctx.TableState.LowestDrawnY();
  const QSize buffer = logicalSize(view_.BackBuffer);
  const bool shown = scrollBarVisible();
  const bool needs = shown ? buffer.height() - 2 * cardH < lowest : clientH < lowest;
  const int extra = 2 * cardH + (lowest - clientH);
  const int margin = !wanted && shown ? -10000 : 0;

  if (shown && clientH - margin >= lowest) {
    {
      const QSignalBlocker quiet(scrBarMain);
      scrBarMain->setValue(0);
      scrBarMain->setMaximum(100);
    }
    scrBarMain->hide();
    view_.ScrollBarVisible = false;
    fnScrollBoard(false);
    host_->fnResizeMainWindow();
  } else if (needs && wanted) {
    const int max = scrBarMain->maximum() + extra - 30;
    // The buffers hold every row the bar can bring into the window.
    const int height = std::max(buffer.height() + extra, max + clientH);
    view_.resizeBuffers(buffer.width(), height);
    {
      const QSignalBlocker quiet(scrBarMain);
      scrBarMain->setMaximum(max);
    }
    scrBarMain->show();
    view_.ScrollBarVisible = true;
    fnPlaceBoardScrollBar();
    host_->fnFullRepaint();
  }
  fnScrollBoard(false);
  updatingBar_ = false;
}

void BoardCommands::fnHideBoardScrollBar() {
  {
    const QSignalBlocker quiet(scrBarMain);
    scrBarMain->setValue(0);
    // A new deal starts from the bar's first range: enlargements of an
    // earlier game do not carry over.
    scrBarMain->setMaximum(100);
  }
  scrBarMain->hide();
  view_.ScrollBarVisible = false;
  if (host_) fnScrollBoard(false);
}

void BoardCommands::placeScrollBar(int top) {
  if (!scrollBarVisible()) return;
  constexpr int w = 16;  // the width the table's layout leaves for it
  scrBarMain->setGeometry(client_->width() - w, top, w, std::max(client_->height() - top, 0));
  scrBarMain->raise();
}

void BoardCommands::fnPlaceBoardScrollBar() {
  // Below the top bar's closing line (the toolbar, and the demo bar while
  // it shows).
  if (host_) placeScrollBar(host_->topBarLineY() + 1);
}

}  // namespace pz
