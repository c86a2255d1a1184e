// Every filter field of every list panel fed hostile values by keys, as a user types or
// pastes them: the list answers or refuses in Portuguese, no query breaks, nothing stored
// changes, a quote, '%' or '_' typed finds the row holding it, and a normal search still
// lists the known rows afterwards.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QTest>

#include "app/OrdaloApplication.h"
#include "app/TFPrincipal.h"
#include "db/Query.h"
#include "registers/TDmCategorias.h"
#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmTransportadoras.h"
#include "registers/TDmVendedores.h"
#include "support/FormDriving.h"
#include "support/TestStation.h"
#include "ui/LookupChooser.h"
#include "ui/MaskedField.h"

using namespace testsupport;

namespace {

// One name of each register holds a quote, a '%' and an '_', so that typing them finds it.
const QString kOdd = "O'BRIEN 5%_X";
const QString kOddCity = "D'OESTE 5%_X";
const QString kOddState = "'%";
const QString kOddCode = "O'B%_1";

QString refusedCharacter(const QString& c) {
  return QString::fromUtf8(
             "O texto informado contém o caractere \"%1\", que o banco de dados não pode guardar. "
             "Troque-o e tente novamente.")
      .arg(c);
}
QString refusedControl(int code) {
  return QString::fromUtf8(
             "O texto informado contém um caractere de controle (código %1), que o banco de "
             "dados não pode guardar. Apague-o e tente novamente.")
      .arg(code);
}

// A hostile value: what is typed (or pasted), the refusal it must get when it reaches a
// search, and for the probes of a literal match the plain text the search looks for.
struct Hostile {
  const char* tag;
  QString text;
  bool paste = false;  // through the clipboard and Ctrl+V: keys cannot type it, or too long
  QString refusal;     // empty: the search answers without a message
  QString literal;     // non-empty: rows holding it must be found
  QString offending;   // the character refused: a text search holding it must refuse
};

// Typed key by key; `literal` for a probe of a literal match.
Hostile typed(const char* tag, const QString& text, const QString& literal = {}) {
  return {tag, text, false, {}, literal, {}};
}
// Pasted; a control character cannot be typed, and 10,000 keys per field would only be slow.
Hostile pasted(const char* tag, const QString& text) { return {tag, text, true, {}, {}, {}}; }
// A character the database cannot hold, typed or pasted, and its refusal.
Hostile refused(const char* tag, const QString& text, bool paste, const QString& offending,
                const QString& refusal) {
  return {tag, text, paste, refusal, {}, offending};
}

QList<Hostile> hostileValues() {
  const QString euro = QString::fromUtf8("€");
  const QString cjk = QString::fromUtf8("日");
  const QString emoji = QString::fromUtf8("😀");
  const QString nul(QChar(0));
  const QString esc(QChar(0x1B));
  return {
      typed("quote", "'", "'"),
      typed("double quote", "\""),
      typed("percent", "%", "%"),
      typed("underscore", "_", "_"),
      typed("quote percent underscore", kOdd, kOdd),
      typed("typographic apostrophe", QString::fromUtf8("O’BRIEN"), "O'BRIEN"),
      typed("typographic punctuation", QString::fromUtf8("“D’ÁVILA” – 5%… — ‘X’")),
      typed("SQL always true", "' or '1'='1"),
      typed("SQL statement", "'; drop table clientes; --"),
      typed("SQL union", "x' union select rdb$relation_name from rdb$relations --"),
      typed("SQL comment and quote in double quotes", "/* \"'\" */ -- ;"),
      typed("backslash escapes", "\\' \\\\ \\%"),
      refused("euro sign", "10 " + euro, false, euro, refusedCharacter(euro)),
      refused("CJK", cjk + QString::fromUtf8("本"), false, cjk, refusedCharacter(cjk)),
      refused("emoji", "OK " + emoji, false, emoji, refusedCharacter(emoji)),
      refused("NUL", "A" + nul + "B", true, nul, refusedControl(0)),
      refused("escape character", "A" + esc + "B", true, esc, refusedControl(27)),
      pasted("tab and line break", "A\tB\nC"),
      pasted("10,000 characters", QString(10000, 'A')),
      pasted("10,000 ellipses", QString(10000, QChar(0x2026))),
      typed("blanks", "   "),
      typed("impossible date", "31022024"),
      typed("29 February of a common year", "29/02/2023"),
      typed("last day of the calendar", "31/12/9999"),
      typed("first day of the calendar", "01/01/0001"),
      typed("zeros", "00/00/0000"),
      typed("negative number", "-1"),
      typed("fraction", "1,5"),
      typed("number beyond any integer", "99999999999999999999"),
      typed("exponent", "1e308"),
      typed("not a number", "NaN"),
  };
}

// What a panel is checked with: its filter inputs by name (every input found must be listed
// here, so one added later is not skipped), the list column naming its rows and the rows a
// normal search lists, and for each text search field the value of the odd row it searches.
struct PanelCase {
  QString slot;
  QStringList inputs;
  QString column;
  QStringList known;
  QMap<QString, QString> oddValues;
  // Inputs shown only in one mode: the radio button that shows them.
  QMap<QString, QString> modeOf;
  // The button a normal search is made with; none: Enter in the last text field shown.
  QString searchButton;
};

QList<PanelCase> panelCases() {
  const QMap<QString, QString> address{
      {"EdNome", kOdd}, {"EdCidade", kOddCity}, {"EdEstado", kOddState}};
  return {
      {"FrClientes",
       {"EdCodigo", "EdNome", "EdFantasia", "EdVendedor", "EdRamo", "EdCidade", "EdEstado",
        "CbAtivo", "CbInativo", "CbProtesto", "CbEm_Analise", "RbCodigo", "RbNome"},
       "nome",
       {"CLIENTE COMUM", kOdd},
       {{"EdNome", kOdd},
        {"EdFantasia", kOdd},
        {"EdRamo", kOdd},
        {"EdCidade", kOddCity},
        {"EdEstado", kOddState}},
       {},
       {}},
      {"FrVendedores",
       {"EdNome", "EdCidade", "EdEstado"},
       "nome",
       {"VENDEDOR COMUM", kOdd},
       address,
       {},
       {}},
      {"FrRepresentadas",
       {"EdNome", "EdCidade", "EdEstado"},
       "nome",
       {"REPRESENTADA COMUM", kOdd},
       address,
       {},
       {}},
      {"FrTransportadoras",
       {"EdNome", "EdCidade", "EdEstado"},
       "nome",
       {"TRANSPORTADORA COMUM", kOdd},
       address,
       {},
       {}},
      {"FrProdutos",
       {"EdRepresentada", "EdCategoria", "EdCodigo", "EdDescricao", "RbCodigo", "RbDescricao",
        "RbRepresentada"},
       "descricao",
       {"PRODUTO COMUM", kOdd},
       {{"EdCodigo", kOddCode}, {"EdDescricao", kOdd}},
       {},
       {}},
      {"FrCategorias", {"EdNome"}, "nome", {"CATEGORIA COMUM", kOdd}, {{"EdNome", kOdd}}, {}, {}},
      {"FrPedidos",
       {"EdCod_Pedido",   "EdMicro",    "EdCod_Cliente",  "EdCliente", "EdOrdem",
        "EdRepresentada", "EdVendedor", "EdData1",        "EdData2",   "EdData_Fatura1",
        "EdData_Fatura2", "RbCliente",  "RbRepresentada", "RbData",    "RbMensal",
        "CkSim",          "CkNao",      "CkTodos",        "cksim2",    "cknao2",
        "cktodos2"},
       "ordem",
       {"OC COMUM", kOdd},
       {{"EdOrdem", kOdd}},
       {},
       {}},
      {"FrVales",
       {"EdContraparte", "EdData1", "EdData2"},
       "nome",
       {"REPRESENTADA COMUM", kOdd},
       {},
       {},
       {}},
      {"FrAdiantamentos",
       {"EdContraparte", "EdData1", "EdData2"},
       "nome",
       {"VENDEDOR COMUM", kOdd},
       {},
       {},
       {}},
      {"fragenda",
       {"RbCalendario", "RbPesquisa", "CbMes", "EdAno", "Calendario", "EdCompromisso", "EdData1",
        "EdData2"},
       "compromisso",
       {"REUNIAO COMUM", kOdd},
       {{"EdCompromisso", kOdd}},
       {{"EdCompromisso", "RbPesquisa"},
        {"EdData1", "RbPesquisa"},
        {"EdData2", "RbPesquisa"},
        {"CbMes", "RbCalendario"},
        {"EdAno", "RbCalendario"},
        {"Calendario", "RbCalendario"}},
       "BtHoje"},
  };
}

// The filter inputs of a panel: line fields, lookups and other drop-downs, number fields,
// the calendar and the check and radio buttons; not the parts inside them, nor the grid.
QList<QWidget*> filterInputs(QWidget* panel) {
  QList<QWidget*> inputs;
  for (QWidget* w : panel->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") || w->isWindow()) continue;
    bool inner = false;
    for (QWidget* p = w->parentWidget(); p && p != panel; p = p->parentWidget())
      if (qobject_cast<QLineEdit*>(p) || qobject_cast<QComboBox*>(p) ||
          qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QCalendarWidget*>(p) ||
          qobject_cast<QAbstractItemView*>(p) || p->isWindow())
        inner = true;
    if (inner) continue;
    auto* button = qobject_cast<QAbstractButton*>(w);
    if ((button && button->isCheckable()) || qobject_cast<QLineEdit*>(w) ||
        qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
        qobject_cast<QCalendarWidget*>(w))
      inputs << w;
  }
  return inputs;
}

bool isToggle(QWidget* w) {
  auto* button = qobject_cast<QAbstractButton*>(w);
  return button && button->isCheckable();
}

// Where keys typed into the input go: a calendar takes them in its day table.
QWidget* keyTarget(QWidget* input) {
  if (auto* calendar = qobject_cast<QCalendarWidget*>(input))
    return calendar->findChild<QAbstractItemView*>("qt_calendar_calendarview");
  return input;
}

void sendText(QWidget* w, const QString& unit) {
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, unit);
  QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, unit);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

