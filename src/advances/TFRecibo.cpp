/*
 * Runs the receipt dialog, from payer and amount to the printed page. Abre() stores its input
 * through setInput() and shows the dialog, and showEvent() then fills in payer and date. Printing
 * composes an RTF body from the labels and edits, writes it to a file and lets TQrRecibo preview
 * it from there. Settings are read once in the constructor and written whenever the dialog hides.
 */
#include "advances/TFRecibo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QSettings>
#include <QShowEvent>
#include <cmath>

#include "advances/F_Num_Extenso.h"
#include "advances/RtfText.h"
#include "advances/TQrRecibo.h"
#include "db/Format.h"
#include "db/SafeFile.h"
#include "ui/DialogService.h"
#include "ui/TFUtil.h"
#include "ui_TFRecibo.h"

namespace {

const QString kGroup = QStringLiteral("Recibo");

void tell(DialogService::Kind kind, const QString& text, QWidget* parent) {
  DialogService::instance().message(kind, TFUtil::titleOf(kind), text, DialogService::Buttons::Ok,
                                    parent);
}

}  // namespace

TFRecibo::TFRecibo(const QString& stationFolder, QWidget* parent)
    : QDialog(parent), folder_(stationFolder), ui_(std::make_unique<Ui::TFRecibo>()) {
  ui_->setupUi(this);
  connect(ui_->BtImprimir, &QAbstractButton::clicked, this, &TFRecibo::BtImprimirClick);
  connect(ui_->BtCancelar, &QAbstractButton::clicked, this, &QDialog::reject);
  // Needs the widgets that setupUi() creates, so it comes after it.
  readSettings();
}

TFRecibo::~TFRecibo() = default;

QString TFRecibo::settingsPath() const { return QDir(folder_).filePath(settingsFileName()); }

void TFRecibo::readSettings() {
  if (!QFile::exists(settingsPath())) return;
  QSettings file(settingsPath(), QSettings::IniFormat);
  file.beginGroup(kGroup);
  const std::pair<QLineEdit*, const char*> fields[] = {
      {ui_->ed2, "Referente"}, {ui_->edcidade, "Cidade"}, {ui_->ednome, "Assinatura"}};
  // A missing key leaves the form's own text, while a key stored with an empty text clears the
  // field.
  for (const auto& [field, key] : fields)
    if (file.contains(key)) field->setText(file.value(key).toString());
  // A missing or unreadable coordinate leaves its flag false, and the window is then not moved at
  // all.
  bool okX = false, okY = false;
  const int x = file.value("Esquerda").toInt(&okX);
  const int y = file.value("Topo").toInt(&okY);
  if (okX && okY) move(x, y);  // kept where it was, not centred again
}

void TFRecibo::writeSettings() const {
  // Remembering is a convenience: a file that cannot be written costs only that.
  db::safefile::writeSettings(settingsPath(), [this](QSettings& file) {
    file.beginGroup(kGroup);
    file.setValue("Referente", ui_->ed2->text());
    file.setValue("Cidade", ui_->edcidade->text());
    file.setValue("Assinatura", ui_->ednome->text());
    file.setValue("Esquerda", pos().x());
    file.setValue("Topo", pos().y());
    file.endGroup();
  });
}

QString TFRecibo::figures(double valor) {
  const QString digits = format::money(std::abs(valor));
  // The sign goes by the rounded digits: a tiny negative amount that comes out as 0,00 is shown as
  // R$0,00, without a minus.
  const bool negative = valor < 0 && digits != QLatin1String("0,00");
  return (negative ? QStringLiteral("-R$") : QStringLiteral("R$")) + digits;
}

QString TFRecibo::amountLine(double valor) {
  const QString words = Valor_Extenso(valor).trimmed();
  return figures(valor) + QStringLiteral(" (") + words + QStringLiteral(")");
}

QString TFRecibo::dateText(const QDate& date) {
  // The fixed locale gives Portuguese month names whatever the system's language. The quotes keep
  // the d of "de" from being read as the day.
  return QLocale(QLocale::Portuguese, QLocale::Brazil)
      .toString(date, QStringLiteral("dd 'de' MMMM 'de' yyyy"));
}

QString TFRecibo::setInput(const QString& nome, double valor) {
  nome_ = nome;
  // Kept even when the words are refused, since the printed figures come from valor_ and not from
  // the amount line.
  valor_ = valor;
  QString refused;
  try {
    ui_->lb2->setText(amountLine(valor));
  } catch (const RangeError& e) {
    // Never the line of an earlier receipt: the figures of this one, without words.
    ui_->lb2->setText(figures(valor));
    refused = e.text();
  }
  return refused;
}

void TFRecibo::Abre(const QString& nome, double valor) {
  const QString refused = setInput(nome, valor);
  // Told before exec(), while this dialog is not yet on screen, so the message belongs to the
  // parent widget.
  if (!refused.isEmpty()) tell(DialogService::Kind::Error, refused, parentWidget());
  exec();
}

void TFRecibo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // restored from the task bar: what was typed stays
  TFUtil::Coloca_KeyDown(this, ui_->ed1);
  // A fresh showing starts from the stored payer and today's date, dropping edits made to them
  // last time; reason, city and signature name stay.
  ui_->ed1->setText(nome_);
  ui_->eddata->setText(dateText(QDate::currentDate()));
  ui_->ed1->setFocus(Qt::OtherFocusReason);
}

void TFRecibo::hideEvent(QHideEvent* event) {
  // accept() and reject() both hide the dialog, so the fields are remembered after a cancel too.
  writeSettings();
  QDialog::hideEvent(event);
}

QString TFRecibo::Compoe_Recibo() const {
  // The blank before each control word prints and the one after it is its delimiter, so a value
  // stands with one blank on either side. Escaping keeps a brace or backslash in typed text from
  // ending the group or starting a control word.
  const auto bold = [](const QString& text) {
    return QStringLiteral(" \\b ") + rtf::escape(text) + QStringLiteral(" \\b0 ");
  };
  const QString sentence = rtf::escape(ui_->lb1->text()) + bold(ui_->ed1->text()) +
                           rtf::escape(ui_->lbquantia->text()) + bold(ui_->lb2->text()) +
                           rtf::escape(ui_->lbreferente->text()) + bold(ui_->ed2->text()) +
                           rtf::escape(ui_->lbclareza->text()) + QStringLiteral("\\par\\par \\b ") +
                           rtf::escape(ui_->edcidade->text()) + QStringLiteral(", ") +
                           rtf::escape(ui_->eddata->text()) + QStringLiteral(" \\b0 ");
  return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n") + sentence +
         QStringLiteral("\r\n}\r\n");
}

void TFRecibo::BtImprimirClick() {
  const QString path = QDir(folder_).filePath(bodyFileName());
  // Escaped, the body is plain ASCII.
  if (!db::safefile::write(path, Compoe_Recibo().toLatin1())) {
    tell(
        DialogService::Kind::Error,
        QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(path)),
        this);
    // The dialog stays open, so printing can be tried again.
    return;
  }
  // The report reads the file when its band prints, so it may go only after Imprime() has ended;
  // the guard also covers an exception.
  const auto removeBody = qScopeGuard([&path] { QFile::remove(path); });
  TQrRecibo::Imprime(path, valor_, ui_->ednome->text(), this);
  accept();
}
