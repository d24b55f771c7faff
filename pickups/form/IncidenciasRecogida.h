#pragma once

#include "pickups/routines/SolucionaActuacionesRecogida.h"

#include <QtCore/QString>

#include <functional>

class RecogidaMostrada;
class TfFormBase;
class QWidget;

namespace widgets {
class GridTableView;
}

namespace recogidas {

// The commands of the incidents' toolbar of the pickup form: a new incident and its detail through
// their dialog (opened by class name from the window registry), the resolution with a new state
// and date, the solved mark of the selected incidents' actions (the rejected listed by their
// window), the incident report and fax sheet and the incident's map. What the server stored is
// mirrored into the tables without logging.
class IncidenciasRecogida {
public:
    // What the commands ask of the form and of the other pages.
    struct Contexto {
        TfFormBase& formulario;
        RecogidaMostrada& recogida;
        // The control a command on the shown pickup takes the focus to first.
        std::function<QWidget*()> foco;
        // The incidents and actions fetched again.
        std::function<void()> cargaIncidencias;
        // The focused incident's actions alone in their table.
        std::function<void()> filtraActuaciones;
        // After a new incident: the charges and states closed, so that their tabs fetch them again.
        std::function<void()> cierraCargosEstados;
        // A resolution added a state: the states fetched again and their tab shown.
        std::function<void()> estadoCambiado;
        // A resolution changed the pickup's date: the pickup refreshed.
        std::function<void()> fechaCambiada;
        // "Refrescar todo" clicked.
        std::function<void()> refrescaTodo;
        // The proof of delivery fetched when closed.
        std::function<void()> cargaPod;
        // The incidents' grid view, whose selection the solved mark sends.
        std::function<const widgets::GridTableView*()> vista;
    };

    explicit IncidenciasRecogida(Contexto contexto);

    static QString DialogoIncidencia() { return QStringLiteral("TfRecogidasInc"); }
    static QString DialogoErroresSolucion() { return QString::fromLatin1(kErroresSolucionRecogida); }
    static QString Pregunta()
    {
        return QStringLiteral("Existen incidencias sin resolver. ¿Desea marcar las incidencias como resueltas e insertar una nueva?");
    }

    // The names behind the pickup's codes, one row alone in tbRecDes; the fax sheet's row of the
    // focused incident alone in tbHojaFaxDes.
    static void CargaDatosInformeIncidencia(RecogidaMostrada& recogida);
    static void CargaDatosHojaFax(RecogidaMostrada& recogida);

    void NuevaIncidencia();
    void EditaIncidencia();
    void Resuelve();
    void MarcaSolucionadas();
    void Imprime();
    void ImprimeHojaFax();
    void Mapa();

private:
    // The incident dialog on the focused incident; with insercion on the row just appended.
    std::optional<int> abreIncidencia(bool insercion, bool resIncAbiertas);
    bool preparaComando() const;

    Contexto m_contexto;
};

} // namespace recogidas