// Types text key by key; QTest names only ASCII keys, so any other character (a surrogate
// pair as one key) goes as a key event carrying its text.
void typeKeys(QWidget* w, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
    const QString unit = text.mid(i, pair ? 2 : 1);
    if (pair) ++i;
    const char16_t c = unit.at(0).unicode();
    if (unit.size() == 1 && c >= 0x20 && c < 0x7F)
      QTest::keyClick(w, char(c));
    else
      sendText(w, unit);
  }
}

// Pastes text with Ctrl+V: a control character cannot be typed, and 10,000 keys per field
// and value would only slow the run; the field takes the paste as it takes any (its length
// limit included).
void paste(QWidget* w, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

// The input's state, for a failure's message.
QString describe(QWidget* input) {
  if (auto* line = qobject_cast<QLineEdit*>(input)) return '"' + line->text().left(40) + '"';
  if (auto* combo = qobject_cast<QComboBox*>(input)) return '"' + combo->currentText() + '"';
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(input)) return '"' + spin->text() + '"';
  if (auto* calendar = qobject_cast<QCalendarWidget*>(input))
    return calendar->selectedDate().toString("dd/MM/yyyy");
  return {};
}

void closePopups(QWidget* input) {
  if (auto* combo = qobject_cast<QComboBox*>(input); combo && combo->view()->isVisible())
    QTest::keyClick(combo->view(), Qt::Key_Escape);
}

