// The clients register: list panel, two-page edit form and the codes per represented
// company, driven by clicks and keys on a real database.
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmVendedores.h"
#include "registers/TFCad_Clientes.h"
#include "registers/TFCad_Vendedores.h"
#include "registers/TFrClientes.h"
#include "support/FormDriving.h"
#include "support/ScriptedDialogs.h"
#include "support/TestStation.h"
#include "ui/ChoiceList.h"
#include "ui/DateField.h"
#include "ui/LookupChooser.h"
#include "ui/MemoField.h"
#include "ui/TextField.h"

using namespace testsupport;
using Button = DialogService::Button;

namespace {

// These texts are compared whole with what the scripted dialogs recorded, so a change of wording
// or punctuation in the form has to be made here as well.
const QString kBadCode = "Você deve informar um número válido para o código do cliente.";
const QString kTakenCode =
    "O código informado para o cliente já pertence a outro, troque de código e tente novamente.";
const QString kNoName = "Você deve informar o nome do cliente.";
const QString kNoSeller = "Você deve informar o nome do vendedor.";
const QString kBadDate = "Você deve informar uma data válida.";
const QString kNoType = "Você deve informar o tipo do cliente.";
const QString kSaved = "Cliente cadastrado com sucesso.";

}  // namespace

// Each test row gets its own station and database: init() builds them with two sellers and two
// companies, the test seeds its clients, opens the panel and drives the edit form from it, then
// reads the tables back with plain SQL. Whatever a row leaves behind goes with its station, so no
// test depends on another having run.
class TstClients : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> station_;
  // Declared after station_ so that it is destroyed before it: the panel is built on the station's
  // application and must not outlive it.
  std::unique_ptr<TFrClientes> panel_;

  // A client row; status and type as stored.
  void seedClient(int code, const QString& name, int seller = 1, const QString& status = "ATIVO",
                  const QString& more = {}, const QString& moreValues = {}) {
    // The values are pasted into the SQL as text, so an apostrophe in a name must arrive doubled,
    // as in 'ACLIENTE D''AVILA'. The columns in `more` and the values in `moreValues` must match
    // one to one, and string values there bring their own quotes. The default seller 1 is the one
    // init() inserts.
    station_->run(QString("insert into clientes (cod_cliente, nome, cod_vendedor, status%1) "
                          "values (%2, '%3', %4, '%5'%6)")
                      .arg(more.isEmpty() ? QString() : ", " + more)
                      .arg(code)
                      .arg(name)
                      .arg(seller)
                      .arg(status, moreValues.isEmpty() ? QString() : ", " + moreValues));
  }
  // Tests call this after seeding, so that the clients are already in the table when the panel
  // lists them.
  void openPanel() {
    panel_ = makePanel<TFrClientes>(station_->app(), "FrClientes");
    QVERIFY(panel_);
  }
  QStringList listedCodes() { return listed(*panel_, "cod_cliente"); }
  // Gives each row as client:company:code, so "9:2:999" is code 999 of client 9 at company 2.
  // `where` is either empty or a full clause that starts with the word itself. The ordering makes
  // the result comparable with a fixed list.
  QStringList companyCodes(const QString& where) {
    return strings(station_->column(
        "select cod_cliente || ':' || cod_representada || ':' || cod_cliente_representada "
        "from representadas_clientes " +
        where + " order by cod_cliente, cod_representada"));
  }
  // The insert form, opened from the panel, with `step` run inside it.
  void whileInserting(const std::function<void(TFCad_Clientes*)>& step) {
    // The click on the button opens a modal form, so the step has to run from within whileModal
    // while that click is still pending. The form pointer is meant for the step alone. A step may
    // end with the form still open, as after a confirmed insert.
    QVERIFY(whileModal<TFCad_Clientes>([&] { click(panel_.get(), "BtInserir"); }, step));
  }
  // `row` is a position in the list as currently filtered and sorted, not a client code. The
  // selection comes first because the button acts on the selected client.
  void whileAltering(int row, const std::function<void(TFCad_Clientes*)>& step) {
    selectRow(panel_->grid(), row);
    QVERIFY(whileModal<TFCad_Clientes>([&] { click(panel_.get(), "BtAlterar"); }, step));
  }

 private slots:
  // Runs before each data row. The order matters: the station first, then the rows, then the
  // reopening of the lookups, without which the choosers would still hold the lists read before
  // these inserts.
  void init() {
    station_ = std::make_unique<TestStation>();
    // Keys 1 and 2 from the generators, as the forms would give them.
    station_->run("insert into vendedores (nome) values ('VENDEDOR UM')");
    // Key 2 matters: the tests choose this seller and company by number, for instance setKey(2) in
    // insertWrites.
    station_->run("insert into vendedores (nome) values ('VENDEDOR DOIS')");
    station_->run("insert into representadas (nome) values ('ALFA')");
    station_->run("insert into representadas (nome) values ('BETA')");
    // The lookup lists were read at start-up.
    station_->app().vendedores()->Abre_Vendedores();
    station_->app().representadas()->reopenLookups();
  }
  // Runs after each row, failed ones included. The panel goes first because it works on the
  // station's application.
  void cleanup() {
    panel_.reset();
    station_.reset();
  }

  // Qt Test pairs a test with the function of the same name plus _data, and calls that one before
  // init(). The data functions therefore have no station to use and may only describe rows; all
  // seeding belongs in the tests.
  void proposedCode_data();
  void proposedCode();
  void confirmChecks_data();
  void confirmChecks();
  void insertWrites_data();
  void insertWrites();
  void alterLoads_data();
  void alterLoads();
  void listFilters_data();
  void listFilters();
  void copyAddress_data();
  void copyAddress();
  void companyCodeChecks_data();
  void companyCodeChecks();
  void companyCodesFollowTheForm_data();
  void companyCodesFollowTheForm();
  void restoredFormKeepsTyping();
  void sameCompanyForTwoClients();
  void stationZeroLeavesClientZeroAlone();
  void deleteClient_data();
  void deleteClient();
  void newSellerFromTheForm();
  void tabOrder();
};

