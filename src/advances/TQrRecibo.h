#pragma once

#include <QString>

#include "print/Report.h"

class QWidget;

// The printed receipt on a 158 x 86 mm page: a rounded box with "Recibo" and the amount,
// and a rounded box with the body (an RTF file, read when the band prints) and the signature
// line with the name under it.
class TQrRecibo {
 public:
  TQrRecibo();
  TQrRecibo(const TQrRecibo&) = delete;
  TQrRecibo& operator=(const TQrRecibo&) = delete;

  print::Report& report() { return report_; }

  // The body file, the amount and the name under the signature line (empty prints empty).
  void prepare(const QString& bodyPath, double valor, const QString& assinatura);

  // Shows the receipt in the preview.
  static void Imprime(const QString& bodyPath, double valor, const QString& assinatura,
                      QWidget* parent = nullptr);

 private:
  print::Report report_;
  QString bodyPath_;
};