// Empties a field as a user does: all selected, then deleted. A lookup is emptied by Delete.
void emptyField(QWidget* input) {
  QWidget* target = keyTarget(input);
  if (qobject_cast<QLineEdit*>(input) || qobject_cast<QAbstractSpinBox*>(input)) {
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Backspace);
  } else if (qobject_cast<LookupChooser*>(input)) {
    QTest::keyClick(target, Qt::Key_Delete);
  }
}

// Presses a check or radio button by the space bar.
void press(QWidget* toggle) {
  toggle->setFocus();
  QTest::keyClick(toggle, Qt::Key_Space);
}

}  // namespace

class TstHostileFilters : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> station_;
  QStringList stored_;

  // What the database holds that a search must never change. The agenda's free slots are
  // created by showing a day and are left out.
  QStringList storedRows() {
    QStringList rows = station_->snapshot();
    for (const char* sql :
         {"select cod_pedido || micro || coalesce(ordem, '') || coalesce(data, '') from pedidos "
          "order by 1",
          "select cod_vale || ':' || cod_representada || ':' || data || ':' || valor from vales "
          "order by cod_vale",
          "select cod_adiantamento || ':' || cod_vendedor || ':' || data || ':' || valor from "
          "adiantamentos order by cod_adiantamento",
          "select data || ':' || compromisso from agenda where compromisso <> '' order by 1"})
      rows << strings(station_->column(sql));
    return rows;
  }

  // The rows the panel lists now, by its column; the agenda's free slots left out.
  QSet<QString> shown(RegisterListPanel& panel, const QString& column) {
    QSet<QString> rows;
    for (const QString& row : listed(panel, column))
      if (!row.isEmpty()) rows << row;
    return rows;
  }

 private slots:
  void initTestCase() {
    station_ = std::make_unique<TestStation>();
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const QString odd = db::QuotedStr(kOdd);
    const QString address =
        QString("%1, %2, %3").arg(odd, db::QuotedStr(kOddCity), db::QuotedStr(kOddState));
    for (const char* table : {"vendedores", "representadas", "transportadoras"}) {
      const QString common = QString(table) == "vendedores"      ? "VENDEDOR COMUM"
                             : QString(table) == "representadas" ? "REPRESENTADA COMUM"
                                                                 : "TRANSPORTADORA COMUM";
      station_->run(QString("insert into %1 (nome, cidade, estado) values ('%2', 'CAMPINAS', "
                            "'SP')")
                        .arg(table, common));
      station_->run(
          QString("insert into %1 (nome, cidade, estado) values (%2)").arg(table, address));
    }
    station_->run(
        "insert into clientes (cod_cliente, nome, fantasia, ramo, cidade, estado, status, tipo, "
        "cod_vendedor) values (1, 'CLIENTE COMUM', 'FANTASIA', 'RAMO', 'CAMPINAS', 'SP', 'ATIVO', "
        "'A', 1)");
    station_->run(
        QString("insert into clientes (cod_cliente, nome, fantasia, ramo, cidade, estado, "
                "status, tipo, cod_vendedor) values (2, %1, %1, %1, %2, %3, 'INATIVO', "
                "'V', 2)")
            .arg(odd, db::QuotedStr(kOddCity), db::QuotedStr(kOddState)));
    station_->run("insert into categorias (nome) values ('CATEGORIA COMUM')");
    station_->run(QString("insert into categorias (nome) values (%1)").arg(odd));
    station_->run(
        "insert into produtos (cod_representada, codigo, descricao, cod_categoria) values (1, "
        "'P1', 'PRODUTO COMUM', 1)");
    station_->run(QString("insert into produtos (cod_representada, codigo, descricao, "
                          "cod_categoria) values (2, %1, %2, 2)")
                      .arg(db::QuotedStr(kOddCode), odd));
    const QString order =
        "insert into pedidos (cod_pedido, micro, cod_cliente, cod_representada, "
        "cod_transportadora, cod_vendedor, data, ordem, num_grupo, num_pedido_grupo, exportado, "
        "faturamento) values (%1, '1', %1, %1, %1, %1, '%2', %3, -1, 0, 'S', 'N')";
    station_->run(order.arg(1).arg(today, "'OC COMUM'"));
    station_->run(order.arg(2).arg(today, odd));
    for (int who : {1, 2}) {
      station_->run(QString("insert into vales (cod_representada, data, valor, obs) values (%1, "
                            "'%2', 10, '')")
                        .arg(who)
                        .arg(today));
      station_->run(QString("insert into adiantamentos (cod_vendedor, data, valor, obs) values "
                            "(%1, '%2', 10, '')")
                        .arg(who)
                        .arg(today));
    }
    station_->run(QString("insert into agenda (data, compromisso, obs) values ('%1 10:00', "
                          "'REUNIAO COMUM', '')")
                      .arg(today));
    station_->run(QString("insert into agenda (data, compromisso, obs) values ('%1 11:00', %2, '')")
                      .arg(today, odd));
    AppObjects& app = station_->app();
    app.clientes()->Abre_Clientes();
    app.vendedores()->Abre_Vendedores();
    app.representadas()->Abre_Representadas();
    app.transportadoras()->Abre_Transportadoras();
    app.categorias()->Abre_Categorias();
    stored_ = storedRows();
  }
  void cleanupTestCase() { station_.reset(); }

  void everyFieldTakesHostileValues_data();
  void everyFieldTakesHostileValues();
  void reportsTakeTheOrdersFilter();
};

