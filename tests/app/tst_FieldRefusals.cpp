// A value the database cannot hold, typed in a register form: the program's own error
// handling shows the refusal naming the field, the cursor goes there and nothing is written.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest/QTest>

#include "registers/TFCad_Categorias.h"
#include "support/FormDriving.h"
#include "support/TestStation.h"

using namespace testsupport;

namespace {

// Types text key by key, as a keyboard with these characters would (QTest's key names are
// ASCII only).
void typeText(QWidget* field, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &press);
    QApplication::sendEvent(field, &release);
  }
}

}  // namespace

class TestFieldRefusals : public QObject {
  Q_OBJECT

 private slots:
  void refusedNameIsShownAndNothingIsWritten();
};

void TestFieldRefusals::refusedNameIsShownAndNothingIsWritten() {
  TestStation station;
  TFCad_Categorias form(station.app().registerContext());
  form.setMode(EditForm::Mode::Insert);
  form.setExterno(false);
  form.show();
  auto* name = child<QLineEdit>(&form, "EdNome");
  QVERIFY(name);

  typeText(name, QString::fromUtf8("tintas 10 €"));
  QCOMPARE(name->text(), QString::fromUtf8("TINTAS 10 €"));
  QTest::ignoreMessage(QtWarningMsg,
                       "Mouse event \"MouseRelease\" not accepted by receiving widget");
  click(&form, "Btconfirma");
  QCOMPARE(station.dialogs.texts(),
           QStringList{QString::fromUtf8(
               "O campo \"nome\" contém o caractere \"€\", que o banco de dados não pode "
               "guardar. Troque-o e tente novamente.")});
  QCOMPARE(station.dialogs.shown[0].kind, DialogService::Kind::Error);
  QVERIFY(!form.Gravou());
  QVERIFY(form.isVisible());
  QCOMPARE(form.focusWidget(), name);
  QCOMPARE(station.scalar("select count(*) from categorias").toInt(), 0);

  // Typographic punctuation is written in its plain form.
  station.dialogs.clear();
  name->clear();
  typeText(name, QString::fromUtf8("d’ávila – “tintas”…"));
  click(&form, "Btconfirma");
  QCOMPARE(station.dialogs.texts(), QStringList{"Categoria cadastrada com sucesso."});
  QVERIFY(form.Gravou());
  QCOMPARE(station.scalar("select nome from categorias").toString(),
           QString::fromUtf8("D'ÁVILA - \"TINTAS\"..."));
}

int runFieldRefusalsTests(int argc, char** argv) {
  TestFieldRefusals t;
  return QTest::qExec(&t, argc, argv);
}
#include "tst_FieldRefusals.moc"
