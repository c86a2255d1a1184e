// Two stations typing new clients at once on one database through the Firebird server:
// each keeps the codes per represented company of its client under its own provisional code.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "db/Query.h"
#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmVendedores.h"
#include "registers/TFCad_Clientes.h"
#include "support/FormDriving.h"
#include "support/ScriptedDialogs.h"
#include "support/ServerStation.h"
#include "support/TestDatabase.h"
#include "ui/ChoiceList.h"
#include "ui/LookupChooser.h"

using namespace testsupport;

namespace {

const QString kSaved = "Cliente cadastrado com sucesso.";
const QString kTaken =
    "O código informado para o cliente já pertence a outro, troque de código e tente novamente.";

// A station of the served database with its client form.
struct ClientStation : ServerStation {
  using ServerStation::ServerStation;
  std::unique_ptr<TFCad_Clientes> form;

  // Opens the client form to insert, as the list panel does, without waiting in exec().
  TFCad_Clientes* openInsertForm() {
    app->vendedores()->Abre_Vendedores();
    app->representadas()->reopenLookups();
    form = std::make_unique<TFCad_Clientes>(app->registerContext());
    form->setMode(EditForm::Mode::Insert);
    form->setExterno(false);
    form->show();
    return form.get();
  }
};

}  // namespace

class TstClientsServer : public QObject {
  Q_OBJECT

  Server server_ = Server::fromEnvironment();

 private slots:
  void twoStationsInsertingClientsAtOnce() {
    if (!server_.available) QFAIL(qPrintable(server_.error));
    QTemporaryDir folder;
    const QString database = server_.createDatabase(folder);
    ScriptedDialogs dialogs;
    ClientStation a(database, server_.password, "1");
    ClientStation b(database, server_.password, "2");
    {
      db::WorkingDatabase& wdb = a.app->clientes()->workingDatabase();
      for (const char* sql : {"insert into vendedores (nome) values ('VENDEDOR')",
                              "insert into representadas (nome) values ('ALFA')",
                              "insert into representadas (nome) values ('BETA')"}) {
        db::Query q(wdb.Trans_Up, {sql});
        q.execute();
      }
      wdb.Trans_Up.commit();
    }

    TFCad_Clientes* formA = a.openInsertForm();
    TFCad_Clientes* formB = b.openInsertForm();
    // Both propose the same next code; their provisional codes differ.
    QCOMPARE(text(formA, "EdCodigo"), QString("1"));
    QCOMPARE(text(formB, "EdCodigo"), QString("1"));
    QCOMPARE(formA->Codigo_Atual(), -1);
    QCOMPARE(formB->Codigo_Atual(), -2);

    // Both give codes at the same companies, each in its own uncommitted transaction.
    addCompanyCode(formA, 1, "111");
    addCompanyCode(formB, 1, "222");
    addCompanyCode(formB, 2, "333");
    addCompanyCode(formA, 2, "444");
    QCOMPARE(dialogs.texts(), QStringList{});
    QCOMPARE(text(formA, "LbTotal"), QString("2"));
    QCOMPARE(text(formB, "LbTotal"), QString("2"));

    fillValidClient(formA, "cliente a");
    click(formA, "Btconfirma");
    QCOMPARE(dialogs.texts(), QStringList{kSaved});
    // Station B's proposal is taken by now: refused at its confirm, then saved under 2.
    fillValidClient(formB, "cliente b");
    click(formB, "Btconfirma");
    QCOMPARE(dialogs.texts(), (QStringList{kSaved, kTaken}));
    type(formB, "EdCodigo", "2");
    click(formB, "Btconfirma");
    QCOMPARE(dialogs.texts(), (QStringList{kSaved, kTaken, kSaved}));
    formA->close();
    formB->close();

    db::WorkingDatabase& wdb = b.app->clientes()->workingDatabase();
    db::Query q(wdb.Trans,
                {"select c.cod_cliente || ':' || c.nome || ':' || rc.cod_representada || ':' || "
                 "rc.cod_cliente_representada",
                 "from representadas_clientes rc left join clientes c "
                 "on c.cod_cliente = rc.cod_cliente",
                 "order by rc.cod_cliente, rc.cod_representada"});
    q.open();
    q.fetchAll();
    QStringList rows;
    for (int row = 0; row < q.rowCount(); ++row) rows << q.value(row, 0).toString();
    QCOMPARE(rows, (QStringList{"1:CLIENTE A:1:111", "1:CLIENTE A:2:444", "2:CLIENTE B:1:222",
                                "2:CLIENTE B:2:333"}));
  }
};

QTEST_MAIN(TstClientsServer)
#include "tst_clients_server.moc"
