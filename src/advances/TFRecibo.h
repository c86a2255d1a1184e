#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class QDate;

namespace Ui {
class TFRecibo;
}

// The receipt of an advance: who paid, the amount in figures and in words, what it refers
// to, place and date, and the name under the signature line. The reason, the city, the
// signature name and the window's position are remembered in recibo.ini in the station's
// folder; the body is written to temp.rtf there while it prints.
class TFRecibo : public QDialog {
  Q_OBJECT
 public:
  explicit TFRecibo(const QString& stationFolder, QWidget* parent = nullptr);
  ~TFRecibo() override;

  static QString settingsFileName() { return QStringLiteral("recibo.ini"); }
  static QString bodyFileName() { return QStringLiteral("temp.rtf"); }

  // Shows the dialog modally for this payer and amount. An amount the words cannot be
  // given for is told first; the amount line then has the figures alone.
  void Abre(const QString& nome, double valor);
  // The input of the next showing, without showing; returns the converter's refusal, or an
  // empty text.
  QString setInput(const QString& nome, double valor);

  // "R$1.234,56" ("-R$5,00" below zero).
  static QString figures(double valor);
  // The figures, then " (", the words, ")"; throws RangeError for an amount out of range.
  static QString amountLine(double valor);
  // "05 de março de 2013".
  static QString dateText(const QDate& date);

  // The receipt body: three lines of RTF separated by CR LF.
  QString Compoe_Recibo() const;

  // "&Imprimir": writes the body, previews the receipt, deletes the body, closes.
  void BtImprimirClick();

  double valor() const { return valor_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QString settingsPath() const;
  void readSettings();
  void writeSettings() const;

  QString folder_;
  std::unique_ptr<Ui::TFRecibo> ui_;
  QString nome_;
  double valor_ = 0;
};
