#include "shell/dlg_open_game.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/saved_games.h"
#include "engine/session.h"
#include "engine/undo.h"
#include "foundation/catalogue.h"
#include "foundation/custom_games.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "platform/drawing_utils.h"
#include "platform/latin1.h"
#include "platform/resources_qt.h"
#include "shell/dialog_chain.h"
#include "shell/dlg_common.h"
#include "shell/dlg_custom_help.h"
#include "shell/dlg_players.h"
#include "shell/dlg_statistics.h"
#include "stats/maintenance.h"
#include "stats/overall_view.h"
#include "tableview/draw/card_images.h"

namespace pz {

namespace {

constexpr int IdRole = Qt::UserRole;
constexpr int HelpContext = 1000;
constexpr int PreviewWidth = 300, PreviewHeight = 185;
const QColor TreeMask(128, 0, 0);   // the tree pictures' transparent colour
const QColor PreviewGreen(0, 128, 0);

int nodeId(const QTreeWidgetItem* item) { return item ? item->data(0, IdRole).toInt() : -1; }

QTreeWidgetItem* newNode(int id, const std::string& caption) {
  auto* item = new QTreeWidgetItem(QStringList{fromLatin1(caption)});
  item->setData(0, IdRole, id);
  return item;
}

QTreeWidgetItem* placeholder() { return newNode(node::Placeholder, "nil"); }

// A picture with its top-left pixel's colour made transparent.
QImage withTopLeftTransparent(const QImage& source) {
  if (source.isNull()) return source;
  const QRgb key = source.pixel(0, 0);
  return fnMakeTransparent(source, uint32_t(qBlue(key)) << 16 | uint32_t(qGreen(key)) << 8 |
                                       uint32_t(qRed(key)));
}

QLabel* valueLabel(QWidget* parent) {
  QLabel* l = newNameLabel(QString(), parent);
  l->setTextInteractionFlags(Qt::NoTextInteraction);
  return l;
}

}  // namespace

// ---- Creation ------------------------------------------------------------------

TfrmOpenGame::TfrmOpenGame(GameContext& ctx, Hooks hooks, QWidget* parent)
    : QDialog(parent), folders(ctx), ctx_(ctx), hooks_(std::move(hooks)) {
  setWindowTitle("Open a game");
  // Room for the tree and the whole description beside it without scrolling.
  resize(680, 480);

  // The preview's background: green at the bottom shading to black.
  PreviewBackground = QImage(PreviewWidth, PreviewHeight, QImage::Format_RGB32);
  fnDrawGradient(PreviewBackground, QRect(0, 0, PreviewWidth + 1, PreviewHeight + 1), 0x000000,
                 0x008000);

  IniFile ini = fnOpenSettings(ctx);
  const int treeNum = ini.ReadInteger(SectionPreference, pref::Game_TreeNum, -30);
  RestoreNodeId = treeNum < 0 ? treeNum : -1;

  for (const std::string& name : fnTreeImageNames()) {
    QImage img = fnLoadResBitmap(name);
    if (!img.isNull()) {
      QPixmap pix = QPixmap::fromImage(img);
      pix.setMask(pix.createMaskFromColor(TreeMask));
      img = pix.toImage();
    }
    images_.push_back(img);
  }

  // Left: the tree under its caption.
  auto* left = new QWidget(this);
  auto* caption = new QLabel("Select a game:", left);
  trvGames = new QTreeWidget(left);
  trvGames->setHeaderHidden(true);
  trvGames->setEditTriggers(QAbstractItemView::NoEditTriggers);
  trvGames->setContextMenuPolicy(Qt::CustomContextMenu);
  trvGames->setUniformRowHeights(true);
  trvGames->installEventFilter(this);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(caption);
  leftLayout->addWidget(trvGames, 1);

  // Right: player, Statistics and Rules, then the description.
  auto* right = new QWidget(this);
  auto* lblPlayers = new QLabel("Pla&yer:", right);
  cboPlayers = new QComboBox(right);
  lblPlayers->setBuddy(cboPlayers);
  btnStatistics = new QPushButton("Statistics", right);
  btnRules = new QPushButton("Rules", right);
  auto* topRow = new QHBoxLayout;
  topRow->addWidget(lblPlayers);
  topRow->addWidget(cboPlayers, 1);
  topRow->addWidget(btnStatistics);
  topRow->addWidget(btnRules);

  ScrollBox1 = new QScrollArea(right);
  ScrollBox1->setWidgetResizable(true);
  auto* box = new QWidget;
  box->setAutoFillBackground(true);
  QPalette silver = box->palette();
  silver.setColor(QPalette::Window, QColor(192, 192, 192));
  box->setPalette(silver);
  QPalette white = silver;
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);

