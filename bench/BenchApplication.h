#pragma once
// The one application of a benchmark program. The benchmark main makes none; widgets,
// pixmaps, fonts and text layout need one, and a process can hold only one, made before
// any of them: whichever benchmark runs first makes it, as a QApplication, so that it
// serves every other benchmark of the program in any order.
#include <QApplication>

namespace benchapp {

inline void EnsureApplication() {
  if (QCoreApplication::instance()) return;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "quillane_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

}  // namespace benchapp
