#include "editor/DesignEditor.h"

#include <QFontMetricsF>
#include <algorithm>

#include "document/CharRecord.h"
#include "document/FontSizes.h"
#include "editor/FontImport.h"
#include "editor/Render.h"
#include "document/Transforms.h"
#include "platform/Numbers.h"

namespace editor {

QImage DesignEditor::MakeFontSurface() {
  QImage img(1024, 768, QImage::Format_RGB32);
  img.fill(qRgb(255, 255, 255));
  return img;
}

void DesignEditor::SaveFontData() {
  if (!doc::IsGlyphCode(S.CurrentChar)) return;
  auto record = doc::CharRecord::Encode(S.DesignData, CharWidth, CharHeight);
  if (!record) return;  // a size the record cannot carry is never stored
  std::string& stored = S.FontData[static_cast<size_t>(S.CurrentChar)];
  // A glyph larger than the grid is shown clipped; as long as the screen shows exactly
  // that clip, the stored glyph keeps the cells the grid cannot hold.
  if (doc::CharRecord::IsUnchangedClipOf(*record, stored, S.MaxWidth, S.MaxHeight)) return;
  if (*record != stored) S.FontModified = true;
  stored = std::move(*record);
  List.RefreshCharIcons(S.CurrentChar);
}

void DesignEditor::LoadFontData() {
  const auto code = List.SelectedCode();
  if (!code || !doc::IsGlyphCode(*code)) return;
  S.CurrentChar = *code;
  const std::string& record = S.FontData[static_cast<size_t>(*code)];
  doc::ClearDesignData(S);
  const auto decoded = record.empty() ? std::nullopt : doc::CharRecord::Decode(record, S.DesignData);
  if (decoded) {
    CharWidth = decoded->width;
    CharHeight = decoded->height;
  } else {
    CharWidth = S.DefaultWidth;
    CharHeight = S.DefaultHeight;
  }
}

void DesignEditor::DrawFont() {
  // Without a selected item (no list loaded yet) there is no glyph to switch to. A caller
  // that left no glyph current has changed the grid (the settings' Ok, an import): the
  // screen shows it as it is, and the old glyph's history ends here, Redo button included.
  const auto code = List.SelectedCode();
  if (!code || !doc::IsGlyphCode(*code)) {
    DropHistoryLeftBehind();
    if (S.CurrentChar < 0) DrawAll();
    return;
  }
  SaveFontData();
  S.CurrentChar = *code;
  if (!S.FontData[static_cast<size_t>(*code)].empty())
    ResetData();
  else
    ReadFromFont();
  StartGlyphHistory(doc::CharRecord::Encode(S.DesignData, CharWidth, CharHeight));
}

void DesignEditor::StartGlyphHistory(std::optional<std::string> loaded) {
  // The redo step belongs to the glyph left behind; it must not reach the new one.
  History.SetRedoData({});
  Tools.SetRedoEnabled(false);
  History.Clear();
  if (loaded) History.Push(std::move(*loaded));
  historyOf_ = S.CurrentChar;
}

void DesignEditor::DropHistoryLeftBehind() {
  if (historyOf_ != S.CurrentChar) StartGlyphHistory(std::nullopt);
}

void DesignEditor::ChangeGrid(const std::function<void()>& change, UndoStep undo) {
  // A change made inside a first change is part of it.
  if (firstChange_ != FirstChange::None) {
    change();
    return;
  }
  const std::optional<int> code = S.CurrentChar < 0 ? List.SelectedCode() : std::nullopt;
  if (!code || !doc::IsGlyphCode(*code)) {
    if (undo == UndoStep::Record) SaveUndoAction();
    change();
    return;
  }
  RunFirstChange(*code, change);
}

void DesignEditor::RunFirstChange(int code, const std::function<void()>& change) {
  // A stored glyph must never be replaced unseen: it is loaded first and the change
  // applies to it. Until the change proves to alter it, the grid as it stood is kept to
  // go back to.
  const bool stored = !S.FontData[static_cast<size_t>(code)].empty();
  struct Kept {
    doc::DesignGrid cells;
    int32_t width, height;
  };
  std::optional<Kept> kept;
  if (stored) {
    kept.emplace(Kept{S.DesignData, CharWidth, CharHeight});
    LoadFontData();
  }
  const auto goBack = [&] {
    if (kept) {
      S.DesignData = std::move(kept->cells);
      CharWidth = kept->width;
      CharHeight = kept->height;
    }
    S.CurrentChar = -1;
  };
  std::optional<std::string> first = doc::CharRecord::Encode(S.DesignData, CharWidth, CharHeight);
  firstChange_ = stored ? FirstChange::OnStored : FirstChange::OnGrid;
  try {
    change();
  } catch (...) {
    firstChange_ = FirstChange::None;
    goBack();
    throw;
  }
  firstChange_ = FirstChange::None;
  if (!first || doc::CharRecord::Encode(S.DesignData, CharWidth, CharHeight) == first) {
    goBack();
    return;
  }
  S.CurrentChar = code;
  StartGlyphHistory(std::move(first));
  // The picture still shows the grid as it stood.
  if (stored) DrawAll();
}

// A record from a larger font is clipped by the codec to what the grid holds, so
// nothing lands outside DesignData; DrawAll then brings the size within the maxima.
// A record too short to carry a size (never made here) leaves the glyph alone.
void DesignEditor::ApplyRecord(const std::string& record) {
  if (!doc::CharRecord::ReadSize(record)) return;
  doc::ClearDesignData(S);
  const auto applied = doc::CharRecord::Decode(record, S.DesignData);
  CharWidth = applied->width;
  CharHeight = applied->height;
}

void DesignEditor::SaveUndoAction() {
  // A first change starts the glyph's history afresh from the state before it.
  if (firstChange_ != FirstChange::None) return;
  DropHistoryLeftBehind();
  if (auto record = doc::CharRecord::Encode(S.DesignData, CharWidth, CharHeight)) History.Push(std::move(*record));
}

void DesignEditor::Undo() {
  SaveUndoAction();
  if (const auto restore = History.StepBack()) {
    Tools.SetRedoEnabled(true);
    ApplyRecord(*restore);
  }
  DrawAll();
}

void DesignEditor::Redo() {
  DropHistoryLeftBehind();
  const std::string record = History.TakeRedoData();
  Tools.SetRedoEnabled(false);
  if (!record.empty()) {
    // The state on screen is recorded first, so the next Undo comes back to it
    // instead of skipping it.
    SaveUndoAction();
    ApplyRecord(record);
  }
  DrawAll();
}

void DesignEditor::CopyData() {
  if (auto record = doc::CharRecord::Encode(S.DesignData, CharWidth, CharHeight)) S.ClipData = std::move(*record);
}

void DesignEditor::PasteData() {
  ChangeGrid([this] {
    if (!S.ClipData.empty()) ApplyRecord(S.ClipData);
  });
  DrawAll();
}

void DesignEditor::ResetData() {
  // The reset reloads the glyph being edited. A single click only selects an
  // item, so without this the reset would load that other glyph under the
  // current one's history, and the current glyph's edits would never be stored.
  if (S.CurrentChar >= 0 && S.CurrentChar < List.ItemCount() && List.SelectedCode() != S.CurrentChar)
    List.SelectCode(S.CurrentChar);
  const bool noGlyph = S.CurrentChar < 0;
  LoadFontData();
  DrawAll();
  // A glyph made current here starts a history of its own, even the glyph left behind
  // last, whose old states may belong to a font replaced since.
  if (noGlyph && S.CurrentChar >= 0)
    StartGlyphHistory(doc::CharRecord::Encode(S.DesignData, CharWidth, CharHeight));
  else
    SaveUndoAction();
}

void DesignEditor::FlipHorizontal() {
  ChangeGrid([this] { doc::FlipGridHorizontal(S.DesignData, CharWidth, CharHeight); });
  DrawAll();
}

void DesignEditor::FlipVertical() {
  ChangeGrid([this] { doc::FlipGridVertical(S.DesignData, CharWidth, CharHeight); });
  DrawAll();
}

void DesignEditor::Invert() {
  ChangeGrid([this] { doc::InvertGrid(S.DesignData, CharWidth, CharHeight, static_cast<uint8_t>(S.CurrentColor)); });
  DrawAll();
}

// The shifts and the colour replacement leave the redraw to the caller.

void DesignEditor::ShiftDataLeft() {
  ChangeGrid([this] { doc::ShiftGridLeft(S.DesignData); });
}

void DesignEditor::ShiftDataRight() {
  ChangeGrid([this] { doc::ShiftGridRight(S.DesignData); });
}

void DesignEditor::ShiftDataUp() {
  ChangeGrid([this] { doc::ShiftGridUp(S.DesignData); });
}

void DesignEditor::ShiftDataDown() {
  ChangeGrid([this] { doc::ShiftGridDown(S.DesignData); });
}

void DesignEditor::ReplcaeDataColor(uint8_t SourceColor, uint8_t ChangeColor) {
  ChangeGrid([&] { doc::ReplaceGridColor(S.DesignData, SourceColor, ChangeColor); });
}

// Each size step that changes the size is one undo step; a step at its limit is
// ignored but still redraws, so the toolbar's size boxes show the size kept.

void DesignEditor::WidthInc() { StepSide(CharWidth, 1, S.MaxWidth); }
void DesignEditor::WidthDec() { StepSide(CharWidth, -1, 1); }
void DesignEditor::HeightInc() { StepSide(CharHeight, 1, S.MaxHeight); }
void DesignEditor::HeightDec() { StepSide(CharHeight, -1, 1); }

void DesignEditor::StepSide(int32_t& side, int32_t step, int32_t limit) {
  const auto canStep = [&] { return step > 0 ? side < limit : side > limit; };
  // Asked again inside: a first change steps the glyph it loads, which may be at the limit.
  if (canStep())
    ChangeGrid([&] {
      if (canStep()) side += step;
    });
  DrawAll();
}

void DesignEditor::NextCharacter() {
  if (S.CurrentChar < 0) return;
  const int next = S.CurrentChar + 1;
  if (next >= List.ItemCount()) return;
  List.SelectCode(next);
  DrawFont();
}

void DesignEditor::PreviousCharacter() {
  const int previous = S.CurrentChar - 1;
  if (previous < 0 || previous >= List.ItemCount()) return;
  List.SelectCode(previous);
  DrawFont();
}

void DesignEditor::ReadFromFont() {
  if (!doc::IsGlyphCode(S.CurrentChar)) return;
  SaveUndoAction();
  doc::ClearDesignData(S);
  const QString& t = S.CharText[static_cast<size_t>(S.CurrentChar)];
  if (t == QLatin1String("|+|")) {
    CharWidth = S.MaxWidth;
    CharHeight = S.MaxHeight;
    DrawAll();
    return;
  }
  if (t.isEmpty()) {
    CharWidth = S.DefaultWidth;
    CharHeight = S.DefaultHeight;
    DrawAll();
    return;
  }

  const QFont font = ToolbarFont(Tools.ImportSettings());
  const QFontMetricsF metrics(font, &FontSurface);
  const bool rtl = IsRightToLeftText(t);
  const QString part = VisiblePart(t, rtl, metrics, FontSurface.width());
  DrawOnSurface(FontSurface, font, part, rtl);

  // No wider than a record can carry, so the imported glyph can always be stored.
  CharWidth = std::min(platform::RoundToInt32(metrics.horizontalAdvance(part)), doc::CharRecord::MaxSide);
  const doc::GlyphBox maxima = doc::RaisedMaxima({S.MaxWidth, S.MaxHeight}, {CharWidth, CharHeight});
  S.MaxWidth = maxima.width;
  S.MaxHeight = maxima.height;
  doc::ReDimDesignData(S);

  const double shift = Clamp16(platform::LeadingNumber(Tools.ShiftAmountText()));
  const int last = static_cast<int>(Clamp16(platform::RoundHalfEven(metrics.height() - shift)));
  SampleSurface(FontSurface, S.DesignData, CharWidth, last, shift, static_cast<uint8_t>(S.CurrentColor));
  DrawAll();
}

void DesignEditor::FormLoad() {
  CharWidth = 8;
  CharHeight = 14;
  S.CurrentChar = -1;
  DrawAll();
}

}  // namespace editor
