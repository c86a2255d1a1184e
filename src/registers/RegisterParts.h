#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <utility>

#include "ui/GridColumn.h"
#include "ui/ListGrid.h"
#include "ui/RegisterListPanel.h"
#include "ui/TFUtil.h"

class TDmEtiquetas;

// Small pieces the register screens share.
namespace registers {

// A left-aligned text column of a list grid.
inline GridColumn textColumn(const QString& field, const QString& title, int width) {
  GridColumn c;
  c.field = field;
  c.title = title;
  c.width = width;
  return c;
}

// The name check of an edit form: the trimmed name must not be empty. True when it passed.
inline bool nameGiven(QLineEdit* name, const QString& message) {
  return !TFUtil::Mensagem(name->text().trimmed().isEmpty(), message, name,
                           TFUtil::Kind::Information);
}

// The filter of the companies, sellers and carriers: the key differs from -20, then name,
// city and state each contain their text when it is not blank.
inline QString addressFilter(const QString& key, const QString& nome, const QString& cidade,
                             const QString& estado) {
  QString filter = QStringLiteral("where ") + key + QStringLiteral("<>-20");
  const std::pair<QString, QString> fields[] = {
      {QStringLiteral("nome"), nome},
      {QStringLiteral("cidade"), cidade},
      {QStringLiteral("estado"), estado},
  };
  for (const auto& [column, text] : fields)
    if (!text.trimmed().isEmpty()) filter += RegisterListPanel::containsCondition(column, text);
  return filter;
}

// Binds the fields every address-carrying form has (the ui's names are alike).
template <typename Form, typename Ui>
void bindAddressFields(Form& form, Ui& ui) {
  form.bind(ui.EdNome, "nome");
  form.bind(ui.EdEndereco, "endereco");
  form.bind(ui.EdCep, "cep");
  form.bind(ui.EdBairro, "bairro");
  form.bind(ui.EdEstado, "estado");
  form.bind(ui.EdCidade, "cidade");
  form.bind(ui.EdFone, "fone");
  form.bind(ui.EdEmail, "email");
  form.bind(ui.EdPagina, "pagina");
  form.bind(ui.EdCgc, "cgc");
  form.bind(ui.EdInsc_Est, "insc_est");
  form.bind(ui.EdInsc_Mun, "insc_mun");
}

// A listing button: prints the panel's module with `print` (a report's Imprime), in the
// modal preview over the panel; nothing while the panel lists nothing.
inline void connectListing(RegisterListPanel* panel, QAbstractButton* button,
                           void (*print)(db::DataModule&, QWidget*), db::DataModule& module) {
  QObject::connect(button, &QAbstractButton::clicked, panel, [panel, print, &module] {
    if (!panel->listEmpty()) print(module, panel);
  });
}

// A label button: prints the labels of the panel's list with `print` (a label report's
// Imprime) through the label buffer's module; nothing while the panel lists nothing. The
// grid then shows where printing left the list.
inline void connectLabels(RegisterListPanel* panel, QAbstractButton* button,
                          void (*print)(const Station&, TDmEtiquetas&, db::DataModule&, QWidget*),
                          const Station& station, TDmEtiquetas& etiquetas, db::DataModule& module) {
  button->setEnabled(true);
  QObject::connect(button, &QAbstractButton::clicked, panel,
                   [panel, print, &station, &etiquetas, &module] {
                     if (panel->listEmpty()) return;
                     print(station, etiquetas, module, panel);
                     panel->grid()->followQuery();
                   });
}

}  // namespace registers
