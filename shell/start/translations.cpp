/*
 * Keeps at most one translator for the chosen language: the program's own for English, Qt's for
 * German. Install hands it to the application object and the destructor takes it out again.
 * TranslatedBoardWords looks its words up through whatever is installed at that moment, so it
 * gives English only after Install.
 */
#include "shell/start/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "shell/form/qt_text.h"

// Kiravo's resources live in a static library: their registration is asked for by name.
static void InitTranslationResources() { Q_INIT_RESOURCE(kiravo_translations); }

namespace kiravo {

Translations::Translations(UiLanguage language) {
  InitTranslationResources();
  const QLocale locale(language == UiLanguage::English ? QLocale::English : QLocale::German);
  if (language == UiLanguage::English) {
    kiravo_ = std::make_unique<QTranslator>();
    loaded_ = kiravo_->load(QString::fromLatin1(EnglishTranslationResource));
    // With the translator dropped, Install has nothing to put in place and the texts stay German.
    if (!loaded_) kiravo_.reset();
  }
  // Qt speaks English by itself.
  if (language == UiLanguage::German) {
    qt_ = std::make_unique<QTranslator>();
    if (!qt_->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      // This does not touch loaded_: without the qtbase file only Qt's own texts stay English.
      qt_.reset();
    }
  }
}

Translations::~Translations() {
  if (!installed_) return;
  if (kiravo_) QCoreApplication::removeTranslator(kiravo_.get());
  if (qt_) QCoreApplication::removeTranslator(qt_.get());
}

void Translations::Install() {
  if (installed_) return;
  if (qt_) QCoreApplication::installTranslator(qt_.get());
  if (kiravo_) QCoreApplication::installTranslator(kiravo_.get());
  installed_ = true;
}

BoardWords TranslatedBoardWords() {
  const auto translated = [](const std::string& german) { return RoomText(german).toStdString(); };
  const BoardWords german;
  BoardWords words{{translated(german.chords.major), translated(german.chords.minor)},
                   translated(german.majorLabel),
                   translated(german.minorLabel),
                   german.scaleKinds};
  // The kinds were copied in German above and are replaced here in place, so their number and
  // order stay.
  for (std::string& kind : words.scaleKinds) kind = translated(kind);
  return words;
}

}  // namespace kiravo
