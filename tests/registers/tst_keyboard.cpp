// Every register form filled and saved with keys alone, through real key events: each field
// typed, Enter to the next one, Enter on the confirm button. A bounded number saved by the
// accelerator while it still has the focus, and the end of a long list reached by Ctrl+End.
#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "registers/TDmCategorias.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmVendedores.h"
#include "support/FormDriving.h"
#include "support/ScriptedDialogs.h"
#include "support/TestStation.h"
#include "ui/CnpjField.h"
#include "ui/DateField.h"
#include "ui/EditForm.h"
#include "ui/ListGrid.h"
#include "ui/LookupChooser.h"
#include "ui/MaskedField.h"
#include "ui/MemoField.h"
#include "ui/NumberField.h"
#include "ui/QueryTableModel.h"
#include "ui/TextField.h"

using namespace testsupport;

namespace {

void activate(QWidget* window) {
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) qWarning("the window did not become active");
}

// What a user types into `field`; false for a control that takes nothing (left as it is).
bool typeInto(QWidget* field) {
  if (auto* cnpj = qobject_cast<CnpjField*>(field)) {
    QTest::keyClicks(cnpj, "12abc34501de35");  // a number of the new kind, in lower case
  } else if (auto* date = qobject_cast<DateField*>(field)) {
    QTest::keyClicks(date, "25122001");
  } else if (auto* masked = qobject_cast<MaskedField*>(field)) {
    QTest::keyClicks(masked, "93000000");
  } else if (auto* number = qobject_cast<NumberField*>(field)) {
    QTest::keyClicks(number, "12,5");
  } else if (auto* line = qobject_cast<QLineEdit*>(field)) {
    if (!line->text().isEmpty()) return false;  // a default or a proposed code stays
    QTest::keyClicks(line, field->objectName() == "EdNome" || field->objectName() == "EdDescricao"
                               ? "teclado"
                               : "12");
  } else if (qobject_cast<QComboBox*>(field)) {
    QTest::keyClick(field, Qt::Key_Down);  // the first entry
  } else if (qobject_cast<MemoField*>(field)) {
    QTest::keyClicks(field, "obs");
  } else {
    return false;
  }
  return true;
}

}  // namespace

class TstKeyboard : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> station_;

 private slots:
  void init() {
    station_ = std::make_unique<TestStation>();
    station_->run("insert into vendedores (nome) values ('VENDEDOR UM')");
    station_->run("insert into representadas (nome) values ('ALFA')");
    station_->run("insert into categorias (nome) values ('FERRAGENS')");
    // The lookup lists were read at start-up.
    station_->app().vendedores()->Abre_Vendedores();
    station_->app().representadas()->reopenLookups();
    station_->app().categorias()->Abre_Categorias();
  }
  void cleanup() { station_.reset(); }

  void everyFormSavedWithKeysAlone_data();
  void everyFormSavedWithKeysAlone();
  void outOfRangeNumberRefusedByTheAccelerator();
  void ctrlEndReachesTheLastRowOfALongList();
  void reloadedRecordTakesTheKeys();
};

void TstKeyboard::everyFormSavedWithKeysAlone_data() {
  QTest::addColumn<QString>("panel");
  QTest::addColumn<QString>("saved");
  QTest::addColumn<QString>("check");         // select giving 1 for the record typed
  QTest::addColumn<QStringList>("sequence");  // fields that must follow one another
  QTest::newRow("categorias") << "FrCategorias"
                              << "Categoria cadastrada com sucesso."
                              << "select count(*) from categorias where nome = 'TECLADO'"
                              << QStringList{"EdNome", "Btconfirma"};
  QTest::newRow("representadas")
      << "FrRepresentadas"
      << "Representada cadastrada com sucesso."
      << "select count(*) from representadas where nome = 'TECLADO' and cep = '93000-000' "
         "and comissao = 12.5 and cgc = '12.ABC.345/01DE-35'"
      << QStringList{"EdComissao", "Btconfirma"};
  QTest::newRow("vendedores") << "FrVendedores"
                              << "Vendedor cadastrado com sucesso."
                              << "select count(*) from vendedores where nome = 'TECLADO' and "
                                 "comissao = 12.5 and cidade = 'PORTO ALEGRE' and "
                                 "cgc = '12.ABC.345/01DE-35'"
                              << QStringList{"EdComissao", "Btconfirma"};
  QTest::newRow("transportadoras")
      << "FrTransportadoras"
      << "Transportadora cadastrada com sucesso."
      << "select count(*) from transportadoras where nome = 'TECLADO' and fone = '12' and "
         "cgc = '12.ABC.345/01DE-35'"
      << QStringList{"EdInsc_Mun", "Btconfirma"};
  // The new and alter buttons beside a lookup are passed over.
  QTest::newRow("produtos") << "FrProdutos"
                            << "Produto cadastrado com sucesso."
                            << "select count(*) from produtos where descricao = 'TECLADO' and "
                               "cod_representada = 1 and cod_categoria = 1 and preco = 12.5"
                            << QStringList{"EdRepresentada", "EdCategoria"};
  QTest::newRow("clientes") << "FrClientes"
                            << "Cliente cadastrado com sucesso."
                            << "select count(*) from clientes where nome = 'TECLADO' and "
                               "cod_vendedor = 1 and cgc = '12.ABC.345/01DE-35'"
                            << QStringList{"EdVendedor", "EdComprador"};
}

