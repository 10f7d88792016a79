/*
 * Checks an address by its scheme before passing it to the desktop, and reads the product, maker
 * and mail addresses from the settings, with a default for each.
 */
#include "shell/app/open_address.h"

#include <QDesktopServices>
#include <QUrl>

#include "shell/app/app_settings.h"
#include "shell/start/kiravo_log.h"

namespace kiravo {

namespace {

bool MayHandOn(const QUrl& url) {
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
    return !url.host().isEmpty();
  // A mailto URL has no host; the recipient is in its path, so "mailto:" alone is refused.
  if (scheme == QLatin1String("mailto")) return !url.path().isEmpty();
  return false;
}

}  // namespace

bool OpenAddress(const QString& address) {
  // StrictMode makes a malformed address invalid instead of repairing it. Text without a scheme is
  // refused as well.
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  if (!MayHandOn(url)) {
    qCDebug(kiravoLog) << "not handed to the desktop:" << address;
    return false;
  }
  return QDesktopServices::openUrl(url);
}

QString ProductPageAddress() {
  return ReadSetting(QStringLiteral("ProductPageAddress"),
                     QStringLiteral("https://kiravo.example.org/"));
}

QString MakerPageAddress() {
  return ReadSetting(QStringLiteral("MakerPageAddress"),
                     QStringLiteral("https://morvane.example.org/"));
}

QString AuthorMailAddress() {
  return ReadSetting(QStringLiteral("AuthorMailAddress"),
                     QStringLiteral("lena.hartwig@example.org"));
}

}  // namespace kiravo
