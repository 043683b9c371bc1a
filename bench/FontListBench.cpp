// The start-up font box's list of the installed families, beside the font database's own
// list of them. The baseline times a later call of QFontDatabase::families(), which Qt
// answers from memory (the first call reads fontconfig's cache and happens once a
// process); the list is built from that same answer in every iteration. With a thousand
// families installed (Debian's fonts-noto-core and fonts-noto-extra) the list costs a
// query of fontconfig's own list and a few milliseconds, not a font engine per family
// (seconds).
#include <QFontDatabase>
#include <benchmark/benchmark.h>

#include "BenchApplication.h"
#include "platform/FontFamilies.h"

namespace {

void BM_FontBoxList(benchmark::State& state) {
  benchapp::EnsureApplication();
  qsizetype listed = 0;
  for (auto _ : state) {
    const QStringList families = platform::UserFontFamilies(QFontDatabase::families());
    listed = families.size();
    benchmark::DoNotOptimize(families.constData());
  }
  state.counters["families"] = static_cast<double>(listed);
}
BENCHMARK(BM_FontBoxList)->Unit(benchmark::kMillisecond);

void BM_FontBoxList_Baseline_FamiliesLaterCall(benchmark::State& state) {
  benchapp::EnsureApplication();
  (void)QFontDatabase::families();  // the first call, not timed
  for (auto _ : state) {
    const QStringList families = QFontDatabase::families();
    benchmark::DoNotOptimize(families.constData());
  }
  state.counters["families"] = static_cast<double>(QFontDatabase::families().size());
}
BENCHMARK(BM_FontBoxList_Baseline_FamiliesLaterCall)->Unit(benchmark::kMillisecond);

}  // namespace
