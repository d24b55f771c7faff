#pragma once

#include <QtCore/QString>

class TfEnvios;

namespace dataset {
class MemTable;
}

// The customer-service request commands of the shipment form: modifications, cancellations,
// interventions with their resolutions, guarantees and cover claims are created, edited and
// deleted through their dialogs (opened by class name from the window registry), requests are
// marked finished and interventions put under follow-up through the service methods, and each
// grid's buttons follow the rights, the cancelled flag, the login, the agencies and the focused
// record's state. A dialog's class that nobody registered keeps its new and edit buttons disabled
// (ComandosFormulario::abreVentana).
// A dialog that does not save leaves no pending row behind.
class SolicitudesEnvio {
public:
    enum class Tipo { Modificacion, Anulacion, Intervencion, Resolucion, Garantia, ParteCobertura };

    explicit SolicitudesEnvio(TfEnvios& form);

    // Registers every command on its button of the form.
    void RegistraComandos();

    // The buttons of every request grid.
    void HabilitaBotones();
    void HabilitaBotonesModificaciones();
    void HabilitaBotonesAnulaciones();
    void HabilitaNuevaIntervencion();
    void HabilitaBotonesIntervenciones();
    void HabilitaBotonesResoluciones();
    void HabilitaBotonesGarantias();
    void HabilitaBotonesPartesCobertura();
    void HabilitaFinalizarModificacion();
    void HabilitaFinalizarAnulacion();
    void HabilitaRealizadaIntervencion();

    // The dialog's class of a kind of request.
    static QString Dialogo(Tipo tipo);

private:
    struct Botones;
    static const Botones& botones(Tipo tipo);
    dataset::MemTable& tabla(Tipo tipo) const;
    dataset::MemTable* gemela(Tipo tipo) const;
    // The table the dialog works on: the read-only twin for a cancelled shipment, positioned on
    // the focused row.
    dataset::MemTable& tablaDialogo(Tipo tipo) const;
    void habilita(Tipo tipo);
    void habilitaEdicion(Tipo tipo);

    void Nueva(Tipo tipo);
    void Edita(Tipo tipo);
    void Borra(Tipo tipo);
    void BorraIntervencion();
    void BorraConDetalles(Tipo tipo);
    void Finaliza(Tipo tipo);
    void PonEnSeguimiento();
    void Refresca(Tipo tipo);
    // Opens the kind's dialog modally; true when it closed with OK (the record was saved). Any
    // insertion or edit left pending in the editable table is cancelled otherwise.
    bool abreDialogo(Tipo tipo, bool insercion);
    bool preparaEnvio() const;
    bool confirma(const QString& pregunta) const;

    void setHabilitado(const char* boton, bool habilitado);
    bool cargado() const;
    bool escribe() const;

    TfEnvios& m_form;
};