  pnlDescGame = new QWidget(box);
  pnlDescGame->setAutoFillBackground(true);
  pnlDescGame->setPalette(white);
  lblGameName = valueLabel(pnlDescGame);
  QFont bold = lblGameName->font();
  bold.setBold(true);
  lblGameName->setFont(bold);
  chkPreview = new QCheckBox("&Preview", pnlDescGame);
  imgGame = new QLabel(pnlDescGame);
  imgGame->setFixedSize(PreviewWidth, PreviewHeight);
  imgGame->setScaledContents(true);
  lblGameTime = valueLabel(pnlDescGame);
  lblDiffRules = valueLabel(pnlDescGame);
  lblDiffWin = valueLabel(pnlDescGame);
  lblDeck = valueLabel(pnlDescGame);
  lblRedeal = valueLabel(pnlDescGame);
  imgGameTime = new QLabel(pnlDescGame);
  imgDifficult = new QLabel(pnlDescGame);
  imgWinning = new QLabel(pnlDescGame);
  auto* head = new QHBoxLayout;
  head->addWidget(lblGameName, 1);
  head->addWidget(chkPreview);
  auto* facts = new QGridLayout;
  const char* captions[] = {"Game time:", "Difficulty level:", "Chance of winning:", "Decks:",
                            "Redeals:"};
  QLabel* values[] = {lblGameTime, lblDiffRules, lblDiffWin, lblDeck, lblRedeal};
  QLabel* pictures[] = {imgGameTime, imgDifficult, imgWinning, nullptr, nullptr};
  for (int r = 0; r < 5; ++r) {
    facts->addWidget(new QLabel(captions[r], pnlDescGame), r, 0);
    if (pictures[r]) facts->addWidget(pictures[r], r, 1);
    facts->addWidget(values[r], r, 2);
  }
  facts->setColumnStretch(2, 1);
  auto* descLayout = new QVBoxLayout(pnlDescGame);
  descLayout->addLayout(head);
  descLayout->addWidget(imgGame, 0, Qt::AlignHCenter);
  descLayout->addLayout(facts);
  descLayout->addStretch();

  pnlDesc1 = new QWidget(box);
  pnlDesc2 = new QWidget(box);
  for (QWidget* p : {pnlDesc1, pnlDesc2}) {
    p->setAutoFillBackground(true);
    p->setPalette(white);
    p->setMinimumHeight(24);
  }
  imgShareware = new QLabel(box);
  imgShareware->setAlignment(Qt::AlignCenter);
  imgShareware->setPixmap(QPixmap::fromImage(fnLoadResBitmap("imgShareware")));
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->addWidget(pnlDescGame);
  boxLayout->addWidget(pnlDesc1);
  boxLayout->addWidget(imgShareware, 1);
  boxLayout->addWidget(pnlDesc2);
  ScrollBox1->setWidget(box);

  right->setMinimumWidth(PreviewWidth + 70);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addLayout(topRow);
  rightLayout->addWidget(ScrollBox1, 1);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(left);
  splitter->addWidget(right);
  splitter->setSizes({270, 400});
  splitter->setStretchFactor(1, 1);

