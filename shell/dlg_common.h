// Small pieces the dialog windows share: the help button, plain buttons and
// labels, the side button column and the picture window layout, the
// read-only score tables and the hourglass while a window is built or filled.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/failure_guard.h"

namespace pz {

class IHelp;

// The help viewer the "&?" buttons open; the main window sets it when it is
// created and clears it when it goes. Nothing: the buttons do nothing.
void setDialogHelp(IHelp* help);
IHelp* dialogHelp();

// The "&?" button of a window: opens the help page of `context`, as F1 in
// the window does. Without a context the button is there but disabled.
QPushButton* newHelpButton(QWidget* parent, int context = 0);

// A button Enter in the window does not press: only the default button
// answers Enter, wherever the focus is.
QPushButton* newPlainButton(const char* caption, QWidget* parent);

// A label whose mnemonic moves the focus to `buddy`.
QLabel* newBuddyLabel(const char* text, QWidget* buddy, QWidget* parent);

// A label that shows its text as written, never read as markup: a game,
// player or file name in it may hold anything, tags too.
QLabel* newNameLabel(const QString& text, QWidget* parent);

// F1 in the window opens the help page of `context`.
void bindHelpKey(QWidget* window, int context);

// The buttons down the side of a small window: `top` from the top down,
// `foot` (the help button) at the bottom.
QVBoxLayout* newButtonColumn(std::initializer_list<QPushButton*> top, QPushButton* foot);

// Lays out a window with a picture: the picture at the top left, `text`
// beside it, `buttons` at the bottom right.
void layOutPictureWindow(QWidget* window, QWidget* picture, QLayout* text,
                         std::initializer_list<QPushButton*> buttons);

// Readies a table of read-only rows selected whole, without row numbers,
// its columns as wide as `widths`. Returns their total width.
int setUpReadOnlyTable(QTableWidget* table, std::initializer_list<int> widths);

// Fills one row of a table; the columns in `numeric` are aligned right.
void setTableRow(QTableWidget* table, int row, std::initializer_list<QString> cells,
                 std::initializer_list<int> numeric);

// Shows the hourglass for as long as it lives.
class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Builds a window of type W under the hourglass.
template <class W, class... Args>
std::unique_ptr<W> buildUnderWaitCursor(Args&&... args) {
  WaitCursor busy;
  return std::make_unique<W>(std::forward<Args>(args)...);
}

// Builds a window of type W under the hourglass, then runs it modally. A
// window that fails to open is told (fnRunGuarded) and its caller goes on.
template <class W, class... Args>
void execBuiltUnderWaitCursor(Args&&... args) {
  fnRunGuarded([&] { buildUnderWaitCursor<W>(std::forward<Args>(args)...)->exec(); });
}

}  // namespace pz
