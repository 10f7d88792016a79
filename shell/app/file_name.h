// A file's name as the system spells it, with its text for messages and titles.
//
// On Linux a name is a string of bytes that need not be valid UTF-8, which a QString cannot hold:
// the command line's bytes are kept as they came, and only their text shows the replacement
// character where they are no UTF-8.
#pragma once

#include <QByteArray>
#include <QString>

namespace kiravo {

class FileName {
 public:
  FileName() = default;
  // The bytes the system gave, untouched.
  static FileName FromSystem(QByteArray bytes) { return FileName(std::move(bytes)); }
  // A name chosen in a dialog or typed as text.
  static FileName FromText(const QString& text) { return FileName(text.toUtf8()); }

  bool IsEmpty() const { return bytes_.isEmpty(); }
  // What the system calls take on Linux; UTF-8 text elsewhere.
  const QByteArray& SystemBytes() const { return bytes_; }
  // The name as text, for messages.
  QString Text() const { return QString::fromUtf8(bytes_); }
  // The last part of the name, for a title.
  QString BaseText() const;

  friend bool operator==(const FileName&, const FileName&) = default;

 private:
  explicit FileName(QByteArray bytes) : bytes_(std::move(bytes)) {}

  QByteArray bytes_;
};

}  // namespace kiravo
