#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "DocumentTestSupport.h"
#include "FileCommandsFakes.h"
#include "document/FileCommands.h"
#include "document/NftFile.h"

using namespace doc;

namespace {

using testsupport::FileCommandsTest;

TEST_F(FileCommandsTest, SaveWithoutNameAsksThenWritesAndClearsModified) {
  EditGlyph();
  host.chooserAnswers = {Path("a.nft")};
  EXPECT_TRUE(SaveProject(s, host));
  EXPECT_EQ(host.chooserCaptions, std::vector<QString>{"Save File..."});
  EXPECT_EQ(s.FontFileName, Path("a.nft"));
  EXPECT_FALSE(s.FontModified);
  EXPECT_EQ(host.captions.back(), Path("a.nft"));
  const auto r = NftFile::Read(Path("a.nft"));
  ASSERT_EQ(r.status, NftFile::ReadStatus::Ok);
  EXPECT_EQ(r.content.FontData, s.FontData);
  EXPECT_EQ(r.content.FontData[65][4 + 1 * 10 + 1], 5);  // the glyph on screen is saved
}

TEST_F(FileCommandsTest, CancelledSaveAsWritesNothing) {
  EditGlyph();
  host.chooserAnswers = {std::nullopt};
  EXPECT_FALSE(SaveProject(s, host));
  EXPECT_TRUE(s.FontModified);
  EXPECT_TRUE(s.FontFileName.isEmpty());
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(FileCommandsTest, FailedWriteIsReportedAndKeepsNameAndModified) {
  WriteBytes(Path("plain"), "x");
  s.FontFileName = Path("plain") + "/old.nft";  // parent is a regular file
  EditGlyph();
  host.answers = {1};
  EXPECT_FALSE(SaveProject(s, host));
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_TRUE(host.shown[0].contains(s.FontFileName)) << host.shown[0].toStdString();
  EXPECT_TRUE(s.FontModified);
  // Save As to an unwritable place keeps the old name too.
  s.FontFileName = Path("keep.nft");
  host.chooserAnswers = {Path("nofolder") + "/new.nft"};
  host.answers = {1};
  EXPECT_FALSE(SaveProjectAs(s, host));
  EXPECT_EQ(host.shown.size(), 2u);
  EXPECT_EQ(s.FontFileName, Path("keep.nft"));
  EXPECT_TRUE(s.FontModified);
  EXPECT_TRUE(host.captions.empty());
}

// A full disk refuses the save with the system's reason in the message, and the font
// stays changed and the old one byte for byte.
TEST_F(FileCommandsTest, SaveOnAFullDiskKeepsTheOldFontAndSaysWhy) {
  const QString folder = Path("disk");
  ASSERT_TRUE(QDir(dir.path()).mkdir("disk"));
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const QString font = folder + "/font.nft";
  EditGlyph();
  const auto held = testsupport::OnSmallFilesystem(folder, 64, [&] {
    s.FontFileName = font;
    if (!SaveProject(s, host)) return false;
    const QByteArray old = testsupport::ReadBytes(font);
    // Four glyphs of 160 x 120: more than the disk holds.
    for (int code = 1; code <= 4; ++code)
      s.FontData[code] = testsupport::MakeRecord(160, 120, [](int, int) { return 1; });
    s.FontModified = true;
    if (::chmod(QFile::encodeName(font).constData(), 0666) != 0) return false;
    return testsupport::AsOrdinaryUser([&] {
      host.answers = {1};
      host.shown.clear();
      EXPECT_FALSE(SaveProject(s, host));
      EXPECT_EQ(host.shown, std::vector<QString>{"Cannot save the font to \"" + font + "\": No space left on device."});
      EXPECT_EQ(testsupport::ReadBytes(font), old);
      EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"font.nft"});
      EXPECT_TRUE(s.FontModified);
      return !::testing::Test::HasFailure();
    });
  });
  if (!held) GTEST_SKIP() << "no small filesystem can be mounted here (that takes root)";
  EXPECT_TRUE(*held);
}

