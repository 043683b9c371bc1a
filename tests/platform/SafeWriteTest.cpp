#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "DocumentTestSupport.h"
#include "SystemCallRefusal.h"
#include "platform/Descriptors.h"
#include "platform/KeptCopies.h"
#include "platform/SafeWrite.h"

using platform::Descriptor;
using platform::SafeWrite;

namespace {

using testsupport::Chmod;
using testsupport::kOrdinaryUser;
using testsupport::Name;
using testsupport::StatOf;

using testsupport::kNoNamingOfUnnamedFiles;
using testsupport::kNoUnnamedFiles;
using testsupport::Refusal;
using testsupport::Refuse;

QStringList FilesIn(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
  names.sort();
  return names;
}

std::string Text(const std::optional<QString>& reason) { return reason ? reason->toStdString() : "(written)"; }

constexpr uid_t kOther = 4321;
constexpr char kAccessList[] = "system.posix_acl_access";
constexpr char kDefaultList[] = "system.posix_acl_default";
const QByteArray kOld = "the old content";
const QByteArray kNew = "the new content";

bool Own(const QString& path, uid_t owner, mode_t mode) {
  return ::chown(Name(path).constData(), owner, owner) == 0 && ::chmod(Name(path).constData(), mode) == 0;
}
bool Link(const QString& from, const QString& to) { return ::link(Name(from).constData(), Name(to).constData()) == 0; }

// An access list in the form the system keeps it as an attribute: version 2, then for
// each entry its tag, its rights and its id, in the system's order.
enum AclTag : uint16_t { UserObj = 0x01, User = 0x02, GroupObj = 0x04, Group = 0x08, Mask = 0x10, Other = 0x20 };
struct AclEntry {
  AclTag tag;
  uint16_t rights;
  uint32_t id = 0xFFFFFFFF;
};
QByteArray AccessList(std::initializer_list<AclEntry> entries) {
  QByteArray b;
  const auto put = [&b](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  put(2, 4);
  for (const AclEntry& e : entries) {
    put(e.tag, 2);
    put(e.rights, 2);
    put(e.id, 4);
  }
  return b;
}

bool SetAttribute(const QString& path, const char* name, const QByteArray& value) {
  return ::setxattr(Name(path).constData(), name, value.constData(), static_cast<size_t>(value.size()), 0) == 0;
}

// Every extended attribute of a file, name to value.
std::map<std::string, QByteArray> AttributesOf(const QString& path) {
  std::map<std::string, QByteArray> all;
  const QByteArray p = Name(path);
  QByteArray names(64 * 1024, '\0');
  const ssize_t n = ::listxattr(p.constData(), names.data(), static_cast<size_t>(names.size()));
  for (const QByteArray& name : names.left(n < 0 ? 0 : n).split('\0')) {
    if (name.isEmpty()) continue;
    QByteArray value(64 * 1024, '\0');
    const ssize_t m = ::getxattr(p.constData(), name.constData(), value.data(), static_cast<size_t>(value.size()));
    all[name.toStdString()] = value.left(m < 0 ? 0 : m);
  }
  return all;
}

// The folders of one case: the one it writes in, which every user may write, and the
// saver's state folder beside it, where a copy kept while a file is rewritten goes.
struct Files {
  QString dir;
  QString state;
  QString operator()(const QString& name) const { return dir + '/' + name; }
  QStringList Kept() const { return FilesIn(state + "/quillane"); }
};

// Who saves: root (or the user the tests run as), the ordinary user that owns the files,
// or that user as a member of another user's group.
enum class Saver { Root, Owner, GroupMember };
// Where "disk" in the case's folder is: on the filesystem of the tests, a full one (a
// tmpfs of 64 KB), or an ext2 filesystem of 1 MB, which reserves no space.
enum class Disk { Same, Full, Ext2 };

struct WriterCase {
  const char* what;
  Saver saver;
  std::optional<Refusal> refusal;  // system calls that fail for the saver
  Disk disk;
  std::function<bool(const Files&)> before;  // false: what the case needs cannot be made here
  QString path;
  QByteArray bytes;
  std::string reason;  // "(written)" where it is written
  std::function<void(const Files&)> after;
};

// The case's call, in a child process of its own where the saver gives up root or has
// system calls refused; the reason it gives.
std::string Call(const WriterCase& c, const Files& f) {
  int out[2];
  if (::pipe(out) != 0) return "(no pipe)";
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(60);
    ::close(out[0]);
    const std::vector<gid_t> groups = c.saver == Saver::GroupMember ? std::vector<gid_t>{kOther} : std::vector<gid_t>{};
    const bool ready = (c.saver == Saver::Root || ::geteuid() != 0 || testsupport::BecomeOrdinaryUser(groups)) &&
                       (!c.refusal || Refuse(*c.refusal));
    const std::string reason = ready ? Text(SafeWrite(f(c.path), c.bytes)) : "(the saver cannot be set up)";
    (void)!::write(out[1], reason.data(), reason.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string reason;
  char buf[1024];
  for (ssize_t n; reason.size() < 64 * 1024 && (n = ::read(out[0], buf, sizeof buf)) > 0;) reason.append(buf, n);
  ::close(out[0]);
  ::waitpid(child, nullptr, 0);
  return reason;
}

// Every case of the writer, each in a fresh folder: the file as the system opens the
// path is written or refused with the reason given, and it keeps all it was.
TEST(SafeWrite, WritesEachCaseAsItMust) {
  const auto none = [](const Files&) { return true; };
  // Files the user made, named as a temporary or a copy might be, with the mark that
  // earlier versions set on their own temporaries: a save neither takes nor removes them.
  const QStringList users = {"font.nft.backup", "font.nft.ABC123", "font.nft.Ab3dE9", ".font.nft.save-1f2e3d"};
  const auto marked = [&](const Files& f, mode_t folderMode) {
    for (const QString& name : users + QStringList{"font.nft"})
      if (!testsupport::WriteBytes(f(name), kOld) || !SetAttribute(f(name), "user.quillane.partial-save", "1"))
        return false;
    return Own(f("font.nft"), kOrdinaryUser, 0666) && Chmod(f.dir, folderMode);
  };
  const auto userFilesStay = [&](const Files& f) {
    EXPECT_EQ(testsupport::ReadBytes(f("font.nft")), kNew);
    QStringList all = users + QStringList{"font.nft"};
    all.sort();
    EXPECT_EQ(FilesIn(f.dir), all);
    for (const QString& name : users) EXPECT_EQ(testsupport::ReadBytes(f(name)), kOld) << name.toStdString();
  };
  // A font with a second name, its owner's, in a folder open or closed to new files.
  const auto twoNames = [](const Files& f, mode_t folderMode) {
    return testsupport::WriteBytes(f("font.nft"), kOld) && Own(f("font.nft"), kOrdinaryUser, 0666) &&
           Link(f("font.nft"), f("backup-name.nft")) && Chmod(f.dir, folderMode);
  };
  const auto bothNamesNew = [](const Files& f) {
    EXPECT_EQ(StatOf(f("font.nft")).st_ino, StatOf(f("backup-name.nft")).st_ino);
    EXPECT_EQ(StatOf(f("font.nft")).st_nlink, 2u);
    EXPECT_EQ(testsupport::ReadBytes(f("backup-name.nft")), kNew);
    EXPECT_EQ(f.Kept(), QStringList());
  };
  // A file of the user's with an attribute of its own, with or without a second name.
  const auto origin = [](const Files& f, bool second) {
    return testsupport::WriteBytes(f("CharList.ini"), kOld) &&
           SetAttribute(f("CharList.ini"), "user.origin", "shipped") &&
           (!second || Link(f("CharList.ini"), f("Lists.ini")));
  };
  const auto originKept = [](const Files& f) {
    EXPECT_EQ(AttributesOf(f("CharList.ini"))["user.origin"], "shipped");
    EXPECT_EQ(testsupport::ReadBytes(f("CharList.ini")), kNew);
    EXPECT_EQ(f.Kept(), QStringList());
  };
  // A user's file named as a temporary of the call would be, beside the file.
  const auto lookAlike = [](const Files& f) {
    return testsupport::WriteBytes(f("a.bin"), kOld) && testsupport::WriteBytes(f("a.bin.Ab3dE9"), "the user's");
  };
  const auto lookAlikeStays = [](const Files& f, const QString& written) {
    EXPECT_EQ(testsupport::ReadBytes(f(written)), kNew);
    EXPECT_EQ(testsupport::ReadBytes(f("a.bin.Ab3dE9")), "the user's");
    QStringList all{"a.bin", "a.bin.Ab3dE9", written};
    all.removeDuplicates();
    EXPECT_EQ(FilesIn(f.dir), all);
  };
  const QByteArray big(200 * 1024, 'n');
  const QByteArray before(1000, 'o');
  const auto onDisk = [&](const Files& f) { return testsupport::WriteBytes(f("disk/a.bin"), before); };
  const auto diskAsItWas = [&](const Files& f) {
    EXPECT_EQ(testsupport::ReadBytes(f("disk/a.bin")), before);
    EXPECT_EQ(FilesIn(f("disk")), QStringList{"a.bin"});
  };
  const auto inPlaceOnDisk = [](const Files& f) {
    return testsupport::WriteBytes(f("disk/font.nft"), kOld) && Own(f("disk/font.nft"), kOrdinaryUser, 0666) &&
           Chmod(f("disk"), 0555);
  };
  const auto links = [](const Files& f) {
    return QDir().mkpath(f("fonts/current")) && QDir().mkpath(f("work")) &&
           QFile::link("../fonts/current", f("work/cur")) && QFile::link("../fonts/current", f("work/lnk")) &&
           QFile::link("../real.bin", f("fonts/current/rel.bin")) && testsupport::WriteBytes(f("fonts/a.bin"), kOld) &&
           testsupport::WriteBytes(f("fonts/real.bin"), kOld) && testsupport::WriteBytes(f("work/a.bin"), "beside") &&
           testsupport::WriteBytes(f("work/real.bin"), "beside");
  };
  const auto linksStay = [](const Files& f) {
    for (const char* link : {"work/cur", "work/lnk", "fonts/current/rel.bin"})
      EXPECT_TRUE(QFileInfo(f(link)).isSymLink()) << link;
  };

  const WriterCase cases[] = {
      {"a new file",
       Saver::Root,
       {},
       Disk::Same,
       none,
       "new.bin",
       kNew,
       "(written)",
       [](const Files& f) {
         EXPECT_EQ(testsupport::ReadBytes(f("new.bin")), kNew);
         EXPECT_EQ(FilesIn(f.dir), QStringList{"new.bin"});
       }},
      {"a new file in a folder with a default access list gets that list",
       Saver::Root,
       {},
       Disk::Same,
       [](const Files& f) {
         return QDir().mkdir(f("shared")) &&
                SetAttribute(f("shared"), kDefaultList,
                             AccessList({{UserObj, 7}, {User, 6, kOther}, {GroupObj, 5}, {Mask, 7}, {Other, 5}}));
       },
       "shared/new.bin",
       kNew,
       "(written)",
       [](const Files& f) {
         EXPECT_EQ(AttributesOf(f("shared/new.bin"))[kAccessList],
                   AccessList({{UserObj, 6}, {User, 6, kOther}, {GroupObj, 5}, {Mask, 6}, {Other, 4}}));
       }},
      {"its owner's save keeps its access list, attributes, owner and mode",
       Saver::Owner,
       {},
       Disk::Same,
       [](const Files& f) {
         return testsupport::WriteBytes(f("font.nft"), kOld) && Own(f("font.nft"), kOrdinaryUser, 0644) &&
                SetAttribute(f("font.nft"), kAccessList,
                             AccessList({{UserObj, 6}, {User, 6, kOther}, {GroupObj, 4}, {Mask, 6}, {Other, 0}})) &&
                SetAttribute(f("font.nft"), "user.comment", "drawn for the 16 x 2 panel");
       },
       "font.nft",
       kNew,
       "(written)",
       [](const Files& f) {
         const struct stat after = StatOf(f("font.nft"));
         EXPECT_EQ(after.st_mode & 07777, 0660u);
         EXPECT_EQ(after.st_uid, kOrdinaryUser);
         EXPECT_EQ(after.st_gid, kOrdinaryUser);
         EXPECT_EQ(
             AttributesOf(f("font.nft")),
             (std::map<std::string, QByteArray>{
                 {kAccessList, AccessList({{UserObj, 6}, {User, 6, kOther}, {GroupObj, 4}, {Mask, 6}, {Other, 0}})},
                 {"user.comment", "drawn for the 16 x 2 panel"}}));
         EXPECT_EQ(testsupport::ReadBytes(f("font.nft")), kNew);
       }},
      {"a group member's save leaves another user's file theirs",
       Saver::GroupMember,
       {},
       Disk::Same,
       [](const Files& f) { return testsupport::WriteBytes(f("font.nft"), kOld) && Own(f("font.nft"), kOther, 0664); },
       "font.nft",
       kNew,
       "(written)",
       [](const Files& f) {
         const struct stat after = StatOf(f("font.nft"));
         EXPECT_EQ(after.st_uid, kOther);
         EXPECT_EQ(after.st_gid, kOther);
         EXPECT_EQ(after.st_mode & 07777, 0664u);
         EXPECT_EQ(testsupport::ReadBytes(f("font.nft")), kNew);
       }},
      {"two names, in a folder that takes new files",
       Saver::Owner,
       {},
       Disk::Same,
       [&](const Files& f) { return twoNames(f, 0777); },
       "font.nft",
       kNew,
       "(written)",
       bothNamesNew},
      {"two names, in a folder that takes none",
       Saver::Owner,
       {},
       Disk::Same,
       [&](const Files& f) { return twoNames(f, 0555); },
       "font.nft",
       kNew,
       "(written)",
       bothNamesNew},
      {"an attribute of its own, replaced",
       Saver::Root,
       {},
       Disk::Same,
       [&](const Files& f) { return origin(f, false); },
       "CharList.ini",
       kNew,
       "(written)",
       originKept},
      {"an attribute of its own and a second name, in place",
       Saver::Root,
       {},
       Disk::Same,
       [&](const Files& f) { return origin(f, true); },
       "CharList.ini",
       kNew,
       "(written)",
       [&](const Files& f) {
         originKept(f);
         EXPECT_EQ(testsupport::ReadBytes(f("Lists.ini")), kNew);
       }},
      {"the user's files are neither taken nor removed, replaced",
       Saver::Owner,
       {},
       Disk::Same,
       [&](const Files& f) { return marked(f, 0777); },
       "font.nft",
       kNew,
       "(written)",
       userFilesStay},
      {"the user's files are neither taken nor removed, in place",
       Saver::Owner,
       {},
       Disk::Same,
       [&](const Files& f) { return marked(f, 0555); },
       "font.nft",
       kNew,
       "(written)",
       userFilesStay},
      {"without unnamed files, a replacement", Saver::Root, kNoUnnamedFiles, Disk::Same, lookAlike, "a.bin", kNew,
       "(written)", [&](const Files& f) { lookAlikeStays(f, "a.bin"); }},
      {"without unnamed files, a new file", Saver::Root, kNoUnnamedFiles, Disk::Same, lookAlike, "b.bin", kNew,
       "(written)", [&](const Files& f) { lookAlikeStays(f, "b.bin"); }},
      {"without naming unnamed files, a replacement", Saver::Root, kNoNamingOfUnnamedFiles, Disk::Same, lookAlike,
       "a.bin", kNew, "(written)", [&](const Files& f) { lookAlikeStays(f, "a.bin"); }},
      {"without naming unnamed files, a new file", Saver::Root, kNoNamingOfUnnamedFiles, Disk::Same, lookAlike, "b.bin",
       kNew, "(written)", [&](const Files& f) { lookAlikeStays(f, "b.bin"); }},
      {"a full disk, a replacement",
       Saver::Root,
       {},
       Disk::Full,
       onDisk,
       "disk/a.bin",
       big,
       "No space left on device",
       diskAsItWas},
      {"a full disk, a new file",
       Saver::Root,
       {},
       Disk::Full,
       onDisk,
       "disk/b.bin",
       big,
       "No space left on device",
       diskAsItWas},
      {"a full disk without unnamed files, a replacement", Saver::Root, kNoUnnamedFiles, Disk::Full, onDisk,
       "disk/a.bin", big, "No space left on device", diskAsItWas},
      {"a full disk without unnamed files, a new file", Saver::Root, kNoUnnamedFiles, Disk::Full, onDisk, "disk/b.bin",
       big, "No space left on device", diskAsItWas},
      {"a full disk without naming unnamed files, a replacement", Saver::Root, kNoNamingOfUnnamedFiles, Disk::Full,
       onDisk, "disk/a.bin", big, "No space left on device", diskAsItWas},
      {"a full disk without naming unnamed files, a new file", Saver::Root, kNoNamingOfUnnamedFiles, Disk::Full, onDisk,
       "disk/b.bin", big, "No space left on device", diskAsItWas},
      {"a full disk, in place",
       Saver::Owner,
       {},
       Disk::Full,
       [&](const Files& f) { return onDisk(f) && Own(f("disk/a.bin"), kOrdinaryUser, 0666) && Chmod(f("disk"), 0555); },
       "disk/a.bin",
       big,
       "No space left on device",
       [&](const Files& f) {
         diskAsItWas(f);
         EXPECT_EQ(f.Kept(), QStringList());
       }},
      {"no fallocate, in place, what fits",
       Saver::Owner,
       {},
       Disk::Ext2,
       inPlaceOnDisk,
       "disk/font.nft",
       kNew,
       "(written)",
       [](const Files& f) {
         EXPECT_EQ(testsupport::ReadBytes(f("disk/font.nft")), kNew);
         // The premise: this filesystem reserves no space.
         QFile probe(f("disk/font.nft"));
         EXPECT_TRUE(probe.open(QIODevice::ReadWrite));
         EXPECT_NE(::fallocate(probe.handle(), FALLOC_FL_KEEP_SIZE, 0, 4096), 0);
         EXPECT_EQ(errno, EOPNOTSUPP);
       }},
      {"no fallocate, in place, more than the disk holds",
       Saver::Owner,
       {},
       Disk::Ext2,
       inPlaceOnDisk,
       "disk/font.nft",
       QByteArray(2 << 20, 'n'),
       "No space left on device",
       [](const Files& f) { EXPECT_EQ(testsupport::ReadBytes(f("disk/font.nft")), kOld); }},
      {"a link and \"..\" on the path, as the system reads them",
       Saver::Root,
       {},
       Disk::Same,
       links,
       "work/cur/../a.bin",
       kNew,
       "(written)",
       [&](const Files& f) {
         EXPECT_EQ(testsupport::ReadBytes(f("fonts/a.bin")), kNew);
         EXPECT_EQ(testsupport::ReadBytes(f("work/a.bin")), "beside");
         EXPECT_EQ(testsupport::ReadBytes(f("work/cur/../a.bin")), kNew);
         linksStay(f);
       }},
      {"a relative link at the end counts from the folder it really lies in",
       Saver::Root,
       {},
       Disk::Same,
       links,
       "work/lnk/rel.bin",
       kNew,
       "(written)",
       [&](const Files& f) {
         EXPECT_EQ(testsupport::ReadBytes(f("fonts/real.bin")), kNew);
         EXPECT_EQ(testsupport::ReadBytes(f("work/real.bin")), "beside");
         EXPECT_EQ(testsupport::ReadBytes(f("work/lnk/rel.bin")), kNew);
         linksStay(f);
       }},
  };

  for (const WriterCase& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir top;
    ASSERT_TRUE(Chmod(top.path(), 0755));
    const Files f{top.filePath("w"), top.filePath("state")};
    ASSERT_TRUE(QDir().mkdir(f.dir) && Chmod(f.dir, 0777) && QDir().mkdir(f.state) && QDir().mkdir(f("disk")) &&
                QDir().mkdir(top.filePath("tmp")));
    // Root becomes the saver; any other user runs only the cases it can be the saver of.
    const bool saverHere =
        ::geteuid() == 0 || c.saver == Saver::Root || (c.saver == Saver::Owner && ::geteuid() == kOrdinaryUser);
    if (!saverHere || !(c.saver == Saver::Root ? Chmod(f.state, 0755) : Own(f.state, kOrdinaryUser, 0755))) {
      std::printf("not run here: %s (another user's folder cannot be made; that takes root)\n", c.what);
      continue;
    }
    const auto body = [&] {
      // Only this case's failures count: a child starts with those of the cases before.
      const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
      const int earlier = result.total_part_count();
      qputenv("XDG_STATE_HOME", Name(f.state));
      qputenv("TMPDIR", Name(top.filePath("tmp")));  // closed to the saver: no copy goes to the system's
      if (!c.before(f)) {
        std::printf("not run here: %s (what it needs cannot be made here)\n", c.what);
        return true;
      }
      EXPECT_EQ(Call(c, f), c.reason);
      c.after(f);
      for (int i = earlier; i < result.total_part_count(); ++i)
        if (result.GetTestPartResult(i).failed()) return false;
      return true;
    };
    std::optional<bool> held;
    switch (c.disk) {
      case Disk::Same: held = testsupport::InChildAfter([] { return true; }, body); break;
      case Disk::Full: held = testsupport::OnSmallFilesystem(f("disk"), 64, body); break;
      case Disk::Ext2: held = testsupport::OnLoopFilesystem(top.filePath("disk.img"), "ext2", 1024, f("disk"), body);
    }
    if (!held) {
      std::printf("not run here: %s (no filesystem can be mounted here; that takes root)\n", c.what);
      continue;
    }
    EXPECT_TRUE(*held);
  }
}

// Runs check in a child process with a mount table of its own, in which folder shows
// source through bindfs: a FUSE filesystem, which makes no unnamed file. nullopt where
// none can be mounted (that takes root, bindfs and /dev/fuse).
std::optional<bool> OnFuseMount(const QString& source, const QString& folder, const std::function<bool()>& check) {
  const QByteArray from = QFile::encodeName(source), where = QFile::encodeName(folder);
  return testsupport::InChildAfter(
      [&] {
        const QByteArray mount =
            "PATH=/usr/sbin:/usr/bin:/sbin:/bin bindfs -o allow_other '" + from + "' '" + where + "' >/dev/null 2>&1";
        return testsupport::OwnMountTable() && std::system(mount.constData()) == 0;
      },
      [&] {
        const bool held = check();
        ::umount2(where.constData(), MNT_DETACH);  // the filesystem's own process ends with it
        return held;
      });
}

// The name of the first file made in the folder watched by inotify fd whose name starts
// with prefix; empty when none is made within a few seconds.
QByteArray FirstMade(int fd, const QByteArray& prefix) {
  alignas(inotify_event) char buf[4096];
  for (int waited = 0; waited < 100; ++waited) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
      const QByteArray name(e->name);
      if (e->len > 0 && name.startsWith(prefix)) return name;
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
  return QByteArray();
}

// A private file replaced in a folder that takes no unnamed file (a FUSE mount): the
// temporary beside it is its maker's alone from the start, so that no one else opens
// it before the old file's mode reaches it. The saver is stopped as soon as the
// temporary appears, and its mode is read.
TEST(SafeWrite, TemporaryOnAFilesystemWithoutUnnamedFilesIsItsMakersAlone) {
  QTemporaryDir dir;
  const QString source = dir.filePath("disk"), folder = dir.filePath("mount");
  ASSERT_TRUE(QDir().mkdir(source) && QDir().mkdir(folder));
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0777), 0);
  const QString font = folder + "/font.nft";
  const QByteArray bytes(16 * 1024 * 1024, 'n');
  const auto held = OnFuseMount(source, folder, [&] {
    const QByteArray path = QFile::encodeName(font);
    if (!testsupport::WriteBytes(font, "old") || ::chown(path.constData(), kOrdinaryUser, kOrdinaryUser) != 0 ||
        ::chmod(path.constData(), 0600) != 0)
      return false;
    const Descriptor watch(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    if (::inotify_add_watch(watch.get(), QFile::encodeName(folder).constData(), IN_CREATE) < 0) return false;
    const pid_t saver = ::fork();
    if (saver == 0) {
      ::alarm(60);
      ::_exit(testsupport::BecomeOrdinaryUser() && !SafeWrite(font, bytes) ? 0 : 1);
    }
    const QByteArray temporary = FirstMade(watch.get(), "font.nft.");
    struct stat st {};
    const bool seen = !temporary.isEmpty() && ::kill(saver, SIGSTOP) == 0 &&
                      ::stat(QFile::encodeName(folder + '/' + QString::fromLatin1(temporary)).constData(), &st) == 0;
    ::kill(saver, SIGCONT);
    int status = 0;
    ::waitpid(saver, &status, 0);
    EXPECT_TRUE(seen) << "no temporary beside the font was seen";
    EXPECT_EQ(st.st_mode & 077, 0u) << "mode " << std::oct << (st.st_mode & 07777);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(testsupport::ReadBytes(font), bytes);
    struct stat after {};
    EXPECT_EQ(::stat(path.constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_EQ(after.st_uid, kOrdinaryUser);
    return !::testing::Test::HasFailure();
  });
  if (!held) GTEST_SKIP() << "no FUSE filesystem can be mounted here (that takes root, bindfs and /dev/fuse)";
  EXPECT_TRUE(*held);
}

}  // namespace
