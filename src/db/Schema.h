#pragma once

#include <QList>
#include <QStringList>
#include <utility>

namespace db::schema {

// Data definition of a new database, in the order it must run: tables, keys and unique
// constraints, generators and their before-insert triggers. Each entry is one statement
// that IAttachment::execute takes in SQL dialect 1 (no SET TERM, no trailing semicolon).
QStringList definitionStatements();

// The plain indexes of a new database: each one's name (upper case, as the engine keeps it)
// and the statement that creates it.
QList<std::pair<QString, QString>> indexStatements();

// The rows a new database starts with: the one `opcoes` row, the sample `etiquetas`
// rows and the seven `opcoes_agenda` rows.
QStringList initialDataStatements();

// The weekday keys stored in opcoes_agenda.dia, Monday first.
QStringList weekdayKeys();

}  // namespace db::schema

namespace db::schema {

// The columns of a table in definition order, without its database-assigned key.
QStringList columnNames(const QString& table);

// The declared length of a VARCHAR or CHAR column; -1 for any other column or none.
int columnLength(const QString& table, const QString& column);

// A column as a new database declares it ("micro VARCHAR(1)"), for adding it to a database
// made before the column existed; empty when the table has no such column.
QString columnDefinition(const QString& table, const QString& column);

}  // namespace db::schema
