#include "shell/app/file_io.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>

#if defined(Q_OS_UNIX)
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <random>
#include <string_view>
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
const char* const ReadOnlyFile = QT_TRANSLATE_NOOP("FileIo", "Sie ist schreibgeschützt.");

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

// Kiravo's temporary files: ".kiravo-" and up to 16 hexadecimal digits, then ".tmp".
constexpr char TemporaryPrefix[] = ".kiravo-";
constexpr char TemporarySuffix[] = ".tmp";

bool IsTemporaryName(const char* name) {
  const std::string_view text(name);
  const std::string_view prefix(TemporaryPrefix);
  const std::string_view suffix(TemporarySuffix);
  if (!text.starts_with(prefix) || !text.ends_with(suffix)) return false;
  const std::string_view digits =
      text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
  if (digits.empty() || digits.size() > 16) return false;
  for (const char c : digits) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// A new file beside the target, created with the permissions new files get and locked while
// it is written, so that another save into the folder sees it is no leftover; -1 on failure.
int CreateTemporary(const QByteArray& folder, QByteArray& temporary) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = folder + "/" + TemporaryPrefix + QByteArray::number(random(), 16) +
                TemporarySuffix;
    const int fd =
        ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Removes what a save that was cut short (a kill, a power cut) left in the folder: plain files
// of Kiravo's temporary pattern that no running save holds locked.
void RemoveLeftoverTemporaries(const QByteArray& folder) {
  const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return;
  DIR* entries = ::fdopendir(folderFd);
  if (!entries) {
    ::close(folderFd);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    const int fd = ::openat(folderFd, entry->d_name,
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(entries);
}

// The name a write lands on: symbolic links are followed, also one whose file does not exist
// yet, which is then created where it points. Empty, with errno, for a chain of links that
// does not end.
QByteArray FollowLinks(QByteArray path) {
  for (int step = 0; step < 40; ++step) {
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    QByteArray target(qsizetype(status.st_size > 0 ? status.st_size : PATH_MAX), '\0');
    const ssize_t length = ::readlink(path.constData(), target.data(), std::size_t(target.size()));
    if (length < 0) return {};
    target.truncate(qsizetype(length));
    path = target.startsWith('/') ? target : FolderOf(path) + "/" + target;
  }
  errno = ELOOP;
  return {};
}

// Whether the user may replace the file. A file whose mode allows no writing at all is
// read-only even for the administrator, as a shell's redirection with noclobber treats it.
QString WriteProblem(const QByteArray& path, const struct stat& status) {
  if ((status.st_mode & 0222) == 0) return Text(ReadOnlyFile);
  if (::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0)
    return Reason(errno, Use::Writing);
  return {};
}

// The rename is lasting only once the folder's entry is on the disk.
void SyncFolder(const QByteArray& folder) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // some file systems cannot sync a folder; the file itself is synced already
  ::close(fd);
}

#endif

}  // namespace

QString FileName::BaseText() const { return QFileInfo(Text()).fileName(); }

QString MissingFileReason() { return Text(Missing); }

#if defined(Q_OS_UNIX)

QString ReadProblem(const FileName& name) {
  QString reason;
  const int fd = OpenPlainFile(name, reason);
  if (fd >= 0) ::close(fd);
  return reason;
}

bool MakeFolder(const FileName& name) {
  const QByteArray& path = name.SystemBytes();
  if (path.isEmpty()) return false;
  for (qsizetype end = path.indexOf('/', 1); ; end = path.indexOf('/', end + 1)) {
    const QByteArray part = end < 0 ? path : path.left(end);
    if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST) return false;
    if (end < 0) break;
  }
  struct stat status {};
  return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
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
  if (name.SystemBytes().isEmpty()) return Fail(reason, Reason(ENOENT, Use::Writing));
  const QByteArray target = FollowLinks(name.SystemBytes());
  if (target.isEmpty()) return Fail(reason, Reason(errno, Use::Writing));
  struct stat status {};
  const bool exists = ::stat(target.constData(), &status) == 0;
  if (!exists && errno != ENOENT) return Fail(reason, Reason(errno, Use::Writing));
  if (exists) {
    if (QString problem = PlainFileProblem(status); !problem.isEmpty())
      return Fail(reason, problem);
    if (QString problem = WriteProblem(target, status); !problem.isEmpty())
      return Fail(reason, problem);
  }

  const QByteArray folder = FolderOf(target);
  RemoveLeftoverTemporaries(folder);
  QByteArray temporary;
  const int fd = CreateTemporary(folder, temporary);
  if (fd < 0) return Fail(reason, Reason(errno, Use::Writing));
  if (exists) {
    // Owner and group as far as the user may give them (the group alone, or not at all); the
    // mode after them, as a change of owner clears the set-id bits.
    if (::fchown(fd, status.st_uid, status.st_gid) != 0) {
      [[maybe_unused]] const int groupKept = ::fchown(fd, uid_t(-1), status.st_gid);
    }
    ::fchmod(fd, status.st_mode & 07777);
  }
  // Closed only after the rename: the lock marks the file as a save's own until it is in place.
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const bool renamed = written && ::rename(temporary.constData(), target.constData()) == 0;
  const int error = errno;
  ::close(fd);
  if (renamed) {
    SyncFolder(folder);
    return true;
  }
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

bool MakeFolder(const FileName& name) { return !name.IsEmpty() && QDir().mkpath(name.Text()); }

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
