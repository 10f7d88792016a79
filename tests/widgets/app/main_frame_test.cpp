// The main frame around a stand-in form: caption, toolbar, menu, keys, fixed size and closing.
#include "shell/app/main_frame.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <memory>
#include <vector>

#include "frame_test_support.h"
#include "shell/app/main_frame_tables.h"

using kiravo::MainFrame;
namespace frame = kiravo::frame;

namespace {

const QSize FormSize(617, 434);

// Stands in for the form: fixed size, takes the focus and remembers the keys it was given.
class StandInForm : public QWidget {
 public:
  StandInForm() {
    setFixedSize(FormSize);
    setFocusPolicy(Qt::StrongFocus);
  }
  const QList<QKeyCombination>& keys() const { return keys_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // QTest presses the modifiers on their own first.
    const int key = event->key();
    // Without this filter Ctrl+Z would leave an entry for the Ctrl press itself, and the checks
    // that a shortcut never reached the form would fail. Other keys are stored together with their
    // modifiers.
    if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt && key != Qt::Key_Meta)
      keys_ << event->keyCombination();
  }

 private:
  QList<QKeyCombination> keys_;
};

struct FrameRig {
  // Members are initialised in the order they are declared, so form must stay above frame, whose
  // initialiser uses it.
  StandInForm* form = new StandInForm;
  MainFrame frame{form, FormSize};

  // Fits before showing, so the window first appears at its final size. Tests that read
  // windowHandle() need this call first, because Qt creates the native window only when it is
  // needed.
  void showFitted() {
    frame.fitToForm();
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
  }
  // Window shortcuts fire only in the active window, so the key tests start here instead of with
  // showFitted(). The focus goes to the form last, once the window is active.
  void activate() {
    showFitted();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    form->setFocus();
  }
  // Measures the area around the form, not the form, whose fixed size would be 617 by 434 whatever
  // the frame did.
  QSize clientSize() const { return frame.centralWidget()->size(); }
};

// The items a user sees in the menu.
QStringList MenuItems(const QMenu* menu) {
  QStringList items;
  for (const QAction* action : menu->actions()) {
    // This is the action's own visibility, which does not depend on the menu being open. Hidden
    // actions drop out, so the lists compared below cover order, separators and visibility at
    // once.
    if (!action->isVisible()) continue;
    items << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  return items;
}

// Ends with a separator, so a test can append either "&Beenden" directly or the recent files,
// another separator and then "&Beenden".
const QStringList DocumentItems{"&Neu\tCtrl+N", "Ö&ffnen...\tCtrl+O", "&Speichern\tCtrl+S",
                                "Speichern &unter...\tCtrl+Shift+S", "-",
                                "Als &MIDI-Datei exportieren...\tCtrl+E", "-",
                                "&Einstellungen...", "-"};

// Whether any pixel of the picture is close to the colour.
bool Shows(const QImage& picture, QColor colour) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor pixel = picture.pixelColor(x, y);
      // Each channel must differ by less than 40 and the pixel must be nearly opaque. For (255,
      // 224, 0) a pixel of (230, 200, 30) matches with differences of 25, 24 and 30, while (210,
      // 224, 0) fails because red is off by 45.
      if (pixel.alpha() > 200 && qAbs(pixel.red() - colour.red()) < 40 &&
          qAbs(pixel.green() - colour.green()) < 40 && qAbs(pixel.blue() - colour.blue()) < 40)
        return true;
    }
  }
  return false;
}

}  // namespace

// QTest runs the private slots as tests and calls a test once for each row of the slot with the
// same name plus _data. Each run builds its own FrameRig, so titles, recent files and toolbar
// positions do not carry over.
class MainFrameTest : public QObject {
  Q_OBJECT

 private slots:
  // QTest calls this once before the first test, so it runs before any frame is built.
  void initTestCase() { kiravo::test::UseTestSettingsFolder(); }

  void captionBeginsWithBlankAndDash() {
    FrameRig rig;
    rig.showFitted();
    QCOMPARE(rig.frame.windowTitle(), QStringLiteral(" - Kiravo"));
    // windowTitle() is the text stored in the widget, while the window handle holds what Qt passes
    // on to the platform after handling its placeholders. Both are checked because they can
    // differ.
    QCOMPARE(rig.frame.windowHandle()->title(), QStringLiteral(" - Kiravo"));
  }

