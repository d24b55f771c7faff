#pragma once

#include "platform/widgets/GridColumn.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class ComandosFormulario;
class PaginaFormulario;
class QWidget;
class EnvioMostrado;
template <class Modelo>
struct ContextoPagina;
struct TClaveEnvio;
struct TMaestroDetalle;

namespace dataset {
class MemTable;
}

// One grid of customer-service requests of the shipment form (modifications, cancellations,
// interventions and their resolutions, guarantees, cover claims), held by the page that shows it:
// its caption bar and grid over the kind's table with the states shown by their descriptions, its
// commands (new and edit through the kind's dialog, opened by class name from the window registry:
// while nobody registers it both stay disabled; deletion on the server, a dialog that does not save
// leaving no pending row behind; the finish and the follow-up through the service methods; the
// reload through the tab loader), the locate by shipment key and id, and the edit button that
// follows the grid's row. The page owns the other rules of the grid's buttons; they run again after
// each command and as the table loads, closes or moves.
// The page holds it by value.
class RejillaSolicitud : public QObject {
    Q_OBJECT

public:
    enum class Tipo { Modificacion, Anulacion, Intervencion, Resolucion, Garantia, ParteCobertura };

    // The system names of the grid's controls; a button the kind lacks is null.
    struct Nombres {
        const char16_t* rejilla;
        const char16_t* titulo;
        const char16_t* caption;
        const char16_t* nuevo;
        const char16_t* editar;
        const char16_t* borrar;
        const char16_t* refrescar = nullptr;
        const char16_t* realizada = nullptr;
        const char16_t* seguimiento = nullptr;
    };

    struct Contexto {
        // The page's rules of the grid's buttons.
        std::function<void()> reglas;
        // After "Refrescar" fetched the tables again.
        std::function<void()> trasRefrescar;
        // After a new or edited cover claim, whatever its dialog answered.
        std::function<void()> trasParte;
    };

    RejillaSolicitud(Tipo tipo, Nombres nombres, PaginaFormulario& pagina, ContextoPagina<EnvioMostrado>& contexto, Contexto propio);

    // The dialog's class of a kind of request.
    static QString Dialogo(Tipo tipo);
    // The states of a modification, cancellation or intervention (V_ESTADO), and those of a
    // guarantee, each with its description.
    static QList<widgets::GridColumn::ImageItem> EstadosSolicitud();
    static QList<widgets::GridColumn::ImageItem> EstadosGarantia();

    Tipo tipo() const { return m_tipo; }
    dataset::MemTable& Tabla() const;
    // The table has a current row; the state of that row (empty without one).
    bool ConFila() const;
    QString Estado() const;

    // The create step: the caption bar and the grid at that position of padre's column, the state
    // column by descriptions, the commands and the rules that follow the table.
    void Crea(QWidget& padre, int posicion, ComandosFormulario& comandos);
    // The tab loader of the kind's tables, keyed by clave (the page or a panel of it); a cancelled
    // shipment's loads are skipped when saltaAnulado. Its rules run after each load.
    void RegistraCarga(const QObject* clave, std::function<QList<TMaestroDetalle>()> entradas, bool saltaAnulado);
    void Carga();
    void CargaSiCerrada();

    // "Editar" with a shipment and a current row.
    void HabilitaEdicion();
    // Puts the table on the request of that shipment key and id; the rules run after.
    bool Localiza(const TClaveEnvio& clave, int id);

private:
    dataset::MemTable* gemela() const;
    // The table the dialog works on: the read-only twin for a cancelled shipment, positioned on
    // the focused row.
    dataset::MemTable& tablaDialogo() const;
    void reglas() const;

    void Nueva();
    void Edita();
    void Borra();
    void BorraIntervencion();
    void BorraConDetalles();
    void Finaliza();
    void PonEnSeguimiento();
    void Refresca();
    // Opens the kind's dialog modally; true when it closed with OK (the record was saved). Any
    // insertion or edit left pending in the table is cancelled otherwise.
    bool abreDialogo(bool insercion);
    bool preparaEnvio() const;

    Tipo m_tipo;
    Nombres m_nombres;
    PaginaFormulario& m_pagina;
    ContextoPagina<EnvioMostrado>& m_contexto;
    Contexto m_propio;
    const QObject* m_claveCarga = nullptr;
};
