// The Customize dialog's pictures: the Cards page (six card types and the
// sample cards), the Decks page (the back tree and the back sample) and the
// Backgrounds page (the background tree, the preview, the custom colour and
// the fade). Backgrounds are painted by the table's own painter, so the
// previews look exactly like the table will.
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <filesystem>

#include "foundation/resources.h"
#include "foundation/text.h"
#include "platform/colors.h"
#include "platform/latin1.h"
#include "platform/resources_qt.h"
#include "shell/dlg_common.h"
#include "shell/dlg_customize.h"
#include "tableview/draw/card_images.h"
#include "tableview/draw/table_view.h"
#include "table/table_state.h"

namespace pz {

namespace {

// Each tree node keeps its value under Qt::UserRole of column 0, and findValue and selectedValue
// read it back from there.
constexpr int ValueRole = Qt::UserRole;
// The sample panel and the background preview.
constexpr int PreviewWidth = 225, PreviewHeight = 210;
// drawBackSample cuts the top-left corner of the background preview to this size.
constexpr int BackSampleWidth = 111, BackSampleHeight = 136;

// The tree's icons: folder, open folder, and the leaf of each tree.
struct TreeIcons {
  QIcon folder, leafBack, leafBackground;
};

QIcon treeIcon(const char* name) {
  return QIcon(QPixmap::fromImage(fnMakeTransparent(fnLoadResBitmap(name), 0x000080)));
}

void fillTree(QTreeWidgetItem* parent, QTreeWidget* tree, const std::vector<TreeNode>& nodes,
              const TreeIcons& icons, bool backs) {
  // The fill is recursive and depth-first. Each node becomes a child of parent, or a top-level
  // item when parent is null, and its own children are added under it straight away.
  for (const TreeNode& n : nodes) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, fromLatin1(n.text));
    item->setData(0, ValueRole, n.value);
    const bool isFolder = !n.children.empty();
    // A node with children gets the folder icon in either tree. Leaves get the back icon or the
    // background icon, as backs chooses.
    item->setIcon(0, isFolder ? icons.folder : backs ? icons.leafBack : icons.leafBackground);
    fillTree(item, tree, n.children, icons, backs);
  }
}

// A picture of a fixed size in a sunken frame: the samples and the preview.
QLabel* newSunkenPicture(QWidget* parent, int width, int height) {
  auto* picture = new QLabel(parent);
  picture->setFixedSize(width, height);
  picture->setFrameShape(QFrame::Panel);
  picture->setFrameShadow(QFrame::Sunken);
  return picture;
}

QTreeWidget* newTree(QWidget* parent, const std::vector<TreeNode>& nodes, bool backs) {
  auto* tree = new QTreeWidget(parent);
  tree->setHeaderHidden(true);
  tree->setMinimumWidth(190);
  // The three icons are loaded once per tree and shared by all of its items.
  const TreeIcons icons{treeIcon("TREE1"), treeIcon("N_TREE3"), treeIcon("N_TREE4")};
  fillTree(nullptr, tree, nodes, icons, backs);
  return tree;
}

// The item itself is checked before its children, so an ancestor with the value wins over a
// descendant with the same value.
QTreeWidgetItem* findValue(QTreeWidgetItem* item, int value) {
  if (item->data(0, ValueRole).toInt() == value) return item;
  for (int i = 0; i < item->childCount(); ++i)
    if (QTreeWidgetItem* f = findValue(item->child(i), value)) return f;
  return nullptr;
}

// The corner pixels of a card at r take the colour of the picture under them.
void cornersFrom(QImage& img, const QImage& under, const QRect& r) {
  // Only corner pixels inside both images are copied, so a card that hangs over an image edge is
  // never written out of range.
  for (const QPoint& p : TableView::cornerPixels(r, true, true))
    if (img.rect().contains(p) && under.rect().contains(p)) img.setPixel(p, under.pixel(p));
}

struct SampleGeometry {
  int x, y, gap;
};
// 'M' and 'L' have their own offsets. Any other size letter falls through to x 4, y 10 and gap 2.
SampleGeometry sampleGeometry(char size) {
  if (size == 'M') return {4, 25, 2};
  if (size == 'L') return {87, 65, 3};
  return {4, 10, 2};
}

}  // namespace

// ---- Pages -------------------------------------------------------------------------