  void captionNamesTheDocument_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::newRow("file") << "lied.txt"
                          << "lied.txt - Kiravo";
    QTest::newRow("no extension") << "Kirav"
                                  << "Kirav - Kiravo";
    // Qt reads a single [*] in a window title as the place for the modified mark and removes it
    // while the window is unmodified; a doubled one stands for a literal [*]. Passed on as it is,
    // "a[*]b" would appear as "ab", and the two marks of the next row as one.
    QTest::newRow("Qt's modified mark") << "a[*]b"
                                        << "a[*]b - Kiravo";
    QTest::newRow("two marks") << "[*][*]"
                               << "[*][*] - Kiravo";
    QTest::newRow("empty again") << ""
                                 << " - Kiravo";
  }
  void captionNamesTheDocument() {
    QFETCH(QString, title);
    QFETCH(QString, caption);
    FrameRig rig;
    rig.showFitted();
    // An earlier title makes the "empty again" row meaningful: the caption must go back to " -
    // Kiravo", which a frame that ignored empty titles would not do.
    rig.frame.setDocumentTitle(QStringLiteral("vorher.txt"));
    rig.frame.setDocumentTitle(title);
    QCOMPARE(rig.frame.windowHandle()->title(), caption);
  }

  void toolbarHasFourButtons_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("about") << 0 << int(frame::AppAbout) << "Über Kiravo..." << true
                           << QColor(255, 224, 0);
    QTest::newRow("back") << 1 << int(frame::ReturnToLastKey) << "Zur letzten Tonart zurück."
                          << true << QColor(0, 176, 0);
    QTest::newRow("mail") << 2 << int(frame::WriteMail) << "E-Mail Schreiben..." << true
                          << QColor(255, 255, 255);
    // The blank button has no tooltip and is disabled, yet its icon must still contain white
    // pixels, since the picture check runs for this row too.
    QTest::newRow("blank") << 3 << int(frame::Unserved) << "" << false << QColor(255, 255, 255);
  }
  void toolbarHasFourButtons() {
    QFETCH(int, position);
    QFETCH(int, command);
    QFETCH(QString, tooltip);
    QFETCH(bool, enabled);
    QFETCH(QColor, colour);
    FrameRig rig;
    rig.showFitted();
    const QList<QAction*> actions = rig.frame.toolBar()->actions();
    QCOMPARE(actions.size(), 4);
    QAction* action = actions.at(position);
    // Compares pointers: the toolbar must hold the very action that commandAction() returns, not a
    // second one with the same text.
    QCOMPARE(action, rig.frame.commandAction(command));
    auto* button = qobject_cast<QToolButton*>(rig.frame.toolBar()->widgetForAction(action));
    QVERIFY(button);
    QCOMPARE(button->toolTip(), tooltip);
    QCOMPARE(button->isEnabled(), enabled);
    QCOMPARE(rig.frame.toolBar()->iconSize(), QSize(16, 15));
    const QImage picture = action->icon().pixmap(QSize(16, 15)).toImage();
    // QIcon may return a smaller pixmap than requested, so this shows that the icon really fills
    // 16 by 15.
    QCOMPARE(picture.size(), QSize(16, 15));
    QVERIFY(Shows(picture, colour));
  }

  void backArrowPointsLeft() {
    FrameRig rig;
    const QImage arrow =
        rig.frame.commandAction(frame::ReturnToLastKey)->icon().pixmap(QSize(16, 15)).toImage();
    // The tip is the left-most coloured pixel, on the middle row; the shaft ends near the right.
    int leftmost = 16;
    for (int x = 0; x < 16; ++x) {
      for (int y = 0; y < 15; ++y) {
        if (qAlpha(arrow.pixel(x, y)) > 0 && x < leftmost) leftmost = x;
      }
    }
    // The loop does not stop at the first hit, so tipRow ends as the lowest coloured row of the
    // left-most column. Row 7 is the middle of rows 0 to 14; a blunt tip covering rows 6 to 8
    // would give 8 and fail.
    int tipRow = -1;
    for (int y = 0; y < 15; ++y) {
      if (qAlpha(arrow.pixel(leftmost, y)) > 0) tipRow = y;
    }
    QCOMPARE(tipRow, 7);
    QVERIFY(leftmost <= 2);
  }

  void toolbarDocksAnywhereAndFloats() {
    FrameRig rig;
    rig.showFitted();
    QToolBar* bar = rig.frame.toolBar();
    QCOMPARE(rig.frame.toolBarArea(bar), Qt::TopToolBarArea);
    QVERIFY(bar->isMovable());
    QVERIFY(bar->isFloatable());
    QCOMPARE(bar->allowedAreas(), Qt::AllToolBarAreas);
    // Adding a bar the window already has moves it. The top area comes last, so the bar is back at
    // its starting place when its geometry is read below.
    for (Qt::ToolBarArea area :
         {Qt::LeftToolBarArea, Qt::BottomToolBarArea, Qt::RightToolBarArea, Qt::TopToolBarArea}) {
      rig.frame.addToolBar(area, bar);
      QCOMPARE(rig.frame.toolBarArea(bar), area);
    }
    // No context menu offers to hide it.
    const QPoint at = bar->geometry().center();
    // QMainWindow by default answers a context menu event over a toolbar with a popup for hiding
    // bars. The point must therefore lie on the bar, and bar->geometry() is already in the frame's
    // coordinates.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, rig.frame.mapToGlobal(at));
    QApplication::sendEvent(&rig.frame, &event);
    QVERIFY(!QApplication::activePopupWidget());
  }

  void menuHasItsTexts() {
    FrameRig rig;
    const QList<QMenu*> menus = kiravo::test::TopMenus(rig.frame);
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus[0]->title(), QStringLiteral("&Datei"));
    QCOMPARE(MenuItems(menus[0]), DocumentItems + QStringList{"&Beenden"});
    QCOMPARE(menus[1]->title(), QStringLiteral("&Bearbeiten"));
    QCOMPARE(MenuItems(menus[1]),
             (QStringList{"&Rückgänig\tCtrl+Z", "-", "&Ausscheiden\tCtrl+X", "&Kopieren\tCtrl+C",
                          "&Einfügen\tCtrl+V", "-", "&Zur letzten Tonart zurück\tAlt+Left",
                          "Akkord&folge", "Akkordfolge &abspielen\tF5"}));
    QCOMPARE(menus[2]->title(), QStringLiteral("&?"));
    QCOMPARE(MenuItems(menus[2]), (QStringList{"&Über Kiravo...", "-", "Kiravo Seite öffnen...",
                                               "Morvane Seite öffnen..."}));
  }

  void editItemsAreGreyedOthersNot() {
    FrameRig rig;
    const QList<QMenu*> menus = kiravo::test::TopMenus(rig.frame);
    for (QMenu* menu : menus) {
      for (const QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        // The clipboard's items are greyed; going back to the last key is not.
        const bool edit = menu == menus[1] && !action->text().startsWith("&Zur letzten") &&
                          !action->text().startsWith(QStringLiteral("Akkord"));
        // Exactly one of the two may be true. In the second menu that leaves undo, cut, copy and
        // paste greyed; the prefix "Akkord" exempts both "Akkord&folge" and "Akkordfolge
        // &abspielen", as their mnemonics come later in the text.
        QVERIFY2(action->isEnabled() != edit, qPrintable(action->text()));
      }
    }
  }

  void fitMakesTheClientTheFormsSize() {
    FrameRig rig;
    rig.showFitted();
    QCOMPARE(rig.clientSize(), FormSize);
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(rig.frame.minimumSize(), rig.frame.size());
    QCOMPARE(rig.frame.maximumSize(), rig.frame.size());
    const Qt::WindowFlags flags = rig.frame.windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowTitleHint);

    const QSize fitted = rig.frame.size();
    const QPoint place = rig.frame.pos();
    // A second fit must change nothing, neither size nor position, even though the size limits are
    // already in force.
    rig.frame.fitToForm();
    QCOMPARE(rig.frame.size(), fitted);
    QCOMPARE(rig.frame.pos(), place);
    QCOMPARE(rig.clientSize(), FormSize);
  }

  // The strip is made the first time "Akkordfolge" shows it, and only then; the window grows by
  // its height and shrinks back, the form keeping its size.
  void progressionStripIsMadeWhenFirstShown() {
    FrameRig rig;
    int made = 0;
    // The frame gets a factory instead of a widget, and the counter shows when and how often it is
    // called.
    rig.frame.addProgressionStrip([&made] {
      ++made;
      auto* strip = new QWidget;
      strip->setFixedHeight(40);
      return strip;
    });
    rig.showFitted();
    const QSize fitted = rig.frame.size();
    QCOMPARE(made, 0);
    QVERIFY(rig.frame.findChild<QToolBar*>(QStringLiteral("progressionBar")) == nullptr);
    QAction* show = rig.frame.commandAction(frame::ShowProgression);
    show->trigger();
    QCOMPARE(made, 1);
    QVERIFY(rig.frame.progressionStripShown());
    // The toolbar around the strip may add its own margins, so 40 is only the lower bound for the
    // growth.
    QVERIFY(rig.frame.height() >= fitted.height() + 40);
    QCOMPARE(rig.frame.width(), fitted.width());
    show->trigger();
    QVERIFY(!rig.frame.progressionStripShown());
    QCOMPARE(rig.frame.size(), fitted);
    show->trigger();
    // Showing the strip again must reuse the first one; a second factory call would make this 2.
    QCOMPARE(made, 1);
    QVERIFY(rig.frame.progressionStripShown());
    QCOMPARE(rig.clientSize(), FormSize);
  }

  void fitOnlyShrinks() {
    FrameRig rig;
    // Narrower and taller than the form needs: the fit leaves the width at 400 and cuts the height
    // until the client area is 434 high. The missing width is then reached by the horizontal
    // scroll bar.
    rig.frame.resize(400, 1000);
    rig.showFitted();
    QCOMPARE(rig.frame.width(), 400);
    QCOMPARE(rig.clientSize().height(), FormSize.height());
    QVERIFY(rig.clientSize().width() < FormSize.width());
    auto* client = qobject_cast<QScrollArea*>(rig.frame.centralWidget());
    QVERIFY(client && client->horizontalScrollBar()->isVisible());
  }

  // The toolbar at the left takes width from the form, which the fit does not give back, and
  // gives height, which the fit takes away.
  void toolbarAtTheLeftTakesRoomFromTheForm() {
    FrameRig rig;
    rig.showFitted();
    const QSize fitted = rig.frame.size();
    rig.frame.addToolBar(Qt::LeftToolBarArea, rig.frame.toolBar());
    // The main window may lay itself out again only once events are processed, so this polls
    // instead of checking at once.
    QTRY_VERIFY(rig.clientSize().height() > FormSize.height());
    rig.frame.fitToForm();
    QCOMPARE(rig.frame.width(), fitted.width());
    QVERIFY(rig.frame.height() < fitted.height());
    QTRY_COMPARE(rig.clientSize().height(), FormSize.height());
    QVERIFY(rig.clientSize().width() < FormSize.width());
  }

  void documentKeysRunTheirCommands_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("command");
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << int(frame::FileNew);
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << int(frame::FileOpen);
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(frame::FileSave);
    // Shift travels in the same number as the key: Key_S (0x53) plus SHIFT (0x02000000) is
    // 0x02000053. The test masks that bit off to get the key back and passes Shift as a modifier;
    // Ctrl is added for every row.
    QTest::newRow("Ctrl+Shift+S") << int(Qt::Key_S) + int(Qt::SHIFT) << int(frame::FileSaveAs);
  }
  void documentKeysRunTheirCommands() {
    QFETCH(int, key);
    QFETCH(int, command);
    FrameRig rig;
    rig.activate();
    QSignalSpy triggered(rig.frame.commandAction(command), &QAction::triggered);
    const bool shifted = key & int(Qt::SHIFT);
    const Qt::KeyboardModifiers shift = shifted ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::keyClick(rig.form, Qt::Key(key & ~int(Qt::SHIFT)), Qt::ControlModifier | shift);
    QCOMPARE(triggered.count(), 1);
    // The shortcut must use up the key press, so the form sees nothing of it.
    QVERIFY(rig.form->keys().isEmpty());
  }

  void idleKeysDoNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier);
    QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << int(Qt::AltModifier);
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier);
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier);
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
    QTest::newRow("F6") << int(Qt::Key_F6) << int(Qt::NoModifier);
    QTest::newRow("Shift+F6") << int(Qt::Key_F6) << int(Qt::ShiftModifier);
  }
  void idleKeysDoNothing() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FrameRig rig;
    rig.activate();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // Spying on every row of the command table catches a key that runs some unexpected command.
    // The spies sit behind unique_ptr because a QSignalSpy cannot be copied into the vector.
    for (const frame::CommandRow& row : frame::Commands) {
      spies.push_back(
          std::make_unique<QSignalSpy>(rig.frame.commandAction(row.command), &QAction::triggered));
    }
    QTest::keyClick(rig.form, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY2(rig.form->keys().isEmpty(), "the key reached the form");
    for (const auto& spy : spies) QCOMPARE(spy->count(), 0);
    QVERIFY(rig.frame.isVisible());
    // An ordinary key still reaches the form.
    QTest::keyClick(rig.form, Qt::Key_A);
    // This also shows that the form does record keys, so the empty list above was not empty for
    // lack of recording.
    QCOMPARE(rig.form->keys().size(), 1);
  }

  // The last files stand between two lines, numbered, the home folder shortened; none, no lines.
  void recentFilesShowBelowTheDocumentItems() {
    FrameRig rig;
    const QString home = QDir::homePath();
    // The home path is read at run time, so the expected "~" holds for any user. The ampersand in
    // the file name must come out doubled, or the menu would take it as a mnemonic.
    rig.frame.setRecentFiles({home + "/Lieder/A&B.kiravo", "/srv/proben/blues.kiravo"});
    QMenu* file = kiravo::test::TopMenus(rig.frame)[0];
    const QStringList expected = DocumentItems + QStringList{"&1 ~/Lieder/A&&B.kiravo",
                                                             "&2 /srv/proben/blues.kiravo", "-",
                                                             "&Beenden"};
    QCOMPARE(MenuItems(file), expected);
    QSignalSpy second(rig.frame.commandAction(frame::FileRecent2), &QAction::triggered);
    // trigger() emits nothing on a disabled action, so the count of 1 also shows that the entry is
    // enabled.
    rig.frame.commandAction(frame::FileRecent2)->trigger();
    QCOMPARE(second.count(), 1);
    // An empty list must remove the entries together with their closing separator, leaving a
    // single line above "&Beenden".
    rig.frame.setRecentFiles({});
    QCOMPARE(MenuItems(file), DocumentItems + QStringList{"&Beenden"});
  }

  // Under a session manager New, Open, Save As and the last files are gone, keys and all; Save
  // stays.
  void sessionHidesNewOpenSaveAsAndTheLastFiles() {
    FrameRig rig;
    rig.frame.setRecentFiles({"/srv/proben/blues.kiravo"});
    // Set after the recent files, so entries that are already in the menu must disappear too.
    rig.frame.setSessionManaged(true);
    rig.activate();
    QCOMPARE(MenuItems(kiravo::test::TopMenus(rig.frame)[0]),
             (QStringList{"&Speichern\tCtrl+S", "-", "Als &MIDI-Datei exportieren...\tCtrl+E", "-",
                          "&Einstellungen...", "-", "&Beenden"}));
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (frame::Command command : {frame::FileNew, frame::FileOpen, frame::FileSaveAs}) {
      spies.push_back(std::make_unique<QSignalSpy>(rig.frame.commandAction(command),
                                                   &QAction::triggered));
    }
    // Both Ctrl+Shift+S and Ctrl+S are pressed below, and a count of exactly 1 shows that the
    // shifted key does not fall back to Save once Save As is hidden.
    QSignalSpy save(rig.frame.commandAction(frame::FileSave), &QAction::triggered);
    QTest::keyClick(rig.form, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(rig.form, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(rig.form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(rig.form, Qt::Key_S, Qt::ControlModifier);
    for (const auto& spy : spies) QCOMPARE(spy->count(), 0);
    QCOMPARE(save.count(), 1);
  }

  void closingNeverAsks() {
    FrameRig rig;
    rig.showFitted();
    rig.frame.setDocumentTitle(QStringLiteral("lied.txt"));
    // A modal question run with its own event loop would hold up this call, so reaching the next
    // line already means that nothing waited for an answer.
    rig.frame.commandAction(frame::AppExit)->trigger();
    QVERIFY(!rig.frame.isVisible());
    QVERIFY(!QApplication::activeModalWidget());
  }

  void pageCommandsOpenTheirAddresses() {
    FrameRig rig;
    // Must exist before the commands are triggered, since its list is compared below. The
    // comparison covers order as well: the product page first, then the maker's.
    kiravo::test::UrlCatcher catcher({QStringLiteral("http"), QStringLiteral("https")});
    rig.frame.commandAction(frame::ProductPage)->trigger();
    rig.frame.commandAction(frame::MakerPage)->trigger();
    QCOMPARE(catcher.urls(), (QList<QUrl>{QUrl(QStringLiteral("https://kiravo.example.org/")),
                                          QUrl(QStringLiteral("https://morvane.example.org/"))}));
    QVERIFY(kiravo::test::FilesInSettingsFolder().isEmpty());
  }
};

// Supplies main() with a QApplication and runs the test class. The moc include after it is needed
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
