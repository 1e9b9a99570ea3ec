// The resource module and the picture loaders on Qt images, and the advice
// box the user can silence.
//
// The resource module QEN.RGF is compiled Qt resource data, sealed with a
// digest (foundation/resources.h). Its pictures sit at the root of the
// resource tree as <name>.png or <name>.bmp and are taken by name.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/context.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace pz {

// The loaded resource module. The file is mapped, not copied; its seal is
// checked (the whole digest only when the file is not the one remembered
// as whole, foundation/resources.h) before the mapped bytes are registered,
// so nothing of a damaged file is ever used. The pages read (by the check,
// by pictures decoded) are given back to the file cache when the program
// next waits for events, so the file costs it next to no memory. Loading
// the same file again (the splash, then the main window) costs next to
// nothing. Freed (unregistered, unmapped) by free() or the destructor.
class ResourceModule {
 public:
  ResourceModule() = default;
  ~ResourceModule();
  ResourceModule(const ResourceModule&) = delete;
  ResourceModule& operator=(const ResourceModule&) = delete;

  // False when the file is missing, unreadable, damaged or refused by Qt;
  // a module already loaded is freed first.
  bool load(const std::filesystem::path& file);
  void free();
  bool isLoaded() const { return registered_ != nullptr; }

  // Where the program keeps the memo of the module found whole (the
  // program's DATA\QEN_RGF.DAT); none: remembered for this run only.
  static void rememberChecksIn(const std::filesystem::path& memoFile);

 private:
  std::unique_ptr<QFile> file_;  // kept open while mapped
  QByteArray bytes_;             // when the file cannot be mapped
  const uchar* mapped_ = nullptr;  // the file's bytes, when mapped
  const uchar* registered_ = nullptr;
};

// The module's picture `name` (".png", ".bmp" or the bare name; exact
// spelling first, then without regard to case). A missing picture gives a
// null image and no message.
QImage fnLoadResBitmap(std::string_view name);
void fnLoadResBitmap(QImage& bitmap, std::string_view name);
// The same into a picture control, which is repainted.
void fnLoadResBitmapToImage(QLabel* image, std::string_view name);

// A picture file (Images\<Name>.bmp, or Name itself when it has a folder
// part). A missing file is fatal (fnCheckImagesFile); a file that exists
// but cannot be read leaves the bitmap null and returns false.
bool fnLoadImageBmp(GameContext& ctx, QImage& bitmap, std::string_view name);
// Images\<Name>.bmp copied onto the canvas at 0,0; nothing when missing.
void fnDrawImageBmp(GameContext& ctx, QImage& canvas, std::string_view name);
// Tiles the picture Name over 0,0-Width,Height of the canvas: the picture
// across the top row, then that strip copied down. Option is not used. An
// empty Name shows "fnRiempi Image: bad option" and draws nothing.
void fnRiempiImage(GameContext& ctx, QImage& canvas, int width, int height, int option,
                   std::string_view name);

// The advice box: a message, an icon page, and a tick box to silence it.
class TfrmMsgAdvice : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmMsgAdvice(QWidget* parent = nullptr);

  QLabel* lblMessage;
  QPushButton* btnOK;
  QCheckBox* chkNotDisplay;
  QStackedWidget* Notebook1;  // pages "Color" (0) and "640x480" (1)
  // Repaints the main window and the card counter when the box closes.
  std::function<void()> RepaintAll;

  void FormCreate();
  void btnOKClick();

 protected:
  // Every way out of the box (OK, Escape, the window's close box) ends here.
  void done(int r) override;

 private:
  void FormClose();
};

// Shows the advice unless the user has silenced `id` (CFG.DAT
// Show_Messages/<id> = "N"); when the box is left with the tick box checked,
// writes that answer. Returns true when the box was shown.
bool fnShowAdvice(GameContext& ctx, std::string_view text, std::string_view id, int page,
                  const std::function<void()>& repaintAll = {});

}  // namespace pz
