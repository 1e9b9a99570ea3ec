// The main window's command table: each command's name, caption, short-cut,
// help context, handler and the condition under which it is offered. The
// menus, both toolbars and the short-cuts are built from this one list, and
// one refresh brings every menu item and button in line with its condition.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace pz {

struct CommandDef {
  const char* name = nullptr;     // the component name, "mnuNew"
  const char* caption = nullptr;  // menu caption, "&New game"
  QKeySequence shortcut{};
  int helpContext = 0;   // 0: none
  // What the command does; none: its window is not part of the program yet,
  // and the command is never offered. A failure in it is told in one message
  // and the program goes on (shell/failure_guard.h).
  std::function<void()> run{};
  // When the command is offered; none: always.
  std::function<bool()> enabledWhen{};
  // Toolbar picture ("NEW": TB_LARGE_NEW and TB_SMALL_NEW) and hint; no
  // picture: no toolbar button.
  const char* glyph = nullptr;
  const char* hint = nullptr;
  bool checkable = false;
  bool visible = true;
  // The buttons show the module's greyed pictures while disabled (large:
  // TB_LARGE_<glyph>_DIS, small: TB_<glyph>_DIS).
  bool greyedGlyphs = false;
};

class CommandTable : public QObject {
  Q_OBJECT
 public:
  struct Entry {
    CommandDef def;
    QAction* action = nullptr;
    QToolButton* large = nullptr;
    QToolButton* small = nullptr;
    // A hidden item's short-cut: an action of the window, outside the menus.
    QAction* key = nullptr;
  };

  // `window` owns the actions and receives the short-cuts of hidden items.
  explicit CommandTable(QWidget* window);

  // Adds the command's item to `menu` (its short-cut with it).
  QAction* add(QMenu* menu, CommandDef def);
  // Builds the buttons of one toolbar for the named commands, in order; ""
  // stands for a separator. `beforeRun` runs before each button's command.
  void buildToolbar(QWidget* bar, bool large, const std::vector<std::string_view>& names,
                    std::vector<QToolButton*>& buttons, std::vector<QWidget*>& separators,
                    const std::function<void()>& beforeRun);

  // Every item and button enabled as its condition says.
  void refresh();
  // Gives a command its handler once its window is part of the program (and
  // refreshes, so that it is offered).
  void setRun(std::string_view name, std::function<void()> run);
  // The toolbar pictures from the resource module (once it is loaded); a
  // button not offered then gets its greyed picture, if it has one.
  void loadGlyphs();

  QAction* action(std::string_view name) const;
  const Entry* find(std::string_view name) const;
  const std::vector<Entry>& entries() const { return entries_; }

 Q_SIGNALS:
  // A command is about to run, from whichever item, button or key.
  void commandStarting();

 private:
  void setGlyph(QToolButton* b, const Entry& e, bool large, bool enabled, bool initial);
  // The item's command, as its menu item, short-cut or button runs it.
  void run(std::size_t index, bool fromMenu);

  QWidget* window_;
  std::vector<Entry> entries_;
};

}  // namespace pz
