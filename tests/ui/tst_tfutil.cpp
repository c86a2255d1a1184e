// Messages, clearing a form and the keyboard conventions, on an edit form with every kind of
// control, driven by real key events.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "db/LookupList.h"
#include "db/Query.h"
#include "db/WorkingDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/ChoiceList.h"
#include "ui/CnpjField.h"
#include "ui/ControlMark.h"
#include "ui/DateField.h"
#include "ui/LookupChooser.h"
#include "ui/MaskedField.h"
#include "ui/MemoField.h"
#include "ui/NumberField.h"
#include "ui/TFUtil.h"
#include "ui/TextField.h"

namespace {

// An edit form as the registers build them: fields of every kind in tab order, a confirm
// button, a server-only button, a list panel and a second tab page.
class TestForm : public QDialog {
 public:
  // Controls join the tab order as they are added, and the focus rows of keyRules depend on that
  // order, for example edData before edCategoria before edValor. The chooser receives the address
  // of categorias, so the list has to outlive the form.
  explicit TestForm(db::LookupList& categorias) {
    setWindowTitle("Cadastro de Teste");
    auto* layout = new QVBoxLayout(this);
    // The object name is what findChild() and state() use to find a control, so it must match the
    // names in the data tables. Adding to the layout also makes the form the parent and owner of
    // the widget.
    auto add = [&](QWidget* w, const char* name) {
      w->setObjectName(name);
      layout->addWidget(w);
      return w;
    };
    edNome = static_cast<TextField*>(add(new TextField(TextField::CharCase::Upper, 50), "edNome"));
    edCep = static_cast<MaskedField*>(add(new MaskedField, "edCep"));
    edCgc = static_cast<CnpjField*>(add(new CnpjField, "edCgc"));
    edData = static_cast<DateField*>(add(new DateField, "edData"));
    edCategoria = static_cast<LookupChooser*>(add(new LookupChooser, "edCategoria"));
    edCategoria->setLookup(&categorias);
    edValor = static_cast<NumberField*>(add(new NumberField, "edValor"));
    edTipo = static_cast<ChoiceList*>(add(new ChoiceList, "edTipo"));
    edTipo->addChoice("Atacado", "A");
    edTipo->addChoice("Varejo", "V");
    edObs = static_cast<MemoField*>(add(new MemoField, "edObs"));
    ckAtivo = static_cast<QCheckBox*>(add(new QCheckBox("Ativo"), "ckAtivo"));
    rbSim = static_cast<QRadioButton*>(add(new QRadioButton("Sim"), "rbSim"));
    rbNao = static_cast<QRadioButton*>(add(new QRadioButton("Não"), "rbNao"));
    btConfirma = static_cast<QPushButton*>(add(new QPushButton("&Inserir"), "btConfirma"));
    // Clicks are only counted; a test reads the counter to tell whether a key pressed the button.
    connect(btConfirma, &QPushButton::clicked, this, [this] { ++saves; });
    btServidor = static_cast<QPushButton*>(add(new QPushButton("&Novo"), "btServidor"));
    // A push button inside a dialog is auto-default unless told otherwise, which would let Enter
    // pressed in some other field click it.
    btServidor->setAutoDefault(false);
    setMark(btServidor, ControlMark::ServerOnly);
    connect(btServidor, &QPushButton::clicked, this, [this] { ++serverClicks; });
    lbTitulo = static_cast<QLabel*>(add(new QLabel("Título"), "lbTitulo"));
    panel = add(new QWidget, "FrPainel");
    // Only the container carries the mark. The field inside it stays unmarked, which
    // markedControlsKeepTheirOwnKeys checks.
    setMark(panel, ControlMark::Panel);
    auto* panelLayout = new QVBoxLayout(panel);
    edPainel = new TextField(panel);
    edPainel->setObjectName("edPainel");
    panelLayout->addWidget(edPainel);
    auto* tabs = static_cast<QTabWidget*>(add(new QTabWidget, "pgPaginas"));
    // The first tab added becomes the current one, so edPagina2 on the second page starts out
    // hidden. The hidden-page row of the Mensagem test needs that.
    tabs->addTab(new QWidget, "Dados - F1");
    auto* page2 = new QWidget;
    auto* page2Layout = new QVBoxLayout(page2);
    edPagina2 = new TextField(page2);
    edPagina2->setObjectName("edPagina2");
    page2Layout->addWidget(edPagina2);
    tabs->addTab(page2, "Outros - F2");
    pages = tabs;
  }