  btnOK = new QPushButton("OK", this);
  btnOK->setDefault(true);
  btnOpen = new QPushButton("Open a sa&ved game...", this);
  btnCancel = new QPushButton("Cancel", this);
  btnAiuto = newHelpButton(this, HelpContext);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {btnOK, btnOpen, btnCancel, btnAiuto}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addWidget(splitter, 1);
  main->addLayout(buttons);

  // The pop-up menu; its actions are the dialog's too, so F4 and Ctrl+F work.
  PopupMenu1 = new QMenu(this);
  mnuRules = PopupMenu1->addAction("&Rules");
  mnuStatistics = PopupMenu1->addAction("Statistics...");
  mnuStatistics->setShortcut(Qt::Key_F4);
  mnuFavoriteGames = PopupMenu1->addAction("Favorite games...");
  mnuFavoriteGames->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  mnuDeleteCustomGame = PopupMenu1->addAction("Delete");
  addActions({mnuRules, mnuStatistics, mnuFavoriteGames, mnuDeleteCustomGame});
  connect(mnuRules, &QAction::triggered, this, &TfrmOpenGame::btnRulesClick);
  connect(mnuStatistics, &QAction::triggered, this, &TfrmOpenGame::btnStatisticsClick);
  connect(mnuFavoriteGames, &QAction::triggered, this,
          &TfrmOpenGame::Customizefavouritegames1Click);
  connect(mnuDeleteCustomGame, &QAction::triggered, this,
          &TfrmOpenGame::mnuDeleteCustomGameClick);
  connect(trvGames, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    mnuDeleteCustomGame->setEnabled(selectedId() >= kFirstCustomGameId);
    PopupMenu1->exec(trvGames->viewport()->mapToGlobal(at));
  });

  connect(trvGames, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    if (filling_) return;
    WaitCursor busy;
    fnFillFolder(item, -1);
  });
  connect(trvGames, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (filling_ || !item) return;
    WaitCursor busy;
    fnFillFolder(item, -1);
    fnShowGameDescription(true);
  });
  connect(trvGames, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { trvGamesDblClick(item); });
  connect(btnOK, &QPushButton::clicked, this, &TfrmOpenGame::btnOKClick);
  connect(btnOpen, &QPushButton::clicked, this, &TfrmOpenGame::btnOpenClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnStatistics, &QPushButton::clicked, this, &TfrmOpenGame::btnStatisticsClick);
  connect(btnRules, &QPushButton::clicked, this, &TfrmOpenGame::btnRulesClick);
  connect(chkPreview, &QCheckBox::clicked, this, &TfrmOpenGame::chkPreviewClick);

  chkPreview->setChecked(ini.ReadString(SectionPreference, pref::Open_Preview_Game, "Y") == "Y");
  imgGame->setPixmap(QPixmap::fromImage(PreviewBackground));
  buildTree();
  fnShowGameDescription(false);
}

QIcon TfrmOpenGame::icon(int image, int selectedImage) const {
  auto at = [this](int i) {
    return i >= 0 && i < static_cast<int>(images_.size()) ? images_[static_cast<std::size_t>(i)]
                                                            : QImage();
  };
  QIcon result;
  if (!at(image).isNull()) result.addPixmap(QPixmap::fromImage(at(image)), QIcon::Normal);
  if (!at(selectedImage).isNull())
    result.addPixmap(QPixmap::fromImage(at(selectedImage)), QIcon::Selected);
  return result;
}

