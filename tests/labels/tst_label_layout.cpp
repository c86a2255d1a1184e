// The layout of label sheets, read from the page model: where each label and each of its lines
// stands, how the columns fill, the sheet file and the checks of a sheet.
#include <QTemporaryDir>
#include <QTest>

#include "labels/LabelLayout.h"
#include "labels/LabelSheet.h"
#include "labels/SheetCheck.h"
#include "labels/TQrEtiquetas_Clientes.h"
#include "labels/TQrEtiquetas_Clientes2.h"
#include "labels/TQrEtiquetas_Transportadoras.h"
#include "print/PageModelBuilder.h"
#include "print/RowSource.h"
#include "print/Units.h"

using labels::LabelSheet;

Q_DECLARE_METATYPE(labels::LabelSheet)

namespace {

const QStringList kColumns = {"cod", "nome", "endereco", "bairro",    "cidade",  "estado",
                              "cep", "fone", "cgc",      "inscr_est", "vendedor"};

// An A4 sheet with margins of 10 mm all round.
LabelSheet a4(int rows, int columns, double rowGap = 0, double columnGap = 0) {
  LabelSheet s;
  s.tipoFolha = labels::A4;
  s.largura = 210;
  s.altura = 297;
  s.linhas = rows;
  s.colunas = columns;
  s.espacoLin = rowGap;
  s.espacoCol = columnGap;
  s.superior = s.inferior = s.esquerda = s.direita = 10;
  s.fonte = 9;
  return s;
}

// `count` simple labels named NOME 01, NOME 02... after `blanks` blank positions.
std::shared_ptr<print::MemoryRows> simpleRows(int count, int blanks = 0) {
  auto rows = std::make_shared<print::MemoryRows>(kColumns);
  for (int i = 0; i < blanks; ++i) rows->addRow(QVariantList(kColumns.size(), QString()));
  for (int i = 1; i <= count; ++i)
    rows->addRow({"", QString("NOME %1").arg(i, 2, 10, QChar('0')), "RUA", "", "PORTO ALEGRE", "RS",
                  "90000-000", "", "", "", ""});
  return rows;
}

print::PageModel layOut(labels::LabelReport& qr, const LabelSheet& sheet,
                        std::shared_ptr<print::RowSource> rows) {
  qr.applySheet(sheet);
  qr.report().setRows(std::move(rows));
  return print::layOut(qr.report());
}

}  // namespace

class TstLabelLayout : public QObject {
  Q_OBJECT

 private slots:
  void labelHeightAndLines_data() {
    QTest::addColumn<LabelSheet>("sheet");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("base");
    QTest::newRow("A4, 10 rows") << a4(10, 2) << 104 << 22;
    QTest::newRow("A4, 10 rows, 2 mm between rows") << a4(10, 2, 2) << 111 << 25;
    LabelSheet standard = LabelSheet::standard();
    // (297 − 30,3) / 7 = 38,1 mm: trunc(143,637) = 143
    QTest::newRow("standard sheet") << standard << 143 << 41;
  }
  void labelHeightAndLines() {
    QFETCH(LabelSheet, sheet);
    QFETCH(int, height);
    QFETCH(int, base);
    QCOMPARE(labels::labelHeight(sheet), height);
    QCOMPARE(labels::lineBase(height), base);
  }

  // Name at m − 10, address at m + 10, city at m + 30, state and postal code at m + 50 report
  // pixels from the label's top; 7,4 mm in, the postal code 8,5 mm right of the state.
  void simpleLabelLines() {
    TQrEtiquetas_Clientes qr;
    const print::PageModel model = layOut(qr, a4(10, 2), simpleRows(1));
    const print::Page& page = model.pages.at(0);
    const auto at = [&](const QString& name) { return page.findNamed(name)->rect.topLeft(); };
    QCOMPARE(page.findNamed("QrNome")->text, QString("NOME 01"));
    QCOMPARE(at("QrNome"), QPointF(17.4, 10 + print::px(12)));
    QCOMPARE(at("QrEndereco"), QPointF(17.4, 10 + print::px(32)));
    QCOMPARE(at("QrCidade"), QPointF(17.4, 10 + print::px(52)));
    QCOMPARE(at("QrEstado"), QPointF(17.4, 10 + print::px(72)));
    QCOMPARE(at("QrCEP"), QPointF(17.4 + 8.5, 10 + print::px(72)));
    QCOMPARE(page.findNamed("QrCEP")->text, QString("90000-000"));
    QCOMPARE(page.findNamed("QrNome")->font.pointSize, 9.0);

    TQrEtiquetas_Transportadoras carriers;
    const print::PageModel other = layOut(carriers, a4(10, 2), simpleRows(1));
    QCOMPARE(other.pages.at(0).findNamed("QrNome")->rect.left(), 11.1);
  }

