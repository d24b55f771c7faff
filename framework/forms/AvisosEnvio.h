#pragma once

#include "framework/forms/BanderasAvisos.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class DialogoAvisosEnvio;
struct TStructCliDirHab;
class QWidget;
class TfFormBase;

namespace dataset {
class MemTable;
}

// The notice flags of the shown record (a shipment, a pickup): their defaults from a customer, a
// department or a usual address, their clearing, the emptying of the notices table and the two
// notice windows. Owned by the record's form; what it reads of the form and the tables it works on
// come through the Context.
class AvisosEnvio {
public:
    struct Context {
        // The windows' parent; its NomMenu and CaptionMenu pass to them.
        QPointer<TfFormBase> owner;
        // pnEnvioFecha: enabled while the record is being entered or edited.
        QPointer<QWidget> datePanel;
        // DestinosMultiples: the recipient's part is the current extra destination's.
        std::function<bool()> severalDestinations;
        // ActualizaIconosAvisos.
        std::function<void()> refreshIcons;
        // The shown record (tbEnvios): the windows open only on a row of it.
        dataset::MemTable* record = nullptr;
        // The record's notices row (tbEnvAvisos).
        dataset::MemTable* notices = nullptr;
        // The extra destinations (tbEnvDestinos).
        dataset::MemTable* extraDestinations = nullptr;
        // The usual addresses (tbCliDirHab).
        dataset::MemTable* usualAddresses = nullptr;
        // The notices table's key parameters, set to " " when it is emptied.
        QStringList noticesKey;
    };

    explicit AvisosEnvio(Context context);

    // From the current row of a customer or department table (tbClientes, tbCliDep or their query
    // tables): the sender's lists and flags, the recipient's flags; the recipient's lists emptied.
    // With limpia the table is not read and the same fields are emptied or unset.
    void CargaAvisosCliente(const dataset::MemTable& tabla, bool limpia);
    // From the current row of tbCliDirHab: the chosen party's lists and flags, or their clearing.
    void CargaAvisosDirHab(bool remitente, bool limpia);
    // The same as a customer or a usual address is chosen in the form: only the record being
    // entered or edited takes them, in its notices row (appended when it has none) and, for the
    // recipient with several destinations, the current destination's; otherwise, or with neither a
    // table nor limpia, only the icons are refreshed.
    void CargaAvisosClienteEditable(const dataset::MemTable* tabla, bool limpia);
    void CargaAvisosDirHabEditable(bool remitente);
    // The other way: the chosen party's lists and flags (of the current extra destination with
    // destinoExtra) into a usual address proposed for saving; the other party's flags are unset.
    void PropuestaDirHab(bool remitente, bool destinoExtra, TStructCliDirHab& direccion) const;
    void AbreAvisosRemitente();
    void AbreAvisosDestinatario();
    // Every notices row leaves the table unlogged and its key parameters become " ".
    void VaciaTablaAvisos();
    // No sender mobile or e-mail list and no sender notice flag set in the notices row.
    bool AvisosRemitenteVacios() const;
    // No notice list and no notice flag set, the sender's in the notices row and the recipient's
    // in the current extra destination while the form shows one (else in the notices row).
    bool CompruebaAvisosVacios() const;

private:
    bool destinosMultiples() const;
    bool editables(bool destinoExtra) const;
    void muestra(DialogoAvisosEnvio& ventana, bool destinoExtra);
    void vacia();
    void actualizaIconos() const;

    Context m_context;
};
