// Writes the installed icons: icon-SIZE.png for each desktop size and icon.svg, into one folder.
#include <QDir>
#include <QSaveFile>
#include <cstdio>

#include "res/kiravo_icon.h"

// Returns 2 for a wrong call and 1 when something cannot be written. The first failure ends the
// run, and icons saved before it stay in the folder.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kiravo_icon_gen OUTPUT_FOLDER\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // Creates missing parent folders as well, and succeeds when the folder already exists.
  if (!out.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "kiravo_icon_gen: cannot make %s\n", argv[1]);
    return 1;
  }
  for (int size : kiravo::KiravoIconSizes) {
    const QString path = out.filePath(QStringLiteral("icon-%1.png").arg(size));
    if (!kiravo::KiravoIcon(size).save(path, "PNG")) {
      std::fprintf(stderr, "kiravo_icon_gen: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  // QSaveFile replaces the target only on commit, so a failed write leaves an existing icon.svg as
  // it was.
  QSaveFile svg(out.filePath(QStringLiteral("icon.svg")));
  if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      svg.write(kiravo::KiravoIconSvg()) < 0 || !svg.commit()) {
    std::fprintf(stderr, "kiravo_icon_gen: cannot write icon.svg\n");
    return 1;
  }
  return 0;
}
