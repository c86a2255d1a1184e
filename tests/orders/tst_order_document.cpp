// The order document made from the shipped template on a real database, through the
// "&Imprimir" and "Enviar &Pedido" buttons of the orders panel, and the letterhead
// configuration with its preview, driven as a user would.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "app/TFPrincipal.h"
#include "db/Query.h"
#include "orders/OrderFolder.h"
#include "orders/TFOpcoes_Pedido.h"
#include "orders/TFrPedidos.h"
#include "orders/WaitingPanel.h"
#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmTransportadoras.h"
#include "support/FormDriving.h"
#include "support/Seeds.h"
#include "support/TestStation.h"
#include "ui/DateField.h"

using namespace testsupport;
using Button = DialogService::Button;

namespace {

// A file that cannot be opened reads as empty text, so a following check for some content fails
// without a crash. ISO 8859-1 gives one character per byte, which lets the tests compare text
// lengths as file lengths.
QString latin1File(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(file.readAll());
}

// The texts of the item rows' cells in document order, one list per row, without the
// spaces and font tags around them.
QList<QStringList> itemRows(const QString& document) {
  // This relies on the template writing each cell of an item row on a line of its own, marked by
  // height 28. The cell of width 8% is the row's first, the quantity, and opens a new list. It
  // must come before the row's other cells, because last() needs a list that is not empty.
  QList<QStringList> rows;
  const QStringList lines = document.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    if (!lines[i].contains("height=\"28\"")) continue;
    if (lines[i].contains("width=\"8%\"")) rows.append(QStringList());
    QString cell = lines[i];
    // Entities other than &nbsp; stay as the document writes them, so an expected cell must be
    // given in its escaped form.
    cell.remove(QRegularExpression("<[^>]*>")).replace("&nbsp;", "");
    rows.last() << cell.trimmed();
  }
  return rows;
}

}  // namespace

