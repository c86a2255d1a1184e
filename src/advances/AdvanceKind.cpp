/*
 * Describes the two kinds of advance as data: column names, screen texts, and functions that pick
 * the module, the counterpart list and the counterpart's form out of a context. The forms and
 * panels read these fields instead of branching on the kind.
 */
#include "advances/AdvanceKind.h"

#include "advances/AdvancesContext.h"
#include "advances/TDmAdiantamentos.h"
#include "advances/TDmVales.h"
#include "registers/RegisterContext.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmVendedores.h"
#include "registers/TFCad_Representadas.h"
#include "registers/TFCad_Vendedores.h"

const AdvanceKind& AdvanceKind::vales() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // The values are matched to the struct's fields by position, so a field added or moved there
  // must be changed in both kinds.
  static const AdvanceKind kind{
      "cod_vale",
      "cod_representada",
      " Listagem de Adiantamentos de Representadas ",
      "Repres.:",
      "Repres.:",
      "Representada",
      "Inserir Representada",
      "Alterar Representada",
      "Você deve informar a representada para realizar o adiantamero.",
      true,
      [](const AdvancesContext& ctx) -> AdvanceModule& { return ctx.vales; },
      [](const AdvancesContext& ctx) -> db::LookupList& {
        return ctx.registers.representadas.lookup();
      },
      [](const AdvancesContext& ctx, QWidget* parent) -> EditForm* {
        // Each call makes a new form; the parent passed in owns it.
        return new TFCad_Representadas(ctx.registers, parent);
      },
  };
  return kind;
}

const AdvanceKind& AdvanceKind::adiantamentos() {
  static const AdvanceKind kind{
      "cod_adiantamento",
      "cod_vendedor",
      " Listagem de Adiantamentos de Vendedores ",
      "Vend.:",
      "Vendedor:",
      "Vendedor",
      "Inserir Vendedor",
      "Alterar Vendedor",
      "Você deve informar o vendedor para realizar o adiantamero.",
      false,
      [](const AdvancesContext& ctx) -> AdvanceModule& { return ctx.adiantamentos; },
      [](const AdvancesContext& ctx) -> db::LookupList& {
        // The context is passed at call time and not captured, so this one static object serves
        // whichever context asks.
        return ctx.registers.vendedores.lookup();
      },
      [](const AdvancesContext& ctx, QWidget* parent) -> EditForm* {
        return new TFCad_Vendedores(ctx.registers, parent);
      },
  };
  return kind;
}
