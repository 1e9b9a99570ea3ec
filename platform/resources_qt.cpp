#include "platform/resources_qt.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResource>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <vector>
#include <sys/mman.h>
#include <unistd.h>
#include <system_error>

#include "foundation/file_io.h"
#include "foundation/resources.h"
#include "platform/qt_services.h"

namespace fs = std::filesystem;

namespace pz {

namespace {

// Changes whenever a module is registered or unregistered, so that the
// case-insensitive index of the resource root is rebuilt.
int moduleGeneration = 0;

QString fromBytes(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QString toQtPath(const fs::path& p) { return QString::fromStdString(p.string()); }

// Lower-case file name -> resource path, for the files at the resource root.
const QHash<QString, QString>& rootIndex() {
  static QHash<QString, QString> index;
  static int builtFor = -1;
  if (builtFor != moduleGeneration) {
    index.clear();
    for (const QString& f : QDir(QStringLiteral(":/")).entryList(QDir::Files))
      index.insert(f.toLower(), QStringLiteral(":/") + f);
    builtFor = moduleGeneration;
  }
  return index;
}

// The module files mapped in (not those read into memory instead). Their
// pages are read and then given back: the data stays in the system's file
// cache, and what is read again is mapped in again. The system maps a
// file's pages in by the block it keeps them in, which may be as large as
// the module, so the whole mapping is given back, not a picture's pages;
// and once the pictures read together (a deck, the chooser's icons) are
// all decoded, not after each of them.
struct MappedModule {
  const uchar* begin;
  std::size_t size;
};
std::vector<MappedModule>& mappedModules() {
  static std::vector<MappedModule> modules;
  return modules;
}

// Gives back every page of the mapped modules; never memory of the
// program's own (that would be lost, not given back).
void releaseModulePages() {
  for (const MappedModule& m : mappedModules())
    madvise(const_cast<uchar*>(m.begin), m.size, MADV_DONTNEED);
}

// The same when the program next waits for events, after what it is doing.
void releaseModulePagesSoon() {
  static QPointer<QCoreApplication> postedTo;  // a release is waiting there
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return releaseModulePages();
  if (postedTo == app) return;
  postedTo = app;
  QTimer::singleShot(0, app, [] {
    postedTo = nullptr;
    releaseModulePages();
  });
}

QImage loadPicture(const QString& path) {
  QImage img(path);
  // The picture's stored bytes are not needed once it is decoded.
  releaseModulePagesSoon();
  if (img.isNull()) return img;
  // Pictures are drawn on and copied around: keep one painter-friendly
  // format whatever the file held (8-bit pictures load as indexed images).
  if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32 &&
      img.format() != QImage::Format_ARGB32_Premultiplied)
    img = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32
                                                    : QImage::Format_RGB32);
  return img;
}

void copyOnto(QImage& canvas, int x, int y, const QImage& picture) {
  if (canvas.isNull() || picture.isNull()) return;
  QPainter p(&canvas);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(x, y, picture);
}

}  // namespace

// ---- ResourceModule -------------------------------------------------------

namespace {

// The memo file, and the memo of this run (kept also when the file cannot
// be written).
fs::path& memoFile() {
  static fs::path file;
  return file;
}
std::string& runMemo() {
  static std::string memo;
  return memo;
}

}  // namespace

void ResourceModule::rememberChecksIn(const fs::path& file) { memoFile() = file; }

ResourceModule::~ResourceModule() { free(); }

bool ResourceModule::load(const fs::path& file) {
  free();
  const auto stamp = fileStamp(file);
  auto f = std::make_unique<QFile>(toQtPath(file));
  if (!stamp || !f->open(QIODevice::ReadOnly)) return false;
  const qint64 size = f->size();
  const uchar* mapped = size > 0 ? f->map(0, size) : nullptr;
  std::string_view bytes;
  if (mapped) {
    bytes = std::string_view(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(size));
  } else {
    bytes_ = f->readAll();
    bytes = std::string_view(bytes_.constData(), static_cast<std::size_t>(bytes_.size()));
  }

  std::string memo = runMemo();
  if (memo.empty() && !memoFile().empty()) memo = readFile(memoFile()).value_or("");
  std::string newMemo;
  const auto data = verifyResourceModule(bytes, *stamp, memo, &newMemo);
  if (!data) {
    free();
    return false;
  }
  if (mapped) {
    mapped_ = mapped;
    mappedModules().push_back({mapped, static_cast<std::size_t>(size)});
  }
  const auto* rcc = reinterpret_cast<const uchar*>(data->data());
  if (!QResource::registerResource(rcc)) {
    free();
    return false;
  }
  if (!newMemo.empty()) {
    runMemo() = newMemo;
    if (!memoFile().empty() && newMemo != memo) writeFileAtomic(memoFile(), newMemo);
  } else if (runMemo().empty()) {
    runMemo() = memo;
  }
  file_ = std::move(f);
  registered_ = rcc;
  ++moduleGeneration;
  // Working out the digest read every page.
  if (mapped) releaseModulePagesSoon();
  return true;
}