void TstHostileFilters::everyFieldTakesHostileValues_data() {
  QTest::addColumn<int>("panelIndex");
  QTest::addColumn<int>("valueIndex");
  const QList<PanelCase> panels = panelCases();
  const QList<Hostile> values = hostileValues();
  for (int p = 0; p < panels.size(); ++p)
    for (int v = 0; v < values.size(); ++v)
      QTest::addRow("%s %s", qPrintable(panels[p].slot), values[v].tag) << p << v;
}

void TstHostileFilters::everyFieldTakesHostileValues() {
  QFETCH(int, panelIndex);
  QFETCH(int, valueIndex);
  const PanelCase pc = panelCases().at(panelIndex);
  const Hostile value = hostileValues().at(valueIndex);
  TestStation& st = *station_;

  auto panel = makePanel<RegisterListPanel>(st.app(), pc.slot);
  QVERIFY(panel);
  panel->activateWindow();
  st.dialogs.clear();
  st.dialogs.unexpected.clear();
  QCOMPARE(shown(*panel, pc.column), QSet<QString>(pc.known.cbegin(), pc.known.cend()));

  QMap<QString, QWidget*> inputs;
  for (QWidget* w : filterInputs(panel.get())) inputs.insert(w->objectName(), w);
  QStringList found = inputs.keys();
  QStringList expected = pc.inputs;
  found.sort();
  expected.sort();
  QCOMPARE(found, expected);

  // What the panel shows at first, to come back to.
  QMap<QString, QString> initialText;
  QMap<QString, bool> initialChecked;
  for (QWidget* w : inputs) {
    if (auto* masked = qobject_cast<MaskedField*>(w))
      initialText[w->objectName()] = masked->digits();
    else if (auto* line = qobject_cast<QLineEdit*>(w))
      initialText[w->objectName()] = line->text();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
      initialText[w->objectName()] = spin->text();
    if (isToggle(w))
      initialChecked[w->objectName()] = qobject_cast<QAbstractButton*>(w)->isChecked();
  }
  const int initialMonth =
      inputs.contains("CbMes") ? qobject_cast<QComboBox*>(inputs["CbMes"])->currentIndex() : -1;
  const QDate initialDay =
      inputs.contains("Calendario")
          ? qobject_cast<QCalendarWidget*>(inputs["Calendario"])->selectedDate()
          : QDate();

  // Every message must be this value's refusal, and only where it has one.
  const auto checkMessages = [&](const QString& where) {
    for (const ScriptedDialogs::Shown& m : st.dialogs.shown) {
      const QString about = QString("%1 / %2 / %3: \"%4\"").arg(pc.slot, where, value.tag, m.text);
      QVERIFY2(!value.refusal.isEmpty(), qPrintable("unexpected message, " + about));
      QVERIFY2(m.text == value.refusal, qPrintable("not the refusal, " + about));
    }
    QVERIFY2(st.dialogs.unexpected.isEmpty(), qPrintable(st.dialogs.unexpected.join('\n')));
    st.dialogs.shown.clear();
  };

  // Types or pastes the value into an input and searches with Enter.
  const auto enterValue = [&](QWidget* input) {
    const QString name = input->objectName();
    if (pc.modeOf.contains(name)) press(inputs[pc.modeOf[name]]);
    QVERIFY2(input->isVisible(), qPrintable(name));
    QWidget* target = keyTarget(input);
    target->setFocus();
    emptyField(input);
    st.dialogs.shown.clear();  // emptying may already refuse what another input holds
    if (value.paste)
      paste(target, value.text);
    else
      typeKeys(target, value.text);
    closePopups(input);
    QTest::keyClick(target, Qt::Key_Return);
    closePopups(input);
    // A text search holding a character the database cannot hold says so.
    auto* line = qobject_cast<QLineEdit*>(input);
    if (line && pc.oddValues.contains(name) && !value.offending.isEmpty() &&
        line->text().contains(value.offending))
      QVERIFY2(!st.dialogs.shown.isEmpty(), qPrintable(name + ": searched without a refusal"));
    checkMessages(name + " " + describe(input));
  };
  // Puts back what the input showed at first: a text retyped, a lookup emptied by Delete;
  // the month and the day of the agenda are put back by the program.
  const auto restore = [&](QWidget* input) {
    const QString name = input->objectName();
    if (name == "CbMes") qobject_cast<QComboBox*>(input)->setCurrentIndex(initialMonth);
    if (name == "Calendario") qobject_cast<QCalendarWidget*>(input)->setSelectedDate(initialDay);
    emptyField(input);
    if (initialText.contains(name)) typeKeys(keyTarget(input), initialText[name]);
  };

  // Each input alone.
  for (QWidget* input : inputs) {
    if (isToggle(input)) continue;
    const QString name = input->objectName();
    enterValue(input);
    if (QTest::currentTestFailed()) return;

    // A quote, '%' or '_' typed finds the row holding it; a quote finds only such rows.
    auto* line = qobject_cast<QLineEdit*>(input);
    if (!value.literal.isEmpty() && pc.oddValues.contains(name) && line) {
      const QString searched = value.literal.left(line->maxLength());
      if (pc.oddValues[name].contains(searched)) {
        const QSet<QString> rows = shown(*panel, pc.column);
        QVERIFY2(rows.contains(kOdd),
                 qPrintable(name + ": " + QStringList(rows.values()).join(", ")));
        if (value.literal == "'") QCOMPARE(rows, QSet<QString>{kOdd});
      }
    }
    restore(input);
    st.dialogs.shown.clear();
  }

  // Every input holding the value at once.
  for (QWidget* input : inputs) {
    if (isToggle(input)) continue;
    enterValue(input);
    if (QTest::currentTestFailed()) return;
  }

  // The search options changed while every field holds the value.
  for (QWidget* toggle : inputs) {
    if (!isToggle(toggle)) continue;
    press(toggle);
    checkMessages(toggle->objectName());
    if (QTest::currentTestFailed()) return;
  }
  for (QWidget* toggle : inputs) {
    auto* button = qobject_cast<QAbstractButton*>(toggle);
    if (button && button->isCheckable() &&
        button->isChecked() != initialChecked[toggle->objectName()] &&
        (initialChecked[toggle->objectName()] || !button->autoExclusive()))
      press(toggle);
  }
  checkMessages("options restored");

  // Back to what the panel showed: a normal search lists the known rows.
  QWidget* last = nullptr;
  for (QWidget* input : inputs) {
    if (isToggle(input)) continue;
    restore(input);
    if (qobject_cast<QLineEdit*>(input) && input->isVisible()) last = input;
  }
  st.dialogs.shown.clear();  // a field emptied while another still held the refused value
  if (pc.searchButton.isEmpty()) {
    QVERIFY(last);
    QTest::keyClick(last, Qt::Key_Return);
  } else {
    click(panel.get(), pc.searchButton);
  }
  QVERIFY2(st.dialogs.texts().isEmpty(), qPrintable(st.dialogs.texts().join('\n')));
  QCOMPARE(shown(*panel, pc.column), QSet<QString>(pc.known.cbegin(), pc.known.cend()));
  QCOMPARE(storedRows(), stored_);
}

