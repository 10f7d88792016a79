// OpenAddress hands on web and mail addresses only; the addresses come from the user's settings.
#include "shell/app/open_address.h"

#include <QSettings>
#include <QTest>

#include "frame_test_support.h"

// Feeds addresses to kiravo::OpenAddress and checks both its answer and the URLs that really went
// out, then checks where the three address getters take their values from. The settings folder is
// switched once, before the other slots, because the getters read the store that userSettingsWin
// writes to. Qt Test runs slots in the order they are declared, and userSettingsWin leaves its
// values behind, so defaultsLieUnderExampleOrg has to stay ahead of it.
class OpenAddressTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { kiravo::test::UseTestSettingsFolder(); }

  void handsOnWebAndMailAddressesOnly_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("handedOn");
    QTest::newRow("https") << "https://kiravo.example.org/" << true;
    QTest::newRow("http with path") << "http://example.org/kiravo?x=1" << true;
    QTest::newRow("upper-case scheme") << "HTTPS://example.org/" << true;
    QTest::newRow("mailto") << "mailto:lena.hartwig@example.org" << true;
    QTest::newRow("blanks around") << "  https://example.org/  " << true;
    QTest::newRow("file") << "file:///usr/bin/xterm" << false;
    QTest::newRow("plain path") << "/usr/bin/xterm" << false;
    QTest::newRow("program name") << "xterm" << false;
    QTest::newRow("ftp") << "ftp://example.org/" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("own scheme") << "kiravo-run:anything" << false;
    // The scheme alone is not enough: this parses as http with an empty host and the path
    // /etc/passwd, and must be refused.
    QTest::newRow("http without host") << "http:///etc/passwd" << false;
    QTest::newRow("mailto without address") << "mailto:" << false;
    QTest::newRow("empty") << "" << false;
  }
  void handsOnWebAndMailAddressesOnly() {
    QFETCH(QString, address);
    QFETCH(bool, handedOn);
    // The refused schemes are caught as well, so that a wrongly opened file: or ftp: address is
    // counted in urls().
    const QStringList schemes{"http", "https", "mailto", "file", "ftp", "javascript", "kiravo-run"};
    kiravo::test::UrlCatcher catcher(schemes);
    QCOMPARE(kiravo::OpenAddress(address), handedOn);
    QCOMPARE(catcher.urls().size(), handedOn ? 1 : 0);
    if (handedOn) QCOMPARE(catcher.urls().first(), QUrl(address.trimmed()));
  }

  void defaultsLieUnderExampleOrg() {
    QCOMPARE(kiravo::ProductPageAddress(), QStringLiteral("https://kiravo.example.org/"));
    QCOMPARE(kiravo::MakerPageAddress(), QStringLiteral("https://morvane.example.org/"));
    QCOMPARE(kiravo::AuthorMailAddress(), QStringLiteral("lena.hartwig@example.org"));
    QVERIFY2(kiravo::test::FilesInSettingsFolder().isEmpty(), "reading wrote to the profile");
  }

  void userSettingsWin() {
    {
      // The block ends before the getters are called, as the destructor of QSettings writes out
      // pending changes.
      QSettings settings(QStringLiteral("Local AppWizard-Generated Applications"),
                         QStringLiteral("Kiravo"));
      settings.setValue(QStringLiteral("ProductPageAddress"), QStringLiteral("https://a.example/"));
      settings.setValue(QStringLiteral("MakerPageAddress"), QStringLiteral("https://b.example/"));
      settings.setValue(QStringLiteral("AuthorMailAddress"), QStringLiteral("c@d.example"));
    }
    QCOMPARE(kiravo::ProductPageAddress(), QStringLiteral("https://a.example/"));
    QCOMPARE(kiravo::MakerPageAddress(), QStringLiteral("https://b.example/"));
    QCOMPARE(kiravo::AuthorMailAddress(), QStringLiteral("c@d.example"));
    // A setting that names a program is read, but never handed on.
    {
      QSettings settings(QStringLiteral("Local AppWizard-Generated Applications"),
                         QStringLiteral("Kiravo"));
      settings.setValue(QStringLiteral("ProductPageAddress"), QStringLiteral("/usr/bin/xterm"));
      settings.setValue(QStringLiteral("MakerPageAddress"), QString());
    }
    // With file caught too, a path turned into a file URL on its way out would show up here.
    kiravo::test::UrlCatcher catcher({QStringLiteral("file"), QStringLiteral("https")});
    QVERIFY(!kiravo::OpenAddress(kiravo::ProductPageAddress()));
    QVERIFY(catcher.urls().isEmpty());
    // An empty setting counts as none.
    QCOMPARE(kiravo::MakerPageAddress(), QStringLiteral("https://morvane.example.org/"));
  }
};

QTEST_MAIN(OpenAddressTest)
#include "open_address_test.moc"
