// The program's entry point. Until the main window is in place, it opens a
// simple window that shows the settings in force and the game catalogue.
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QWidget>

#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/context.h"
#include "foundation/resources.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "platform/qt_services.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Parvenza 2000");

  pz::GameContext ctx(pz::Paths::forProgram(QCoreApplication::applicationDirPath().toStdString()));
  pz::QtUi ui;
  pz::QtClock clock;
  pz::QtRandom random;
  pz::QtSound sound;
  pz::QtWaiter waiter;
  ctx.svc.ui = &ui;
  ctx.svc.clock = &clock;
  ctx.svc.random = &random;
  ctx.svc.sound = &sound;
  ctx.svc.waiter = &waiter;

  pz::fnGlobalsCreate(ctx);
  pz::fnFillCardList(ctx);

  pz::ScreenInfo screen;
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    screen.width = s->size().width();
    screen.height = s->size().height();
    screen.bitsPerPixel = s->depth();
  }
  pz::fnLoadPreferences(ctx, screen);

  pz::CatalogueLoadResult loaded = pz::fnLoadGameCatalogue(ctx);
  if (!loaded.ok) pz::fnCheckRequiredFile(ctx, loaded.missingFile);

  QWidget window;
  window.setWindowTitle("Parvenza 2000");
  auto* layout = new QHBoxLayout(&window);
  auto* games = new QListWidget;
  for (const std::string& name : pz::fnBuildGameList(ctx))
    games->addItem(QString::fromLatin1(pz::trimRight(name).c_str()));
  int current = pz::strToIntDef(pz::fnGetStateField(ctx, pz::CurrentGameId), -1);
  QString currentName = QString::fromLatin1(pz::fnGameNameFromId(ctx, current).c_str());
  if (auto found = games->findItems(currentName, Qt::MatchExactly); !found.isEmpty())
    games->setCurrentItem(found.first());
  layout->addWidget(games, 1);

  auto field = [&](pz::StateField f) {
    return QString::fromLatin1(pz::fnGetStateField(ctx, f).c_str()).toHtmlEscaped();
  };
  auto* info = new QLabel(
      QString("<b>Player:</b> %1<br><b>Game:</b> %2 (%3)<br><b>Card size:</b> %4<br>"
              "<b>Deck:</b> %5 &nbsp; <b>Back:</b> %6<br><b>Sounds:</b> %7<br>"
              "<b>Games in catalogue:</b> %8")
          .arg(field(pz::CurrentPlayer), currentName.toHtmlEscaped(), field(pz::CurrentGameId),
               field(pz::CardSize), field(pz::CardDeck), field(pz::CardBack),
               field(pz::SoundsEnabled))
          .arg(ctx.GameCatalogue.size()));
  info->setAlignment(Qt::AlignTop);
  layout->addWidget(info);
  window.resize(640, 480);
  window.show();
  return app.exec();
}
