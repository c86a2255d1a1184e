#pragma once

#include <memory>

#include "ui/EditForm.h"

struct RegisterContext;

namespace Ui {
class TFCad_Clientes;
}
class TDmRepresentadas_Clientes;
class TFCad_Vendedores;

// The edit form of a client: its data on the first page, the codes under which each
// represented company knows it on the second. Those codes live in a transaction of their
// own, committed with the client and dropped whenever the form closes otherwise.
class TFCad_Clientes : public EditForm {
  Q_OBJECT
 public:
  explicit TFCad_Clientes(const RegisterContext& ctx, QWidget* parent = nullptr);
  ~TFCad_Clientes() override;

  void Carrega_Campos(bool externo, int key, const db::Values& values) override;
  void Limpa_Campos() override;
  db::Values fieldValues() const override;

  // The code under which the codes per company of a client being typed wait: the negative
  // of this station's code.
  int provisionalCode() const;

  void BtAdicionar_RepresentadaClick();
  void BtExcluir_RepresentadaClick();
  // "Utilizar Mesmo Endereço do Estabelecimento" of the delivery (2) or billing (3) address.
  void copyAddress(int group);
  // The seller form the new and alter buttons open, created on first use.
  TFCad_Vendedores& sellerForm();

 protected:
  bool validate() override;
  QString successMessage() const override;
  void written(int key, bool alter) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // FormClose: whatever was not confirmed of the codes per company is dropped.
  void done(int result) override;

 private:
  const RegisterContext& ctx_;
  void listCompanyCodes();
  void relistAfterLoss();
  void setStatus(const QString& status);
  QString status() const;

  std::unique_ptr<Ui::TFCad_Clientes> ui_;
  TDmRepresentadas_Clientes& codes_;
  TFCad_Vendedores* sellerForm_ = nullptr;
};
