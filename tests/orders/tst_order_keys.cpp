// The order form by keys, with real key events: the accelerators its item editor and the
// order share, the monthly series' choice, and an item row taken back into the editor.
#include <QAbstractButton>
#include <QApplication>
#include <QRadioButton>
#include <QtTest/QtTest>
#include <memory>

#include "db/Query.h"
#include "orders/TFCad_Pedidos.h"
#include "registers/TDmClientes.h"
#include "registers/TDmProdutos.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmTransportadoras.h"
#include "registers/TDmVendedores.h"
#include "support/FormDriving.h"
#include "support/Seeds.h"
#include "support/TestStation.h"
#include "ui/KeyboardRules.h"
#include "ui/ListGrid.h"
#include "ui/LookupChooser.h"
#include "ui/NumberField.h"

using namespace testsupport;

namespace {

// After the order desk's seed: order 5 with one item, for the form in alter mode.
const char* kSeed[] = {
    "insert into pedidos (cod_pedido, micro, cod_cliente, cod_representada, cod_transportadora, "
    "cod_vendedor, data, num_grupo, num_pedido_grupo, exportado, faturamento) values (5, '1', 1, "
    "1, 1, 1, '2024-03-10', -1, 0, 'N', 'N')",
    "insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, preco) values (5, "
    "'1', 1, 12, 10)",
};

QWidget* focused() { return QApplication::focusWidget(); }

}  // namespace

class TstOrderKeys : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> station_;
  std::unique_ptr<TFCad_Pedidos> form_;

  // The form shown and active, as the panel shows it, without waiting in exec(); in alter
  // mode on order 5.
  TFCad_Pedidos* openForm(EditForm::Mode mode) {
    form_ = std::make_unique<TFCad_Pedidos>(station_->app().orderContext());
    form_->setMode(mode);
    if (mode == EditForm::Mode::Alter) {
      form_->Carrega_Pedido(station_->app().pedidos()->record(5).value());
    }
    form_->show();
    form_->activateWindow();
    if (!QTest::qWaitForWindowActive(form_.get())) qWarning("the form did not become active");
    return form_.get();
  }

 private slots:
  void init() {
    station_ = std::make_unique<TestStation>(StationOptions().withSeed(seed::orderDesk()));
    for (const char* sql : kSeed) station_->run(sql);
    AppObjects& app = station_->app();
    app.clientes()->Abre_Clientes();
    app.vendedores()->Abre_Vendedores();
    app.representadas()->Abre_Representadas();
    app.transportadoras()->Abre_Transportadoras();
  }
  void cleanup() {
    if (form_) form_->close();
    form_.reset();
    station_.reset();
  }

  void everyClashOfTheForm();
  void sharedAccelerators_data();
  void sharedAccelerators();
  void seriesMonthsFollowSim();
  void enterOnAnItemRow();
};

// Every letter two controls of the form share, in both modes, and the control it acts on with
// the focus in the order's date and in the item's quantity: the list a new button must be
// added to, so that no clash goes unnoticed.
void TstOrderKeys::everyClashOfTheForm() {
  QStringList clashes;
  for (const bool alter : {false, true}) {
    TFCad_Pedidos* f = openForm(alter ? EditForm::Mode::Alter : EditForm::Mode::Insert);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const QKeySequence key(Qt::ALT | Qt::Key(Qt::Key_A + (letter - 'A')));
      const QList<AcceleratorTarget> targets = acceleratorTargets(f, key);
      if (targets.size() < 2) continue;
      QStringList names;
      for (const AcceleratorTarget& t : targets) names << t.widget->objectName();
      clashes
          << QString("%1 Alt+%2: %3 -> %4 / %5")
                 .arg(alter ? "alter" : "insert", QString(letter), names.join(' '),
                      resolveAccelerator(f, key, child<QWidget>(f, "EdData")).widget->objectName(),
                      resolveAccelerator(f, key, child<QWidget>(f, "EdQuantidade"))
                          .widget->objectName());
    }
    form_->close();
  }
  QCOMPARE(clashes,
           (QStringList{
               "insert Alt+I: Btinsere_Produto Btconfirma -> Btconfirma / Btinsere_Produto",
               "alter Alt+A: BtAltera_Produto Btconfirma -> Btconfirma / BtAltera_Produto",
           }));
}

