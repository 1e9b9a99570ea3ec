// The open and save dialogs of saved games, and the three-way question of
// the save command, on Qt's dialogs.
#pragma once

#include <QString>

#include "engine/engine_ports.h"

class QWidget;

namespace pz {

// "Game|*.gam *.GAM" -> "Game (*.gam *.GAM)"; several "name|patterns" pairs
// joined by '|' become one filter each.
QString fnQtFileFilter(const std::string& filter);

class QtFileDialogs : public IFileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
  std::optional<std::filesystem::path> saveFile(const std::string& title,
                                                const std::filesystem::path& dir,
                                                const std::string& filter,
                                                const std::string& defaultExt) override;
  std::optional<std::filesystem::path> openFile(const std::string& title,
                                                const std::filesystem::path& dir,
                                                const std::string& filter) override;
  Answer askYesNoCancel(const std::string& text) override;

 private:
  QWidget* parent_;
};

}  // namespace pz
