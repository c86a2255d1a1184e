/*
 * Holds the layout of the database as lists of text and turns them into SQL; no statement is run
 * here. tables() and kIndexes are the description the other functions read. definitionStatements
 * gives the statements that create everything, and initialDataStatements the first rows, which
 * need those tables. columnNames, columnLength and columnDefinition answer questions about a table
 * by cutting up the same text, so the way a column is written in the list matters.
 */
#include "db/Schema.h"

#include "db/Query.h"

#include <QString>

#include <iterator>
#include <utility>

namespace db::schema {

namespace {

// A table of the database. When `generatedKey` is set, that column comes first as the primary
// key and is filled by a generator and a before-insert trigger whenever an insert leaves it null.
struct Table {
  QString name;
  // Empty when inserts must bring the key themselves or the table has none.
  QString generatedKey;
  // A column's entry is its name, one space, then its type and constraints. The lookups split at
  // the first space, so a second space before the type would make columnLength miss it. The
  // generated key is left out: createTable adds it, and listing it here too would define it twice.
  QStringList columns;
};

// A plain index for the lists' filters and orderings; `columns` may be an expression
// ("COMPUTED BY (...)") instead of a list of columns.
struct Index {
  QString name;
  QString table;
  QString columns;
  // The engine reads an index in one direction only, so finding a greatest value quickly takes a
  // descending one.
  bool descending = false;

