// The about box: the contact lines and version it shows, and the page and e-mail it hands to
// the shell, by click and by key.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "about/TFSobre.h"
#include "app/TFPrincipal.h"
#include "db/Station.h"
#include "support/FormDriving.h"
#include "support/ScriptedShell.h"
#include "support/TestStation.h"

using namespace testsupport;

namespace {

// Builds the box from a hand-made Station, or opens it through the main menu's action, and then
// reads its labels by object name. The contact lines are matched by position, so the order of the
// strings in a list decides which label shows which text. The link test keeps a ScriptedShell
// alive while it clicks and types, and reads the opened addresses back from it in order.
Station stationWith(const QStringList& contact) {
  Station s;
  s.contactLines = contact;
  return s;
}

// A label that is missing gives a placeholder with its name instead of a null dereference. The
// placeholder also differs from an empty string, so a check for an empty label cannot pass because
// the label is gone.
QString label(QWidget& box, const QString& name) {
  auto* l = box.findChild<QLabel*>(name);
  return l ? l->text() : QString("<no %1>").arg(name);
}

}  // namespace

class TstAbout : public QObject {
  Q_OBJECT

 private slots:
  void texts_data() {
    QTest::addColumn<QStringList>("contact");
    QTest::addColumn<QString>("phone");
    // The two rows differ in what the seventh entry does to the telephone label: a number is
    // joined to the third entry with " - ", while three blanks count as no number and leave no
    // dangling dash.
    QTest::newRow("second telephone")
        << QStringList{"Suporte",    "Empresa X", "(51) 1111-2222", "www.x.com.br",
                       "a@x.com.br", "barra",     "(51) 9999-0000"}
        << "(51) 1111-2222 - (51) 9999-0000";
    QTest::newRow("blank second telephone")
        << QStringList{"Suporte", "Empresa X", "(51) 1111-2222", "www.x.com.br", "a@x.com.br",
                       "barra",   "   "}
        << "(51) 1111-2222";
  }
  void texts() {
    QFETCH(QStringList, contact);
    QFETCH(QString, phone);
    const Station station = stationWith(contact);
    TFSobre box(station);
    QCOMPARE(box.windowTitle(), QString("Sobre o Ordalo"));
    QCOMPARE(label(box, "lbtitulo"), QString("Suporte"));
    QVERIFY(box.findChild<QLabel*>("lbtitulo")->font().bold());
    QCOMPARE(label(box, "lbempresa"), QString("Empresa X"));
    QCOMPARE(label(box, "lbfone"), phone);
    QCOMPARE(label(box, "lbpagina"), QString("www.x.com.br"));
    QCOMPARE(label(box, "lbmail"), QString("a@x.com.br"));
    QCOMPARE(label(box, "lbversao"), QString("1.13.00"));
    QVERIFY(!box.findChild<QLabel*>("Imagem")->pixmap().isNull());
  }

  // A contact file shorter than seven lines leaves the missing lines empty.
  void shortContactFile() {
    const Station station = stationWith({"Suporte", "Empresa X", "(51) 1111-2222"});
    TFSobre box(station);
    QCOMPARE(label(box, "lbfone"), QString("(51) 1111-2222"));
    QCOMPARE(label(box, "lbpagina"), QString());
  }

  void linksOpenByClickAndByKey() {
    ScriptedShell shell;
    const Station station = stationWith(
        {"Suporte", "Empresa X", "(51) 1111-2222", "www.x.com.br", "a@x.com.br", "barra", ""});
    TFSobre box(station);
    box.show();
    // The clicks go to a window on screen, so the test waits for it to be exposed before sending
    // them.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(box.findChild<QLabel*>("lbpagina"), Qt::LeftButton);
    QTest::mouseClick(box.findChild<QLabel*>("lbmail"), Qt::LeftButton);
    auto* mail = box.findChild<QLabel*>("lbmail");
    // Focus is given by hand so that the label takes the key as it would from a user tabbing to
    // it. Return is tried on one link and Space on the other.
    mail->setFocus();
    QTest::keyClick(mail, Qt::Key_Return);
    auto* page = box.findChild<QLabel*>("lbpagina");
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Space);
    // Two clicks first, page then mail, followed by Return on the mail and Space on the page. The
    // prefixes are added by the box, as the contact lines hold the bare addresses.
    QCOMPARE(shell.opened, QStringList({"http://www.x.com.br", "mailto:a@x.com.br",
                                        "mailto:a@x.com.br", "http://www.x.com.br"}));
    // Opening a link must leave the box open; only Escape closes it here.
    QVERIFY(box.isVisible());
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(!box.isVisible());
  }

  // From the main menu, the box of the station's contact lines; Enter presses "Ok". The box
  // is made once and shown again.
  void fromTheMenu() {
    TestStation station;
    auto* action = station.app().principal()->findChild<QAction*>("SobreOrdalo1");
    QVERIFY(action);
    QDialog* first = nullptr;
    for (int showing = 0; showing < 2; ++showing) {
      // Filled inside the callback and compared after it, since a failed check in the lambda
      // leaves only the lambda.
      QString title, company;
      const bool shown = whileModal<QDialog>([&] { action->trigger(); },
                                             [&](QDialog* box) {
                                               // Set on the first showing, so the comparison below
                                               // says something only on the second, where a newly
                                               // built box would have another address.
                                               if (!first) first = box;
                                               QCOMPARE(box, first);
                                               title = box->windowTitle();
                                               company = label(*box, "lbempresa");
                                               QTest::keyClick(box->findChild<QPushButton*>("BtOk"),
                                                               Qt::Key_Return);
                                               QVERIFY(!box->isVisible());
                                             });
      QVERIFY(shown);
      QCOMPARE(title, QString("Sobre o Ordalo"));
      QCOMPARE(company, QString("Ordalo Sistemas Ltda."));
    }
    // Showing the box twice must not have raised a message on the way.
    QVERIFY(station.dialogs.texts().isEmpty());
  }
};

QTEST_MAIN(TstAbout)
#include "tst_about.moc"
