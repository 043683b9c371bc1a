/*
 * Turns a FileStatus into the words a message shows, and captures errno.
 */
#include "platform/FileStatus.h"

#include <cerrno>
#include <cstring>

namespace platform {

// Reads errno at the time of the call, so it must come right after the call that failed.
FileStatus FileStatus::LastError() { return System(errno); }

QString FileStatus::Reason() const {
  switch (kind_) {
    case Kind::Done: return QString();
    case Kind::System: return QString::fromLocal8Bit(std::strerror(err_));
    case Kind::Words: return words_;
    case Kind::NoUnnamedFile: return QStringLiteral("the folder takes no unnamed file");
    case Kind::CannotCarry: return QStringLiteral("a new file cannot be all the old one was");
  }
  return QString();
}

}  // namespace platform