// Each test stores its orders with SQL, opens the orders panel on them, clicks a button and reads
// back the HTML file or what the scripted shell and dialogs recorded. The order matters: start()
// makes the station and puts the template in its folder, the rows are stored next, and openPanel()
// then lists them. The letterhead tests open the configuration form as a child of that panel, so
// they too call openPanel() first.
class TstOrderDocument : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> station_;
  // Declared after station_, so it is destroyed before it: the panel works on the station's
  // objects.
  std::unique_ptr<TFrPedidos> panel_;

  TestStation& st() { return *station_; }
  // The data folder's path already ends in a separator, so the name is simply appended.
  QString folder() const { return station_->app().station().dataFolder + "pedidos"; }
  QString document(const QString& name) const { return folder() + '/' + name; }

  // The kind of station is fixed when it is made; a test that needs a notebook has to drop the
  // station from init() and call this again.
  void start(bool notebook = false) {
    station_ = std::make_unique<TestStation>(
        StationOptions()
            .withKind(notebook ? StationKind::Notebook : StationKind::Plain)
            .withSeed(seed::orderDocuments()));
    QDir().mkpath(folder());
    // QFile::copy does not overwrite, so the folder must not hold a template yet. A failure here
    // inside init() keeps the test function from running.
    QVERIFY2(QFile::copy(shippedData("pedidos/padrao.htm"), document("padrao.htm")),
             "run through CTest");
  }
  // The station number is fixed at '1', hence the "_1" in the documents' names. A null comment is
  // stored as SQL null, an empty one as an empty string. The comment is filled in last, so a
  // percent sign with a digit in it cannot be taken for a placeholder by a later arg().
  void storeOrder(int code, int company = 1, const QString& comment = {}) {
    st().run(QString("insert into pedidos (cod_pedido, micro, cod_cliente, cod_representada, "
                     "cod_transportadora, cod_vendedor, data, ordem, condicao, comentario, "
                     "num_grupo, exportado, faturamento) values (%1, '1', 1, %2, 1, 1, "
                     "'2013-03-15', 'OC-7', '30/60 DIAS', %3, -1, 'N', 'N')")
                 .arg(code)
                 .arg(company)
                 .arg(comment.isNull() ? "null" : db::QuotedStr(comment)));
  }
  // The discounts come as one text, "10,5" being 10 in desconto and 5 in desconto2. The packaging
  // is fixed at 12 units, which the package prices rest on. A null model is stored as null, while
  // one of spaces is stored as typed.
  void storeItem(int code, const QString& product, double quantity, double price,
                 const QString& discounts, double ipi, const QString& unit, const QString& model) {
    // The product's key is looked up by its codigo within the insert. A codigo that is not in
    // produtos selects no row, so no item is stored and no error is raised.
    st().run(QString("insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, "
                     "preco, desconto, desconto2, ipi, embalagem, unidade, modelo) "
                     "select %1, '1', cod_produto, %2, %3, %4, %5, %6, 12, '%7', %8 from "
                     "produtos where codigo = '%9'")
                 .arg(code)
                 .arg(quantity)
                 .arg(price)
                 .arg(discounts.section(',', 0, 0), discounts.section(',', 1, 1))
                 .arg(ipi)
                 .arg(unit, model.isNull() ? "null" : db::QuotedStr(model), product));
  }
  // The panel listing every order, the first one selected.
  void openPanel() {
    // The clients and companies are opened before the panel is made. Both dates are emptied before
    // the refresh so that the orders, all dated in 2013, are listed whatever the day of the run.
    // Messages raised on the way are dropped, leaving a test to see those of its own clicks.
    AppObjects& app = st().app();
    app.clientes()->Abre_Clientes();
    app.representadas()->Abre_Representadas();
    panel_ = makePanel<TFrPedidos>(app, "FrPedidos");
    for (const char* name : {"EdData1", "EdData2"}) child<DateField>(panel_.get(), name)->clear();
    panel_->Atualiza_Pedidos();
    selectRow(panel_->grid(), 0);
    st().dialogs.clear();
  }
  // "&Imprimir": the selected order shown in the preview, nothing handed to the shell; the
  // text of the HTML document written all the same (its path in printedPath_).
  QString printed() {
    // An empty text means that the click did not bring exactly one new preview with at least one
    // page, or that something went to the shell. The path is emptied first, so a failed print
    // cannot leave the previous document's path behind.
    st().shell.opened.clear();
    printedPath_.clear();
    const int previews = st().dialogs.previews;
    click(panel_.get(), "BtImprimir");
    if (st().dialogs.previews != previews + 1 || !st().shell.opened.isEmpty()) return {};
    if (st().dialogs.lastPreview.pageCount() < 1) return {};
    // The path is worked out from the selected row by the same function for every test, so it
    // follows the folder's real name, as folderNamedWithCapital() needs.
    const db::Values order = panel_->dataModule().currentRow();
    printedPath_ =
        orders::documentPath(st().app().station().dataFolder, order.value("cod_pedido").toInt(),
                             order.value("micro").toString());
    return latin1File(printedPath_);
  }
  QString printedPath_;
  void checkRestored() {
    // A null override cursor means that every cursor set during the work was taken off again. A
    // failed check leaves this helper but not the calling test, though the test still counts as
    // failed.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    for (auto* waiting : panel_->findChildren<WaitingPanel*>()) QVERIFY(waiting->isHidden());
  }

  TFOpcoes_Pedido* openHeaderForm() {
    auto* form = new TFOpcoes_Pedido(st().app().orderContext(), panel_.get());
    // Without this, closing the form could delete it, and the tests look at it and show it again
    // after closing. They delete it themselves at the end; if a check stops a test early, the
    // panel deletes it as its parent.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    form->activateWindow();
    // Focus and key presses need an active window, as QApplication::focusWidget() is null without
    // one.
    if (!QTest::qWaitForWindowActive(form)) qWarning("the form did not become active");
    return form;
  }

 private slots:
  void init() { start(); }
  void cleanup() {
    // The panel goes first, while the station's data modules it uses still exist.
    panel_.reset();
    station_.reset();
  }

  // Three items in description order, the first row the first item's; the model joins the
  // description unless blank; the packaging option makes the price the package's.
  void threeItemsInDescriptionOrder_data() {
    QTest::addColumn<bool>("packaging");
    QTest::addColumn<QStringList>("camisa");
    QTest::addColumn<QString>("total");
    // The first item is 10 less 10% and then 5%, that is 8,55; times 2,5 gives 21,375, shown as
    // 21,38. With 10 × 1 and 3 × 2 for the others the total is 37,38. The ipi of 15 has its own
    // column and is not added.
    QTest::newRow("unit prices") << false << QStringList{"2,5",   "UN",   "C-1",   "CAMISA-AZUL",
                                                         "10,00", "10+5", "21,38", "15,00"}
                                 << "37,38";
    // Twelve units to the package make the price 120,00. Less 10% and 5% it is 102,60, times 2,5
    // gives 256,50. The others give 10 × 12 and 3 × 24, so the total is 448,50.
    QTest::newRow("package prices")
        << true
        << QStringList{"2,5", "UN", "C-1", "CAMISA-AZUL", "120,00", "10+5", "256,50", "15,00"}
        << "448,50";
  }
  void threeItemsInDescriptionOrder() {
    QFETCH(bool, packaging);
    QFETCH(QStringList, camisa);
    QFETCH(QString, total);
    storeOrder(125);
    // Stored out of order on purpose: C-1 goes in first but must come out last. The other two
    // cover both kinds of blank model, one of spaces and one null, which leave the description
    // alone.
    storeItem(125, "C-1", 2.5, 10, "10,5", 15, "UN", "AZUL");
    storeItem(125, "A-1", 10, 1, "0,0", 0, "PC", "   ");
    storeItem(125, "B-1", 3, 2, "0,0", 5, "CX", {});
    st().app().station().packaging = packaging;
    openPanel();
    const QString doc = printed();
    QCOMPARE(printedPath_, document("125_1.htm"));
    const QList<QStringList> rows = itemRows(doc);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].mid(0, 4), (QStringList{"10", "PC", "A-1", "ARRUELA"}));
    QCOMPARE(rows[1].mid(0, 4), (QStringList{"3", "CX", "B-1", "BOTAO"}));
    QCOMPARE(rows[2], camisa);
    QVERIFY(doc.contains("<b>R$ " + total + "</b>"));
    QVERIFY(doc.contains("N&ordm; 125-1</span>"));
    QVERIFY(doc.contains("<span class=\"rotulo\">Data</span><br>15/03/2013</td>"));
    checkRestored();
  }

  // The order's data land in their places, typed text shown as typed (escaped), accents
  // written in ISO 8859-1.
  void orderDataAsTyped() {
    // The comment holds markup, quotes and two of the template's own placeholder names. DATA1 and
    // TOTAL1 must come out as typed, so filling the template may not search text that was already
    // filled in.
    storeOrder(7, 1, "Entregar <b>cedo</b> & \"rápido\"; ver DATA1 e TOTAL1");
    storeItem(7, "A-1", 1, 1, "0,0", 0, "PC", {});
    openPanel();
    const QString doc = printed();
    // Most entries include the label before the value and the "<" after it, so a value in the
    // wrong cell, or one followed by stray text, does not match.
    const QStringList expected = {
        "<b>AÇÚCAR &amp; CIA &lt;LTDA&gt;</b>",
        "Nome Fantasia</span><br>DOCE<",
        "CNPJ</span><br>12.ABC.345/01DE-35<",
        "Inscrição Estadual</span><br>123/456<",
        "SUFRAMA</span><br>SF-9<",
        "Telefone</span><br>(51) 3333-4444<",
        "E-mail</span><br>compras@acucar.com.br<",
        "Endereço</span><br>RUA PRINCIPAL 1<",
        "CEP</span><br>90000-000<",
        "PORTO ALEGRE / RS<",
        "Endereço Entrega</span><br>RUA DA ENTREGA 2<",
        "CANOAS / RS<",
        "Endereço Cobrança</span><br>RUA DA COBRANÇA 3<",
        "Bairro</span><br>CENTRO<",
        "NOVO HAMBURGO / RS<",
        "Ordem de Compra</span><br>OC-7<",
        "<b>ALFA</b>",
        "Pagamento</span><br>30/60 DIAS<",
        "Transportadora</span><br>TRANSPORTES RÁPIDO<",
        "Observação</span><br>Entregar &lt;b&gt;cedo&lt;/b&gt; &amp; &quot;rápido&quot;; ver DATA1 "
        "e "
        "TOTAL1<",
        "<b>R$ 1,00</b>",
    };
    for (const QString& text : expected) QVERIFY2(doc.contains(text), qPrintable(text));
    // Nothing of the template is left unfilled.
    for (const char* placeholder : {"NUM1", "CLIENTE2", "UF3", "SUFRAMA1", "TOTALTOTAL"})
      QVERIFY2(!doc.contains(placeholder), placeholder);
    // The raw bytes are read here because latin1File() would decode them. In UTF-8 each accented
    // letter would take two bytes and the searches below would fail.
    QFile file(document("7_1.htm"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // break, the C and A of "CAR" would become part of the \xDA escape. The same holds for the "a"
    // after \xE7 below.
    QVERIFY(
        bytes.contains("A\xC7\xDA"
                       "CAR"));
    QVERIFY(
        bytes.contains("Endere\xE7o Cobran\xE7"
                       "a"));
  }

  // Two letterhead lines stored: two blocks, each with its line's text, size, colour and tags.
  void storedLetterhead() {
    // The third line has text and a size but lies past num_linhas, so it must stay out. Point
    // sizes become HTML font sizes, 12 giving 3 and 48 giving 7, and the colour names lose their
    // "cl".
    st().run(QString::fromUtf8(
        "update opcoes set num_linhas = 2, linha1 = 'REPRESENTAÇÕES SILVA & FILHO', tam1 = 12, "
        "style1 = '[fsBold,fsUnderline]', cor1 = 'clNavy', font1 = 'Arial', linha2 = 'Fone "
        "(51) 3333', tam2 = 48, style2 = '[]', cor2 = 'clRed', linha3 = 'NAO SAI', tam3 = 10"));
    storeOrder(3);
    openPanel();
    const QString doc = printed();
    const QString first =
        "<p align=\"center\"><font face=\"Arial\" size=\"3\" color=\"navy\"><b><u> "
        "REPRESENTAÇÕES SILVA &amp; FILHO </u></b></font></p>";
    const QString second =
        "<p align=\"center\"><font face=\"Arial\" size=\"7\" color=\"red\"> Fone (51) 3333 "
        "</font></p>";
    QVERIFY(doc.contains(first));
    // As the first block was found, its index is at least 0; a missing second block gives −1 and
    // fails this check too.
    QVERIFY(doc.indexOf(second) > doc.indexOf(first));
    QVERIFY(!doc.contains("NAO SAI"));
    QCOMPARE(doc.count("<td width=\"100%\" align=\"center\">"), 2);
  }

  // An order without items: its number, the zero date, a total of 0,00, no rows.
  void orderWithoutItems() {
    // The stored order has a date and a client, yet with no item the document shows neither: the
    // date falls back to the zero date and the client's name is blank.
    storeOrder(9);
    openPanel();
    const QString doc = printed();
    QVERIFY(doc.contains("N&ordm; 9-1</span>"));
    QVERIFY(doc.contains("Data</span><br>30/12/1899<"));
    QVERIFY(doc.contains("<b>R$ 0,00</b>"));
    QVERIFY(doc.contains("Social</span><br><b></b>"));
    QCOMPARE(itemRows(doc).size(), 0);
  }

  // Making the same order again replaces its document.
  void regeneratingOverwrites() {
    storeOrder(4);
    storeItem(4, "A-1", 1, 1, "0,0", 0, "PC", {});
    openPanel();
    const QString first = printed();
    // The old document is made twice as long, so a rewrite that did not cut the file would leave a
    // tail of x.
    QFile file(document("4_1.htm"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(first.size() * 2, 'x'));
    file.close();
    st().run("update items_pedidos set quantidade = 6");
    const QString second = printed();
    QCOMPARE(itemRows(second).value(0).value(0), QString("6"));
    // The quantity goes from 1 to 6 and the amounts from 1,00 to 6,00, each with as many digits as
    // before, so the lengths must be equal.
    QCOMPARE(second.size(), first.size());
    QCOMPARE(QDir(folder()).entryList(QDir::Files),
             (QStringList{"4_1.htm", "4_1.pdf", "padrao.htm"}));
  }

  // The data folder is shared: a link planted at the document's name is replaced by the
  // document, and what it points at stays as it was (or is never made).
  void plantedLinkReplaced_data() {
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("a file elsewhere") << true;
    QTest::newRow("a file yet to be made") << false;
  }
  void plantedLinkReplaced() {
    QFETCH(bool, targetExists);
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("alvo.txt");
    if (targetExists) {
      QFile file(target);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("conteudo de outro arquivo\n");
    }
    // The link is in place before printing, at the very name the document of order 8 will get.
    QVERIFY(QFile::link(target, document("8_1.htm")));
    storeOrder(8);
    storeItem(8, "A-1", 2, 1, "0,0", 0, "PC", {});
    openPanel();
    const QString doc = printed();
    QCOMPARE(printedPath_, document("8_1.htm"));
    // Reading through a link that was still there would give the same text, so the link itself has
    // to be checked.
    QVERIFY(!QFileInfo(document("8_1.htm")).isSymLink());
    QVERIFY(doc.contains("N&ordm; 8-1</span>"));
    QCOMPARE(itemRows(doc).value(0).value(0), QString("2"));
    if (targetExists)
      QCOMPARE(latin1File(target), QString("conteudo de outro arquivo\n"));
    else
      QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden),
             targetExists ? QStringList{"alvo.txt"} : QStringList{});
    // Hidden and system entries are listed as well, so that a temporary file left by the
    // replacement would show.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             (QStringList{"8_1.htm", "8_1.pdf", "padrao.htm"}));
  }

  // An installation whose folder is named "Pedidos" keeps it.
  void folderNamedWithCapital() {
    // From here on folder() and document() name a place that does not exist; the last check makes
    // sure that printing did not create it beside the renamed one.
    QVERIFY(QDir().rename(folder(), st().app().station().dataFolder + "Pedidos"));
    storeOrder(5);
    openPanel();
    QVERIFY(!printed().isEmpty());
    const QString dataFolder = st().app().station().dataFolder;
    QCOMPARE(printedPath_, dataFolder + "Pedidos/5_1.htm");
    QVERIFY(QFileInfo::exists(dataFolder + "Pedidos/5_1.pdf"));
    QVERIFY(!QFileInfo::exists(folder()));
  }

  // Without its template nothing is written or opened; the panel and cursor are back.
  void missingTemplate() {
    QVERIFY(QFile::remove(document("padrao.htm")));
    storeOrder(6);
    openPanel();
    for (const char* button : {"BtImprimir", "BtEnviar_Pedido"}) {
      st().dialogs.clear();
      click(panel_.get(), button);
      QCOMPARE(st().dialogs.texts(), QStringList{"Não foi possível ler o modelo de pedido " +
                                                 document("padrao.htm") + "."});
      QCOMPARE(st().dialogs.shown.first().kind, DialogService::Kind::Error);
      checkRestored();
    }
    QVERIFY(st().shell.opened.isEmpty());
    QVERIFY(st().shell.mails.isEmpty());
    QVERIFY(!QFileInfo::exists(document("6_1.htm")));
  }

  // With nothing listed the two buttons do nothing.
  void nothingListed() {
    openPanel();
    click(panel_.get(), "BtImprimir");
    click(panel_.get(), "BtEnviar_Pedido");
    QVERIFY(st().dialogs.shown.isEmpty());
    QVERIFY(st().shell.opened.isEmpty());
    QVERIFY(st().shell.mails.isEmpty());
  }

  // The message handed to the mail program: subject, body, the company's e-mail when it has
  // one, the document attached; a result other than 0 is shown.
  void mailHandOff_data() {
    QTest::addColumn<int>("company");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("sent") << 1 << 0 << "pedidos@alfa.com.br" << QStringList();
    QTest::newRow("company without e-mail") << 2 << 0 << "" << QStringList();
    QTest::newRow("mail program failed")
        << 1 << 4 << "pedidos@alfa.com.br" << QStringList{"Erro ao enviar e-mail (4)."};
    QTest::newRow("no mail program") << 2 << -1 << "" << QStringList{"Erro ao enviar e-mail (-1)."};
  }
  void mailHandOff() {
    QFETCH(int, company);
    QFETCH(int, result);
    QFETCH(QString, recipient);
    QFETCH(QStringList, messages);
    storeOrder(12, company);
    storeItem(12, "B-1", 2, 3, "0,0", 0, "CX", {});
    openPanel();
    // The result is queued before the click, as the scripted shell answers the sending with it.
    st().shell.mailResults << result;
    click(panel_.get(), "BtEnviar_Pedido");
    QCOMPARE(st().shell.mails.size(), 1);
    const ScriptedShell::Mail mail = st().shell.mails.first();
    QCOMPARE(mail.subject, QString("Pedido de Compra"));
    QCOMPARE(mail.body, QString("Pedido de Compra"));
    QCOMPARE(mail.recipient, recipient);
    QCOMPARE(mail.attachment, document("12_1.htm"));
    QCOMPARE(itemRows(latin1File(mail.attachment)).size(), 1);
    // Compared before the second sending, which could add messages of its own.
    QCOMPARE(st().dialogs.texts(), messages);
    QVERIFY(st().shell.opened.isEmpty());
    // Sending again makes the document again.
    QVERIFY(QFile::remove(mail.attachment));
    click(panel_.get(), "BtEnviar_Pedido");
    QCOMPARE(st().shell.mails.size(), 2);
    QVERIFY(QFileInfo::exists(mail.attachment));
  }

  // Count 2 with four texts typed: two stored, two emptied; a 16-point bold italic red line
  // is stored as 16, "[fsBold,fsItalic]", "clRed" and shows so the next time.
  void letterheadSavedAndShownAgain() {
    storeOrder(1);
    openPanel();
    TFOpcoes_Pedido* form = openHeaderForm();
    auto* count = child<QSpinBox>(form, "EdLinhas");
    QCOMPARE(count->value(), 0);
    // Five steps up from 0 stop at 4, the most lines the form takes.
    for (int i = 0; i < 5; ++i) QTest::keyClick(count, Qt::Key_Up);
    QCOMPARE(count->value(), 4);
    for (int line = 1; line <= 4; ++line)
      child<QLineEdit>(form, QString("EdLinha%1").arg(line))
          ->setText(QString::fromUtf8("LINHA Nº %1").arg(line));
    // font() returns a reference to the form's own font, so these changes act as a choice in the
    // font dialog would.
    QFont& font = form->font(1);
    font.setPointSize(16);
    font.setBold(true);
    font.setItalic(true);
    auto* colour = child<QComboBox>(form, "CbCor1");
    colour->setCurrentIndex(colour->findText("Vermelho"));
    QTest::keyClick(count, Qt::Key_Down);
    QTest::keyClick(count, Qt::Key_Down);
    click(form, "Btconfirma");
    QVERIFY(!form->isVisible());
    QCOMPARE(strings(st().column(
                 "select num_linhas || '|' || linha1 || '|' || linha2 || '|' || "
                 "coalesce(linha3, 'null') || '|' || coalesce(linha4, 'null') || '|' || tam1 "
                 "|| '|' || style1 || '|' || cor1 || '|' || style2 || '|' || cor2 from opcoes")),
             QStringList{QString::fromUtf8(
                 "2|LINHA Nº 1|LINHA Nº 2|||16|[fsBold,fsItalic]|clRed|[]|clBlack")});

    // The font in memory is spoilt first, so the 16 points, bold and italic seen after show() must
    // have been read from the database.
    form->font(1) = QFont("Courier");
    form->show();
    QCOMPARE(count->value(), 2);
    QCOMPARE(child<QLineEdit>(form, "EdLinha3")->text(), QString());
    QVERIFY(!child<QLineEdit>(form, "EdLinha3")->isEnabled());
    QCOMPARE(form->font(1).pointSize(), 16);
    QVERIFY(form->font(1).bold() && form->font(1).italic() && !form->font(1).underline());
    QCOMPARE(colour->currentData().value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(
        printed().count("<font face=\"Arial\" size=\"5\" color=\"red\"><b><i> LINHA Nº 1 </i></b>"),
        1);
    delete form;
  }

  // Lines past the count are disabled, all of them at 0; the document then has no letterhead.
  void countEnablesLines_data() {
    QTest::addColumn<int>("lines");
    QTest::newRow("none") << 0;
    QTest::newRow("two") << 2;
    QTest::newRow("all") << 4;
  }
  void countEnablesLines() {
    QFETCH(int, lines);
    openPanel();
    TFOpcoes_Pedido* form = openHeaderForm();
    // Going to 4 first makes the next call a real change even for 0, the starting value, so the
    // lines have been enabled before they are checked as disabled.
    child<QSpinBox>(form, "EdLinhas")->setValue(4);
    child<QSpinBox>(form, "EdLinhas")->setValue(lines);
    for (int line = 1; line <= 4; ++line)
      for (const char* name : {"EdLinha%1", "Bt%1", "CbCor%1"})
        QCOMPARE(child<QWidget>(form, QString(name).arg(line))->isEnabled(), line <= lines);
    click(form, "BtVisualizar");
    // Unlike "&Imprimir", this preview hands the HTML file to the shell, so its path is taken from
    // there. Lines within the count get a block even when their text is empty.
    QCOMPARE(latin1File(st().shell.opened.value(0)).count("<td width=\"100%\" align=\"center\">"),
             lines);
    delete form;
  }

  // The preview shows what is typed, unsaved, in the document of order 0-0.
  void previewOfUnsavedLetterhead() {
    openPanel();
    TFOpcoes_Pedido* form = openHeaderForm();
    QTest::keyClick(child<QSpinBox>(form, "EdLinhas"), Qt::Key_Up);
    child<QLineEdit>(form, "EdLinha1")->setText(QString::fromUtf8("PRÉVIA & CIA"));
    click(form, "Bt1");
    QCOMPARE(st().dialogs.asked, QStringList{"Fonte"});
    click(form, "BtVisualizar");
    QCOMPARE(st().shell.opened, QStringList{document("0_0.htm")});
    const QString doc = latin1File(document("0_0.htm"));
    QVERIFY(doc.contains(QString::fromUtf8(" PRÉVIA &amp; CIA </font>")));
    QVERIFY(doc.contains("N&ordm; 0-0</span>"));
    QVERIFY(doc.contains("Data</span><br>30/12/1899<"));
    QVERIFY(doc.contains("<b>R$ 0,00</b>"));
    QVERIFY(form->isVisible());
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(form, "BtVisualizar"));
    QCOMPARE(st().scalar("select num_linhas from opcoes").toInt(), 0);
    // Cancelling forgets it.
    click(form, "BtVoltar");
    // Showing the form again after it was closed loads the stored letterhead, which is still
    // empty.
    form->show();
    QCOMPARE(child<QLineEdit>(form, "EdLinha1")->text(), QString());
    delete form;
  }

  // Restored from the task bar, the form keeps what was typed and not saved, which a save
  // then stores.
  void restoredKeepsUnsavedLetterhead() {
    openPanel();
    TFOpcoes_Pedido* form = openHeaderForm();
    child<QSpinBox>(form, "EdLinhas")->setValue(2);
    child<QLineEdit>(form, "EdLinha2")->setText("SEGUNDA");
    form->font(2) = QFont("Courier", 14);
    // Unlike a show() after closing, coming back from the minimized state must not load the stored
    // values over the typed ones.
    QVERIFY(minimizeAndRestore(form));
    QCOMPARE(child<QSpinBox>(form, "EdLinhas")->value(), 2);
    QCOMPARE(child<QLineEdit>(form, "EdLinha2")->text(), QString("SEGUNDA"));
    QVERIFY(child<QLineEdit>(form, "EdLinha2")->isEnabled());
    QCOMPARE(form->font(2).pointSize(), 14);
    click(form, "Btconfirma");
    QCOMPARE(
        st().scalar("select num_linhas || '|' || linha2 || '|' || tam2 from opcoes").toString(),
        QString("2|SEGUNDA|14"));
    delete form;
  }

  // Keys alone: the count by arrows, Enter on to the first line, Enter on a button presses
  // it, Escape closes.
  void keyboard() {
    openPanel();
    TFOpcoes_Pedido* form = openHeaderForm();
    auto* count = child<QSpinBox>(form, "EdLinhas");
    QCOMPARE(QApplication::focusWidget(), count);
    QTest::keyClick(count, Qt::Key_Up);
    // The count is 1 by now, so the first line is enabled and can take the focus.
    QTest::keyClick(count, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(form, "EdLinha1"));
    QTest::keyClicks(QApplication::focusWidget(), "LINHA");
    child<QWidget>(form, "Btconfirma")->setFocus();
    QTest::keyClick(child<QWidget>(form, "Btconfirma"), Qt::Key_Return);
    QVERIFY(!form->isVisible());
    QCOMPARE(st().scalar("select linha1 from opcoes").toString(), QString("LINHA"));
    form->show();
    QTest::keyClick(count, Qt::Key_Escape);
    QVERIFY(!form->isVisible());
    delete form;
  }

  // On a notebook the letterhead cannot be changed; its preview works.
  void notebook() {
    // init() has already made a plain station; it is released before the notebook one takes its
    // place.
    station_.reset();
    start(true);
    openPanel();
    TFOpcoes_Pedido* form = openHeaderForm();
    QVERIFY(!child<QPushButton>(form, "Btconfirma")->isEnabled());
    click(form, "BtVisualizar");
    QCOMPARE(st().shell.opened, QStringList{document("0_0.htm")});
    delete form;
  }

  // "Configurar Cabeçalho dos &Pedidos" of the main menu opens the form.
  void fromTheMainMenu() {
    auto* action = st().app().principal()->findChild<QAction*>("ConfigurarCabecalho1");
    QVERIFY(action);
    QString title;
    // trigger() does not return while the form is modal, so the title is copied while it shows and
    // compared afterwards.
    QVERIFY(whileModal<TFOpcoes_Pedido>(
        [&] { action->trigger(); }, [&](TFOpcoes_Pedido* form) { title = form->windowTitle(); }));
    QCOMPARE(title, QString::fromUtf8("Configurações do Cabeçalho dos Pedidos"));
    QVERIFY(st().dialogs.shown.isEmpty());
  }
};

// init() and cleanup() run around every data row, not just every test, so each row starts with a
// new station and folder.
QTEST_MAIN(TstOrderDocument)
#include "tst_order_document.moc"
