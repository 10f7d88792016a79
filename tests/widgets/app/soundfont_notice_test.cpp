// The built-in synthesizer's soundfont notices in the words of the information line.
#include <QTest>

#include "midi/system/built_in_synth_backend.h"
#include "shell/app/kiravo_app.h"

using kiravo::KiravoApp;
using kiravo::SoundfontNotice;
using Kind = SoundfontNotice::Kind;

// Turns each data row into a SoundfontNotice and compares the German sentence that
// KiravoApp::SoundfontNoticeText makes of it, character for character. The path in use appears in
// the sentence only for DidNotLoad, where another soundfont plays instead.
class SoundfontNoticeTest : public QObject {
  Q_OBJECT

 private slots:
  void words_data() {
    // The kind travels as an int, so the enum needs no metatype declaration; words() casts it
    // back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("said");
    QTest::newRow("no soundfont file") << int(Kind::NotASoundfont) << ""
                                       << "Die Soundfont „/home/a/Flügel.sf2“ ist keine lesbare "
                                          "Soundfont-Datei.";
    QTest::newRow("another plays") << int(Kind::DidNotLoad) << "/usr/share/sounds/sf2/TimGM6mb.sf2"
                                   << "Die Soundfont „/home/a/Flügel.sf2“ lässt sich nicht laden; "
                                      "Kiravo spielt mit „/usr/share/sounds/sf2/TimGM6mb.sf2“.";
    QTest::newRow("none plays") << int(Kind::NothingLoaded) << ""
                                << "Die Soundfont „/home/a/Flügel.sf2“ lässt sich nicht laden; der "
                                   "interne Synthesizer bleibt stumm.";
  }
  void words() {
    QFETCH(int, kind);
    QFETCH(QString, used);
    QFETCH(QString, said);
    const SoundfontNotice notice{static_cast<Kind>(kind), "/home/a/Flügel.sf2", used.toStdString()};
    QCOMPARE(KiravoApp::SoundfontNoticeText(notice), said);
  }
};

// Runs with a QCoreApplication only, so making the text must not need a widget or a screen.
QTEST_GUILESS_MAIN(SoundfontNoticeTest)
#include "soundfont_notice_test.moc"
