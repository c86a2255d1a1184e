// One station of the office typing and confirming orders in the order form, run as its own
// process by tst_orders_server so that several stations work at the same time as separate
// programs do.
//
//   order_station <database> <password> <micro> <orders> <items> <start file>
//
// It starts the station, opens the order form, prints "pronta" and waits for the start file.
// Order i gets "E<micro>P<i>" as the company's order number and its items the model
// "E<micro>P<i>I<k>", so the test can tell whose each row is. Every message other than the
// form's success is printed as "mensagem <i>: <text>"; at the end it prints
// "confirmados <n> falhas <f>".
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <cstdio>

#include "orders/TFCad_Pedidos.h"
#include "support/ScriptedDialogs.h"
#include "support/ServerStation.h"
#include "ui/LookupChooser.h"
#include "ui/NumberField.h"

namespace {

void say(const QString& line) {
  std::fputs(qPrintable(line + '\n'), stdout);
  std::fflush(stdout);
}

template <typename T>
T* control(QObject* form, const char* name) {
  T* found = form->findChild<T*>(QString::fromLatin1(name));
  if (!found) qFatal("no control %s", name);
  return found;
}

void press(QObject* form, const char* name) {
  QTest::mouseClick(control<QAbstractButton>(form, name), Qt::LeftButton);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList args = application.arguments();
  if (args.size() != 7) {
    say("uso: order_station <base> <senha> <micro> <pedidos> <itens> <arquivo de início>");
    return 2;
  }
  const QString micro = args[3];
  const int orders = args[4].toInt();
  const int items = args[5].toInt();
  const QString startFile = args[6];

  testsupport::ScriptedDialogs dialogs;
  testsupport::ServerStation station(args[1], args[2], micro);
  auto form = std::make_unique<TFCad_Pedidos>(station.app->orderContext());
  form->setMode(EditForm::Mode::Insert);
  form->show();
  dialogs.clear();
  say("pronta");

  QElapsedTimer waiting;
  waiting.start();
  while (!QFile::exists(startFile)) {
    if (waiting.elapsed() > 120000) {
      say("o arquivo de início não apareceu");
      return 3;
    }
    QThread::msleep(2);
  }

  int confirmed = 0;
  int failures = 0;
  for (int i = 0; i < orders; ++i) {
    const QString tag = QString("E%1P%2").arg(micro).arg(i);
    dialogs.clear();
    control<LookupChooser>(form.get(), "EdCliente")->setKey(micro.toInt());
    control<LookupChooser>(form.get(), "EdRepresentada")->setKey(1);
    control<LookupChooser>(form.get(), "EdTransportadora")->setKey(1);
    control<QLineEdit>(form.get(), "EdNum_Pedido")->setText(tag);
    for (int k = 0; k < items; ++k) {
      control<LookupChooser>(form.get(), "EdProduto")->setKey(1 + k % 2);
      control<NumberField>(form.get(), "EdQuantidade")->setValue(i + 1);
      control<QLineEdit>(form.get(), "EdModelo")->setText(QString("%1I%2").arg(tag).arg(k));
      press(form.get(), "Btinsere_Produto");
    }
    press(form.get(), "Btconfirma");
    const QStringList texts = dialogs.texts();
    if (texts == QStringList{"Pedido cadastrado com sucesso."}) {
      ++confirmed;
    } else {
      ++failures;
      for (const QString& text : texts) say(QString("mensagem %1: %2").arg(i).arg(text));
      // A refused order stays typed in the form: it is abandoned, as the test counts it.
      form->close();
      form = std::make_unique<TFCad_Pedidos>(station.app->orderContext());
      form->setMode(EditForm::Mode::Insert);
      form->show();
    }
  }
  dialogs.clear();
  form->close();
  for (const QString& text : dialogs.texts()) say("mensagem ao fechar: " + text);
  say(QString("confirmados %1 falhas %2").arg(confirmed).arg(failures));
  return 0;
}
