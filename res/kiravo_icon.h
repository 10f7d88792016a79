// Kiravo's picture of three white piano keys with two black keys between them, in any size.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <array>
#include <vector>

class QPainter;

namespace kiravo {

// Proportions of one drawing, in pixels; the three white keys share the inner width evenly.
struct KeysDrawing {
  int x, y, width, height;  // outer edge of the black outline
  int border;               // thickness of the outline
  int separator;            // black line between two white keys
  int blackWidth;           // black keys stand centred on the separators
  int blackHeight;          // from the inner top edge down

  constexpr int whiteWidth() const { return (width - 2 * border - 2 * separator) / 3; }
  constexpr bool fits() const {
    return (width - 2 * border - 2 * separator) % 3 == 0 && (blackWidth - separator) % 2 == 0 &&
           blackHeight < height - 2 * border;
  }
  constexpr KeysDrawing scaled(int factor) const {
    return {x * factor,      y * factor,         width * factor,      height * factor,
            border * factor, separator * factor, blackWidth * factor, blackHeight * factor};
  }
};

struct FilledRect {
  QRect rect;
  QColor colour;
};

// The rectangles of a drawing, painted in order: the black ground, the white keys, the black keys.
std::vector<FilledRect> KeysRects(const KeysDrawing& drawing);
void DrawKeys(QPainter& painter, const KeysDrawing& drawing);

// The sizes the desktop asks for; each is drawn on a whole-pixel grid, so none is blurred.
inline constexpr std::array<int, 6> KiravoIconSizes{16, 32, 48, 64, 128, 256};

// The program's icon, size x size pixels on a transparent ground; a null image for other sizes.
QImage KiravoIcon(int size);
// The scalable icon as SVG text, the drawing of the large sizes.
QByteArray KiravoIconSvg();

}  // namespace kiravo