// An empty `proposed` means the code field is left blank for the user to fill.
void TstClients::proposedCode_data() {
  QTest::addColumn<QList<int>>("existing");
  QTest::addColumn<QString>("proposed");
  QTest::newRow("cadastro vazio") << QList<int>{} << "1";
  // The greatest code stands in the middle of the list, so the proposal must come from the
  // maximum, 41 + 1 = 42, and not from the last row inserted, which would give 8.
  QTest::newRow("maior mais um") << QList<int>{3, 41, 7} << "42";
  // No code comes after the greatest one the column holds: the user types a free one.
  QTest::newRow("maior codigo possivel") << QList<int>{5, 2147483647} << "";
}

void TstClients::proposedCode() {
  QFETCH(QList<int>, existing);
  QFETCH(QString, proposed);
  for (int code : existing) seedClient(code, "C" + QString::number(code));
  openPanel();
  // Checks the state of a fresh insert form before anything is typed: the proposed code, an
  // editable code field with the focus, the first page and the default values.
  whileInserting([&](TFCad_Clientes* form) {
    QCOMPARE(form->mode(), EditForm::Mode::Insert);
    QCOMPARE(form->windowTitle(), QString("Cadastro de Clientes"));
    QCOMPARE(text(form, "EdCodigo"), proposed);
    QVERIFY(child<QLineEdit>(form, "EdCodigo")->isEnabled());
    QCOMPARE(form->focusWidget(), child<QLineEdit>(form, "EdCodigo"));
    QCOMPARE(child<QTabWidget>(form, "PageControl")->currentIndex(), 0);
    QVERIFY(child<QRadioButton>(form, "RbAtivo")->isChecked());
    // The three suffixes name the three address groups of the form; each of them starts with the
    // same default city and state.
    for (const char* suffix : {"", "2", "3"}) {
      QCOMPARE(text(form, QString("EdCidade") + suffix), QString("PORTO ALEGRE"));
      QCOMPARE(text(form, QString("EdEstado") + suffix), QString("RS"));
    }
    // Station "1": its client being typed keeps its codes per company under -1.
    QCOMPARE(form->Codigo_Atual(), -1);
  });
}

// The rows follow the order of the checks. Several leave later fields wrong too, and since a
// single message is expected, they also prove which check comes first: "12.5" comes with no name,
// no seller and no type, yet only the code is complained about.
void TstClients::confirmChecks_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("seller");
  QTest::addColumn<QString>("birth");
  QTest::addColumn<bool>("typeChosen");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("focus");
  QTest::newRow("código fracionário") << "12.5"
                                      << "" << false << "" << false << kBadCode << "EdCodigo";
  QTest::newRow("código vazio") << ""
                                << "" << false << "" << false << kBadCode << "EdCodigo";
  // All digits, but greater than 2147483647, the largest 32-bit integer. Name, seller and type are
  // filled in here, so nothing but the code can stop this row.
  QTest::newRow("código grande demais") << "99999999999"
                                        << "x" << true << "" << true << kBadCode << "EdCodigo";
  // Code 7 belongs to the client that the test seeds.
  QTest::newRow("código de outro") << "7"
                                   << "" << false << "" << false << kTakenCode << "EdCodigo";
  // Two spaces count as no name.
  QTest::newRow("sem nome") << "8"
                            << "  " << false << "" << false << kNoName << "EdNome";
  QTest::newRow("sem vendedor") << "8"
                                << "x" << false << "" << false << kNoSeller << "EdVendedor";
  // The digits are typed without separators as day, month and year. All eight are there, but the
  // day does not exist. The type is missing as well, which shows that the date is checked before
  // it.
  QTest::newRow("31/02/2001") << "8"
                              << "x" << true << "31022001" << false << kBadDate << "EdData_Nasc";
  // Day and month without a year are refused, while a date left wholly blank is accepted, as the
  // first row of insertWrites shows.
  QTest::newRow("data pela metade") << "8"
                                    << "x" << true << "1205" << true << kBadDate << "EdData_Nasc";
  // The date is valid here, so the confirm gets as far as the last check.
  QTest::newRow("sem tipo") << "8"
                            << "x" << true << "15081975" << false << kNoType << "CbTipo";
}

// Each check in its turn stops the confirm with its message and the focus on its field.
void TstClients::confirmChecks() {
  QFETCH(QString, code);
  QFETCH(QString, name);
  QFETCH(bool, seller);
  QFETCH(QString, birth);
  QFETCH(bool, typeChosen);
  QFETCH(QString, message);
  QFETCH(QString, focus);
  seedClient(7, "OUTRO");
  openPanel();
  whileInserting([&](TFCad_Clientes* form) {
    type(form, "EdCodigo", code);
    type(form, "EdNome", name);
    // Without this call the chooser holds no seller, which is the state the "sem vendedor" row
    // needs.
    if (seller) child<LookupChooser>(form, "EdVendedor")->setKey(1);
    type(form, "EdData_Nasc", birth);
    if (typeChosen) child<ChoiceList>(form, "CbTipo")->setCurrentIndex(1);
    click(form, "Btconfirma");
    // Exactly one message: the first failed check ends the confirm and the later ones do not run.
    QCOMPARE(station_->dialogs.texts(), QStringList{message});
    QVERIFY(form->isVisible());
    QVERIFY(!form->Gravou());
    QCOMPARE(form->focusWidget()->objectName(), focus);
  });
  // Only the seeded client is in the table, so the refused confirm wrote nothing.
  QCOMPARE(strings(station_->column("select cod_cliente from clientes")), QStringList{"7"});
}