void TfrmCustomize::buildCards() {
  auto* page = new QWidget;
  auto* types = new QWidget(page);
  // The type area is a grid of three columns by two rows, each cell 81 by 106, plus a 10-pixel
  // margin: 253 by 222.
  types->setFixedSize(3 * 81 + 10, 2 * 106 + 10);
  shpCard = new QFrame(types);
  shpCard->setFrameShape(QFrame::Box);
  shpCard->setLineWidth(2);
  shpCard->hide();
  for (int i = 0; i < 6; ++i) {
    imgCards[static_cast<std::size_t>(i)] = new QLabel(types);
    QLabel* l = imgCards[static_cast<std::size_t>(i)];
    // The sixth type shows a smaller 59 by 80 picture, centred in the 71-wide column. For index 5
    // that gives x = 10 + 2*81 + (71 - 59)/2 = 178 and y = 8 + 106 = 114.
    const QSize size = i == 5 ? QSize(59, 80) : QSize(71, 96);
    l->setGeometry(10 + (i % 3) * 81 + (71 - size.width()) / 2, 8 + (i / 3) * 106, size.width(),
                   size.height());
    // The tag marks the chosen type: markCardSample sets it to 1 on the chosen label and to 0 on
    // the others.
    l->setProperty("tag", 0);
    // QLabel has no click signal, so presses reach imgCardMouseDown through eventFilter.
    l->installEventFilter(this);
    l->setCursor(Qt::PointingHandCursor);
  }
  imgCardSample = newSunkenPicture(page, PreviewWidth, PreviewHeight);
  chkRandomCard = new QCheckBox("Random &cards", page);
  auto* grid = new QGridLayout(page);
  grid->addWidget(types, 0, 0);
  grid->addWidget(imgCardSample, 0, 1);
  grid->addWidget(chkRandomCard, 1, 0, 1, 2);
  grid->setRowStretch(2, 1);
  TabbedNotebook1->addTab(page, "  &Cards  ");
}

void TfrmCustomize::buildDecks() {
  auto* page = new QWidget;
  trvCardBack = newTree(page, fnCardBackTree(), true);
  imgDorsoEsempio = newSunkenPicture(page, BackSampleWidth, BackSampleHeight);
  lblDecks = new QLabel(page);
  lblDecks->setAlignment(Qt::AlignHCenter);
  chkRandomDeck = new QCheckBox("Random &decks", page);
  auto* right = new QVBoxLayout;
  right->addWidget(imgDorsoEsempio, 0, Qt::AlignHCenter);
  right->addWidget(lblDecks);
  right->addStretch();
  right->addWidget(chkRandomDeck);
  auto* row = new QHBoxLayout(page);
  row->addWidget(trvCardBack, 1);
  row->addLayout(right);
  TabbedNotebook1->addTab(page, "  &Decks  ");
  // A click makes a node current before it selects it: the sample follows
  // the selection.
  connect(trvCardBack, &QTreeWidget::itemSelectionChanged, this, &TfrmCustomize::trvCardBackChange);
}

void TfrmCustomize::buildBackgrounds() {
  auto* page = new QWidget;
  trvBackGround = newTree(page, fnBackgroundTree(), false);
  imgBackground = newSunkenPicture(page, PreviewWidth, PreviewHeight);
  lblBackGround = new QLabel(page);
  lblBackGround->setAlignment(Qt::AlignHCenter);
  btnColore = new QPushButton("&Select color...", page);
  chkFadeBackground = new QCheckBox("&Fade background", page);
  chkRandomBackground = new QCheckBox("Random bac&kground", page);
  edtCustomizedBackground = new QLineEdit(page);
  edtCustomizedBackground->hide();
  tbOpen = new QPushButton("...", page);
  tbOpen->hide();
  auto* right = new QVBoxLayout;
  right->addWidget(imgBackground);
  right->addWidget(lblBackGround);
  right->addWidget(btnColore);
  right->addWidget(chkFadeBackground);
  right->addWidget(chkRandomBackground);
  right->addStretch();
  auto* row = new QHBoxLayout(page);
  row->addWidget(trvBackGround, 1);
  row->addLayout(right);
  TabbedNotebook1->addTab(page, "&Backgrounds");
  // Any change of selection repaints the preview and the label under it.
  connect(trvBackGround, &QTreeWidget::itemSelectionChanged, this,
          &TfrmCustomize::trvBackGroundChange);
  connect(btnColore, &QPushButton::clicked, this, &TfrmCustomize::btnColoreClick);
  connect(chkFadeBackground, &QCheckBox::clicked, this, &TfrmCustomize::chkFadeBackgroundClick);
  connect(tbOpen, &QPushButton::clicked, this, &TfrmCustomize::tbOpenClick);
}

