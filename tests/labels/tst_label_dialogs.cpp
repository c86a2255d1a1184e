// The label sheet dialog and the start-position dialog on a started station, typed from the
// keyboard: the sheet types, the keys a number field takes, what leaving a field does, the
// checks, the file written, the sample sheet.
#include <QAction>
#include <QApplication>
#include <QSpinBox>
#include <QTest>

#include "labels/LabelSheet.h"
#include "labels/TFOpcoes_Etiquetas.h"
#include "labels/TFconfig_imp_etiquetas.h"
#include "support/FormDriving.h"
#include "support/StationFixture.h"
#include "support/TestStation.h"
#include "ui/ChoiceList.h"

using namespace testsupport;

namespace {

// Drives the two label dialogs with key presses and clicks, and compares the fields, the messages,
// the previews and the sheet file with what is expected. Each test gets its own station and a
// known twelve-line sheet file. The sheet tests open the dialog through the main window's menu and
// run their step while it is modal, then read the file or the recorded dialogs after it closes.
// The start-position test needs no menu: it asks the dialog directly and looks at the value
// returned.
const QString kNone = "A configuração das etiquetas deve ter pelo menos uma coluna e uma linha.";
const QString kMany = "Não é possível gerar folhas com mais de 48 etiquetas.";

// Keys go to whichever widget has the focus, as from a real keyboard, so a dialog must be the
// active window with a focused field before this is called.
void keys(const QString& typed) { QTest::keyClicks(QApplication::focusWidget(), typed); }
void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
// Gives an empty string when nothing has the focus, so a comparison with a field name fails
// instead of reading a null pointer.
QString focused() {
  QWidget* w = QApplication::focusWidget();
  return w ? w->objectName() : QString();
}

}  // namespace

