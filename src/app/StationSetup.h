#pragma once

#include <QString>
#include <functional>

// What a fresh installation needs: the data folder with the database made from the schema,
// the order template, etiquetas.ini, and config.ini naming them (station 1). Nothing that
// already exists is touched, so running it again keeps the database, its data and the
// configuration; the one exception is an order template still byte for byte one shipped by an
// earlier version, which is replaced by the current one.
namespace StationSetup {

// Told each thing made, as one line ("created <path>").
using Report = std::function<void(const QString&)>;

// Makes what is missing of the installation whose config.ini goes in `installDir`, with its
// data in `dataDir` and the shipped files (pedidos/padrao.htm) in `templateDir`. Throws
// db::DbError when the database cannot be created, std::runtime_error for anything else; a
// missing template is found before anything is made.
void create(const QString& installDir, const QString& dataDir, const QString& templateDir,
            const Report& report = {});

}  // namespace StationSetup
