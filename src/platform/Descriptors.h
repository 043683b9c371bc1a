#pragma once
// Open files and the plain steps the safe writing makes with them: writing all of a
// buffer, flushing, copying, making and naming files of its own, and removing them.
#include <QByteArray>
#include <functional>
#include <sys/types.h>

#include "platform/FileStatus.h"

namespace platform {

// An open descriptor, closed with its owner.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor();
  Descriptor(Descriptor&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&& o) noexcept;
  int get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

QByteArray Joined(const QByteArray& folder, const QByteArray& name);

FileStatus WriteAt(int fd, const char* p, size_t size, off_t at);
FileStatus WriteAll(int fd, const QByteArray& bytes);
FileStatus Sync(int fd);
// Makes a new name durable; a folder that cannot be synced is no failure.
void SyncFolder(int folder);
// Copies the first size bytes of one file into another, a bounded piece at a time.
FileStatus CopyContent(int from, int to, off_t size);

// How often a free name is looked for before the search gives up.
constexpr int kNameAttempts = 100;
// A name beside base that no file holds yet is found by trying: "<base>.XXXXXX".
QByteArray TemporaryName(const QByteArray& base);
// The reason given when every name tried was taken.
FileStatus NoFreeTemporaryName();

// A file of no name in folder, open with flags and made with mode; NoUnnamedFile where
// the filesystem or the system makes none.
Outcome<Descriptor> OpenUnnamed(int folder, int flags, mode_t mode);
// Gives the unnamed file a name, unless a file holds it (EEXIST): through /proc where it
// is mounted, else by the descriptor itself where the system allows it; NoUnnamedFile
// where neither does.
FileStatus LinkUnnamed(int fd, int folder, const QByteArray& name);
// Gives a finished file of this save's own its final name; replace says whether a file
// of that name may be replaced. Where the filesystem cannot tell, a new name is taken
// as the rename finds it.
FileStatus RenameOwn(int folder, const QByteArray& from, const QByteArray& to, bool replace);
// Removes a name this save gave to its own file: only while the name still leads to
// the very file the save holds open.
void RemoveOwnName(int folder, const QByteArray& name, int fd);

// A new file of this call's own in folder, open for reading and writing, made with
// mode (0600 for what no one else may read), filled, flushed and then named name in one
// step: where replace is false, unless a file holds that name (EEXIST); where it is
// true, in the place of the file of that name. It is unnamed while it is filled where
// the filesystem allows, else it has a temporary name beside name, which this call
// removes again when it fails.
Outcome<Descriptor> CreateFile(int folder, const QByteArray& name, mode_t mode, bool replace,
                               const std::function<FileStatus(int fd)>& fill);

}  // namespace platform
