/*
 * Adapts the engine's IFileDialogs port to Qt's dialogs, each parented to the widget given at
 * construction. Filters arrive as "name|patterns" pairs and are rewritten into Qt's ";;"-separated
 * form. Saving uses a modal QFileDialog with a default suffix, opening uses the static open
 * dialog, and both yield nullopt when cancelled. The three-way question is a warning box.
 */
#include "shell/file_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "platform/qt_services.h"

namespace pz {

QString fnQtFileFilter(const std::string& filter) {
  // The filter's bytes are read as Latin-1.
  const QStringList parts = QString::fromLatin1(filter.c_str()).split('|');
  QStringList out;
  // Parts are taken two at a time, and i + 1 < size drops a trailing name that has no patterns.
  // "A|*.a|B|*.b" gives four parts and "A (*.a);;B (*.b)". An empty string gives one part and an
  // empty filter.
  for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i] + " (" + parts[i + 1] + ")";
  return out.join(";;");
}

std::optional<std::filesystem::path> QtFileDialogs::saveFile(const std::string& title,
                                                             const std::filesystem::path& dir,
                                                             const std::string& filter,
                                                             const std::string& defaultExt) {
  QFileDialog dlg(parent_, QString::fromLatin1(title.c_str()), QString::fromStdString(dir.string()),
                  fnQtFileFilter(filter));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  // Qt appends the suffix only when the typed name has none, so "game" with "gam" becomes
  // "game.gam".
  dlg.setDefaultSuffix(QString::fromLatin1(defaultExt.c_str()));
  // The save command asks about an existing file itself.
  dlg.setOption(QFileDialog::DontConfirmOverwrite);
  // A rejected dialog, or one with no selection, gives nullopt.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(dlg.selectedFiles().first().toStdString());
}

std::optional<std::filesystem::path> QtFileDialogs::openFile(const std::string& title,
                                                             const std::filesystem::path& dir,
                                                             const std::string& filter) {
  const QString file =
      QFileDialog::getOpenFileName(parent_, QString::fromLatin1(title.c_str()),
                                   QString::fromStdString(dir.string()), fnQtFileFilter(filter));
  // getOpenFileName returns an empty string on cancel.
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(file.toStdString());
}

IFileDialogs::Answer QtFileDialogs::askYesNoCancel(const std::string& text) {
  const auto box = messageBox(QMessageBox::Warning, QString(), text,
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
  const int b = box->exec();
  if (b == QMessageBox::Yes) return Answer::Yes;
  if (b == QMessageBox::No) return Answer::No;
  // Any other result, including closing the box with Escape, counts as Cancel.
  return Answer::Cancel;
}

}  // namespace pz
