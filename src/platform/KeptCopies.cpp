#include "platform/KeptCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

// A copy is named after the file, "<name>.<n>", its record "<name>.<n>.source".
constexpr char kRecordSuffix[] = ".source";
constexpr int kCopiesOfOneName = 100;
// Room for the file's name in a copy's name, with the number, the record's suffix and
// a temporary name's six letters after it.
constexpr qsizetype kNameRoom = NAME_MAX - 54;
constexpr qint64 kRecordMax = 16 * 1024;

// The name cut to fit, on a character boundary: a cut inside a character would give a
// name that reads back as another.
QByteArray CutName(const QByteArray& name) {
  if (name.size() <= kNameRoom) return name;
  qsizetype n = kNameRoom;
  while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  return name.left(n);
}

// What tells a file from any other that its path and inode number may later lead to:
// the inode's generation and its birth, where the filesystem keeps them. The device
// number is left out, as the same filesystem mounted again may get another.
struct Identity {
  quint64 inode = 0;
  std::optional<quint64> generation;
  std::optional<QByteArray> birth;
  bool Same(const Identity& o) const {
    return inode == o.inode && (!generation || !o.generation || *generation == *o.generation) &&
           (!birth || !o.birth || *birth == *o.birth);
  }
};

Identity IdentityOf(int fd) {
  Identity id;
  struct statx sx {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &sx) == 0) {
    id.inode = sx.stx_ino;
    if (sx.stx_mask & STATX_BTIME)
      id.birth = QByteArray::number(qint64{sx.stx_btime.tv_sec}) + '.' + QByteArray::number(sx.stx_btime.tv_nsec);
  } else {
    struct stat st {};
    if (::fstat(fd, &st) == 0) id.inode = st.st_ino;
  }
  long generation = 0;
  if (::ioctl(fd, FS_IOC_GETVERSION, &generation) == 0) id.generation = static_cast<quint32>(generation);
  return id;
}

// Whose copy a copy is: the file's path as an open reads it and its identity, and the
// copy's place in the order of keeping.
struct Record {
  QByteArray path;
  Identity id;
  quint64 order = 0;

  QByteArray Encoded() const {
    QByteArray r = "path " + path.toPercentEncoding() + "\ninode " + QByteArray::number(id.inode) + '\n';
    if (id.generation) r += "generation " + QByteArray::number(*id.generation) + '\n';
    if (id.birth) r += "birth " + *id.birth + '\n';
    return r + "order " + QByteArray::number(order) + '\n';
  }
  static std::optional<Record> Decoded(const QByteArray& bytes) {
    Record r;
    bool hasPath = false, hasInode = false, hasOrder = false;
    for (const QByteArray& line : bytes.split('\n')) {
      const qsizetype space = line.indexOf(' ');
      if (space < 0) continue;
      const QByteArray key = line.left(space), value = line.mid(space + 1);
      bool ok = true;
      if (key == "path") {
        r.path = QByteArray::fromPercentEncoding(value);
        hasPath = true;
      } else if (key == "inode") {
        r.id.inode = value.toULongLong(&ok);
        hasInode = ok;
      } else if (key == "generation") {
        r.id.generation = value.toULongLong(&ok);
      } else if (key == "birth") {
        r.id.birth = value;
      } else if (key == "order") {
        r.order = value.toULongLong(&ok);
        hasOrder = ok;
      }
      if (!ok) return std::nullopt;
    }
    if (!hasPath || !hasInode || !hasOrder) return std::nullopt;
    return r;
  }
};

QString Quoted(const QString& path) { return QStringLiteral("\"%1\"").arg(path); }

