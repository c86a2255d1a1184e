#pragma once

#include <QString>
#include <QVariantMap>
#include <QVector>

#include "db/DataModule.h"
#include "ui/GridColumn.h"
#include "ui/ListPanel.h"

class EditForm;
class LookupChooser;
class QAbstractButton;
class QLabel;
class QLineEdit;
struct Station;

// The list panel of a register: filter fields, the grid GrProces, the total line and the
// buttons "&Inserir", "&Alterar", "&Excluir" and "E-&Mail". A panel gives its widgets with
// setUpPanel(), its filter fields with the add*Filter() calls, and then only says what
// differs: its filter conditions, its order, its edit form, its reference checks and its
// delete confirmation.
class RegisterListPanel : public ListPanel {
  Q_OBJECT
 public:
  // A row of another table that still refers to the row to be deleted.
  struct ReferenceCheck {
    db::DataModule* module;  // module of the referring table
    QString column;          // its column holding this register's key
    QString message;
  };

  RegisterListPanel(const Station& station, db::DataModule& module, QWidget* parent = nullptr);

  void inicializa() override { refresh(); }
  ListGrid* grid() const override { return grid_; }

  // Builds the filter and the order and refreshes the list (each panel's Atualiza_...).
  void refresh();
  // The count shown in the total line.
  int total() const { return total_; }
  // The filter and the order of the last refresh.
  const QString& filter() const { return filter_; }
  const QString& order() const { return order_; }

  bool listEmpty() const { return module_.listEmpty(); }
  db::DataModule& dataModule() const { return module_; }
  const Station& station() const { return station_; }

  // A panel whose register differs from the pattern (the orders) replaces these.
  void BtInserirClick();
  virtual void BtAlterarClick();
  virtual void BtExcluirClick();
  void BtEmailClick();

  // " and column like '%text%'", the text quoted; '%' and '_' typed keep their meaning.
  static QString containsCondition(const QString& column, const QString& text);
  // " and column like cast(:name as varchar(n))", `pattern` bound as `name` in `values` and n
  // its length as the database takes it (an ellipsis is written as three dots), so that no
  // typed text overflows the cast. A character the database cannot hold is refused as in any
  // typed text: the parameter's name means nothing to the user.
  static QString likeParameter(const QString& column, const QString& name, const QString& pattern,
                               QVariantMap& values);

 protected:
  // Called by each panel after setupUi. `email` may be null; `lbTotal` shows the count.
  void setUpPanel(ListGrid* grid, QLabel* lbTotal, const GridLayout& columns,
                  QAbstractButton* insert, QAbstractButton* alter, QAbstractButton* remove,
                  QAbstractButton* email = nullptr);
  // A text filter takes effect on Enter; a lookup or a check / radio button at once.
  void addTextFilter(QLineEdit* field);
  void addLookupFilter(LookupChooser* field);
  void addToggleFilter(QAbstractButton* field);

  // The where condition (or the conditions after a join) from the filter fields.
  virtual QString buildFilter() const = 0;
  virtual QString buildOrder() const = 0;
  // The register's edit form, created on first use and kept.
  virtual EditForm& editForm() = 0;
  virtual QVector<ReferenceCheck> referenceChecks() const = 0;
  virtual QString deleteConfirmation() const = 0;
  // Column of the list holding the e-mail address.
  virtual QString emailColumn() const { return QStringLiteral("email"); }

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

  // Asks a Yes/No confirmation; true on Yes.
  bool confirm(const QString& text);
  void inform(const QString& text);

 private:
  void refreshAfterWrite();

  const Station& station_;
  db::DataModule& module_;
  ListGrid* grid_ = nullptr;
  QLabel* lbTotal_ = nullptr;
  QAbstractButton* remove_ = nullptr;
  QVector<QWidget*> filters_;
  QString filter_;
  QString order_;
  int total_ = 0;
};
