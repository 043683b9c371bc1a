// The plug-ins as the program meets them: the splash's scan at start-up, and an
// import run from the main window's menu into the editor.
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

#include "DocumentTestSupport.h"
#include "PluginTestSupport.h"
#include "TestSupport.h"
#include "controls/Modal.h"
#include "document/CharRecord.h"
#include "dialogs/FileDialog.h"
#include "plugins/PluginHost.h"
#include "plugins/PluginRegistry.h"
#include "charlists/CharListPanel.h"
#include "shell/MainWindow.h"
#include "shell/SplashWindow.h"

using namespace plugins;

namespace {

using PluginScan = plugintest::PluginFolderTest;
using plugintest::IsEmptyTable;

TEST_F(PluginScan, SplashScansInListingOrderRegistersOnceThenFillsTheCharTables) {
  Install(PluginKind::Export, "WriteExport");
  Install(PluginKind::Export, "ErrorExport");
  int charTables = 0;
  {
    shell::frmSpilash splash;
    splash.show();
    splash.Plugins = &state;
    splash.InitCharTables = [&] {
      ++charTables;
      EXPECT_EQ(state.Tables.ExportPlugins.size(), 2u);  // the scan is done by then
    };
    splash.Init();
    EXPECT_EQ(splash.lblText->text(), "Find Plugin Record Writer");
    EXPECT_FALSE(splash.isVisible());
  }
  EXPECT_EQ(charTables, 1);
  const auto& t = state.Tables.ExportPlugins;
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].ProgID, "errorexport.plugin");
  EXPECT_EQ(t[0].FullName, "Broken Disk");  // members given by invokables
  EXPECT_EQ(t[0].FilterFile, "Any (*.*)|*.*");
  EXPECT_EQ(t[0].Describe, "Fails every time.");
  EXPECT_EQ(t[1].ProgID, "writeexport.plugin");
  EXPECT_EQ(t[1].FullName, "Record Writer");
  EXPECT_EQ(t[1].FilterFile, "Records (*.rec)|*.rec|All Files (*.*)|*.*");
  EXPECT_TRUE(IsEmptyTable(state.Tables.ImportPlugins));
  EXPECT_TRUE(IsEmptyTable(state.Tables.DevicePlugins));
  EXPECT_EQ(registered.size(), 2);
  EXPECT_EQ(LookUpPlugin(state.Environment.RegistryFile, "writeexport.plugin"),
            QFileInfo(Folder(PluginKind::Export) + "WriteExport.so").absoluteFilePath());

  // The next start creates both at once: nothing is registered again.
  PluginTables again;
  ScanPluginFolder(Folder(PluginKind::Export), PluginKind::Export, again, state.Environment);
  EXPECT_EQ(again.ExportPlugins.size(), 2u);
  EXPECT_EQ(registered.size(), 2);
}

// "mnuImport" takes the whole font from the plug-in; the glyph on screen is the
// imported one at once, and the font counts as changed.
// A main window with the one test importer and glyph 4 current and stored, then
// "mnuImport" of a source of the given kind; with `nothingSelected`, the user first
// Ctrl+clicks item 004 so that no item is selected.
struct ImportFromTheMenu : PluginScan {
  doc::ModConst s;
  std::unique_ptr<shell::frmMain> win;

  void Import(const QByteArray& kind, bool nothingSelected = false) {
    Install(PluginKind::Import, "TestImport");
    {
      QFile src(dir.filePath("font.tst"));
      ASSERT_TRUE(src.open(QIODevice::WriteOnly));
      src.write(kind + "\n");
    }
    {
      QFile ini(dir.filePath("CharList.ini"));
      ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
      ini.write("[List]\nItem1=First\n[First]\nChars4=d\n");
    }
    win = std::make_unique<shell::frmMain>(s, dir.path());
    win->InstalledFonts = [] { return QStringList{"DejaVu Sans"}; };
    win->MDIForm_Load();
    win->Plugins.Environment = state.Environment;
    ScanPluginFolder(Folder(PluginKind::Import), PluginKind::Import, win->Plugins.Tables, state.Environment);
    win->picCharList->SelectCode(4);
    win->picCharList->lvChars_DblClick();
    win->Design->SaveFontData();
    s.FontModified = false;  // nothing to ask before the import
    if (nothingSelected) {
      win->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
      testsupport::ClickRow(*win->picCharList->lvChars, 4, Qt::ControlModifier);
      ASSERT_EQ(win->picCharList->SelectedCode(), std::nullopt);
    }

    controls::ScopedModalScript script({
        [](QDialog& d) {  // frmImport: the one plug-in, then "Next"
          auto* w = dynamic_cast<PluginWindow*>(&d);
          EXPECT_NE(w, nullptr);
          if (!w) return 0;
          w->lstPlugins->setCurrentRow(0);
          w->lstPlugins_Click();
          w->bntOk_Click();
          return d.result();
        },
        [this](QDialog& d) {  // the file dialog
          auto& dlg = static_cast<dialogs::frmDialog&>(d);
          dlg.FileChooser1->SetFolder(dir.path());
          dlg.FileChooser1->SetFileTitle("font.tst");
          dlg.bntOk_Click();
          return d.result();
        },
    });
    win->ToolBar_ToolClick(win->ToolBar.Tools().Item("mnuImport"));
    EXPECT_EQ(script.Shown(), 2);
  }
};

