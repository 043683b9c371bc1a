#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QFontMetrics>
#include <QtEndian>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>

#include "PluginTestSupport.h"
#include "DocumentTestSupport.h"
#include "dialogs/FileDialog.h"
#include "controls/MessageDialog.h"
#include "controls/Modal.h"
#include "plugins/PluginWindows.h"

using namespace plugins;
using controls::ScopedModalScript;

namespace {

// The file dialog: checks its caption, then "Ok" on this folder and file title
// ("" = no file chosen), or Cancel when folder is empty.
controls::Modal::Answer FileDialog(QString caption, QString folder, QString title = {}) {
  // The answer captures its arguments by value, so it outlives this call; the script runs it when
  // its dialog comes up, and the dialog's result code is returned to the script.
  return [=](QDialog& d) {
    // The script's order decides which dialog arrives here, so this answer must stand where the
    // file dialog is expected.
    auto& dlg = static_cast<dialogs::frmDialog&>(d);
    EXPECT_EQ(dlg.windowTitle(), caption);
    // Passing QString() as folder is how the tests make the user cancel the file dialog.
    if (folder.isEmpty()) {
      dlg.btnCancel_Click();
    } else {
      dlg.FileChooser1->SetFolder(folder);
      // With the default empty title this is an Ok with no file chosen, which
      // ExportCancelledOrWithoutAFileCallsNoPlugin relies on.
      dlg.FileChooser1->SetFileTitle(title);
      dlg.bntOk_Click();
    }
    return d.result();
  };
}

// A message: keeps its text and button captions, presses the rightmost button.
controls::Modal::Answer Message(QString* text, QStringList* captions = nullptr) {
  // The pointers lead to the test's own locals, which must still exist when the script reaches the
  // message.
  return [=](QDialog& d) {
    auto& box = static_cast<controls::MessageDialog&>(d);
    *text = box.Prompt;
    if (captions)
      *captions = {box.Button3Caption.trimmed(), box.Button2Caption.trimmed(), box.Button1Caption.trimmed()};
    box.Press(1);
    return d.result();
  };
}

using NoPlugins = plugintest::PluginFolderTest;

TEST_F(NoPlugins, BothWindowsOpenWithAnEmptyListAndNextDisabled) {
  ScanAll();
  doc::ModConst s;
  frmExport exp(state, s, {});
  frmImport imp(state, s, {});
  // Both windows share the PluginWindow base, so one loop checks the export and import windows
  // alike.
  for (PluginWindow* w : {static_cast<PluginWindow*>(&exp), static_cast<PluginWindow*>(&imp)}) {
    EXPECT_EQ(w->lstPlugins->count(), 0);
    EXPECT_FALSE(w->bntOk->isEnabled());
    EXPECT_TRUE(w->lblDescribe->text().isEmpty());
    ScopedModalScript script;
    w->bntOk_Click();  // even if reached, there is nothing to call and no dialog
    EXPECT_EQ(script.Shown(), 0);
  }
  EXPECT_EQ(exp.windowTitle(), "Export To");
  EXPECT_EQ(imp.windowTitle(), "Import From");
}

struct PluginWindows : plugintest::PluginFolderTest {
  doc::ModConst s;
  std::vector<QString> calls;  // hooks in the order they ran
  bool confirm = true;
  // This is the file the export tests choose as folder dir and title "out"; it exists only if an
  // exporter wrote it.
  QString out = dir.filePath("out");

