#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <utility>

class AvisosRegistro;
class CabeceraEnvio;
class CargasEnvio;
class QLineEdit;
class QMenu;
class QPushButton;
class EnvioMostrado;
template <class Modelo>
struct ContextoPagina;
struct TClaveEnvio;

namespace envios {
class PaginaEnvio;
class PaginaMensajes;
} // namespace envios

// The shipment form's small actions: the search, notice and volume buttons, the buttons and
// pop-up menu that copy a value to the clipboard, the offer of the service associated with a
// shipment and the consolidation of the parcels waiting for it. The buttons run through the form's
// commands (only while visible and enabled); the copies do not check. The shipment form owns it.
class AccionesEnvio : public QObject {
public:
    // What the actions ask of the form.
    struct Contexto {
        // The shipment of that key shown in the form.
        std::function<void(const TClaveEnvio&)> muestraEnvio;
        // The hints of the destination's, charge and origin branches' fields for those codes, in
        // this order.
        std::function<void(const QString& destino, const QString& cargo, const QString& origen)> hintsAgencias;
    };

    // envio: the shipment page, whose controls the copies, the notices and the volume work on;
    // mensajes: the messages page, whose message button follows the shown shipment; cargas: the
    // lookup of the associated shipment; cabecera: the key's edits and the search.
    AccionesEnvio(ContextoPagina<EnvioMostrado>& pagina, envios::PaginaEnvio& envio, envios::PaginaMensajes& mensajes, AvisosRegistro& avisos,
                  CargasEnvio& cargas, CabeceraEnvio& cabecera, Contexto propio);

    // Makes the buttons and the pop-up menu and binds the handlers (once, after the form's create
    // step).
    void Conecta();

    // Writes the shown shipment's key on every parcel of tbEnvBultosConsolidar and applies the
    // table to the server.
    void ConsolidaBultosEnvio();
    // Asks whether to generate the associated service of the kind (1 return, 2 acknowledgement,
    // 3 returned, 4 re-channelled); on Yes the form takes the kind's mode and starts a new
    // shipment on its shipment tab. Another kind, or No, does nothing.
    void OfreceServicioAsociado(int tipo);
    // "Ya existe un envío asociado a este envío, ..." and the associated shipment of the shown one
    // (through V_ASOCIADO_RET) shown on the shipment tab, the charge-agency key focused.
    void MuestraEnvioAsociado();
    void CopiaNombreDestinatario();
    // The agency controls' hints and the message button (enabled for a shown, not cancelled
    // shipment charged by the session's branch) follow the shown shipment.
    void MuestraAgenciasEnvio();

    void bBuscarEnvioClick();
    void bAvisosRemClick();
    void bAvisosDesClick();
    void bCalculaVolClick();
    void acCopiaAlbaranExecute();
    void acCopiaEnvioExecute();

    QMenu* pumEnvios = nullptr;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The copy button of an edit, over the shipment tab just right of the edit's top corner.
    void botonCopia(const QString& nombre, const QString& sugerencia, QLineEdit* editor);
    void dejaSitioCopia(QWidget& editor);
    static void colocaCopia(QPushButton& boton, const QWidget& editor);
    static void copia(const QLineEdit* editor);

    ContextoPagina<EnvioMostrado>& m_pagina;
    envios::PaginaEnvio& m_envio;
    envios::PaginaMensajes& m_mensajes;
    AvisosRegistro& m_avisos;
    CargasEnvio& m_cargas;
    CabeceraEnvio& m_cabecera;
    Contexto m_propio;
    // The copy buttons and their edits.
    QList<std::pair<QPushButton*, QWidget*>> m_copias;
};