bool TfrmCustomize::eventFilter(QObject* obj, QEvent* e) {
  // A press on one of the six type labels runs the handler and is consumed. Every other event goes
  // on to QDialog.
  if (e->type() == QEvent::MouseButtonPress)
    for (std::size_t i = 0; i < imgCards.size(); ++i)
      if (obj == imgCards[i]) {
        imgCardMouseDown(static_cast<int>(i));
        return true;
      }
  // Focus entering one of the three effect boxes flips the preview: page 0 for shadows, 1 for
  // animation, 2 for irregular piles.
  if (e->type() == QEvent::FocusIn) {
    if (obj == chkShadowed) showEffectPreview(0);
    if (obj == chkAnimated) showEffectPreview(1);
    if (obj == chkIrregularPiles) showEffectPreview(2);
  }
  return QDialog::eventFilter(obj, e);
}

// ---- Trees ----------------------------------------------------------------------

std::optional<int> TfrmCustomize::selectedValue(const QTreeWidget* tree) {
  const QTreeWidgetItem* item = tree->currentItem();
  // A current item that is not selected counts as no selection, so callers fall back to their
  // defaults.
  if (!item || !item->isSelected()) return std::nullopt;
  return item->data(0, ValueRole).toInt();
}

bool TfrmCustomize::selectValue(QTreeWidget* tree, int value) {
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    if (QTreeWidgetItem* item = findValue(tree->topLevelItem(i), value)) {
      tree->setCurrentItem(item);
      item->setSelected(true);
      tree->scrollToItem(item);
      return true;
    }
  // With no match the current item is cleared, so selectedValue then returns nothing.
  tree->setCurrentItem(nullptr);
  return false;
}

void TfrmCustomize::TabbedNotebook1Change(int page) {
  // The back sample is redrawn on page 2. The six type samples are cut only the first time page 1
  // is shown. Pages 1 to 3 all repaint the background preview and the card sample, because both
  // are drawn over the chosen background.
  if (page == 2) drawBackSample();
  if (page == 1 && !samplesBuilt_) buildCardSamples();
  if (page >= 1 && page <= 3) {
    paintBackgroundPreview();
    drawCardSample();
  }
}

void TfrmCustomize::trvCardBackChange() {
  // No selection, or a value of 0 or below, leaves the back sample as it is.
  if (selectedValue(trvCardBack).value_or(0) > 0) drawBackSample();
}

void TfrmCustomize::trvBackGroundChange() {
  // Large backgrounds are painted at screen size, so the wait cursor covers the painting.
  WaitCursor busy;
  paintBackgroundPreview();
  const QTreeWidgetItem* item = trvBackGround->currentItem();
  lblBackGround->setText(item ? item->text(0) : QString());
}

void TfrmCustomize::btnColoreClick() {
  // When the chooser returns nothing, the colour and the preview stay unchanged.
  if (const std::optional<int> c = chooseColour(model.customColour)) {
    model.customColour = *c;
    paintBackgroundPreview();
  }
}

void TfrmCustomize::chkFadeBackgroundClick() {
  const int v = selectedValue(trvBackGround).value_or(0);
  // The fade box is enabled only for value 1 or values above 1000, so only those nodes repaint
  // when it is clicked.
  if (v == 1 || v > 1000) paintBackgroundPreview();
}

// ---- Backgrounds ------------------------------------------------------------------

