// pzassets: makes the program's whole picture and sound set at build time.
//
//   pzassets generate --decks DIR --stage DIR --program-dir DIR --qrc FILE [--threads N]
//       renders every picture and sound: the resource pictures into the
//       staging folder with a resource collection file listing them, the
//       Images/*.bmp and SOUNDS/*.wav files into the program directory.
//   pzassets seal IN OUT
//       appends the integrity seal to compiled resource data, giving the
//       resource module the program loads.
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <thread>

#include "foundation/resources.h"
#include "gen_parts.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: pzassets generate --decks DIR --stage DIR --program-dir DIR --qrc FILE "
               "[--threads N]\n"
               "       pzassets seal IN OUT\n");
  return 2;
}

int seal(const QString& in, const QString& out) {
  QFile src(in);
  if (!src.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "pzassets: cannot read %s\n", qPrintable(in));
    return 1;
  }
  const QByteArray data = src.readAll();
  const std::string sealed = pz::sealResourceModule(std::string_view(data.constData(), data.size()));
  if (!pz::verifyResourceModule(sealed)) {
    std::fprintf(stderr, "pzassets: %s is not compiled resource data\n", qPrintable(in));
    return 1;
  }
  const QString tmp = out + ".tmp";
  QFile dst(tmp);
  if (!dst.open(QIODevice::WriteOnly) ||
      dst.write(sealed.data(), static_cast<qint64>(sealed.size())) != static_cast<qint64>(sealed.size())) {
    std::fprintf(stderr, "pzassets: cannot write %s\n", qPrintable(tmp));
    return 1;
  }
  dst.close();
  QFile::remove(out);
  if (!QFile::rename(tmp, out)) {
    std::fprintf(stderr, "pzassets: cannot write %s\n", qPrintable(out));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "seal") {
    if (argc != 4) return usage();
    QCoreApplication app(argc, argv);
    return seal(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  }
  if (argc < 2 || std::string(argv[1]) != "generate") return usage();

  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QString decks, stage, programDir, qrc;
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  const QStringList args = app.arguments();
  for (int i = 2; i + 1 < args.size(); i += 2) {
    const QString& k = args[i];
    const QString& v = args[i + 1];
    if (k == "--decks") decks = v;
    else if (k == "--stage") stage = v;
    else if (k == "--program-dir") programDir = v;
    else if (k == "--qrc") qrc = v;
    else if (k == "--threads") threads = v.toInt();
    else return usage();
  }
  if (decks.isEmpty() || stage.isEmpty() || programDir.isEmpty() || qrc.isEmpty()) return usage();

  pzgen::setDeckFolder(decks);
  if (!pzgen::checkDecks()) {
    std::fprintf(stderr, "pzassets: install the card decks (Debian package kdegames-card-data-kf5)\n");
    return 1;
  }
  pzgen::Output out(stage, programDir + "/Images", programDir + "/SOUNDS");
  pzgen::Jobs jobs;
  pzgen::addCardJobs(jobs, out);
  pzgen::addTableJobs(jobs, out);
  pzgen::addBackgroundJobs(jobs, out);
  pzgen::addInterfaceJobs(jobs, out);
  pzgen::addPictureJobs(jobs, out);
  pzgen::addSoundJobs(jobs, out);
  pzgen::runJobs(jobs, std::max(1, threads));
  if (!out.finish(qrc)) return 1;
  std::printf("pzassets: %d resource pictures staged\n", out.resourceCount());
  return 0;
}
