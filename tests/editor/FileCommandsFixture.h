#pragma once
// The file commands over a real editor, with the windows around them played by the
// test: for their cases that are about what the editor shows.
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <optional>

#include "TestSupport.h"
#include "dialogs/FileCommandWindows.h"

namespace testsupport {

using namespace doc;
using dialogs::FileCommandWindows;

// The character list as the file commands see it, over the fixture's design host.
class FakeGlyphList : public GlyphList {
 public:
  explicit FakeGlyphList(testsupport::FakeDesignHost& h) : h_(h) {}

  std::optional<int> SelectedCode() override { return h_.selected; }
  int ItemCount() override { return h_.itemCount; }
  void SelectCode(int code) override { h_.selected = code; }
  void RefreshCharIcons(int) override {}
  QString ListName() override { return QStringLiteral("Persian"); }

 private:
  testsupport::FakeDesignHost& h_;
};

// The editor's procedures as the main window hands them over.
class EditorProcedures : public DesignProcedures {
 public:
  explicit EditorProcedures(editor::DesignEditor& ed) : ed_(ed) {}
  void SaveFontData() override { ed_.SaveFontData(); }
  void DrawFont() override { ed_.DrawFont(); }
  void DrawAll() override { ed_.DrawAll(); }
  void LoadFontData() override { ed_.LoadFontData(); }

 private:
  editor::DesignEditor& ed_;
};

// The main window as the file commands see it, over a real editor: messages go
// through the real message window (scripted), the file chooser is played here.
class FakeFileHost : public EditorProcedures, public FileCommandWindows {
 public:
  FakeFileHost(testsupport::EditorFixture& f, FakeGlyphList& list)
      : EditorProcedures(f.ed), FileCommandWindows(list, *this) {}
  std::deque<std::optional<QString>> chooserAnswers;

  void ShowFontSettings() override {}
  void SetFileNameCaption(const QString&) override {}
  std::optional<QString> ChooseFile(const QString&) override {
    if (chooserAnswers.empty()) {
      ADD_FAILURE() << "unexpected file chooser";
      return std::nullopt;
    }
    // Swapped out, not copied: g++ 12 warns of a copy of an optional QString as uninitialized.
    std::optional<QString> a;
    a.swap(chooserAnswers.front());
    chooserAnswers.pop_front();
    return a;
  }
};

struct FileCommandsTest : ::testing::Test {
  testsupport::EditorFixture f;
  FakeGlyphList list{f.host};
  FakeFileHost host{f, list};
  QTemporaryDir dir;
  ModConst& s = f.s;

  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // Glyph 65 drawn and current, the font changed.
  void EditGlyph() {
    f.host.selected = 65;
    f.ed.DrawFont();
    s.DesignData.Set(1, 1, 5);
    f.ed.SaveFontData();
    ASSERT_TRUE(s.FontModified);
  }
  void WriteBytes(const QString& path, const QByteArray& b) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(b);
  }
};

}  // namespace testsupport