  // Down the first column while a label fits above the bottom margin, then the next column,
  // then a new page.
  void columnByColumn_data() {
    QTest::addColumn<LabelSheet>("sheet");
    QTest::addColumn<int>("perColumn");
    QTest::newRow("10 rows") << a4(10, 2) << 10;
    // 111 px a label: 9 × 29,37 mm fit in 277 mm, a tenth does not.
    QTest::newRow("10 rows, 2 mm gap") << a4(10, 2, 2) << 9;
    QTest::newRow("3 columns, 5 rows") << a4(5, 3, 0, 5) << 5;
  }
  void columnByColumn() {
    QFETCH(LabelSheet, sheet);
    QFETCH(int, perColumn);
    const int perPage = perColumn * sheet.colunas;
    TQrEtiquetas_Clientes qr;
    const print::PageModel model = layOut(qr, sheet, simpleRows(perPage + 1));
    QCOMPARE(model.pageCount(), 2);
    const auto names = model.pages.at(0).textItems();
    std::vector<const print::TextItem*> onFirst;
    for (const print::TextItem* t : names)
      if (t->name == "QrNome") onFirst.push_back(t);
    QCOMPARE(int(onFirst.size()), perPage);
    const double columnWidth = (210 - 20 - (sheet.colunas - 1) * sheet.espacoCol) / sheet.colunas;
    const double step = print::px(labels::labelHeight(sheet));
    const double first = 10 + print::px(labels::lineBase(labels::labelHeight(sheet)) - 10);
    for (int i = 0; i < perPage; ++i) {
      const int column = i / perColumn;
      const int row = i % perColumn;
      QCOMPARE(onFirst[i]->text, QString("NOME %1").arg(i + 1, 2, 10, QChar('0')));
      QCOMPARE(onFirst[i]->rect.left(), 10 + column * (columnWidth + sheet.espacoCol) + 7.4);
      QVERIFY(qAbs(onFirst[i]->rect.top() - (first + row * step)) < 1e-9);
    }
    // The label after the last column starts the next page at its first position.
    const print::TextItem* next = model.pages.at(1).findNamed("QrNome");
    QCOMPARE(next->text, QString("NOME %1").arg(perPage + 1, 2, 10, QChar('0')));
    QCOMPARE(next->rect.topLeft(), onFirst[0]->rect.topLeft());
  }

  // Blank rows take the positions before the start: position 5 on two columns of ten is the
  // fifth label of the first column.
  void startPositionLeavesBlanks() {
    TQrEtiquetas_Clientes qr;
    const print::PageModel model = layOut(qr, a4(10, 2), simpleRows(3, 4));
    const QStringList names = model.pages.at(0).textsOf("QrNome");
    QCOMPARE(names, (QStringList{"", "", "", "", "NOME 01", "NOME 02", "NOME 03"}));
    const print::TextItem* first = model.pages.at(0).findText("NOME 01");
    QCOMPARE(first->rect.left(), 17.4);
    QVERIFY(qAbs(first->rect.top() - (10 + 4 * print::px(104) + print::px(12))) < 1e-9);
  }

  // Six lines from m − 10 in steps of 22 report pixels, 2,1 mm in; a client without state
  // registration ends its last line with the bar; a blank position prints six empty lines.
  void completeLabel() {
    auto rows = std::make_shared<print::MemoryRows>(kColumns);
    rows->addRow(QVariantList(kColumns.size(), QString()));
    rows->addRow({"17", "ALFA COMERCIO", "RUA A, 10", "CENTRO", "PORTO ALEGRE", "RS", "90000-000",
                  "3333-4444", "12.345.678/0001-95", "", "ANA VENDAS"});
    TQrEtiquetas_Clientes2 qr;
    const print::PageModel model = layOut(qr, a4(10, 2), rows);
    const print::Page& page = model.pages.at(0);
    const QStringList names = {"QrVendedor", "QrNome",   "QrEndereco",
                               "QrBairro",   "QrCidade", "QrCgc"};
    const QStringList expected = {
        "Vendedor ANA VENDAS", "17-ALFA COMERCIO",          "RUA A, 10",
        "CENTRO-3333-4444",    "PORTO ALEGRE-RS-90000-000", "12.345.678/0001-95|"};
    const double secondTop = 10 + print::px(104);
    for (int i = 0; i < names.size(); ++i) {
      QCOMPARE(page.textsOf(names[i]), (QStringList{"", expected[i]}));
      const print::TextItem* item = page.findText(expected[i]);
      QCOMPARE(item->rect.left(), 10 + 2.1);
      QVERIFY(qAbs(item->rect.top() - (secondTop + print::px(22 - 10 + 22 * i))) < 1e-9);
    }
  }

