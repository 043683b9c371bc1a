#include <QDir>
#include <QTemporaryDir>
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

// Where the system gives no unnamed file, or no way to name one, the content goes to a
// named file of the call's own; a file of the user's with a name of the same shape is
// neither taken for it nor removed.
TEST(SafeWrite, WithoutUnnamedFilesANamedOneOfItsOwnIsUsed) {
  for (const Refusal& way : {kNoUnnamedFiles, kNoNamingOfUnnamedFiles}) {
    SCOPED_TRACE(way.what);
    QTemporaryDir dir;
    const QString old = dir.filePath("a.bin"), fresh = dir.filePath("b.bin"), users = dir.filePath("a.bin.Ab3dE9");
    ASSERT_TRUE(testsupport::WriteBytes(old, "old"));
    ASSERT_TRUE(testsupport::WriteBytes(users, "the user's"));
    const int status = testsupport::InChildProcess([&] {
      if (!Refuse(way)) return testsupport::kCannotSetUp;
      return !SafeWrite(old, "new") && !SafeWrite(fresh, "fresh") ? 0 : 1;
    });
    if (status == testsupport::kCannotSetUp) GTEST_SKIP() << "system calls cannot be filtered here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testsupport::ReadBytes(old), "new");
    EXPECT_EQ(testsupport::ReadBytes(fresh), "fresh");
    EXPECT_EQ(testsupport::ReadBytes(users), "the user's");
    EXPECT_EQ(FilesIn(dir.path()), (QStringList{"a.bin", "a.bin.Ab3dE9", "b.bin"}));
  }
}

// A full disk: the write is refused with the system's reason, the old file stays as it
// was and nothing else is left, whichever way the new content was being written.
TEST(SafeWrite, FullDiskKeepsTheOldFileAndLeavesNothing) {
  QTemporaryDir dir;
  const QString folder = dir.filePath("disk");
  ASSERT_TRUE(QDir().mkdir(folder));
  const std::optional<Refusal> ways[] = {std::nullopt, kNoUnnamedFiles, kNoNamingOfUnnamedFiles};
  for (const auto& way : ways) {
    SCOPED_TRACE(way ? way->what : "unnamed files");
    const auto held = testsupport::OnSmallFilesystem(folder, 64, [&] {
      const QString old = folder + "/a.bin";
      const QByteArray before(1000, 'o');
      if (!testsupport::WriteBytes(old, before) || (way && !Refuse(*way))) return false;
      const QByteArray big(200 * 1024, 'n');
      EXPECT_EQ(Text(SafeWrite(old, big)), "No space left on device");
      EXPECT_EQ(Text(SafeWrite(folder + "/b.bin", big)), "No space left on device");
      EXPECT_EQ(testsupport::ReadBytes(old), before);
      EXPECT_EQ(FilesIn(folder), QStringList{"a.bin"});
      return !::testing::Test::HasFailure();
    });
    if (!held) GTEST_SKIP() << "no small filesystem can be mounted here (that takes root)";
    EXPECT_TRUE(*held);
  }
}

// The other writers (the character lists, the plug-in registry) meet the same rules: a
// file with an attribute of its own keeps it, whether it is replaced or, having a
// second name, rewritten in place; the second name shows the new content, and no copy
// is left behind in the kept-copy folder.
TEST(SafeWrite, KeepsAttributesAndSecondNamesAndLeavesNoCopy) {
  for (const bool twoNames : {false, true}) {
    SCOPED_TRACE(twoNames ? "two names" : "one name");
    QTemporaryDir dir;
    const QString file = dir.filePath("CharList.ini"), second = dir.filePath("Lists.ini");
    ASSERT_TRUE(testsupport::WriteBytes(file, "[List]\nItem1=Latin\n"));
    const QByteArray name = QFile::encodeName(file);
    if (::setxattr(name.constData(), "user.origin", "shipped", 7, 0) != 0)
      GTEST_SKIP() << "this filesystem keeps no extended attributes";
    if (twoNames) {
      ASSERT_EQ(::link(name.constData(), QFile::encodeName(second).constData()), 0);
    }
    EXPECT_EQ(Text(SafeWrite(file, "[List]\nItem1=Persian\n")), "(written)");
    char value[16] = {};
    EXPECT_EQ(::getxattr(name.constData(), "user.origin", value, sizeof value), 7);
    EXPECT_STREQ(value, "shipped");
    if (twoNames) {
      EXPECT_EQ(testsupport::ReadBytes(second), "[List]\nItem1=Persian\n");
    }
    for (const QString& folder : platform::KeptCopyFolders())
      EXPECT_EQ(FilesIn(folder), QStringList()) << folder.toStdString();
  }
}

}  // namespace

namespace {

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
    if (!testsupport::WriteBytes(font, "old") || ::chown(path.constData(), 65534, 65534) != 0 ||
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
    EXPECT_EQ(after.st_uid, 65534u);
    return !::testing::Test::HasFailure();
  });
  if (!held) GTEST_SKIP() << "no FUSE filesystem can be mounted here (that takes root, bindfs and /dev/fuse)";
  EXPECT_TRUE(*held);
}

}  // namespace
