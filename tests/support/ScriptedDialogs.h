#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

#include "print/PageModel.h"
#include "ui/DialogService.h"

namespace testsupport {

// A dialog service for tests: records every message and preview, and answers every question
// from one queue in the order asked. A message takes a Button, a file dialog a file name (an
// empty one cancels), the printer and font dialogs a bool. With the queue empty a message
// answers its default (OK, No where No is the default, else Yes), and the other questions
// are cancelled. An
// answer of the wrong kind is not used and is recorded in `unexpected`. Installs itself while
// it lives and puts the previous service back when it goes.
class ScriptedDialogs : public DialogService {
 public:
  struct Shown {
    Kind kind;
    QString title;
    QString text;
    Buttons buttons;
  };
  using Answer = std::variant<Button, QString, bool>;

  ScriptedDialogs();
  ~ScriptedDialogs() override;

  Button message(Kind kind, const QString& title, const QString& text, Buttons buttons,
                 QWidget* parent) override;
  // Lays the report out completely and keeps its pages.
  void preview(std::shared_ptr<print::PageModelBuilder> pages, QWidget* parent) override;
  QString saveFileName(const QString& title, const QString& folder, const QString& filter,
                       QWidget* parent, Overwrite overwrite) override;
  QString openFileName(const QString& title, const QString& folder, const QString& filter,
                       QWidget* parent) override;
  bool choosePrinter(QPrinter& printer, int pageCount, QWidget* parent) override;
  bool chooseFont(QFont& font, QWidget* parent) override;

  QList<Shown> shown;
  QList<Answer> answers;
  // Titles of the file, printer and font dialogs asked, in order.
  QStringList asked;
  // The starting folder (or proposed file) of each file dialog, in order.
  QStringList folders;
  // Who was to ask before replacing a file, for each save dialog, in order.
  QList<Overwrite> overwrites;
  QStringList unexpected;
  // How many reports were previewed, and the pages of the last one.
  int previews = 0;
  print::PageModel lastPreview;

  // Texts of the messages shown, in order.
  QStringList texts() const;
  void clear() {
    shown.clear();
    answers.clear();
    asked.clear();
    folders.clear();
    overwrites.clear();
  }

 private:
  template <typename T>
  T next(const T& otherwise, const QString& question);

  DialogService* previous_;
};

}  // namespace testsupport
