#include "platform/FontFamilies.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QSet>

#include <fontconfig/fontconfig.h>

namespace platform {

QString WithoutFoundry(const QString& family) {
  const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
  if (open <= 0 || !family.endsWith(QLatin1Char(']'))) return family;
  return family.left(open);
}

QString DrawnFamily(const QString& name) { return WithoutFoundry(QFontInfo(QFont(name)).family()); }

int IndexOfTahoma(const QStringList& names) {
  const auto find = [&](const QString& name) {
    for (qsizetype i = 0; i < names.size(); ++i)
      if (names[i].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
  };
  const int tahoma = find(QStringLiteral("Tahoma"));
  return tahoma >= 0 ? tahoma : find(DrawnFamily(QStringLiteral("Tahoma")));
}

namespace {

// Every family name that fontconfig has a font for, as it spells it. It answers from its
// cache, with no font file opened.
QSet<QString> FontconfigFamilies() {
  QSet<QString> names;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = pattern && family ? FcFontList(nullptr, pattern, family) : nullptr;
  if (fonts) {
    names.reserve(fonts->nfont);
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* name = nullptr;
      for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &name) == FcResultMatch; ++k)
        names.insert(QString::fromUtf8(reinterpret_cast<const char*>(name)));
    }
    FcFontSetDestroy(fonts);
  }
  if (family) FcObjectSetDestroy(family);
  if (pattern) FcPatternDestroy(pattern);
  return names;
}

// The family fontconfig chooses for a name it has no font of: what the font database
// falls back to for the generic names it lists ("Sans Serif", "Serif", "Monospace").
QString FontconfigMatch(const QString& name) {
  QString family;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return family;
  const QByteArray utf8 = name.toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.constData()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* matched = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch)
      family = QString::fromUtf8(reinterpret_cast<const char*>(matched));
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return family;
}

}  // namespace

QStringList UserFontFamilies(const QStringList& databaseFamilies) {
  // A name draws as itself when fontconfig has a font of that name and no other listed
  // name differs from it only in letter case (the database matches those alike). A name
  // it has no font of, untagged, is one of the generic names the database adds, drawn
  // with the family fontconfig chooses. Only foundry-tagged names and names alike but
  // for case are drawn to see: drawing loads a font engine, too slow for the hundreds of
  // families a designer has.
  const QSet<QString> installed = FontconfigFamilies();
  QStringList folded;
  folded.reserve(databaseFamilies.size());
  QHash<QString, int> spellings;
  spellings.reserve(databaseFamilies.size());
  for (const QString& name : databaseFamilies) ++spellings[folded.emplace_back(name.toCaseFolded())];
  const auto drawn = [&](const QString& name, const QString& foldedName) {
    if (spellings.value(foldedName) > 1 || WithoutFoundry(name) != name) return DrawnFamily(name);
    if (installed.contains(name)) return name;
    // Fontconfig's choice only where the database lists it too; else the database does
    // not come from fontconfig, and drawing tells.
    const QString matched = FontconfigMatch(name);
    return spellings.contains(matched.toCaseFolded()) ? matched : DrawnFamily(name);
  };

  QStringList out;
  out.reserve(databaseFamilies.size());
  QSet<QString> seen;
  seen.reserve(databaseFamilies.size());
  for (qsizetype i = 0; i < databaseFamilies.size(); ++i) {
    const QString& name = databaseFamilies[i];
    if (QFontDatabase::isPrivateFamily(name)) continue;
    const QString family = drawn(name, folded[i]);
    // Only a name that draws as itself: the box must not promise one font and draw another.
    if (family.isEmpty() || seen.contains(family) || (family != name && drawn(family, family.toCaseFolded()) != family))
      continue;
    seen.insert(family);
    out << family;
  }
  return out;
}

}  // namespace platform
