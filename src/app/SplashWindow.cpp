/*
 * Draws the start-up window: a logo painted in code, so no picture file is needed, above a line
 * that may name the maker. The constructor sets up the form and the logo once, while the bottom
 * line is decided each time the window is shown, from the presence of the contact file in the
 * executable's folder.
 */
#include "app/SplashWindow.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "app/StationConfig.h"
#include "db/Station.h"
#include "ui_SplashWindow.h"

namespace {

// The program's logo: a blue card with an order sheet and the name.
QPixmap logo() {
  const QSize size(340, 160);
  QPixmap pixmap(size);
  // A new pixmap's content is undefined; the transparent fill also keeps the card's rounded
  // corners clear.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient background(0, 0, 0, size.height());
  background.setColorAt(0, QColor(40, 90, 160));
  background.setColorAt(1, QColor(15, 45, 95));
  p.setPen(Qt::NoPen);
  p.setBrush(background);
  p.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 14, 14);

  // A sheet with ruled lines and a folded corner.
  const QRectF sheet(24, 28, 76, 104);
  QPainterPath page;
  page.moveTo(sheet.topLeft());
  page.lineTo(sheet.right() - 18, sheet.top());
  page.lineTo(sheet.right(), sheet.top() + 18);
  page.lineTo(sheet.bottomRight());
  page.lineTo(sheet.bottomLeft());
  page.closeSubpath();
  p.setBrush(QColor(250, 250, 245));
  p.drawPath(page);
  p.setPen(QPen(QColor(150, 170, 200), 3, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 5; ++i) {
    // The lines run from y = 62 to y = 118 in steps of 14. The last one stops at x = 66 instead of
    // 88, which leaves room for the tick that starts at x = 70.
    const qreal y = sheet.top() + 34 + i * 14;
    p.drawLine(QPointF(sheet.left() + 12, y), QPointF(sheet.right() - (i == 4 ? 34 : 12), y));
  }
  p.setPen(QPen(QColor(230, 160, 40), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF{QPointF(sheet.right() - 30, sheet.bottom() - 16),
                           QPointF(sheet.right() - 22, sheet.bottom() - 8),
                           QPointF(sheet.right() - 6, sheet.bottom() - 28)});

  QFont name(QStringLiteral("Sans Serif"));
  // Sizes in pixels, not points, keep the text in step with the fixed 340 by 160 picture whatever
  // the screen's resolution.
  name.setPixelSize(52);
  name.setBold(true);
  p.setFont(name);
  p.setPen(Qt::white);
  p.drawText(QRectF(118, 30, size.width() - 130, 70), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Ordalo"));
  QFont subtitle(QStringLiteral("Sans Serif"));
  subtitle.setPixelSize(15);
  p.setFont(subtitle);
  p.setPen(QColor(200, 215, 240));
  p.drawText(QRectF(120, 98, size.width() - 130, 30), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Representação Comercial"));
  return pixmap;
}

}  // namespace

SplashWindow::SplashWindow(const QString& executableFolder, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      ui_(std::make_unique<Ui::SplashWindow>()),
      executableFolder_(executableFolder) {
  ui_->setupUi(this);
  // A QWidget subclass needs this attribute for a style sheet's background to be painted.
  setAttribute(Qt::WA_StyledBackground);
  setCursor(Qt::WaitCursor);
  ui_->LbFigura->setPixmap(logo());
}

// Defined here, where the form class is complete: unique_ptr cannot delete the forward-declared
// type of the header.
SplashWindow::~SplashWindow() = default;

QString SplashWindow::bottomText() const { return ui_->LbEmpresa->text(); }

void SplashWindow::showEvent(QShowEvent* event) {
  // A station with contact lines of its own does not show the maker's name.
  const bool ownContact =
      QFile::exists(QDir(executableFolder_).filePath(StationConfig::kContactFile));
  // Set before the base handler runs, so the text is in place when the window appears. Until the
  // first show, bottomText() returns what the form holds.
  ui_->LbEmpresa->setText(ownContact ? QString() : Station::makerName());
  QWidget::showEvent(event);
}