  // These pointers do not own anything: the widgets belong to the form's widget tree and die with
  // it.
  TextField* edNome;
  MaskedField* edCep;
  CnpjField* edCgc;
  DateField* edData;
  LookupChooser* edCategoria;
  NumberField* edValor;
  ChoiceList* edTipo;
  MemoField* edObs;
  QCheckBox* ckAtivo;
  QRadioButton* rbSim;
  QRadioButton* rbNao;
  QPushButton* btConfirma;
  QPushButton* btServidor;
  QLabel* lbTitulo;
  QWidget* panel;
  TextField* edPainel;
  QTabWidget* pages;
  TextField* edPagina2;
  int saves = 0;
  int serverClicks = 0;
};

// Where a key goes when a user types it: an open list, else the focused control.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // The cast selects the QWidget overload, since a bare nullptr would fit the QWindow one as well.
  QTest::keyClick(static_cast<QWidget*>(nullptr), static_cast<Qt::Key>(key), modifiers);
}

}  // namespace

// The database and the category list are built once and shared by all tests, while each test, and
// each data row, gets its own form. Tests may therefore change the form freely but should leave
// the categories as they are.
class TstTFUtil : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Members are destroyed in reverse order: the form first, then the list it points to, then the
  // database, and last the temporary directory holding the database. Keep this order of
  // declaration.
  std::unique_ptr<db::WorkingDatabase> wdb_;
  std::unique_ptr<db::LookupList> categorias_;
  std::unique_ptr<TestForm> form_;
  // Generated key of each category by name, filled in initTestCase(). Looking up a name that was
  // not inserted yields 0 instead of an error.
  QMap<QString, int> keyOf_;

  // Activation is asynchronous, and focus and key events only reach the form once its window is
  // active, so this comes before any call to focus() or press().
  void showForm() {
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

  // Waits until the application reports the new focus, so that a following press() goes to w. The
  // pointer must not be null.
  void focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), w);
  }

  // The state the key rules change, as "name=value" pairs.
  QMap<QString, QString> state() const {
    // keyRules compares the whole map, so a side effect that a row does not mention fails the test
    // too.
    QMap<QString, QString> s;
    s["window"] = form_->isVisible() ? "open" : "closed";
    if (form_->isVisible()) {
      // The open list of a chooser counts as the chooser.
      QWidget* f = QApplication::focusWidget();
      while (f && f->objectName().isEmpty()) f = f->parentWidget();
      // The loop climbs from an unnamed inner widget to the nearest named ancestor. The value is
      // empty when nothing has the focus or no ancestor has a name.
      s["focus"] = f ? f->objectName() : "";
    }
    s["list"] = form_->edCategoria->isListOpen() || form_->edTipo->isListOpen() ? "open" : "closed";
    // A key of -1 means no choice and is reported as an empty string, which is what a row such as
    // "categoria=" expects.
    s["categoria"] = form_->edCategoria->key() == -1 ? "" : form_->edCategoria->currentText();
    s["nome"] = form_->edNome->text();
    s["tipo"] = form_->edTipo->currentText();
    s["obs"] = form_->edObs->text();
    s["saves"] = QString::number(form_->saves);
    s["server"] = QString::number(form_->serverClicks);
    return s;
  }

 private slots:
  void initTestCase() {
    wdb_ = std::make_unique<db::WorkingDatabase>();
    wdb_->Db.setDatabaseName(testsupport::freshDatabase(dir_.path()));
    db::Query ins(wdb_->Trans_Up,
                  {"insert into categorias (nome) values (:nome) returning cod_categoria"});
    // Inserted out of alphabetical order, so the order of the keys differs from the order by name
    // that the list shows: ALFA, BETA, GAMA.
    for (const char* nome : {"GAMA", "ALFA", "BETA"}) {
      ins.setParam("nome", QString(nome));
      ins.execute();
      // The insert returns the generated key as a one-row result, read here from row 0, column 0.
      keyOf_[nome] = ins.value(0, 0).toInt();
    }
    // The list below reads through another transaction, Trans, which can see these rows only after
    // they are committed.
    wdb_->Trans_Up.commit();
    categorias_ = std::make_unique<db::LookupList>(
        wdb_->Trans, QStringList{"select cod_categoria, nome from categorias order by nome"});
    categorias_->open();
  }

  void init() { form_ = std::make_unique<TestForm>(*categorias_); }
  void cleanup() { form_.reset(); }
  void cleanupTestCase() {
    // The list goes before the database whose transaction it was built on.
    categorias_.reset();
    wdb_.reset();
  }

  void keyRules_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("openList");  // open the chooser's list and highlight the next row
    QTest::addColumn<int>("key");
    // Written as space-separated name=value pairs using the names from state(). An empty string
    // means that nothing may differ.
    QTest::addColumn<QString>("changes");  // what differs from the state before the key
    const int enter = Qt::Key_Return;
    QTest::newRow("Enter in a text field moves on") << "edNome" << false << enter << "focus=edCep";
    QTest::newRow("keypad Enter in a date moves on")
        << "edData" << false << int(Qt::Key_Enter) << "focus=edCategoria";
    QTest::newRow("Enter in a closed lookup moves on")
        << "edCategoria" << false << enter << "focus=edValor";
    // BETA is chosen beforehand and rows are sorted by name, so one Down highlights GAMA. The
    // focus is not listed, so it must stay in edCategoria: this Enter takes the row and does not
    // also move on.
    QTest::newRow("Enter in an open lookup takes the highlighted row")
        << "edCategoria" << true << enter << "categoria=GAMA";
    QTest::newRow("Enter on a check box moves on") << "ckAtivo" << false << enter << "focus=rbSim";
    // The memo starts empty, so one Enter leaves exactly one line break. The focus must not move.
    QTest::newRow("Enter in a memo types a new line") << "edObs" << false << enter << "obs=\n";
    QTest::newRow("Enter on a push button presses it")
        << "btConfirma" << false << enter << "saves=1";
    QTest::newRow("Backspace empties a closed lookup")
        << "edCategoria" << false << int(Qt::Key_Backspace) << "categoria=";
    QTest::newRow("Delete empties a closed lookup")
        << "edCategoria" << false << int(Qt::Key_Delete) << "categoria=";
    // The choice stays BETA although GAMA is highlighted, and the list remains open.
    QTest::newRow("Backspace in an open lookup keeps its choice")
        << "edCategoria" << true << int(Qt::Key_Backspace) << "list=open";
    QTest::newRow("Delete empties a drop-down list")
        << "edTipo" << false << int(Qt::Key_Delete) << "tipo=";
    // The test starts with code A, Atacado, so one Down reaches Varejo.
    QTest::newRow("Enter in an open drop-down list takes its choice")
        << "edTipo" << true << enter << "tipo=Varejo";
    QTest::newRow("Enter in a closed drop-down list moves on")
        << "edTipo" << false << enter << "focus=edObs";
    QTest::newRow("Backspace in a text field edits it")
        << "edNome" << false << int(Qt::Key_Backspace) << "nome=AB";
    QTest::newRow("Escape closes the window unsaved")
        << "edNome" << false << int(Qt::Key_Escape) << "window=closed";
    QTest::newRow("Escape in a closed lookup closes the window")
        << "edCategoria" << false << int(Qt::Key_Escape) << "window=closed";
    // No changes: the list is closed again, the window is still open and the choice is still BETA.
    QTest::newRow("Escape in an open lookup only closes the list")
        << "edCategoria" << true << int(Qt::Key_Escape) << "";
  }
  // Takes a snapshot, applies the row's changes to it, sends the key and compares the result with
  // the real state. One key is thus checked for what it does and for what it leaves alone.
  void keyRules() {
    QFETCH(QString, control);
    QFETCH(bool, openList);
    QFETCH(int, key);
    QFETCH(QString, changes);
    TFUtil::Coloca_KeyDown(form_.get(), form_->edNome);
    showForm();
    // Known starting values, so that clearing, editing or choosing shows up as a difference.
    form_->edNome->setText("ABC");
    form_->edCategoria->setKey(keyOf_["BETA"]);
    form_->edTipo->setCode("A");
    focus(form_->findChild<QWidget*>(control));
    // Taken before the list is opened, so "list" is expected to be closed after the key unless the
    // row says otherwise.
    QMap<QString, QString> expected = state();
    if (openList) {
      press(Qt::Key_Down, Qt::AltModifier);
      QTRY_VERIFY(form_->edCategoria->isListOpen() || form_->edTipo->isListOpen());
      // Goes to the open list and moves the highlight one row below the current choice.
      press(Qt::Key_Down);
    }
    // Splits at the first equals sign: "focus=edCep" sets focus to edCep, and "tipo=" sets tipo to
    // an empty string. Skipping empty parts makes an empty row change nothing.
    for (const QString& change : changes.split(' ', Qt::SkipEmptyParts)) {
      const qsizetype eq = change.indexOf('=');
      expected[change.left(eq)] = change.mid(eq + 1);
    }
    // state() leaves out the focus once the window is closed, so the expected map must not hold it
    // either.
    if (expected["window"] == "closed") expected.remove("focus");

    press(key);

    QCOMPARE(state(), expected);
  }

  void conventionsAreInstalledOnce() {
    TFUtil::Coloca_KeyDown(form_.get(), form_->edNome);
    for (QWidget* w : QList<QWidget*>{form_->edNome, form_->edCategoria, form_->edObs,
                                      form_->btConfirma, form_->lbTitulo})
      QCOMPARE(mark(w), ControlMark::KeyboardConventions);
    // A control that appears later is not picked up by a second installation.
    auto* edNovo = new TextField(form_.get());
    edNovo->setObjectName("edNovo");
    form_->layout()->addWidget(edNovo);
    TFUtil::Coloca_KeyDown(form_.get(), form_->edNome);
    QCOMPARE(mark(edNovo), ControlMark::None);
    showForm();
    focus(edNovo);
    // Enter moves on from a field that has the conventions; here the focus has to stay, which
    // shows that the missing mark also means missing behaviour.
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edNovo);
  }

  void markedControlsKeepTheirOwnKeys_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("serverClicks");
    // A button's own behaviour: Enter presses it when it has the focus.
    QTest::newRow("server-only button, Enter") << "btServidor" << int(Qt::Key_Return) << 1;
    QTest::newRow("server-only button, keypad Enter") << "btServidor" << int(Qt::Key_Enter) << 1;
    QTest::newRow("server-only button, Escape") << "btServidor" << int(Qt::Key_Escape) << 0;
    QTest::newRow("field of a list panel, Enter") << "edPainel" << int(Qt::Key_Return) << 0;
    QTest::newRow("field of a list panel, Escape") << "edPainel" << int(Qt::Key_Escape) << 0;
  }
  // Installing the conventions must leave existing marks in place and skip the content of a panel.
  // Escape is the telling case: from an ordinary field it closes the window, from these controls
  // the window stays open.
  void markedControlsKeepTheirOwnKeys() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, serverClicks);
    TFUtil::Coloca_KeyDown(form_.get(), form_->edNome);
    QCOMPARE(mark(form_->btServidor), ControlMark::ServerOnly);
    QCOMPARE(mark(form_->panel), ControlMark::Panel);
    QCOMPARE(mark(form_->edPainel), ControlMark::None);
    showForm();
    QWidget* w = form_->findChild<QWidget*>(control);
    focus(w);
    press(key);
    QVERIFY(form_->isVisible());
    QCOMPARE(QApplication::focusWidget(), w);
    QCOMPARE(form_->serverClicks, serverClicks);
    QCOMPARE(form_->saves, 0);
  }

  void mensagemWithBlankTextOnlyFocuses_data() {
    QTest::addColumn<bool>("condition");
    QTest::addColumn<QString>("control");
    // The focus starts on edValor, so that name here means the focus did not move.
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("text field") << true << "edNome"
                                << "edNome";
    QTest::newRow("lookup") << true << "edCategoria"
                            << "edCategoria";
    QTest::newRow("drop-down list") << true << "edTipo"
                                    << "edTipo";
    QTest::newRow("memo") << true << "edObs"
                          << "edObs";
    QTest::newRow("date") << true << "edData"
                          << "edData";
    // A field on a hidden page cannot hold the focus, so this row passes only if its page is
    // brought to the front.
    QTest::newRow("field on a hidden tab page") << true << "edPagina2"
                                                << "edPagina2";
    QTest::newRow("check box keeps the focus where it was") << true << "ckAtivo"
                                                            << "edValor";
    QTest::newRow("button keeps the focus where it was") << true << "btConfirma"
                                                         << "edValor";
    QTest::newRow("no control") << true << ""
                                << "edValor";
    QTest::newRow("false condition does nothing") << false << "edNome"
                                                  << "edValor";
  }
  void mensagemWithBlankTextOnlyFocuses() {
    QFETCH(bool, condition);
    QFETCH(QString, control);
    QFETCH(QString, focusAfter);
    testsupport::ScriptedDialogs dialogs;
    showForm();
    focus(form_->edValor);
    QWidget* target = control.isEmpty() ? nullptr : form_->findChild<QWidget*>(control);
    // The return value repeats the condition even when no message is shown. Text made only of
    // spaces counts as blank.
    QCOMPARE(TFUtil::Mensagem(condition, "   ", target, TFUtil::Kind::Information), condition);
    QVERIFY(dialogs.shown.isEmpty());
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focusAfter);
  }

  void mensagemShowsItsKindAndText_data() {
    QTest::addColumn<TFUtil::Kind>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("warning") << TFUtil::Kind::Warning << "Atenção";
    QTest::newRow("error") << TFUtil::Kind::Error << "Erro";
    QTest::newRow("information") << TFUtil::Kind::Information << "Informação";
    QTest::newRow("confirmation") << TFUtil::Kind::Confirmation << "Confirme";
  }
  void mensagemShowsItsKindAndText() {
    QFETCH(TFUtil::Kind, kind);
    QFETCH(QString, title);
    testsupport::ScriptedDialogs dialogs;
    showForm();
    const QString text = "O nome do cliente é obrigatório.";
    // With a false condition the same text must show nothing, so the single dialog counted below
    // comes from the second call.
    QVERIFY(!TFUtil::Mensagem(false, text, form_->edNome, kind));
    QVERIFY(dialogs.shown.isEmpty());
    QVERIFY(TFUtil::Mensagem(true, text, form_->edNome, kind));
    // Checked before the entry is read, because a failed comparison leaves the test and keeps
    // shown[0] from being read on an empty list.
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].title, title);
    QCOMPARE(dialogs.shown[0].text, text);
    QCOMPARE(dialogs.shown[0].kind, kind);
    // Ok is the only button for every kind, Confirmation included.
    QCOMPARE(dialogs.shown[0].buttons, DialogService::Buttons::Ok);
    QTRY_COMPARE(QApplication::focusWidget(), form_->edNome);
  }

  // Gives the inputs a value first, so that an empty result can only come from the clearing. The
  // form is never shown, so clearing must work on hidden controls.
  void limpaCamposEmptiesEveryInput() {
    TestForm& f = *form_;
    f.edNome->setText("JOÃO DA SILVA");
    f.edCep->setText("90010-150");
    f.edCgc->setText("11.222.333/0001-81");
    f.edData->setDate(QDate(2024, 3, 15));
    f.edCategoria->setKey(keyOf_["ALFA"]);
    f.edValor->setValue(12.5);
    f.edTipo->setCode("A");
    f.edObs->setText("linha 1\nlinha 2");
    f.ckAtivo->setChecked(true);
    f.rbSim->setChecked(true);
    f.edPainel->setText("PAINEL");
    f.edPagina2->setText("OUTRA PÁGINA");

    TFUtil::Limpa_Campos(form_.get());

    QCOMPARE(f.edNome->text(), QString());
    // A cleared mask keeps its separator: five blanks, the dash and three blanks, as long as
    // "90010-150".
    QCOMPARE(f.edCep->text(), QString("     -   "));
    QVERIFY(f.edCgc->isBlank());
    QVERIFY(f.edData->isBlank());
    QVERIFY(!f.edData->hasDate());
    QCOMPARE(f.edCategoria->key(), -1);
    QCOMPARE(f.edCategoria->currentText(), QString());
    QCOMPARE(f.edValor->text(), QString());
    QCOMPARE(f.edValor->value(), 0.0);
    QCOMPARE(f.edTipo->currentIndex(), -1);
    QCOMPARE(f.edTipo->currentText(), QString());
    QCOMPARE(f.edObs->text(), QString());
    QVERIFY(!f.ckAtivo->isChecked());
    // Neither button may stay checked, a state the user cannot reach by clicking, since exclusive
    // buttons always keep one checked after the first choice.
    QVERIFY(!f.rbSim->isChecked());
    QVERIFY(!f.rbNao->isChecked());
    // Clearing reaches into the panel and the hidden tab page, unlike the keyboard conventions,
    // which leave the panel's field alone.
    QCOMPARE(f.edPainel->text(), QString());
    QCOMPARE(f.edPagina2->text(), QString());
    // Captions of buttons and labels are not input and have to survive.
    QCOMPARE(f.btConfirma->text(), QString("&Inserir"));
    QCOMPARE(f.lbTitulo->text(), QString("Título"));
    // The radio buttons still exclude each other afterwards.
    f.rbSim->setChecked(true);
    f.rbNao->setChecked(true);
    QVERIFY(!f.rbSim->isChecked());
  }
};

// Supplies a main() that creates the QApplication the widgets need and runs the private slots. The
// moc include after it is required because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstTFUtil)
#include "tst_tfutil.moc"