void TstKeyboard::everyFormSavedWithKeysAlone() {
  QFETCH(QString, panel);
  QFETCH(QString, saved);
  QFETCH(QString, check);
  QFETCH(QStringList, sequence);
  auto list = makePanel<RegisterListPanel>(station_->app(), panel);
  QVERIFY(list);
  QStringList visited;
  bool confirmed = false;
  QVERIFY(whileModal<EditForm>(
      [&] { click(list.get(), "BtInserir"); },
      [&](EditForm* form) {
        activate(form);
        for (int step = 0; step < 100 && !confirmed; ++step) {
          QWidget* field = QApplication::focusWidget();
          QVERIFY2(field && field->window() == form, qPrintable(visited.join(' ')));
          visited << field->objectName();
          QVERIFY2(!qobject_cast<QToolButton*>(field), qPrintable(visited.join(' ')));
          if (field->objectName() == "Btconfirma") confirmed = true;
          const bool otherButton = !confirmed && qobject_cast<QAbstractButton*>(field) &&
                                   !qobject_cast<QCheckBox*>(field) &&
                                   !qobject_cast<QRadioButton*>(field);
          QVERIFY2(!otherButton || field->objectName() != "BtVoltar",
                   qPrintable(visited.join(' ')));
          typeInto(field);
          // A button on the way ("Utilizar Mesmo Endereço do Estabelecimento") would be pressed
          // by Enter, and in a memo Enter starts a new line: Tab leaves both.
          const bool tab = otherButton || qobject_cast<MemoField*>(field);
          QTest::keyClick(field, tab ? Qt::Key_Tab : Qt::Key_Return);
          if (!confirmed)
            QVERIFY2(QApplication::focusWidget() != field,
                     qPrintable("Enter stayed in " + visited.join(' ')));
        }
        QVERIFY2(confirmed, qPrintable(visited.join(' ')));
        QCOMPARE(station_->dialogs.texts(), QStringList{saved});
        QVERIFY(form->Gravou());
      }));
  const int at = visited.indexOf(sequence.first());
  QVERIFY2(at >= 0, qPrintable(visited.join(' ')));
  QCOMPARE(visited.mid(at, sequence.size()), sequence);
  QCOMPARE(station_->scalar(check).toInt(), 1);
}

