// The smallest Qt Widgets program with a window: one label. The first-map benchmark's yardstick.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("Kiravo"));
  label.setWindowTitle(QStringLiteral("minimal"));
  label.show();
  return application.exec();
}
