/*
 * Builds the shared dialog parts: buttons, labels, button columns, a picture layout and read-only
 * tables. Help goes through one file-wide viewer pointer that setDialogHelp sets; every help
 * button and F1 key reads it at the moment it fires.
 */
#include "shell/dlg_common.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QShortcut>

#include <algorithm>

#include "foundation/ports.h"

namespace pz {

namespace {
// Read when a button is clicked, not when it is made, so buttons built before setDialogHelp still
// reach the viewer. While it is null, help does nothing.
IHelp* helpViewer = nullptr;
}  // namespace

void setDialogHelp(IHelp* help) { helpViewer = help; }
IHelp* dialogHelp() { return helpViewer; }

namespace {
void showHelp(int context) {
  if (helpViewer) helpViewer->showTopic("proc", context);
}
}  // namespace

void bindHelpKey(QWidget* window, int context) {
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
  // A window shortcut fires only while its window is active, so each window's F1 opens its own
  // context.
  key->setContext(Qt::WindowShortcut);
  QObject::connect(key, &QShortcut::activated, window, [context] { showHelp(context); });
}

QPushButton* newHelpButton(QWidget* parent, int context) {
  auto* b = newPlainButton("&?", parent);
  // A context of 0 or less gives a disabled button and binds no F1 key.
  if (context <= 0) {
    b->setEnabled(false);
    return b;
  }
  QObject::connect(b, &QPushButton::clicked, b, [context] { showHelp(context); });
  // F1 is bound on the top-level window, so it works whatever child has the focus.
  if (parent) bindHelpKey(parent->window(), context);
  return b;
}

QPushButton* newPlainButton(const char* caption, QWidget* parent) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setAutoDefault(false);
  return b;
}

QLabel* newBuddyLabel(const char* text, QWidget* buddy, QWidget* parent) {
  auto* l = new QLabel(QString::fromLatin1(text), parent);
  l->setBuddy(buddy);
  return l;
}

QLabel* newNameLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  return l;
}

QVBoxLayout* newButtonColumn(std::initializer_list<QPushButton*> top, QPushButton* foot) {
  auto* column = new QVBoxLayout;
  for (QPushButton* b : top) column->addWidget(b);
  // The stretch pushes the foot button to the bottom edge.
  column->addStretch();
  column->addWidget(foot);
  return column;
}

void layOutPictureWindow(QWidget* window, QWidget* picture, QLayout* text,
                         std::initializer_list<QPushButton*> buttons) {
  auto* top = new QHBoxLayout;
  top->addWidget(picture, 0, Qt::AlignTop);
  top->addLayout(text, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* b : buttons) row->addWidget(b);
  auto* main = new QVBoxLayout(window);
  main->addLayout(top, 1);
  main->addLayout(row);
}

int setUpReadOnlyTable(QTableWidget* table, std::initializer_list<int> widths) {
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  // Each row is the font height plus 4 pixels.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
  int total = 0, c = 0;
  // Widths go to columns 0, 1, 2 and so on in order; {120, 60, 60} sets three columns and returns
  // 240.
  for (int w : widths) {
    table->setColumnWidth(c++, w);
    total += w;
  }
  return total;
}

void setTableRow(QTableWidget* table, int row, std::initializer_list<QString> cells,
                 std::initializer_list<int> numeric) {
  int c = 0;
  for (const QString& text : cells) {
    auto* cell = new QTableWidgetItem(text);
    // numeric holds column indexes; {1, 2} right-aligns the second and third cells.
    if (std::find(numeric.begin(), numeric.end(), c) != numeric.end())
      cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, c++, cell);
  }
}

}  // namespace pz
