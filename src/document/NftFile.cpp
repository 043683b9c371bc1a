#include "document/NftFile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <set>
#include <string_view>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/CharRecord.h"
#include "document/FontSizes.h"
#include "platform/CodePage.h"
#include "platform/SafeWrite.h"

namespace doc::NftFile {

namespace {

using platform::FromAnsi;
using platform::ToAnsi;

void PutInt32(QByteArray& out, int offset, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

uint32_t GetUInt32(const QByteArray& in, qsizetype offset) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(in[offset + i])) << (8 * i);
  return v;
}

void AppendUInt16(QByteArray& out, uint16_t v) {
  out.append(static_cast<char>(v & 0xFF));
  out.append(static_cast<char>(v >> 8));
}

// A fixed text field: exactly n bytes, blank-padded, cut after n.
void PutText(QByteArray& out, int offset, const QString& text, int n) {
  QByteArray b = ToAnsi(text).left(n);
  if (b.size() < n) b.append(QByteArray(n - b.size(), ' '));
  std::memcpy(out.data() + offset, b.constData(), static_cast<size_t>(n));
}

QString SystemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QString SaveError(const QString& path, const QString& reason) {
  return QStringLiteral("Cannot save the font to \"%1\": %2.").arg(path, reason);
}

QString CannotOpen(const QString& path, const QString& reason) {
  return QStringLiteral("Cannot open the font file \"%1\": %2.").arg(path, reason);
}

// The bytes of the file, wherever they are: reading goes through this, so that the
// framing looks at no more than the records' first bytes and a record's bytes are read
// once, straight into the record.
class Source {
 public:
  virtual ~Source() = default;
  virtual uint64_t Size() const = 0;
  // Exactly n bytes from `at` (at + n <= Size()); false when they cannot be had, with
  // Failure() saying why.
  virtual bool ReadAt(uint64_t at, char* to, size_t n) = 0;
  const QString& Failure() const { return failure_; }

 protected:
  QString failure_;
};

class BytesSource : public Source {
 public:
  explicit BytesSource(const QByteArray& bytes) : bytes_(bytes) {}
  uint64_t Size() const override { return static_cast<uint64_t>(bytes_.size()); }
  bool ReadAt(uint64_t at, char* to, size_t n) override {
    std::memcpy(to, bytes_.constData() + at, n);
    return true;
  }

 private:
  const QByteArray& bytes_;
};

class FileSource : public Source {
 public:
  FileSource(int fd, uint64_t size) : fd_(fd), size_(size) {}
  uint64_t Size() const override { return size_; }
  bool ReadAt(uint64_t at, char* to, size_t n) override {
    while (n > 0) {
      const ssize_t got = ::pread(fd_, to, n, static_cast<off_t>(at));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        failure_ = SystemReason(errno);
        return false;
      }
      if (got == 0) {
        failure_ = QStringLiteral("it became shorter while it was read");
        return false;
      }
      to += got, at += static_cast<uint64_t>(got), n -= static_cast<size_t>(got);
    }
    return true;
  }

 private:
  int fd_;
  uint64_t size_;
};

// The records' first bytes as the framing reads them: the 16-bit length, the 32-bit
// length after an escape, and the size of the record under either reading.
constexpr size_t FrameProbe = 2 + 4 + CharRecord::HeaderSize;

bool StatesLength(std::string_view header, uint64_t n) {
  const auto view = CharRecord::View::Of(header);
  return view && view->StatedLength() == n;
}

// Where each record lies in the file.
struct Frame {
  uint64_t at = 0;
  uint64_t length = 0;
};

// Finds the frames of all records. A length of 0xFFFF followed by a record that says it
// is 65,535 bytes long can be that record or the escape before a 32-bit length (whose
// four bytes read so); only two sizes have 65,531 cells (3449 x 19 and 19 x 3449), so
// the escape then names 318,801,421 or 2,249,003,776 bytes, and only a file that long
// can be read two ways. Only the records after it tell which, and the readings are
// taken in this order: one in which every record is exactly as long as its size says
// and the records end where the file ends (every font this program writes reads so,
// and no other way); then any that ends where the file ends; then one under which every
// record frames, before bytes that an older writer left behind. A place found a dead end
// is not tried again, and the places tried are bounded: a file whose framing they cannot
// settle is refused.
class Framing {
 public:
  // A font this program wrote is framed in one place per record; older files with a few
  // records that read two ways in some hundreds more. Few enough that trying them all
  // takes a small part of the time that reading a file long enough to read two ways takes.
  static constexpr size_t MaxPlacesTried = size_t{1} << 16;

