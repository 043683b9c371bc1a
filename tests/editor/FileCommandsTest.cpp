// The file commands where what they do meets the real editor: a pasted glyph, the glyph
// shown whole within the memory the open may take, and a glyph shown clipped. The rest
// of their tests, which need no editor, are with the document's.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <gtest/gtest.h>

#include "FileCommandsFixture.h"
#include "document/CharRecord.h"
#include "document/GlyphRemoval.h"
#include "document/NftFile.h"
#include "controls/Modal.h"

using namespace doc;
using controls::ScopedModalScript;

namespace {

using testsupport::FileCommandsTest;

// A pasted picture raises the maxima past the settings' limits; the font saved with
// it opens with them and the glyph whole, and once the glyph is removed, the saved
// font opens again, as 1024 x 768.
TEST_F(FileCommandsTest, FontSavedAfterRemovingAPastedGlyphOpensAgain) {
  EditGlyph();
  QImage picture(1101, 901, QImage::Format_RGB32);
  picture.fill(Qt::white);
  picture.setPixel(1099, 899, qRgb(0, 0, 0));  // the glyph's last cell
  QGuiApplication::clipboard()->setImage(picture);
  f.ed.PasteSpecial();
  QGuiApplication::clipboard()->clear();
  ASSERT_EQ(s.MaxWidth, 1100);
  ASSERT_EQ(s.MaxHeight, 900);
  host.chooserAnswers = {Path("pasted.nft")};
  ASSERT_TRUE(SaveProject(s, host));
  const std::string pasted = s.FontData[65];
  ASSERT_EQ(pasted.size(), 4u + 1100 * 900);

  const auto open = [&] {
    host.chooserAnswers = {Path("pasted.nft")};
    ScopedModalScript none;  // the font was just saved: no question, and no refusal
    OpenProject(s, host);
    EXPECT_EQ(none.Shown(), 0);
  };
  open();
  EXPECT_EQ(s.FontFileName, Path("pasted.nft"));
  EXPECT_EQ(s.MaxWidth, 1100);
  EXPECT_EQ(s.MaxHeight, 900);
  EXPECT_EQ(s.FontData[65], pasted);
  f.host.selected = 65;
  f.ed.DrawFont();
  EXPECT_EQ(f.ed.CharWidth, 1100);
  EXPECT_EQ(f.ed.CharHeight, 900);
  EXPECT_EQ(s.DesignData.Get(1099, 899), s.CurrentColor);

  f.host.selected = 66;  // the Remove command takes the selected glyph, here not the one on screen
  f.ed.DrawFont();
  ASSERT_EQ(s.FontData[65], pasted);
  ASSERT_TRUE(RemoveGlyph(s, 65).emptied);
  ASSERT_TRUE(SaveProject(s, host));
  open();
  EXPECT_EQ(s.MaxWidth, 1024);
  EXPECT_EQ(s.MaxHeight, 768);
  EXPECT_EQ(s.DesignData.HighX(), 1024 + DesignGrid::Margin);
  EXPECT_EQ(s.DesignData.HighY(), 768 + DesignGrid::Margin);
  EXPECT_TRUE(s.FontData[65].empty());
  EXPECT_EQ(s.CurrentChar, 0);
}

// 133 KB whose header claims 65,279 x 65,279 and which holds one glyph 65,279 x 1 and
// one 1 x 65,279: the grid follows the glyph with the most cells (about 53 MB), not
// the header (4.1 GB), and every record stays. Outside the sanitizer the open runs in
// a child whose address space may grow by no more than 256 MB.
TEST_F(FileCommandsTest, ThinGlyphsBeyondTheLimitsOpenInTensOfMegabytes) {
  constexpr int32_t side = doc::CharRecord::MaxSide;  // 65,279
  ModConst hostile;
  InitDefaults(hostile);
  hostile.MaxWidth = hostile.MaxHeight = side;
  hostile.FontData[0] = testsupport::MakeRecord(side, 1, [](int x, int) { return uint8_t(x % 15 + 1); });
  hostile.FontData[1] = testsupport::MakeRecord(1, side, [](int, int y) { return uint8_t(y % 15 + 1); });
  const QByteArray bytes = NftFile::Build(hostile, "x");
  ASSERT_LT(bytes.size(), 140 * 1024);
  WriteBytes(Path("thin.nft"), bytes);

  // True when the font opened as it should; says what is wrong otherwise.
  const auto opens = [&] {
    host.chooserAnswers = {Path("thin.nft")};
    ScopedModalScript none;
    OpenProject(s, host);
    const struct {
      const char* what;
      bool holds;
    } checks[] = {
        {"no message", none.Shown() == 0},
        {"opened", s.FontFileName == Path("thin.nft")},
        {"maxima", s.MaxWidth == side && s.MaxHeight == 768},
        {"default", s.DefaultWidth == 10 && s.DefaultHeight == 16},
        {"grid", s.DesignData.HighX() == side + DesignGrid::Margin && s.DesignData.HighY() == 768 + DesignGrid::Margin},
        {"records", s.FontData == hostile.FontData},
        {"glyph 0 shown whole",
         f.ed.CharWidth == side && f.ed.CharHeight == 1 && s.DesignData.Get(side - 1, 0) == (side - 1) % 15 + 1},
    };
    bool all = true;
    for (const auto& c : checks)
      if (!c.holds) {
        std::fprintf(stderr, "thin glyphs: %s fails\n", c.what);
        all = false;
      }
    return all;
  };
  const int status = testsupport::InChildWithAddressSpace(size_t{256} << 20, opens);
  ASSERT_NE(status, testsupport::kCannotSetUp) << "cannot set the memory limit";
  EXPECT_EQ(status, 0) << "1: opened wrongly (see above), 3: out of memory, 4: another exception, -1: killed";
  if (!testsupport::kAddressSpaceCanBeBounded)
    GTEST_SKIP() << "opened without a memory limit: the address sanitizer reserves terabytes of address space, "
                    "so RLIMIT_AS cannot bound it";
}

// A font with one wide and one tall glyph opens at the size of the one with the most
// cells, so the other is shown clipped: visiting it must not cut it, while an edit of it
// stores what the user sees and changed.
TEST_F(FileCommandsTest, VisitingAClippedGlyphKeepsItsCells) {
  ModConst font;
  InitDefaults(font);
  font.MaxWidth = 1500;
  font.MaxHeight = 800;
  font.FontData[0] = testsupport::MakeRecord(1500, 2, [](int x, int) { return uint8_t(x % 15 + 1); });
  font.FontData[1] = testsupport::MakeRecord(3, 800, [](int x, int y) { return uint8_t((x + y) % 15 + 1); });
  WriteBytes(Path("mixed.nft"), NftFile::Build(font, "x"));
  host.chooserAnswers = {Path("mixed.nft")};
  OpenProject(s, host);
  ASSERT_EQ(s.MaxWidth, 1500);
  ASSERT_EQ(s.MaxHeight, 768);

  f.host.selected = 1;
  f.ed.DrawFont();
  EXPECT_EQ(f.ed.CharHeight, 768);  // shown clipped
  f.host.selected = 2;
  f.ed.DrawFont();
  EXPECT_EQ(s.FontData[1], font.FontData[1]);
  EXPECT_FALSE(s.FontModified);
  ASSERT_TRUE(SaveProject(s, host));
  EXPECT_EQ(NftFile::Read(Path("mixed.nft")).content.FontData[1], font.FontData[1]);

  f.host.selected = 1;
  f.ed.DrawFont();
  s.DesignData.Set(0, 0, 9);
  f.host.selected = 2;
  f.ed.DrawFont();
  EXPECT_EQ(CharRecord::ReadSize(s.FontData[1])->height, 768);
  EXPECT_EQ(s.FontData[1][4], 9);
  EXPECT_TRUE(s.FontModified);
}

}  // namespace
