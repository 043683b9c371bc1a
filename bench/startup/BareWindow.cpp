// The yardstick of start-up: a bare Qt window that fills a combo box from the font
// database, as plain as a window with a list of the installed fonts can be.
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare Window"));
  auto* fonts = new QComboBox(&window);
  fonts->addItems(QFontDatabase::families());
  (new QVBoxLayout(&window))->addWidget(fonts);
  window.show();
  return app.exec();
}