  Framing(Source& source, size_t count) : source_(source), frames_(count) {}

  bool Find() {
    for (const Want want : {Want::ExactToTheEnd, Want::ToTheEnd, Want::Framed}) {
      want_ = want;
      failed_.clear();
      error_.clear();
      if (From(0, RecordsOffset)) return true;
      if (stopped_) return false;
    }
    return false;
  }
  const std::vector<Frame>& Frames() const { return frames_; }
  // What stops the last reading tried, or the search, for the user.
  const QString& Error() const { return error_; }
  // The source failed: Error() is its reason.
  bool ReadFailed() const { return readFailed_; }

 private:
  enum class Want { ExactToTheEnd, ToTheEnd, Framed };

  bool From(size_t code, uint64_t pos) {
    const uint64_t end = source_.Size();
    if (code == frames_.size()) return want_ == Want::Framed || pos == end;
    if (failed_.count({code, pos})) return false;
    if (++tried_ > MaxPlacesTried) {
      stopped_ = true;
      error_ = QStringLiteral("Its records can be framed in too many ways to tell which one the font is.");
      return false;
    }
    char probe[FrameProbe] = {};
    const size_t have = static_cast<size_t>(std::min<uint64_t>(FrameProbe, end - pos));
    if (!source_.ReadAt(pos, probe, have)) {
      stopped_ = readFailed_ = true;
      error_ = source_.Failure();
      return false;
    }
    const auto u8 = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(probe[i])); };
    Frame readings[2];
    int count = 0;
    if (have < 2) {
      Fail(code, "the file ends before its record");
    } else if (const uint32_t n = u8(0) | u8(1) << 8; n != LongRecordMark) {
      readings[count++] = {pos + 2, n};
    } else {
      if (have >= 6 && StatesLength({probe + 2, 4}, PlainRecordLimit)) readings[count++] = {pos + 2, PlainRecordLimit};
      if (have >= 6) {
        readings[count++] = {pos + 6, u8(2) | u8(3) << 8 | u8(4) << 16 | u8(5) << 24};
      } else if (count == 0) {
        Fail(code, "the file ends inside the record's length");
      }
    }
    // A font this program wrote reads straight through: where every record must be exact,
    // a long frame is its own; elsewhere the plain record comes first, as older files had it.
    if (want_ == Want::ExactToTheEnd && count == 2) std::swap(readings[0], readings[1]);
    for (int i = 0; i < count && !stopped_; ++i) {
      const Frame& f = readings[i];
      if (f.length > end - f.at) {
        Fail(code, "the record ends past the end of the file");
        continue;
      }
      const size_t headerAt = static_cast<size_t>(f.at - pos);
      const std::string_view header(probe + headerAt, std::min<size_t>(have - headerAt, CharRecord::HeaderSize));
      if (f.length > 0 && !Holds(header, f.length)) {
        const auto view = CharRecord::View::Of(header);
        Fail(code, view && (view->Width() > CharRecord::MaxSide || view->Height() > CharRecord::MaxSide)
                       ? "the record's size is not one a glyph can have"
                       : "the record is shorter than its size");
        continue;
      }
      if (want_ == Want::ExactToTheEnd && f.length > 0 && !StatesLength(header, f.length)) continue;
      frames_[code] = f;
      if (From(code + 1, f.at + f.length)) return true;
    }
    if (!stopped_) failed_.insert({code, pos});
    return false;
  }
  // Whether a record of this length whose first bytes are `header` holds its size and cells.
  static bool Holds(std::string_view header, uint64_t length) {
    const auto view = CharRecord::View::Of(header);
    return view && length >= CharRecord::HeaderSize && view->Width() <= CharRecord::MaxSide &&
           view->Height() <= CharRecord::MaxSide && view->StatedLength() <= length;
  }
  void Fail(size_t code, const char* what) {
    if (error_.isEmpty()) error_ = QStringLiteral("Glyph %1: %2.").arg(code).arg(QLatin1String(what));
  }

  Source& source_;
  std::vector<Frame> frames_;
  std::set<std::pair<size_t, uint64_t>> failed_;
  Want want_ = Want::ExactToTheEnd;
  size_t tried_ = 0;
  bool stopped_ = false;
  bool readFailed_ = false;
  QString error_;
};

ReadResult Fail(ReadStatus status, const QString& error) {
  ReadResult r;
  r.status = status;
  r.error = error;
  return r;
}

}  // namespace

