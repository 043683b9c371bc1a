// The drawing tools on picDesign: point, line, border, rectangle and replace colour.
// Members of DesignEditor; the cell geometry they use is in Tools.h.
#include <algorithm>
#include <cmath>

#include "document/LineCells.h"
#include "editor/DesignEditor.h"
#include "editor/Tools.h"

namespace editor {

// Paint (left button) or erase (right button) one cell; any other button state
// writes nothing.
void DesignEditor::WriteCell(int64_t column, int64_t row, int button) {
  if (button != ButtonLeft && button != ButtonRight) return;
  doc::ModConst& s = S;
  const int x = static_cast<int>(column), y = static_cast<int>(row);
  if (column != x || row != y || !s.DesignData.Contains(x, y)) return;
  if (button == ButtonLeft) {
    if (s.CurrentColor < 1 || s.CurrentColor > 15) return;
    s.DesignData.Set(x, y, static_cast<uint8_t>(s.CurrentColor));
    PaintCell(x, y, s.ColorTable[static_cast<size_t>(s.CurrentColor)]);
  } else {
    s.DesignData.Set(x, y, 0);
    PaintCell(x, y, x < CharWidth && y < CharHeight ? s.BackgroundColor : s.OutsideColor);
  }
}

void DesignEditor::picDesign_MouseDown(int button, int /*shift*/, float x, float y) {
  const int64_t column = CellOf(x, CellSize), row = CellOf(y, CellSize);
  switch (S.CurrentTool) {
    case doc::ToolPoint:
      // Each press is one undo step, whatever the button; the stroke's moves add to it.
      ChangeGrid([&] { WriteCell(column, row, button); });
      stroke_ = {column, row, true};
      break;
    case doc::ToolLine:
      DrawLine.X1 = DrawLine.X2 = x;
      DrawLine.Y1 = DrawLine.Y2 = y;
      DrawLine.Visible = true;
      break;
    case doc::ToolBorder:
    case doc::ToolRectangle:
      DrawRect.Left = DrawRect.AnchorX = DrawRect.EndX = x;
      DrawRect.Top = DrawRect.AnchorY = DrawRect.EndY = y;
      DrawRect.Width = DrawRect.Height = 0;
      DrawRect.Visible = true;
      break;
    case doc::ToolReplaceColor: {
      // The colour to replace is read from the clicked cell; off the grid there is
      // nothing to read, so the click does nothing (no undo state, no redraw).
      const int cx = static_cast<int>(column), cy = static_cast<int>(row);
      if (column != cx || row != cy || !S.DesignData.Contains(cx, cy)) break;
      // ReplcaeDataColor records the click's one undo step; other buttons record none.
      ChangeGrid(
          [&] {
            const uint8_t source = S.DesignData.Get(cx, cy);
            if (button == ButtonLeft && S.CurrentColor >= 1 && S.CurrentColor <= 15)
              ReplcaeDataColor(source, static_cast<uint8_t>(S.CurrentColor));
            else if (button == ButtonRight)
              ReplcaeDataColor(source, 0);
          },
          UndoStep::None);
      DrawAll();
      break;
    }
    default: break;
  }
}

void DesignEditor::picDesign_MouseMove(int button, int /*shift*/, float x, float y) {
  if (button == 0) return;
  switch (S.CurrentTool) {
    case doc::ToolPoint: {
      // A freehand stroke paints every cell from the previous pointer cell to the current
      // one by the line rule, so fast moves leave no gaps at any cell size.
      const int64_t column = CellOf(x, CellSize), row = CellOf(y, CellSize);
      ChangeGrid(
          [&] {
            if (stroke_.active)
              doc::LineCells(stroke_.column, stroke_.row, column, row, S.DesignData,
                             [&](int64_t cx, int64_t cy) { WriteCell(cx, cy, button); });
            else
              WriteCell(column, row, button);
          },
          UndoStep::None);
      stroke_ = {column, row, true};
      break;
    }
    case doc::ToolLine:
      if (DrawLine.Visible) {
        DrawLine.X2 = x;
        DrawLine.Y2 = y;
      }
      break;
    case doc::ToolBorder:
    case doc::ToolRectangle:
      if (DrawRect.Visible) {
        DrawRect.EndX = x;
        DrawRect.EndY = y;
        DrawRect.Left = std::min(DrawRect.AnchorX, x);
        DrawRect.Top = std::min(DrawRect.AnchorY, y);
        DrawRect.Width = std::fabs(x - DrawRect.AnchorX);
        DrawRect.Height = std::fabs(y - DrawRect.AnchorY);
      }
      break;
    default: break;
  }
}

void DesignEditor::picDesign_MouseUp(int button, int /*shift*/, float /*x*/, float /*y*/) {
  stroke_.active = false;
  // The committing tools take their shape from the band as the last move left it; each
  // release is one undo step, whether or not it writes a cell.
  switch (S.CurrentTool) {
    case doc::ToolLine: {
      const bool shown = DrawLine.Visible;
      DrawLine.Visible = false;
      const RubberLine& l = DrawLine;
      ChangeGrid([&] {
        if (shown && (BeyondOneCell(l.X1, l.X2, CellSize) || BeyondOneCell(l.Y1, l.Y2, CellSize)))
          doc::LineCells(CellOf(l.X1, CellSize), CellOf(l.Y1, CellSize), CellOf(l.X2, CellSize), CellOf(l.Y2, CellSize),
                         S.DesignData, [&](int64_t cx, int64_t cy) { WriteCell(cx, cy, button); });
      });
      break;
    }
    case doc::ToolBorder:
    case doc::ToolRectangle: {
      const bool shown = DrawRect.Visible;
      DrawRect.Visible = false;
      const RubberRect& r = DrawRect;
      ChangeGrid([&] {
        if (!shown || !(BeyondOneCell(r.AnchorX, r.EndX, CellSize) || BeyondOneCell(r.AnchorY, r.EndY, CellSize)))
          return;
        if (button != ButtonLeft && button != ButtonRight) return;
        const int64_t ax = CellOf(r.AnchorX, CellSize), ex = CellOf(r.EndX, CellSize);
        const int64_t ay = CellOf(r.AnchorY, CellSize), ey = CellOf(r.EndY, CellSize);
        const int64_t x1 = std::min(ax, ex), x2 = std::max(ax, ex), y1 = std::min(ay, ey), y2 = std::max(ay, ey);
        const doc::DesignGrid& g = S.DesignData;
        const bool edgesOnly = S.CurrentTool == doc::ToolBorder;
        for (int64_t cy = std::max<int64_t>(y1, g.LowY()); cy <= std::min<int64_t>(y2, g.HighY()); ++cy)
          for (int64_t cx = std::max<int64_t>(x1, g.LowX()); cx <= std::min<int64_t>(x2, g.HighX()); ++cx)
            if (!edgesOnly || cx == x1 || cx == x2 || cy == y1 || cy == y2) WriteCell(cx, cy, button);
      });
      break;
    }
    default: break;
  }
  DrawPreview();
}

}  // namespace editor
