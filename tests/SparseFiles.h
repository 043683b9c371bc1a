#pragma once
// Files of gigabytes that cost neither disk nor time to make, and the framing of a font
// file's records, built by hand so that tests do not lean on the writer they check.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <vector>

namespace testsupport {

// A file of `size` bytes holding these bytes at these places and zeros everywhere else,
// made sparse: files of gigabytes cost neither disk nor time.
struct FilePiece {
  uint64_t at = 0;
  QByteArray bytes;
};
inline bool WriteSparseFile(const QString& path, uint64_t size, const std::vector<FilePiece>& pieces) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !f.resize(static_cast<qint64>(size))) return false;
  for (const FilePiece& p : pieces)
    if (!f.seek(static_cast<qint64>(p.at)) || f.write(p.bytes) != p.bytes.size()) return false;
  return true;
}

// The framing of one record in a font file as it is written: its 16-bit length up to
// 65,535 bytes, else 0xFFFF and its 32-bit length.
inline QByteArray RecordFrame(uint64_t length) {
  QByteArray b;
  const auto put = [&b](uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  if (length <= 0xFFFF) {
    put(length, 2);
  } else {
    put(0xFFFF, 2);
    put(length, 4);
  }
  return b;
}

// The four size bytes of a record of w x h cells.
inline QByteArray RecordSize(int w, int h) {
  const char b[4] = {static_cast<char>(w / 255), static_cast<char>(w % 255), static_cast<char>(h / 255),
                     static_cast<char>(h % 255)};
  return QByteArray(b, 4);
}

}  // namespace testsupport
