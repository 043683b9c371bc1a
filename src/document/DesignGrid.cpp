#include "document/DesignGrid.h"

#include <algorithm>

namespace doc {

void DesignGrid::ReDim(int maxWidth, int maxHeight) {
  const int highX = std::max(maxWidth + Margin, -Margin - 1);
  const int highY = std::max(maxHeight + Margin, -Margin - 1);
  const size_t w = static_cast<size_t>(highX + Margin + 1);
  const size_t h = static_cast<size_t>(highY + Margin + 1);
  // The new cells first: a grid that cannot be had leaves this one as it was.
  std::vector<uint8_t> cells(w * h, 0);
  cells_.swap(cells);
  highX_ = highX;
  highY_ = highY;
}

void DesignGrid::ClearFromOrigin() {
  for (int y = 0; y <= highY_; ++y) {
    uint8_t* row = Row(y) + Margin;
    std::fill(row, row + (highX_ + 1), uint8_t{0});
  }
}

}  // namespace doc