void TfrmOpenGame::buildTree() {
  std::function<void(QTreeWidgetItem*, const TFolderNode&)> add =
      [&](QTreeWidgetItem* parent, const TFolderNode& n) {
        QTreeWidgetItem* item = newNode(n.id, n.caption);
        item->setIcon(0, icon(n.image, n.selectedImage));
        if (parent)
          parent->addChild(item);
        else
          trvGames->addTopLevelItem(item);
        if (n.filledOnDemand) item->addChild(placeholder());
        for (const TFolderNode& c : n.children) add(item, c);
      };
  filling_ = true;
  for (const TFolderNode& n : fnGameFolderTree()) add(nullptr, n);
  filling_ = false;
}

// ---- Filling ----------------------------------------------------------------------

void TfrmOpenGame::fnFillFolder(QTreeWidgetItem* folder, int selectId) {
  // Only a folder still holding its placeholder is filled: a remembered id
  // may name a message node, a filled folder or nothing at all.
  if (!folder || nodeId(folder) >= 0 || folder->childCount() == 0 ||
      nodeId(folder->child(0)) != node::Placeholder)
    return;
  if (nodeId(folder) == node::Favourites) fnRefreshCustomGamesFolder();
  const std::vector<TGameNode> nodes = folders.fnFillFolder(nodeId(folder));
  clearFolder(folder);
  addNodes(folder, nodes, selectId);
}

void TfrmOpenGame::clearFolder(QTreeWidgetItem* folder) {
  const bool was = filling_;
  filling_ = true;
  qDeleteAll(folder->takeChildren());
  filling_ = was;
}

void TfrmOpenGame::addNodes(QTreeWidgetItem* folder, const std::vector<TGameNode>& nodes,
                            int selectId) {
  const bool was = filling_;
  filling_ = true;
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(nodes.size()));
  QTreeWidgetItem* select = nullptr;
  for (const TGameNode& n : nodes) {
    QTreeWidgetItem* item = newNode(n.id, n.caption);
    if (n.image != treeimage::None) item->setIcon(0, icon(n.image, n.image));
    if (n.id == selectId && n.image != treeimage::None && !select) select = item;
    items.push_back(item);
  }
  folder->addChildren(items);
  if (select) {
    for (QTreeWidgetItem* p = folder; p; p = p->parent()) p->setExpanded(true);
    trvGames->setCurrentItem(select);
    trvGames->scrollToItem(select);
  }
  filling_ = was;
}

void TfrmOpenGame::fnRefreshFavouritesFolder() {
  QTreeWidgetItem* item = findNode(node::Favourites);
  if (!item) {
    ctx_.svc.ui->info("Node not found");
    return;
  }
  fnRefreshCustomGamesFolder();
  clearFolder(item);
  addNodes(item, folders.fnFillFavouritesFolder(), -1);
}

void TfrmOpenGame::fnRefreshCustomGamesFolder() {
  QTreeWidgetItem* item = findNode(node::Custom);
  if (!item) {
    ctx_.svc.ui->info("Node not found");
    return;
  }
  clearFolder(item);
  addNodes(item, folders.fnFillCustomGamesFolder(), -1);
}

int TfrmOpenGame::selectedId() const { return nodeId(trvGames->currentItem()); }

QTreeWidgetItem* TfrmOpenGame::findNode(int id) const {
  std::function<QTreeWidgetItem*(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
    if (nodeId(item) == id) return item;
    for (int i = 0; i < item->childCount(); ++i)
      if (QTreeWidgetItem* found = walk(item->child(i))) return found;
    return static_cast<QTreeWidgetItem*>(nullptr);
  };
  for (int i = 0; i < trvGames->topLevelItemCount(); ++i)
    if (QTreeWidgetItem* found = walk(trvGames->topLevelItem(i))) return found;
  return nullptr;
}

// ---- Showing -----------------------------------------------------------------------

void TfrmOpenGame::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  WaitCursor busy;
  if (RestoreNodeId != -1) {
    fnFillFolder(findNode(RestoreNodeId),
                 strToIntDef(trim(fnGetStateField(ctx_, CurrentGameId)), -1));
    RestoreNodeId = -1;
  }
  fnShowGameDescription(false);
  trvGames->setFocus();
  fnFillPlayerList(ctx_, cboPlayers);
}