// A null QDate in the last column means that the database must hold no birth date. The rows for
// 1899 and 1900 mark the limit: 31/12/1899 and 01/01/1900 are accepted in the form but stored as
// null, and 02/01/1900 is the first day that is kept.
void TstClients::insertWrites_data() {
  QTest::addColumn<QString>("status");  // radio button checked
  QTest::addColumn<int>("typeIndex");
  QTest::addColumn<QString>("birth");
  QTest::addColumn<QString>("storedStatus");
  QTest::addColumn<QString>("storedType");
  QTest::addColumn<QDate>("storedBirth");
  QTest::newRow("ativo, atacado, sem data") << "RbAtivo" << 0 << ""
                                            << "ATIVO"
                                            << "A" << QDate();
  QTest::newRow("inativo, varejo, 01/01/1900") << "RbInativo" << 1 << "01011900"
                                               << "INATIVO"
                                               << "V" << QDate();
  QTest::newRow("protesto, antes de 1900") << "RbProtesto" << 0 << "31121899"
                                           << "PROTESTO"
                                           << "A" << QDate();
  QTest::newRow("em análise, 02/01/1900")
      << "RbEm_Analise" << 1 << "02011900" << QString("EM ANÁLISE") << "V" << QDate(1900, 1, 2);
  QTest::newRow("data comum") << "RbAtivo" << 0 << "15081975"
                              << "ATIVO"
                              << "A" << QDate(1975, 8, 15);
}

// A confirmed insert writes every field and leaves the form ready for the next client.
void TstClients::insertWrites() {
  QFETCH(QString, status);
  QFETCH(int, typeIndex);
  QFETCH(QString, birth);
  QFETCH(QString, storedStatus);
  QFETCH(QString, storedType);
  QFETCH(QDate, storedBirth);
  seedClient(4, "EXISTENTE");
  openPanel();
  // The order form's code lookup, read before the insert.
  db::LookupList& byCode = station_->app().clientes()->lookupByCode();
  // Filled on purpose before the insert, so that it holds client 4 alone. If the confirm did not
  // reopen the lookups, the check at the end would still find this old list.
  byCode.fill();
  QCOMPARE(byCode.rowCount(), 1);
  whileInserting([&](TFCad_Clientes* form) {
    // Client 4 is the greatest, so 5 is proposed; the test then types 20 over it to show that a
    // free code chosen by the user is respected.
    QCOMPARE(text(form, "EdCodigo"), QString("5"));
    type(form, "EdCodigo", "20");
    // Typed in lower case and expected back in capitals, while the mixed-case e-mail further down
    // is expected in small letters.
    type(form, "EdNome", "novo cliente");
    type(form, "EdFantasia", "fantasia");
    child<LookupChooser>(form, "EdVendedor")->setKey(2);
    type(form, "EdComprador", "joao");
    type(form, "EdRamo", "moveis");
    type(form, "EdEmail", "Compras@Novo.COM");
    type(form, "EdSuframa", "123");
    type(form, "EdData_Nasc", birth);
    child<QRadioButton>(form, status)->click();
    child<ChoiceList>(form, "CbTipo")->setCurrentIndex(typeIndex);
    type(form, "EdEndereco3", "rua cobranca");
    // Eight digits come back as "90000-111", with the hyphen stored. The city of this group is not
    // touched, so its default must be written as well.
    type(form, "EdCep2", "90000111");
    // The memo keeps its case, accents and line break, unlike the single-line text fields.
    child<MemoField>(form, "EdObs")->setText(QString("observação\nsegunda linha"));
    click(form, "Btconfirma");
    QCOMPARE(station_->dialogs.texts(), QStringList{kSaved});
    // A confirmed insert leaves the form open, whereas a confirmed alteration closes it.
    QVERIFY(form->isVisible());
    QVERIFY(form->Gravou());
    // Ready for the next one: the next code, the defaults, no codes per company.
    QCOMPARE(text(form, "EdCodigo"), QString("21"));
    QCOMPARE(text(form, "EdNome"), QString());
    QVERIFY(child<QRadioButton>(form, "RbAtivo")->isChecked());
    QCOMPARE(child<ChoiceList>(form, "CbTipo")->currentIndex(), -1);
    // The code under which companies are kept goes back to the provisional one. If it stayed at
    // 20, codes added for the next client would be attached to this one.
    QCOMPARE(form->Codigo_Atual(), form->provisionalCode());
    QCOMPARE(text(form, "LbTotal"), QString("0"));
  });
  const QString where = " from clientes where cod_cliente = 20";
  // In SQL, joining with || gives null as soon as one part is null, so this comparison also fails
  // if any one of the seven columns was left unwritten.
  QCOMPARE(station_
               ->scalar("select nome || '|' || fantasia || '|' || comprador || '|' || ramo || "
                        "'|' || email || '|' || suframa || '|' || cod_vendedor" +
                        where)
               .toString(),
           QString("NOVO CLIENTE|FANTASIA|JOAO|MOVEIS|compras@novo.com|123|2"));
  QCOMPARE(station_->scalar("select status" + where).toString(), storedStatus);
  QCOMPARE(station_->scalar("select tipo" + where).toString(), storedType);
  // A null column converts to an invalid QDate, which equals the QDate() that the data rows give.
  QCOMPARE(station_->scalar("select data_nascimento" + where).toDate(), storedBirth);
  QCOMPARE(station_->scalar("select endereco3 || '|' || cep2 || '|' || cidade2" + where).toString(),
           QString("RUA COBRANCA|90000-111|PORTO ALEGRE"));
  QCOMPARE(station_->scalar("select obs" + where).toString(), QString("observação\nsegunda linha"));
  // The panel behind the form shows the new client without any action by the test.
  QCOMPARE(listedCodes(), (QStringList{"4", "20"}));
  // The lookup lists were reopened: the order form's code lookup shows the new code as text.
  QStringList codes;
  for (int row = 0; row < byCode.rowCount(); ++row) codes << byCode.textAt(row);
  QCOMPARE(codes, (QStringList{"4", "20"}));
}