// A kept-copy folder, opened, and made (for this user alone) when missing and make
// says so; the reason it may not be used otherwise.
Outcome<Descriptor> OpenKeptFolder(const QString& path, bool shared, bool make) {
  const QFileInfo info(path);
  const QByteArray holderPath = QFile::encodeName(info.absolutePath());
  const QByteArray name = QFile::encodeName(info.fileName());
  if (make) QDir().mkpath(info.absolutePath());
  char real[PATH_MAX];
  if (::realpath(holderPath.constData(), real) == nullptr) return FileStatus::LastError();
  const Descriptor holder(::open(real, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat st {};
  if (!holder.Valid() || ::fstat(holder.get(), &st) != 0) return FileStatus::LastError();
  // Whoever may write the folder that holds it may put another in its place.
  if (st.st_uid != ::geteuid() && st.st_uid != 0)
    return FileStatus::Because(QStringLiteral("the folder that holds it belongs to another user"));
  if ((st.st_mode & 022) != 0 && (st.st_mode & S_ISVTX) == 0)
    return FileStatus::Because(QStringLiteral("others may write the folder that holds it, which is not sticky"));
  if (make && ::mkdirat(holder.get(), name.constData(), 0700) != 0 && errno != EEXIST) return FileStatus::LastError();
  Descriptor d(::openat(holder.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!d.Valid()) {
    const int err = errno;
    if (::fstatat(holder.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
      return FileStatus::Because(QStringLiteral("it is a link"));
    return FileStatus::System(err);
  }
  if (::fstat(d.get(), &st) != 0) return FileStatus::LastError();
  if (st.st_uid != ::geteuid()) return FileStatus::Because(QStringLiteral("it belongs to another user"));
  if (shared && (st.st_mode & 077) != 0) return FileStatus::Because(QStringLiteral("others may open it"));
  if ((st.st_mode & 022) != 0) return FileStatus::Because(QStringLiteral("others may write it"));
  return d;
}

QList<QByteArray> NamesIn(int folder) {
  QList<QByteArray> names;
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return names;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return names;
  }
  while (const dirent* e = ::readdir(dir)) names.append(QByteArray(e->d_name));
  ::closedir(dir);
  return names;
}

std::optional<Record> ReadRecord(int folder, const QByteArray& name) {
  const Descriptor f(::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!f.Valid() || ::fstat(f.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kRecordMax) return std::nullopt;
  QByteArray bytes(static_cast<qsizetype>(st.st_size), '\0');
  const ssize_t n = ::pread(f.get(), bytes.data(), static_cast<size_t>(bytes.size()), 0);
  if (n < 0) return std::nullopt;
  return Record::Decoded(bytes.left(n));
}

bool IsRegularFile(int folder, const QByteArray& name) {
  struct stat st {};
  return ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

// The copies in a folder whose records can be read, by name.
std::vector<std::pair<QByteArray, Record>> CopiesIn(int folder) {
  std::vector<std::pair<QByteArray, Record>> copies;
  for (const QByteArray& name : NamesIn(folder)) {
    if (!name.endsWith(kRecordSuffix)) continue;
    const QByteArray copy = name.left(name.size() - qsizetype(sizeof kRecordSuffix - 1));
    if (!IsRegularFile(folder, copy)) continue;
    if (auto record = ReadRecord(folder, name)) copies.emplace_back(copy, std::move(*record));
  }
  return copies;
}

// The number of a copy's name, "<base>.<n>"; 0 for any other name.
quint64 CopyNumber(const QByteArray& name, const QByteArray& base) {
  if (!name.startsWith(base + '.')) return 0;
  bool ok = false;
  const quint64 n = name.mid(base.size() + 1).toULongLong(&ok);
  return ok ? n : 0;
}

// Every copy kept in the folders that may be used, with its path.
std::vector<std::pair<QString, Record>> AllCopies() {
  std::vector<std::pair<QString, Record>> all;
  const QStringList folders = KeptCopyFolders();
  for (qsizetype i = 0; i < folders.size(); ++i) {
    const Outcome<Descriptor> folder = OpenKeptFolder(folders[i], i > 0, false);
    if (!folder) continue;
    for (auto& [name, record] : CopiesIn(folder->get()))
      all.emplace_back(folders[i] + '/' + QFile::decodeName(name), std::move(record));
  }
  return all;
}

Outcome<KeptCopy> KeepIn(const QString& folderPath, int fd, const struct stat& st, const QByteArray& base,
                         const Record& record, bool shared) {
  Outcome<Descriptor> folder = OpenKeptFolder(folderPath, shared, true);
  if (!folder) return folder.Status();
  quint64 last = 0;
  int copies = 0;
  for (const QByteArray& name : NamesIn(folder->get())) {
    if (const quint64 n = CopyNumber(name, base)) {
      last = std::max(last, n);
      ++copies;
    }
  }
  if (copies >= kCopiesOfOneName)
    return FileStatus::Because(
        QStringLiteral("it holds %1 copies of files named \"%2\" already").arg(copies).arg(QFile::decodeName(base)));
  const QByteArray encoded = record.Encoded();
  for (quint64 n = last + 1; n <= last + kNameAttempts; ++n) {
    const QByteArray name = base + '.' + QByteArray::number(n);
    Outcome<Descriptor> recorded =
        CreateFile(folder->get(), name + kRecordSuffix, 0600, false, [&](int to) { return WriteAll(to, encoded); });
    if (!recorded && recorded.Status().IsError(EEXIST)) continue;
    if (!recorded) return recorded.Status();
    Outcome<Descriptor> copy =
        CreateFile(folder->get(), name, 0600, false, [&](int to) { return CopyContent(fd, to, st.st_size); });
    if (!copy) {
      RemoveOwnName(folder->get(), name + kRecordSuffix, recorded->get());
      if (copy.Status().IsError(EEXIST)) continue;
      return copy.Status();
    }
    SyncFolder(folder->get());
    const QString path = folderPath + '/' + QFile::decodeName(name);
    return KeptCopy(std::move(*folder), std::move(*copy), std::move(*recorded), name, path);
  }
  return FileStatus::Because(QStringLiteral("the %1 names tried for a copy were all taken").arg(kNameAttempts));
}

}  // namespace

KeptCopy::KeptCopy(Descriptor folder, Descriptor copy, Descriptor record, QByteArray name, QString path)
    : folder_(std::move(folder)),
      copy_(std::move(copy)),
      record_(std::move(record)),
      name_(std::move(name)),
      path_(std::move(path)) {}

bool KeptCopy::RestoreInto(int fd, off_t size) const {
  return CopyContent(copy_.get(), fd, size).Ok() && ::ftruncate(fd, size) == 0 && Sync(fd).Ok();
}

// The copy goes first: a record left alone names nothing.
void KeptCopy::Remove() const {
  RemoveOwnName(folder_.get(), name_, copy_.get());
  RemoveOwnName(folder_.get(), name_ + kRecordSuffix, record_.get());
}

QStringList KeptCopyFolders() {
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (!QDir::isAbsolutePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
  return {state + QStringLiteral("/quillane"), QDir::tempPath() + QStringLiteral("/quillane-%1").arg(::geteuid())};
}

std::optional<QString> KeptCopyOf(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  const Outcome<KernelPath> file = ResolveKernelPath(QFile::encodeName(path));
  if (!file) return std::nullopt;
  const QByteArray full = file->Full();
  const Descriptor f(::open(full.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!f.Valid() || ::fstat(f.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const Identity id = IdentityOf(f.get());
  std::optional<QString> last;
  quint64 lastOrder = 0;
  for (const auto& [copy, record] : AllCopies()) {
    if (record.path != full || !record.id.Same(id) || (last && record.order <= lastOrder)) continue;
    last = copy;
    lastOrder = record.order;
  }
  return last;
}

Outcome<KeptCopy> KeepCopy(int fd, const struct stat& st, const KernelPath& file) {
  Record record{file.Full(), IdentityOf(fd), 1};
  // The order of keeping goes on from the last copy of this file kept anywhere.
  for (const auto& [copy, kept] : AllCopies())
    if (kept.path == record.path) record.order = std::max(record.order, kept.order + 1);
  const QStringList folders = KeptCopyFolders();
  const QByteArray base = CutName(file.name);
  QStringList refusals;
  for (qsizetype i = 0; i < folders.size(); ++i) {
    Outcome<KeptCopy> kept = KeepIn(folders[i], fd, st, base, record, i > 0);
    if (kept) return kept;
    refusals << Quoted(folders[i]) + QStringLiteral(": ") + kept.Status().Reason();
  }
  return FileStatus::Because(refusals.join(QStringLiteral("; ")));
}

}  // namespace platform