QImage TfrmCustomize::backgroundPreview(int v) {
  TableView& t = *painter_;
  // The painter sees 2^24 colours when ManyColours is set, and 256 otherwise.
  t.display.colourCount = ManyColours ? int64_t{1} << 24 : 256;
  // Values from 500 to 1000 are painted at the hooks' screen size and then scaled to 225 by 210,
  // ignoring the aspect ratio. For example, 1024 by 700 shrinks to the preview size.
  const bool large = v >= 500 && v <= 1000;
  const QSize size = large ? QSize(hooks_.screenWidth, hooks_.screenHeight)
                           : QSize(PreviewWidth, PreviewHeight);
  t.BackBuffer = newTableImage(size, 1, Qt::black);
  // The painter takes the fade from the state record: the box's value for
  // the time of the painting.
  const std::string fade = fnGetStateField(ctx_, FadeBackground);
  fnSetStateField(ctx_, FadeBackground, chkFadeBackground->isChecked() ? "Y" : "N");
  const Surface s{&t.BackBuffer, 0};
  // Values of 0 or below pass all zeros. Value 1 passes the custom colour as the third argument.
  // Values above 1000 pass 1 and the value itself, so 1200 gives fnPaintBackground(s, 1, 0, 1200,
  // true). Every other value is passed as the second argument.
  if (v <= 0)
    t.fnPaintBackground(s, 0, 0, 0, true);
  else if (v == 1)
    t.fnPaintBackground(s, 1, model.customColour, 0, true);
  else if (v > 1000)
    t.fnPaintBackground(s, 1, 0, v, true);
  else
    t.fnPaintBackground(s, v, 0, 0, true);
  // Putting the saved value back leaves the state record's fade as it was before the preview.
  fnSetStateField(ctx_, FadeBackground, fade);
  QImage out = t.BackBuffer;
  // Emptying BackBuffer means the painter does not keep a screen-sized image between previews.
  t.BackBuffer = QImage();
  if (large)
    out = out.scaled(PreviewWidth, PreviewHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Every preview comes out in RGB32, whatever format the painter produced.
  return out.convertToFormat(QImage::Format_RGB32);
}

QImage TfrmCustomize::currentBackground() {
  if (const std::optional<int> v = selectedValue(trvBackGround)) return backgroundPreview(*v);
  // No node selected: the background the table has now.
  return backgroundPreview(fnBackgroundNodeOf(fnGetStateField(ctx_, BackgroundDefault),
                                              strToIntDef(trim(fnGetStateField(ctx_, BackgroundFixedColour)), 0),
                                              fnGetStateField(ctx_, BackgroundBitmap)));
}

void TfrmCustomize::paintBackgroundPreview() {
  const std::optional<int> v = selectedValue(trvBackGround);
  imgBackground->setPixmap(QPixmap::fromImage(currentBackground()));
  // With no selection, both controls are disabled. The colour button needs value 1. The fade box
  // needs value 1 or a value above 1000, and more than 256 colours.
  const bool colour = v && (*v == 1 || *v > 1000);
  btnColore->setEnabled(v && *v == 1);
  chkFadeBackground->setEnabled(colour && ManyColours);
}

// ---- Cards ------------------------------------------------------------------------

namespace {

// The hearts of a face set at a size: the card list, deck, size and card
// size are those of the set for the time of the cut, then put back.
std::array<QImage, 13> heartsOf(GameContext& ctx, const std::string& deck, const std::string& size) {
  // The deck and size fields, and the global card width and height, are saved before the cut.
  // fnSetCardSizeGlobals recomputes the globals from the temporary fields before the suit is
  // loaded, and everything is restored afterwards, so the table's card size is left unchanged.
  const std::string oldDeck = fnGetStateField(ctx, CardDeck), oldSize = fnGetStateField(ctx, CardSize);
  const int w = ctx.CardWidth, h = ctx.CardHeight;
  fnSetStateField(ctx, CardDeck, deck);
  fnSetStateField(ctx, CardSize, size);
  fnSetCardSizeGlobals(ctx);
  CardImages images;
  fnLoadSuitBitmaps(ctx, images, 'H');
  fnSetStateField(ctx, CardDeck, oldDeck);
  fnSetStateField(ctx, CardSize, oldSize);
  ctx.CardWidth = w;
  ctx.CardHeight = h;
  std::array<QImage, 13> out;
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = images.CardFaceBitmaps[i].convertToFormat(QImage::Format_RGB32);
  return out;
}

TfrmCustomize::CardSamples samplesOf(GameContext& ctx, const std::string& deck,
                                     const std::string& size) {
  const std::array<QImage, 13> hearts = heartsOf(ctx, deck, size);
  TfrmCustomize::CardSamples s;
  // The type picture is heart index 11, and the six sample cards are indices 7 to 12.
  s.typeImage = hearts[11];
  if (!s.typeImage.isNull()) {
    // The corner pixels of the type picture are overwritten with the one colour that colorFromWin
    // returns for 0x8000000F.
    const QRgb face = colorFromWin(0x8000000F).rgb();
    for (const QPoint& p : TableView::cornerPixels(s.typeImage.rect(), true, true))
      s.typeImage.setPixel(p, face);
  }
  for (std::size_t i = 0; i < s.cards.size(); ++i) s.cards[i] = hearts[7 + i];
  return s;
}

}  // namespace

void TfrmCustomize::buildCardSamples() {
  WaitCursor busy;
  for (int i = 0; i < 6; ++i) {
    const std::string type(fnCardTypeText(i + 1));
    // Types are numbered 1 to 6. The first three characters of the type text are the deck, and the
    // rest is the size.
    SampleBitmaps[static_cast<std::size_t>(i)] = samplesOf(ctx_, type.substr(0, 3), type.substr(3));
    imgCards[static_cast<std::size_t>(i)]->setPixmap(
        QPixmap::fromImage(SampleBitmaps[static_cast<std::size_t>(i)].typeImage));
  }
  samplesBuilt_ = true;
}

void TfrmCustomize::markCardSample(int index) {
  for (std::size_t i = 0; i < imgCards.size(); ++i)
    imgCards[i]->setProperty("tag", static_cast<int>(i) == index ? 1 : 0);
  // An index outside 0..5 hides the frame, and the loop above has already cleared every tag.
  if (index < 0 || index > 5) {
    shpCard->hide();
  } else {
    const QRect r = imgCards[static_cast<std::size_t>(index)]->geometry();
    // The frame is drawn 5 pixels larger than the label on each side.
    shpCard->setGeometry(r.adjusted(-5, -5, 5, 5));
    shpCard->show();
  }
  // Random cards is enabled only for a four-character type ending in 'B'.
  chkRandomCard->setEnabled(model.cardType.size() == 4 && model.cardType[3] == 'B');
}

void TfrmCustomize::imgCardMouseDown(int index) {
  model.cardType = std::string(fnCardTypeText(index + 1));
  markCardSample(index);
  drawCardSample();
}

void TfrmCustomize::drawCardSample() {
  QImage img = currentBackground();
  // A card type that is not four characters long gets the background alone, with no cards.
  if (model.cardType.size() == 4) {
    const std::string deck = model.cardType.substr(0, 3), size = model.cardType.substr(3);
    const int marked = fnMarkedCardSample(deck, size);
    // The small type has no sample of its own: it is cut when shown.
    CardSamples small;
    const CardSamples* s = nullptr;
    // Size "L" is cut again on each draw into the local copy. Other sizes use the stored sample at
    // marked - 1, but only when fnMarkedCardSample returns a positive value and the samples are
    // built. Otherwise no cards are drawn.
    if (size == "L")
      s = &(small = samplesOf(ctx_, deck, size));
    else if (marked > 0 && samplesBuilt_)
      s = &SampleBitmaps[static_cast<std::size_t>(marked - 1)];
    if (s) {
      const SampleGeometry g = sampleGeometry(size[0]);
      QPainter p(&img);
      for (int i = 0; i < 6; ++i) {
        const QImage& card = s->cards[static_cast<std::size_t>(i)];
        // The cards are laid out three per row in two rows, each step being the card size plus the
        // gap. With 'M', 71 by 96 cards and a gap of 2, the second card starts at x 77 and the
        // fourth at y 123.
        const QRect r(g.x + (i % 3) * (card.width() + g.gap), g.y + (i / 3) * (card.height() + g.gap),
                      card.width(), card.height());
        p.drawImage(r.topLeft(), card);
      }
      // The painter is ended before setPixel writes into the same image.
      p.end();
      // The background is painted again, uncovered, so each card's corner pixels can take the
      // background under them.
      const QImage under = currentBackground();
      for (int i = 0; i < 6; ++i) {
        const QImage& card = s->cards[static_cast<std::size_t>(i)];
        cornersFrom(img, under,
                    QRect(g.x + (i % 3) * (card.width() + g.gap),
                          g.y + (i / 3) * (card.height() + g.gap), card.width(), card.height()));
      }
    }
  }
  imgCardSample->setPixmap(QPixmap::fromImage(img));
}

// ---- Backs ---------------------------------------------------------------------------

void TfrmCustomize::drawBackSample() {
  // The back sample sits on the top-left corner of the current background.
  const QImage bg = currentBackground().copy(0, 0, BackSampleWidth, BackSampleHeight);
  QImage img = bg;
  // Without a selected node, the model's back node is used.
  const int back = selectedValue(trvCardBack).value_or(model.backNode);
  const std::filesystem::path file = imagesFolderFile(ctx_, "DB" + zeroPad(back, 3));
  // The error_code overload does not throw. A value of 0 or below, or no such file, leaves picture
  // null, and only the background is shown.
  std::error_code ec;
  QImage picture;
  if (back > 0 && std::filesystem::is_regular_file(file, ec))
    picture = QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
  if (!picture.isNull()) {
    // The picture is centred: a 71 by 96 back in the 111 by 136 sample lands at (20, 20).
    const QRect r((img.width() - picture.width()) / 2, (img.height() - picture.height()) / 2,
                  picture.width(), picture.height());
    QPainter p(&img);
    p.drawImage(r.topLeft(), picture);
    p.end();
    // The back's corners are taken from the background it was drawn over.
    cornersFrom(img, bg, r);
  }
  imgDorsoEsempio->setPixmap(QPixmap::fromImage(img));
  const QTreeWidgetItem* item = trvCardBack->currentItem();
  lblDecks->setText(item ? item->text(0) : QString());
}

}  // namespace pz
