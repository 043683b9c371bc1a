// What a save means to the user beyond the writer's own cases: killed while it rewrites
// a font in place, it leaves the old font, the new one, or a font that Open refuses
// while naming the copy of the old one; and each refusal says why in its message.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "DocumentTestSupport.h"
#include "FileCommandsFakes.h"
#include "document/FileCommands.h"
#include "document/NftFile.h"
#include "platform/KeptCopies.h"

using namespace doc;
using testsupport::FileCommandsTest;

namespace {

using testsupport::Chmod;
using testsupport::kOrdinaryUser;
using testsupport::Name;

const QString kBadFile = QStringLiteral("Bad Font File or your font file was damaged.");
constexpr uid_t kOtherUser = 4321;

struct SafeSave : FileCommandsTest {
  // A folder an ordinary user may enter (and write, when asked).
  QString Folder(const char* name, mode_t mode = 0777) {
    EXPECT_TRUE(Chmod(dir.path(), 0755));
    EXPECT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(name)));
    EXPECT_TRUE(Chmod(Path(name), mode));
    return Path(name);
  }
  // A state folder of the ordinary user's own, in a folder closed to others.
  QString StateFolder() {
    const QString state = Folder("state", 0755);
    EXPECT_EQ(::chown(Name(state).constData(), kOrdinaryUser, kOrdinaryUser), 0);
    return state;
  }
  // Open of the path in a fresh session: the font it shows, and the message it shows
  // instead, if any.
  struct Reopened {
    std::vector<std::string> font;
    std::optional<QString> message;
  };
  Reopened Reopen(const QString& path) {
    testsupport::FakeSession other;
    other.host.chooserAnswers = {path};
    other.host.answers = {1};
    OpenProject(other.s, other.host);
    return {other.s.FontData,
            other.host.shown.empty() ? std::nullopt : std::optional<QString>(other.host.shown.front())};
  }
};

// Saves in place (a folder the user may not write, a font they may), each killed at a
// random moment, a few hundred times: every one leaves the old font, the new one, or a
// font that Open refuses with a second line that names the kept copy, which holds the
// old font.
TEST_F(SafeSave, KilledInPlaceSaveLeavesTheOldFontTheNewOneOrACopyOfTheOld) {
  const QString folder = Folder("fonts", 0755);
  const QString font = folder + "/font.nft";
  const QString state = StateFolder();
  testsupport::ScopedEnv stateHome("XDG_STATE_HOME", Name(state));
  const QString keptFolder = platform::KeptCopyFolders().front();
  // The old font is shorter than the new one, whose every glyph is designed.
  ModConst old;
  InitDefaults(old);
  for (int code = 0; code < 300; ++code)
    old.FontData[static_cast<size_t>(code)] =
        testsupport::MakeRecord(48, 48, [code](int x, int y) { return uint8_t(1 + (code + x * y) % 15); });
  const QByteArray oldBytes = NftFile::Build(old, "old");
  for (int code = 0; code < GlyphCount; ++code)
    s.FontData[static_cast<size_t>(code)] =
        testsupport::MakeRecord(64, 64, [code](int x, int y) { return uint8_t(1 + (code + x + y) % 15); });
  s.CurrentChar = -1;  // the font as it stands is what is saved
  s.FontModified = true;
  s.FontFileName = font;
  const QByteArray newBytes = NftFile::Build(s, list.ListName());

  const auto restore = [&] {
    ASSERT_TRUE(Chmod(folder, 0755));
    WriteBytes(font, oldBytes);
    ASSERT_TRUE(Chmod(font, 0666));
    ASSERT_TRUE(Chmod(folder, 0555));
    for (const QString& name : QDir(keptFolder).entryList(QDir::Files | QDir::Hidden))
      QFile::remove(keptFolder + '/' + name);
  };
  // One save as an ordinary user, killed after delay (never, when negative); how long
  // it ran once started.
  const auto save = [&](std::chrono::microseconds delay) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::alarm(30);  // a stuck save must not hold the test
      ::close(ready[0]);
      if (!testsupport::BecomeOrdinaryUser()) ::_exit(testsupport::kCannotSetUp);
      (void)!::write(ready[1], "r", 1);
      ::_exit(SaveProject(s, host) ? 0 : 1);
    }
    ::close(ready[1]);
    char c = 0;
    const bool started = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    QElapsedTimer ran;
    ran.start();
    if (started && delay.count() >= 0) {
      std::this_thread::sleep_for(delay);
      ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(started) << "the child could not become an ordinary user";
    // Killed by the test, or the save went through.
    EXPECT_TRUE(WIFSIGNALED(status) ? WTERMSIG(status) == SIGKILL : WEXITSTATUS(status) == 0);
    return std::chrono::microseconds(ran.nsecsElapsed() / 1000);
  };

  restore();
  const auto whole = save(std::chrono::microseconds(-1));
  ASSERT_EQ(testsupport::ReadBytes(font), newBytes);
  EXPECT_EQ(QDir(keptFolder).entryList(QDir::Files | QDir::Hidden), QStringList()) << "the copy stays after the save";

  std::mt19937 random(20261210);
  std::uniform_int_distribution<long> moment(0, whole.count() * 6 / 5);
  int oldFonts = 0, newFonts = 0, refused = 0;
  for (int trial = 0; trial < 300 && !HasFailure(); ++trial) {
    restore();
    const long at = moment(random);
    save(std::chrono::microseconds(at));
    const QByteArray left = testsupport::ReadBytes(font);
    if (left == oldBytes) {
      ++oldFonts;
    } else if (left == newBytes) {
      ++newFonts;
    } else {
      ++refused;
      SCOPED_TRACE("killed after " + std::to_string(at) + " us");
      EXPECT_NE(NftFile::Read(font).status, NftFile::ReadStatus::Ok);
      // The copy is in the saver's own state folder, which only the saver uses.
      EXPECT_TRUE(testsupport::AsOrdinaryUser([&] {
        const auto kept = platform::KeptCopyOf(font);
        EXPECT_TRUE(kept);
        if (!kept) return false;
        EXPECT_EQ(testsupport::ReadBytes(*kept), oldBytes);
        if (refused == 1) {
          EXPECT_EQ(
              Reopen(font).message.value_or("(opened)").toStdString(),
              (kBadFile + "\r\nThe font as it was before a save that did not finish is kept in \"" + *kept + "\".")
                  .toStdString());
        }
        return !::testing::Test::HasFailure();
      }));
    }
  }
  std::printf("a save of %lld us, killed: %d old fonts, %d new ones, %d refused naming the copy\n",
              static_cast<long long>(whole.count()), oldFonts, newFonts, refused);
  EXPECT_GT(refused, 0) << "no kill landed while the font was being written";
  ASSERT_TRUE(Chmod(folder, 0755));
}

