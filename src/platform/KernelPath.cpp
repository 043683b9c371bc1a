#include "platform/KernelPath.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QSet>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Descriptors.h"

namespace platform {

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel allows

// Whether the link at linkPath, lying in the canonical folder, may be followed. In a
// sticky folder that everyone may write, another user could have put it there to turn
// a save onto a file of the saver's.
FileStatus MayFollow(const QByteArray& folder, const struct stat& link, const QByteArray& linkPath) {
  struct stat in {};
  if (::stat(folder.constData(), &in) != 0) return FileStatus::LastError();
  if ((in.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return FileStatus::Done();
  if (link.st_uid == ::geteuid() || link.st_uid == in.st_uid) return FileStatus::Done();
  return FileStatus::Because(
      QStringLiteral("\"%1\" is a link that another user made in a folder everyone may write, and it is not followed")
          .arg(QFile::decodeName(linkPath)));
}

// The target of the link at linkPath.
Outcome<QByteArray> LinkTarget(const QByteArray& linkPath) {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink(linkPath.constData(), buf, sizeof buf);
  if (n < 0) return FileStatus::LastError();
  if (n >= static_cast<ssize_t>(sizeof buf)) return FileStatus::System(ENAMETOOLONG);
  return QByteArray(buf, n);
}

// The canonical folder that path leads to, as realpath has it, but with each link
// it follows guarded. hops counts the links followed.
Outcome<QByteArray> ResolveFolder(const QByteArray& path, int* hops) {
  QByteArray at;
  if (path.startsWith('/')) {
    at = "/";
  } else {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return FileStatus::LastError();
    at = cwd;
  }
  QList<QByteArray> rest = path.split('/');
  while (!rest.isEmpty()) {
    const QByteArray part = rest.takeFirst();
    if (part.isEmpty() || part == ".") continue;
    if (part == "..") {
      const qsizetype slash = at.lastIndexOf('/');
      at = slash <= 0 ? QByteArray("/") : at.left(slash);
      continue;
    }
    const QByteArray next = Joined(at, part);
    struct stat st {};
    if (::lstat(next.constData(), &st) != 0) return FileStatus::LastError();
    if (S_ISLNK(st.st_mode)) {
      if (++*hops > kMaxLinkHops) return FileStatus::System(ELOOP);
      if (FileStatus s = MayFollow(at, st, next); !s.Ok()) return s;
      const Outcome<QByteArray> target = LinkTarget(next);
      if (!target) return target.Status();
      if (target->startsWith('/')) at = "/";
      rest = target->split('/') + rest;
      continue;
    }
    if (!S_ISDIR(st.st_mode)) return FileStatus::System(ENOTDIR);
    at = next;
  }
  return at;
}

}  // namespace

QByteArray KernelPath::Full() const { return Joined(folder, name); }

Outcome<KernelPath> ResolveKernelPath(const QByteArray& start) {
  QByteArray path = start;
  QSet<QPair<quint64, quint64>> seen;
  int hops = 0;
  for (int finalHop = 0;; ++finalHop) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folderPart = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    const QByteArray name = path.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..") return FileStatus::Because(QStringLiteral("it is a folder"));
    const Outcome<QByteArray> folder = ResolveFolder(folderPart, &hops);
    if (!folder) return folder.Status();
    KernelPath r{*folder, name};
    const QByteArray full = r.Full();
    struct stat st {};
    // A name that holds nothing yet is a new file; other failures are met by the caller.
    if (::lstat(full.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return r;
    if (seen.contains({st.st_dev, st.st_ino})) return FileStatus::Because(QStringLiteral("its links form a loop"));
    if (finalHop >= kMaxLinkHops) return FileStatus::System(ELOOP);
    seen.insert({st.st_dev, st.st_ino});
    if (FileStatus s = MayFollow(r.folder, st, full); !s.Ok()) return s;
    const Outcome<QByteArray> target = LinkTarget(full);
    if (!target) return target.Status();
    path = target->startsWith('/') ? *target : Joined(r.folder, *target);
  }
}

}  // namespace platform
