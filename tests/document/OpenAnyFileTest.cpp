// Open of any file, whatever its size and bytes, ends with the font opened or refused,
// in bounded time and memory; and a font this program saves reads back as it was saved.
#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "FileCommandsFakes.h"
#include "SparseFonts.h"
#include "document/CharRecord.h"
#include "document/FileCommands.h"
#include "document/NftFile.h"

namespace {
// Where allocations through operator new start to fail: memory that cannot be had, on cue.
std::atomic<size_t> failFrom{SIZE_MAX};
}  // namespace

void* operator new(std::size_t n) {
  if (n >= failFrom) throw std::bad_alloc();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace doc;
using testsupport::FileCommandsTest;
using testsupport::FilePiece;
using testsupport::HardestFraming;
using testsupport::RecordFrame;
using testsupport::RecordSize;
using testsupport::SparseFont;

namespace {

constexpr uint64_t MB = uint64_t{1} << 20;

// Allocations through operator new of this many bytes or more fail while it lives.
struct FailAllocationsFrom {
  explicit FailAllocationsFrom(size_t bytes) { failFrom = bytes; }
  ~FailAllocationsFrom() { failFrom = SIZE_MAX; }
};
const QString kBadFile = QStringLiteral("Bad Font File or your font file was damaged.");

// Tells which of the checks failed (a child process cannot fail the test itself).
bool AllHold(const char* what, std::initializer_list<std::pair<const char*, bool>> checks) {
  bool all = true;
  for (const auto& [name, holds] : checks) {
    if (holds) continue;
    std::fprintf(stderr, "%s: %s fails\n", what, name);
    all = false;
  }
  return all;
}

struct OpenAnyFile : FileCommandsTest {
  // A changed font on screen under its own name: what a refused file must leave alone.
  void SetUp() override {
    EditGlyph();
    s.FontFileName = Path("mine.nft");
  }
  // Open of path answered "No" to the save prompt; true when it was refused with a message
  // that starts with `refusal` and left the font, its name and the glyph on screen as they were.
  bool OpenIsRefused(const QString& path, const QString& refusal) {
    const std::vector<std::string> fontBefore = s.FontData;
    const std::string screenBefore = design.onScreen;
    host.chooserAnswers = {path};
    host.answers = {2, 1};
    OpenProject(s, host);
    const QString shown = host.shown.size() == 2 ? host.shown[1] : QString();
    if (!shown.startsWith(refusal)) std::fprintf(stderr, "shown: %s\n", qPrintable(shown));
    return AllHold(qPrintable(path), {{"the refusal", shown.startsWith(refusal)},
                                      {"the font", s.FontData == fontBefore},
                                      {"its name", s.FontFileName == Path("mine.nft")},
                                      {"the glyph on screen", s.CurrentChar == 65 && design.onScreen == screenBefore},
                                      {"changed", s.FontModified},
                                      {"the grid", s.DesignData.HighX() == 32 + DesignGrid::Margin},
                                      {"no new caption", host.captions.empty()}});
  }
  // The same in a child process whose address space may grow by no more than `growth`.
  bool RefusedUnchanged(const QString& path, size_t growth, const QString& refusal) {
    const int status = testsupport::InChildWithAddressSpace(growth, [&] { return OpenIsRefused(path, refusal); });
    EXPECT_NE(status, testsupport::kCannotSetUp) << "cannot set the memory limit";
    return status == 0;
  }
};

// A disk image of 64 GB and a video of 2 GB (both sparse) are refused by their first bytes,
// without room for more than a sliver of them.
TEST_F(OpenAnyFile, BigFilesThatAreNotFontsAreRefusedByTheirFirstBytes) {
  const struct {
    const char* name;
    uint64_t size;
    QByteArray start;
  } cases[] = {
      {"disk.img", uint64_t{64} << 30, QByteArray("\xEB\x3C\x90mkfs.fat", 11)},
      {"video.nft", uint64_t{2} << 30,
       QByteArray("\0\0\0\x18"
                  "ftypmp42",
                  12)},
  };
  for (const auto& c : cases) {
    const QString path = Path(c.name);
    ASSERT_TRUE(testsupport::WriteSparseFile(path, c.size, {{0, c.start}})) << c.name;
    EXPECT_TRUE(RefusedUnchanged(path, 64 * MB, kBadFile)) << c.name;
    QFile::remove(path);
  }
}

// A font of 72 GB (sparse) whose seventeen glyphs of 65,279 x 65,279 cells are framed as
// they should be: the memory for its records cannot be had, and that is the message.
TEST_F(OpenAnyFile, AFontLargerThanMemoryIsRefusedWithTheMessage) {
  if (!testsupport::kAddressSpaceCanBeBounded)
    GTEST_SKIP() << "the address sanitizer reserves terabytes of address space, so RLIMIT_AS cannot bound it, "
                    "and without a bound this would read 64 GB";
  SparseFont font;
  for (int code = 0; code < GlyphCount; ++code) {
    if (code < 17) {
      font.Record(CharRecord::MaxSide, CharRecord::MaxSide);
    } else {
      font.Record(0, 0);
    }
  }
  ASSERT_GT(font.end, uint64_t{64} << 30);
  const QString path = Path("huge.nft");
  ASSERT_TRUE(font.Write(path, font.end));
  EXPECT_TRUE(
      RefusedUnchanged(path, 256 * MB, "Cannot open the font file \"" + path + "\": not enough memory to open it."));
}

// A font of 130 KB whose glyphs of 65,279 x 1 and 1 x 65,279 cells need a grid of 53 MB:
// where that cannot be had, the message says so and the font stays.
TEST_F(OpenAnyFile, AFontWhoseGridCannotBeHadChangesNothing) {
  ModConst thin;
  InitDefaults(thin);
  thin.MaxWidth = thin.MaxHeight = CharRecord::MaxSide;
  thin.FontData[0] = testsupport::MakeRecord(CharRecord::MaxSide, 1, [](int x, int) { return uint8_t(x % 15 + 1); });
  thin.FontData[1] = testsupport::MakeRecord(1, CharRecord::MaxSide, [](int, int y) { return uint8_t(y % 15 + 1); });
  const QString path = Path("thin.nft");
  ASSERT_TRUE(testsupport::WriteBytes(path, NftFile::Build(thin, "x")));
  FailAllocationsFrom failing(32 * MB);
  EXPECT_TRUE(OpenIsRefused(path, NftFile::NoMemoryError(path)));
}

TEST_F(OpenAnyFile, HardestFramingOpensAsWritten) {
  const SparseFont font = HardestFraming();
  const QString path = Path("hardest.nft");
  ASSERT_TRUE(font.Write(path, font.end));
  const int status = testsupport::InChildWithAddressSpace(font.end + 256 * MB, [&] {
    host.chooserAnswers = {path};
    host.answers = {2};  // the save prompt
    OpenProject(s, host);
    bool records = true;
    for (size_t code = 0; code < GlyphCount; ++code) {
      const std::string& r = s.FontData[code];
      if (r.size() != font.length[code]) {
        std::fprintf(stderr, "glyph %zu: %zu bytes, not %llu\n", code, r.size(),
                     static_cast<unsigned long long>(font.length[code]));
        records = false;
      }
    }
    const auto inked = [&](size_t code) {
      return std::count_if(s.FontData[code].begin() + 4, s.FontData[code].end(), [](char c) { return c != 0; });
    };
    return AllHold("hardest", {{"no refusal", host.shown.size() == 1},
                               {"opened", s.FontFileName == path && !s.FontModified},
                               {"every record's length", records},
                               {"the long records' sizes",
                                records && s.FontData[201].substr(0, 4) == RecordSize(37939, 8403).toStdString()},
                               {"their cells", records && inked(200) == 6 + 6 * 200 && inked(201) == 6 &&
                                                   inked(202) == 6 && s.FontData[200][4 + 65527] == 1},
                               {"the glyph on screen", s.CurrentChar == 0 && design.onScreen == s.FontData[0]}});
  });
  ASSERT_NE(status, testsupport::kCannotSetUp) << "cannot set the memory limit";
  EXPECT_EQ(status, 0) << "1: opened wrongly (see above), 3: out of memory, 4: another exception, -1: killed";
}

// The same file one byte short: its last record runs past the end, so no reading of it
// is a font. It is refused with a message, without room for the file.
TEST_F(OpenAnyFile, HardestFramingCutShortIsRefused) {
  const SparseFont font = HardestFraming();
  const QString path = Path("cut.nft");
  ASSERT_TRUE(font.Write(path, font.end - 1));
  EXPECT_TRUE(RefusedUnchanged(path, 64 * MB, kBadFile + "\r\n"));
}

// A font whose file cannot be made in memory is not lost: the save says so, and the font,
// its name and the file on disk stay.
TEST_F(OpenAnyFile, ASaveThatCannotBeHadInMemoryKeepsEverything) {
  if (!testsupport::kAddressSpaceCanBeBounded)
    GTEST_SKIP() << "the address sanitizer reserves terabytes of address space, so RLIMIT_AS cannot bound it";
  host.answers = {};
  ASSERT_TRUE(SaveProject(s, host));  // mine.nft as the font stands
  const QByteArray onDisk = testsupport::ReadBytes(Path("mine.nft"));
  // 81 MB: more than an arena of a thread that has ended could hand out unseen.
  s.FontData[7] = testsupport::MakeRecord(9000, 9000, [](int, int) { return uint8_t{1}; });
  s.FontModified = true;
  const std::vector<std::string> before = s.FontData;
  const int status = testsupport::InChildWithAddressSpace(32 * MB, [&] {
    host.answers = {1};
    const bool saved = SaveProject(s, host);
    return AllHold("save",
                   {{"refused", !saved},
                    {"the message", host.shown == std::vector<QString>{NftFile::NoMemoryToSave(Path("mine.nft"))}},
                    {"the font", s.FontData == before && s.FontModified},
                    {"its name", s.FontFileName == Path("mine.nft")},
                    {"the file", testsupport::ReadBytes(Path("mine.nft")) == onDisk}});
  });
  ASSERT_NE(status, testsupport::kCannotSetUp) << "cannot set the memory limit";
  EXPECT_EQ(status, 0) << "1: not as it should be, 3: out of memory, 4: another exception, -1: killed";
}

// Glyph 510 of a long record whose cells 65,527 to 65,532 hold FF FF 0E 86 FF 12: inside
// it, a record of 3449 x 19 and the long frame of a glyph 511 that ends where the file
// ends. Saved, the font reads back glyph for glyph, with every cell above 15 as 15; a file
// an earlier writer made of it, with the cells as they came, reads back as written.
TEST_F(FileCommandsTest, SavedFontReadsBackAsSaved) {
  const QByteArray foreign("\xFF\xFF\x0E\x86\xFF\x12", 6);
  const QByteArray asSaved("\x0F\x0F\x0E\x0F\x0F\x0F", 6);
  const std::string small = testsupport::MakeRecord(3, 2, [](int x, int y) { return uint8_t(x + y + 1); });
  const struct { int w, h; } sizes[] = {{8403, 37939}, {37939, 8403}, {10347, 30811}, {30811, 10347}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.w << " x " << size.h);
    const uint64_t length = 4 + uint64_t(size.w) * uint64_t(size.h);
    ASSERT_EQ(length, 318801421u);
    // The glyph as it came, and what the font holds where it is to be checked.
    const auto glyph510 = [&](const QByteArray& cells) {
      std::string r(length, '\0');
      r.replace(0, 4, RecordSize(size.w, size.h).toStdString());
      r.replace(4 + 65527, 6, cells.toStdString());
      return r;
    };
    const auto holds = [&](const QByteArray& cells) {
      const std::string& r = s.FontData[510];
      return r.size() == length && r.compare(0, 4, RecordSize(size.w, size.h).toStdString()) == 0 &&
             r.compare(4 + 65527, 6, cells.toStdString()) == 0 &&
             std::count(r.begin() + 4, r.end(), '\0') == static_cast<std::ptrdiff_t>(length - 4 - 6) &&
             s.FontData[511].empty() && s.FontData[3] == small;
    };
    const auto open = [&](const QString& path) {
      host.chooserAnswers = {path};
      OpenProject(s, host);
      EXPECT_TRUE(host.shown.empty()) << host.shown.front().toStdString();
      EXPECT_EQ(s.FontFileName, path);
    };

    s.CurrentChar = -1;
    s.FontFileName.clear();
    s.FontData.assign(GlyphCount, std::string());
    s.FontData[3] = small;
    s.FontData[510] = glyph510(foreign);
    s.FontModified = true;
    const QString saved = Path("saved.nft");
    host.chooserAnswers = {saved};
    ASSERT_TRUE(SaveProject(s, host));
    s.FontData.assign(GlyphCount, std::string());
    open(saved);
    EXPECT_TRUE(holds(asSaved));
    QFile::remove(saved);

    // The earlier writer's file: the same frames, the cells as they came.
    SparseFont earlier;
    for (int code = 0; code < GlyphCount; ++code) {
      if (code == 3) {
        earlier.Whole(small);
      } else {
        earlier.Record(code == 510 ? size.w : 0, code == 510 ? size.h : 0);
      }
    }
    earlier.Cells(510, 65527, foreign);
    ASSERT_EQ(RecordFrame(length), QByteArray("\xFF\xFF\x0D\x86\x00\x13", 6));
    const QString old = Path("earlier.nft");
    ASSERT_TRUE(earlier.Write(old, earlier.end));
    open(old);
    EXPECT_TRUE(holds(foreign));
    QFile::remove(old);
  }
}

}  // namespace
