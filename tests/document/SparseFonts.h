#pragma once
// Font files of gigabytes laid out record by record and written sparse, for the tests
// and the benchmarks of Open: they cost neither disk nor time to make.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "SparseFiles.h"
#include "document/CharRecord.h"
#include "document/Font.h"
#include "document/ModConst.h"
#include "document/NftFile.h"

namespace testsupport {

// A font file laid out record by record with zero cells, as the writer frames them: the
// bytes that are not zero are the pieces, and the file is written sparse.
struct SparseFont {
  std::vector<FilePiece> pieces;
  std::vector<uint64_t> frameAt;  // where each record's framing starts
  std::vector<uint64_t> length;   // each record's length
  uint64_t end = doc::NftFile::RecordsOffset;

  SparseFont() {
    doc::ModConst header;
    doc::InitDefaults(header);
    pieces.push_back({0, doc::NftFile::Build(header, "x").left(doc::NftFile::RecordsOffset)});
  }
  // A record of w x h cells, all zero.
  void Record(int w, int h) {
    const uint64_t n = w == 0 ? 0 : doc::CharRecord::HeaderSize + uint64_t(w) * uint64_t(h);
    Add(n, n ? RecordSize(w, h) : QByteArray());
  }
  // A record with these bytes.
  void Whole(const std::string& record) { Add(record.size(), QByteArray::fromStdString(record)); }
  // Cells i, i + 1, ... of record `code`.
  void Cells(size_t code, uint64_t i, const QByteArray& cells) {
    const uint64_t at = frameAt[code] + static_cast<uint64_t>(RecordFrame(length[code]).size());
    pieces.push_back({at + doc::CharRecord::HeaderSize + i, cells});
  }
  bool Write(const QString& path, uint64_t size) const { return WriteSparseFile(path, size, pieces); }

 private:
  void Add(uint64_t n, const QByteArray& start) {
    const QByteArray frame = RecordFrame(n);
    pieces.push_back({end, frame + start});
    frameAt.push_back(end);
    length.push_back(n);
    end += static_cast<uint64_t>(frame.size()) + n;
  }
};

// The font files that make the framing work hardest. A record framed 0xFFFF with the
// four bytes 0D 86 00 13 (or 00 13 0D 86) reads as a plain record of 3449 x 19 cells
// and as a long frame of 318,801,421 bytes. Here 200 such plain records come first, then
// three long records of exactly that length (8403 x 37939, 37939 x 8403, 10347 x 30811),
// then 309 plain records of 19 x 3449: a file of 990 MB in which the long reading of each
// of the first 200 records fits. Where that reading lands, empty records frame up to the
// last glyph but one and a record that cannot be one ends it; inside each long record,
// where its plain reading would go on, the same.
inline SparseFont HardestFraming() {
  SparseFont font;
  for (int code = 0; code < 200; ++code) font.Record(3449, 19);
  font.Record(8403, 37939);
  font.Record(37939, 8403);
  font.Record(10347, 30811);
  for (int code = 203; code < doc::GlyphCount; ++code) font.Record(19, 3449);
  const QByteArray dead(6, '\x01');  // a record of 257 bytes that says 256 x 256 cells
  for (uint64_t code = 0; code < 200; ++code) {
    const uint64_t landing = font.frameAt[code] + 6 + 318801421;
    font.pieces.push_back({landing + 2 * (509 - code), dead});
  }
  for (size_t code = 200; code < 203; ++code) font.Cells(code, 65527, dead);
  return font;
}

}  // namespace testsupport
