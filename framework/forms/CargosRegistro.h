#pragma once

#include <functional>

class TfFormBase;
class VentanaAbierta;

namespace dataset {
class GridView;
class MemTable;
} // namespace dataset

// The charge commands a shipment and a pickup share over the record's charges: the charge form of
// another folder (TfCargos, opened by class name from the window registry) and the deletions. The
// charges table is a read-only copy of the server's rows, lifted only for the deletions and their
// apply; a refused apply takes the deletions back, so that none waits in the log for a later one.
class CargosRegistro {
public:
    static constexpr auto Dialogo = u"TfCargos";

    // Closes a charge form left open, then opens a new one modally over origen's menu identity, to
    // insert a charge or to edit the current one of cargos; registro names the record (Envio or
    // Recogida). True when it saved a charge.
    static bool AbreCargos(const TfFormBase& origen, bool insercion, const dataset::MemTable& cargos,
                           const std::function<void(const VentanaAbierta&)>& registro);
    // "¿Desea eliminar el cargo?" over the current charge; on Yes it is deleted and applied. True
    // when the server took the deletion.
    static bool BorraCargo(dataset::MemTable& cargos);
    // "¿Desea eliminar todos los registros?" once; on Yes every charge goes, with the grid (when
    // given) and the table's controls quiet until the server has answered, in one apply.
    static bool BorraTodosCargos(dataset::MemTable& cargos, dataset::GridView* vista);
};
