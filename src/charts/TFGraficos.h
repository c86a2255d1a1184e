#pragma once

#include <QDate>
#include <QDialog>
#include <memory>

#include "charts/FigureTable.h"

struct OrderContext;
class QChartView;
namespace Ui {
class TFGraficos;
}

// "Gráficos": the orders of a period at a glance. Order totals per month and represented
// company, the commissions per month (with the months a monthly series still has to come) and
// the ten largest clients, for all orders or those of one company, seller or client. Each
// chart can be saved as a picture and its figures as a CSV file.
class TFGraficos : public QDialog {
  Q_OBJECT
 public:
  enum Chart { Vendas, Comissoes, Clientes };

  explicit TFGraficos(const OrderContext& ctx, QWidget* parent = nullptr);
  ~TFGraficos() override;

  // The day the default period and the months to come count from; today unless set.
  void setToday(const QDate& today) { today_ = today; }

  // On opening: the last twelve months to the end of this month, nothing chosen, drawn.
  void FormShow();
  // Reads the figures of the period and choices typed, and draws the three charts.
  void BtAtualizarClick();
  // The chart shown, as PNG or PDF; its figures as CSV.
  void BtSalvar_GraficoClick();
  void BtSalvar_DadosClick();

  // What each chart draws now.
  const charts::FigureTable& table(Chart chart) const { return tables_[chart]; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QDate today() const { return today_.isValid() ? today_ : QDate::currentDate(); }
  QChartView* view(Chart chart) const;
  Chart shown() const;
  void draw(Chart chart, const QString& title);
  void tellNotSaved(const QString& path, const QString& error);

  const OrderContext& ctx_;
  std::unique_ptr<Ui::TFGraficos> ui_;
  QDate today_;
  bool lookupsSet_ = false;
  charts::FigureTable tables_[3];
};
