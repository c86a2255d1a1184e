/*
 * Serves the products with their company's name, and changes them in bulk. The two price and
 * commission updates are single statements in the write transaction, while duplication reads the
 * source rows and inserts them one by one through the base's insertOrAlter.
 */
#include "registers/TDmProdutos.h"

namespace {

db::EntityTable definition() {
  db::EntityTable t = db::joinedTable(
      "produtos", "cod_produto", "select p.*, r.nome as representada",
      "from produtos p, representadas r", "where p.cod_representada = r.cod_representada",
      "order by codigo", "p.cod_produto");
  t.scopeColumn = "cod_representada";  // a product code is unique within its company
  return t;
}

}  // namespace

TDmProdutos::TDmProdutos(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, definition(), parent),
      Qy_produtos(wdb.Trans, {"select cod_produto, descricao from produtos",
                              "where cod_representada = :cod_representada", "order by descricao"}),
      Qy_codigos(wdb.Trans, {"select cod_produto, codigo from produtos",
                             "where cod_representada = :cod_representada", "order by codigo"}) {
  // Both lookups depend on a company, so they start with -1, the code used for no choice, until a
  // real one is set.
  Qy_produtos.setParam("cod_representada", -1);
  Qy_codigos.setParam("cod_representada", -1);
}

void TDmProdutos::Atualiza_Comissoes_Produtos_Representada(int company, double commission) {
  db::Query q(workingDatabase().Trans_Up, {"update produtos set comissao = :comissao",
                                           "where cod_representada = :cod_representada"});
  q.setParam("comissao", commission);
  q.setParam("cod_representada", company);
  q.execute();
  q.close();
  workingDatabase().Trans_Up.commit();
}

void TDmProdutos::Duplica_Produtos_Representada(int newCompany, int sourceCompany) {
  db::Query source(workingDatabase().Trans,
                   {"select * from produtos", "where cod_representada = :cod_representada",
                    "order by cod_produto"});
  source.setParam("cod_representada", sourceCompany);
  source.open();
  // All rows are read before the first insert, so rowCount covers the whole source and the copies
  // cannot join the loop.
  source.fetchAll();
  for (int row = 0; row < source.rowCount(); ++row) {
    db::Values values;
    for (const QString& column : entity().columns) values.insert(column, source.value(row, column));
    // This must follow the column loop, which has just copied the source company's code.
    values.insert("cod_representada", newCompany);
    // Key -1 without alter inserts a new product; neither refreshing nor committing here leaves
    // one commit for the whole set.
    insertOrAlter(false, false, values, -1, false);
  }
  source.close();
  try {
    workingDatabase().Trans_Up.commit();
  } catch (...) {
    // The rows stay in the write transaction and go with its next commit.
  }
}

void TDmProdutos::Atualiza_Precos_Produtos(bool refreshPanel, bool retail, bool wholesale,
                                           int company, int category, double percentage) {
  // With no price chosen the statement would have nothing after "set".
  if (!retail && !wholesale) return;
  QStringList sets;
  // The percentage is relative to the current price: 200 with 5 becomes 210, with -10 it becomes
  // 180. Running it twice compounds.
  if (retail) sets << "preco_varejo = preco_varejo + preco_varejo * :percentual / 100";
  if (wholesale) sets << "preco = preco + preco * :percentual / 100";
  // This condition is always present, so the optional ones below can simply start with "and".
  QStringList lines{"update produtos set " + sets.join(", "), "where cod_produto <> -3"};
  if (company != -1) lines << "and cod_representada = :cod_representada";
  if (category != -1) lines << "and cod_categoria = :cod_categoria";
  db::Query q(workingDatabase().Trans_Up, lines);
  q.setParam("percentual", percentage);
  // Company and category are bound only when their condition was added above; the tests must stay
  // paired.
  if (company != -1) q.setParam("cod_representada", company);
  if (category != -1) q.setParam("cod_categoria", category);
  q.execute();
  q.close();
  workingDatabase().Trans_Up.commit();
  if (refreshPanel) requestPanelRefresh();
}