void ResourceModule::free() {
  if (registered_) {
    QResource::unregisterResource(registered_);
    registered_ = nullptr;
    ++moduleGeneration;
  }
  if (mapped_) {
    auto& ranges = mappedModules();
    std::erase_if(ranges, [this](const MappedModule& m) { return m.begin == mapped_; });
    mapped_ = nullptr;
  }
  file_.reset();  // unmaps
  bytes_.clear();
}

// ---- Pictures of the module -----------------------------------------------

QImage fnLoadResBitmap(std::string_view name) {
  if (name.empty()) return {};
  QString n = fromBytes(name);
  for (const QString& candidate : {n + QStringLiteral(".png"), n + QStringLiteral(".bmp"), n}) {
    QString path = QStringLiteral(":/") + candidate;
    if (QFile::exists(path)) return loadPicture(path);
  }
  const auto& index = rootIndex();
  for (const QString& candidate : {n + QStringLiteral(".png"), n + QStringLiteral(".bmp"), n}) {
    auto it = index.find(candidate.toLower());
    if (it != index.end()) return loadPicture(*it);
  }
  return {};
}

void fnLoadResBitmap(QImage& bitmap, std::string_view name) { bitmap = fnLoadResBitmap(name); }

void fnLoadResBitmapToImage(QLabel* image, std::string_view name) {
  if (!image) return;
  image->setPixmap(QPixmap::fromImage(fnLoadResBitmap(name)));
  image->update();
}

// ---- Pictures of the Images folder ----------------------------------------

bool fnLoadImageBmp(GameContext& ctx, QImage& bitmap, std::string_view name) {
  fs::path file = fnImageBmpPath(ctx, name);
  fnCheckImagesFile(ctx, file);
  bitmap = loadPicture(toQtPath(file));
  return !bitmap.isNull();
}

void fnDrawImageBmp(GameContext& ctx, QImage& canvas, std::string_view name) {
  QImage picture = loadPicture(toQtPath(imagesFolderFile(ctx, name)));
  copyOnto(canvas, 0, 0, picture);
}

void fnRiempiImage(GameContext& ctx, QImage& canvas, int width, int height, int /*option*/,
                   std::string_view name) {
  if (name.empty()) {
    ctx.svc.ui->info("fnRiempi Image: bad option");
    return;
  }
  QImage picture;
  if (!fnLoadImageBmp(ctx, picture, name)) return;
  const int w = picture.width(), h = picture.height();
  if (w < 1 || h < 1 || canvas.isNull()) return;

  QPainter p(&canvas);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (int x = 0; x <= width; x += w) p.drawImage(x, 0, picture);
  p.end();
  // The top strip, copied down row after row.
  QImage strip = canvas.copy(0, 0, width, h);
  p.begin(&canvas);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (int y = h; y <= height; y += h) p.drawImage(0, y, strip);
}

// ---- Advice box -----------------------------------------------------------

TfrmMsgAdvice::TfrmMsgAdvice(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMsgAdvice"));
  lblMessage = new QLabel(this);
  lblMessage->setObjectName(QStringLiteral("lblMessage"));
  lblMessage->setWordWrap(true);
  lblMessage->setTextFormat(Qt::PlainText);  // as every message box shows its text
  lblMessage->setMinimumWidth(320);

  Notebook1 = new QStackedWidget(this);
  Notebook1->setObjectName(QStringLiteral("Notebook1"));
  const QStyle* st = style();
  auto iconPage = [&](const char* pageName, QStyle::StandardPixmap icon) {
    auto* page = new QLabel(Notebook1);
    page->setObjectName(QString::fromLatin1(pageName));
    page->setPixmap(st->standardIcon(icon).pixmap(32, 32));
    page->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Notebook1->addWidget(page);
  };
  iconPage("Color", QStyle::SP_MessageBoxInformation);
  iconPage("640x480", QStyle::SP_ComputerIcon);
  Notebook1->setFixedWidth(48);

  chkNotDisplay = new QCheckBox(QStringLiteral("&Don't show this message box again"), this);
  chkNotDisplay->setObjectName(QStringLiteral("chkNotDisplay"));
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &TfrmMsgAdvice::btnOKClick);

  auto* top = new QHBoxLayout;
  top->addWidget(Notebook1);
  top->addWidget(lblMessage, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(chkNotDisplay, 1);
  bottom->addWidget(btnOK);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addLayout(bottom);
  all->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog

  FormCreate();
}

void TfrmMsgAdvice::FormCreate() { setWindowTitle(QStringLiteral("Information")); }

void TfrmMsgAdvice::btnOKClick() {
  accept();
  QCoreApplication::processEvents();
}

void TfrmMsgAdvice::done(int r) {
  FormClose();
  QDialog::done(r);
}

void TfrmMsgAdvice::FormClose() {
  hide();
  if (RepaintAll) RepaintAll();
}

bool fnShowAdvice(GameContext& ctx, std::string_view text, std::string_view id, int page,
                  const std::function<void()>& repaintAll) {
  if (!fnAdviceWanted(ctx, id)) return false;
  TfrmMsgAdvice box(QApplication::activeWindow());
  box.lblMessage->setText(messageText(std::string(text)));
  box.Notebook1->setCurrentIndex(page == 1 ? 1 : 0);
  box.RepaintAll = repaintAll;
  box.exec();
  if (box.chkNotDisplay->isChecked()) fnSilenceAdvice(ctx, id);
  return true;
}

}  // namespace pz
