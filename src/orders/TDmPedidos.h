#pragma once

#include <QDate>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "db/DataModule.h"

// The header of an order as the order form holds it. Dates are null when not valid.
struct OrderHeader {
  QDate data;
  QDate data_fatura;
  QString ordem;
  QString num_pedido_representada;
  QString condicao;
  QString comentario;
  int cod_cliente = -1;
  int cod_representada = -1;
  int cod_transportadora = -1;
  int cod_vendedor = -1;
  bool faturado = false;
};

// What the order list is narrowed to. Empty texts, keys of -1 and absent days do not narrow
// it; a day given as an invalid date (typed but no real day) lists nothing, and so does
// `codeTyped` without a `code` (a code that is no whole number). `micro` is a LIKE pattern
// as typed; `ordem` is looked for anywhere in the purchase-order number. Day ranges include
// both ends.
struct OrderFilter {
  bool codeTyped = false;
  std::optional<int> code;
  QString micro;
  int client = -1;
  QString ordem;
  int company = -1;
  int seller = -1;
  std::optional<QDate> from;
  std::optional<QDate> to;
  std::optional<QDate> invoicedFrom;
  std::optional<QDate> invoicedTo;
  bool onlyInvoiced = false;
  bool onlyNotInvoiced = false;
  bool onlyInSeries = false;
  bool onlyOutsideSeries = false;
};

// Data module of the orders: their list and checks, the writes of the order form (codes,
// header, deletion) and the export source, the notebook's own database seen from the office.
class TDmPedidos : public db::DataModule {
  Q_OBJECT
 public:
  // `notebookLines` gives the lines of nconfig.ini, read just before every connection of
  // the export source.
  TDmPedidos(db::WorkingDatabase& wdb, std::function<QStringList()> notebookLines,
             QObject* parent = nullptr);

  db::Database Db_Exportar;
  db::Transaction Trans_Exportar;

  // How often a code allocation tries again after colliding with another station.
  static constexpr int kCodeAttempts = 12;

  int Atualiza_Lista_Pedidos(const QString& filter, const QString& order) {
    return refreshList(filter, order);
  }
  // Keeps the selected order (code and station) when it is among the first rows of the new
  // list, else the row position: the list may hold every order, and finding one deep in a
  // new sort order would fetch all the rows before it.
  int refreshList(const QString& filter, const QString& order) override;
  // How far the new list is searched for the selected order.
  static constexpr int kReselectRows = 500;

  // The order selected in the list (its current row), every column by name, the calculated
  // Num_Pedido and grupo included; none when the list holds no order.
  std::optional<db::Values> selectedOrder() const;

  // The list's filter line for `filter`. Its values are bound to the list and its count and
  // given in `values` too (by parameter name), for reports that list the same orders.
  QString listFilter(const OrderFilter& filter, QVariantMap& values);

  // Reserves a new temporary (negative) order code for station `micro`, committed. The
  // reservation records the attachment that holds it, so that one a program left behind when
  // it ended can be told from one still in use.
  int get_cod_temp(const QString& micro);
  // Deletes the items stored under a temporary code and releases the code, committed.
  void Descarta_Temporario(int codTemp, const QString& micro);
  // Releases, with their items, the reservations whose attachment is gone (a program that
  // ended with an order half typed); one held by a living attachment of any station, or one
  // that does not say whose it is, stays. A database made before reservations recorded their
  // holder gets the columns first. Returns how many were released.
  int releaseAbandonedReservations();

  // Yes when another order (code other than `code`, series other than `group`) has this
  // purchase-order number.
  bool Ordem_Existente(const QString& ordem, int code, int group);

  // Gives the order its real code and writes its header, moves the items of `codTemp` to
  // it, advances the counter and releases the temporary code, all in one commit. The
  // counter row is locked first, so a station confirming at the same moment waits for this
  // one (it fails at once and tries again) and never takes the same code. Returns the code.
  // `codTemp` 0: an order without typed items (the later orders of a series), which takes
  // copies of `copies` in the same commit.
  int Insere_Pedido(const OrderHeader& header, int codTemp, const QString& micro, bool exportado,
                    int numGrupo = -1, int numPedidoGrupo = 0,
                    const QList<db::Values>& copies = {});
  // Writes the header of an existing order (its export flag and series stay), committed; on
  // failure nothing is written. With `loaded` (the order's row as the form loaded it), only
  // while the stored row still holds it: otherwise nothing is written and db::RowChanged
  // tells that another station changed the order meanwhile.
  void Altera_Pedido(const OrderHeader& header, int code, const QString& micro,
                     const db::Values* loaded = nullptr);
  // Deletes an order and its items in one commit; on failure neither is deleted.
  void Exclui_Pedido(int code, const QString& micro);

  // Monthly series. A series is its number together with the station (`micro`) of its orders.
  // The station's next series number: its largest plus one, 0 for its first.
  int qy_get_num_grupo(const QString& micro);
  // The orders of a series from `fromPosition` on, by position: code and station.
  QList<std::pair<int, QString>> qy_get_pedido_grupo(int numGrupo, const QString& micro,
                                                     int fromPosition);
  // The items of an order with every column but their key, in product code order.
  QList<db::Values> itensDoPedido(int code, const QString& micro);
  // Writes an order's header and, when given, replaces its items by copies of `items`, in one
  // commit: on failure the order stays as it was. `loaded` as in Altera_Pedido.
  void Altera_Pedido_Itens(const OrderHeader& header, int code, const QString& micro,
                           const std::optional<QList<db::Values>>& items,
                           const db::Values* loaded = nullptr);

  // Asks the order list to refresh after a write of the order screens (errors ignored).
  void Atualiza_Painel() { requestPanelRefresh(); }

  void Db_ExportarBeforeConnect(db::Database& database);

  // Called inside Insere_Pedido and Altera_Pedido_Itens after every write and before the
  // commit (tests hold a confirmation open here to let another station collide with it, or
  // make it fail).
  std::function<void()> beforeCommit;
  // Waits between two attempts of a code allocation; `attempt` counts from 1.
  std::function<void(int attempt)> pause;

 private:
  void updateHeader(const OrderHeader& header, int code, const QString& micro,
                    const db::Values* loaded);
  // Yes when temporario_pedidos has the columns that record a reservation's holder, adding
  // them when missing; asked once per database.
  bool reservationsRecordHolder();

  std::optional<bool> holderColumns_;

  std::function<QStringList()> notebookLines_;
};
