#include "shell/dlg_tips.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <array>

#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "platform/latin1.h"

namespace pz {

namespace {

constexpr std::array<std::string_view, TipCount> Tips{
    "You can open one of the last games you played by choosing Open a saved game button in the "
    "Open a game dialog.",
    "You can restart the current game by pressing Ctrl+F2.",
    "You can undo your last move by pressing Ctrl+Z. To undo more than one move, press the key "
    "again.",
    "You can press Ctrl+Z and Ctrl+Y to move to the previous and next move of the current game.",
    "You can press F4 to display the Statistics dialog.",
    "You can press F9 to display the Hi-Scores dialog.",
    "You can press F8 to display the Card counter.",
    "Parvenza displays the name of a toolbar button when you point to the button.",
    "You can press Ctrl+U to display the Customize dialog.",
    "You can press Ctrl+F12 to display the Open a game dialog, and choose Customize rules on the "
    "Tools menu (Ctrl+R) to make your own version of a game.",
    "You can double clicking a face up card for automatically move it to the first legal pile "
    "available.",
    "You can click the Autoplay button on the toolbar to play automatically cards in the "
    "foundations when possible.",
    "There are over nine trillions starting positions for each game! You can press F3 to select a "
    "game number. ",
    "You can choose from dozen different card back design by using the Customize dialog.",
    "You can choose from dozen different background design by using the Customize dialog.",
    "You can add, edit or delete a player by choosing Players dialog box.",
    "You can turn the sounds on and off on the Sounds page of the Customize dialog (Ctrl+U).",
    "You can include your favourites games in folder \"Favourite games\" by clicking right mouse "
    "button in the Open a game dialog.",
    "You can click right mouse button on the visible part of a card, in order to see it in full.",
};

}  // namespace

std::string_view fnTipText(int page) {
  return page >= 0 && page < TipCount ? Tips[static_cast<std::size_t>(page)] : std::string_view{};
}

TfrmTips::TfrmTips(GameContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setWindowTitle("Tip of the Day");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* heading = new QLabel("<b>Did you know...</b>", this);
  Notebook1 = new QStackedWidget(this);
  Notebook1->setFrameShape(QFrame::StyledPanel);
  for (int i = 0; i < TipCount; ++i) {
    auto* tip = new QLabel(fromLatin1(Tips[static_cast<std::size_t>(i)]), Notebook1);
    tip->setObjectName(QString::asprintf("%02d", i + 1));
    tip->setWordWrap(true);
    tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tip->setMargin(10);
    Notebook1->addWidget(tip);
  }
  Notebook1->setFixedSize(340, 110);
  chkStartup = new QCheckBox("Show tips at startup", this);
  btnClose = new QPushButton("&Close", this);
  btnClose->setDefault(true);
  btnNext = new QPushButton("&Next Tip", this);
  btnPrevious = new QPushButton("&Previous Tip", this);
  btnNext->setAutoDefault(false);
  btnPrevious->setAutoDefault(false);

  auto* left = new QVBoxLayout;
  left->addWidget(heading);
  left->addWidget(Notebook1, 1);
  left->addWidget(chkStartup);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btnClose, btnNext, btnPrevious}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* main = new QHBoxLayout(this);
  main->addLayout(left, 1);
  main->addLayout(buttons);

  // The tip after the one shown last; a stored index that names no tip
  // counts as none, so the first tip comes.
  IniFile ini = fnOpenSettings(ctx_);
  int last = ini.ReadInteger(SectionPreference, pref::Tips_Num, 0);
  if (last < 0 || last >= TipCount) last = -1;
  Notebook1->setCurrentIndex(last + 1 >= TipCount ? 0 : last + 1);
  chkStartup->setChecked(ini.ReadString(SectionPreference, pref::Tips_StartUp, "N") == "Y");

  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnNext, &QPushButton::clicked, this,
          [this] { Notebook1->setCurrentIndex((page() + 1) % TipCount); });
  connect(btnPrevious, &QPushButton::clicked, this,
          [this] { Notebook1->setCurrentIndex((page() + TipCount - 1) % TipCount); });
}

void TfrmTips::done(int r) {
  if (!stored_) {
    stored_ = true;
    try {
      IniFile ini = fnOpenSettings(ctx_);
      ini.WriteStrings(SectionPreference,
                       {{std::string(pref::Tips_Num), std::to_string(page())},
                        {std::string(pref::Tips_StartUp), chkStartup->isChecked() ? "Y" : "N"}});
    } catch (const std::exception& e) {
      fnTellSettingsNotSaved(ctx_, e);
    }
  }
  QDialog::done(r);
}

}  // namespace pz
