// The rows Notennamen, Anschlag and Sprache of "Einstellungen...": what they show, what OK hands
// back, and the form renamed and striking as chosen at once.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "board/control_ids.h"
#include "frame_test_support.h"
#include "shell/start/app_command_line.h"
#include "shell/form/form_controls.h"
#include "shell/app/kiravo_app.h"
#include "shell/form/kiravo_view.h"
#include "shell/app/main_frame.h"
#include "shell/app/main_frame_tables.h"
#include "shell/app/preferences_dialog.h"
#include "tests/support/recording_backend.h"

using namespace kiravo;

namespace {

// Tests the preferences dialog at two levels. Three slots build a PreferencesDialog directly and
// compare what it hands back with a Preferences value changed field by field; the last one starts
// the whole application on a recording MIDI backend and reaches the dialog through RunPreferences,
// which triggers the real command and edits the rows while the dialog is open. Choices are mostly
// made by index, so reordering the entries of a box breaks these tests.
void RunPreferences(KiravoApp& app, const std::function<void(PreferencesDialog&)>& edit,
                    bool accept) {
  bool seen = false;
  // Queued before the trigger below, because the modal dialog holds trigger() until it is closed;
  // the timer fires inside the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<PreferencesDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    seen = true;
    edit(*dialog);
    accept ? dialog->accept() : dialog->reject();
  });
  app.mainFrame()->commandAction(frame::Preferences)->trigger();
  // A failure here returns from this helper only: it is recorded, but the calling slot carries on.
  QVERIFY(seen);
}

}  // namespace

class PreferenceRowsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { kiravo::test::UseTestSettingsFolder(); }

  void theRowsShowTheCurrentPreferencesAndOkHandsTheirChoiceBack() {
    Preferences current;
    current.noteNames = NoteNaming::International;
    current.strum = StrumStyle::Down;
    current.strumGapMs = 55;
    current.language = UiLanguage::English;
    PreferencesDialog dialog(current, {});
    QCOMPARE(dialog.noteNamesBox()->count(), 3);
    QCOMPARE(dialog.noteNamesBox()->itemText(0), QStringLiteral("C, C#, ... A#, B"));
    QCOMPARE(dialog.noteNamesBox()->currentText(), QStringLiteral("International"));
    QCOMPARE(dialog.strumBox()->currentText(), QStringLiteral("abwärts"));
    QCOMPARE(dialog.strumGapBox()->value(), 55);
    QVERIFY(dialog.strumGapBox()->isEnabled());
    QCOMPARE(dialog.languageBox()->currentText(), QStringLiteral("English"));
    // With no row touched, the dialog must give back the value it was built from.
    QCOMPARE(dialog.preferences(), current);

    dialog.noteNamesBox()->setCurrentIndex(1);
    dialog.strumBox()->setCurrentIndex(0);
    QVERIFY(!dialog.strumGapBox()->isEnabled());  // zusammen has no gap
    dialog.languageBox()->setCurrentIndex(0);
    // Starting from a copy keeps strumGapMs at 55, so the gap must survive although its box is now
    // disabled.
    Preferences chosen = current;
    chosen.noteNames = NoteNaming::German;
    chosen.strum = StrumStyle::Together;
    chosen.language = UiLanguage::German;
    QCOMPARE(dialog.preferences(), chosen);
    QCOMPARE(dialog.strumGapBox()->maximum(), 100);
  }

  // "Anschlag der Tasten" 1..127, "Instrument": "keines", then the 128 programs by number.
  void velocityAndInstrumentRows() {
    Preferences current;
    current.pressVelocity = 90;
    current.instrument = 41;
    PreferencesDialog dialog(current, {});
    QCOMPARE(dialog.pressVelocityBox()->value(), 90);
    QCOMPARE(dialog.pressVelocityBox()->minimum(), 1);
    QCOMPARE(dialog.pressVelocityBox()->maximum(), 127);
    QCOMPARE(dialog.instrumentBox()->count(), 129);
    QCOMPARE(dialog.instrumentBox()->itemText(0), QStringLiteral("keines"));
    QCOMPARE(dialog.instrumentBox()->itemText(1), QStringLiteral("1 Akustischer Flügel"));
    // "keines" takes index 0, so index and program number agree: program 1 is at index 1, and 41
    // reads "41 Violine".
    QCOMPARE(dialog.instrumentBox()->currentText(), QStringLiteral("41 Violine"));
    QCOMPARE(dialog.preferences(), current);

    dialog.pressVelocityBox()->setValue(0);  // below the range: 1
    dialog.instrumentBox()->setCurrentIndex(0);
    Preferences chosen = current;
    chosen.pressVelocity = 1;
    chosen.instrument = NoInstrument;
    QCOMPARE(dialog.preferences(), chosen);
    // Default preferences select "keines", so no instrument is set until the user picks one.
    QCOMPARE(PreferencesDialog(Preferences{}, {}).instrumentBox()->currentIndex(), 0);
  }

  // "MIDI-Clock senden": off by default, the box gives the preference back.
  void midiClockRow() {
    PreferencesDialog dialog(Preferences{}, {});
    QCOMPARE(dialog.midiClockBox()->text(), QStringLiteral("MIDI-&Clock senden"));
    QVERIFY(!dialog.midiClockBox()->isChecked());
    dialog.midiClockBox()->setChecked(true);
    Preferences chosen;
    chosen.midiClock = true;
    QCOMPARE(dialog.preferences(), chosen);
    // The opposite direction: a stored true has to tick the box of a new dialog.
    QVERIFY(PreferencesDialog(chosen, {}).midiClockBox()->isChecked());
  }

  void okRenamesTheBoardAtOnceAndCancelLeavesIt() {
    auto backend = std::make_unique<RecordingBackend>(std::vector<std::string>{"Recorder"});
    // Taken before the move: the backend then belongs to the application, so this pointer is good
    // only while app lives.
    RecordingBackend* recorder = backend.get();
    std::vector<std::unique_ptr<MidiOutputBackend>> backends;
    backends.push_back(std::move(backend));
    KiravoApp app(std::move(backends));
    QVERIFY(app.start({}));
    QVERIFY(QTest::qWaitForWindowExposed(app.mainFrame()));
    // Both widgets are looked up once and read again after the dialogs, so the form must rename
    // them in place, not rebuild them.
    auto* keys = app.view()->findChild<QListWidget*>(ControlName(ids::KeyList));
    auto* button = app.view()->findChild<QPushButton*>(ControlName(ids::SubdominantRightButton));

    // Cancelled with the same index that is accepted next, so the later change of row 10 can only
    // come from OK.
    RunPreferences(app, [](PreferencesDialog& d) { d.noteNamesBox()->setCurrentIndex(1); }, false);
    QCOMPARE(keys->item(10)->text(), QStringLiteral("A#"));
    RunPreferences(
        app,
        [](PreferencesDialog& d) {
          d.noteNamesBox()->setCurrentIndex(1);
          d.strumBox()->setCurrentIndex(1);
          d.strumGapBox()->setValue(100);
        },
        true);
    // German naming moves the letter B: row 10 goes from A# to B, and row 11, B until now, becomes
    // H. Checking one row alone would miss a mix-up.
    QCOMPARE(keys->item(10)->text(), QStringLiteral("B"));
    QCOMPARE(keys->item(11)->text(), QStringLiteral("H"));
    QCOMPARE(button->text(), QStringLiteral("B"));
    QCOMPARE(app.preferences().value().noteNames, NoteNaming::German);

    // The press strikes upwards: one note now, the next after 100 ms.
    recorder->ClearEvents();
    QWidget* panel = app.view()->findChild<QWidget*>(ControlName(ids::TonicMajorPanel));
    QTest::mousePress(panel, Qt::LeftButton, {}, panel->rect().center());
    // Has to run before the second note is due; the 100 ms set above is the widest gap the box
    // allows and leaves the most time.
    QCOMPARE(recorder->SentMessages().size(), 1u);
    // Three notes with two gaps of 100 ms take about 200 ms. The 5000 is a limit, and the wait
    // ends as soon as the third note is there.
    QTRY_COMPARE_WITH_TIMEOUT(recorder->SentMessages().size(), 3u, 5000);
    // Released only after the count, so nothing the release sends can pass for a note of the
    // strum.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->rect().center());
  }
};

QTEST_MAIN(PreferenceRowsTest)
#include "preference_rows_test.moc"
