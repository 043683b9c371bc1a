#pragma once
// Carrying all a file is (owner, group, mode, extended attributes, the access list
// among them) over to the new file that takes its place.
#include <QByteArray>
#include <sys/stat.h>

#include "platform/FileStatus.h"

namespace platform {

// Makes the file open as fd all the file at oldPath (whose status is old) was: owner
// and group, extended attributes and mode, the mode last, as a change of owner clears
// the set-id bits and an access list sets the group bits. CannotCarry unless the new
// file then is exactly that, so that a replacement never changes who may do what with
// the file. Attributes the folder gave the new file (its default access list) that the
// old file lacks are removed.
FileStatus Carry(int fd, const QByteArray& oldPath, const struct stat& old);

}  // namespace platform
