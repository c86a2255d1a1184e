// The order document as a PDF, read back from the file with poppler's tools; "&Imprimir" in the
// program's preview; the choice of the attached file; and the listed orders sent in one go,
// one message per represented company, on a real database through the orders panel.
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "orders/TFOpcoes_Pedido.h"
#include "orders/TFrPedidos.h"
#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "support/FormDriving.h"
#include "support/Seeds.h"
#include "support/TestStation.h"
#include "ui/DateField.h"
#include "ui/ShellService.h"

using namespace testsupport;

namespace {

// A poppler tool's standard output; empty when it could not run.
QString popplerOutput(const QString& tool, const QStringList& args) {
  QProcess process;
  process.start(tool, args);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    qWarning("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's text in the order it was drawn, one string per page, blanks collapsed.
QStringList pdfPages(const QString& path) {
  QStringList pages = popplerOutput("pdftotext", {"-raw", "-enc", "UTF-8", path, "-"}).split('\f');
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  for (QString& page : pages) page = page.simplified();
  return pages;
}

// The names of the fonts the PDF embeds (those not embedded are left out, so a missing one
// shows).
QStringList embeddedFonts(const QString& path) {
  QStringList fonts;
  const QStringList lines = popplerOutput("pdffonts", {path}).split('\n');
  for (const QString& line : lines.mid(2)) {
    const QStringList fields = line.simplified().split(' ');
    if (fields.size() >= 6 && fields[fields.size() - 5] == "yes") fonts << fields.first();
  }
  return fonts;
}

// Where each of `texts` stands in `text`, one after the other; a failure names the first
// text not found after the previous one.
QString missingInOrder(const QString& text, const QStringList& texts) {
  qsizetype at = 0;
  for (const QString& t : texts) {
    const qsizetype found = text.indexOf(t.simplified(), at);
    if (found < 0) return t;
    at = found + t.simplified().size();
  }
  return {};
}

}  // namespace

class TstOrderPdf : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> station_;
  std::unique_ptr<TFrPedidos> panel_;

  TestStation& st() { return *station_; }
  QString folder() const { return station_->app().station().dataFolder + "pedidos"; }
  QString document(const QString& name) const { return folder() + '/' + name; }

  void storeOrder(int code, int company, const QString& date, const QString& comment = {}) {
    st().run(QString("insert into pedidos (cod_pedido, micro, cod_cliente, cod_representada, "
                     "cod_transportadora, cod_vendedor, data, ordem, condicao, comentario, "
                     "num_grupo, exportado, faturamento) values (%1, '1', 1, %2, 1, 1, '%3', "
                     "'OC-7', '30/60 DIAS', %4, -1, 'N', 'N')")
                 .arg(code)
                 .arg(company)
                 .arg(date, comment.isNull() ? "null" : db::QuotedStr(comment)));
  }
  void storeItem(int code, const QString& product, double quantity, double price,
                 const QString& model = {}, double discount = 0, double discount2 = 0,
                 double ipi = 0) {
    st().run(QString("insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, "
                     "preco, desconto, desconto2, ipi, embalagem, unidade, modelo) "
                     "select %1, '1', cod_produto, %2, %3, %4, %5, %6, 12, 'UN', %7 from "
                     "produtos where codigo = '%8'")
                 .arg(code)
                 .arg(quantity)
                 .arg(price)
                 .arg(discount)
                 .arg(discount2)
                 .arg(ipi)
                 .arg(model.isNull() ? "null" : db::QuotedStr(model), product));
  }
  // The panel listing the orders of `day` (every order when null), the first one selected.
  void openPanel(const QDate& day = {}) {
    AppObjects& app = st().app();
    app.clientes()->Abre_Clientes();
    app.representadas()->Abre_Representadas();
    panel_ = makePanel<TFrPedidos>(app, "FrPedidos");
    for (const char* name : {"EdData1", "EdData2"}) {
      auto* field = child<DateField>(panel_.get(), name);
      if (day.isValid())
        field->setDate(day);
      else
        field->clear();
    }
    panel_->Atualiza_Pedidos();
    selectRow(panel_->grid(), 0);
    st().dialogs.clear();
  }
  TFOpcoes_Pedido* openHeaderForm() {
    auto* form = new TFOpcoes_Pedido(st().app().orderContext(), panel_.get());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    return form;
  }

 private slots:
  void init() {
    station_ = std::make_unique<TestStation>(StationOptions().withSeed(seed::orderDocuments()));
    QDir().mkpath(folder());
    QVERIFY2(QFile::copy(shippedData("pedidos/padrao.htm"), document("padrao.htm")),
             "run through CTest");
  }
  void cleanup() {
    panel_.reset();
    station_.reset();
  }

  // "&Imprimir" shows the order in the preview and writes the HTML and the PDF beside each
  // other; the PDF's text holds every value in the template's order, typed text as typed.
  void pdfHoldsTheOrderAsTyped() {
    storeOrder(7, 1, "2013-03-15", "Entregar <b>cedo</b> & \"rápido\"; ver DATA1");
    storeItem(7, "C-1", 2.5, 10, "AZUL", 10, 5, 15);
    storeItem(7, "A-1", 10, 1);
    openPanel();
    click(panel_.get(), "BtImprimir");
    QCOMPARE(st().dialogs.previews, 1);
    QVERIFY(st().shell.opened.isEmpty());
    QVERIFY(QFileInfo::exists(document("7_1.htm")));
    const QStringList pages = pdfPages(document("7_1.pdf"));
    QCOMPARE(pages.size(), 1);
    QCOMPARE(st().dialogs.lastPreview.pageCount(), 1);
    const QStringList expected = {
        "PEDIDO DE COMPRA Nº 7-1",
        "15/03/2013",
        "OC-7",
        "ALFA",
        "AÇÚCAR & CIA <LTDA>",
        "DOCE",
        "12.ABC.345/01DE-35",
        "123/456",
        "SF-9",
        "(51) 3333-4444",
        "compras@acucar.com.br",
        "RUA PRINCIPAL 1",
        "90000-000",
        "PORTO ALEGRE / RS",
        "RUA DA ENTREGA 2",
        "91000-000",
        "CANOAS / RS",
        "RUA DA COBRANÇA 3",
        "CENTRO",
        "92000-000",
        "NOVO HAMBURGO / RS",
        "30/60 DIAS",
        "TRANSPORTES RÁPIDO",
        // The items in description order, each cell in the template's order.
        "10 UN A-1 ARRUELA 1,00",
        "10,00 0,00",
        "2,5 UN C-1 CAMISA-AZUL 10,00 10+5 21,38 15,00",
        "Entregar <b>cedo</b> & \"rápido\"; ver DATA1",
        "R$ 31,38",
    };
    const QString missing = missingInOrder(pages.first(), expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing + " in: " + pages.first()));
    // Nothing of the template's markup or placeholders reads as text.
    for (const char* left : {"TOTALTOTAL", "CLIENTE1", "&amp;", "&lt;", "rotulo"})
      QVERIFY2(!pages.first().contains(left), left);
    QVERIFY(embeddedFonts(document("7_1.pdf")).contains("LiberationSans"));
  }

