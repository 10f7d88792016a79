#include "shell/form/form_pictures.h"

#include <QString>

// The resources live in the static shell library, so nothing would pull them in by itself.
static void InitFormResources() { Q_INIT_RESOURCE(kiravo_form); }

namespace kiravo {

namespace {

// Both cursors keep their hot spot at the top left corner, not at the fingertip.
QCursor CursorFrom(const QString& path) { return QCursor(QPixmap(path), 0, 0); }

}  // namespace

FormPictures FormPictures::Load() {
  InitFormResources();
  return {CursorFrom(QStringLiteral(":/form/hand.xpm")),
          CursorFrom(QStringLiteral(":/form/pressing-hand.xpm")),
          QPixmap(QStringLiteral(":/form/back-arrow.xpm"))};
}

}  // namespace kiravo
