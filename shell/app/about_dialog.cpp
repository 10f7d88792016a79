/*
 * Paints the About picture in code and shows it in a frameless modal box. AboutPicture lays down
 * the background, the keys, the name and the text lines in that order, each over the last. The
 * dialog turns the result into a label's pixmap once, in its constructor, and closes on a left
 * click or Return.
 */
#include "shell/app/about_dialog.h"

#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>

#include "res/kiravo_icon.h"
#include "shell/start/app_version.h"
#include "shell/app/open_address.h"

namespace kiravo {

namespace {

constexpr KeysDrawing AboutKeys{16, 12, 124, 176, 3, 2, 24, 100};
static_assert(AboutKeys.fits(), "white keys share the width evenly");

const QColor NameColour(107, 122, 0);  // olive green
const QString Maker = QStringLiteral("Morvane");
const QString Author = QStringLiteral("Lena Hartwig");

QFont PictureFont(int pixelSize, QFont::Weight weight) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  // Pixels rather than points, so the text keeps its place in the fixed-size picture whatever the
  // screen's resolution.
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

// The name in large letters, with a soft shadow and a horizontal motion blur behind it.
void DrawName(QPainter& painter) {
  QPainterPath name;
  name.addText(QPointF(168, 86), PictureFont(64, QFont::Bold), QStringLiteral("Kiravo"));
  painter.setPen(Qt::NoPen);
  // 25 faint copies, shifted by 3 to 7 pixels each way, add up to a soft edge; where all overlap,
  // the black reaches about 40 percent (1 - 0.98^25).
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      painter.setOpacity(0.02);
      painter.fillPath(name.translated(5 + dx, 5 + dy), Qt::black);
    }
  }
  constexpr int Trail = 22;
  for (int dx = Trail; dx >= 1; --dx) {
    // The trail fades with distance: about 0.115 at dx 1, about 0.005 at dx 22. To the right it
    // reaches only 7 pixels (22 / 3).
    painter.setOpacity(0.12 * (1.0 - double(dx) / (Trail + 1)));
    painter.fillPath(name.translated(-dx, 0), NameColour);
    if (dx <= Trail / 3) painter.fillPath(name.translated(dx, 0), NameColour);
  }
  // The painter is the caller's and draws the text lines next, so full opacity must be restored.
  painter.setOpacity(1.0);
  painter.fillPath(name, NameColour);
}

}  // namespace

QImage AboutPicture() {
  QImage image(AboutPictureSize, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient ground(0, 0, AboutPictureSize.width(), 0);
  ground.setColorAt(0.0, Qt::white);
  ground.setColorAt(0.5, Qt::white);
  ground.setColorAt(1.0, QColor(160, 160, 160));
  painter.fillRect(image.rect(), ground);

  DrawKeys(painter, AboutKeys);

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  DrawName(painter);

  painter.setPen(Qt::black);
  painter.setFont(PictureFont(13, QFont::Normal));
  const QStringList lines{VersionLine(), QStringLiteral("%1 · %2").arg(Maker, Author),
                          AuthorMailAddress()};
  int baseline = 128;
  for (const QString& line : lines) {
    painter.drawText(QPoint(172, baseline), line);
    baseline += 20;
  }
  return image;
}

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setModal(true);
  setFixedSize(AboutBoxSize);
  auto* picture = new QLabel(this);
  picture->setPixmap(QPixmap::fromImage(AboutPicture()));
  picture->setGeometry(QRect(QPoint(0, 0), AboutPictureSize));
  // Clicks on the picture reach the box.
  picture->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Centred on the screen, not on the main window.
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  // Needs the size set above, as rect() supplies the offset: on a 1920 x 1080 area, (959, 539)
  // minus (239, 100) puts the corner at (720, 439).
  if (screen) move(screen->availableGeometry().center() - rect().center());
}

void AboutDialog::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    accept();
    return;
  }
  QDialog::mousePressEvent(event);
}

void AboutDialog::keyPressEvent(QKeyEvent* event) {
  // The box has no default button for QDialog to press on these keys, so they are handled here.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  QDialog::keyPressEvent(event);  // Escape rejects
}

}  // namespace kiravo