QByteArray Build(const Font& font, const QString& charListName) {
  QByteArray out(RecordsOffset, '\0');
  std::memcpy(out.data(), "NFT", MagicSize);
  PutInt32(out, 3, font.MaxWidth);
  PutInt32(out, 7, font.MaxHeight);
  PutInt32(out, 11, font.DefaultWidth);
  PutInt32(out, 15, font.DefaultHeight);
  // The list name travels as a tagged text value; the author field that follows
  // overwrites its last four bytes, so only 46 characters survive.
  out[CharListNameOffset] = 8;
  out[CharListNameOffset + 1] = 0;
  out[CharListNameOffset + 2] = static_cast<char>(CharListNameLength);
  out[CharListNameOffset + 3] = 0;
  PutText(out, CharListNameOffset + 4, charListName, CharListNameLength);
  const QString* authors[4] = {&font.AuthorName, &font.AuthorCompanyName, &font.AuthorUrl, &font.AuthorEmail};
  for (int i = 0; i < 4; ++i) PutText(out, AuthorOffset[i], *authors[i], AuthorFieldLength);

  size_t total = RecordsOffset;
  for (const std::string& r : font.FontData) total += 6 + r.size();
  out.reserve(static_cast<qsizetype>(total));
  for (const std::string& r : font.FontData) {
    // Each record goes out exactly as long as its size says, with cells that are colour
    // indices: no frame can then be read inside a record's cells, and the file reads one
    // way only. Bytes past the cells (an older writer's, or an import's) are dropped, a
    // cell above 15 becomes 15 (it stays inked), and the cells a short record lacks are 0.
    const auto view = CharRecord::View::Of(r);
    const uint64_t length = view ? view->StatedLength() : 0;
    if (length <= PlainRecordLimit) {
      AppendUInt16(out, static_cast<uint16_t>(length));
    } else {
      AppendUInt16(out, LongRecordMark);
      for (int i = 0; i < 4; ++i) out.append(static_cast<char>((length >> (8 * i)) & 0xFF));
    }
    if (!view) continue;
    const qsizetype at = out.size();
    out.append(r.data(), CharRecord::HeaderSize);
    const size_t cells = static_cast<size_t>(length) - CharRecord::HeaderSize;
    const size_t held = std::min(cells, r.size() - CharRecord::HeaderSize);
    out.append(r.data() + CharRecord::HeaderSize, static_cast<qsizetype>(held));
    out.append(static_cast<qsizetype>(cells - held), '\0');
    char* cell = out.data() + at + CharRecord::HeaderSize;
    for (size_t i = 0; i < held; ++i)
      if (static_cast<uint8_t>(cell[i]) > CharRecord::MaxCellValue)
        cell[i] = static_cast<char>(CharRecord::MaxCellValue);
  }
  return out;
}

std::optional<QString> WriteFile(const QString& path, const QByteArray& bytes) {
  // The magic goes in last: a font cut short while it is rewritten in place never opens as whole.
  if (const auto reason = platform::SafeWrite(path, bytes, MagicSize)) return SaveError(path, *reason);
  return std::nullopt;
}