void TfrmOpenGame::fnShowGameDescription(bool showHourglass) {
  std::optional<WaitCursor> busy;
  if (showHourglass) busy.emplace();
  const int id = selectedId();
  TGameDescription d;
  if (id >= 0) {
    try {
      d = pz::fnShowGameDescription(ctx_, folders, id,
                                    toLatin1Strict(trvGames->currentItem()->text(0)).value_or(""));
    } catch (const std::runtime_error& e) {
      ctx_.svc.ui->warning(e.what());
      d = {};
    }
  }
  pnlDescGame->setVisible(d.game);
  pnlDesc1->setVisible(!d.game);
  pnlDesc2->setVisible(!d.game);
  imgShareware->setVisible(!d.game);
  for (QWidget* w : std::initializer_list<QWidget*>{chkPreview, btnOK, btnRules, btnStatistics})
    w->setEnabled(d.game);
  if (!d.game) return;
  lblGameName->setText(fromLatin1(d.lblGameName));
  lblGameTime->setText(fromLatin1(d.lblGameTime));
  lblDiffRules->setText(fromLatin1(d.lblDiffRules));
  lblDiffWin->setText(fromLatin1(d.lblDiffWin));
  lblDeck->setText(fromLatin1(d.lblDeck));
  lblRedeal->setText(fromLatin1(d.lblRedeal));
  const std::pair<QLabel*, const std::string*> pictures[] = {
      {imgGameTime, &d.imgGameTime}, {imgDifficult, &d.imgDifficult}, {imgWinning, &d.imgWinning}};
  for (const auto& [label, name] : pictures)
    if (!name->empty()) fnLoadResBitmapToImage(label, *name);
  fnShowGamePreviewImage(d.previewId);
}

void TfrmOpenGame::fnShowGamePreviewImage(int gameId) {
  if (!chkPreview->isChecked()) return;
  QImage canvas = PreviewBackground.copy();
  const QImage bitmap = fnLoadResBitmap(fnGamePreviewName(gameId));
  if (!bitmap.isNull()) {
    QPainter p(&canvas);
    p.drawImage((canvas.width() - bitmap.width()) / 2, 0, withTopLeftTransparent(bitmap));
  }
  imgGame->setPixmap(QPixmap::fromImage(canvas));
}

void TfrmOpenGame::chkPreviewClick() {
  if (!chkPreview->isChecked()) {
    imgGame->setPixmap(QPixmap::fromImage(PreviewBackground));
    return;
  }
  const int id = selectedId();
  if (id < 0) return;
  const TCustomGameLine* custom = id >= kFirstCustomGameId ? folders.customGame(id) : nullptr;
  fnShowGamePreviewImage(custom ? custom->base : id);
}

// ---- Buttons and commands -----------------------------------------------------------

void TfrmOpenGame::btnOKClick() {
  const int id = selectedId();
  if (id < 0) {
    ctx_.svc.ui->info("Open a game");
    trvGames->setFocus();
    return;
  }
  QTreeWidgetItem* item = trvGames->currentItem();
  chosenId_ = id;
  chosenName_ = toLatin1Strict(item->text(0)).value_or("");
  chosenPlayer_ = cboPlayers->currentIndex() >= 0
                      ? toLatin1Strict(cboPlayers->currentText()).value_or("")
                      : trim(fnGetStateField(ctx_, CurrentPlayer));
  try {
    IniFile ini = fnOpenSettings(ctx_);
    fnSaveCurrentGame(ini, id, chosenName_, nodeId(item->parent()));
    ini.WriteString(SectionPreference, pref::Open_Preview_Game,
                    chkPreview->isChecked() ? "Y" : "N");
  } catch (const std::runtime_error& e) {
    fnTellSettingsNotSaved(ctx_, e);
  }
  QApplication::processEvents();
  done(Chosen);
}

