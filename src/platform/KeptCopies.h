#pragma once
// Copies of a file's old content, kept while the file is rewritten in place, and the
// finding of the copy that a rewrite cut short left.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <sys/stat.h>

#include "platform/Descriptors.h"
#include "platform/FileStatus.h"
#include "platform/KernelPath.h"

namespace platform {

// Where a rewrite in place keeps the old content until the new one is on disk, in the
// order they are tried: "quillane" in $XDG_STATE_HOME (~/.local/state without it), then
// "quillane-<user id>" in the system's temporary folder. A folder is used only when it
// is the user's and no one else may write it (nor, in the temporary folder, open it),
// and the folder that holds it is the user's or root's and either closed to others or
// sticky.
QStringList KeptCopyFolders();

// The copy that a rewrite in place of the file at path kept and did not get to remove,
// because it was cut short: one kept of that very file (the same path as an open reads
// it, the same file there, wherever its filesystem is mounted now), the last kept where
// there are several; nullopt when there is none.
std::optional<QString> KeptCopyOf(const QString& path);

// The old content of a file about to be rewritten in place, in a file of its own in a
// kept-copy folder, with the record of whose copy it is beside it.
class KeptCopy {
 public:
  KeptCopy(Descriptor folder, Descriptor copy, Descriptor record, QByteArray name, QString path);
  const QString& Path() const { return path_; }
  // Puts the old content back into the file; true when it is there and on disk.
  bool RestoreInto(int fd, off_t size) const;
  void Remove() const;

 private:
  Descriptor folder_;
  Descriptor copy_;
  Descriptor record_;
  QByteArray name_;
  QString path_;
};

// Keeps a copy of the content of the open file fd (whose status is st, found at file),
// flushed to disk, in the first kept-copy folder that may hold it; otherwise the
// reason names each folder tried and why it was not used.
Outcome<KeptCopy> KeepCopy(int fd, const struct stat& st, const KernelPath& file);

}  // namespace platform
