#include "preview/Shaping.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/CodePage.h"

namespace preview {

namespace {

using Joining = CharTables::Joining;

constexpr int kFirstDigitCode = 128;  // "0".."9" at 128..137
constexpr int kTehMarbuta = 181;      // two-code letters that borrow the initial and
constexpr int kAlefMaksura = 289;     // medial forms of teh and yeh
constexpr int kTatweel = 295;         // one code in every position
constexpr char16_t kLam = 0x0644;
constexpr char16_t kAlef = 0x0627;
constexpr int kUnits = 0x10000;  // every UTF-16 unit

struct Letter {
  int code;
  char16_t ch;
  int codes;
};

// First code, character and number of codes of every letter of the block.
constexpr Letter kLetters[] = {
    {159, 0x0622, 2},
    {161, 0x0623, 2},
    {163, 0x0624, 2},
    {165, 0x0625, 2},
    {167, 0x0626, 4},
    {171, 0x0627, 2},
    {173, 0x0628, 4},
    {177, 0x067E, 4},
    {181, 0x0629, 2},
    {183, 0x062A, 4},
    {187, 0x062B, 4},
    {191, 0x062C, 4},
    {195, 0x0686, 4},
    {199, 0x062D, 4},
    {203, 0x062E, 4},
    {207, 0x062F, 2},
    {209, 0x0630, 2},
    {211, 0x0631, 2},
    {213, 0x0632, 2},
    {215, 0x0698, 2},
    {217, 0x0633, 4},
    {221, 0x0634, 4},
    {225, 0x0635, 4},
    {229, 0x0636, 4},
    {233, 0x0637, 4},
    {237, 0x0638, 4},
    {241, 0x0639, 4},
    {245, 0x063A, 4},
    {249, 0x0641, 4},
    {253, 0x0642, 4},
    {257, 0x0643, 4},
    {261, 0x06A9, 4},
    {265, 0x06AF, 4},
    {269, 0x0644, 4},
    // 273 is lam-alef, two characters, set apart below.
    {275, 0x0645, 4},
    {279, 0x0646, 4},
    {283, 0x0648, 2},
    {285, 0x0647, 4},
    {289, 0x0649, 2},
    {291, 0x064A, 4},
};
constexpr int kLamAlef = 273;

constexpr char16_t kSigns[] = {0x060C, 0x061B, 0x061F, 0x00AB, 0x00BB, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2122,
                               0x00A9, 0x00AE, 0x00B0, 0x00B1, 0x00BC, 0x00BD, 0x00BE, 0x00D7, 0x00F7, 0x0621};
// The marks are the code page's characters of these bytes, in this order.
constexpr uint8_t kMarkBytes[] = {240, 241, 242, 243, 245, 246, 248, 250, 255};

QString LamAlef() { return QString::fromStdU16String({kLam, kAlef}); }

// The plain equivalent in the block of a character that the code page lacks; 0 for none.
char16_t PlainEquivalent(char16_t u) {
  if (u == 0x06CC) return 0x0649;                              // Persian yeh: alef maksura
  if (u >= 0x0660 && u <= 0x0669) return u'0' + (u - 0x0660);  // Arabic-Indic digits
  if (u >= 0x06F0 && u <= 0x06F9) return u'0' + (u - 0x06F0);  // Persian digits
  return 0;
}

// What an invisible format character does to the joining of its neighbours: the
// non-joiner breaks the join, the joiner joins both ways as a tatweel would, and the
// direction marks let the join pass through them. None of them is drawn.
std::optional<Joining> FormatJoining(char16_t u) {
  switch (u) {
    case 0x200C: return Joining::None;
    case 0x200D: return Joining::Dual;
    case 0x200E:
    case 0x200F:
    case 0x061C: return Joining::Mark;
    default: return std::nullopt;
  }
}

Joining JoiningOf(const CharTables& t, int c) {
  return c >= 0 && c < GlyphCodeCount ? t.JoiningOf[static_cast<size_t>(c)] : Joining::Dual;
}

// The digit rule, applied to the codes in text order: the block's digit forms after an
// Arabic letter or mark with nothing but digits, signs and codes below 65 in between;
// ASCII digits elsewhere.
int DigitForm(const CharTables& t, int c, bool& arabic) {
  if (arabic && c >= 48 && c <= 57)
    c += 80;
  else if (!arabic && c >= kFirstDigitCode && c <= kFirstDigitCode + 9)
    c -= 80;
  if (c >= 65 && c <= 127)
    arabic = false;
  else if (c >= 128 && JoiningOf(t, c) != Joining::NonJoining)
    arabic = true;
  return c;
}

// UnitInfo: the code in the low ten bits and above it what shaping asks of the code.
constexpr int kCodeBits = 10;
constexpr uint16_t kCodeMask = (1u << kCodeBits) - 1;
constexpr uint16_t kMark = 1u << 10;        // transparent for joining
constexpr uint16_t kJoinsBack = 1u << 11;   // joins to the letter before
constexpr uint16_t kJoinsBoth = 1u << 12;   // and to the letter after
constexpr uint16_t kHasForms = 1u << 13;    // drawn in the forms that follow from the joins
constexpr uint16_t kBorrows = 1u << 14;     // its initial and medial forms are another letter's
constexpr uint16_t kLookCloser = 1u << 15;  // lam, a surrogate or an invisible format character

// A letter that joins both ways goes from isolated to initial (+2) when the letter after
// joins to it, or from final to medial; teh marbuta and alef maksura take the initial and
// medial forms of teh and yeh, two codes further on. The letter before adds 1: isolated
// to final, initial to medial, and a letter that joins only back to its final form.
uint16_t PackUnit(int code, Joining joining, bool shown, bool lookCloser) {
  const bool back = joining == Joining::Right || joining == Joining::Dual;
  // The tatweel has one code for every position.
  const bool forms = back && shown && !(joining == Joining::Dual && code == kTatweel);
  const bool borrows = code == kTehMarbuta || code == kAlefMaksura;
  return static_cast<uint16_t>(code | (joining == Joining::Mark ? kMark : 0) | (back ? kJoinsBack : 0) |
                               (joining == Joining::Dual ? kJoinsBoth : 0) | (forms ? kHasForms : 0) |
                               (borrows ? kBorrows : 0) | (lookCloser ? kLookCloser : 0));
}

bool NeedsCloserLook(char16_t u) { return u == kLam || QChar::isHighSurrogate(u) || FormatJoining(u); }

// UnitInfo of a unit for tables that are not filled.
uint16_t UnfilledUnit(const CharTables& t, char16_t u) {
  const int code = CharCode(t, QChar(u));
  return PackUnit(code, JoiningOf(t, code), true, NeedsCloserLook(u));
}

constexpr int kCodes = 1 << kCodeBits;  // every code a unit can carry
constexpr uint16_t kArabicAfter = 1u << kCodeBits;

// DigitForm through the filled tables' steps.
int DigitStep(const uint16_t* steps, int c, bool& arabic) {
  const uint16_t step = steps[(arabic ? kCodes : 0) + c];
  arabic = step & kArabicAfter;
  return step & kCodeMask;
}

// Contextual forms in one walk over the text: each code is written as it is met, and the
// letter before is given its join forward once the next character that is not a mark
// shows whether it joins back. Sink: size_t Add(int code, qsizetype at) giving the code's
// index, void Set(size_t index, int code).
// With filled tables the digit rule is applied on the way too: a letter's forms are all
// joining codes above the digits, so the change of form never changes what the rule
// sees. Unfilled tables join any high code, digits of the block among them, so there it
// must run on the finished codes.
template <bool kFilled, typename Sink>
void ShapeForms(const CharTables& t, const QString& text, Sink& sink) {
  const auto* s = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype len = text.size();
  const uint16_t* info = t.UnitInfo.data();
  const uint16_t* steps = t.DigitSteps.data();
  bool arabic = false;
  constexpr size_t kNone = SIZE_MAX;
  // The last character that is not a mark, when it joins both ways; when it also has
  // forms, where its code is and the code it takes if the next one joins back to it.
  bool lastJoinsBoth = false;
  size_t lastIndex = kNone;
  int lastJoinedForward = 0;
  for (qsizetype i = 0; i < len; ++i) {
    const qsizetype at = i;
    const char16_t u = s[i];
    uint16_t unit = kFilled ? info[u] : UnfilledUnit(t, u);
    bool shown = true;
    if (unit & kLookCloser) [[unlikely]] {
      if (u == kLam && t.LamAlefCode >= 0 && i + 1 < len && s[i + 1] == kAlef) {
        unit = PackUnit(t.LamAlefCode, JoiningOf(t, t.LamAlefCode), true, false);
        ++i;
      } else if (QChar::isHighSurrogate(u) && i + 1 < len && QChar::isLowSurrogate(s[i + 1])) {
        unit = PackUnit('?', JoiningOf(t, '?'), true, false);  // one character, none of the code page
        ++i;
      } else if (const std::optional<Joining> format = FormatJoining(u)) {
        unit = PackUnit(0, *format, false, false);  // joins, but is not drawn
        shown = false;
      }
    }
    const int code = unit & kCodeMask;

    if (unit & kMark) {  // keeps its code, and the join passes through it
      if (shown) sink.Add(kFilled ? DigitStep(steps, code, arabic) : code, at);
      continue;
    }
    const bool joined = lastJoinsBoth && (unit & kJoinsBack);
    if (joined && lastIndex != kNone) sink.Set(lastIndex, lastJoinedForward);
    lastJoinsBoth = unit & kJoinsBoth;
    lastIndex = kNone;
    if (!shown) continue;
    int written = joined && (unit & kHasForms) ? code + 1 : code;
    if (kFilled) written = DigitStep(steps, written, arabic);
    const size_t index = sink.Add(written, at);
    if ((unit & (kJoinsBoth | kHasForms)) == (kJoinsBoth | kHasForms)) {
      lastIndex = index;
      lastJoinedForward = written + ((unit & kBorrows) ? 4 : 2);
    }
  }
}

bool Filled(const CharTables& t) { return !t.UnitInfo.empty() && !t.DigitSteps.empty(); }

}  // namespace

void InitCharTables(CharTables& t) {
  t.CodeText.fill(QString());
  for (int d = 0; d < 10; ++d) t.CodeText[kFirstDigitCode + d] = QChar(char16_t(u'0' + d));
  for (size_t i = 0; i < std::size(kSigns); ++i) t.CodeText[138 + i] = QChar(kSigns[i]);
  for (const Letter& l : kLetters) t.CodeText[l.code] = QChar(l.ch);
  t.CodeText[kLamAlef] = LamAlef();
  t.CodeText[kTatweel] = QChar(0x0640);
  for (size_t i = 0; i < std::size(kMarkBytes); ++i) t.CodeText[296 + i] = platform::AnsiChar(kMarkBytes[i]);

  t.NonJoiningCodes.clear();
  for (int c = 128; c <= 158; ++c) t.NonJoiningCodes.push_back(static_cast<int16_t>(c));
  t.RightJoiningCodes = {159, 161, 163, 165, 171, 207, 209, 211, 213, 215, 273, 283};
  t.MarkCodes.clear();
  for (int c = 296; c <= 304; ++c) t.MarkCodes.push_back(static_cast<int16_t>(c));

  // The first code whose text is the character wins, as a search from code 0 finds it.
  std::vector<int16_t> first(kUnits, -1);
  t.LamAlefCode = -1;
  for (int c = 0; c < GlyphCodeCount; ++c) {
    const QString& text = t.CodeText[static_cast<size_t>(c)];
    if (text.size() == 1 && first[text[0].unicode()] < 0)
      first[text[0].unicode()] = static_cast<int16_t>(c);
    else if (text == LamAlef() && t.LamAlefCode < 0)
      t.LamAlefCode = static_cast<int16_t>(c);
  }
  const auto firstOr = [&](char16_t u, int otherwise) { return first[u] >= 0 ? first[u] : otherwise; };
  // Below the block's own characters: the code page, where only its 128 upper characters
  // need looking up, then the plain equivalents of what it lacks.
  std::vector<int16_t> code(kUnits, '?');
  for (int u = 0; u < 0x80; ++u) code[static_cast<size_t>(u)] = static_cast<int16_t>(u);
  for (int b = 0x80; b < 0x100; ++b) {
    const QChar c = platform::AnsiChar(static_cast<uint8_t>(b));
    code[c.unicode()] = static_cast<int16_t>(platform::AnsiCode(c));
  }
  for (int u = 0; u < kUnits; ++u) {
    const auto unit = static_cast<char16_t>(u);
    if (first[unit] >= 0) {
      code[unit] = first[unit];
    } else if (code[unit] == '?' && unit != u'?') {
      if (const char16_t plain = PlainEquivalent(unit))
        code[unit] = static_cast<int16_t>(firstOr(plain, platform::AnsiCode(QChar(plain))));
    }
  }

  for (int c = 0; c < GlyphCodeCount; ++c) {
    const auto code = static_cast<int16_t>(c);
    Joining j = Joining::Dual;
    if (FindCode(t.MarkCodes, code) != -1)
      j = Joining::Mark;
    else if (FindCode(t.RightJoiningCodes, code) != -1)
      j = Joining::Right;
    else if (c < 128)
      j = Joining::None;
    else if (FindCode(t.NonJoiningCodes, code) != -1)
      j = Joining::NonJoining;
    t.JoiningOf[static_cast<size_t>(c)] = j;
  }

  t.DigitSteps.resize(2 * kCodes);
  for (int a = 0; a < 2; ++a) {
    for (int c = 0; c < kCodes; ++c) {
      bool arabic = a != 0;
      const int to = DigitForm(t, c, arabic);
      t.DigitSteps[static_cast<size_t>(a * kCodes + c)] = static_cast<uint16_t>(to | (arabic ? kArabicAfter : 0));
    }
  }

  t.UnitInfo.resize(kUnits);
  for (int u = 0; u < kUnits; ++u) {
    const auto unit = static_cast<char16_t>(u);
    t.UnitInfo[unit] = PackUnit(code[unit], JoiningOf(t, code[unit]), true, NeedsCloserLook(unit));
  }
}

int16_t FindCode(std::span<const int16_t> list, int16_t code) {
  const auto it = std::find(list.begin(), list.end(), code);
  return it == list.end() ? int16_t{-1} : static_cast<int16_t>(it - list.begin());
}

int CharCode(const CharTables& t, QChar c) {
  if (!t.UnitInfo.empty()) return t.UnitInfo[c.unicode()] & kCodeMask;
  // Unfilled tables: the code page alone, with the plain equivalents of what it lacks.
  const int code = platform::AnsiCode(c);
  if (code != '?' || c == QLatin1Char('?')) return code;
  const char16_t plain = PlainEquivalent(c.unicode());
  return plain ? platform::AnsiCode(QChar(plain)) : '?';
}

std::vector<ShapedCode> Shape(const CharTables& t, const QString& text) {
  struct Sink {
    std::vector<ShapedCode> out;
    size_t Add(int code, qsizetype at) {
      out.push_back({code, at});
      return out.size() - 1;
    }
    void Set(size_t index, int code) { out[index].code = code; }
  } sink;
  sink.out.reserve(static_cast<size_t>(text.size()));
  if (Filled(t)) {
    ShapeForms<true>(t, text, sink);
  } else {
    ShapeForms<false>(t, text, sink);
    bool arabic = false;
    for (ShapedCode& s : sink.out) s.code = DigitForm(t, s.code, arabic);
  }
  return std::move(sink.out);
}

std::vector<int> ShapeCodes(const CharTables& t, const QString& text) {
  const std::vector<ShapedCode> shaped = Shape(t, text);
  std::vector<int> codes(shaped.size());
  for (size_t i = 0; i < shaped.size(); ++i) codes[i] = shaped[i].code;
  return codes;
}

namespace {

// The first unit of a code is one of four characters; the code page is asked once for them.
std::array<QChar, 4> HighUnits() {
  return {platform::AnsiChar(128), platform::AnsiChar(129), platform::AnsiChar(130), platform::AnsiChar(131)};
}

// The two units of a code, at `out`.
void PutUnits(QChar* out, const std::array<QChar, 4>& high, int code) {
  out[0] = high[(code >> 7) & 3];
  out[1] = QChar(char16_t(code & 127));
}

// The two units of each code.
template <typename Codes, typename CodeOf>
QString UnitsOf(const Codes& codes, CodeOf codeOf) {
  const std::array<QChar, 4> high = HighUnits();
  QString s(static_cast<qsizetype>(std::size(codes)) * 2, Qt::Uninitialized);
  QChar* out = s.data();
  for (const auto& x : codes) {
    PutUnits(out, high, codeOf(x));
    out += 2;
  }
  return s;
}

}  // namespace

QString GlyphCodeString(std::span<const int> codes) {
  return UnitsOf(codes, [](int c) { return c; });
}

std::vector<int> GlyphCodes(const QString& glyphCodeString) {
  std::vector<int> codes;
  codes.reserve(static_cast<size_t>(glyphCodeString.size() / 2));
  for (qsizetype i = 0; i + 1 < glyphCodeString.size(); i += 2)
    codes.push_back((platform::AnsiCode(glyphCodeString[i]) & 3) * 128 + platform::AnsiCode(glyphCodeString[i + 1]));
  return codes;
}

QString ShapeText(const CharTables& t, const QString& text) {
  if (!Filled(t)) return UnitsOf(Shape(t, text), [](const ShapedCode& s) { return s.code; });
  // Straight into the string: at most one code per unit of the text.
  struct Sink {
    std::array<QChar, 4> high;
    QChar* out;
    size_t size = 0;
    size_t Add(int code, qsizetype) {
      Set(size, code);
      return size++;
    }
    void Set(size_t index, int code) { PutUnits(out + 2 * index, high, code); }
  };
  QString shaped(text.size() * 2, Qt::Uninitialized);
  Sink sink{HighUnits(), shaped.data()};
  ShapeForms<true>(t, text, sink);
  shaped.truncate(static_cast<qsizetype>(sink.size) * 2);
  return shaped;
}

}  // namespace preview
