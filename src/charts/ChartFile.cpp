#include "charts/ChartFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QWidget>

#include "db/SafeFile.h"

namespace charts {

bool saveChartPicture(QWidget* chartView, const QString& path, QString* error) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
    // A landscape A4 page, the chart scaled to its width with its proportions kept.
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    pdf.setResolution(300);
    QPainter painter(&pdf);
    const QSize size = chartView->size();
    const QRect page = painter.viewport();
    const double scale =
        std::min(double(page.width()) / size.width(), double(page.height()) / size.height());
    painter.scale(scale, scale);
    chartView->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
  } else {
    // Twice the screen's pixels, so that the picture stays sharp in a document.
    QPixmap picture(chartView->size() * 2);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::white);
    chartView->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    if (!picture.save(&buffer, "PNG")) {
      if (error) *error = QStringLiteral("a imagem não pôde ser gerada");
      return false;
    }
  }
  buffer.close();
  return db::safefile::write(path, buffer.data(), error);
}

}  // namespace charts