// `birth` goes into the SQL as it stands, so a date carries its own quotes and null has none. An
// empty `checked` means that no radio button may be on, and an empty `shownType` that no type is
// selected.
void TstClients::alterLoads_data() {
  QTest::addColumn<QString>("status");
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QString>("birth");  // stored, as SQL
  QTest::addColumn<QString>("checked");
  QTest::addColumn<QString>("shownType");
  QTest::addColumn<QString>("shownBirth");
  QTest::newRow("ativo, atacado") << "ATIVO"
                                  << "A"
                                  << "'1975-08-15'"
                                  << "RbAtivo"
                                  << "Atacado"
                                  << "15/08/1975";
  QTest::newRow("protesto, varejo, sem data") << "PROTESTO"
                                              << "V"
                                              << "null"
                                              << "RbProtesto"
                                              << "Varejo"
                                              << "";
  QTest::newRow("em análise") << QString("EM ANÁLISE") << "V"
                              << "null"
                              << "RbEm_Analise"
                              << "Varejo"
                              << "";
  // A status and a type that the form does not know: the client must still open, with neither of
  // them shown.
  QTest::newRow("status e tipo desconhecidos") << "OUTRO"
                                               << "X"
                                               << "null"
                                               << ""
                                               << ""
                                               << "";
}

// Altering loads the stored status, type and birth date; a type other than "A" / "V" shows
// none and the confirm asks for it.
void TstClients::alterLoads() {
  QFETCH(QString, status);
  QFETCH(QString, tipo);
  QFETCH(QString, birth);
  QFETCH(QString, checked);
  QFETCH(QString, shownType);
  QFETCH(QString, shownBirth);
  // The type gets its quotes here while the birth date already has them, or is null. The city of
  // the second group is stored so that the loaded value can be told from the form's default.
  seedClient(9, "ANTIGO", 1, status, "tipo, data_nascimento, cidade2",
             "'" + tipo + "', " + birth + ", 'CANOAS'");
  openPanel();
  // A client with an unknown status such as "OUTRO" is listed only when no status box is checked,
  // so without this the last data row would have nothing to open.
  for (auto* box : child<QWidget>(panel_.get(), "GbPesquisa")->findChildren<QCheckBox*>())
    box->setChecked(false);  // every status listed
  QCOMPARE(listed(*panel_, "Data_nasc"), QStringList{shownBirth});
  whileAltering(0, [&](TFCad_Clientes* form) {
    QCOMPARE(form->mode(), EditForm::Mode::Alter);
    QCOMPARE(form->Codigo_Atual(), 9);
    QCOMPARE(text(form, "EdCodigo"), QString("9"));
    // The code cannot be changed on an existing client, so the focus starts on the name instead.
    QVERIFY(!child<QLineEdit>(form, "EdCodigo")->isEnabled());
    QCOMPARE(form->focusWidget(), child<QLineEdit>(form, "EdNome"));
    QCOMPARE(text(form, "EdCidade2"), QString("CANOAS"));
    auto* birthField = child<DateField>(form, "EdData_Nasc");
    if (shownBirth.isEmpty())
      QVERIFY(birthField->isBlank());
    else
      QCOMPARE(birthField->text(), shownBirth);
    // Goes through all the radio buttons of the page, so it proves both that the expected one is
    // on and that the others are off.
    for (auto* radio : child<QWidget>(form, "TsDados")->findChildren<QRadioButton*>())
      QCOMPARE(radio->isChecked(), radio->objectName() == checked);
    QCOMPARE(child<ChoiceList>(form, "CbTipo")->currentText(), shownType);

    click(form, "Btconfirma");
    // The first confirm is refused for want of a type. Index 0 is "Atacado", stored as "A", which
    // is why the unknown type "X" ends up as "A" in the check after the form closes.
    if (shownType.isEmpty()) {
      QCOMPARE(station_->dialogs.texts(), QStringList{kNoType});
      QVERIFY(form->isVisible());
      child<ChoiceList>(form, "CbTipo")->setCurrentIndex(0);
      click(form, "Btconfirma");
    }
    // With a type chosen, the confirm of an alteration saves and closes the form.
    QVERIFY(!form->isVisible());
  });
  // With no button checked the status written is "EM ANÁLISE".
  QCOMPARE(station_->scalar("select status from clientes").toString(),
           checked.isEmpty() ? QString("EM ANÁLISE") : status);
  QCOMPARE(station_->scalar("select tipo from clientes").toString(),
           shownType.isEmpty() ? QString("A") : tipo);
}