namespace {

// Checks and reads a whole font from the source; the records' bytes are read only once
// the framing is settled, each straight into its record. The error of CannotOpen is the
// bare reason.
ReadResult ReadFrom(Source& source, size_t recordCount) {
  const uint64_t size = source.Size();
  char head[RecordsOffset];
  const auto cannot = [&] { return Fail(ReadStatus::CannotOpen, source.Failure()); };
  if (!source.ReadAt(0, head, static_cast<size_t>(std::min<uint64_t>(size, RecordsOffset)))) return cannot();
  if (size < MagicSize || std::memcmp(head, "NFT", MagicSize) != 0) {
    return Fail(ReadStatus::BadMagic, QStringLiteral("Bad Font File or your font file was damaged."));
  }
  const auto damaged = [](const QString& why) { return Fail(ReadStatus::Damaged, why); };
  if (size < RecordsOffset) {
    return damaged(QStringLiteral("The file ends inside its header (%1 of %2 bytes).").arg(size).arg(RecordsOffset));
  }
  const QByteArray header = QByteArray::fromRawData(head, RecordsOffset);
  ReadResult r;
  Header& h = r.content.header;
  h.MaxWidth = static_cast<int32_t>(GetUInt32(header, 3));
  h.MaxHeight = static_cast<int32_t>(GetUInt32(header, 7));
  h.DefaultWidth = static_cast<int32_t>(GetUInt32(header, 11));
  h.DefaultHeight = static_cast<int32_t>(GetUInt32(header, 15));
  if (h.MaxWidth < 1 || h.MaxHeight < 1 || h.DefaultWidth < 0 || h.DefaultHeight < 0) {
    return damaged(QStringLiteral("Its sizes are out of range (maximum %1 x %2, default %3 x %4).")
                       .arg(h.MaxWidth)
                       .arg(h.MaxHeight)
                       .arg(h.DefaultWidth)
                       .arg(h.DefaultHeight));
  }
  for (int i = 0; i < 4; ++i) h.Author[i] = FromAnsi(header.mid(AuthorOffset[i], AuthorFieldLength));

  Framing framing(source, recordCount);
  if (!framing.Find()) return framing.ReadFailed() ? cannot() : damaged(framing.Error());
  std::vector<std::string>& font = r.content.FontData;
  font.resize(recordCount);
  for (size_t code = 0; code < recordCount; ++code) {
    const Frame& f = framing.Frames()[code];
    if (f.length == 0) continue;
    font[code].resize(static_cast<size_t>(f.length));
    if (!source.ReadAt(f.at, font[code].data(), font[code].size())) return cannot();
  }
  // No header makes a grid larger than the font needs: the maxima come down to its
  // largest glyph, and the default size within them. The records stay as they are.
  const GlyphBox maxima = OpenedMaxima({h.MaxWidth, h.MaxHeight}, LargestGlyph(font));
  const GlyphBox fallback = OpenedDefault({h.DefaultWidth, h.DefaultHeight}, maxima);
  h.MaxWidth = maxima.width;
  h.MaxHeight = maxima.height;
  h.DefaultWidth = fallback.width;
  h.DefaultHeight = fallback.height;
  return r;
}

const QString kNoMemory = QStringLiteral("not enough memory to open it");

// The same, with memory that cannot be had for the records a reason like any other.
ReadResult ReadWithin(Source& source, size_t recordCount) {
  try {
    return ReadFrom(source, recordCount);
  } catch (const std::bad_alloc&) {
    return Fail(ReadStatus::CannotOpen, kNoMemory);
  }
}

}  // namespace

ReadResult Parse(const QByteArray& bytes, size_t recordCount) {
  BytesSource source(bytes);
  ReadResult r = ReadWithin(source, recordCount);
  if (r.status == ReadStatus::CannotOpen) r.error = QStringLiteral("The font cannot be opened: %1.").arg(r.error);
  return r;
}

ReadResult Read(const QString& path, size_t recordCount) {
  const auto cannot = [&](const QString& reason) { return Fail(ReadStatus::CannotOpen, CannotOpen(path, reason)); };
  if (path.isEmpty()) return cannot(QStringLiteral("no file name"));
  const QByteArray name = QFile::encodeName(path);
  // Looked at before opening: opening a device can do things, and a pipe has no end.
  struct stat st {};
  if (::stat(name.constData(), &st) != 0) return cannot(SystemReason(errno));
  if (S_ISDIR(st.st_mode)) return cannot(QStringLiteral("it is a folder"));
  if (!S_ISREG(st.st_mode)) return cannot(QStringLiteral("it is not a regular file"));
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return cannot(SystemReason(errno));
  // The path may have changed in between: what was opened is what counts.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return cannot(QStringLiteral("it is not a regular file"));
  }
  // No more than the size as it stood when opened: a file that grows meanwhile
  // cannot make the read endless. The file is never held whole: the header is
  // checked first, the framing reads the records' first bytes, and the records
  // are read into themselves, so a font takes no more memory than its records.
  FileSource source(fd, static_cast<uint64_t>(st.st_size));
  ReadResult r = ReadWithin(source, recordCount);
  ::close(fd);
  if (r.status == ReadStatus::CannotOpen) r.error = CannotOpen(path, r.error);
  return r;
}

QString NoMemoryError(const QString& path) { return CannotOpen(path, kNoMemory); }

QString NoMemoryToSave(const QString& path) { return SaveError(path, QStringLiteral("not enough memory to save it")); }

void Apply(Content content, Font& font) {
  const Header& h = content.header;
  font.MaxWidth = h.MaxWidth;
  font.MaxHeight = h.MaxHeight;
  font.DefaultWidth = h.DefaultWidth;
  font.DefaultHeight = h.DefaultHeight;
  font.AuthorName = h.Author[0];
  font.AuthorCompanyName = h.Author[1];
  font.AuthorUrl = h.Author[2];
  font.AuthorEmail = h.Author[3];
  font.FontData = std::move(content.FontData);
}

}  // namespace doc::NftFile
