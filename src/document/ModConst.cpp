/*
 * Sets up the session's defaults and keeps its editing grid in step with the font's maxima.
 * InitDefaults must run before the grid is used, since it sizes the grid from the maxima it sets.
 * ReplaceFont swaps in a whole font and either remakes or only clears the grid, depending on where
 * the font came from and whether its maxima changed.
 */
#include "document/ModConst.h"

#include "document/FontSizes.h"

namespace doc {

void InitDefaults(ModConst& s) {
  s.FontData.assign(GlyphCount, std::string());
  s.MaxWidth = 32;
  s.MaxHeight = 16;
  s.DefaultWidth = 10;
  s.DefaultHeight = 16;
  // Must follow the maxima above: the grid is sized from them, 32 x 16 here.
  ReDimDesignData(s);
  s.OutsideColor = qRgb(230, 230, 230);
  s.GridColor = qRgb(200, 200, 200);
  s.BackgroundColor = qRgb(255, 255, 255);
  s.BorderColor = qRgb(200, 100, 50);
  s.CurrentColor = 1;
  s.ColorTable = {0,
                  qRgb(0, 0, 0),
                  qRgb(255, 0, 0),
                  qRgb(0, 255, 0),
                  qRgb(255, 255, 0),
                  qRgb(255, 255, 255),
                  qRgb(200, 200, 200),
                  qRgb(100, 100, 100),
                  qRgb(0, 255, 255),
                  qRgb(0, 125, 125),
                  qRgb(0, 0, 255),
                  qRgb(0, 0, 125),
                  qRgb(255, 0, 255),
                  qRgb(125, 0, 125),
                  qRgb(0, 125, 0),
                  qRgb(125, 125, 0)};
  s.GuideColors = {qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(0, 125, 0),
                   qRgb(255, 0, 0), qRgb(0, 0, 0),     qRgb(0, 255, 255)};
}

void ReDimDesignData(ModConst& s) { s.DesignData.ReDim(s.MaxWidth, s.MaxHeight); }

void ClearDesignData(ModConst& s) { s.DesignData.ClearFromOrigin(); }

void ReplaceFont(ModConst& s, Font font, FontSource source, const QString& path) {
  const bool fromFile = source == FontSource::File;
  if (!fromFile) {
    const GlyphBox maxima = RaisedMaxima({font.MaxWidth, font.MaxHeight}, LargestGlyph(font.FontData));
    font.MaxWidth = maxima.width;
    font.MaxHeight = maxima.height;
  }
  const bool sameMaxima = font.MaxWidth == s.MaxWidth && font.MaxHeight == s.MaxHeight;
  // Example: an import whose maxima stay 32 x 16 keeps the grid and only clears it, while a font
  // read from a file always gets a fresh grid, even at the same maxima.
  const bool remade = fromFile || !sameMaxima;
  // The grid for the new font is made before anything changes, so that memory that
  // cannot be had leaves the session as it was.
  DesignGrid grid;
  if (remade) grid.ReDim(font.MaxWidth, font.MaxHeight);
  // Only the Font base is replaced; the editor state, the file name and the grid stay as they were
  // until they are set below.
  static_cast<Font&>(s) = std::move(font);
  // An imported font is in no file yet.
  s.FontModified = !fromFile;
  if (fromFile) {
    s.FontFileName = path;
    s.CurrentChar = -1;
  }
  // Moving the prepared grid in needs no new memory.
  if (remade) {
    s.DesignData = std::move(grid);
  } else {
    ClearDesignData(s);
  }
}

}  // namespace doc
