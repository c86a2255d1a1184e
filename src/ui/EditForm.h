#pragma once

#include <QDialog>
#include <QPointer>
#include <QVector>
#include <utility>

#include "db/DataModule.h"

struct Station;
namespace db {
class RowChanged;
}
class LookupChooser;
class QAbstractButton;
class TextField;

// The modal edit form of a register, in the mode its opener set before showing it; the
// confirm button Btconfirma reads "&Inserir", "&Alterar" or "&Ok" accordingly. Fields are bound to
// their table columns, so loading a record, clearing and writing are done here once; a form adds
// its checks (validate) and its success message.
class EditForm : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Insert, Alter, View };
  // The confirm button's caption in each mode.
  static QString captionOf(Mode mode);

  EditForm(const Station& station, db::DataModule& module, QWidget* parent = nullptr);

  // Key of the record shown; -1 while inserting.
  int Codigo_Atual() const { return codigoAtual_; }
  void setCodigo_Atual(int key) { codigoAtual_ = key; }
  // Opened by another edit form's new or alter button.
  bool Externo() const { return externo_; }
  void setExterno(bool externo) { externo_ = externo; }
  // A confirm passed its checks during this showing.
  bool Gravou() const { return gravou_; }

  void setMode(Mode mode);
  Mode mode() const { return mode_; }
  bool inserting() const { return mode_ == Mode::Insert; }
  bool viewing() const { return mode_ == Mode::View; }

  // The key the last write of this showing returned; -1 when none.
  int savedKey() const { return savedKey_; }

  // Fills every bound field from `values` (by column, any case) and sets Externo and
  // Codigo_Atual. A form with fields no binding covers loads them in its override. An
  // alteration is saved only while the stored row still holds these values.
  virtual void Carrega_Campos(bool externo, int key, const db::Values& values);
  // Clears the form for a new record: empty fields, city and state defaults, Codigo_Atual -1,
  // focus on the first field.
  virtual void Limpa_Campos();
  // The bound fields' values, by column (an override adds the unbound ones).
  virtual db::Values fieldValues() const;

  // Binds a field (TextField, MaskedField, NumberField, LookupChooser) to a column.
  void bind(QWidget* field, const QString& column);

  // Prepares the form each time its opener shows it (a form with its own way overrides it).
  virtual void FormShow();
  void BtconfirmaClick();
  void BtVoltarClick() { reject(); }

  db::DataModule& dataModule() const { return module_; }
  const Station& station() const { return station_; }

 protected:
  // Called by each form after setupUi: its buttons, first field and address defaults.
  void setUpForm(QAbstractButton* confirm, QAbstractButton* cancel, QWidget* firstField,
                 TextField* city = nullptr, TextField* state = nullptr);
  // The form's checks as a chain of TFUtil::Mensagem; true when all passed.
  virtual bool validate() { return true; }
  virtual QString successMessage() const = 0;
  // Called right after the write of a confirm, before the form closes or clears; `key` is
  // the key the write returned.
  virtual void written(int key, bool alter) {
    Q_UNUSED(key);
    Q_UNUSED(alter);
  }
  // Tells that another station changed or deleted the record since it was loaded (nothing
  // was written) and, when it was changed, asks whether to load it again as stored; true
  // when the user chose to. Without that the typed values stay.
  bool reloadAfterChange(const db::RowChanged& change);

  void showEvent(QShowEvent* event) override;

 private:
  const Station& station_;
  db::DataModule& module_;
  Mode mode_ = Mode::Insert;
  int codigoAtual_ = -1;
  bool externo_ = false;
  bool gravou_ = false;
  QAbstractButton* confirm_ = nullptr;
  QWidget* first_ = nullptr;
  TextField* city_ = nullptr;
  TextField* state_ = nullptr;
  QVector<std::pair<QWidget*, QString>> fields_;
  int savedKey_ = -1;
  db::Values loaded_;  // the record as it was loaded for alteration
};

// On a notebook station, disables the server-only buttons of `window`.
void applyNotebookRule(const Station& station, QWidget* window);

// The new and alter buttons beside a lookup of an edit form. New opens `target` to insert
// and then selects the saved record (the key its write returned, else the register's
// newest key), or the previous choice when cancelled. Alter does nothing with the lookup
// empty; otherwise it opens `target` on the chosen record (view only on a notebook) and
// selects it again afterwards, so a changed name shows. Both show the form modally and
// give the focus back to the lookup.
void openFormToInsert(EditForm& target, LookupChooser& lookup);
void openFormToAlter(EditForm& target, LookupChooser& lookup, bool externo);
