#include "shell/commands.h"

#include <QAction>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

#include "platform/resources_qt.h"
#include "shell/failure_guard.h"

namespace pz {

CommandTable::CommandTable(QWidget* window) : QObject(window), window_(window) {
  entries_.reserve(64);  // entries are referred to by address while they live
}

QAction* CommandTable::add(QMenu* menu, CommandDef def) {
  QAction* a = menu->addAction(QString::fromLatin1(def.caption));
  if (!def.shortcut.isEmpty()) a->setShortcut(def.shortcut);
  a->setCheckable(def.checkable);
  a->setVisible(def.visible);
  a->setObjectName(def.name);
  QAction* key = nullptr;
  if (!def.visible && !def.shortcut.isEmpty()) {
    // Qt disables a hidden item and its short-cut with it: the key of a
    // hidden item belongs to an action of the window.
    key = new QAction(window_);
    key->setShortcut(def.shortcut);
    key->setObjectName(QString::fromLatin1(def.name) + "Key");
    window_->addAction(key);
  }
  entries_.push_back({std::move(def), a, nullptr, nullptr, key});
  const std::size_t index = entries_.size() - 1;
  connect(a, &QAction::triggered, this, [this, index] { run(index, true); });
  if (key) connect(key, &QAction::triggered, this, [this, index] { run(index, false); });
  return a;
}

void CommandTable::run(std::size_t index, bool fromMenu) {
  Entry& e = entries_[index];
  // A checkable item ticked or unticked itself; the command decides from
  // the state before the click.
  if (fromMenu && e.def.checkable) e.action->setChecked(!e.action->isChecked());
  emit commandStarting();
  // A failure is told and the program goes on; a copy runs, as the command
  // may give itself another handler.
  if (const std::function<void()> command = e.def.run) fnRunGuarded(command);
}

void CommandTable::buildToolbar(QWidget* bar, bool large, const std::vector<std::string_view>& names,
                                std::vector<QToolButton*>& buttons,
                                std::vector<QWidget*>& separators,
                                const std::function<void()>& beforeRun) {
  int x = 2;
  for (std::string_view name : names) {
    if (name.empty()) {
      auto* sep = new QFrame(bar);
      sep->setFrameStyle(QFrame::VLine | QFrame::Sunken);
      sep->setGeometry(x + 2, 3, 2, large ? 38 : 18);
      separators.push_back(sep);
      x += 6;
      continue;
    }
    const std::size_t index = static_cast<std::size_t>(find(name) - entries_.data());
    Entry& e = entries_[index];
    auto* b = new QToolButton(bar);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(QString::fromLatin1(e.def.hint));
    b->setFixedSize(large ? QSize(44, 42) : QSize(23, 22));
    b->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    b->setCheckable(e.def.checkable);
    b->setObjectName(QString::fromLatin1(e.def.name).replace("mnu", "tb") + (large ? "" : "1"));
    connect(b, &QToolButton::clicked, this, [this, index, beforeRun] {
      // Pending paints first, then the command.
      if (beforeRun) beforeRun();
      run(index, false);
    });
    b->move(x, 2);
    x += b->width();
    (large ? e.large : e.small) = b;
    setGlyph(b, e, large, true, true);
    buttons.push_back(b);
  }
}

void CommandTable::setRun(std::string_view name, std::function<void()> run) {
  for (Entry& e : entries_)
    if (name == e.def.name) e.def.run = std::move(run);
  refresh();
}

void CommandTable::refresh() {
  for (Entry& e : entries_) {
    const bool on = e.def.run && (!e.def.enabledWhen || e.def.enabledWhen());
    const bool changed = e.action->isEnabled() != on;
    e.action->setEnabled(on);
    if (e.key) e.key->setEnabled(on);
    for (QToolButton* b : {e.large, e.small}) {
      if (!b) continue;
      b->setEnabled(on);
      if (changed && e.def.greyedGlyphs) setGlyph(b, e, b == e.large, on, false);
    }
  }
}

void CommandTable::loadGlyphs() {
  for (const Entry& e : entries_) {
    // A button not offered from the start shows the greyed picture it would
    // get when disabled later.
    const bool greyed = e.def.greyedGlyphs && !e.action->isEnabled();
    if (e.large) setGlyph(e.large, e, true, !greyed, !greyed);
    if (e.small) setGlyph(e.small, e, false, !greyed, !greyed);
  }
}

void CommandTable::setGlyph(QToolButton* b, const Entry& e, bool large, bool enabled,
                            bool initial) {
  // The small buttons take their greyed and re-enabled pictures from the
  // plain TB_ set.
  const QString set = large ? "TB_LARGE_" : (initial ? "TB_SMALL_" : "TB_");
  const QImage img = fnLoadResBitmap((set + e.def.glyph + (enabled ? "" : "_DIS")).toStdString());
  if (!img.isNull()) b->setIcon(QIcon(QPixmap::fromImage(img)));
}

QAction* CommandTable::action(std::string_view name) const {
  const Entry* e = find(name);
  return e ? e->action : nullptr;
}

const CommandTable::Entry* CommandTable::find(std::string_view name) const {
  for (const Entry& e : entries_)
    if (name == e.def.name) return &e;
  return nullptr;
}

}  // namespace pz