class TstLabelDialogs : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> station_;

  // File names are appended straight to this value, so it has to end with a separator.
  QString dataFolder() { return station_->app().station().dataFolder; }
  QStringList sheetLines() { return fileLines(dataFolder() + "etiquetas.ini"); }
  void writeSheet(const QStringList& lines) {
    // A failed QVERIFY leaves this helper alone: the test is marked as failed, but its caller goes
    // on.
    QVERIFY(labels::writeSheetLines(dataFolder(), lines));
  }

  // Opens "Configurar Etiquetas" from the main window's menu and runs `step` in it.
  bool inSheetDialog(const std::function<void(TFOpcoes_Etiquetas*)>& step) {
    // A missing menu action gives false, which the QVERIFY around each call turns into a failure.
    auto* action = station_->app().principal()->findChild<QAction*>("ConfigurarEtiquetas1");
    if (!action) return false;
    return whileModal<TFOpcoes_Etiquetas>([action] { action->trigger(); },
                                          [&step](TFOpcoes_Etiquetas* d) {
                                            // Without an active window QApplication::focusWidget()
                                            // may not be a field of this dialog, and the typed
                                            // keys would miss it.
                                            QApplication::setActiveWindow(d);
                                            step(d);
                                          });
  }

 private slots:
  // Runs before each test and each data row, so a sheet saved by one case is not seen by the next.
  // By position from 0, the lines hold the type (2 is Outra), width, height, columns, column
  // spacing and rows; the last is the font.
  void init() {
    station_ = std::make_unique<TestStation>();
    writeSheet(
        {"2", "100,00", "150,00", "2", "3,00", "4", "0,00", "5,00", "5,00", "6,00", "6,00", "8"});
  }
  void cleanup() { station_.reset(); }

  // Carta and A4 put their own size in the disabled fields; Outra keeps the values and lets
  // them be typed.
  void sheetTypes() {
    QVERIFY(inSheetDialog([](TFOpcoes_Etiquetas* d) {
      QCOMPARE(d->windowTitle(), QString("Configurações das Etiquetas"));
      QCOMPARE(focused(), QString("EdTipo_Folha"));
      auto* type = child<ChoiceList>(d, "EdTipo_Folha");
      auto* width = child<QLineEdit>(d, "EdLargura");
      auto* height = child<QLineEdit>(d, "EdAltura");
      QCOMPARE(type->currentText(), QString("Outra"));
      QCOMPARE(width->text(), QString("100,00"));
      QCOMPARE(height->text(), QString("150,00"));
      QVERIFY(width->isEnabled() && height->isEnabled());
      QCOMPARE(text(d, "EdEspaco_Col"), QString("3,00"));
      QCOMPARE(text(d, "EdFonte"), QString("8"));

      // The list runs A4, Carta, Outra, so one step up from Outra gives Carta.
      key(Qt::Key_Up);
      QCOMPARE(type->currentText(), QString("Carta (216 x 279 mm)"));
      QCOMPARE(width->text(), QString("216,00"));
      QCOMPARE(height->text(), QString("279,00"));
      QVERIFY(!width->isEnabled() && !height->isEnabled());
      key(Qt::Key_Down);
      // Going back to Outra unlocks the fields but does not bring back 100,00: Carta's width stays
      // as the starting value.
      QCOMPARE(width->text(), QString("216,00"));
      QVERIFY(width->isEnabled() && height->isEnabled());
      type->setCurrentIndex(0);
      QCOMPARE(width->text(), QString("210,00"));
      QCOMPARE(height->text(), QString("297,00"));
      QVERIFY(!width->isEnabled());
      key(Qt::Key_Escape);
      QVERIFY(!d->isVisible());
    }));
    // Closed without saving.
    QCOMPARE(sheetLines().value(0), QString("2"));
  }

  // Only digits, the point and the comma go in; leaving a field whose text is no number of
  // its kind puts 0,00, 0 or 10 in it.
  void typingAndLeaving_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("left");
    // A decimal comma is a permitted key in a whole-number field, so 2,5 stays visible while
    // typing and turns into 0 on leaving.
    QTest::newRow("columns 2,5") << "EdColunas"
                                 << "2,5"
                                 << "2,5"
                                 << "0";
    QTest::newRow("letters dropped") << "EdEspaco_Col"
                                     << "a1b,2-"
                                     << "1,2"
                                     << "1,2";
    QTest::newRow("decimal with two commas") << "EdSuperior"
                                             << "1,2,3"
                                             << "1,2,3"
                                             << "0,00";
    QTest::newRow("decimal left empty") << "EdDireita"
                                        << ""
                                        << ""
                                        << "0,00";
    // The point is accepted as a thousands separator and the text is kept as typed, not
    // reformatted to two decimals.
    QTest::newRow("thousands") << "EdLargura"
                               << "1.234,5"
                               << "1.234,5"
                               << "1.234,5";
    QTest::newRow("rows") << "EdLinhas"
                          << "x7"
                          << "7"
                          << "7";
    QTest::newRow("rows 7.0") << "EdLinhas"
                              << "7.0"
                              << "7.0"
                              << "0";
    QTest::newRow("font left empty") << "EdFonte"
                                     << ""
                                     << ""
                                     << "10";
  }
  void typingAndLeaving() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, left);
    QVERIFY(inSheetDialog([&](TFOpcoes_Etiquetas* d) {
      auto* edit = child<QLineEdit>(d, field);
      edit->setFocus(Qt::TabFocusReason);
      edit->clear();
      keys(typed);
      QCOMPARE(edit->text(), shown);
      // The correction happens when the field loses the focus, so the text is compared once before
      // this key and once after it.
      key(Qt::Key_Return);  // moves on
      QVERIFY(focused() != field);
      QCOMPARE(edit->text(), left);
    }));
  }

  // Rows × columns of 1 to 48 is saved and closes the dialog; none or more than 48 is refused
  // with its message, the focus on the columns and the file as it was.
  void checks_data() {
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("message");
    // 6 x 8 = 48 is the largest sheet accepted; 7 x 7 = 49 is just over it.
    QTest::newRow("6 x 8") << "6"
                           << "8" << QString();
    QTest::newRow("7 x 7") << "7"
                           << "7" << kMany;
    QTest::newRow("no rows") << "0"
                             << "3" << kNone;
    QTest::newRow("2,5 columns") << "4"
                                 << "2,5" << kNone;
  }
  void checks() {
    QFETCH(QString, rows);
    QFETCH(QString, columns);
    QFETCH(QString, message);
    const QStringList before = sheetLines();
    // Both buttons make the same checks. The dialog is opened anew for each, while the station
    // stays the same, so its recorded messages and preview count are reset first.
    for (const char* button : {"BtVisualizar", "BtAlterar"}) {
      station_->dialogs.clear();
      station_->dialogs.previews = 0;
      bool open = true;
      QVERIFY(inSheetDialog([&](TFOpcoes_Etiquetas* d) {
        type(d, "EdLinhas", rows);
        type(d, "EdColunas", columns);
        click(d, button);
        open = d->isVisible();
        if (!message.isEmpty()) QCOMPARE(focused(), QString("EdColunas"));
      }));
      QCOMPARE(station_->dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
      QCOMPARE(station_->dialogs.previews,
               message.isEmpty() && QString(button) == "BtVisualizar" ? 1 : 0);
      // An accepted sheet leaves the dialog open after a preview and closes it after a save; a
      // refused one stays open with either button.
      QCOMPARE(open, message.isEmpty() ? QString(button) == "BtVisualizar" : true);
    }
    QStringList after = before;
    if (message.isEmpty()) {
      // For 6 x 8, position 3 becomes 8 and position 5 becomes 6; the other ten lines must come
      // back unchanged.
      after[3] = columns;
      after[5] = rows;
    }
    QCOMPARE(sheetLines(), after);
  }

  // The whole dialog from the keyboard: the sheet type, every field, the sample sheet and the
  // save. The sample sheet holds rows × columns sample addresses in code order.
  void keyboardOnly() {
    QVERIFY(inSheetDialog([](TFOpcoes_Etiquetas* d) {
      // Two steps up reach A4 and two down return to Outra, which leaves width and height enabled
      // for typing.
      key(Qt::Key_Up);
      key(Qt::Key_Up);  // A4
      key(Qt::Key_Down);
      key(Qt::Key_Down);  // Outra
      key(Qt::Key_Return);
      // These eleven values follow the tab order, which is also the order of the file after its
      // type line. Nothing is cleared first: the typed text replaces what each field held.
      for (const char* value : {"200", "280", "2", "2,5", "4", "0", "10", "10", "5", "5", "9"}) {
        keys(value);
        key(Qt::Key_Return);
      }
      QCOMPARE(focused(), QString("BtVisualizar"));
      key(Qt::Key_Return);
      QVERIFY(d->isVisible());
      key(Qt::Key_Tab);
      QCOMPARE(focused(), QString("BtAlterar"));
      key(Qt::Key_Return);
      QVERIFY(!d->isVisible());
    }));
    QCOMPARE(station_->dialogs.previews, 1);
    const print::PageModel& sample = station_->dialogs.lastPreview;
    QCOMPARE(sample.pageCount(), 1);
    QCOMPARE(sample.pages[0].size, QSizeF(200, 280));
    const QStringList names = sample.pages[0].textsOf("QrNome");
    // 2 columns x 4 rows = 8 labels, so the last one is the address with code 8.
    QCOMPARE(names.size(), 8);
    QCOMPARE(names.first(),
             station_->scalar("select nome from etiquetas where cod = 1").toString());
    QCOMPARE(names.last(), station_->scalar("select nome from etiquetas where cod = 8").toString());
    QCOMPARE(sheetLines(),
             (QStringList{"2", "200", "280", "2", "2,5", "4", "0", "10", "10", "5", "5", "9"}));
  }

  // A damaged file is said so; the dialog shows the standard sheet, which may be saved over it.
  void damagedFile() {
    // Two lines, one of them not a number, cannot make a sheet; the standard width of 210,00 and 3
    // columns appear instead.
    writeSheet({"0", "abc"});
    QVERIFY(inSheetDialog([](TFOpcoes_Etiquetas* d) {
      QCOMPARE(text(d, "EdLargura"), QString("210,00"));
      QCOMPARE(text(d, "EdColunas"), QString("3"));
    }));
    QCOMPARE(station_->dialogs.shown.size(), 1);
    QCOMPARE(station_->dialogs.shown[0].title, QString("Erro"));
    QVERIFY(station_->dialogs.shown[0].text.contains("etiquetas.ini"));
  }

  // The start position: from 1 each time, 1 to 1100, Enter to confirm, Escape to cancel.
  void startPosition() {
    QWidget owner;
    TFconfig_imp_etiquetas& ask = TFconfig_imp_etiquetas::of(&owner);
    // The same owner gets the same dialog object, so a position left from an earlier question
    // could show up again.
    QCOMPARE(&TFconfig_imp_etiquetas::of(&owner), &ask);
    std::optional<int> chosen;
    // Pergunta_Posicao returns when the dialog closes, so chosen holds the answer of the latest
    // run.
    const auto run = [&](const std::function<void(TFconfig_imp_etiquetas*)>& step) {
      QVERIFY(whileModal<TFconfig_imp_etiquetas>([&] { chosen = ask.Pergunta_Posicao(); },
                                                 [&step](TFconfig_imp_etiquetas* d) {
                                                   QApplication::setActiveWindow(d);
                                                   step(d);
                                                 }));
    };
    run([](TFconfig_imp_etiquetas* d) {
      QCOMPARE(d->windowTitle(), QString("Imprimir Etiquetas"));
      QCOMPARE(focused(), QString("EdPosicao"));
      keys("5");
      key(Qt::Key_Return);
      QCOMPARE(focused(), QString("BtImprimir"));
      key(Qt::Key_Return);
    });
    // -1 lies outside 1 to 1100, so a cancelled question cannot pass for a position.
    QCOMPARE(chosen.value_or(-1), 5);
    run([](TFconfig_imp_etiquetas* d) {
      // The previous run confirmed 5, so a 1 here proves that the value is reset at each opening.
      QCOMPARE(d->findChild<QSpinBox*>("EdPosicao")->value(), 1);
      keys("5000");
      // The spin box refuses the fourth digit, because 5000 is over the maximum of 1100, and 500
      // remains.
      QCOMPARE(d->findChild<QSpinBox*>("EdPosicao")->value(), 500);
      key(Qt::Key_Escape);
    });
    QVERIFY(!chosen);
    run([](TFconfig_imp_etiquetas*) {
      keys("1100");
      // The first Return moves to the print button and the second one presses it.
      key(Qt::Key_Return);
      key(Qt::Key_Return);
    });
    QCOMPARE(chosen.value_or(-1), 1100);
  }
};

QTEST_MAIN(TstLabelDialogs)
#include "tst_label_dialogs.moc"