// `field` names the panel control to fill in, empty for none, and `unchecked` the status boxes to
// turn off. The seeded names run against the codes, client 4 being "ACLIENTE..." and client 1
// "DCLIENTE", so that the two sort orders give different lists.
void TstClients::listFilters_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("unchecked");  // status boxes
  QTest::addColumn<bool>("byName");
  QTest::addColumn<QStringList>("expected");
  // 1..4 one per status, 5 an unknown status, 6 whose seller is gone.
  const QStringList known = {"1", "2", "3", "4"};
  const QStringList all = {"CbAtivo", "CbInativo", "CbProtesto", "CbEm_Analise"};
  QTest::newRow("início") << ""
                          << "" << QStringList{} << false << known;
  // With no box checked the status is not filtered at all, so client 5 with its unknown status
  // appears. Client 6 stays out even then, because its seller no longer exists.
  QTest::newRow("nenhum status marcado")
      << ""
      << "" << all << false << QStringList{"1", "2", "3", "4", "5"};
  QTest::newRow("só inativo") << ""
                              << "" << QStringList{"CbAtivo", "CbProtesto", "CbEm_Analise"} << false
                              << QStringList{"2"};
  QTest::newRow("sem em análise") << ""
                                  << "" << QStringList{"CbEm_Analise"} << false
                                  << QStringList{"1", "2", "3"};
  QTest::newRow("código") << "EdCodigo"
                          << "3" << QStringList{} << false << QStringList{"3"};
  // A code that is not a whole number gives an empty list; it is neither rounded nor ignored.
  QTest::newRow("código não inteiro") << "EdCodigo"
                                      << "1.5" << QStringList{} << false << QStringList{};
  // Asks for client 6 by its own code with the status filter off, so the missing seller is the one
  // thing left that can hide it.
  QTest::newRow("código do vendedor removido") << "EdCodigo"
                                               << "6" << all << false << QStringList{};
  // The text is searched anywhere in the name: "CLI" is found inside "DCLIENTE". In the same way
  // "LOJA" finds both "LOJA A" and "A LOJA".
  QTest::newRow("nome") << "EdNome"
                        << "CLI" << QStringList{} << false << known;
  // The apostrophe typed by the user has to reach the search as an ordinary character.
  QTest::newRow("nome com aspa") << "EdNome"
                                 << "D'A" << QStringList{} << false << QStringList{"4"};
  QTest::newRow("fantasia") << "EdFantasia"
                            << "LOJA" << QStringList{} << false << QStringList{"1", "3"};
  // For this field the typed text is the seller's key, handed to the chooser with setKey().
  QTest::newRow("vendedor") << "EdVendedor"
                            << "2" << QStringList{} << false << QStringList{"3"};
  QTest::newRow("ramo") << "EdRamo"
                        << "MOV" << QStringList{} << false << QStringList{"2"};
  QTest::newRow("cidade") << "EdCidade"
                          << "CANOAS" << QStringList{} << false << QStringList{"1", "4"};
  QTest::newRow("UF") << "EdEstado"
                      << "SC" << QStringList{} << false << QStringList{"2"};
  QTest::newRow("ordem por nome") << ""
                                  << "" << QStringList{} << true << QStringList{"4", "3", "2", "1"};
}

void TstClients::listFilters() {
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(QStringList, unchecked);
  QFETCH(bool, byName);
  QFETCH(QStringList, expected);
  // Takes key 3, so client 6 can be seeded with it; the seller is deleted afterwards, which leaves
  // the client pointing at nobody.
  station_->run("insert into vendedores (nome) values ('SAIU')");
  seedClient(1, "DCLIENTE", 1, "ATIVO", "fantasia, cidade, estado", "'LOJA A', 'CANOAS', 'RS'");
  seedClient(2, "CCLIENTE", 1, "INATIVO", "ramo, cidade, estado", "'MOVEIS', 'JOINVILLE', 'SC'");
  seedClient(3, "BCLIENTE", 2, "PROTESTO", "fantasia", "'A LOJA'");
  seedClient(4, "ACLIENTE D''AVILA", 1, QString("EM ANÁLISE"), "cidade", "'CANOAS'");
  seedClient(5, "OUTRO", 1, "BLOQUEADO");
  seedClient(6, "SEM VENDEDOR", 3);
  station_->run("delete from vendedores where cod_vendedor = 3");
  openPanel();
  // The boxes start checked, so a row names just those it wants off.
  for (const QString& box : unchecked) child<QCheckBox>(panel_.get(), box)->setChecked(false);
  if (byName) child<QRadioButton>(panel_.get(), "RbNome")->setChecked(true);
  if (field == "EdVendedor") {
    // The seller chooser filters at once, while the text fields below wait for Enter.
    child<LookupChooser>(panel_.get(), "EdVendedor")->setKey(typed.toInt());
  } else if (!field.isEmpty()) {
    auto* edit = child<QLineEdit>(panel_.get(), field);
    edit->setText(typed);
    // The list must still have rows at this point, even for the searches that end up empty, which
    // shows that setting the text alone does not filter.
    QCOMPARE(listedCodes().isEmpty(), false);  // takes effect on Enter only
    QTest::keyClick(edit, Qt::Key_Return);
  }
  QCOMPARE(listedCodes(), expected);
  QCOMPARE(text(panel_.get(), "LbTotal"), QString::number(expected.size()));
}

void TstClients::copyAddress_data() {
  QTest::addColumn<QString>("link");
  QTest::addColumn<QString>("suffix");
  QTest::newRow("entrega") << "BtMesmo_Endereco2"
                           << "2";
  QTest::newRow("cobrança") << "BtMesmo_Endereco3"
                            << "3";
}