// The commission and history reports select their orders with the list's filter and values:
// a quote, '%', '_' and typographic punctuation typed there reach them as they reach the list.
void TstHostileFilters::reportsTakeTheOrdersFilter() {
  TestStation& st = *station_;
  auto panel = makePanel<RegisterListPanel>(st.app(), "FrPedidos");
  QVERIFY(panel);
  auto* ordem = child<QLineEdit>(panel.get(), "EdOrdem");
  auto* micro = child<QLineEdit>(panel.get(), "EdMicro");
  typeKeys(micro, "%");
  QTest::keyClick(micro, Qt::Key_Return);
  typeKeys(ordem, QString::fromUtf8("O’BRIEN 5%_X"));
  QTest::keyClick(ordem, Qt::Key_Return);
  QCOMPARE(shown(*panel, "ordem"), QSet<QString>{kOdd});
  st.dialogs.clear();
  for (const char* button :
       {"BtTotal_Comissoes", "BtTotal_Com_Det", "BtComissoes_Vend", "BtHistorico"}) {
    const int before = st.dialogs.previews;
    click(panel.get(), button);
    QVERIFY2(st.dialogs.texts().isEmpty(), qPrintable(st.dialogs.texts().join('\n')));
    QVERIFY2(st.dialogs.previews == before + 1, button);
  }
  QCOMPARE(storedRows(), stored_);
}

int main(int argc, char** argv) {
  OrdaloApplication app(argc, argv);
  QTEST_SET_MAIN_SOURCE_PATH
  TstHostileFilters t;
  return QTest::qExec(&t, argc, argv);
}
#include "tst_hostile_filters.moc"
