// Writes sample keyboard pictures and the three images as PNG files into a folder, for looking at.
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>
#include <string_view>

#include "keyboard/buffer_surface.h"
#include "keyboard/keyboard_images.h"
#include "keyboard/keyboard_picture.h"
#include "keyboard/qimage_conversion.h"

namespace {

// Written paths go to standard output and failures to standard error, so the list of files can be
// captured separately.
bool Save(const kiravo::RgbImage& image, const QDir& folder, const char* name) {
  const QString path = folder.filePath(QString::fromLatin1(name));
  if (!kiravo::ToQImage(image).save(path, "PNG")) {
    std::fprintf(stderr, "Kann %s nicht schreiben\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// The frame is drawn after the keyboard and so covers it; its two rings lie one and two pixels
// inside the picture's edge. The image is returned as a copy because the surface ends with this
// call.
kiravo::RgbImage Picture(std::string_view letters, std::string_view flags, bool framed) {
  kiravo::BufferSurface surface(kiravo::KeyboardPictureWidth, kiravo::KeyboardPictureHeight);
  kiravo::DrawKeyboard(surface, 0, 0, letters, flags);
  if (framed) {
    kiravo::DrawRedFrame(surface,
                         {0, 0, kiravo::KeyboardPictureWidth, kiravo::KeyboardPictureHeight});
  }
  return surface.Image();
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 means wrong usage, 1 a folder or file that could not be written.
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: %s ZIELORDNER\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // Creates missing parent folders too, and succeeds if the folder already exists.
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "Kann den Ordner %s nicht anlegen\n", argv[1]);
    return 1;
  }
  // The && chain stops at the first failure, leaving earlier files in place. In "fac" with "001"
  // the third flag moves only c up an octave.
  const bool ok = Save(Picture("fac", "001", false), folder, "keyboard-fac-001.png") &&
                  Save(Picture("ceg", "000", true), folder, "keyboard-ceg-000-framed.png") &&
                  Save(kiravo::PlainImage(), folder, "plain-image.png") &&
                  Save(kiravo::WhiteMarkedImage(), folder, "white-marked-image.png") &&
                  Save(kiravo::BlackMarkedImage(), folder, "black-marked-image.png");
  return ok ? 0 : 1;
}