  // The expression form brings its own parentheses, the list form gets them here: "CREATE INDEX
  // ix_agenda_data ON agenda (data)" against "CREATE INDEX ix_clientes_upper_nome ON clientes
  // COMPUTED BY (upper(nome))". The test is case-sensitive, so the prefix must be in capitals.
  QString statement() const {
    const QString kind = descending ? QStringLiteral("DESCENDING INDEX") : QStringLiteral("INDEX");
    return columns.startsWith(QLatin1String("COMPUTED BY"))
               ? QStringLiteral("CREATE %1 %2 ON %3 %4").arg(kind, name, table, columns)
               : QStringLiteral("CREATE %1 %2 ON %3 (%4)").arg(kind, name, table, columns);
  }
};

// Street, district, postal code, city and state; `suffix` tells a row's address blocks apart.
QStringList addressColumns(const QString& suffix = {}) {
  // The suffix comes before the space, so "2" gives "endereco2 VARCHAR(50)". clientes takes this
  // block three times, with no suffix, "2" and "3", which makes fifteen columns.
  return {
      "endereco" + suffix + " VARCHAR(50)", "bairro" + suffix + " VARCHAR(30)",
      "cep" + suffix + " VARCHAR(10)",      "cidade" + suffix + " VARCHAR(40)",
      "estado" + suffix + " VARCHAR(2)",
  };
}

// The four printed header lines of the order document, each with its text and font settings.
QStringList headerLineColumns() {
  const std::pair<QString, QString> settings[] = {
      {"linha", "VARCHAR(100)"}, {"font", "VARCHAR(50)"},  {"tam", "INTEGER"},
      {"cor", "VARCHAR(20)"},    {"style", "VARCHAR(50)"},
  };
  QStringList columns;
  // Settings outside, lines inside: linha1 to linha4 come first, then font1 to font4 and so on,
  // twenty columns in all.
  for (const auto& [prefix, type] : settings) {
    for (int line = 1; line <= 4; ++line) columns << prefix + QString::number(line) + ' ' + type;
  }
  return columns;
}

// Subtype 1 marks the blob as text. It has no length in parentheses, so columnLength gives -1 for
// such a column.
const QString kBlob = QStringLiteral("BLOB SUB_TYPE 1 SEGMENT SIZE 80");

// Builds the whole list anew on each call, so definitionStatements, which passes over it three
// times, keeps one copy. No entry declares a foreign key, so the tables can be created in any
// order. The order of columns within a table is also the order columnNames returns.
QList<Table> tables() {
  return {
      {"clientes",
       {},
       QStringList{"cod_cliente INTEGER NOT NULL PRIMARY KEY", "nome VARCHAR(50)",
                   "fantasia VARCHAR(50)"} +
           addressColumns() + addressColumns("2") + addressColumns("3") +
           QStringList{"cgc VARCHAR(20)", "insc_est VARCHAR(20)", "insc_mun VARCHAR(20)",
                       "suframa VARCHAR(10)", "fone VARCHAR(30)", "fax VARCHAR(30)",
                       "email VARCHAR(50)", "pagina VARCHAR(50)", "status VARCHAR(10)",
                       "tipo CHAR(1)", "cod_vendedor INTEGER", "comprador VARCHAR(30)",
                       "ramo VARCHAR(30)", "data_nascimento DATE", "obs " + kBlob}},
      {"representadas_clientes",
       "cod",
       {"cod_representada INTEGER", "cod_cliente INTEGER", "cod_cliente_representada INTEGER"}},
      {"representadas", "cod_representada",
       QStringList{"nome VARCHAR(50)"} + addressColumns() +
           QStringList{"cgc VARCHAR(20)", "insc_est VARCHAR(20)", "insc_mun VARCHAR(20)",
                       "fone VARCHAR(30)", "fax VARCHAR(30)", "email VARCHAR(50)",
                       "pagina VARCHAR(50)", "ger_vendas VARCHAR(50)", "ger_financeiro VARCHAR(50)",
                       "ger_cobranca VARCHAR(50)", "comissao DOUBLE PRECISION"}},
      {"vendedores", "cod_vendedor",
       QStringList{"nome VARCHAR(50)"} + addressColumns() +
           QStringList{"cgc VARCHAR(20)", "insc_est VARCHAR(20)", "insc_mun VARCHAR(20)",
                       "fone VARCHAR(30)", "celular VARCHAR(30)", "email VARCHAR(50)",
                       "pagina VARCHAR(50)", "comissao DOUBLE PRECISION"}},
      {"transportadoras", "cod_transportadora",
       QStringList{"nome VARCHAR(50)"} + addressColumns() +
           QStringList{"cgc VARCHAR(20)", "insc_est VARCHAR(20)", "insc_mun VARCHAR(20)",
                       "fone VARCHAR(30)", "fax VARCHAR(30)", "email VARCHAR(50)",
                       "pagina VARCHAR(50)"}},
      {"categorias", "cod_categoria", {"nome VARCHAR(70)"}},
      {"produtos",
       "cod_produto",
       {"cod_representada INTEGER", "codigo VARCHAR(15)", "codigo_barra VARCHAR(20)",
        "descricao VARCHAR(50)", "unidade VARCHAR(4)", "medidas VARCHAR(30)",
        "embalagem DOUBLE PRECISION", "preco DOUBLE PRECISION", "preco_varejo DOUBLE PRECISION",
        "comissao DOUBLE PRECISION", "comissao_vendedor DOUBLE PRECISION", "ipi DOUBLE PRECISION",
        "cod_categoria INTEGER"}},
      {"pedidos",
       {},
       {"cod_pedido INTEGER NOT NULL", "micro VARCHAR(1) NOT NULL", "data DATE",
        "cod_cliente INTEGER", "cod_representada INTEGER", "cod_transportadora INTEGER",
        "cod_vendedor INTEGER", "ordem VARCHAR(15)", "num_pedido_representada VARCHAR(20)",
        "condicao VARCHAR(30)", "faturamento VARCHAR(1)", "data_fatura DATE", "comentario " + kBlob,
        "exportado CHAR(1)", "num_grupo INTEGER", "num_pedido_grupo INTEGER",
        "PRIMARY KEY (cod_pedido, micro)"}},
      {"items_pedidos",
       "cod_item",
       {"cod_pedido INTEGER", "micro VARCHAR(1)", "cod_produto INTEGER",
        "quantidade DOUBLE PRECISION", "preco DOUBLE PRECISION", "desconto DOUBLE PRECISION",
        "desconto2 DOUBLE PRECISION", "desconto3 DOUBLE PRECISION", "desconto4 DOUBLE PRECISION",
        "desconto5 DOUBLE PRECISION", "ipi DOUBLE PRECISION", "comissao DOUBLE PRECISION",
        "comissao_vendedor DOUBLE PRECISION", "embalagem DOUBLE PRECISION", "unidade VARCHAR(4)",
        "modelo VARCHAR(50)"}},
      // The unique code is what makes a reserved temporary order code exclusive to one station;
      // the station and its attachment (CURRENT_CONNECTION, a 64-bit number that a double
      // holds exactly in dialect 1) tell whether the program holding it still runs.
      {"temporario_pedidos",
       {},
       {"cod_pedido INTEGER NOT NULL UNIQUE", "micro VARCHAR(1)", "conexao DOUBLE PRECISION"}},
      {"vales",
       "cod_vale",
       {"cod_representada INTEGER", "data DATE", "valor DOUBLE PRECISION", "obs VARCHAR(50)"}},
      {"adiantamentos",
       "cod_adiantamento",
       {"cod_vendedor INTEGER", "data DATE", "valor DOUBLE PRECISION", "obs VARCHAR(50)"}},
      {"agenda", "cod_agenda", {"data DATE", "compromisso VARCHAR(100)", "obs " + kBlob}},
      {"opcoes_agenda",
       {},
       {"dia VARCHAR(20) NOT NULL PRIMARY KEY", "hora_inicial INTEGER", "min_inicial INTEGER",
        "hora_final INTEGER", "min_final INTEGER", "intervalo INTEGER"}},
      {"opcoes",
       {},
       QStringList{"cod_pedido INTEGER", "multiplicar_embalagem CHAR(1)", "num_linhas INTEGER"} +
           headerLineColumns() +
           QStringList{"smtp VARCHAR(50)", "email VARCHAR(50)", "nome VARCHAR(50)",
                       "anexo_pedido VARCHAR(4)"}},
      // Numbered by the rows shipped with the database, so no generator.
      {"etiquetas",
       {},
       {"cod INTEGER NOT NULL PRIMARY KEY", "nome VARCHAR(50)", "endereco VARCHAR(50)",
        "cidade VARCHAR(20)", "estado VARCHAR(2)", "cep VARCHAR(10)"}},
      {"imprimir_etiquetas",
       {},
       {"cod VARCHAR(15)", "nome VARCHAR(50)", "endereco VARCHAR(50)", "bairro VARCHAR(30)",
        "cidade VARCHAR(40)", "estado VARCHAR(2)", "cep VARCHAR(10)", "fone VARCHAR(30)",
        "cgc VARCHAR(20)", "inscr_est VARCHAR(20)", "vendedor VARCHAR(50)"}},
      {"emails",
       "cod_mail",
       {"para VARCHAR(255)", "assunto VARCHAR(50)", "mensagem " + kBlob, "anexos " + kBlob,
        "data DATE"}},
  };
}

// Read by definitionStatements and indexStatements alike, so an index added here reaches both. Its
// name must be unique in the whole database, not just within its table. In the index over
// "cod_pedido, micro", cod_pedido stands first, so a search by it alone can use the index, while
// one by micro alone cannot.
const QList<Index> kIndexes = {
    {"ix_pedidos_cliente", "pedidos", "cod_cliente"},
    {"ix_pedidos_representada", "pedidos", "cod_representada"},
    {"ix_pedidos_data", "pedidos", "data"},
    {"ix_items_pedidos_pedido", "items_pedidos", "cod_pedido, micro"},
    {"ix_items_pedidos_produto", "items_pedidos", "cod_produto"},
    {"ix_produtos_representada", "produtos", "cod_representada"},
    {"ix_produtos_codigo", "produtos", "codigo"},
    {"ix_repr_clientes_cliente", "representadas_clientes", "cod_cliente"},
    {"ix_clientes_nome", "clientes", "nome"},
    // The client lookups find names by their first letters, whatever their case.
    {"ix_clientes_upper_nome", "clientes", "COMPUTED BY (upper(nome))"},
    // The greatest client code, read by the start-up's test and for a new client's code,
    // without reading every client.
    {"ix_clientes_cod_desc", "clientes", "cod_cliente", true},
    {"ix_agenda_data", "agenda", "data"},
};

// The entries are joined as they stand, which lets pedidos give its key over two columns as an
// entry of its own. Apart from line breaks, categorias becomes "CREATE TABLE categorias
// (cod_categoria INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(70))".
QString createTable(const Table& table) {
  QStringList columns = table.columns;
  if (!table.generatedKey.isEmpty()) {
    columns.prepend(table.generatedKey + " INTEGER NOT NULL PRIMARY KEY");
  }
  return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(table.name, columns.join(",\n  "));
}

// Plain pointers to UTF-8 text, so that the list can be constexpr. Each text must fit its column
// in etiquetas, for instance 20 characters for cidade and 2 for estado, or the engine refuses the
// insert.
struct SampleLabel {
  const char* nome;
  const char* endereco;
  const char* cidade;
  const char* estado;
  const char* cep;
};

// Names and addresses for previewing a sheet layout; 48 is the most labels a sheet may hold.
constexpr SampleLabel kSampleLabels[] = {
    {"COMERCIAL SILVA & FILHOS LTDA", "AV. BORGES DE MEDEIROS, 1250", "PORTO ALEGRE", "RS",
     "90020-022"},
    {"JOÃO CARLOS PEREIRA", "RUA DOS ANDRADAS, 845", "PORTO ALEGRE", "RS", "90020-007"},
    {"DISTRIBUIDORA GAÚCHA DE ALIMENTOS LTDA", "AV. ASSIS BRASIL, 3320", "PORTO ALEGRE", "RS",
     "91010-003"},
    {"MARIA APARECIDA DOS SANTOS", "RUA SINIMBU, 1780", "CAXIAS DO SUL", "RS", "95020-001"},
    {"FERRAGENS SERRANA LTDA", "RUA OS DEZOITO DO FORTE, 2100", "CAXIAS DO SUL", "RS", "95020-472"},
    {"ANTÔNIO LUIZ FERREIRA", "RUA XV DE NOVEMBRO, 615", "PELOTAS", "RS", "96015-000"},
    {"ARMAZÉM DO PORTO COMÉRCIO LTDA", "RUA GENERAL OSÓRIO, 420", "PELOTAS", "RS", "96020-000"},
    {"CONCEIÇÃO MATERIAIS DE CONSTRUÇÃO LTDA", "AV. GUILHERME SCHELL, 5500", "CANOAS", "RS",
     "92310-000"},
    {"PEDRO HENRIQUE OLIVEIRA", "RUA DO ACAMPAMENTO, 389", "SANTA MARIA", "RS", "97050-001"},
    {"SUPERMERCADO MISSÕES LTDA", "RUA DO COMÉRCIO, 1022", "IJUÍ", "RS", "98700-000"},
    {"COMERCIAL D'ÁVILA LTDA", "AV. DORIVAL CÂNDIDO LUZ DE OLIVEIRA, 880", "GRAVATAÍ", "RS",
     "94030-000"},
    {"LOJAS VALE DOS SINOS LTDA", "AV. PEDRO ADAMS FILHO, 5757", "NOVO HAMBURGO", "RS",
     "93310-003"},
    {"ANA PAULA SCHMIDT", "RUA INDEPENDÊNCIA, 720", "SÃO LEOPOLDO", "RS", "93010-001"},
    {"CEREALISTA PLANALTO LTDA", "AV. BRASIL, 1430", "PASSO FUNDO", "RS", "99010-001"},
    {"JOSÉ ROBERTO MACHADO", "RUA MARECHAL FLORIANO, 233", "RIO GRANDE", "RS", "96200-380"},
    {"PAPELARIA ALVORADA LTDA", "AV. PRESIDENTE GETÚLIO VARGAS, 2745", "ALVORADA", "RS",
     "94810-000"},
    {"FRANCISCO DE ASSIS RAMOS", "AV. SENADOR SALGADO FILHO, 6410", "VIAMÃO", "RS", "94440-000"},
    {"VINÍCOLA DO VALE LTDA", "RUA MARECHAL DEODORO, 118", "BENTO GONÇALVES", "RS", "95700-000"},
    {"MÓVEIS ALTO URUGUAI LTDA", "AV. SETE DE SETEMBRO, 955", "ERECHIM", "RS", "99700-000"},
    {"CARLOS ALBERTO KUHN", "RUA MARECHAL FLORIANO, 1104", "SANTA CRUZ DO SUL", "RS", "96810-000"},
    {"AGROPECUÁRIA FRONTEIRA OESTE LTDA", "RUA DUQUE DE CAXIAS, 1650", "URUGUAIANA", "RS",
     "97501-000"},
    {"LUCIANA MARIA BECKER", "RUA JÚLIO DE CASTILHOS, 560", "LAJEADO", "RS", "95900-000"},
    {"COMÉRCIO DE TECIDOS CAMPANHA LTDA", "AV. SETE DE SETEMBRO, 1320", "BAGÉ", "RS", "96400-000"},
    {"RICARDO SOUZA LIMA", "AV. FLORES DA CUNHA, 2200", "CACHOEIRINHA", "RS", "94910-000"},
    {"CALÇADOS SAPUCAIA LTDA", "AV. JOÃO PEREIRA DE VARGAS, 1800", "SAPUCAIA DO SUL", "RS",
     "93210-000"},
    {"PATRÍCIA HELENA ROSA", "RUA ANTUNES RIBAS, 1410", "SANTO ÂNGELO", "RS", "98801-000"},
    {"AUTO PEÇAS CRUZ ALTA LTDA", "RUA PINHEIRO MACHADO, 770", "CRUZ ALTA", "RS", "98005-000"},
    {"MARCOS ANTÔNIO DIAS", "AV. JOSÉ LOUREIRO DA SILVA, 1215", "CAMAQUÃ", "RS", "96180-000"},
    {"BEBIDAS MONTENEGRO LTDA", "RUA RAMIRO BARCELOS, 1560", "MONTENEGRO", "RS", "95780-000"},
    {"HOTEL SERRA AZUL LTDA", "AV. BORGES DE MEDEIROS, 2620", "GRAMADO", "RS", "95670-000"},
    {"FERNANDA CRISTINA LOPES", "RUA FELISBERTO SOARES, 245", "CANELA", "RS", "95680-000"},
    {"PESCADOS LITORAL NORTE LTDA", "AV. BARÃO DO RIO BRANCO, 390", "TORRES", "RS", "95560-000"},
    {"PAULO RENATO MÜLLER", "AV. EMANCIPAÇÃO, 1075", "TRAMANDAÍ", "RS", "95590-000"},
    {"COOPERATIVA TRITÍCOLA CARAZINHO", "AV. FLORES DA CUNHA, 3050", "CARAZINHO", "RS",
     "99500-000"},
    {"SANDRA REGINA COSTA", "RUA JÚLIO DE CASTILHOS, 1890", "VACARIA", "RS", "95200-000"},
    {"ELETRO SUL FLORIANÓPOLIS LTDA", "RUA FELIPE SCHMIDT, 515", "FLORIANÓPOLIS", "SC",
     "88010-001"},
    {"RODRIGO ALVES MARTINS", "RUA XV DE NOVEMBRO, 1330", "BLUMENAU", "SC", "89010-001"},
    {"METALÚRGICA NORTE CATARINENSE LTDA", "RUA DO PRÍNCIPE, 640", "JOINVILLE", "SC", "89201-001"},
    {"CLÁUDIA REGINA BORGES", "AV. GETÚLIO VARGAS, 410", "CHAPECÓ", "SC", "89801-000"},
    {"CERÂMICA SUL CATARINENSE LTDA", "RUA HENRIQUE LAGE, 280", "CRICIÚMA", "SC", "88801-010"},
    {"ATACADO PARANAENSE LTDA", "RUA XV DE NOVEMBRO, 2470", "CURITIBA", "PR", "80050-000"},
    {"LUIZ FERNANDO NOGUEIRA", "AV. HIGIENÓPOLIS, 930", "LONDRINA", "PR", "86020-080"},
    {"MERCADO CENTRAL MARINGÁ LTDA", "AV. BRASIL, 4120", "MARINGÁ", "PR", "87013-000"},
    {"TEREZINHA DE JESUS CAMARGO", "RUA BALDUÍNO TAQUES, 355", "PONTA GROSSA", "PR", "84010-050"},
    {"COMERCIAL PAULISTA DE UTILIDADES LTDA", "RUA VINTE E CINCO DE MARÇO, 980", "SÃO PAULO", "SP",
     "01021-100"},
    {"ROBERTO CARLOS BARBOSA", "AV. FRANCISCO GLICÉRIO, 1170", "CAMPINAS", "SP", "13012-100"},
    {"PAPELARIA CARIOCA LTDA", "RUA DA ASSEMBLEIA, 77", "RIO DE JANEIRO", "RJ", "20011-001"},
    {"DISTRIBUIDORA MINEIRA LTDA", "AV. AFONSO PENA, 1500", "BELO HORIZONTE", "MG", "30130-005"},
};
static_assert(std::size(kSampleLabels) == 48);

struct WorkingHours {
  int startHour;
  int startMinute;
  int endHour;
  int endMinute;
  int interval;
};

// Monday first, in the order of weekdayKeys().
constexpr WorkingHours kDefaultHours[] = {
    {8, 0, 18, 0, 30}, {8, 0, 18, 0, 30}, {8, 0, 18, 0, 30}, {8, 0, 18, 0, 30},
    {8, 0, 18, 0, 30}, {8, 0, 12, 0, 30}, {8, 0, 12, 0, 60},
};
// initialDataStatements reads this array by a day's index in weekdayKeys. The check covers this
// side only: a key added there needs an entry here as well, or the loop would read past the end.
static_assert(std::size(kDefaultHours) == 7);

}  // namespace

// The groups come in a fixed order: tables, indexes, generators, triggers. An index needs its
// table, and a trigger needs its table and its generator when the engine compiles it. With 18
// tables, 11 of them with a generated key, and 12 indexes, this gives 18 + 12 + 11 + 11 = 52
// statements.
QStringList definitionStatements() {
  const QList<Table> all = tables();
  QStringList statements;
  for (const Table& table : all) statements << createTable(table);
  for (const Index& index : kIndexes) statements << index.statement();
  for (const Table& table : all) {
    if (!table.generatedKey.isEmpty()) {
      statements << QStringLiteral("CREATE GENERATOR GEN_%1").arg(table.name.toUpper());
    }
  }
  for (const Table& table : all) {
    if (table.generatedKey.isEmpty()) continue;
    const QString name = table.name.toUpper();
    const QString key = table.generatedKey.toUpper();
    // For categorias this makes BI_CATEGORIAS, which fills COD_CATEGORIA from GEN_CATEGORIAS, the
    // name given to the generator in the loop above. A key brought by the insert is kept, and the
    // generator does not move past it. The body contains semicolons, so the entry has to reach the
    // engine whole, not split at them.
    statements << QStringLiteral(
                      "CREATE TRIGGER BI_%1 FOR %1 ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
                      "IF (NEW.%2 IS NULL) THEN NEW.%2 = GEN_ID(GEN_%1, 1); END")
                      .arg(name, key);
  }
  return statements;
}

// Pairs each statement with the index's name in upper case, the form in which the engine stores an
// unquoted name, so a caller can compare it with the system tables. The statement keeps its lower
// case: "IX_AGENDA_DATA" goes with "CREATE INDEX ix_agenda_data ON agenda (data)".
QList<std::pair<QString, QString>> indexStatements() {
  QList<std::pair<QString, QString>> statements;
  for (const Index& index : kIndexes) statements.append({index.name.toUpper(), index.statement()});
  return statements;
}

// Gives 56 inserts: 1 for opcoes, 48 for etiquetas and 7 for opcoes_agenda. They are for a new
// database: a second run would repeat the primary keys of etiquetas and opcoes_agenda, while
// opcoes, which has no key, would gain another row.
QStringList initialDataStatements() {
  QStringList statements;
  statements << QStringLiteral(
      "INSERT INTO opcoes (cod_pedido, multiplicar_embalagem, num_linhas) VALUES (0, 'N', 0)");

  // etiquetas has no generator, so the codes are counted here, 1 to 48 in list order.
  int cod = 0;
  for (const SampleLabel& label : kSampleLabels) {
    // One sample name holds an apostrophe, which would end the SQL text early if it went in bare,
    // so the texts go through QuotedStr.
    const QStringList values = {
        QString::number(++cod),
        QuotedStr(QString::fromUtf8(label.nome)),
        QuotedStr(QString::fromUtf8(label.endereco)),
        QuotedStr(QString::fromUtf8(label.cidade)),
        QuotedStr(QString::fromUtf8(label.estado)),
        QuotedStr(QString::fromUtf8(label.cep)),
    };
    statements << QStringLiteral(
                      "INSERT INTO etiquetas (cod, nome, endereco, cidade, estado, cep) "
                      "VALUES (%1)")
                      .arg(values.join(", "));
  }

  const QStringList days = weekdayKeys();
  for (qsizetype i = 0; i < days.size(); ++i) {
    // The position picks the hours: SABADO, index 5, gets 8:00 to 12:00 with interval 30; DOMINGO,
    // index 6, the same hours with interval 60.
    const WorkingHours& hours = kDefaultHours[i];
    statements << QStringLiteral(
                      "INSERT INTO opcoes_agenda (dia, hora_inicial, min_inicial, hora_final, "
                      "min_final, intervalo) VALUES (%1, %2, %3, %4, %5, %6)")
                      .arg(QuotedStr(days[i]), QString::number(hours.startHour),
                           QString::number(hours.startMinute), QString::number(hours.endHour),
                           QString::number(hours.endMinute), QString::number(hours.interval));
  }
  return statements;
}

// These texts are stored as the primary key of opcoes_agenda, so the spelling counts to the
// letter: TERÇA with its cedilla, SABADO without an accent. A changed text would no longer match
// rows already stored, and dia holds at most 20 characters. The order ties each day to its entry
// in kDefaultHours.
QStringList weekdayKeys() {
  return {
      QStringLiteral("SEGUNDA-FEIRA"), QString::fromUtf8("TERÇA-FEIRA"),
      QStringLiteral("QUARTA-FEIRA"),  QStringLiteral("QUINTA-FEIRA"),
      QStringLiteral("SEXTA-FEIRA"),   QStringLiteral("SABADO"),
      QStringLiteral("DOMINGO"),
  };
}

}  // namespace db::schema

