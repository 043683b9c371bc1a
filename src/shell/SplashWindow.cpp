/*
 * Shows a fixed-size splash: a generated dot-matrix picture with the version and a status line
 * over it. Init scans the import, export and device plug-in folders, writing each found name to
 * the status line. It then runs the character-table callback and closes. The caller sets Plugins
 * and InitCharTables before Init; if either is unset, that step is skipped.
 */
#include "shell/SplashWindow.h"

#include <QCoreApplication>
#include <QPainter>

namespace shell {

namespace {

// The splash picture: a dot-matrix rendering of the program's name.
QImage MakeSplashPicture() {
  // The 100 x 20 text bitmap is scaled five times, to 500 x 100, so its dots span the full
  // 500-pixel width at rows 120 to 219.
  QImage img(500, 375, QImage::Format_RGB32);
  img.fill(qRgb(24, 40, 32));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QImage text(100, 20, QImage::Format_RGB32);
  text.fill(Qt::black);
  {
    QPainter tp(&text);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(14);
    f.setBold(true);
    tp.setFont(f);
    tp.setPen(Qt::white);
    tp.drawText(text.rect(), Qt::AlignCenter, QStringLiteral("Quillane II"));
  }
  // Each pixel of the small text becomes one LED dot. Every dot sits alike in its 5 x 5
  // cell, so the two dots are drawn once and copied: two thousand antialiased ellipses
  // were a noticeable part of start-up.
  const auto dot = [&](const QColor& colour) {
    // The cell background matches the picture's fill, so copied cells join without seams. The
    // radius of 2 around 2.5 keeps the dot inside the 5 x 5 cell.
    QImage cell(5, 5, QImage::Format_RGB32);
    cell.fill(qRgb(24, 40, 32));
    QPainter cp(&cell);
    cp.setRenderHint(QPainter::Antialiasing);
    cp.setPen(Qt::NoPen);
    cp.setBrush(colour);
    cp.drawEllipse(QPointF(2.5, 2.5), 2.0, 2.0);
    return cell;
  };
  const QImage lit = dot(QColor(120, 255, 140)), unlit = dot(QColor(40, 64, 50));
  for (int y = 0; y < text.height(); ++y)
    for (int x = 0; x < text.width(); ++x) p.drawImage(x * 5, 120 + y * 5, qGray(text.pixel(x, y)) > 110 ? lit : unlit);
  p.setPen(QColor(190, 220, 200));
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(15);
  p.setFont(f);
  p.drawText(QRect(0, 240, 500, 30), Qt::AlignCenter, QStringLiteral("Bitmap fonts for dot-matrix displays"));
  return img;
}

}  // namespace

// The window takes exactly the picture's size. Form_Load runs last because it writes to the labels
// and button created here.
frmSpilash::frmSpilash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), picture_(MakeSplashPicture()) {
  setFixedSize(picture_.size());
  lblVersion = new QLabel(this);
  lblVersion->setGeometry(20, 330, 200, 20);
  lblVersion->setStyleSheet(QStringLiteral("color: #cfe8d6;"));
  lblText = new QLabel(this);
  lblText->setGeometry(20, 350, 460, 20);
  lblText->setStyleSheet(QStringLiteral("color: #cfe8d6;"));
  cmdOK = new controls::Button(QStringLiteral("Ok"), this);
  cmdOK->setGeometry(410, 325, 75, 26);
  connect(cmdOK, &controls::Button::Click, this, [this] { cmdOK_Click(); });
  Form_Load();
}

QString frmSpilash::VersionText(int major, int minor, int revision) {
  return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

void frmSpilash::Form_Load() {
  lblVersion->setText(VersionText(QN_VERSION_MAJOR, QN_VERSION_MINOR, QN_VERSION_PATCH));
  lblText->setText(QString());
  // The button stays hidden unless ShowOkButton is set.
  cmdOK->SetVisible(ShowOkButton);
}

void frmSpilash::cmdOK_Click() { close(); }

void frmSpilash::Init() {
  if (Plugins) {
    ScanPluginFolder(plugins::PluginKind::Import);
    ScanPluginFolder(plugins::PluginKind::Export);
    ScanPluginFolder(plugins::PluginKind::Device);
  }
  if (InitCharTables) InitCharTables();
  close();
}

void frmSpilash::ScanPluginFolder(plugins::PluginKind kind) {
  const plugins::PluginEnvironment& env = Plugins->Environment;
  // For each plug-in found, the name is shown and repainted at once. Processing events lets the
  // window update during a long scan.
  plugins::ScanPluginFolder(plugins::PluginFolder(env, kind), kind, Plugins->Tables, env, [this](const QString& name) {
    lblText->setText(QStringLiteral("Find Plugin ") + name);
    lblText->repaint();
    // The main window is up already: it repaints and takes commands meanwhile.
    QCoreApplication::processEvents();
  });
}

// Only the picture is drawn here. The labels and button are child widgets painted on top of it.
void frmSpilash::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

}  // namespace shell