// Save As onto an existing file asks first, "No" the default (style 4): "No" (or closing
// the box) writes nothing and answers as a cancel; "Yes" replaces it. Save of the font's
// own file asks nothing.
TEST_F(FileCommandsTest, SaveAsOverAnExistingFileAsksFirst) {
  EditGlyph();
  WriteBytes(Path("other.nft"), "keep me");
  host.chooserAnswers = {Path("other.nft")};
  host.answers = {1};  // "No"
  EXPECT_FALSE(SaveProjectAs(s, host));
  EXPECT_EQ(host.shown, std::vector<QString>{Path("other.nft") + " already exists. Do you want to replace it?"});
  EXPECT_EQ(host.styles, std::vector<int32_t>{4});
  EXPECT_EQ(testsupport::ReadBytes(Path("other.nft")), "keep me");
  EXPECT_TRUE(s.FontFileName.isEmpty());
  EXPECT_TRUE(s.FontModified);

  host.chooserAnswers = {Path("other.nft")};
  host.answers = {2};  // "Yes"
  EXPECT_TRUE(SaveProjectAs(s, host));
  EXPECT_EQ(host.shown.size(), 2u);
  EXPECT_EQ(NftFile::Read(Path("other.nft")).status, NftFile::ReadStatus::Ok);
  EXPECT_EQ(s.FontFileName, Path("other.nft"));
  EXPECT_FALSE(s.FontModified);

  design.Draw(2, 2, 3);
  EXPECT_TRUE(SaveProject(s, host));
  EXPECT_EQ(host.shown.size(), 2u);
  EXPECT_EQ(NftFile::Read(Path("other.nft")).content.FontData[65][4 + 2 * 10 + 2], 3);
}

TEST_F(FileCommandsTest, OpenLoadsFontAndShowsGlyphZero) {
  // A font on disk with glyph 0 and a different header.
  ModConst other;
  InitDefaults(other);
  other.MaxWidth = 40;
  other.MaxHeight = 30;
  other.AuthorName = FixedAuthorField("Ann");
  other.FontData[0] = std::string("\0\x03\0\x02", 4) + std::string(6, '\x02');
  WriteBytes(Path("f.nft"), NftFile::Build(other, "x"));

  host.chooserAnswers = {Path("f.nft")};
  OpenProject(s, host);
  EXPECT_EQ(host.chooserCaptions, std::vector<QString>{"Open File..."});
  EXPECT_EQ(s.FontData, other.FontData);
  EXPECT_EQ(s.MaxWidth, 40);
  EXPECT_EQ(s.DesignData.HighX(), 60);
  EXPECT_EQ(s.AuthorName, other.AuthorName);
  EXPECT_EQ(s.CurrentChar, 0);
  EXPECT_EQ(design.drawFonts, 1);
  EXPECT_EQ(design.onScreen, other.FontData[0]);
  EXPECT_FALSE(s.FontModified);
  EXPECT_EQ(s.FontFileName, Path("f.nft"));
  EXPECT_EQ(list.refreshed.back(), -1);
  EXPECT_EQ(host.captions.back(), Path("f.nft"));
}

// A file that fails to open or fails the check: reported, and font, header, file
// name, modified flag and the glyph on screen are exactly as before.
TEST_F(FileCommandsTest, RejectedFileChangesNothing) {
  EditGlyph();
  s.FontFileName = Path("mine.nft");
  ModConst good;
  InitDefaults(good);
  good.FontData[3] = std::string("\0\x02\0\x02", 4) + std::string(4, '\x01');
  const QByteArray bytes = NftFile::Build(good, "x");
  QByteArray badMagic = bytes;
  badMagic[0] = 'X';
  QByteArray badRecord = bytes;
  badRecord[999 + 3 * 2] = 7;
  // Size bytes 255, 255: a width of 65,280, one past what a glyph can have.
  ModConst wide = good;
  wide.FontData[3] = std::string("\xFF\xFF\0\x01", 4) + std::string(65280, '\x01');
  WriteBytes(Path("magic.nft"), badMagic);
  WriteBytes(Path("cut.nft"), bytes.left(1500));
  WriteBytes(Path("record.nft"), badRecord);
  WriteBytes(Path("size.nft"), NftFile::Build(wide, "x"));
  QDir(dir.path()).mkdir("folder.nft");
  // Not regular files: read whole, a device never ends and a pipe blocks.
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path("zero.nft")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.nft")).constData(), 0600), 0);

  const struct {
    const char* file;
    const char* expect;
  } cases[] = {
      {"magic.nft", "Bad Font File or your font file was damaged."},
      {"cut.nft", "Bad Font File or your font file was damaged.\r\n"},
      {"record.nft", "Bad Font File or your font file was damaged.\r\n"},
      {"size.nft",
       "Bad Font File or your font file was damaged.\r\nGlyph 3: the record's size is not one a glyph can have."},
      {"folder.nft", "folder.nft"},
      {"zero.nft", "zero.nft\": it is not a regular file."},
      {"pipe.nft", "pipe.nft\": it is not a regular file."},
      {"missing.nft", "missing.nft"}};
  const auto fontBefore = s.FontData;
  const std::string screenBefore = design.onScreen;
  for (const auto& c : cases) {
    host.chooserAnswers = {Path(c.file)};
    host.shown.clear();
    host.answers = {2, 1};  // the save prompt ("No"), then the report
    OpenProject(s, host);
    EXPECT_TRUE(host.answers.empty()) << c.file;
    ASSERT_EQ(host.shown.size(), 2u) << c.file;
    EXPECT_TRUE(host.shown[1].contains(c.expect)) << c.file << ": " << host.shown[1].toStdString();
    EXPECT_EQ(s.FontData, fontBefore) << c.file;
    EXPECT_EQ(s.MaxWidth, 32);
    EXPECT_EQ(s.FontFileName, Path("mine.nft")) << c.file;
    EXPECT_EQ(s.CurrentChar, 65);
    EXPECT_EQ(design.onScreen, screenBefore);
    EXPECT_TRUE(s.FontModified);
    EXPECT_TRUE(host.captions.empty());
    EXPECT_FALSE(QFile::exists(Path("missing.nft")));
  }
}

