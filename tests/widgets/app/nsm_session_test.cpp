// Kiravo in an NSM session, with the session manager played by liblo over UDP: joining names the
// MIDI clients, open shows the session's board, edits report dirty, save writes the folder, and
// the menu and the user's settings are as a session wants them.
#include <unistd.h>

#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "app_rig.h"
#include "frame_test_support.h"
#include "shell/form/information_line.h"
#include "shell/app/main_frame_tables.h"
#include "shell/app/session_link.h"
#include "tests/support/fake_nsm_server.h"

using kiravo::test::AppRig;
using kiravo::test::Contents;
using kiravo::test::FakeNsmServer;
using kiravo::test::Write;
using Args = std::vector<FakeNsmServer::Argument>;
namespace ids = kiravo::ids;

namespace {

const QByteArray SessionBoard =
    "kiravo-board 1\n"
    "key = E\n"
    "scale = natural-minor\n"
    "chord-type.dominant-left = 4\n"
    "channel = 6\n"
    "note-names = german\n";

QStringList Paths(const FakeNsmServer& server) {
  QStringList paths;
  for (const auto& message : server.ReceivedMessages())
    paths << QString::fromStdString(message.path);
  return paths;
}

// Receives on the server side while the event loop runs the client.
bool Await(FakeNsmServer& server, std::size_t count) {
  for (int i = 0; i < 250 && server.ReceivedMessages().size() < count; ++i) {
    QTest::qWait(10);
    server.WaitFor(count, std::chrono::milliseconds(10));
  }
  return server.ReceivedMessages().size() >= count;
}

}  // namespace

class NsmSessionTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    kiravo::test::UseTestSettingsFolder();
    folder_ = std::make_unique<QTemporaryDir>();
    server_ = std::make_unique<FakeNsmServer>();
    QVERIFY(server_->Ok());
    qputenv("NSM_URL", server_->Url().c_str());
  }
  void cleanup() { qunsetenv("NSM_URL"); }

 private:
  // Joins while the session manager, on a thread of its own, answers the announce with these
  // messages.
  std::optional<kiravo::SessionStart> join(std::vector<std::pair<const char*, Args>> answers) {
    std::thread manager([this, answers] {
      if (!server_->WaitFor(1)) return;
      for (const auto& [path, arguments] : answers) server_->Send(path, arguments);
    });
    std::optional<kiravo::SessionStart> session = kiravo::JoinSession(std::chrono::seconds(5));
    manager.join();
    return session;
  }
  // Kiravo started in the session that the join gave.
  std::unique_ptr<AppRig> startIn(kiravo::SessionStart& session) {
    auto rig = std::make_unique<AppRig>(kiravo::CommandLine{}, false);
    rig->app->joinSession(std::move(session.link));
    rig->ok = rig->app->start({});
    return rig;
  }

 private slots:

  // Kiravo announces itself and waits for the open, whose client id names its MIDI clients.
  void joiningWaitsForTheOpenAndTakesItsName() {
    const std::string path = folder_->filePath("Kiravo.nKRVO").toStdString();
    std::optional<kiravo::SessionStart> session =
        join({{"/reply", {"/nsm/server/announce", "Hallo", "Test-NSM", ":server-control:"}},
              {"/nsm/client/open", {path, "Probe", "Kiravo.nKRVO"}}});
    QVERIFY(session);
    QCOMPARE(session->clientName, QStringLiteral("Kiravo.nKRVO"));
    const auto& announce = server_->ReceivedMessages().front();
    QCOMPARE(announce.path, std::string("/nsm/server/announce"));
    QCOMPARE(std::get<std::string>(announce.arguments[0]), std::string("Kiravo"));
    QCOMPARE(std::get<std::string>(announce.arguments[1]), std::string(":dirty:message:"));
    QCOMPARE(std::get<int>(announce.arguments[5]), int(QCoreApplication::applicationPid()));
  }

  void withoutNsmUrlThereIsNoSession() {
    qunsetenv("NSM_URL");
    QVERIFY(!kiravo::JoinSession(std::chrono::milliseconds(100)));
  }

  void aRefusalLeavesKiravoOnItsOwn() {
    QVERIFY(!join({{"/error", {"/nsm/server/announce", -2, "Zu alt"}}}));
  }

  // The whole exchange: open with a board in the folder, an edit, save, and the files written.
  void openEditSaveThroughTheSession() {
    const QString path = folder_->filePath("Kiravo.nKRVO");
    QDir().mkpath(path);
    Write(path + "/board.kiravo", SessionBoard);
    std::optional<kiravo::SessionStart> session =
        join({{"/reply", {"/nsm/server/announce", "Hallo", "Test-NSM", ""}},
              {"/nsm/client/open", {path.toStdString(), "Probe", "Kiravo.nKRVO"}}});
    QVERIFY(session);
    const std::unique_ptr<AppRig> started = startIn(*session);
    AppRig& rig = *started;
    QVERIFY(rig.ok);
    rig.activate();
    // The open is answered once its board shows.
    QVERIFY(Await(*server_, 3));
    QCOMPARE(server_->ReceivedMessages()[1].path, std::string("/nsm/client/is_clean"));
    QCOMPARE(server_->ReceivedMessages()[2].arguments, (Args{"/nsm/client/open", "Brett geladen"}));
    QCOMPARE(rig.keyRow(), 4);
    QCOMPARE(rig.selection(ids::ScaleKind), 1);
    QCOMPARE(rig.selection(ids::DominantLeftChordType), 4);
    QCOMPARE(rig.selection(ids::MidiChannel), 5);
    QCOMPARE(rig.app->preferences().value().noteNames, kiravo::NoteNaming::German);
    QCOMPARE(rig.caption(), QStringLiteral("Probe - Kiravo"));

    // New, Open, Save As and the last files are gone; Save, the export and the preferences stay.
    QStringList items;
    for (QAction* action : kiravo::test::TopMenus(rig.frame())[0]->actions()) {
      if (action->isVisible() && !action->isSeparator()) items << action->text();
    }
    QCOMPARE(items, (QStringList{"&Speichern\tCtrl+S", "Als &MIDI-Datei exportieren...\tCtrl+E",
                                 "&Einstellungen...", "&Beenden"}));

    rig.chooseKey(7);
    QVERIFY(Await(*server_, 4));
    QCOMPARE(server_->ReceivedMessages()[3].path, std::string("/nsm/client/is_dirty"));
    rig.chooseKey(4);  // back as saved: clean again
    QVERIFY(Await(*server_, 5));
    QCOMPARE(server_->ReceivedMessages()[4].path, std::string("/nsm/client/is_clean"));
    rig.chooseKey(9);
    QVERIFY(Await(*server_, 6));

    server_->Send("/nsm/client/save", {});
    QVERIFY(Await(*server_, 8));
    QCOMPARE(Paths(*server_)[6], QStringLiteral("/nsm/client/is_clean"));
    QCOMPARE(server_->ReceivedMessages()[7].arguments,
             (Args{"/nsm/client/save", "Brett gespeichert"}));
    const QByteArray saved = Contents(path + "/board.kiravo");
    QVERIFY2(saved.startsWith("kiravo-board 1\nkey = A\nscale = natural-minor\n"),
             saved.constData());
    QVERIFY(saved.contains("\nchord-type.dominant-left = 4\n"));
    QVERIFY(saved.contains("\nchannel = 6\n"));
    QVERIFY(saved.endsWith("\nnote-names = german\n"));
    QVERIFY(Contents(path + "/preferences").startsWith("kiravo-preferences 1\n"));
    QVERIFY(Contents(path + "/preferences").contains("\nnote-names = german\n"));

    // Ctrl+S saves into the session too; quitting writes nothing of the user's own.
    rig.chooseKey(2);
    QVERIFY(Await(*server_, 9));
    rig.press(Qt::Key_S);
    QVERIFY(Await(*server_, 10));
    QCOMPARE(Paths(*server_)[9], QStringLiteral("/nsm/client/is_clean"));
    QVERIFY(Contents(path + "/board.kiravo").contains("\nkey = D\n"));
    QVERIFY(rig.dialogs->errors.isEmpty());
    rig.quit();
    QCOMPARE(kiravo::test::FilesInSettingsFolder(), QStringList());
  }

  // The session's folder is used under exactly the bytes the server sent, UTF-8 or not.
  void aFolderNameThatIsNoUtf8IsUsedAsItIs() {
    const QByteArray path = QFile::encodeName(folder_->path()) + "/Lied-\xff\xfe/Kiravo.nX";
    std::optional<kiravo::SessionStart> session =
        join({{"/nsm/client/open", {path.toStdString(), "Lied", "Kiravo.nX"}}});
    QVERIFY(session);
    const std::unique_ptr<AppRig> started = startIn(*session);
    AppRig& rig = *started;
    QVERIFY(rig.ok);
    QVERIFY(Await(*server_, 3));
    QCOMPARE(server_->ReceivedMessages()[2].arguments, (Args{"/nsm/client/open", "Brett geladen"}));
    server_->Send("/nsm/client/save", {});
    QVERIFY(Await(*server_, 4));
    QCOMPARE(server_->ReceivedMessages().back().arguments,
             (Args{"/nsm/client/save", "Brett gespeichert"}));
    QVERIFY(::access((path + "/board.kiravo").constData(), F_OK) == 0);
    QVERIFY(::access((path + "/preferences").constData(), F_OK) == 0);
    // Nothing under the name the bytes read as text.
    QVERIFY(!QFileInfo::exists(QString::fromUtf8(path)));
    rig.quit();
    // Qt cannot remove them by their text.
    for (const char* file : {"/board.kiravo", "/preferences"}) ::unlink((path + file).constData());
    ::rmdir(path.constData());
    ::rmdir(path.left(path.lastIndexOf('/')).constData());
  }

  // A folder the session cannot have is answered with an error, and nothing changes.
  void anOpenThatCannotBeCarriedOutIsAnsweredWithAnError() {
    std::optional<kiravo::SessionStart> session =
        join({{"/nsm/client/open", {"relativ/Kiravo.nX", "Probe", "Kiravo.nX"}}});
    QVERIFY(session);
    const std::unique_ptr<AppRig> started = startIn(*session);
    AppRig& rig = *started;
    QVERIFY(rig.ok);
    QVERIFY(Await(*server_, 2));
    const auto& reply = server_->ReceivedMessages()[1];
    QCOMPARE(reply.path, std::string("/error"));
    QCOMPARE(reply.arguments[0], FakeNsmServer::Argument(std::string("/nsm/client/open")));
    QCOMPARE(rig.caption(), QStringLiteral(" - Kiravo"));
    // A save before any folder is refused with the reason.
    server_->Send("/nsm/client/save", {});
    QVERIFY(Await(*server_, 3));
    QCOMPARE(server_->ReceivedMessages()[2].path, std::string("/error"));
  }

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<FakeNsmServer> server_;
};

QTEST_MAIN(NsmSessionTest)
#include "nsm_session_test.moc"