// The link copies the five fields of the establishment's address over what the group held.
void TstClients::copyAddress() {
  QFETCH(QString, link);
  QFETCH(QString, suffix);
  openPanel();
  whileInserting([&](TFCad_Clientes* form) {
    type(form, "EdEndereco", "rua a 1");
    type(form, "EdBairro", "centro");
    type(form, "EdCep", "90010");
    type(form, "EdCidade", "canoas");
    type(form, "EdEstado", "sc");
    type(form, "EdEndereco" + suffix, "outra rua");
    type(form, "EdBairro" + suffix, "outro bairro");
    type(form, "EdCep" + suffix, "11111222");
    // The target group was filled with other values beforehand, so the copy has to overwrite and
    // not merely fill blanks. The postal code of the source is only half typed and is copied as it
    // stands.
    click(form, link);
    for (const QString f : {"EdEndereco", "EdBairro", "EdCep", "EdCidade", "EdEstado"})
      QCOMPARE(text(form, f + suffix), text(form, f));
    // The group that was not asked for must keep its default city; the source city was changed to
    // "canoas" so that a stray copy would show.
    const QString other = suffix == "2" ? "3" : "2";
    QCOMPARE(text(form, "EdCidade" + other), QString("PORTO ALEGRE"));
  });
}

// The test first adds company 1 with code 10, so each row here is a second attempt. An empty
// message means that the attempt is accepted.
void TstClients::companyCodeChecks_data() {
  QTest::addColumn<int>("company");
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("message");
  QTest::newRow("sem representada") << -1 << "10"
                                    << "Você deve informar a representada.";
  // Repeated because company 1 is already in the list when this row is tried.
  QTest::newRow("representada repetida") << 1 << "10"
                                         << "Esta representada já pertence a este cliente.";
  QTest::newRow("sem código") << 2 << ""
                              << "Você deve informar o código do cliente na representada.";
  QTest::newRow("código com ponto")
      << 2 << "1.5"
      << "Você deve informar um número válido para o código do cliente na representada.";
  // More than a 32-bit integer holds; it gets the same message as a code with a decimal point.
  QTest::newRow("código grande demais")
      << 2 << "99999999999"
      << "Você deve informar um número válido para o código do cliente na representada.";
  QTest::newRow("aceito") << 2 << "77"
                          << "";
}