  // An order longer than a page: every item once, in order, and the items' column titles at
  // the top of every page; the preview has the PDF's pages.
  void longOrderOverPages() {
    storeOrder(8, 1, "2013-03-15");
    for (int i = 1; i <= 120; ++i)
      st().run(QString("insert into produtos (cod_representada, codigo, descricao) values "
                       "(1, 'K-%1', 'PRODUTO %1')")
                   .arg(i, 3, 10, QChar('0')));
    for (int i = 1; i <= 120; ++i) storeItem(8, QString("K-%1").arg(i, 3, 10, QChar('0')), i, 1);
    openPanel();
    click(panel_.get(), "BtImprimir");
    const QStringList pages = pdfPages(document("8_1.pdf"));
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    QCOMPARE(st().dialogs.lastPreview.pageCount(), pages.size());
    QStringList codes;
    for (const QString& page : pages) {
      QVERIFY(page.contains("Quant. Unid. Código Descrição Preço"));
      const QRegularExpression code("\\bK-\\d{3}\\b");
      for (auto it = code.globalMatch(page); it.hasNext();) codes << it.next().captured();
    }
    QCOMPARE(codes.size(), 120);
    for (int i = 0; i < codes.size(); ++i)
      QCOMPARE(codes[i], QString("K-%1").arg(i + 1, 3, 10, QChar('0')));
    QVERIFY(pages.last().contains("R$ 7.260,00"));
  }