void TfrmOpenGame::btnOpenClick() { done(OpenSaved); }

void TfrmOpenGame::btnStatisticsClick() {
  const int id = selectedId();
  const std::unique_ptr<TfrmStatistics> w = buildUnderWaitCursor<TfrmStatistics>(ctx_, this);
  w->openChampions = hooks_.openChampions;
  if (id >= 0) {
    const int game = w->cboGames->findText(fromLatin1(fnGameNameFromId(ctx_, id)));
    if (game >= 0) w->cboGames->setCurrentIndex(game);
  }
  const int player = w->cboPlayers->findText(cboPlayers->currentText());
  if (player >= 0) w->cboPlayers->setCurrentIndex(player);
  const int code = w->exec();
  trvGames->setFocus();
  if (code == DlgPlayGame) {
    chosenId_ = w->playGameId;
    done(PlayFromStatistics);
  }
}

void TfrmOpenGame::btnRulesClick() {
  const int id = selectedId();
  if (id < 0)
    ctx_.svc.ui->info("Select a game");
  else
    fnShowRulesHelp(ctx_, this, id);
  trvGames->setFocus();
}

void TfrmOpenGame::mnuDeleteCustomGameClick() {
  const int id = selectedId();
  if (id < kFirstCustomGameId) return;
  if (fnDeleteGame(ctx_, id, 0, toLatin1Strict(trvGames->currentItem()->text(0)).value_or(""))) {
    fnRefreshFavouritesFolder();  // the customised games' folder too
    fnShowGameDescription(false);  // of what is selected now, not of the deleted game
  }
}

void TfrmOpenGame::Customizefavouritegames1Click() {
  if (hooks_.favouriteGames) hooks_.favouriteGames();
}

void TfrmOpenGame::trvGamesDblClick(QTreeWidgetItem* item) {
  const int id = nodeId(item);
  if (id >= 0) {
    btnOKClick();
  } else if (id == node::FavouritesMessage || id == node::Favourites) {
    Customizefavouritegames1Click();
  } else if (id == node::CustomMessage || id == node::Custom) {
    ctx_.svc.ui->info(
        "To customize a game:\rselect the game you want to customize,\rthen from the Tools menu, "
        "choose \"Customize rules\" option (or press Ctrl+R).");
  }
}

bool TfrmOpenGame::eventFilter(QObject* watched, QEvent* e) {
  if (watched == trvGames && e->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
    mnuDeleteCustomGameClick();
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

void TfrmOpenGame::FormClose() {
  if (strToIntDef(trim(fnGetStateField(ctx_, CurrentGameId)), -1) < 0) {
    fnSetUndoRedoButtons(ctx_, false);
    fnSetAutoPlayButton(ctx_, false);
  }
  if (hooks_.repaintAll) hooks_.repaintAll();
}

void TfrmOpenGame::releaseWindow() {
  // The native window and its window-sized backing store go; the widgets,
  // their state and the dialog's geometry stay, and the next showing makes
  // the window again where it was.
  const QRect where = geometry();
  destroy();
  setGeometry(where);
}

void TfrmOpenGame::run() {
  for (;;) {
    chosenId_ = -1;
    const int outcome = exec();
    releaseWindow();
    if (hooks_.repaintAll) hooks_.repaintAll();
    if (outcome == Chosen) {
      fnSelectGameForUser(ctx_, chosenId_, chosenName_, chosenPlayer_, false);
    } else if (outcome == OpenSaved) {
      // A table won already stands finished, no game in progress.
      if (!fnLoadGame(ctx_, true, false)) continue;  // nothing opened: choose again
    } else if (outcome == PlayFromStatistics) {
      if (!fnPlayGameFromStatistics(ctx_, chosenId_)) continue;
    }
    break;
  }
  FormClose();
}

}  // namespace pz