void TstKeyboard::outOfRangeNumberRefusedByTheAccelerator() {
  auto list = makePanel<RegisterListPanel>(station_->app(), "FrProdutos");
  QVERIFY(list);
  QVERIFY(whileModal<EditForm>(
      [&] { click(list.get(), "BtInserir"); },
      [&](EditForm* form) {
        activate(form);
        child<LookupChooser>(form, "EdRepresentada")->setKey(1);
        child<LookupChooser>(form, "EdCategoria")->setKey(1);
        type(form, "EdCodigo", "P-1");
        type(form, "EdDescricao", "parafuso");
        auto* commission = child<NumberField>(form, "EdComissao");
        commission->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(commission, "150");
        QVERIFY(commission->hasFocus());
        // "&Inserir", never leaving the field: refused at the field, nothing cut to fit.
        QTest::keyClick(commission, Qt::Key_I, Qt::AltModifier);
        QTRY_COMPARE(station_->dialogs.texts(),
                     QStringList{"O campo \"Comissão (%)\" aceita valores de 0,00 a 100,00; o "
                                 "valor informado é \"150\". Corrija-o e tente novamente."});
        QVERIFY(!form->Gravou());
        QCOMPARE(QApplication::focusWidget(), commission);
        QCOMPARE(commission->text(), QString("150"));
        QCOMPARE(station_->scalar("select count(*) from produtos").toInt(), 0);
        station_->dialogs.clear();
        commission->selectAll();
        QTest::keyClicks(commission, "12,5");
        QTest::keyClick(commission, Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(form->Gravou());
      }));
  QCOMPARE(station_->dialogs.texts(), QStringList{"Produto cadastrado com sucesso."});
  QCOMPARE(station_->scalar("select comissao from produtos where codigo = 'P-1'").toDouble(), 12.5);
}

void TstKeyboard::ctrlEndReachesTheLastRowOfALongList() {
  const int rows = 3000;
  // CAT 10001 to CAT 12999, and FERRAGENS from init(): the last by name.
  station_->run(
      QString(
          "insert into categorias (nome) with recursive n (i) as (select 0 from "
          "rdb$database union all select i + 1 from n where i < 99) select 'CAT ' "
          "|| cast(10001 + a.i * 100 + b.i as integer) from n a cross join n b where a.i * 100 + "
          "b.i < %1")
          .arg(rows - 1));
  auto list = makePanel<RegisterListPanel>(station_->app(), "FrCategorias");
  QVERIFY(list);
  QCOMPARE(text(list.get(), "LbTotal"), QString::number(rows));
  ListGrid* grid = list->grid();
  QCoreApplication::processEvents();
  // The grid knows the whole list at once, yet holds only its first rows: one a quarter down
  // has not been read.
  QCOMPARE(grid->model()->rowCount(), rows);
  QVERIFY(grid->model()->index(rows / 4, 0).data().toString().isEmpty());
  QVERIFY(grid->verticalScrollBar()->maximum() > rows / 2);

  activate(list.get());
  grid->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
  QCOMPARE(grid->currentIndex().row(), rows - 1);
  QVERIFY(grid->selectionModel()->isRowSelected(rows - 1, {}));
  // Ordered by name, the last row is "FERRAGENS"; the query stands on it too.
  QCOMPARE(grid->model()->index(rows - 1, 0).data().toString().isEmpty(), false);
  QCOMPARE(list->dataModule().currentRow().value("nome").toString(), QString("FERRAGENS"));
  QCOMPARE(list->dataModule().currentListRow(), rows - 1);

  // Ctrl+Home goes back to the first.
  QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
  QCOMPARE(grid->currentIndex().row(), 0);
  QCOMPARE(list->dataModule().currentRow().value("nome").toString(), QString("CAT 10001"));
}

// Saving a record that another station changed meanwhile, by Enter on the confirm button, and
// answering "Sim" to load it again: the form shows the stored record and its first field has
// the keys, ready for the change to be typed again.
void TstKeyboard::reloadedRecordTakesTheKeys() {
  auto list = makePanel<RegisterListPanel>(station_->app(), "FrCategorias");
  QVERIFY(list);
  selectRow(list->grid(), 0);
  QVERIFY(whileModal<EditForm>([&] { click(list.get(), "BtAlterar"); },
                               [&](EditForm* form) {
                                 activate(form);
                                 type(form, "EdNome", "PARAFUSOS");
                                 station_->run("update categorias set nome = 'FERRAMENTAS'");
                                 auto* confirm = child<QWidget>(form, "Btconfirma");
                                 confirm->setFocus();
                                 station_->dialogs.answers << DialogService::Button::Yes;
                                 QTest::keyClick(confirm, Qt::Key_Return);
                                 QCOMPARE(station_->dialogs.shown.size(), 1);
                                 QVERIFY(form->isVisible());
                                 QCOMPARE(text(form, "EdNome"), QString("FERRAMENTAS"));
                                 QCOMPARE(QApplication::focusWidget(),
                                          child<QWidget>(form, "EdNome"));
                               }));
  QCOMPARE(station_->scalar("select nome from categorias").toString(), QString("FERRAMENTAS"));
}

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
