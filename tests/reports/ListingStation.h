#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

class TDmClientes;
class TDmVendedores;
class TDmRepresentadas;
class TDmTransportadoras;
class TDmProdutos;

namespace testsupport {

// The register data modules on a fresh embedded database, as the list panels hold them.
class ListingStation {
 public:
  ListingStation();
  ~ListingStation();

  TDmClientes& clientes() { return *clientes_; }
  TDmVendedores& vendedores() { return *vendedores_; }
  TDmRepresentadas& representadas() { return *representadas_; }
  TDmTransportadoras& transportadoras() { return *transportadoras_; }
  TDmProdutos& produtos() { return *produtos_; }

  // Runs a statement on the working database, committed.
  void run(const QString& sql);
  // Every row of every register table, each as one text, as the database reads now.
  QStringList snapshot();

 private:
  QTemporaryDir dir_;
  std::unique_ptr<TDmClientes> clientes_;
  std::unique_ptr<TDmVendedores> vendedores_;
  std::unique_ptr<TDmRepresentadas> representadas_;
  std::unique_ptr<TDmTransportadoras> transportadoras_;
  std::unique_ptr<TDmProdutos> produtos_;
};

}  // namespace testsupport
