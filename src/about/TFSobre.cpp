/*
 * Fills a dialog with the station's contact lines and version, draws its picture in code, and
 * makes two labels behave as links. The constructor copies the texts into the labels and installs
 * the dialog as their event filter. From then on a left click or an activating key on either label
 * passes through eventFilter() to openLink(), which gives the shell an address built from the
 * label's current text.
 */
#include "about/TFSobre.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "db/Station.h"
#include "ui/ShellService.h"
#include "ui_TFSobre.h"

TFSobre::TFSobre(const Station& station, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFSobre>()) {
  ui_->setupUi(this);
  // The lines are read by position. QStringList::value() gives an empty string past the end, so a
  // short list leaves labels blank instead of failing.
  const QStringList& lines = station.contactLines;
  ui_->lbtitulo->setText(lines.value(0));
  ui_->lbempresa->setText(lines.value(1));
  const QString second = lines.value(6).trimmed();
  ui_->lbfone->setText(second.isEmpty() ? lines.value(2)
                                        : lines.value(2) + QStringLiteral(" - ") + lines.value(6));
  ui_->lbpagina->setText(lines.value(3));
  ui_->lbmail->setText(lines.value(4));
  ui_->lbversao->setText(station.version);
  ui_->Imagem->setPixmap(picture(96));
  // Labels have no clicked signal, so their events are caught here before the labels handle them.
  for (QLabel* link : {ui_->lbpagina, ui_->lbmail}) {
    link->setCursor(Qt::PointingHandCursor);
    link->installEventFilter(this);
  }
  connect(ui_->BtOk, &QPushButton::clicked, this, &QDialog::accept);
}

TFSobre::~TFSobre() = default;

bool TFSobre::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->lbpagina || watched == ui_->lbmail) {
    // The event's type is tested before the cast, since only then is it known to be a QMouseEvent.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      openLink(watched);
      // Returning true ends the handling here; other events fall through to the base class.
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        openLink(watched);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFSobre::openLink(QObject* label) {
  if (label == ui_->lbpagina)
    ShellService::instance().open(QStringLiteral("http://") + ui_->lbpagina->text(), this);
  else
    ShellService::instance().open(QStringLiteral("mailto:") + ui_->lbmail->text(), this);
}

QPixmap TFSobre::picture(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // All shapes below use a 100 by 100 grid, so picture(96) draws them at a scale of 0.96.
  p.scale(size / 100.0, size / 100.0);
  // The pad, with its ruled lines and a header band.
  p.setPen(QPen(QColor(0x33, 0x33, 0x66), 2));
  p.setBrush(QColor(0xFA, 0xFA, 0xF0));
  p.drawRoundedRect(QRectF(14, 8, 62, 84), 4, 4);
  p.setBrush(QColor(0x00, 0x00, 0x80));
  p.drawRect(QRectF(14, 8, 62, 14));
  p.setPen(QPen(QColor(0x99, 0xAA, 0xCC), 1.5));
  // Gives six rules, at y = 34, 43, 52, 61, 70 and 79.
  for (int y = 34; y <= 80; y += 9) p.drawLine(QPointF(22, y), QPointF(68, y));
  // A tick on the first line: an order taken.
  p.setPen(QPen(QColor(0x00, 0x88, 0x33), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(24, 30), QPointF(28, 34), QPointF(36, 25)}));
  // The pen, slanted across the pad's corner.
  p.translate(74, 58);
  // The origin has already moved to (74, 58), so the pen turns about that point and is drawn in
  // its own coordinates: body from y = -30 to 14, tip from 14 to 22.
  p.rotate(35);
  p.setPen(QPen(QColor(0x22, 0x22, 0x22), 1));
  p.setBrush(QColor(0xCC, 0x33, 0x33));
  p.drawRoundedRect(QRectF(-4, -30, 8, 44), 2, 2);
  QPainterPath tip;
  tip.moveTo(-4, 14);
  tip.lineTo(4, 14);
  tip.lineTo(0, 22);
  tip.closeSubpath();
  p.setBrush(QColor(0xE8, 0xC8, 0x90));
  p.drawPath(tip);
  return pixmap;
}