  // Install order sets the export list as the scan gives it: row 0 "Broken Disk", row 1 "Record
  // Writer".
  PluginWindows() {
    doc::InitDefaults(s);
    Install(plugins::PluginKind::Export, "ErrorExport");
    Install(plugins::PluginKind::Export, "WriteExport");
    Install(plugins::PluginKind::Import, "TestImport");
    ScanAll();
    // Every third code gets a 3×2 record whose cells are (code + x + y) % 16; for code 3, cell (1,
    // 1) is 5. The other codes stay as InitDefaults left them.
    for (int code = 0; code < doc::GlyphCount; code += 3)
      s.FontData[code] = testsupport::MakeRecord(3, 2, [code](int x, int y) { return (code + x + y) % 16; });
    // Set so that the import test can show an import keeps the font's file name.
    s.FontFileName = "/fonts/kept.nft";
  }
  // The glyph list records its thumbnail refreshes among the calls.
  struct RecordingList : doc::GlyphList {
    // Refers to the fixture's `calls`, which is declared before `list`, `design` and `prompt` and
    // so exists before they are built.
    std::vector<QString>& calls;
    explicit RecordingList(std::vector<QString>& c) : calls(c) {}
    std::optional<int> SelectedCode() override { return std::nullopt; }
    int ItemCount() override { return 0; }
    void SelectCode(int) override {}
    // The code is logged, so the import test can expect the line "RefreshCharIcons -1".
    void RefreshCharIcons(int code) override { calls.push_back("RefreshCharIcons " + QString::number(code)); }
    QString ListName() override { return {}; }
  };
  RecordingList list{calls};
  // So does the design window its procedures.
  struct RecordingDesign : doc::DesignProcedures {
    std::vector<QString>& calls;
    explicit RecordingDesign(std::vector<QString>& c) : calls(c) {}
    void SaveFontData() override { calls.push_back("SaveFontData"); }
    void DrawFont() override { calls.push_back("DrawFont"); }
    void DrawAll() override { calls.push_back("DrawAll"); }
    void LoadFontData() override { calls.push_back("LoadFontData"); }
  };
  RecordingDesign design{calls};
  struct RecordingPrompt : doc::SavePrompt {
    std::vector<QString>& calls;
    // A reference to the fixture's `confirm`, so a test can change the answer after the prompt is
    // built.
    const bool& confirm;
    RecordingPrompt(std::vector<QString>& c, const bool& answer) : calls(c), confirm(answer) {}
    bool ConfirmSaveProject() override {
      calls.push_back("ConfirmSaveProject");
      return confirm;
    }
  };
  RecordingPrompt prompt{calls, confirm};
  // The hooks point at fixture members, so a window built with them must not outlive the fixture.
  FontHooks Hooks() {
    FontHooks h;
    h.Design = &design;
    h.Prompt = &prompt;
    h.List = &list;
    return h;
  }
  // Setting the row alone describes nothing (see NothingIsChosenUntilTheUserPicksAPlugin), so the
  // click handler is called after it, as a user's click would do.
  void Pick(PluginWindow& w, int row) {
    w.lstPlugins->setCurrentRow(row);
    w.lstPlugins_Click();
  }
  // The single word tells the TestImport fixture what to return; in these tests "512" imports,
  // while "256", "bad" and "text" are refused without a message.
  void WriteSource(const QByteArray& kind) {
    QFile src(dir.filePath("font.tst"));
    ASSERT_TRUE(src.open(QIODevice::WriteOnly));
    // The file closes at the end of this scope, so its line is written before the plug-in reads
    // it.
    src.write(kind + "\n");
  }
};

TEST_F(PluginWindows, ClickDescribesAndEnablesNextAndCancelCallsNothing) {
  frmExport w(state, s, Hooks());
  ASSERT_EQ(w.lstPlugins->count(), 2);
  EXPECT_EQ(w.lstPlugins->item(0)->text(), "Broken Disk");
  EXPECT_EQ(w.lstPlugins->item(1)->text(), "Record Writer");
  EXPECT_FALSE(w.bntOk->isEnabled());
  Pick(w, 1);
  EXPECT_TRUE(w.bntOk->isEnabled());
  EXPECT_EQ(w.lblDescribe->text(), "Writes every glyph record as it is.");
  // Fixed pitch as drawn, whichever family stands in for "Courier New" here.
  const QFontMetrics m(w.lblDescribe->font());
  // Equal widths for narrow and wide letters show a fixed-pitch font.
  EXPECT_EQ(m.horizontalAdvance("iiii"), m.horizontalAdvance("MMMM"));
  w.btnCancel_Click();
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_TRUE(calls.empty());
}

// Opening gives the list the focus, and with it Qt's first row; that is no choice.
// Only the user's pick, by keyboard or mouse, describes a plug-in and enables Next.
TEST_F(PluginWindows, NothingIsChosenUntilTheUserPicksAPlugin) {
  frmExport exp(state, s, Hooks());
  frmImport imp(state, s, Hooks());
  // Each window is paired with the table it lists, so the expected descriptions come from the
  // scanned records.
  const std::pair<PluginWindow*, const std::vector<PluginRecord>*> windows[] = {{&exp, &state.Tables.ExportPlugins},
                                                                                {&imp, &state.Tables.ImportPlugins}};
  for (const auto& [w, table] : windows) {
    SCOPED_TRACE(w->windowTitle().toStdString());
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The window's opening gives the focus to the list, which sets Qt's current row without any
    // choice.
    ASSERT_EQ(QApplication::focusWidget(), w->lstPlugins);
    EXPECT_TRUE(w->lblDescribe->text().isEmpty());
    EXPECT_FALSE(w->bntOk->isEnabled());

    // Down from that state makes row 0 current, and this keyboard pick counts as a choice.
    QTest::keyClick(w->lstPlugins, Qt::Key_Down);  // the first plug-in
    EXPECT_EQ(w->lstPlugins->currentRow(), 0);
    EXPECT_EQ(w->lblDescribe->text().toStdString(), table->front().Describe.toStdString());
    EXPECT_TRUE(w->bntOk->isEnabled());

    const int last = w->lstPlugins->count() - 1;
    QTest::mouseClick(w->lstPlugins->viewport(), Qt::LeftButton, Qt::NoModifier,
                      w->lstPlugins->visualItemRect(w->lstPlugins->item(last)).center());
    EXPECT_EQ(w->lblDescribe->text().toStdString(), table->back().Describe.toStdString());
    EXPECT_TRUE(w->bntOk->isEnabled());
    // Taken back (Ctrl and a click): nothing is chosen again.
    QTest::mouseClick(w->lstPlugins->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      w->lstPlugins->visualItemRect(w->lstPlugins->item(last)).center());
    EXPECT_TRUE(w->lblDescribe->text().isEmpty());
    EXPECT_FALSE(w->bntOk->isEnabled());
    w->btnCancel_Click();
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(PluginWindows, ExportHandsTheWholeFontOverAndNothingTheExporterDoesReachesIt) {
  // A copy, so the check below shows the exporter's writes never reached the font.
  const auto before = s.FontData;
  frmExport w(state, s, Hooks());
  Pick(w, 1);
  {
    // The caption is "Export " followed by the plug-in's FullName.
    ScopedModalScript script({FileDialog("Export Record Writer", dir.path(), "out")});
    w.bntOk_Click();
    EXPECT_EQ(script.Remaining(), 0u);
  }
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // Export stores the grid into the font first and redraws nothing.
  EXPECT_EQ(calls, std::vector<QString>{"SaveFontData"});
  EXPECT_EQ(s.FontData, before);  // the exporter overwrote every record it was handed
  QFile written(out);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  std::vector<std::string> got;
  // Each record is a 4-byte little-endian length followed by that many bytes; an empty record is
  // four zero bytes. The loop stops when fewer than 4 bytes remain.
  for (qsizetype pos = 0; pos + 4 <= bytes.size();) {
    const quint32 n = qFromLittleEndian<quint32>(bytes.constData() + pos);
    got.emplace_back(bytes.constData() + pos + 4, n);
    pos += 4 + n;
  }
  EXPECT_EQ(got, before);
}

TEST_F(PluginWindows, ExportCancelledOrWithoutAFileCallsNoPlugin) {
  // First pass: the file dialog is cancelled. Second pass: Ok with no file title.
  for (const QString& folder : {QString(), dir.path()}) {
    frmExport w(state, s, Hooks());
    Pick(w, 1);
    ScopedModalScript script({FileDialog("Export Record Writer", folder)});
    w.bntOk_Click();
    EXPECT_EQ(script.Shown(), 1);  // no message either
    // The window closes as accepted in both cases, even though no plug-in ran.
    EXPECT_TRUE(w.result() == QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(out));
  }
}

TEST_F(PluginWindows, ExportErrorShowsThePluginsDescriptionExactly) {
  const auto before = s.FontData;
  frmExport w(state, s, Hooks());
  Pick(w, 0);
  QString text;
  QStringList captions;
  ScopedModalScript script({FileDialog("Export Broken Disk", dir.path(), "x.bin"), Message(&text, &captions)});
  w.bntOk_Click();
  EXPECT_EQ(script.Remaining(), 0u);
  // The plug-in's error text is shown unchanged, with nothing added before or after it.
  EXPECT_EQ(text, "Disk full: 0 bytes left on /media/card (code 28)");
  EXPECT_EQ(captions, (QStringList{"", "", ""}));  // the single OK of a plain message
  EXPECT_EQ(s.FontData, before);
}

// What an import may take over: 512 records, each empty or holding all its cells
// (longer is kept as the font file keeps it).
TEST(ImportResult, FiveHundredTwelveRecordsThatHoldTheirCells) {
  // A one-cell record with the value 3, the shortest record that holds all its cells.
  const std::string cell = testsupport::MakeRecord(1, 1, [](int, int) { return uint8_t{3}; });
  std::vector<std::string> font(doc::GlyphCount);
  font[1] = cell;
  font[2] = cell + "tail";
  EXPECT_TRUE(IsImportableFont(font));
  // Four bytes are fewer than a whole one-cell record, so the font is refused.
  font[3] = cell.substr(0, 4);
  EXPECT_FALSE(IsImportableFont(font));
  font[3].clear();
  // With the bad record cleared, only the 511 records are left, and that count is refused too.
  font.pop_back();
  EXPECT_FALSE(IsImportableFont(font));
}

TEST_F(PluginWindows, ImportOfAWrongResultChangesNothing) {
  const auto before = s.FontData;
  for (const char* kind : {"256", "bad", "text"}) {
    WriteSource(kind);
    frmImport w(state, s, Hooks());
    Pick(w, 0);
    ScopedModalScript script({FileDialog("Import Test Reader", dir.path(), "font.tst")});
    w.bntOk_Click();
    EXPECT_EQ(script.Shown(), 1) << kind;  // no message
    EXPECT_EQ(s.FontData, before) << kind;
    EXPECT_FALSE(s.FontModified) << kind;
    // Only the save prompt ran: nothing was loaded, redrawn or refreshed.
    EXPECT_EQ(calls, std::vector<QString>{"ConfirmSaveProject"}) << kind;
    // Cleared so that each pass checks its own calls.
    calls.clear();
  }
}

TEST_F(PluginWindows, ImportErrorIsShownAndChangesNothing) {
  const auto before = s.FontData;
  frmImport w(state, s, Hooks());
  Pick(w, 0);
  QString text;
  ScopedModalScript script({FileDialog("Import Test Reader", dir.path(), "missing.tst"), Message(&text)});
  w.bntOk_Click();
  // The plug-in's message names the whole path of the missing file.
  EXPECT_EQ(text, "Cannot read " + dir.filePath("missing.tst"));
  EXPECT_EQ(s.FontData, before);
}

// A result too big for memory is the message, and the font stays.
TEST_F(PluginWindows, ImportTooBigForMemoryIsShownAndChangesNothing) {
  if (!testsupport::kAddressSpaceCanBeBounded)
    GTEST_SKIP() << "the address sanitizer reserves terabytes of address space, so RLIMIT_AS cannot bound it";
  WriteSource("huge");
  const auto before = s.FontData;
  // The lambda runs in a child process limited to 256 MiB of address space; a true result there is
  // status 0.
  const int status = testsupport::InChildWithAddressSpace(size_t{256} << 20, [&] {
    frmImport w(state, s, Hooks());
    Pick(w, 0);
    QString text;
    ScopedModalScript script({FileDialog("Import Test Reader", dir.path(), "font.tst"), Message(&text)});
    w.bntOk_Click();
    // Prints the shown text so that a failing status can be diagnosed from the log.
    if (text != dir.filePath("font.tst") + ": not enough memory to open it.")
      std::fprintf(stderr, "shown: %s\n", qPrintable(text));
    return text == dir.filePath("font.tst") + ": not enough memory to open it." && s.FontData == before &&
           !s.FontModified && calls == std::vector<QString>{"ConfirmSaveProject"};
  });
  ASSERT_NE(status, testsupport::kCannotSetUp) << "cannot set the memory limit";
  EXPECT_EQ(status, 0) << "1: not as it should be, 3: out of memory, 4: another exception, -1: killed";
}

TEST_F(PluginWindows, ImportReplacesEveryGlyphKeepsTheFileNameAndMarksTheFontChanged) {
  WriteSource("512");
  s.CurrentChar = 4;  // a glyph on screen while the list has no selection
  frmImport w(state, s, Hooks());
  Pick(w, 0);
  ScopedModalScript script({FileDialog("Import Test Reader", dir.path(), "font.tst")});
  w.bntOk_Click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  for (int code = 0; code < doc::GlyphCount; ++code) {
    // Odd codes come back empty; each even code becomes a 2×1 record of code % 15 + 1, so code 4
    // is 5 and code 30 is 1.
    if (code % 2) {
      EXPECT_TRUE(s.FontData[code].empty()) << code;  // undesigned, also where a glyph was before
    } else {
      EXPECT_EQ(s.FontData[code], testsupport::MakeRecord(2, 1, [code](int, int) { return code % 15 + 1; })) << code;
    }
  }
  EXPECT_EQ(s.FontFileName, "/fonts/kept.nft");
  EXPECT_TRUE(s.FontModified);
  EXPECT_EQ(s.CurrentChar, -1);  // the emptied grid can be stored over no imported glyph
  // Load first, then draw, then refresh every thumbnail; the prompt comes before any file dialog.
  EXPECT_EQ(calls, (std::vector<QString>{"ConfirmSaveProject", "LoadFontData", "DrawFont", "RefreshCharIcons -1"}));
}

TEST_F(PluginWindows, ImportAsksToSaveFirstAndACancelThereOrInTheDialogCallsNothing) {
  WriteSource("512");
  const auto before = s.FontData;
  {
    // A refused save prompt ends the window as rejected before the file dialog opens.
    confirm = false;
    frmImport w(state, s, Hooks());
    Pick(w, 0);
    ScopedModalScript script;
    w.bntOk_Click();
    EXPECT_EQ(script.Shown(), 0);  // no file dialog
    EXPECT_EQ(w.result(), QDialog::Rejected);
  }
  {
    confirm = true;
    frmImport w(state, s, Hooks());
    Pick(w, 0);
    // This time the prompt is accepted and the file dialog is cancelled instead.
    ScopedModalScript script({FileDialog("Import Test Reader", QString())});
    w.bntOk_Click();
    EXPECT_EQ(script.Remaining(), 0u);
  }
  // Each attempt asked once, and neither went any further.
  EXPECT_EQ(calls, (std::vector<QString>{"ConfirmSaveProject", "ConfirmSaveProject"}));
  EXPECT_EQ(s.FontData, before);
}

// The README's example exporter, built from the README's own blocks as a plug-in author
// builds it, so that the README cannot drift from the code.
struct ReadmeExample : PluginWindows {
  // Filled only from code blocks whose previous non-blank line is a bold code-formatted file name.
  std::map<QString, QString> files;  // each block under a file name in bold
  QString commands;                  // the "sh" block

  ReadmeExample() {
    // With no README both members stay empty, and the test's first assertion fails.
    QFile readme(QStringLiteral(QN_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly)) return;
    const QString text = QString::fromUtf8(readme.read(1 << 20));
    const qsizetype from = text.indexOf("\n## Writing an import or export plug-in");
    // The section runs from its heading up to the next level-two heading.
    const QString section = text.mid(from, text.indexOf("\n## ", from + 1) - from);
    QString name, fence, block;
    for (const QString& line : section.split('\n')) {
      // A null fence means outside a block; a bare ``` gives an empty but non-null fence, so it
      // still counts as inside.
      if (!fence.isNull()) {
        if (line != "```") {
          block += line + '\n';
        } else {
          if (fence == "sh")
            commands = block;
          else if (!name.isEmpty())
            files[name] = block;
          fence = QString();
          name.clear();
        }
      } else if (line.startsWith("```")) {
        // The word after the backticks, such as "sh"; it is empty, not null, for a bare fence.
        fence = line.mid(3);
        block.clear();
      } else if (line.startsWith("**`") && line.endsWith("`**")) {
        // "**`HexExport.cpp`**" loses three characters at each end, leaving HexExport.cpp.
        name = line.mid(3, line.size() - 6);
      } else if (!line.isEmpty()) {
        // Any other text between the name and the fence drops the name, while blank lines keep it.
        name.clear();
      }
    }
  }
};

TEST_F(ReadmeExample, BuildsAsWrittenAndTheEditorListsItsExportAndExportsALinePerGlyph) {
  ASSERT_EQ(files.size(), 3u);
  for (const char* file : {"HexExport.cpp", "HexExport.json", "CMakeLists.txt"}) ASSERT_TRUE(files.count(file)) << file;
  // The program's build makes the folders the commands copy into.
  for (const char* kind : {"Import", "Export", "Device"})
    EXPECT_TRUE(QFileInfo(QStringLiteral(QN_PROGRAM_DIR "/Plugins/") + kind).isDir()) << kind;

  const QString example = dir.filePath("example");
  ASSERT_TRUE(QDir().mkpath(example));
  for (const auto& [name, content] : files) {
    QFile f(example + '/' + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content.toUtf8());
  }
  // The commands as written, with the checkout and the program folder set to this one's.
  const QString programFolder = state.Environment.ProgramFolder;
  ASSERT_TRUE(QDir().mkpath(Folder(PluginKind::Export)));
  QStringList lines = commands.split('\n');
  int set = 0;
  for (QString& line : lines) {
    // Only the src= and program= assignment lines are replaced; `set` shows that both were found.
    if (line.startsWith("src=")) line = "src='" QN_SOURCE_DIR "'", ++set;
    if (line.startsWith("program=")) line = "program='" + programFolder + "'", ++set;
  }
  ASSERT_EQ(set, 2) << commands.toStdString();
  QProcess sh;
  sh.setWorkingDirectory(example);
  sh.setProcessChannelMode(QProcess::MergedChannels);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("CXXFLAGS", QN_PLUGIN_CXX_FLAGS);  // under the sanitizers, as the program is
  // The configured cmake's folder goes first on PATH, so the commands use that cmake.
  env.insert("PATH", QFileInfo(QN_CMAKE_COMMAND).path() + ':' + env.value("PATH"));
  sh.setProcessEnvironment(env);
  // -e stops at the first failing command and -u makes an unset variable an error.
  sh.start("sh", {"-euc", lines.join('\n')});
  // The build may take up to 100 seconds.
  ASSERT_TRUE(sh.waitForFinished(100'000));
  ASSERT_EQ(sh.exitCode(), 0) << sh.readAll().toStdString();

  ScanAll();
  frmExport w(state, s, Hooks());
  // The exporter is found by its full name, so the other installed plug-ins do not matter.
  const QList<QListWidgetItem*> listed = w.lstPlugins->findItems("Hex Dump", Qt::MatchExactly);
  ASSERT_EQ(listed.size(), 1);
  Pick(w, w.lstPlugins->row(listed.front()));
  {
    ScopedModalScript script({FileDialog("Export Hex Dump", dir.path(), "font.hex")});
    w.bntOk_Click();
    EXPECT_EQ(script.Remaining(), 0u);
  }
  QFile written(dir.filePath("font.hex"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QList<QByteArray> hex = written.read(1 << 20).split('\n');
  ASSERT_EQ(hex.size(), doc::GlyphCount + 1);  // a line per glyph, the last one ended too
  for (int code = 0; code < doc::GlyphCount; ++code)
    EXPECT_EQ(hex[code], QByteArray::fromStdString(s.FontData[code]).toHex()) << code;
}

}  // namespace