void TstOrderKeys::sharedAccelerators_data() {
  QTest::addColumn<bool>("alter");
  QTest::addColumn<QString>("focus");
  QTest::addColumn<char>("letter");
  QTest::addColumn<QString>("pressed");
  QTest::newRow("new order, in the quantity: the item's \"&Inserir\"")
      << false << "EdQuantidade" << 'I' << "Btinsere_Produto";
  QTest::newRow("new order, in the item grid: the item's \"&Inserir\"")
      << false << "DBGrid1" << 'I' << "Btinsere_Produto";
  QTest::newRow("new order, in the condition: the order's \"&Inserir\"")
      << false << "EdCondicao" << 'I' << "Btconfirma";
  QTest::newRow("new order, in the series: the order's \"&Inserir\"")
      << false << "ckmes_nao" << 'I' << "Btconfirma";
  QTest::newRow("altered order, in the discount: the item's \"&Alterar\"")
      << true << "EdDesconto3" << 'A' << "BtAltera_Produto";
  QTest::newRow("altered order, in the date: the order's \"&Alterar\"")
      << true << "EdData" << 'A' << "Btconfirma";
  QTest::newRow("altered order, on the order's button: itself")
      << true << "Btconfirma" << 'A' << "Btconfirma";
}

// One press of a letter the item editor and the order share presses one button: the item
// editor's while the focus is in it, the order's otherwise.
void TstOrderKeys::sharedAccelerators() {
  QFETCH(bool, alter);
  QFETCH(QString, focus);
  QFETCH(char, letter);
  QFETCH(QString, pressed);
  TFCad_Pedidos* f = openForm(alter ? EditForm::Mode::Alter : EditForm::Mode::Insert);
  QCOMPARE(child<QAbstractButton>(f, "Btconfirma")->text(),
           QString(alter ? "&Alterar" : "&Inserir"));
  auto* start = child<QWidget>(f, focus);
  start->setFocus();
  QCOMPARE(focused(), start);
  QStringList clicked;
  for (QAbstractButton* button : f->findChildren<QAbstractButton*>())
    connect(button, &QAbstractButton::clicked, this,
            [&clicked, button] { clicked << button->objectName(); });
  QTest::keyClick(start, Qt::Key(Qt::Key_A + (letter - 'A')), Qt::AltModifier);
  QCOMPARE(clicked, QStringList{pressed});
}

// "Sim" of the series chosen from "Não" by the arrow key, or with Space, then Enter: on to
// the months, now enabled; Enter there goes on. "Não" chosen again leaves the months behind.
void TstOrderKeys::seriesMonthsFollowSim() {
  TFCad_Pedidos* f = openForm(EditForm::Mode::Insert);
  auto* sim = child<QRadioButton>(f, "ckmes_sim");
  auto* nao = child<QRadioButton>(f, "ckmes_nao");
  auto* months = child<NumberField>(f, "edmes");
  QVERIFY(nao->isChecked());
  QVERIFY(!months->isEnabled());
  nao->setFocus();
  QTest::keyClick(nao, Qt::Key_Right);
  QVERIFY(sim->isChecked());
  QVERIFY(months->isEnabled());
  QCOMPARE(focused(), static_cast<QWidget*>(sim));
  QTest::keyClick(sim, Qt::Key_Return);
  QCOMPARE(focused(), static_cast<QWidget*>(months));
  QTest::keyClicks(months, "3");
  QCOMPARE(months->value(), 3.0);
  QTest::keyClick(months, Qt::Key_Return);
  QCOMPARE(focused()->objectName(), QString("EdCodigo"));
  QCOMPARE(months->value(), 3.0);

  // Back on "Não": the months are disabled again and Enter passes them by.
  nao->setFocus();
  QTest::keyClick(nao, Qt::Key_Space);
  QVERIFY(nao->isChecked());
  QVERIFY(!months->isEnabled());
  QTest::keyClick(nao, Qt::Key_Return);
  QCOMPARE(focused()->objectName(), QString("EdCodigo"));

  // "Sim" reached without choosing it, then Space and Enter.
  sim->setFocus();
  QTest::keyClick(sim, Qt::Key_Space);
  QVERIFY(sim->isChecked());
  QCOMPARE(focused(), static_cast<QWidget*>(sim));
  QTest::keyClick(sim, Qt::Key_Return);
  QCOMPARE(focused(), static_cast<QWidget*>(months));
  QCOMPARE(months->value(), 1.0);
}

// Enter on an item row loads it into the editor and puts the focus on the quantity with its
// whole text selected, so that typing replaces it.
void TstOrderKeys::enterOnAnItemRow() {
  TFCad_Pedidos* f = openForm(EditForm::Mode::Alter);
  auto* grid = child<ListGrid>(f, "DBGrid1");
  QCOMPARE(grid->model()->rowCount(), 1);
  auto* quantity = child<NumberField>(f, "EdQuantidade");
  QCOMPARE(quantity->text(), QString());
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Home);
  QTest::keyClick(grid, Qt::Key_Return);
  QCOMPARE(child<LookupChooser>(f, "EdProduto")->key(), 1);
  QCOMPARE(focused(), static_cast<QWidget*>(quantity));
  QVERIFY(!quantity->text().isEmpty());
  QCOMPARE(quantity->selectedText(), quantity->text());
  QTest::keyClicks(quantity, "4");
  QCOMPARE(quantity->value(), 4.0);
}

QTEST_MAIN(TstOrderKeys)
#include "tst_order_keys.moc"
