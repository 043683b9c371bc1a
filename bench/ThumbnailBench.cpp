// Rebuilding all 512 thumbnails (after an Open), reported per thumbnail.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "BenchApplication.h"
#include "document/ModConst.h"
#include "platform/IniFile.h"
#include "charlists/CharListPanel.h"

namespace {

// A list file with one list, "Bench", and a fresh font.
struct BenchSetup {
  // Declared before path, so the directory exists when path's initializer asks it for a file path;
  // the directory is removed with the setup.
  QTemporaryDir dir;
  QString path = dir.filePath("CharList.ini");
  platform::IniFile ini;
  doc::ModConst s;
  // The application comes first, because the panel makes widgets and pixmaps.
  BenchSetup() {
    benchapp::EnsureApplication();
    ini.WriteValue("List", "Item1", "Bench", path);
    doc::InitDefaults(s);
  }
};

void BM_RefreshAllThumbnails(benchmark::State& state) {
  BenchSetup b;
  auto& s = b.s;
  for (int c = 0; c < doc::GlyphCount; ++c) {
    // The header gives 64 x 64: 64 / 255 = 0 and 64 % 255 = 64.
    std::string r{0, 64, 0, 64};
    for (int i = 0; i < 64 * 64; ++i) r.push_back(static_cast<char>((i * 7 + c) % 16));
    s.FontData[c] = r;
  }
  charlists::CharListPanel panel(s, b.ini, b.path);
  // A non-null preview is drawn into instead of the panel's own picture.
  QImage preview(109, 133, QImage::Format_RGB32);
  panel.SetPreviewPicture(&preview);
  // Fills the 512 items; without them RefreshCharIcons returns at once.
  panel.ReadListNames();
  // -1 redraws every glyph's thumbnail.
  for (auto _ : state) panel.RefreshCharIcons(-1);
  state.SetItemsProcessed(state.iterations() * doc::GlyphCount);
  // Rate inverted: seconds per thumbnail.
  state.counters["per_thumbnail"] = benchmark::Counter(static_cast<double>(state.iterations() * doc::GlyphCount),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RefreshAllThumbnails)->Unit(benchmark::kMillisecond);

void BM_PanelChooseList(benchmark::State& state) {
  BenchSetup b;
  // Keys Chars0 to Chars511 under the list's section, so each choice reads a full list.
  for (int c = 0; c < doc::GlyphCount; ++c) b.ini.WriteValue("Bench", QStringLiteral("Chars%1").arg(c), "x", b.path);
  charlists::CharListPanel panel(b.s, b.ini, b.path);
  panel.ReadListNames();
  for (auto _ : state) panel.cmbList_Click();
}
BENCHMARK(BM_PanelChooseList)->Unit(benchmark::kMillisecond);

}  // namespace
