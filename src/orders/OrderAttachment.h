#pragma once

namespace db {
class Transaction;
}

// Which file of an order goes with its e-mail: the HTML document (as always) or its PDF. The
// choice is kept in the options row beside the letterhead; a database made before it has
// the column added when the program starts.
namespace orders {

enum class AttachAs { Html, Pdf };

// The stored choice; HTML when none was made.
AttachAs anexo_pedido(db::Transaction& read);
// Writes the choice in `write`, which the caller commits with the rest of the settings.
void Altera_Anexo(db::Transaction& write, AttachAs choice);

}  // namespace orders