// Where no copy of the font can be kept (neither the state folder nor the temporary
// folder takes one), a save in place is refused, says why, and leaves the font.
TEST_F(SafeSave, InPlaceSaveWithoutRoomForTheCopyIsRefused) {
  const QString folder = Folder("fonts", 0755);
  const QString font = folder + "/font.nft";
  testsupport::ScopedEnv stateHome("XDG_STATE_HOME", Name(Folder("closed-state", 0555)));
  testsupport::ScopedEnv temporary("TMPDIR", Name(Folder("closed-tmp", 0555)));
  EditGlyph();
  const QByteArray before = NftFile::Build(ModConst(), "old");
  WriteBytes(font, before);
  ASSERT_TRUE(Chmod(font, 0666));
  ASSERT_TRUE(Chmod(folder, 0555));
  s.FontFileName = font;
  const auto held = testsupport::TryAsOrdinaryUser([&] {
    host.answers = {1};
    EXPECT_FALSE(SaveProject(s, host));
    EXPECT_EQ(host.shown, std::vector<QString>{
                              QStringLiteral("Cannot save the font to \"%1\": no copy of it can be kept while it is "
                                             "rewritten (\"%2/quillane\": Permission denied; \"%3/quillane-%4\": "
                                             "Permission denied).")
                                  .arg(font, Path("closed-state"), Path("closed-tmp"))
                                  .arg(kOrdinaryUser)});
    return !::testing::Test::HasFailure();
  });
  ASSERT_TRUE(Chmod(folder, 0755));
  if (!held) GTEST_SKIP() << "cannot drop root's rights";
  EXPECT_TRUE(*held);
  EXPECT_EQ(testsupport::ReadBytes(font), before);
}

}  // namespace

