// The Ctrl-drag of a chord panel: the chord as a real MIDI file offered as a file URL and as
// audio/midi, the press playing nothing; a plain press still plays.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "board/control_ids.h"
#include "form_rig.h"
#include "shell/form/chord_drag.h"
#include "shell/form/information_line.h"
#include "tests/support/standard_midi_file_reader.h"

using namespace kiravo;
using kiravo::test::FormRig;
using kiravo::test::Hex;
using kiravo::test::Ons;

namespace {

// What the drag carried, as the target of a drop reads it.
struct Dropped {
  int drags = 0;
  QList<QUrl> urls;
  QByteArray midi;
  QStringList formats;
  QByteArray fileBytes;  // the file behind the URL, read while the drag runs
};

void Send(QWidget* panel, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  QMouseEvent event(type, QPointF(at), QPointF(panel->mapToGlobal(at)), button, buttons, modifiers);
  QApplication::sendEvent(panel, &event);
}

// Ctrl held: press, move by `distance` to the right, release.
void CtrlDrag(QWidget* panel, int distance) {
  const QPoint at = panel->rect().center();
  Send(panel, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
  Send(panel, QEvent::MouseMove, at + QPoint(distance, 0), Qt::NoButton, Qt::LeftButton,
       Qt::ControlModifier);
  Send(panel, QEvent::MouseButtonRelease, at + QPoint(distance, 0), Qt::LeftButton, Qt::NoButton,
       Qt::ControlModifier);
}

std::vector<std::string> Markers(const QByteArray& file) {
  std::vector<std::string> markers;
  const std::span bytes(reinterpret_cast<const uint8_t*>(file.constData()),
                        std::size_t(file.size()));
  const auto contents = kiravo::testing::ReadStandardMidiFile(bytes);
  if (!contents || contents->tracks.empty()) return {"<unreadable>"};
  for (const auto& e : kiravo::testing::MetaEvents(contents->tracks[0], 0x06))
    markers.push_back(e.Text());
  return markers;
}

}  // namespace

class FormChordDragTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    rig_ = std::make_unique<FormRig>();
    rig_->start();
    rig_->takeSent();
    dropped_ = std::make_shared<Dropped>();
    auto dropped = dropped_;
    rig_->view().chordDrag().setDragRunner([dropped](QWidget*, std::unique_ptr<QMimeData> data) {
      ++dropped->drags;
      dropped->urls = data->urls();
      dropped->midi = data->data(QStringLiteral("audio/midi"));
      dropped->formats = data->formats();
      if (!dropped->urls.isEmpty()) {
        QFile file(dropped->urls.first().toLocalFile());
        if (file.open(QIODevice::ReadOnly)) dropped->fileBytes = file.readAll();
      }
    });
  }
  void cleanup() { rig_.reset(); }

  void ctrlDragCarriesTheChordAndPlaysNothing_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("marker");
    QTest::newRow("tonic") << ids::TonicMajorPanel << "T - C dur.mid"
                           << "T: C dur";
    QTest::newRow("double subdominant") << ids::SubdominantRightPanel << "SS - A# dur.mid"
                                        << "SS: A# dur";
    QTest::newRow("tonic parallel") << ids::ParallelPanel << "T(p) - A moll.mid"
                                    << "T(p): A moll";
  }
  void ctrlDragCarriesTheChordAndPlaysNothing() {
    QFETCH(int, panel);
    QFETCH(QString, fileName);
    QFETCH(QString, marker);
    CtrlDrag(rig_->control(panel), 30);
    QCOMPARE(dropped_->drags, 1);
    QVERIFY2(rig_->takeSent().empty(), "a Ctrl-press plays nothing, its release sends nothing");
    QCOMPARE(dropped_->urls.size(), 1);
    const QUrl url = dropped_->urls.first();
    QVERIFY(url.isLocalFile());
    QCOMPARE(QFileInfo(url.toLocalFile()).fileName(), fileName);
    QVERIFY(dropped_->formats.contains(QStringLiteral("text/uri-list")));
    QVERIFY(dropped_->formats.contains(QStringLiteral("audio/midi")));
    QCOMPARE(dropped_->fileBytes, dropped_->midi);
    QCOMPARE(Markers(dropped_->midi), std::vector<std::string>{marker.toStdString()});
    // The file stays for the program it was dropped on.
    QVERIFY(QFile::exists(url.toLocalFile()));
  }

  // Two drags of one chord: the second file does not replace the first one.
  void everyDragHasAFileOfItsOwn() {
    CtrlDrag(rig_->control(ids::TonicMajorPanel), 30);
    const QString first = dropped_->urls.value(0).toLocalFile();
    CtrlDrag(rig_->control(ids::TonicMajorPanel), 30);
    const QString second = dropped_->urls.value(0).toLocalFile();
    QCOMPARE(dropped_->drags, 2);
    QVERIFY(first != second);
    QVERIFY(QFile::exists(first) && QFile::exists(second));
  }

  // A Ctrl-click that never moves far enough starts nothing and plays nothing; a plain press plays.
  void shortMovesAndPlainPressesStayPlay() {
    CtrlDrag(rig_->control(ids::TonicMajorPanel), 1);
    QCOMPARE(dropped_->drags, 0);
    QVERIFY(rig_->takeSent().empty());
    rig_->press(ids::TonicMajorPanel);
    QCOMPARE(Hex(rig_->takeSent()), Hex(Ons(0, {60, 64, 67})));
    rig_->releaseOver(ids::TonicMajorPanel, ids::TonicMajorPanel);
    QCOMPARE(rig_->takeSent().size(), 3u);
    QCOMPARE(dropped_->drags, 0);
  }

  // The scale panels carry no chord.
  void scalePanelsStartNoDrag() {
    CtrlDrag(rig_->control(ids::MajorScalePanel), 30);
    QCOMPARE(dropped_->drags, 0);
  }

  // Where the file cannot be written, the information line says why and no drag begins.
  void aDragThatCannotWriteItsFileSaysSo() {
    QTemporaryDir folder;
    const QString notAFolder = folder.filePath(QStringLiteral("datei"));
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(notAFolder));
    CtrlDrag(rig_->control(ids::TonicMajorPanel), 30);
    if (saved.isEmpty()) {
      qunsetenv("TMPDIR");
    } else {
      qputenv("TMPDIR", saved);
    }
    QCOMPARE(dropped_->drags, 0);
    QVERIFY2(rig_->view().informationLine().Text().startsWith(
                 QStringLiteral("Der Akkord kann nicht gezogen werden")),
             qPrintable(rig_->view().informationLine().Text()));
  }

 private:
  std::unique_ptr<FormRig> rig_;
  std::shared_ptr<Dropped> dropped_;
};

QTEST_MAIN(FormChordDragTest)
#include "form_chord_drag_test.moc"
