#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <array>
#include <functional>
#include <optional>

class RecogidaMostrada;

namespace dataset {
class MemTable;
}

namespace recogidas {

// The record commands of the pickup tab besides New: Edit, Copy, Save, Cancel's list and Delete,
// over the shown pickup. Save posts the pickup's tables and sends them whole, as four table
// streams, in one MantenimientosService.GrabaRecogida; the server's results are written back
// without logging and the change logs cleared; a refusal puts the rows back into editing with the
// user's values and the ids of the deleted destinations. The save is never sent twice: a failure
// after its request left says that the outcome is unknown. UI thread only.
class GrabacionRecogida {
public:
    // What the commands ask of the form; each may be left empty (it does nothing).
    struct Contexto {
        RecogidaMostrada& recogida;
        // The text of the code edit: the code New reserved, or the edited pickup's.
        std::function<QString()> codigoEscrito;
        // The editor being typed in stores its value (the focus moves on).
        std::function<void()> confirmaEscrito;
        // The focus on the code edit.
        std::function<void()> enfocaCodigo;
        // The form browses (false) or edits (true).
        std::function<void(bool)> habilitaEdicion;
        // The form shows the pickup again after a save, a cancel or a delete: its code, the
        // editors off, the panels, the destinations and the notices.
        std::function<void()> muestraRecogida;
        // The descriptions beside the code fields.
        std::function<void()> cargaDescripciones;
        // "Nuevo" in the opening mode set (a copy in moaRecCopia).
        std::function<void()> nuevo;
        // "Refrescar todo".
        std::function<void()> refrescaTodo;
        // The pickup and its states fetched again (Delete before its state test).
        std::function<void()> refrescaRecogida;
        // Every table of the pickup closed and the panels cleared.
        std::function<void()> cierraTablas;
        std::function<void()> cierra;
        std::function<void(bool aceptado)> terminaModal;
        std::function<void(bool)> muestraAutorizacionCargoCliente;
        // The destination panel on the destination of that id.
        std::function<void(int)> seleccionaDestino;
        // The refusal texts: the pickup's ("15 - 7"), and a destination's ("3 - 9") with its
        // number (the pickup's own recipient is 1).
        std::function<void(const QString&)> muestraErrorRecogida;
        std::function<void(const QString&, int)> muestraErrorDestinoRecogida;
        // Edit's preparation: the origin's drop-down lists made (the editor typed in stores its
        // value), and the values the entry begins with kept for Cancel.
        std::function<void()> preparaBusquedas;
        std::function<void()> guardaValoresIniciales;
        // The destination panel shows its current view again (single or several destinations).
        std::function<void()> muestraDestinos;
        // A new destination row appended and shown (its panel, counter and buttons).
        std::function<void()> nuevoDestino;
        // After a destination was copied in: its descriptions, the notice buttons' images and the
        // country editor by its service type.
        std::function<void()> muestraDestinoCopiado;
    };

    // The inputs of GrabaRecogida, in the order the call sends them.
    struct Peticion {
        QString strCodReservado;
        QString strTipoRecOld;
        bool boRegNoImp = false;
        QByteArray bRecogida;
        QByteArray bRecAvisos;
        QByteArray bRecRef;
        std::optional<QByteArray> bRecDestinos;
        QList<int> arrBorrRecDestinos;
        QString strLogicalNameRec;
        bool boModoVal = false;
    };
    struct DestinoGrabado {
        int intId = 0;
        int intIdOut = 0;
        double dPorteDebOut = 0;
        QString strCodProOut;
        QString strCodAgeOut;
        int intCodErrorOut = 0;
        int intIdNoAdmOut = 0;
    };
    // Its results.
    struct Resultado {
        bool Result = false;
        int intCodErrorOut = 0;
        int intIdNoAdmOut = 0;
        int intCodErrorEstOut = 0;
        QString strCodOut;
        core::DateTime dtFecHoraAltaOut;
        QString strGuidOut;
        QString strTipoRecOut;
        QString strCodAgeOriOut;
        QString strCodProOriOut;
        QString strCodAgeDesOut;
        QString strCodProDesOut;
        double dPorteDebOut = 0;
        QList<DestinoGrabado> arrRecDestinosOut;
        QString strCodEnvOut;
    };