namespace {

// A save in place (the font has a second name) whose state folder may not be used: it
// is refused, names each folder tried and why, and leaves the font. The temporary
// folder here may be written by anyone and is not sticky.
TEST_F(SafeSave, InPlaceSaveRefusesAStateFolderThatIsNotTheUsersOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "folders and links of another user's take root to make";
  const QString font = Folder("fonts", 0755) + "/font.nft";
  EditGlyph();
  const QByteArray before = NftFile::Build(ModConst(), "old");
  WriteBytes(font, before);
  ASSERT_EQ(::link(Name(font).constData(), Name(font + ".second").constData()), 0);
  const QString tmp = Folder("open-tmp", 0777);
  testsupport::ScopedEnv temporary("TMPDIR", Name(tmp));
  // A state folder made by another user, or by the user with mode 0777, or reached
  // through a link into another user's folder, or in a shared sticky folder that serves
  // as home, or with no room left for a copy.
  const auto madeBy = [&](const QString& folder, uid_t owner, mode_t mode) {
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(::chown(Name(folder).constData(), owner, owner), 0);
    EXPECT_TRUE(Chmod(folder, mode));
  };
  const struct {
    const char* what;
    QString stateHome;              // empty: from the home folder
    std::function<QString()> make;  // the state folder, made as the case has it
    QString reason;
  } cases[] = {
      {"another user's", Path("s1"),
       [&] {
         madeBy(Path("s1/quillane"), kOtherUser, 0700);
         return Path("s1");
       },
       "it belongs to another user"},
      {"mode 0777", Path("s2"),
       [&] {
         madeBy(Path("s2/quillane"), 0, 0777);
         return Path("s2");
       },
       "others may write it"},
      {"through a link", Path("s3"),
       [&] {
         madeBy(Path("elsewhere"), kOtherUser, 0777);
         EXPECT_TRUE(QFile::link(Path("elsewhere"), Path("s3")));
         return Path("s3");
       },
       "the folder that holds it belongs to another user"},
      {"in a shared home", QString(),
       [&] {
         madeBy(Path("home"), 0, 01777);
         madeBy(Path("home/.local/state/quillane"), kOtherUser, 0700);
         return Path("home/.local/state");
       },
       "it belongs to another user"},
      {"a hundred copies", Path("s5"),
       [&] {
         madeBy(Path("s5/quillane"), 0, 0700);
         for (int n = 1; n <= 100; ++n)
           EXPECT_TRUE(testsupport::WriteBytes(Path("s5/quillane/font.nft.") + QString::number(n), "a copy"));
         return Path("s5");
       },
       "it holds 100 copies of files named \"font.nft\" already"},
  };
  s.FontFileName = font;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString state = c.make();
    testsupport::ScopedEnv stateHome("XDG_STATE_HOME", Name(c.stateHome));
    testsupport::ScopedEnv home("HOME", Name(c.stateHome.isEmpty() ? Path("home") : Path("nohome")));
    host.shown.clear();
    host.answers = {1};
    EXPECT_FALSE(SaveProject(s, host));
    EXPECT_EQ(host.shown, std::vector<QString>{
                              QStringLiteral("Cannot save the font to \"%1\": no copy of it can be kept while it is "
                                             "rewritten (\"%2/quillane\": %3; \"%4/quillane-0\": others may write "
                                             "the folder that holds it, which is not sticky).")
                                  .arg(font, state, c.reason, tmp)});
    EXPECT_EQ(testsupport::ReadBytes(font), before);
  }
  EXPECT_EQ(QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Root's save through a link in a sticky folder that everyone may write follows it only
// where the link is root's or the folder owner's; another user's is refused, named,
// and nothing is written, whether it stands for the font or for a folder on its path.
TEST_F(SafeSave, LinkInASharedStickyFolderIsFollowedOnlyWhenItsOwnerMayBeTrusted) {
  if (::geteuid() != 0) GTEST_SKIP() << "folders and links of another user's take root to make";
  const QString fonts = Folder("fonts", 0755);
  const QString shared = Folder("shared", 01777);
  const QString target = fonts + "/root.nft";
  EditGlyph();
  const struct {
    const char* what;
    QString link;     // in the shared folder
    QString leadsTo;  // where the link leads
    QString path;     // what is saved
    uid_t linkOwner;
    uid_t folderOwner;
    bool followed;
  } cases[] = {
      {"another user's link to the font", shared + "/font.nft", target, shared + "/font.nft", kOtherUser, 0, false},
      {"another user's link to a folder", shared + "/fonts", fonts, shared + "/fonts/root.nft", kOtherUser, 0, false},
      {"root's own link", shared + "/font.nft", target, shared + "/font.nft", 0, 0, true},
      {"the folder owner's link", shared + "/font.nft", target, shared + "/font.nft", kOtherUser, kOtherUser, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray before = NftFile::Build(ModConst(), "root's own");
    WriteBytes(target, before);
    ASSERT_EQ(::chown(Name(shared).constData(), c.folderOwner, c.folderOwner), 0);
    ASSERT_TRUE(Chmod(shared, 01777));
    ASSERT_TRUE(QFile::link(c.leadsTo, c.link));
    ASSERT_EQ(::lchown(Name(c.link).constData(), c.linkOwner, c.linkOwner), 0);
    s.FontFileName = c.path;
    s.FontModified = true;
    host.shown.clear();
    host.answers = {1};
    EXPECT_EQ(SaveProject(s, host), c.followed);
    if (c.followed) {
      EXPECT_EQ(NftFile::Read(target).content.FontData, s.FontData);
      EXPECT_EQ(host.shown, std::vector<QString>());
    } else {
      EXPECT_EQ(host.shown, std::vector<QString>{
                                QStringLiteral("Cannot save the font to \"%1\": \"%2\" is a link that another user "
                                               "made in a folder everyone may write, and it is not followed.")
                                    .arg(c.path, c.link)});
      EXPECT_EQ(testsupport::ReadBytes(target), before);
    }
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList{c.link.section('/', -1)});
    EXPECT_TRUE(QFileInfo(c.link).isSymLink());
    ASSERT_TRUE(QFile::remove(c.link));
  }
}

}  // namespace
