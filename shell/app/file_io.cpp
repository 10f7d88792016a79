#include "shell/app/file_io.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#else
#include <QDir>
#include <QSaveFile>
#endif

namespace kiravo {

namespace {

constexpr char Context[] = "FileIo";

QString Text(const char* text) { return QCoreApplication::translate(Context, text); }

const char* const Missing = QT_TRANSLATE_NOOP("FileIo", "Sie existiert nicht.");
const char* const Denied = QT_TRANSLATE_NOOP("FileIo", "Der Zugriff ist nicht erlaubt.");
const char* const Folder = QT_TRANSLATE_NOOP("FileIo", "Das ist ein Ordner.");
const char* const NotPlain = QT_TRANSLATE_NOOP("FileIo", "Das ist keine gewöhnliche Datei.");
const char* const Unreadable = QT_TRANSLATE_NOOP("FileIo", "Sie lässt sich nicht lesen.");
const char* const Unwritable = QT_TRANSLATE_NOOP("FileIo", "Sie lässt sich nicht schreiben.");
const char* const NoFolder = QT_TRANSLATE_NOOP("FileIo", "Den Ordner gibt es nicht.");

#if defined(Q_OS_UNIX)

// Format: error number, the reason when reading, the reason when writing
struct ErrorRow {
  int error;
  const char* reading;
  const char* writing;
};
const std::array<ErrorRow, 10> ErrorReasons{{
    {ENOENT, Missing, NoFolder},
    {ENOTDIR, Missing, NoFolder},
    {EACCES, Denied, Denied},
    {EPERM, Denied, Denied},
    {EISDIR, Folder, Folder},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("FileIo", "Der Name ist zu lang."),
     QT_TRANSLATE_NOOP("FileIo", "Der Name ist zu lang.")},
    {ELOOP, QT_TRANSLATE_NOOP("FileIo", "Der Name führt im Kreis."),
     QT_TRANSLATE_NOOP("FileIo", "Der Name führt im Kreis.")},
    {EROFS, Unreadable, QT_TRANSLATE_NOOP("FileIo", "Der Datenträger ist schreibgeschützt.")},
    {ENOSPC, Unreadable, QT_TRANSLATE_NOOP("FileIo", "Der Datenträger ist voll.")},
    {EDQUOT, Unreadable, QT_TRANSLATE_NOOP("FileIo", "Der Speicherplatz des Benutzers ist voll.")},
}};

enum class Use { Reading, Writing };

QString Reason(int error, Use use) {
  for (const ErrorRow& row : ErrorReasons) {
    if (row.error == error) return Text(use == Use::Reading ? row.reading : row.writing);
  }
  return Text(use == Use::Reading ? Unreadable : Unwritable);
}

// A plain file, or the reason it is not one.
QString PlainFileProblem(const struct stat& status) {
  if (S_ISDIR(status.st_mode)) return Text(Folder);
  if (!S_ISREG(status.st_mode)) return Text(NotPlain);
  return {};
}

bool Fail(QString* reason, QString text) {
  if (reason) *reason = std::move(text);
  return false;
}

// The file descriptor of the plain file, open for reading, or -1 with the reason.
int OpenPlainFile(const FileName& name, QString& reason) {
  const QByteArray& path = name.SystemBytes();
  struct stat status {};
  // Looked at before it is opened: opening a device can do something of its own.
  if (path.isEmpty()) {
    reason = Text(Missing);
    return -1;
  }
  if (::stat(path.constData(), &status) != 0) {
    reason = Reason(errno, Use::Reading);
    return -1;
  }
  reason = PlainFileProblem(status);
  if (!reason.isEmpty()) return -1;
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    reason = Reason(errno, Use::Reading);
    return -1;
  }
  // It may have been replaced since it was looked at.
  if (::fstat(fd, &status) != 0 || !PlainFileProblem(status).isEmpty()) {
    ::close(fd);
    reason = Text(NotPlain);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// The folder part of a path, "." when it has none.
QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return QByteArrayLiteral(".");
  if (slash == 0) return QByteArrayLiteral("/");
  return path.left(slash);
}

bool WriteAll(int fd, QByteArrayView bytes) {
  const char* data = bytes.data();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, static_cast<std::size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= written;
  }
  return true;
}

// A new file beside the target, created with the permissions new files get; -1 on failure.
int CreateTemporary(const QByteArray& folder, QByteArray& temporary) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = folder + "/.kiravo-" + QByteArray::number(random(), 16) + ".tmp";
    const int fd =
        ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

#endif

}  // namespace

QString FileName::BaseText() const { return QFileInfo(Text()).fileName(); }

#if defined(Q_OS_UNIX)

QString ReadProblem(const FileName& name) {
  QString reason;
  const int fd = OpenPlainFile(name, reason);
  if (fd >= 0) ::close(fd);
  return reason;
}

bool OpenForReading(const FileName& name, QFile& file, QString* reason) {
  QString problem;
  const int fd = OpenPlainFile(name, problem);
  if (fd < 0) return Fail(reason, problem);
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return Fail(reason, Text(Unreadable));
  }
  return true;
}

bool WriteWholeFile(const FileName& name, QByteArrayView bytes, QString* reason) {
  QByteArray target = name.SystemBytes();
  if (target.isEmpty()) return Fail(reason, Reason(ENOENT, Use::Writing));
  struct stat status {};
  const bool exists = ::stat(target.constData(), &status) == 0;
  if (!exists && errno != ENOENT) return Fail(reason, Reason(errno, Use::Writing));
  if (exists) {
    if (QString problem = PlainFileProblem(status); !problem.isEmpty())
      return Fail(reason, problem);
    if (char* real = ::realpath(target.constData(), nullptr)) {
      target = real;
      std::free(real);
    }
  }

  QByteArray temporary;
  const int fd = CreateTemporary(FolderOf(target), temporary);
  if (fd < 0) return Fail(reason, Reason(errno, Use::Writing));
  if (exists) ::fchmod(fd, status.st_mode & 07777);
  bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(temporary.constData(), target.constData()) == 0) return true;
  if (written) error = errno;
  ::unlink(temporary.constData());
  return Fail(reason, Reason(error, Use::Writing));
}

#else

QString ReadProblem(const FileName& name) {
  QFile file;
  QString reason;
  OpenForReading(name, file, &reason);
  return reason;
}

bool OpenForReading(const FileName& name, QFile& file, QString* reason) {
  const QFileInfo info(name.Text());
  QString problem;
  if (name.IsEmpty() || !info.exists()) {
    problem = Text(Missing);
  } else if (info.isDir()) {
    problem = Text(Folder);
  } else if (!info.isFile()) {
    problem = Text(NotPlain);
  } else {
    file.setFileName(name.Text());
    if (file.open(QIODevice::ReadOnly)) return true;
    problem = Text(info.isReadable() ? Unreadable : Denied);
  }
  if (reason) *reason = problem;
  return false;
}

bool WriteWholeFile(const FileName& name, QByteArrayView bytes, QString* reason) {
  const QFileInfo info(name.Text());
  QString problem = Text(Unwritable);
  if (info.isDir()) {
    problem = Text(Folder);
  } else if (!info.absoluteDir().exists()) {
    problem = Text(NoFolder);
  } else {
    QSaveFile file(name.Text());
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size() &&
        file.commit()) {
      return true;
    }
    if (info.exists() ? !info.isWritable() : !QFileInfo(info.absolutePath()).isWritable())
      problem = Text(Denied);
  }
  if (reason) *reason = problem;
  return false;
}

#endif

}  // namespace kiravo