namespace db::schema {

// Takes the text before the first space of each entry, so "nome VARCHAR(50)" gives nome. The table
// is found in any letter case, and an unknown one gives an empty list. checkUnchanged in
// RowCheck.cpp walks this list to choose what it compares.
QStringList columnNames(const QString& table) {
  for (const Table& t : tables()) {
    if (t.name.compare(table, Qt::CaseInsensitive) != 0) continue;
    QStringList names;
    for (const QString& column : t.columns) names << column.section(' ', 0, 0);
    return names;  // without the generated key, which no insert names
  }
  return {};
}

// Reads the limit of a VARCHAR or CHAR column out of its definition. Other types give -1, and so
// do an unknown table or column and a generated key, which is not in the list.
int columnLength(const QString& table, const QString& column) {
  for (const Table& t : tables()) {
    if (t.name.compare(table, Qt::CaseInsensitive) != 0) continue;
    for (const QString& c : t.columns) {
      if (c.section(' ', 0, 0).compare(column, Qt::CaseInsensitive) != 0) continue;
      const QString type = c.section(' ', 1).toUpper();
      if (!type.startsWith(QLatin1String("VARCHAR(")) && !type.startsWith(QLatin1String("CHAR(")))
        return -1;
      // In "VARCHAR(50)" the parentheses are at 7 and 10, so mid(8, 2) cuts out "50". Constraints
      // after the type do no harm, as the first closing parenthesis is the one taken.
      const qsizetype open = type.indexOf('(');
      return type.mid(open + 1, type.indexOf(')') - open - 1).toInt();
    }
  }
  return -1;
}

// Returns the whole entry, constraints included: conexao of temporario_pedidos gives "conexao
// DOUBLE PRECISION", while cod_pedido there brings NOT NULL UNIQUE along. The result is empty for
// an unknown table or column and for a generated key, so test for that before building a statement
// from it.
QString columnDefinition(const QString& table, const QString& column) {
  for (const Table& t : tables()) {
    if (t.name.compare(table, Qt::CaseInsensitive) != 0) continue;
    for (const QString& c : t.columns)
      if (c.section(' ', 0, 0).compare(column, Qt::CaseInsensitive) == 0) return c;
  }
  return {};
}

}  // namespace db::schema
