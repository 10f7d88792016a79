// The About box: its picture, its place, and that any click, Enter or Escape closes it.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include "frame_test_support.h"
#include "shell/app/about_dialog.h"

using kiravo::AboutDialog;

namespace {

bool IsBlack(QColor c) { return c.red() < 30 && c.green() < 30 && c.blue() < 30; }
bool IsWhite(QColor c) { return c.red() > 245 && c.green() > 245 && c.blue() > 245; }
bool IsOlive(QColor c) {
  return c.red() > 80 && c.red() < 140 && c.green() > 100 && c.green() < 150 && c.blue() < 40;
}

int CountIn(const QImage& image, QRect area, bool (*test)(QColor)) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += test(image.pixelColor(x, y));
  }
  return count;
}

}  // namespace

class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { kiravo::test::UseTestSettingsFolder(); }

  void pictureFollowsItsLayout() {
    const QImage picture = kiravo::AboutPicture();
    QCOMPARE(picture.size(), QSize(480, 200));
    // Keys at the left: black outline, white keys, black keys in the upper part only.
    QVERIFY(IsBlack(picture.pixelColor(17, 100)));
    QVERIFY(IsBlack(picture.pixelColor(60, 13)));
    QVERIFY(IsWhite(picture.pixelColor(30, 170)));  // first white key, low down
    QVERIFY(IsBlack(picture.pixelColor(58, 60)));   // first black key
    QVERIFY(IsBlack(picture.pixelColor(57, 170)));  // the line between two white keys
    QVERIFY(IsWhite(picture.pixelColor(64, 170)));  // the second white key, below the black one
    // The name across the upper middle, olive green.
    QVERIFY(CountIn(picture, QRect(165, 20, 300, 75), IsOlive) > 500);
    QCOMPARE(CountIn(picture, QRect(165, 110, 300, 85), IsOlive), 0);
    // Three lines of black text below it.
    for (int line = 0; line < 3; ++line) {
      QVERIFY2(CountIn(picture, QRect(172, 116 + 20 * line, 250, 14), IsBlack) > 20,
               qPrintable(QStringLiteral("line %1").arg(line + 1)));
    }
    // White ground that fades to grey at the right edge.
    QVERIFY(IsWhite(picture.pixelColor(160, 195)));
    const QColor right = picture.pixelColor(479, 195);
    QVERIFY(right.red() < 180 && right.red() > 120 && right.red() == right.blue());
  }

  void boxIsTheSizeOfItsTemplateAndCentred() {
    AboutDialog box;
    QCOMPARE(box.size(), QSize(480, 202));
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(flags & Qt::FramelessWindowHint);
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(box.windowTitle().isEmpty());
    box.open();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(qAbs(box.geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(box.geometry().center().y() - screen.center().y()) <= 1);
    // The picture lets the mouse through to the box.
    const auto labels = box.findChildren<QLabel*>();
    QCOMPARE(labels.size(), 1);
    QVERIFY(labels.first()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(labels.first()->geometry(), QRect(0, 0, 480, 200));
  }

  void clicksAndKeysCloseIt_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("result");
    QTest::newRow("left click on the name") << "left 300,50" << true << int(QDialog::Accepted);
    QTest::newRow("left click on the keys") << "left 40,150" << true << int(QDialog::Accepted);
    QTest::newRow("left click on the bottom edge")
        << "left 240,201" << true << int(QDialog::Accepted);
    QTest::newRow("Enter") << "Enter" << true << int(QDialog::Accepted);
    QTest::newRow("Return") << "Return" << true << int(QDialog::Accepted);
    QTest::newRow("Escape") << "Escape" << true << int(QDialog::Rejected);
    QTest::newRow("right click") << "right 300,50" << false << -1;
    QTest::newRow("a letter") << "A" << false << -1;
  }
  void clicksAndKeysCloseIt() {
    QFETCH(QString, input);
    QFETCH(bool, closes);
    QFETCH(int, result);
    AboutDialog box;
    box.open();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    if (input.startsWith(QLatin1String("left")) || input.startsWith(QLatin1String("right"))) {
      const QStringList xy = input.section(QLatin1Char(' '), 1).split(QLatin1Char(','));
      const QPoint at(xy[0].toInt(), xy[1].toInt());
      const Qt::MouseButton button =
          input.startsWith(QLatin1String("left")) ? Qt::LeftButton : Qt::RightButton;
      // Through the window, so that the click finds its widget as a real one would.
      QTest::mouseClick(box.windowHandle(), button, {}, at);
    } else if (input == QLatin1String("Enter")) {
      QTest::keyClick(&box, Qt::Key_Enter);
    } else if (input == QLatin1String("Return")) {
      QTest::keyClick(&box, Qt::Key_Return);
    } else if (input == QLatin1String("Escape")) {
      QTest::keyClick(&box, Qt::Key_Escape);
    } else {
      QTest::keyClick(&box, Qt::Key_A);
    }
    QCOMPARE(box.isVisible(), !closes);
    if (closes) QCOMPARE(box.result(), result);
  }
};

QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
