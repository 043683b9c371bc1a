// The copy a rewrite in place keeps, and the finding of it again: only a copy of that
// very file is named, the last one kept, wherever its filesystem is mounted now.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DocumentTestSupport.h"
#include "SystemCallRefusal.h"
#include "platform/KeptCopies.h"
#include "platform/SafeWrite.h"

namespace {

using testsupport::Name;
using testsupport::StatOf;

// A state folder of the test's own, where the copies go.
struct KeptCopies : ::testing::Test {
  QTemporaryDir dir;
  QString state = dir.filePath("state");
  testsupport::ScopedEnv stateHome{"XDG_STATE_HOME", Name(state)};
  QString kept = state + "/quillane";

  void SetUp() override { ASSERT_TRUE(QDir().mkpath(state)); }

  // A font with a second name beside it, so that a save rewrites it in place.
  void MakeFont(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(testsupport::WriteBytes(path, bytes));
    ASSERT_EQ(::link(Name(path).constData(), Name(path + ".second").constData()), 0);
  }

  // A rewrite in place of the font (with shorter content) that fails at its end, on a
  // disk that will not cut files to length, and cannot put the old content back either: the copy it kept
  // stays, as one that a kill left. Its path; empty where that cannot be arranged.
  QString LeaveCopy(const QString& font) {
    const QStringList before = QDir(kept).entryList(QDir::Files);
    const int status = testsupport::InChildProcess([&] {
      if (!testsupport::Refuse({"a disk that cuts no file", SYS_ftruncate, EIO})) return testsupport::kCannotSetUp;
      const auto reason = platform::SafeWrite(font, "NFT new", 3);
      return reason && reason->contains("the file as it was is kept in") ? 0 : 1;
    });
    if (status != 0) return QString();
    QStringList made = QDir(kept).entryList(QDir::Files);
    for (const QString& name : before) made.removeAll(name);
    made.removeIf([](const QString& name) { return name.endsWith(".source"); });
    return made.size() == 1 ? kept + '/' + made.front() : QString();
  }
};

// Copies of one font kept three times, the first two touched afterwards, and one of
// another font of the same name kept last: the third copy of the font is named. Once
// it is gone, the second.
TEST_F(KeptCopies, TheLastCopyKeptOfThatFontIsNamed) {
  const QString font = dir.filePath("font.nft");
  MakeFont(font, "NFT the old font");
  QStringList copies;
  for (int i = 0; i < 3; ++i) copies << LeaveCopy(font);
  if (copies.front().isEmpty()) GTEST_SKIP() << "system calls cannot be filtered here";
  ASSERT_FALSE(copies.contains(QString()));
  ASSERT_TRUE(QDir().mkdir(dir.filePath("other")));
  const QString other = dir.filePath("other/font.nft");
  MakeFont(other, "NFT another font");
  ASSERT_FALSE(LeaveCopy(other).isEmpty());
  const timespec later[2] = {{UTIME_OMIT, UTIME_OMIT}, {::time(nullptr) + 3600, 0}};
  for (const QString& copy : {copies[0], copies[1]})
    ASSERT_EQ(::utimensat(AT_FDCWD, Name(copy).constData(), later, 0), 0);

  EXPECT_EQ(platform::KeptCopyOf(font).value_or("(none)"), copies[2]);
  EXPECT_EQ(testsupport::ReadBytes(copies[2]), "NFT the old font");
  ASSERT_TRUE(QFile::remove(copies[2]));
  EXPECT_EQ(platform::KeptCopyOf(font).value_or("(none)"), copies[1]);
}

// A name too long to fit in a copy's name whole is cut between two characters, so the
// copy's name reads back as written and the copy is found.
TEST_F(KeptCopies, ALongNameIsCutBetweenCharacters) {
  const QString arabic = QString(104, QChar(0x0628));  // 104 letters of two bytes each
  for (const QString& name : {arabic, "x" + arabic}) {
    SCOPED_TRACE(name.size());
    const QString font = dir.filePath(name);
    MakeFont(font, "NFT the old font");
    const QString copy = LeaveCopy(font);
    if (copy.isEmpty()) GTEST_SKIP() << "system calls cannot be filtered here";
    EXPECT_TRUE(QFile::exists(copy)) << copy.toStdString();
    EXPECT_TRUE(arabic.startsWith(copy.section('/', -1).section('.', 0, 0).remove('x')));
    EXPECT_EQ(platform::KeptCopyOf(font).value_or("(none)"), copy);
  }
}

// The copy of a font on a loop filesystem is found when the same image is mounted again
// through another loop device (another device number), and is not named for another
// file that later gets the font's inode number there.
TEST_F(KeptCopies, FoundAfterARemountAndNotForAFileThatReusesTheInode) {
  const QString image = dir.filePath("disk.img"), disk = dir.filePath("disk");
  ASSERT_TRUE(QDir().mkdir(disk));
  const QByteArray tools = "PATH=/usr/sbin:/usr/bin:/sbin:/bin ";
  QByteArray devices[2];
  // Two loop devices for the one image, each with a number of its own.
  const auto attach = [&](QByteArray* device) {
    FILE* out = ::popen(tools + "losetup -f --show '" + Name(image) + "' 2>/dev/null", "r");
    char line[64] = {};
    const bool attached = out && std::fgets(line, sizeof line, out);
    if (out) ::pclose(out);
    *device = QByteArray(line).trimmed();
    return attached && ::mount(device->constData(), Name(disk).constData(), "ext4", 0, nullptr) == 0;
  };
  const auto held = testsupport::InChildAfter(
      [&] {
        QFile blank(image);
        if (!testsupport::OwnMountTable() || !blank.open(QIODevice::WriteOnly) || !blank.resize(8 << 20)) return false;
        blank.close();
        return std::system(tools + "mkfs.ext4 -q -F '" + Name(image) + "' >/dev/null 2>&1") == 0 && attach(&devices[0]);
      },
      [&] {
        const QString font = disk + "/font.nft";
        MakeFont(font, "NFT the old font");
        const QString copy = LeaveCopy(font);
        EXPECT_FALSE(copy.isEmpty());
        EXPECT_EQ(platform::KeptCopyOf(font).value_or("(none)"), copy);
        const struct stat first = StatOf(font);

        EXPECT_EQ(::umount2(Name(disk).constData(), 0), 0);
        EXPECT_TRUE(attach(&devices[1]));
        const struct stat second = StatOf(font);
        EXPECT_NE(second.st_dev, first.st_dev) << "the premise: another device number";
        EXPECT_EQ(platform::KeptCopyOf(font).value_or("(none)"), copy);

        EXPECT_TRUE(QFile::remove(font) && QFile::remove(font + ".second"));
        EXPECT_TRUE(testsupport::WriteBytes(font, "another torn file"));
        EXPECT_EQ(StatOf(font).st_ino, first.st_ino) << "the premise: the inode number is taken again";
        EXPECT_EQ(platform::KeptCopyOf(font), std::nullopt);
        ::umount2(Name(disk).constData(), MNT_DETACH);
        for (const QByteArray& device : devices) std::system(tools + "losetup -d '" + device + "' >/dev/null 2>&1");
        return !::testing::Test::HasFailure();
      });
  if (!held) GTEST_SKIP() << "no loop filesystem can be mounted here (that takes root, mkfs.ext4 and losetup)";
  EXPECT_TRUE(*held);
}

}  // namespace
