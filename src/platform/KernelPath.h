#pragma once
// A path read as the system reads it when it opens a file.
#include <QByteArray>

#include "platform/FileStatus.h"

namespace platform {

// A file as a canonical folder (no link, no "." or "..") and a name in it that is no link.
struct KernelPath {
  QByteArray folder;
  QByteArray name;
  QByteArray Full() const;
};

// The file that an open of path reaches: each link, in the folders and at the end, is
// followed where it leads, and ".." is the parent of the folder reached so far, so
// "link/.." is the parent of the folder the link leads to. A link that lies in a sticky
// folder everyone may write is followed only where it belongs to the user or to that
// folder's owner, as the system guards such folders, whatever its setting. A reason for
// a loop, an endless chain, a folder that cannot be reached, or a path that names a
// folder.
Outcome<KernelPath> ResolveKernelPath(const QByteArray& path);

}  // namespace platform
