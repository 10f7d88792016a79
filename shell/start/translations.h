// The interface's language: Kiravo's English texts and Qt's own for the chosen language.
#pragma once

#include <QString>
#include <QTranslator>
#include <memory>

#include "board/chord_board.h"
#include "board/storage/preferences.h"

namespace kiravo {

// The resource of Kiravo's English texts, built from res/translations/kiravo_en.ts.
inline constexpr char EnglishTranslationResource[] = ":/i18n/kiravo_en.qm";

// German, the source language, needs no translator of Kiravo's own; English loads the program's
// English texts. Qt's dialogs and buttons follow the language where Qt's translations are
// installed.
class Translations {
 public:
  explicit Translations(UiLanguage language);
  ~Translations();
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;

  // Puts the translators in place on the application object, which must exist; they come out again
  // when this object goes.
  void Install();
  // Whether Kiravo's own translator for the language could be loaded (always for German).
  bool Loaded() const { return loaded_; }

 private:
  std::unique_ptr<QTranslator> kiravo_;
  std::unique_ptr<QTranslator> qt_;
  bool loaded_ = true;
  bool installed_ = false;
};

// The board's German words as the installed translators have them.
BoardWords TranslatedBoardWords();

}  // namespace kiravo
