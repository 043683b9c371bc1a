/*
 * Copies ownership, mode and extended attributes from an old file onto the descriptor that
 * replaces it, then reads them back to confirm. ReadAttributes lists the names, then reads each
 * value, sizing every buffer with a zero-length query first; AttributesOf binds it to the path or
 * descriptor calls.
 */
#include "platform/FileAttributes.h"

#include <QList>
#include <cerrno>
#include <map>
#include <optional>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {

namespace {

// The extended attributes of a file, name to value; nullopt when they cannot be read.
// A filesystem without them has none.
using Attributes = std::map<QByteArray, QByteArray>;

template <typename List, typename Get>
std::optional<Attributes> ReadAttributes(List list, Get get) {
  for (int attempt = 0; attempt < 10; ++attempt) {  // the list may change while it is read
    const ssize_t size = list(nullptr, 0);
    // A filesystem without extended attributes answers ENOTSUP and counts as having none; any
    // other failure gives nullopt.
    if (size < 0) return errno == ENOTSUP ? std::optional<Attributes>(Attributes{}) : std::nullopt;
    QByteArray names(size, '\0');
    const ssize_t got = list(names.data(), static_cast<size_t>(size));
    // ERANGE means the list grew between the size query and the read; the whole read starts over,
    // at most ten times before nullopt.
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) return std::nullopt;
    Attributes all;
    bool changed = false;
    // Names come back to back, each ending in NUL, so split yields a trailing empty piece, which
    // is skipped.
    for (const QByteArray& name : names.left(got).split('\0')) {
      if (name.isEmpty()) continue;
      const ssize_t n = get(name.constData(), nullptr, 0);
      if (n < 0 && errno == ENODATA) continue;  // removed meanwhile
      if (n < 0) return std::nullopt;
      QByteArray value(n, '\0');
      const ssize_t m = get(name.constData(), value.data(), static_cast<size_t>(n));
      // A value that grew since its size was asked makes the whole list be read again.
      if (m < 0 && errno == ERANGE) {
        changed = true;
        break;
      }
      if (m < 0) return std::nullopt;
      all[name] = value.left(m);
    }
    if (!changed) return all;
  }
  return std::nullopt;
}

std::optional<Attributes> AttributesOf(const QByteArray& path) {
  const char* p = path.constData();
  // The l-calls read a symlink at path itself, not its target.
  return ReadAttributes([p](char* names, size_t n) { return ::llistxattr(p, names, n); },
                        [p](const char* name, void* v, size_t n) { return ::lgetxattr(p, name, v, n); });
}

std::optional<Attributes> AttributesOf(int fd) {
  return ReadAttributes([fd](char* names, size_t n) { return ::flistxattr(fd, names, n); },
                        [fd](const char* name, void* v, size_t n) { return ::fgetxattr(fd, name, v, n); });
}

}  // namespace

FileStatus Carry(int fd, const QByteArray& oldPath, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) return FileStatus::CannotCarry();
  const auto oldAttributes = AttributesOf(oldPath);
  const auto newAttributes = AttributesOf(fd);
  if (!oldAttributes || !newAttributes) return FileStatus::CannotCarry();
  for (const auto& [name, value] : *newAttributes)
    if (!oldAttributes->count(name) && ::fremovexattr(fd, name.constData()) != 0) return FileStatus::CannotCarry();
  // With flags 0, fsetxattr creates or overwrites, so old values replace same-named new ones.
  for (const auto& [name, value] : *oldAttributes)
    if (::fsetxattr(fd, name.constData(), value.constData(), static_cast<size_t>(value.size()), 0) != 0)
      return FileStatus::CannotCarry();
  if (::fchmod(fd, old.st_mode & 07777) != 0) return FileStatus::CannotCarry();
  struct stat now {};
  if (::fstat(fd, &now) != 0 || now.st_uid != old.st_uid || now.st_gid != old.st_gid || now.st_mode != old.st_mode)
    return FileStatus::CannotCarry();
  // Read again after chmod, which can rewrite the access-list attribute; the map must equal the
  // old one exactly.
  return AttributesOf(fd) == oldAttributes ? FileStatus::Done() : FileStatus::CannotCarry();
}

}  // namespace platform
