#include "platform/SafeWrite.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/Descriptors.h"
#include "platform/FileAttributes.h"
#include "platform/FileStatus.h"
#include "platform/KeptCopies.h"
#include "platform/KernelPath.h"

namespace platform {

namespace {

const QString kNotRegular = QStringLiteral("it is not a regular file");

// Where the new content goes: a name in an open folder, and the file it replaces.
struct Target {
  int folder;
  KernelPath file;
  const struct stat* old;  // null for a new file
};

// The new file with, for a replacement, all the old one was, flushed and then in its
// place in one step. The owner, mode and attributes come only once the content is
// written: until then the file is its maker's alone, so no one reads a byte of it that
// may not read the old one. A new file is made as any new file of its folder is.
FileStatus WriteNew(const Target& t, const QByteArray& bytes) {
  return CreateFile(t.folder, t.file.name, t.old ? 0600 : 0666, t.old != nullptr,
                    [&](int fd) {
                      FileStatus s = WriteAll(fd, bytes);
                      if (s.Ok() && t.old) s = Carry(fd, t.file.Full(), *t.old);
                      return s;
                    })
      .Status();
}

// Makes sure the disk holds the new content before a byte of the old file changes.
// Where the filesystem reserves no space, its free blocks are counted instead.
FileStatus Reserve(int fd, const struct stat& before, off_t size) {
  if (size == 0) return FileStatus::Done();
  int r;
  do r = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size);
  while (r != 0 && errno == EINTR);
  if (r == 0) return FileStatus::Done();
  if (errno != EOPNOTSUPP && errno != ENOSYS) return FileStatus::LastError();
  struct statvfs fs {};
  if (::fstatvfs(fd, &fs) != 0) return FileStatus::LastError();
  const auto held = static_cast<unsigned long long>(before.st_blocks) * 512;
  const auto free = static_cast<unsigned long long>(::geteuid() == 0 ? fs.f_bfree : fs.f_bavail) * fs.f_frsize;
  return static_cast<unsigned long long>(size) <= held + free ? FileStatus::Done() : FileStatus::System(ENOSPC);
}

// The seal zeroed and flushed, the rest written, cut to length and flushed, then the
// seal written and flushed.
FileStatus Rewrite(int fd, const QByteArray& bytes, size_t seal) {
  const auto size = static_cast<size_t>(bytes.size());
  FileStatus s = FileStatus::Done();
  if (seal > 0) {
    s = WriteAt(fd, QByteArray(static_cast<qsizetype>(seal), '\0').constData(), seal, 0);
    if (s.Ok() && ::fdatasync(fd) != 0) s = FileStatus::LastError();
  }
  if (s.Ok()) s = WriteAt(fd, bytes.constData() + seal, size - seal, off_t(seal));
  if (s.Ok() && ::ftruncate(fd, off_t(size)) != 0) s = FileStatus::LastError();
  if (s.Ok()) s = Sync(fd);
  if (s.Ok() && seal > 0) {
    s = WriteAt(fd, bytes.constData(), seal, 0);
    if (s.Ok()) s = Sync(fd);
  }
  return s;
}

std::optional<QString> WriteInPlace(const Target& t, const QByteArray& bytes, qsizetype sealLength) {
  const Descriptor f(::openat(t.folder, t.file.name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!f.Valid() && errno == EACCES)
    return QStringLiteral("it can be written but not read, so no copy of it can be kept");
  if (!f.Valid()) return FileStatus::LastError().Reason();
  struct stat before {};
  if (::fstat(f.get(), &before) != 0) return FileStatus::LastError().Reason();
  if (!S_ISREG(before.st_mode)) return kNotRegular;
  const Outcome<KeptCopy> kept = KeepCopy(f.get(), before, t.file);
  if (!kept) return QStringLiteral("no copy of it can be kept while it is rewritten (%1)").arg(kept.Status().Reason());
  if (FileStatus s = Reserve(f.get(), before, static_cast<off_t>(bytes.size())); !s.Ok()) {
    // Blocks a reservation cut short took beyond the end go back to the disk.
    (void)!::ftruncate(f.get(), before.st_size);
    kept->Remove();
    return s.Reason();
  }
  const FileStatus s = Rewrite(f.get(), bytes, static_cast<size_t>(std::clamp<qsizetype>(sealLength, 0, bytes.size())));
  if (s.Ok() || kept->RestoreInto(f.get(), before.st_size)) {
    kept->Remove();
    return s.Ok() ? std::nullopt : std::optional<QString>(s.Reason());
  }
  return QStringLiteral("%1; the file as it was is kept in \"%2\"").arg(s.Reason(), kept->Path());
}

}  // namespace

std::optional<QString> SafeWrite(const QString& path, const QByteArray& bytes, qsizetype sealLength) {
  if (path.isEmpty()) return QStringLiteral("no file name");
  const Outcome<KernelPath> file = ResolveKernelPath(QFile::encodeName(path));
  if (!file) return file.Status().Reason();
  const Descriptor folder(::open(file->folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder.Valid()) return FileStatus::LastError().Reason();

  struct stat old {};
  const bool exists = ::fstatat(folder.get(), file->name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) return FileStatus::LastError().Reason();
  if (exists) {
    if (S_ISDIR(old.st_mode)) return QStringLiteral("it is a folder");
    // Writing a device or a pipe could block or never end.
    if (!S_ISREG(old.st_mode)) return kNotRegular;
    // The rename would replace a read-only file; refuse it, as writing it would.
    if (::faccessat(folder.get(), file->name.constData(), W_OK, AT_EACCESS) != 0)
      return FileStatus::LastError().Reason();
  }
  const Target target{folder.get(), *file, exists ? &old : nullptr};

  // A file of several names is one file: a new file in the place of one name would
  // part it from the others.
  const FileStatus s = exists && old.st_nlink > 1 ? FileStatus::CannotCarry() : WriteNew(target, bytes);
  if (exists && (s.IsError(EACCES) || s.IsError(EPERM) || s.What() == FileStatus::Kind::CannotCarry))
    return WriteInPlace(target, bytes, sealLength);
  if (!s.Ok()) return s.Reason();
  SyncFolder(folder.get());
  return std::nullopt;
}

}  // namespace platform
