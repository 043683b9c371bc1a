/*
 * Tests how the shell's selection handlers turn toolbar input into editor state. Each test builds
 * a fresh EditorFixture, calls a shell function with a tool, color, text or key code, then checks
 * both the state in f.s and what the host was told to show in f.host. Zoom texts run through a
 * parameterized suite. The size tests also check the undo history. The guide-line tests answer
 * dialogs from a scripted modal queue and expect every showing to be answered.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QInputDialog>

#include "TestSupport.h"
#include "controls/Modal.h"
#include "document/CharRecord.h"
#include "shell/Selection.h"

namespace {

using testsupport::EditorFixture;

// The toolbar shows the chosen tool; a value that is no tool changes nothing.
TEST(Selection, ToolIsShownAndBecomesCurrent) {
  EditorFixture f;
  shell::SelectDrawTool(f.ed, doc::ToolLine);
  EXPECT_EQ(f.host.drawToolShown, doc::ToolLine);
  EXPECT_EQ(f.s.CurrentTool, doc::ToolLine);
  shell::SelectDrawTool(f.ed, doc::ToolReplaceColor);
  EXPECT_EQ(f.s.CurrentTool, doc::ToolReplaceColor);
  for (int32_t none : {-1, 5}) shell::SelectDrawTool(f.ed, none);  // no such tool
  EXPECT_EQ(f.s.CurrentTool, doc::ToolReplaceColor);
  EXPECT_EQ(f.host.drawToolShown, doc::ToolReplaceColor);
}

TEST(Selection, ColorIsShownAndBecomesCurrent) {
  EditorFixture f;
  shell::SelectColor(f.ed, 15);
  EXPECT_EQ(f.host.colorShown, 15);
  EXPECT_EQ(f.s.CurrentColor, 15);
  shell::SelectColor(f.ed, 12);
  EXPECT_EQ(f.s.CurrentColor, 12);
  // 0, 16 and -1 are all refused, so the state and the display both stay at 12.
  for (int32_t bad : {0, 16, -1}) shell::SelectColor(f.ed, bad);
  EXPECT_EQ(f.s.CurrentColor, 12);
  EXPECT_EQ(f.host.colorShown, 12);
}

// One typed zoom text and the zoom expected after Enter; PrintTo makes gtest name a failing case
// as "text" -> zoom.
struct ZoomCase {
  const char* text;
  int32_t zoom;
};
void PrintTo(const ZoomCase& c, std::ostream* os) { *os << '"' << c.text << "\" -> " << c.zoom; }

class ZoomBox : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomBox, EnterSetsZoomFromTheTextsNumber) {
  EditorFixture f;
  // Starting at 75 proves that cases expecting 100 reach a fallback rather than leaving zoom
  // untouched.
  f.s.Zoom = 75;
  // 13 is the Enter code here; the next test shows that 65 changes nothing.
  shell::ToolKeyDown(f.ed, "tlZoom", GetParam().text, 13);
  EXPECT_EQ(f.s.Zoom, GetParam().zoom);
  EXPECT_EQ(f.host.zoomShown, f.s.Zoom);
}

// Unreadable, empty or zero text gives 100. 12.5 -> 12 and 13.5 -> 14 show halves rounding to
// even. " 5 0x" -> 50 shows spaces skipped and trailing text ignored.
INSTANTIATE_TEST_SUITE_P(Texts, ZoomBox,
                         ::testing::Values(ZoomCase{"abc", 100}, ZoomCase{"", 100}, ZoomCase{"0", 100},
                                           ZoomCase{"12.5", 12}, ZoomCase{"13.5", 14}, ZoomCase{"150", 150},
                                           ZoomCase{" 5 0x", 50}));

TEST(Selection, ZoomChangeIgnoresOtherToolsAndLimitsHugeNumbers) {
  EditorFixture f;
  shell::ToolChange(f.ed, "tlSize", "300");
  EXPECT_EQ(f.s.Zoom, 100);
  shell::ToolKeyDown(f.ed, "tlZoom", "300", 65);  // not Enter
  EXPECT_EQ(f.s.Zoom, 100);
  // 1e30 is beyond int range; the result must still respect MaxZoom and keep CellSize at least 1.
  shell::ToolChange(f.ed, "tlZoom", "1e30");
  EXPECT_LE(f.s.Zoom, shell::MaxZoom);
  EXPECT_GE(f.ed.CellSize, 1);
  // A huge negative zoom stays above -MaxZoom and leaves CellSize at exactly 1.
  shell::ToolChange(f.ed, "tlZoom", "-1e30");
  EXPECT_GE(f.s.Zoom, -shell::MaxZoom);
  EXPECT_EQ(f.ed.CellSize, 1);
}

TEST(Selection, EnterInSizeBoxesSetsGlyphSizeWithinLimits) {
  EditorFixture f;
  // Guards the expectation below that 40 is lowered to 32.
  ASSERT_EQ(f.s.MaxWidth, 32);
  shell::ToolKeyDown(f.ed, "tlWidth", "40", 13);
  EXPECT_EQ(f.ed.CharWidth, 32);
  EXPECT_EQ(f.host.glyphSizeShown, QSize(32, f.ed.CharHeight));
  shell::ToolKeyDown(f.ed, "tlHeight", "9", 13);
  EXPECT_EQ(f.ed.CharHeight, 9);
  shell::ToolKeyDown(f.ed, "tlWidth", "-5", 13);
  // Negative and non-numeric sizes give 0 rather than a minimum above zero.
  EXPECT_EQ(f.ed.CharWidth, 0);
  shell::ToolKeyDown(f.ed, "tlHeight", "abc", 13);
  EXPECT_EQ(f.ed.CharHeight, 0);
  shell::ToolKeyDown(f.ed, "tlHeight", "1e40", 13);
  EXPECT_EQ(f.ed.CharHeight, f.s.MaxHeight);
  shell::ToolKeyDown(f.ed, "tlWidth", "7", 9);  // not Enter
  EXPECT_EQ(f.ed.CharWidth, 0);
  // None of these size changes writes to any undo slot.
  for (int i = 0; i < doc::UndoHistory::Slots; ++i) EXPECT_TRUE(f.ed.History.Slot(i).empty());
}

// At start-up (item 000 selected, no glyph loaded) a typed size is the first change:
// glyph 000 becomes current at the size it had, so one Undo brings that size back.
TEST(Selection, SizeTypedAtStartUpMakesTheSelectedGlyphCurrent) {
  EditorFixture f;
  // Marks item 000 as selected in the host list.
  f.host.selected = 0;
  shell::ToolKeyDown(f.ed, "tlHeight", "14", 13);  // the height it has: no change
  EXPECT_EQ(f.s.CurrentChar, -1);
  shell::ToolKeyDown(f.ed, "tlWidth", "12", 13);
  EXPECT_EQ(f.s.CurrentChar, 0);
  EXPECT_EQ(f.ed.CharWidth, 12);
  f.ed.Undo();
  // 8 is the width glyph 000 had before the typed 12, so Undo restores that size.
  EXPECT_EQ(f.ed.CharWidth, 8);
}

// With a stored glyph only selected, a typed size is that glyph's: it is loaded first,
// and one Undo gives it back as stored. The size it already has changes nothing.
TEST(Selection, SizeTypedWhileAStoredGlyphIsOnlySelectedSizesThatGlyph) {
  EditorFixture f;
  f.host.selected = 0;
  // A 6x7 glyph whose cells repeat 0, 1, 2 along each diagonal.
  const std::string stored = testsupport::MakeRecord(6, 7, [](int x, int y) { return (x + y) % 3; });
  f.s.FontData[0] = stored;
  // 6 is the stored glyph's own width, so nothing is loaded.
  shell::ToolKeyDown(f.ed, "tlWidth", "6", 13);
  EXPECT_EQ(f.s.CurrentChar, -1);
  EXPECT_EQ(f.ed.CharWidth, 8);                   // the grid as it stood
  shell::ToolKeyDown(f.ed, "tlWidth", "40", 13);  // lowered to the maximum
  EXPECT_EQ(f.s.CurrentChar, 0);
  EXPECT_EQ(f.ed.CharWidth, 32);
  EXPECT_EQ(f.ed.CharHeight, 7);
  f.ed.Undo();
  // Re-encoding after Undo gives the stored record exactly, so the load and the resize undo as one
  // step.
  EXPECT_EQ(*doc::CharRecord::Encode(f.s.DesignData, f.ed.CharWidth, f.ed.CharHeight), stored);
}

// Checks that the dialog is the guide-line input box, types the text and accepts.
controls::Modal::Answer Type(const QString& text) {
  return [text](QDialog& d) {
    auto& box = dynamic_cast<QInputDialog&>(d);
    EXPECT_EQ(box.labelText(), "Enter Guide Line Position");
    EXPECT_EQ(box.windowTitle(), "Guide Line");
    box.setTextValue(text);
    return int(QDialog::Accepted);
  };
}

TEST(Selection, GuideAsksWhenOffAndSwitchesOffWithoutAsking) {
  EditorFixture f;
  controls::ScopedModalScript script({Type("5")});
  // Guide 3 of orientation 0 lands at index 2, so the second argument counts from 1.
  shell::ToggleGuideLine(f.ed, 0, 3);
  EXPECT_EQ(f.s.GuideLine[0][2], 5);
  shell::ToggleGuideLine(f.ed, 0, 3);
  EXPECT_EQ(f.s.GuideLine[0][2], 0);
  EXPECT_EQ(script.Shown(), 1);
  EXPECT_EQ(controls::Modal::UnansweredShowings(), 0);
  // Each of the two toggles redraws the grid once.
  EXPECT_EQ(f.host.gridRedraws, 2);
}

TEST(Selection, GuideCancelledStaysOffAndHugeAnswerIsLimited) {
  EditorFixture f;
  // Answers in order: cancel, then "1e12", then "x".
  controls::ScopedModalScript script({[](QDialog&) { return int(QDialog::Rejected); }, Type("1e12"), Type("x")});
  shell::ToggleGuideLine(f.ed, 1, 6);
  EXPECT_EQ(f.s.GuideLine[1][5], 0);
  shell::ToggleGuideLine(f.ed, 1, 6);
  EXPECT_EQ(f.s.GuideLine[1][5], shell::MaxGuidePosition);
  shell::ToggleGuideLine(f.ed, 1, 1);
  // An accepted but unreadable answer leaves the guide off.
  EXPECT_EQ(f.s.GuideLine[1][0], 0);
  shell::ToggleGuideLine(f.ed, 2, 1);  // no such orientation: nothing asked
  shell::ToggleGuideLine(f.ed, 0, 7);
  // Three showings mean neither of the last two calls opened a dialog.
  EXPECT_EQ(script.Shown(), 3);
  EXPECT_EQ(controls::Modal::UnansweredShowings(), 0);
}

}  // namespace