  // The orders folder is shared: a link planted at the PDF's name is replaced by the PDF, and
  // the file it points at stays as it was.
  void plantedLinkAtThePdfReplaced() {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("alvo.txt");
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("conteudo de outro arquivo\n");
    file.close();
    QVERIFY(QFile::link(target, document("9_1.pdf")));
    storeOrder(9, 1, "2013-03-15");
    storeItem(9, "A-1", 1, 1);
    openPanel();
    click(panel_.get(), "BtImprimir");
    QVERIFY(!QFileInfo(document("9_1.pdf")).isSymLink());
    QVERIFY(pdfPages(document("9_1.pdf")).value(0).contains("Nº 9-1"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("conteudo de outro arquivo\n"));
  }

  // The letterhead lines print in their own fonts, embedded; a line past the count does not
  // print, nor does its font.
  void letterheadInItsFonts_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("embedded");
    QTest::newRow("serif bold") << "Liberation Serif"
                                << "[fsBold]" << 1 << "LiberationSerif-Bold";
    QTest::newRow("mono italic") << "Liberation Mono"
                                 << "[fsItalic]" << 1 << "LiberationMono-Italic";
    QTest::newRow("plain") << "DejaVu Serif"
                           << "[]" << 1 << "DejaVuSerif";
    QTest::newRow("line past the count") << "Liberation Serif"
                                         << "[fsBold]" << 0 << "";
  }
  void letterheadInItsFonts() {
    QFETCH(QString, family);
    QFETCH(QString, style);
    QFETCH(int, count);
    QFETCH(QString, embedded);
    st().run(QString::fromUtf8("update opcoes set num_linhas = %1, linha1 = 'SILVA & FILHOS "
                               "REPRESENTAÇÕES', font1 = '%2', tam1 = 16, style1 = '%3', "
                               "cor1 = 'clNavy'")
                 .arg(count)
                 .arg(family, style));
    storeOrder(3, 1, "2013-03-15");
    storeItem(3, "A-1", 1, 1);
    openPanel();
    click(panel_.get(), "BtImprimir");
    const QString pdf = document("3_1.pdf");
    const QStringList fonts = embeddedFonts(pdf);
    const QString text = pdfPages(pdf).value(0);
    if (count == 0) {
      QVERIFY(!text.contains("SILVA"));
      QVERIFY2(!fonts.contains("LiberationSerif-Bold"), qPrintable(fonts.join(' ')));
      return;
    }
    QVERIFY2(fonts.contains(embedded), qPrintable(fonts.join(' ')));
    QVERIFY(text.startsWith(QString::fromUtf8("SILVA & FILHOS REPRESENTAÇÕES PEDIDO DE COMPRA")));
    // The rest of the document keeps the template's face.
    QVERIFY(fonts.contains("LiberationSans-Bold"));
  }

