#pragma once

#include "framework/forms/BanderasAvisos.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

class ComandosFormulario;
class DialogoAvisos;
struct TStructCliDirHab;
class QAbstractButton;
class QAction;
class QWidget;
class TfFormBase;

namespace dataset {
class MemTable;
}

// The four buttons that open a record's two notices windows: the toolbar's and the address
// blocks' title strips'.
struct BotonesAvisos {
    QPointer<QAction> barraRemitente;
    QPointer<QAction> barraDestinatario;
    QPointer<QAbstractButton> panelRemitente;
    QPointer<QAbstractButton> panelDestinatario;
};
// The buttons' hints ("Avisos al remitente", "Avisos al destinatario") and commands: abre opens the
// sender's or the recipient's window, told whether the toolbar asked.
void RegistraBotonesAvisos(ComandosFormulario& comandos, const BotonesAvisos& botones,
                           const std::function<void(bool remitente, bool barra)>& abre);

// What sets one kind of record's notices apart: its flags, the party a customer's mobile numbers
// and e-mail addresses go to (the shipment's sender, the pickup's recipient; the delivery note's
// follows its transit, see Contexto) and its two windows.
struct EntidadAvisos {
    CatalogoAvisos banderas;
    ParteAviso listasCliente = ParteAviso::Remitente;
    std::function<std::unique_ptr<DialogoAvisos>(TfFormBase* padre)> ventanaRemitente;
    std::function<std::unique_ptr<DialogoAvisos>(TfFormBase* padre)> ventanaDestinatario;
};

// The shipment's: FilasAvisosEnvio, TfEnviosAvisosRem and TfEnviosAvisosDes.
const EntidadAvisos& AvisosDeEnvio();

// The notice flags of the shown record (a shipment, a pickup, a delivery note): their defaults
// from a customer, a department or a usual address, their clearing, the emptying of the notices
// table and the two notice windows. Owned by the record's form; what it reads of the form and the
// tables it works on come through the Contexto.
class AvisosRegistro {
public:
    struct Contexto {
        // The windows' parent; its NomMenu and CaptionMenu pass to them.
        QPointer<TfFormBase> ventana;
        // pnEnvioFecha: enabled while the record is being entered or edited.
        QPointer<QWidget> panelFecha;
        // DestinosMultiples: the recipient's part is the current extra destination's.
        std::function<bool()> destinosMultiples;
        // ActualizaIconosAvisos.
        std::function<void()> actualizaIconos;
        // The shown record (tbEnvios): the windows open only on a row of it.
        dataset::MemTable* registro = nullptr;
        // The record's notices row (tbEnvAvisos).
        dataset::MemTable* avisos = nullptr;
        // The extra destinations (tbEnvDestinos); none where the record has none.
        dataset::MemTable* destinosExtra = nullptr;
        // The usual addresses (tbCliDirHab).
        dataset::MemTable* direccionesHabituales = nullptr;
        // The notices table's key parameters, set to " " when it is emptied.
        QStringList claveAvisos;
        // The kind of record.
        EntidadAvisos entidad = AvisosDeEnvio();
        // A customer's copy reaches the recipient's part (unset: always).
        std::function<bool()> copiaADestinatario{};
        // The party a customer's lists go to when the record decides it (the side the customer
        // occupies); unset: the entity's listasCliente.
        std::function<ParteAviso()> parteListasCliente{};
    };

    explicit AvisosRegistro(Contexto contexto);

    // From the current row of a customer or department table (tbClientes, tbCliDep or their query
    // tables): the party of listasCliente takes the customer's lists, the other one's are emptied;
    // both parties take their flags, the recipient's only while copiaADestinatario holds. A source
    // or a notice column the tables lack is passed over. With limpia the table is not read and the
    // same fields are emptied or unset.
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
    // No sender mobile or e-mail list and no sender notice flag that counts set in the notices row.
    bool AvisosRemitenteVacios() const;
    // No notice list and no notice flag that counts set, the sender's in the notices row and the
    // recipient's in the current extra destination while the form shows one (else in the notices
    // row).
    bool CompruebaAvisosVacios() const;

private:
    QList<BanderaAviso> enOrden(ParteAviso parte, int BanderaAviso::*lugar) const;
    bool destinosMultiples() const;
    bool editables(bool destinoExtra) const;
    void muestra(DialogoAvisos& ventana, bool destinoExtra);
    void vacia();
    void actualizaIconos() const;

    Contexto m_contexto;
};
