#pragma once
// The file commands with the windows around them played by the test: the character
// list, the design window's procedures and the main window's messages and file chooser.
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "document/CharRecord.h"
#include "document/FileCommands.h"
#include "document/ModConst.h"

namespace testsupport {

// The character list: 512 items unless told otherwise, one of them selected.
class FakeGlyphList : public doc::GlyphList {
 public:
  std::optional<int> selected;
  int itemCount = doc::GlyphCount;
  std::vector<int> refreshed;
  QString listName = QStringLiteral("Persian");

  std::optional<int> SelectedCode() override { return selected; }
  int ItemCount() override { return itemCount; }
  void SelectCode(int code) override { selected = code; }
  void RefreshCharIcons(int code) override { refreshed.push_back(code); }
  QString ListName() override { return listName; }
};

// The design window as the file commands see it: the glyph on screen is one record,
// stored into the current glyph as the editor stores it (the font counts as changed when
// the record differs) and loaded from the selected one.
class FakeDesign : public doc::DesignProcedures {
 public:
  FakeDesign(doc::ModConst& s, FakeGlyphList& list) : s_(s), list_(list) {}
  std::string onScreen;
  int drawFonts = 0;
  int drawAlls = 0;

  void SaveFontData() override {
    if (s_.CurrentChar < 0) return;
    std::string& stored = s_.FontData[static_cast<size_t>(s_.CurrentChar)];
    if (stored != onScreen) s_.FontModified = true;
    stored = onScreen;
  }
  void LoadFontData() override {
    s_.CurrentChar = list_.selected.value_or(-1);
    if (s_.CurrentChar >= 0) onScreen = s_.FontData[static_cast<size_t>(s_.CurrentChar)];
  }
  void DrawFont() override {
    ++drawFonts;
    SaveFontData();
    LoadFontData();
  }
  void DrawAll() override { ++drawAlls; }
  // A cell drawn on screen; a glyph without data shows at the default size.
  void Draw(int x, int y, uint8_t v) {
    if (onScreen.empty()) onScreen = MakeRecord(s_.DefaultWidth, s_.DefaultHeight, [](int, int) { return uint8_t{0}; });
    const auto view = doc::CharRecord::View::Of(onScreen);
    onScreen[doc::CharRecord::HeaderSize + static_cast<size_t>(y * view->Width() + x)] = static_cast<char>(v);
  }

 private:
  doc::ModConst& s_;
  FakeGlyphList& list_;
};

// The main window: messages are answered from a script and kept as the message window
// shows them ("%1" filled in, "\n" a line break); the file chooser answers from a script.
class FakeFileHost : public doc::FileCommandsHost {
 public:
  FakeFileHost(FakeGlyphList& list, FakeDesign& design) : FileCommandsHost(list, design) {}
  std::deque<int16_t> answers;  // the buttons pressed, in order
  std::vector<QString> shown;   // the messages shown
  std::vector<QString> titles;
  std::vector<int32_t> styles;
  std::deque<std::optional<QString>> chooserAnswers;
  std::vector<QString> chooserCaptions;
  std::vector<QString> captions;  // tlFileName
  std::function<void()> settings = [] {};
  int settingsShown = 0;

  int16_t Message(const QString& prompt, const QString& title, int32_t style, const QString& arg1) override {
    QString text = prompt;
    // As the message window: "%1" is filled in only when there is something to put there,
    // so a path of the user's that holds "%1" shows as it is.
    if (!arg1.isEmpty()) text.replace(QStringLiteral("%1"), arg1);
    text.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    shown.push_back(text);
    titles.push_back(title);
    styles.push_back(style);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected message: " << text.toStdString();
      return 1;
    }
    const int16_t a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<QString> ChooseFile(const QString& caption) override {
    chooserCaptions.push_back(caption);
    if (chooserAnswers.empty()) {
      ADD_FAILURE() << "unexpected file chooser";
      return std::nullopt;
    }
    auto a = chooserAnswers.front();
    chooserAnswers.pop_front();
    return a;
  }
  void ShowFontSettings() override {
    ++settingsShown;
    settings();
  }
  void SetFileNameCaption(const QString& path) override { captions.push_back(path); }
};

// A fresh session after InitDefaults, with Zoom 100, and the windows around it.
struct FakeSession {
  doc::ModConst s;
  FakeGlyphList list;
  FakeDesign design{s, list};
  FakeFileHost host{list, design};

  FakeSession() {
    doc::InitDefaults(s);
    s.Zoom = 100;
  }
};

struct FileCommandsTest : ::testing::Test, FakeSession {
  QTemporaryDir dir;

  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // Glyph 65 loaded, a dot drawn and stored: the font changed.
  void EditGlyph() {
    list.selected = 65;
    design.DrawFont();
    design.Draw(1, 1, 5);
    design.SaveFontData();
    ASSERT_TRUE(s.FontModified);
  }
  void WriteBytes(const QString& path, const QByteArray& b) { ASSERT_TRUE(testsupport::WriteBytes(path, b)); }
};

}  // namespace testsupport
