/*
 * Draws the icon, three white piano keys with two black ones, as plain filled rectangles.
 * KeysRects computes them from a KeysDrawing, and both the painted image and the SVG use its
 * result, so the two share one geometry. The rectangles overlap and must be drawn in list order.
 */
#include "res/kiravo_icon.h"

#include <QPainter>

namespace kiravo {

namespace {

// Thin lines need their own drawing at small sizes: this one is laid on a 16-pixel grid, the
// large one on a 64-pixel grid.
constexpr KeysDrawing SmallIcon{0, 1, 16, 14, 1, 1, 3, 7};
// Across the width: 3 + 16 + 2 + 16 + 2 + 16 + 3 = 58, that is borders, white keys and separators.
constexpr KeysDrawing LargeIcon{3, 6, 58, 52, 3, 2, 10, 29};
constexpr int SmallGrid = 16;
constexpr int LargeGrid = 64;

static_assert(SmallIcon.fits() && LargeIcon.fits(), "white keys share the width evenly");
static_assert(SmallIcon.whiteWidth() == 4 && LargeIcon.whiteWidth() == 16);

}  // namespace

std::vector<FilledRect> KeysRects(const KeysDrawing& d) {
  const int white = d.whiteWidth();
  const int innerTop = d.y + d.border;
  // This black base comes first; the border and the separators are simply where the white keys
  // leave it showing.
  std::vector<FilledRect> rects{{QRect(d.x, d.y, d.width, d.height), Qt::black}};
  for (int i = 0; i < 3; ++i) {
    const int left = d.x + d.border + i * (white + d.separator);
    rects.push_back({QRect(left, innerTop, white, d.height - 2 * d.border), Qt::white});
  }
  for (int i = 0; i < 2; ++i) {
    const int separatorLeft = d.x + d.border + (i + 1) * white + i * d.separator;
    // Centres the black key on its separator. In the large drawing the first separator starts at 3
    // + 3 + 16 = 22, so the key starts at 22 - 4 = 18 and reaches 4 past it on both sides.
    const int left = separatorLeft - (d.blackWidth - d.separator) / 2;
    rects.push_back({QRect(left, innerTop, d.blackWidth, d.blackHeight), Qt::black});
  }
  return rects;
}

void DrawKeys(QPainter& painter, const KeysDrawing& drawing) {
  for (const FilledRect& r : KeysRects(drawing)) painter.fillRect(r.rect, r.colour);
}

QImage KiravoIcon(int size) {
  // Sizes 16, 32 and 48 use the small drawing and multiples of 64 the large one; another size,
  // such as 20, gives a null image, because only whole-number scaling keeps the edges on pixels.
  const bool small = size % SmallGrid == 0 && size <= 3 * SmallGrid;
  const bool large = size % LargeGrid == 0;
  if (size <= 0 || (!small && !large)) return {};
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  DrawKeys(painter,
           small ? SmallIcon.scaled(size / SmallGrid) : LargeIcon.scaled(size / LargeGrid));
  return image;
}

QByteArray KiravoIconSvg() {
  QByteArray svg = QByteArrayLiteral(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
      "viewBox=\"0 0 64 64\">\n");
  for (const FilledRect& r : KeysRects(LargeIcon)) {
    svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
               .arg(r.rect.x())
               .arg(r.rect.y())
               .arg(r.rect.width())
               .arg(r.rect.height())
               .arg(r.colour.name())
               .toUtf8();
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace kiravo