TEST_F(ImportFromTheMenu, ImportFromTheMenuShowsTheImportedGlyphInTheEditor) {
  Import("512");
  EXPECT_EQ(s.FontData[4], testsupport::MakeRecord(2, 1, [](int, int) { return 4 % 15 + 1; }));
  EXPECT_EQ(s.CurrentChar, 4);
  EXPECT_EQ(s.DesignData.Get(1, 0), 5);  // the editor shows the imported glyph
  EXPECT_TRUE(s.FontModified);
  EXPECT_EQ(s.MaxWidth, 32);  // the maxima already hold every imported glyph
  EXPECT_EQ(s.MaxHeight, 16);
}

// A glyph larger than the maxima, beyond the settings' limits too, raises them as a
// pasted picture does: it is shown whole and stored whole when the editor moves on.
TEST_F(ImportFromTheMenu, ImportedGlyphLargerThanTheMaximaIsShownAndStoredWhole) {
  Import("large");
  const std::string large = testsupport::MakeRecord(1030, 40, [](int x, int y) { return (x + 2 * y) % 15 + 1; });
  EXPECT_EQ(s.MaxWidth, 1030);
  EXPECT_EQ(s.MaxHeight, 40);
  EXPECT_EQ(s.CurrentChar, 4);
  EXPECT_EQ(win->Design->CharWidth, 1030);
  EXPECT_EQ(win->Design->CharHeight, 40);
  EXPECT_TRUE(doc::CharRecord::Encode(s.DesignData, 1030, 40) == large);  // every cell on screen
  win->picCharList->SelectCode(6);
  win->picCharList->lvChars_DblClick();
  EXPECT_EQ(s.CurrentChar, 6);
  EXPECT_TRUE(s.FontData[4] == large) << s.FontData[4].size() << " bytes stored";
  EXPECT_EQ(s.FontData[6], testsupport::MakeRecord(2, 1, [](int, int) { return 6 % 15 + 1; }));
}

// After an import while no item is selected no glyph is current; item 065, clicked once,
// is only selected. A dot drawn then changes glyph 065 as imported, and one Undo gives
// it back as imported.
TEST_F(ImportFromTheMenu, FirstDrawingAfterAnImportWithNothingSelectedChangesTheImportedGlyph) {
  Import("every", true);
  const std::string imported = testsupport::MakeRecord(2, 1, [](int, int) { return 65 % 15 + 1; });
  ASSERT_EQ(s.FontData[65], imported);
  ASSERT_EQ(s.CurrentChar, -1);
  testsupport::ClickRow(*win->picCharList->lvChars, 65);
  ASSERT_EQ(win->picCharList->SelectedCode(), 65);
  ASSERT_EQ(s.CurrentChar, -1);

  const float middle = win->Design->CellSize / 2.0f;  // of cell (0, 0)
  win->Design->picDesign_MouseDown(editor::ButtonLeft, 0, middle, middle);
  win->Design->picDesign_MouseUp(editor::ButtonLeft, 0, middle, middle);
  EXPECT_EQ(s.CurrentChar, 65);
  const auto onScreen = [this] {
    return *doc::CharRecord::Encode(s.DesignData, win->Design->CharWidth, win->Design->CharHeight);
  };
  EXPECT_EQ(onScreen(), testsupport::MakeRecord(2, 1, [](int x, int) { return x == 0 ? 1 : 65 % 15 + 1; }));

  win->ToolBar_ToolClick(win->ToolBar.Tools().Item("mnuUndo"));
  EXPECT_EQ(onScreen(), imported);
  win->Design->SaveFontData();
  EXPECT_EQ(s.FontData[65], imported);
}

// After an import while no item is selected, the history of glyph 004 left behind belongs
// to the font before the import. Undo then leaves the grid as it is; a Reset of an item
// only selected (004 itself, or another) starts that glyph's history afresh, so two Undos
// leave the imported glyph as it is and the next store keeps it.
struct AfterAnImport : ImportFromTheMenu, ::testing::WithParamInterface<std::optional<int>> {};

TEST_P(AfterAnImport, NoUndoStepOfTheFontBeforeReachesTheGrid) {
  const std::optional<int> reset = GetParam();
  Import("every", true);
  ASSERT_EQ(s.CurrentChar, -1);
  const auto onScreen = [this] {
    return *doc::CharRecord::Encode(s.DesignData, win->Design->CharWidth, win->Design->CharHeight);
  };
  const auto click = [this](const char* key) { win->ToolBar_ToolClick(win->ToolBar.Tools().Item(key)); };
  if (!reset) {
    const std::string grid = onScreen();
    const QImage shown = win->Design->DesignPicture;
    win->Design->DrawAll();
    EXPECT_EQ(shown, win->Design->DesignPicture);  // the screen shows the grid as it is
    click("mnuUndo");
    EXPECT_EQ(onScreen(), grid);
    EXPECT_EQ(s.CurrentChar, -1);
    return;
  }
  const int code = *reset;
  const std::string imported = testsupport::MakeRecord(2, 1, [code](int, int) { return code % 15 + 1; });
  ASSERT_EQ(s.FontData[code], imported);
  testsupport::ClickRow(*win->picCharList->lvChars, code);
  click("mnuResetData");
  ASSERT_EQ(s.CurrentChar, code);
  EXPECT_EQ(onScreen(), imported);
  click("mnuUndo");
  click("mnuUndo");
  EXPECT_EQ(onScreen(), imported);
  win->Design->SaveFontData();
  EXPECT_EQ(s.FontData[code], imported);
}

// Undo while no glyph is current; Reset of item 004, the glyph left behind; of item 065.
INSTANTIATE_TEST_SUITE_P(UndoOrReset, AfterAnImport, ::testing::Values(std::nullopt, 4, 65));

}  // namespace
