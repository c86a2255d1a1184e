// The one dialog seam: the real preview asks its file name, printer and errors through the
// service in use, so a scripted service answers for them in its one queue.

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "print/PageModelBuilder.h"
#include "print/PreviewDialog.h"
#include "print/Report.h"
#include "support/ScriptedDialogs.h"
#include "ui/QtTranslations.h"

using testsupport::ScriptedDialogs;

namespace {

std::shared_ptr<print::PageModelBuilder> onePage() {
  print::PageModel model;
  model.pages.resize(1);
  return std::make_shared<print::PageModelBuilder>(std::move(model));
}

// Shows the real preview through the Qt service, clicks `button` in it once it shows, then
// closes it.
void clickInRealPreview(const char* button) {
  QTimer::singleShot(0, [button] {
    auto* preview = qobject_cast<print::PreviewDialog*>(QApplication::activeModalWidget());
    if (!preview) {
      QTest::qFail("the preview did not show", __FILE__, __LINE__);
      return;
    }
    QTest::mouseClick(preview->findChild<QPushButton*>(button), Qt::LeftButton);
    preview->reject();
  });
  QtDialogService().preview(onePage(), nullptr);
}

}  // namespace

class TstDialogService : public QObject {
  Q_OBJECT
 private slots:
  void previewSavesUnderTheScriptedFileName() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    dialogs.answers << QString(dir.filePath("relatorio"));
    clickInRealPreview("BtSalvarPdf");
    QCOMPARE(dialogs.asked, QStringList{"Salvar como PDF"});
    QVERIFY(dialogs.answers.isEmpty());
    QVERIFY(QFile::exists(dir.filePath("relatorio.pdf")));  // the extension added
  }

  void closingADialogGivesTheKeyboardBackToItsOpener_data() {
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("parentIsThePanel");
    QTest::newRow("preview asked with the panel under the dialog") << true << true;
    QTest::newRow("preview asked with the dialog itself") << true << false;
    QTest::newRow("question asked with the panel under the dialog") << false << true;
    QTest::newRow("question asked with the dialog itself") << false << false;
  }

  // A preview or a question opened from a dialog over the main window (a report's options, an
  // edit form) and closed by a key: the dialog that opened it is active again with its focus
  // where it was, whatever the caller gave as the parent, and the new window stood over it.
  void closingADialogGivesTheKeyboardBackToItsOpener() {
    QFETCH(bool, preview);
    QFETCH(bool, parentIsThePanel);
    QWidget main;
    QWidget* panel = new QWidget(&main);
    main.resize(400, 300);
    main.show();
    QDialog dialog(&main);
    dialog.setObjectName("options");
    QLineEdit* first = new QLineEdit(&dialog);
    dialog.setModal(true);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    first->setFocus();

    QWidget* shownOver = nullptr;
    QTimer::singleShot(0, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      if (!shown || shown == &dialog) {
        QTest::qFail("nothing showed", __FILE__, __LINE__);
        return;
      }
      shownOver = shown->parentWidget();
      shown->activateWindow();
      QTest::keyClick(shown, Qt::Key_Escape);
      if (shown->isVisible()) shown->close();
    });
    QWidget* parent = parentIsThePanel ? panel : &dialog;
    if (preview)
      QtDialogService().preview(onePage(), parent);
    else
      QtDialogService().message(DialogService::Kind::Confirmation, "Confirme", "Continuar?",
                                DialogService::Buttons::YesNo, parent);
    QCOMPARE(shownOver, static_cast<QWidget*>(&dialog));
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&dialog));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(first));
  }

  void previewPrintsNothingWhenThePrinterChoiceIsCancelled() {
    ScriptedDialogs dialogs;
    dialogs.answers << false;
    clickInRealPreview("BtImprimir");
    QCOMPARE(dialogs.asked, QStringList{"Imprimir"});
    QVERIFY(dialogs.answers.isEmpty());
    QVERIFY(dialogs.shown.isEmpty());
  }

  // Qt's own dialogs (here the file dialog the preview's "Salvar PDF" opens) read Brazilian
  // Portuguese once the program loads Qt's translations.
  void qtDialogsSpeakPortuguese() {
    QVERIFY(installQtTranslations());
    QVERIFY(installQtTranslations());  // once is enough; again does no harm
    QFileDialog dialog(nullptr, "Salvar como PDF");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList labels;
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
      labels << dialog.findChild<QLabel*>(name)->text();
    QCOMPARE(labels, (QStringList{"Procurar em:", "&Nome do arquivo:", "Arquivos do tipo:"}));
    QStringList buttons;
    for (QAbstractButton* b : dialog.findChild<QDialogButtonBox*>("buttonBox")->buttons())
      buttons << b->text();
    QCOMPARE(buttons, (QStringList{"&Salvar", "Cancelar"}));
  }

  void saveDialogOverAnExistingFile_data() {
    QTest::addColumn<bool>("callerAsks");
    QTest::newRow("the dialog asks") << false;
    QTest::newRow("the caller asks") << true;
  }

  // Choosing an existing file in the real save dialog: it asks its own replace question only
  // when the caller has none, so that the user never answers twice.
  void saveDialogOverAnExistingFile() {
    QFETCH(bool, callerAsks);
    QTemporaryDir dir;
    const QString existing = dir.filePath("copia.zip");
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    auto dialogAsked = std::make_shared<bool>(false);
    QTimer::singleShot(0, [existing, dialogAsked] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        QTest::qFail("the save dialog did not show", __FILE__, __LINE__);
        return;
      }
      // A question of the dialog's own shows over it while it accepts; Yes lets it finish.
      QTimer::singleShot(0, [dialogAsked] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          *dialogAsked = true;
          box->button(QMessageBox::Yes)->click();
        }
      });
      dialog->selectFile(existing);
      QMetaObject::invokeMethod(dialog, "accept");
    });
    const QString chosen = QtDialogService().saveFileName(
        "Salvar Cópia de Segurança", dir.path(), "Arquivos de ZIP (*.zip)", nullptr,
        callerAsks ? DialogService::Overwrite::CallerAsks : DialogService::Overwrite::DialogAsks);
    QCoreApplication::processEvents();
    QCOMPARE(chosen, existing);
    QCOMPARE(*dialogAsked, !callerAsks);
  }

  void enterAnswersTheDefault_data() {
    QTest::addColumn<DialogService::Buttons>("buttons");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<DialogService::Button>("answer");
    QTest::newRow("Yes by default")
        << DialogService::Buttons::YesNo << "&Sim" << DialogService::Button::Yes;
    QTest::newRow("No by default")
        << DialogService::Buttons::YesNoDefaultNo << "&Não" << DialogService::Button::No;
  }

  // A real question box: Enter alone presses its default button.
  void enterAnswersTheDefault() {
    QFETCH(DialogService::Buttons, buttons);
    QFETCH(QString, focused);
    QFETCH(DialogService::Button, answer);
    QString defaultText;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      if (box->defaultButton()) defaultText = box->defaultButton()->text();
      QTest::keyClick(box, Qt::Key_Return);
      if (box->isVisible()) box->reject();
    });
    QCOMPARE(QtDialogService().message(DialogService::Kind::Confirmation, "Confirme", "Continuar?",
                                       buttons, nullptr),
             answer);
    QCOMPARE(defaultText, focused);
  }

  // With nothing queued, a scripted question answers its default.
  void scriptedDefaults() {
    ScriptedDialogs dialogs;
    DialogService& service = DialogService::instance();
    using DS = DialogService;
    QCOMPARE(service.message(DS::Kind::Error, "Erro", "x", DS::Buttons::Ok), DS::Button::Ok);
    QCOMPARE(service.message(DS::Kind::Confirmation, "Confirme", "x", DS::Buttons::YesNo),
             DS::Button::Yes);
    QCOMPARE(service.message(DS::Kind::Confirmation, "Confirme", "x", DS::Buttons::YesNoDefaultNo),
             DS::Button::No);
  }

  void anAnswerOfTheWrongKindIsNotUsed() {
    ScriptedDialogs dialogs;
    dialogs.answers << DialogService::Button::No;
    QCOMPARE(DialogService::instance().saveFileName("Salvar", {}, {}), QString());
    QCOMPARE(dialogs.unexpected, QStringList{"Salvar"});
    // The message that follows still gets it.
    QCOMPARE(DialogService::instance().message(DialogService::Kind::Confirmation, "Confirme",
                                               "Continuar?", DialogService::Buttons::YesNo),
             DialogService::Button::No);
  }
};

QTEST_MAIN(TstDialogService)
#include "tst_dialogservice.moc"
