// The information line: the fixed text, messages of several sources, and long messages.
#include <QLabel>
#include <QTest>

#include "board/form_template.h"
#include "form_rig.h"
#include "shell/form/information_line.h"

using namespace kiravo;
using kiravo::test::FormRig;

class FormInformationLineTest : public QObject {
  Q_OBJECT

 private slots:
  void newestMessageShowsAndTheFixedTextComesBack() {
    FormRig rig;
    rig.start();
    InformationLine& line = rig.view().informationLine();
    QLabel* label = labelOfLine(rig);
    QVERIFY(label);
    const QRect fixedPlace = label->geometry();
    QCOMPARE(label->text(), QStringLiteral("Bild halten: Akkord"));

    line.Show(InfoSource::MidiDevice, QStringLiteral("Gerät fehlt"));
    line.Show(InfoSource::Document, QStringLiteral("Datei gelesen"));
    QCOMPARE(label->text(), QStringLiteral("Datei gelesen"));
    // A source's new message replaces its old one and comes to the front.
    line.Show(InfoSource::MidiDevice, QStringLiteral("Gerät wieder da"));
    QCOMPARE(line.Text(), QStringLiteral("Gerät wieder da"));
    QVERIFY(label->geometry().width() > fixedPlace.width());
    QCOMPARE(label->geometry().right(), fixedPlace.right());
    QCOMPARE(label->geometry().top(), fixedPlace.top());

    line.Clear(InfoSource::MidiDevice);
    QCOMPARE(label->text(), QStringLiteral("Datei gelesen"));
    line.Clear(InfoSource::Session);  // nothing of it: nothing changes
    QCOMPARE(label->text(), QStringLiteral("Datei gelesen"));
    line.Clear(InfoSource::Document);
    QCOMPARE(label->text(), QStringLiteral("Bild halten: Akkord"));
    QCOMPARE(label->geometry(), fixedPlace);
    QVERIFY(label->toolTip().isEmpty());
  }

  // A message longer than the row is cut with an ellipsis; the tooltip holds all of it, on one
  // line.
  void longMessageIsElidedWithTheWholeTextInTheTooltip() {
    FormRig rig;
    rig.start();
    QLabel* label = labelOfLine(rig);
    QString text = QStringLiteral("Das gespeicherte MIDI-Gerät gibt es nicht mehr.\n");
    text += QString(QStringLiteral("sehr lang ")).repeated(40);
    rig.view().informationLine().Show(InfoSource::MidiDevice, text);
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    QCOMPARE(label->toolTip(), text.simplified());
    QVERIFY(!label->text().contains(QLatin1Char('\n')));
  }

 private:
  static QLabel* labelOfLine(FormRig& rig) {
    for (auto* label : rig.view().findChildren<QLabel*>()) {
      if (label->text() == QStringLiteral("Bild halten: Akkord")) return label;
    }
    return nullptr;
  }
};

QTEST_MAIN(FormInformationLineTest)
#include "form_information_line_test.moc"