  // "Enviar &Pedido" attaches the file chosen in the header configuration; HTML when no
  // choice was made, also on a database older than the choice that the start-up has not
  // brought up to date (one restored meanwhile): reading needs no column, a save adds it.
  void attachmentAsChosen_data() {
    QTest::addColumn<bool>("olderDatabase");
    QTest::addColumn<int>("choice");  // -1: the form left alone
    QTest::addColumn<QString>("attached");
    QTest::addColumn<QString>("stored");
    QTest::newRow("no choice made") << false << -1 << "12_1.htm"
                                    << "";
    QTest::newRow("PDF chosen") << false << 1 << "12_1.pdf"
                                << "PDF";
    QTest::newRow("HTML chosen") << false << 0 << "12_1.htm"
                                 << "HTML";
    QTest::newRow("older database, no choice") << true << -1 << "12_1.htm"
                                               << "";
    QTest::newRow("older database, PDF chosen") << true << 1 << "12_1.pdf"
                                                << "PDF";
  }
  void attachmentAsChosen() {
    QFETCH(bool, olderDatabase);
    QFETCH(int, choice);
    QFETCH(QString, attached);
    QFETCH(QString, stored);
    if (olderDatabase) st().run("alter table opcoes drop anexo_pedido");
    storeOrder(12, 1, "2013-03-15");
    storeItem(12, "A-1", 2, 3);
    openPanel();
    TFOpcoes_Pedido* form = openHeaderForm();
    auto* box = child<QComboBox>(form, "CbAnexo");
    QCOMPARE(box->currentText(), QString("HTML"));
    if (choice >= 0) {
      box->setCurrentIndex(choice);
      click(form, "Btconfirma");
      QVERIFY(!form->isVisible());
      QVERIFY(st().dialogs.shown.isEmpty());
    }
    delete form;
    const bool columnThere =
        st().scalar(
                "select count(*) from rdb$relation_fields where rdb$relation_name = "
                "'OPCOES' and trim(rdb$field_name) = 'ANEXO_PEDIDO'")
            .toInt() == 1;
    QCOMPARE(columnThere, !olderDatabase || choice >= 0);
    if (columnThere)
      QCOMPARE(st().scalar("select coalesce(anexo_pedido, '') from opcoes").toString(), stored);
    click(panel_.get(), "BtEnviar_Pedido");
    QCOMPARE(st().shell.mails.size(), 1);
    QCOMPARE(st().shell.mails.first().attachment, document(attached));
    QCOMPARE(st().shell.mails.first().recipient, QString("pedidos@alfa.com.br"));
    QFile file(document(attached));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == (attached.endsWith(".pdf") ? "%PDF-" : "<!DOC"));
    // Shown again, the form reads the stored choice.
    form = openHeaderForm();
    QCOMPARE(child<QComboBox>(form, "CbAnexo")->currentText(),
             stored.isEmpty() ? QString("HTML") : stored);
    delete form;
  }

  // The day's orders in one go: one message per represented company with all its listed
  // orders, none for a company without an e-mail, the others still sent when one fails; the
  // summary names them.
  void listedOrdersInOneGo_data() {
    QTest::addColumn<QString>("attach");
    QTest::addColumn<QList<int>>("results");  // ALFA's hand-off, then GAMA's
    QTest::addColumn<QString>("summary");
    const QString withoutEmail = "\n\nRepresentadas sem e-mail (nada foi enviado para elas):\nBETA";
    QTest::newRow("GAMA fails, HTML")
        << "HTML" << QList<int>{0, 5}
        << "1 e-mail foi entregue ao programa de e-mail.\n\nNão foi possível entregar o e-mail "
           "destas representadas:\nGAMA: Erro ao enviar e-mail (5)." +
               withoutEmail;
    QTest::newRow("ALFA fails, PDF")
        << "PDF" << QList<int>{-1, 0}
        << "1 e-mail foi entregue ao programa de e-mail.\n\nNão foi possível entregar o e-mail "
           "destas representadas:\nALFA: Erro ao enviar e-mail (-1)." +
               withoutEmail;
    QTest::newRow("both handed off")
        << "PDF" << QList<int>{0, 0}
        << "2 e-mails foram entregues ao programa de e-mail." + withoutEmail;
  }
  void listedOrdersInOneGo() {
    QFETCH(QString, attach);
    QFETCH(QList<int>, results);
    QFETCH(QString, summary);
    st().run("update opcoes set anexo_pedido = '" + attach + "'");
    // GAMA's order first by code, ALFA's two by date then code; BETA has no e-mail; the
    // order of another day is not listed.
    storeOrder(20, 3, "2013-03-15 10:00");
    storeOrder(22, 1, "2013-03-15 08:00");
    storeOrder(21, 1, "2013-03-15 09:00");
    storeOrder(23, 2, "2013-03-15");
    storeOrder(24, 1, "2013-03-16");
    for (int code : {20, 21, 22, 23, 24}) storeItem(code, "A-1", code, 1);
    openPanel(QDate(2013, 3, 15));
    QCOMPARE(listed(*panel_, "cod_pedido").size(), 4);
    st().shell.mailResults = results;
    click(panel_.get(), "BtEnviar_Listados");

    const QString ext = attach == "PDF" ? ".pdf" : ".htm";
    QCOMPARE(st().shell.mails.size(), 2);
    const ScriptedShell::Mail alfa = st().shell.mails[0];
    const ScriptedShell::Mail gama = st().shell.mails[1];
    QCOMPARE(alfa.subject, QString("Pedidos de Compra"));
    QCOMPARE(alfa.recipient, QString("pedidos@alfa.com.br"));
    QCOMPARE(alfa.attachments, (QStringList{document("22_1" + ext), document("21_1" + ext)}));
    QCOMPARE(gama.subject, QString("Pedidos de Compra"));
    QCOMPARE(gama.recipient, QString("vendas@gama.com.br"));
    QCOMPARE(gama.attachments, QStringList{document("20_1" + ext)});
    for (const QString& file : alfa.attachments + gama.attachments)
      QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
    // Each file is its own order's document.
    QVERIFY(pdfPages(document("21_1.pdf")).value(0).contains("Nº 21-1"));
    QVERIFY(!QFileInfo::exists(document("23_1.htm")));
    QVERIFY(!QFileInfo::exists(document("24_1.htm")));

    QCOMPARE(st().dialogs.texts(), QStringList{summary});
    QCOMPARE(st().dialogs.shown.first().kind, DialogService::Kind::Warning);
    auto* bar = panel_->findChild<QProgressDialog*>("PbEnvio");
    QVERIFY(bar);
    QCOMPARE(bar->maximum(), 3);
    QCOMPARE(bar->value(), 3);
    QVERIFY(bar->isHidden());
  }

  // The real hand-off gives xdg-email every file, each value the argument of its option.
  void mailProgramGetsEveryFile_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("tail");
    QTest::newRow("none") << QStringList() << QStringList{"--to", "a@b.com.br"};
    QTest::newRow("one") << QStringList{"/p/1_1.pdf"}
                         << QStringList{"--to", "a@b.com.br", "--attach", "/p/1_1.pdf"};
    QTest::newRow("two, one like an option")
        << QStringList{"/p/1_1.pdf", "--to=x@y.z"}
        << QStringList{"--to", "a@b.com.br", "--attach", "/p/1_1.pdf", "--attach", "--to=x@y.z"};
  }
  void mailProgramGetsEveryFile() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, tail);
    const QStringList args = XdgShellService::mailArguments(
        "Pedidos de Compra", "Pedidos de Compra", " a@b.com.br ", files);
    QCOMPARE(args.mid(0, 5), (QStringList{"--utf8", "--subject", "Pedidos de Compra", "--body",
                                          "Pedidos de Compra"}));
    QCOMPARE(args.mid(5), tail);
  }

  // Every company with an e-mail: an information, nothing named; an empty list: nothing.
  void listedOrdersAllSent() {
    storeOrder(30, 1, "2013-03-15");
    storeItem(30, "A-1", 1, 1);
    openPanel(QDate(2013, 3, 16));
    click(panel_.get(), "BtEnviar_Listados");
    QVERIFY(st().shell.mails.isEmpty());
    QVERIFY(st().dialogs.shown.isEmpty());
    openPanel(QDate(2013, 3, 15));
    click(panel_.get(), "BtEnviar_Listados");
    QCOMPARE(st().shell.mails.size(), 1);
    QCOMPARE(st().dialogs.texts(), QStringList{"1 e-mail foi entregue ao programa de e-mail."});
    QCOMPARE(st().dialogs.shown.first().kind, DialogService::Kind::Information);
  }
};

QTEST_MAIN(TstOrderPdf)
#include "tst_order_pdf.moc"