// "Adicionar Representada" checks in its order; F1 and F2 switch the pages.
void TstClients::companyCodeChecks() {
  QFETCH(int, company);
  QFETCH(QString, code);
  QFETCH(QString, message);
  openPanel();
  whileInserting([&](TFCad_Clientes* form) {
    QTest::keyClick(child<QLineEdit>(form, "EdNome"), Qt::Key_F2);
    QCOMPARE(child<QTabWidget>(form, "PageControl")->currentIndex(), 1);
    // This first addition must go through silently; it is also what makes company 1 a duplicate
    // for the second one.
    addCompanyCode(form, 1, "10");
    QCOMPARE(text(form, "LbTotal"), QString("1"));
    QVERIFY(station_->dialogs.texts().isEmpty());
    addCompanyCode(form, company, code);
    QCOMPARE(station_->dialogs.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    // A refused attempt leaves the total at 1 and an accepted one takes it to 2.
    QCOMPARE(text(form, "LbTotal"), message.isEmpty() ? QString("2") : QString("1"));
    // The key is sent to a field of the second page, as F2 was sent to one of the first, so each
    // works from where the user would be typing.
    QTest::keyClick(child<LookupChooser>(form, "EdRepresentada"), Qt::Key_F1);
    QCOMPARE(child<QTabWidget>(form, "PageControl")->currentIndex(), 0);
  });
}

void TstClients::companyCodesFollowTheForm_data() {
  QTest::addColumn<bool>("alter");
  QTest::addColumn<QString>("closing");  // confirm, cancel or the close box
  QTest::addColumn<QStringList>("expected");
  // Client 9 and its code 999 are present in every row. An insert must leave them alone; a
  // confirmed alteration replaces 9:2:999 by 9:2:222 and adds 9:1:111; cancelling or closing
  // leaves everything as it was.
  QTest::newRow("inclusão confirmada")
      << false << "Btconfirma" << QStringList{"9:2:999", "30:1:111", "30:2:222"};
  QTest::newRow("inclusão cancelada") << false << "BtVoltar" << QStringList{"9:2:999"};
  QTest::newRow("inclusão fechada") << false << "close" << QStringList{"9:2:999"};
  QTest::newRow("alteração confirmada")
      << true << "Btconfirma" << QStringList{"9:1:111", "9:2:222"};
  QTest::newRow("alteração cancelada") << true << "BtVoltar" << QStringList{"9:2:999"};
  QTest::newRow("alteração fechada") << true << "close" << QStringList{"9:2:999"};
}

// The codes per company added and deleted in the form are kept only when the client is
// confirmed; after an insert they belong to the new client's code.
void TstClients::companyCodesFollowTheForm() {
  QFETCH(bool, alter);
  QFETCH(QString, closing);
  QFETCH(QStringList, expected);
  // The type is stored because the confirm of an alteration would otherwise stop to ask for it.
  seedClient(9, "EXISTENTE", 1, "ATIVO", "tipo", "'A'");
  station_->run(
      "insert into representadas_clientes (cod_representada, cod_cliente, "
      "cod_cliente_representada) values (2, 9, 999)");
  openPanel();
  // One step serves both modes. When altering, it first removes the stored code of company 2; when
  // inserting, it types 30 over the proposed 10 so that the saved rows have a known client.
  const auto step = [&](TFCad_Clientes* form) {
    if (alter) {
      QCOMPARE(text(form, "LbTotal"), QString("1"));
      selectRow(child<ListGrid>(form, "GrRepresentadas"), 0);
      click(form, "BtExcluir_Representada");
      QCOMPARE(station_->dialogs.texts(),
               QStringList{"Você realmente deseja excluir esta representada do cliente?"});
      QCOMPARE(text(form, "LbTotal"), QString("0"));
    } else {
      type(form, "EdCodigo", "30");
      fillValidClient(form);
    }
    addCompanyCode(form, 1, "111");
    addCompanyCode(form, 2, "222");  // company 2 again, once its old row is deleted
    QCOMPARE(text(form, "LbTotal"), QString("2"));
    // Not committed yet: the shared read transaction sees the old state.
    QCOMPARE(companyCodes(""), QStringList{"9:2:999"});
    if (closing == "close")
      form->close();
    else
      click(form, closing);
    // Only an alteration is required to have closed the form here, since a confirmed insert keeps
    // it open for the next client.
    QVERIFY(!form->isVisible() || !alter);
  };
  if (alter)
    whileAltering(0, step);
  else
    whileInserting(step);
  QCOMPARE(companyCodes(""), expected);
  // Codes added during an insert are held under a negative client code until the confirm. None may
  // be left over, whichever way the form was closed.
  QCOMPARE(companyCodes("where cod_cliente < 0"), QStringList{});
}

// A client half typed, a code at a company added on the second page, survives minimizing the
// form and restoring it: the page, the fields and the code all stay, and confirm saves them.
void TstClients::restoredFormKeepsTyping() {
  openPanel();
  whileInserting([&](TFCad_Clientes* form) {
    type(form, "EdCodigo", "30");
    fillValidClient(form);
    addCompanyCode(form, 1, "111");
    auto* pages = child<QTabWidget>(form, "PageControl");
    // Set explicitly so that the test does not depend on the page where addCompanyCode leaves the
    // form; the first page is the default and would prove nothing.
    pages->setCurrentIndex(1);
    QVERIFY(minimizeAndRestore(form));
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(text(form, "EdCodigo"), QString("30"));
    QCOMPARE(text(form, "EdNome"), QString("CLIENTE NOVO"));
    QCOMPARE(text(form, "LbTotal"), QString("1"));
    // Confirming after the restore shows that the typed values are still live in the form and not
    // merely displayed.
    click(form, "Btconfirma");
  });
  QCOMPARE(station_->dialogs.texts(), QStringList{"Cliente cadastrado com sucesso."});
  QCOMPARE(strings(station_->column("select nome from clientes")), QStringList{"CLIENTE NOVO"});
  QCOMPARE(companyCodes(""), QStringList{"30:1:111"});
}

// The same company for two different clients is accepted; each keeps its own code.
void TstClients::sameCompanyForTwoClients() {
  openPanel();
  whileInserting([&](TFCad_Clientes* form) {
    // Both clients are entered in one opening of the form, so the second round depends on the
    // reset after the first confirm: the code must have moved from 1 to 2 and the company list
    // must be empty again. The codes per company become "111" and "222".
    for (const QString code : {"1", "2"}) {
      QCOMPARE(text(form, "EdCodigo"), code);
      fillValidClient(form, "cliente " + code);
      addCompanyCode(form, 1, code + code + code);
      click(form, "Btconfirma");
    }
    QCOMPARE(station_->dialogs.texts(), (QStringList{kSaved, kSaved}));
  });
  QCOMPARE(companyCodes(""), (QStringList{"1:1:111", "2:1:222"}));
}

// Station 0's provisional code is no client's code: client 0 keeps its codes per company.
void TstClients::stationZeroLeavesClientZeroAlone() {
  station_.reset();  // its scripted dialogs leave before the next station's come
  // The new station has a new database, so the sellers, companies and lookups from init() have to
  // be set up again.
  station_ = std::make_unique<TestStation>(StationOptions().withMicro("0"));
  station_->run("insert into vendedores (nome) values ('VENDEDOR UM')");
  station_->run("insert into representadas (nome) values ('ALFA')");
  station_->run("insert into representadas (nome) values ('BETA')");
  station_->app().vendedores()->Abre_Vendedores();
  station_->app().representadas()->reopenLookups();
  // A real client with code 0, and below it a code of its own at company 2, which must not show up
  // in the insert form or be changed by it.
  seedClient(0, "CLIENTE ZERO", 1, "ATIVO", "tipo", "'A'");
  station_->run(
      "insert into representadas_clientes (cod_representada, cod_cliente, "
      "cod_cliente_representada) values (2, 0, 999)");
  openPanel();
  whileInserting([&](TFCad_Clientes* form) {
    // Station "1" uses -1, but negating 0 would give 0, a code that a client can have. Station 0
    // therefore gets -10, which keeps the provisional code negative.
    QCOMPARE(form->Codigo_Atual(), -10);
    QCOMPARE(text(form, "LbTotal"), QString("0"));  // none of client 0's codes
    type(form, "EdCodigo", "30");
    fillValidClient(form);
    addCompanyCode(form, 1, "111");
    QCOMPARE(text(form, "LbTotal"), QString("1"));
    click(form, "Btconfirma");
    QCOMPARE(station_->dialogs.texts(), QStringList{kSaved});
  });
  QCOMPARE(companyCodes(""), (QStringList{"0:2:999", "30:1:111"}));
}

void TstClients::deleteClient_data() {
  QTest::addColumn<bool>("ordered");
  QTest::addColumn<Button>("answer");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QStringList>("left");
  const QString ask = "Você realmente deseja excluir este cliente?";
  // The client has an order, so the refusal comes in place of the question; the answer queued for
  // this row is not asked for.
  QTest::newRow("com pedido") << true << Button::Yes
                              << QStringList{"Você não pode excluir este cliente pois ele está "
                                             "associado a um pedido."}
                              << QStringList{"5", "6"};
  QTest::newRow("sim") << false << Button::Yes << QStringList{ask} << QStringList{"6"};
  QTest::newRow("não") << false << Button::No << QStringList{ask} << QStringList{"5", "6"};
}

void TstClients::deleteClient() {
  QFETCH(bool, ordered);
  QFETCH(Button, answer);
  QFETCH(QStringList, messages);
  QFETCH(QStringList, left);
  seedClient(5, "A");
  seedClient(6, "B");
  station_->run(
      "insert into representadas_clientes (cod_representada, cod_cliente, "
      "cod_cliente_representada) values (1, 5, 55)");
  if (ordered)
    station_->run("insert into pedidos (cod_pedido, micro, cod_cliente) values (1, '1', 5)");
  openPanel();
  // The list is in code order, so row 0 is client 5, the one with the company code and, in the
  // first data row, the order.
  selectRow(panel_->grid(), 0);
  // Queued before the click, because the question is answered while the click is still being
  // handled.
  station_->dialogs.answers << answer;
  click(panel_.get(), "BtExcluir");
  QCOMPARE(station_->dialogs.texts(), messages);
  // The table and the panel are checked separately: the row has to be gone from both, or still be
  // in both.
  QCOMPARE(strings(station_->column("select cod_cliente from clientes order by 1")), left);
  QCOMPARE(listedCodes(), left);
  // Deleting a client removes its row only.
  QCOMPARE(companyCodes(""), QStringList{"5:1:55"});
}

// The new-seller button beside the lookup saves a seller and chooses it.
void TstClients::newSellerFromTheForm() {
  openPanel();
  whileInserting([&](TFCad_Clientes* form) {
    // Seller 1 is chosen first so that the change to the new one can be seen.
    child<LookupChooser>(form, "EdVendedor")->setKey(1);
    // A second modal form on top of the first, hence a whileModal inside the step of another.
    QVERIFY(whileModal<TFCad_Vendedores>([&] { click(form, "BtNovo_Vendedor"); },
                                         [&](TFCad_Vendedores* seller) {
                                           // Opened from the client form, the seller form reports
                                           // Externo() as true and closes once confirmed, instead
                                           // of staying open as the client form does after an
                                           // insert.
                                           QVERIFY(seller->Externo());
                                           type(seller, "EdNome", "novo vendedor");
                                           click(seller, "Btconfirma");
                                           QVERIFY(!seller->isVisible());
                                         }));
    // The name is in capitals because the seller form converts it; finding it here also shows that
    // the chooser's list was read again after the save.
    QCOMPARE(child<LookupChooser>(form, "EdVendedor")->currentText(), QString("NOVO VENDEDOR"));
  });
}

// Every field of both pages in its tab order, with its case conversion.
void TstClients::tabOrder() {
  // Built directly on the application, without a panel and without being shown: the focus chain
  // exists as soon as the widgets do.
  TFCad_Clientes form(station_->app().registerContext());
  QStringList chain;
  QWidget* first = child<QWidget>(&form, "EdCodigo");
  // The focus chain is a ring, so the walk ends when it comes back to the first widget. Without
  // that check the loop would not stop.
  for (QWidget* w = first; w;) {
    // The ring also holds widgets such as the pages and labels. The name prefix and the tab focus
    // policy keep just the controls that a user reaches with Tab.
    if (QRegularExpression("^(Ed|Rb|Cb|Bt)").match(w->objectName()).hasMatch() &&
        (w->focusPolicy() & Qt::TabFocus))
      chain << w->objectName();
    w = w->nextInFocusChain();
    if (w == first) break;
  }
  const QStringList address = {"EdEndereco", "EdBairro", "EdCep", "EdCidade", "EdEstado"};
  // The seller's new and alter buttons are not tab stops.
  QStringList expected = {"EdCodigo", "EdNome",     "EdFantasia", "EdVendedor",   "EdComprador",
                          "EdRamo",   "EdFone",     "EdFax",      "EdEmail",      "EdPagina",
                          "EdCgc",    "EdInsc_Est", "EdInsc_Mun", "EdSuframa",    "EdData_Nasc",
                          "RbAtivo",  "RbInativo",  "RbProtesto", "RbEm_Analise", "CbTipo"};
  expected += address;
  expected << "BtMesmo_Endereco2";
  // The second and third address groups repeat the order of the first, each preceded by its copy
  // link.
  for (const QString& f : address) expected << f + "2";
  expected << "BtMesmo_Endereco3";
  for (const QString& f : address) expected << f + "3";
  expected += QStringList{"EdObs",
                          "EdRepresentada",
                          "EdCod_Cliente_Representada",
                          "BtAdicionar_Representada",
                          "BtExcluir_Representada",
                          "Btconfirma",
                          "BtVoltar"};
  QCOMPARE(chain, expected);
  // Buttons, choosers and other controls that are not a TextField fail the cast and are skipped,
  // as are the two code fields, whose names begin with "EdCod".
  for (const QString& name : chain) {
    auto* field = qobject_cast<TextField*>(child<QWidget>(&form, name));
    if (!field || name.startsWith("EdCod")) continue;
    const bool lower = name == "EdEmail" || name == "EdPagina";
    QCOMPARE(field->charCase(), lower ? TextField::CharCase::Lower : TextField::CharCase::Upper);
  }
}

// Supplies main() with the application object and runs the slots. The moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_MAIN(TstClients)
#include "tst_clients.moc"