    explicit GrabacionRecogida(Contexto contexto);

    // "Editar": the pickup's rows into edit mode when PuedeModificarRecogida allows (outside
    // moaValRec); the notices and references rows appended when missing; in moaRecDestinoNoImp the
    // not-imported destination added as a new destination.
    void Edita();
    // The current row of tbRecDestinosNoImp into the current (new) destination row.
    void CopiaDestinoNoImportado();
    // "Copiar recogida": New in moaRecCopia, for a pickup of the session's charge branch only.
    void Copia();
    // "Grabar": the save, then the form closes in the modes that close after one. True when saved.
    bool Graba();
    bool GrabaRecogidaActual();
    // The empty list after "Cancelar" and after a save.
    void VaciaDestinosBorrados();
    // "Borrar": the session's right ("BorraRecogida"; a branch user only on a pickup of its
    // requesting branch without a read state), the question, and the deletion through the pickup
    // table's change log; a new pickup's insertion is cancelled and nothing is sent.
    void Borra();

    // The request of the shown pickup's tables, posted.
    Peticion ConstruyePeticion() const;
    // The server's results written into the rows, without logging, the change logs cleared.
    void ActualizaRecogidaGrabada(const Resultado& resultado);
    // The pickup's and the first failing destination's refusal, the rows back into editing.
    void MuestraErroresRecogida(const Resultado& resultado);

private:
    // The pickup's tables the save posts and sends.
    QList<dataset::MemTable*> tablasGrabadas() const;
    void posteaTablas();
    bool aplicaCambiosRecogida();
    bool enviaRecogida();
    // The posted rows hold what their shipments need, else the first gap is refused as a required
    // field (its destination shown, the rows back in edit).
    void compruebaDatosEnvios();
    // ActualizaRecogidaGrabada's writing, and its message of a state error.
    void escribeRecogidaGrabada(const Resultado& resultado);
    void avisaErrorEstado(const Resultado& resultado);
    // The call; none when the request left and no answer came.
    std::optional<Resultado> llamaServidor(const Peticion& peticion) const;
    void reeditaTablas(bool destinos);
    bool puedeBorrar();
    template <class F, class... Args>
    static void llama(const F& f, Args&&... args)
    {
        if (f)
            f(std::forward<Args>(args)...);
    }

    // A column the write-back writes by its position: found by name the first time, and again
    // when the table holds another field there.
    struct Columna {
        QString nombre;
        int posicion = -1;
    };
    static int posicion(const dataset::MemTable& t, Columna& c);

    Contexto m_contexto;
    std::array<Columna, 10> m_columnasRecogida{{{QStringLiteral("V_TIPO_REC")},
                                                {QStringLiteral("V_COD_AGE_ORI")},
                                                {QStringLiteral("V_COD_PRO_ORI")},
                                                {QStringLiteral("V_COD_AGE_DES")},
                                                {QStringLiteral("V_COD_PRO_DES")},
                                                {QStringLiteral("F_PORTE_DEB")},
                                                {QStringLiteral("V_COD_ENV")},
                                                {QStringLiteral("V_COD")},
                                                {QStringLiteral("D_FEC_HORA_ALTA")},
                                                {QStringLiteral("U_GUID")}}};
    std::array<Columna, 5> m_columnasDestino{
        {{QStringLiteral("F_PORTE_DEB")}, {QStringLiteral("V_COD_PRO")}, {QStringLiteral("V_COD_AGE")}, {QStringLiteral("V_COD_REC")}, {QStringLiteral("I_ID")}}};
};

} // namespace recogidas