TEST_F(FileCommandsTest, SavePromptOnlyWhenChangedAndItsAnswers) {
  EXPECT_TRUE(ConfirmSaveProject(s, host));  // unchanged: no question
  EXPECT_TRUE(host.shown.empty());
  EditGlyph();
  host.answers = {1};  // Cancel
  EXPECT_FALSE(ConfirmSaveProject(s, host));
  EXPECT_EQ(host.shown, std::vector<QString>{"Project Changed.\r\nDo you want to save?"});
  EXPECT_EQ(host.titles, std::vector<QString>{"Project Change"});
  EXPECT_EQ(host.styles, std::vector<int32_t>{3});

  host.answers = {2};  // No
  EXPECT_TRUE(ConfirmSaveProject(s, host));
  EXPECT_TRUE(s.FontModified);

  // Yes, then the chooser is cancelled: nothing saved, so the close must not go on.
  host.chooserAnswers = {std::nullopt};
  host.answers = {3};
  EXPECT_FALSE(ConfirmSaveProject(s, host));
  EXPECT_TRUE(s.FontModified);

  host.chooserAnswers = {Path("y.nft")};
  host.answers = {3};
  EXPECT_TRUE(ConfirmSaveProject(s, host));
  EXPECT_FALSE(s.FontModified);
  EXPECT_TRUE(QFile::exists(Path("y.nft")));
  EXPECT_TRUE(host.answers.empty());
}

TEST_F(FileCommandsTest, OpenAsksFirstAndCancelStops) {
  EditGlyph();
  host.answers = {1};
  OpenProject(s, host);  // no chooser expected
  EXPECT_TRUE(host.chooserCaptions.empty());
  EXPECT_TRUE(s.FontModified);
}

TEST_F(FileCommandsTest, NewEmptiesFontWithoutCarryingTheOldGlyph) {
  EditGlyph();
  s.AuthorName = FixedAuthorField("Kept");
  s.FontFileName = Path("old.nft");
  host.answers = {2};   // do not save
  NewProject(s, host);  // settings dialog cancelled
  EXPECT_EQ(host.settingsShown, 1);
  EXPECT_EQ(s.MaxWidth, 32);
  EXPECT_EQ(s.MaxHeight, 24);
  EXPECT_EQ(s.DefaultWidth, 8);
  EXPECT_EQ(s.DefaultHeight, 16);
  EXPECT_EQ(s.DesignData.HighY(), 44);  // the grid covers the new maximum
  EXPECT_TRUE(s.FontFileName.isEmpty());
  EXPECT_EQ(host.captions.back(), QString());
  EXPECT_EQ(list.refreshed.back(), -1);
  EXPECT_TRUE(s.FontModified);
  EXPECT_EQ(s.AuthorName, FixedAuthorField("Kept"));
  // The first list item is the glyph being edited, so what is drawn now is kept,
  // and nothing of the old glyph 65 reaches the new font.
  EXPECT_EQ(s.CurrentChar, 0);
  design.Draw(2, 2, 3);
  design.SaveFontData();
  ASSERT_FALSE(s.FontData[0].empty());
  EXPECT_EQ(s.FontData[0][4 + 2 * 8 + 2], 3);
  for (size_t code = 1; code < s.FontData.size(); ++code) EXPECT_TRUE(s.FontData[code].empty()) << code;
}

TEST_F(FileCommandsTest, WithoutListOpenShowsEmptyGridAndNoGlyph) {
  list.itemCount = 0;
  WriteBytes(Path("f.nft"), NftFile::Build(s, "x"));
  host.chooserAnswers = {Path("f.nft")};
  OpenProject(s, host);
  EXPECT_EQ(design.drawFonts, 0);
  EXPECT_EQ(design.drawAlls, 1);
  EXPECT_EQ(s.CurrentChar, -1);
  EXPECT_EQ(s.FontFileName, Path("f.nft"));
}

}  // namespace