  void pageFromSheet_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::newRow("A4") << 0 << 210.0 << 297.0;
    QTest::newRow("Carta") << 1 << 216.0 << 279.0;
    QTest::newRow("Outra") << 2 << 100.0 << 150.0;
  }
  void pageFromSheet() {
    QFETCH(int, type);
    QFETCH(double, width);
    QFETCH(double, height);
    LabelSheet s = a4(2, 2);
    s.tipoFolha = type;
    s.largura = width;
    s.altura = height;
    TQrEtiquetas_Clientes qr;
    const print::PageModel model = layOut(qr, s, simpleRows(1));
    QCOMPARE(model.pages.at(0).size, QSizeF(width, height));
  }

  // The file holds the twelve values as the fields show them and reads back the same sheet;
  // a missing file is the standard sheet, a damaged one an error in Portuguese.
  void sheetFile() {
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    QString error;
    const auto missing = labels::readSheet(folder, &error);
    QVERIFY(missing);
    QCOMPARE(missing->toLines(), (QStringList{"0", "210,00", "297,00", "3", "2,54", "7", "0,00",
                                              "15,15", "15,15", "7,21", "7,21", "10"}));

    LabelSheet s = a4(6, 8, 1.5, 2.25);
    s.tipoFolha = labels::Outra;
    s.largura = 1234.5;
    QVERIFY(labels::writeSheetLines(folder, s.toLines(), &error));
    QFile file(folder + "etiquetas.ini");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLatin1(file.readAll()),
             QString("2\n1.234,50\n297,00\n8\n2,25\n6\n1,50\n10,00\n10,00\n10,00\n10,00\n9\n"));
    file.close();
    const auto read = labels::readSheet(folder, &error);
    QVERIFY(read);
    QCOMPARE(read->toLines(), s.toLines());
    QCOMPARE(read->largura, 1234.5);

    QVERIFY(labels::writeSheetLines(folder, {"0", "210,00", "x"}, &error));
    QVERIFY(!labels::readSheet(folder, &error));
    QVERIFY2(error.contains("não contém uma configuração de etiquetas válida"), qPrintable(error));
  }

  void sheetChecks_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("topMargin");
    QTest::addColumn<int>("font");
    QTest::addColumn<QString>("message");
    const QString none = "A configuração das etiquetas deve ter pelo menos uma coluna e uma linha.";
    const QString many = "Não é possível gerar folhas com mais de 48 etiquetas.";
    QTest::newRow("6 x 8") << 6 << 8 << 10.0 << 9 << QString();
    QTest::newRow("7 x 7") << 7 << 7 << 10.0 << 9 << many;
    QTest::newRow("no columns") << 4 << 0 << 10.0 << 9 << none;
    QTest::newRow("no rows") << 0 << 4 << 10.0 << 9 << none;
    QTest::newRow("huge") << 100000 << 100000 << 10.0 << 9 << many;
    QTest::newRow("margins over the sheet")
        << 2 << 2 << 300.0 << 9
        << "As medidas informadas não deixam espaço para as etiquetas na folha: confira as "
           "margens e os espaços entre linhas e colunas.";
    QTest::newRow("no font") << 2 << 2 << 10.0 << 0
                             << "O tamanho da fonte deve ser maior que zero.";
  }
  void sheetChecks() {
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(double, topMargin);
    QFETCH(int, font);
    QFETCH(QString, message);
    LabelSheet s = a4(rows, columns);
    s.superior = topMargin;
    s.fonte = font;
    QCOMPARE(labels::checkSheet(s).text, message);
  }
};

QTEST_MAIN(TstLabelLayout)
#include "tst_label_layout.moc"
