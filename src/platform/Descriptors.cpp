/*
 * Wraps POSIX descriptor calls for writing files: a move-only Descriptor closes what it owns,
 * WriteAt and CopyContent loop until every byte is through, and CreateFile makes, fills, syncs and
 * names a file. It tries an O_TMPFILE file named by LinkUnnamed first, and falls back to a
 * randomly named file beside the target only on NoUnnamedFile. Failures come back as FileStatus,
 * and a name left behind is removed only while it still leads to this call's own file.
 */
#include "platform/Descriptors.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

// The self check keeps a move into itself from closing the descriptor it still holds; the source
// is left at -1 so its destructor closes nothing.
Descriptor& Descriptor::operator=(Descriptor&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = o.fd_;
    o.fd_ = -1;
  }
  return *this;
}

QByteArray Joined(const QByteArray& folder, const QByteArray& name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

FileStatus WriteAt(int fd, const char* p, size_t size, off_t at) {
  // pwrite may write less than asked, so pointer, offset and count advance by what it wrote; an
  // interrupted call is retried.
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, p, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FileStatus::LastError();
    p += n;
    at += n;
    size -= static_cast<size_t>(n);
  }
  return FileStatus::Done();
}

FileStatus WriteAll(int fd, const QByteArray& bytes) {
  return WriteAt(fd, bytes.constData(), static_cast<size_t>(bytes.size()), 0);
}

FileStatus Sync(int fd) { return ::fsync(fd) == 0 ? FileStatus::Done() : FileStatus::LastError(); }

void SyncFolder(int folder) {
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

FileStatus CopyContent(int from, int to, off_t size) {
  char buf[64 * 1024];
  for (off_t at = 0; at < size;) {
    // Each read takes at most the 64 KiB buffer or what remains of size, and goes to the same
    // offset in to; a shorter source ends the copy early with Done.
    const ssize_t n = ::pread(from, buf, static_cast<size_t>(std::min<off_t>(sizeof buf, size - at)), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FileStatus::LastError();
    if (n == 0) break;  // it shrank
    if (FileStatus s = WriteAt(to, buf, static_cast<size_t>(n), at); !s.Ok()) return s;
    at += n;
  }
  return FileStatus::Done();
}

QByteArray TemporaryName(const QByteArray& base) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // The base is cut so that the result fits one name: with NAME_MAX at 255, 248 bytes of base, the
  // dot and six letters make 255.
  QByteArray n = base.left(NAME_MAX - 7) + '.';
  // sizeof counts the closing NUL, so bounded draws from the 62 letters only.
  for (int i = 0; i < 6; ++i) n += kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kLetters) - 1)];
  return n;
}

FileStatus NoFreeTemporaryName() {
  return FileStatus::Because(
      QStringLiteral("the %1 names tried for a temporary file beside it were all taken").arg(kNameAttempts));
}

Outcome<Descriptor> OpenUnnamed(int folder, int flags, mode_t mode) {
  Descriptor f(::openat(folder, ".", O_TMPFILE | flags | O_CLOEXEC, mode));
  if (f.Valid()) return f;
  // These errors mean the filesystem or kernel makes no unnamed file, which lets CreateFile fall
  // back; any other error is returned as the system's.
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return FileStatus::NoUnnamedFile();
  return FileStatus::LastError();
}

FileStatus LinkUnnamed(int fd, int folder, const QByteArray& name) {
  char proc[32];
  std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
  if (::linkat(AT_FDCWD, proc, folder, name.constData(), AT_SYMLINK_FOLLOW) == 0) return FileStatus::Done();
  if (errno == EEXIST) return FileStatus::System(EEXIST);
  if (::linkat(fd, "", folder, name.constData(), AT_EMPTY_PATH) == 0) return FileStatus::Done();
  return errno == EEXIST ? FileStatus::System(EEXIST) : FileStatus::NoUnnamedFile();
}

FileStatus RenameOwn(int folder, const QByteArray& from, const QByteArray& to, bool replace) {
  if (!replace && ::renameat2(folder, from.constData(), folder, to.constData(), RENAME_NOREPLACE) == 0)
    return FileStatus::Done();
  // Only the EINVAL of a filesystem without RENAME_NOREPLACE reaches the plain renameat below; any
  // other error ends here.
  if (!replace && errno != EINVAL) return FileStatus::LastError();
  return ::renameat(folder, from.constData(), folder, to.constData()) == 0 ? FileStatus::Done()
                                                                           : FileStatus::LastError();
}

void RemoveOwnName(int folder, const QByteArray& name, int fd) {
  struct stat named {};
  struct stat own {};
  // Device and inode must match the open file, and a symlink at name is examined itself, so a name
  // another process has taken over is left alone.
  if (::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &own) == 0 &&
      named.st_dev == own.st_dev && named.st_ino == own.st_ino)
    ::unlinkat(folder, name.constData(), 0);
}

namespace {

// The unnamed file, once filled, is named in one step: a new file by its own name, a
// replacement under a temporary name beside it that is then renamed over the old file.
Outcome<Descriptor> CreateUnnamed(int folder, const QByteArray& name, mode_t mode, bool replace,
                                  const std::function<FileStatus(int fd)>& fill) {
  Outcome<Descriptor> f = OpenUnnamed(folder, O_RDWR, mode);
  if (!f) return f;
  // The file is fully written and flushed before any name leads to it, so the name never shows
  // partial content.
  FileStatus s = fill(f->get());
  if (s.Ok()) s = Sync(f->get());
  if (!s.Ok()) return s;
  if (!replace) {
    s = LinkUnnamed(f->get(), folder, name);
    if (!s.Ok()) return s;
    return f;
  }
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const QByteArray temporary = TemporaryName(name);
    s = LinkUnnamed(f->get(), folder, temporary);
    // A taken temporary name only costs one of the kNameAttempts tries.
    if (s.IsError(EEXIST)) continue;
    if (!s.Ok()) return s;
    if (::renameat(folder, temporary.constData(), folder, name.constData()) == 0) return f;
    s = FileStatus::LastError();
    RemoveOwnName(folder, temporary, f->get());
    return s;
  }
  return NoFreeTemporaryName();
}

Outcome<Descriptor> CreateWithTemporaryName(int folder, const QByteArray& name, mode_t mode, bool replace,
                                            const std::function<FileStatus(int fd)>& fill) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const QByteArray temporary = TemporaryName(name);
    Descriptor f(::openat(folder, temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    // O_EXCL fails an existing name with EEXIST, so only a file this call created is filled; a
    // taken name leads to another try.
    if (!f.Valid() && errno == EEXIST) continue;
    if (!f.Valid()) return FileStatus::LastError();
    FileStatus s = fill(f.get());
    if (s.Ok()) s = Sync(f.get());
    if (s.Ok()) s = RenameOwn(folder, temporary, name, replace);
    if (!s.Ok()) {
      RemoveOwnName(folder, temporary, f.get());
      return s;
    }
    return f;
  }
  return NoFreeTemporaryName();
}

}  // namespace

Outcome<Descriptor> CreateFile(int folder, const QByteArray& name, mode_t mode, bool replace,
                               const std::function<FileStatus(int fd)>& fill) {
  Outcome<Descriptor> f = CreateUnnamed(folder, name, mode, replace, fill);
  // Only NoUnnamedFile leads to the fallback, and fill may then run a second time on a new
  // descriptor; other errors are returned as they are.
  if (!f && f.Status().What() == FileStatus::Kind::NoUnnamedFile)
    return CreateWithTemporaryName(folder, name, mode, replace, fill);
  return f;
}

}  // namespace platform
