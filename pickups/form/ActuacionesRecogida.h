#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class ComandosFormulario;
class QAction;

template <class Modelo>
struct ContextoPagina;

namespace dataset {
class MemTable;
}
namespace widgets {
class GridTableView;
}

class RecogidaMostrada;

namespace recogidas {


// The actions of the incidents page: the actions grid filtered to the focused incident
// ("I_ID_REC_INC = " and its id), "Nuevo", "Ver detalle" and "Nueva act. sobre nueva inc." (an
// action that opens its own incident, the incidents fetched again after it) through the action
// dialog of another folder ("TfRecogidasAct", opened by class name; unregistered, their buttons
// stay disabled) and "Marcar como leída" through LeeActuacionRecogida, the read mark mirrored
// without logging. A double click (or Enter) on an action marks it read, then shows it when it is
// read.
class ActuacionesRecogida : public QObject {
    Q_OBJECT

public:
    static constexpr auto Dialogo = u"TfRecogidasAct";

    struct Contexto {
        ContextoPagina<RecogidaMostrada>& pagina;
        // The page's toolbar button of that name.
        std::function<QAction*(const QString&)> boton;
        // After the action dialog closed with OK: the pickup's schedule and second-address marks.
        std::function<void()> trasActuacion;
        // The incidents and their actions fetched again.
        std::function<void()> refrescaIncidencias;
    };
    // The names of the commands' buttons.
    struct Botones {
        QString nueva, editar, leida, nuevaSobreIncidencia;
    };

    ActuacionesRecogida(Contexto contexto, Botones botones, QObject* padre = nullptr);

    // Registers the four commands; the grid's double click marks read, then shows.
    void Registra(ComandosFormulario& comandos, widgets::GridTableView* vista);
    // The actions of the focused incident, or "I_ID_REC_INC = -1" without one; set again only
    // when the text changes.
    void FiltraActuacionesIncidencia();
    // The filter text for the incidents' current row.
    static QString FiltroActuaciones(const dataset::MemTable* incidencias);

    void NuevaActuacion();
    void NuevaActuacionSobreIncidencia();
    void EditaActuacion();
    void MarcaLeida();
    void DobleClic();

private:
    dataset::MemTable* actuaciones() const;
    dataset::MemTable* incidencias() const;
    // The action dialog on the current action row; a row it did not save is cancelled. With
    // sinIncidencia the action opens its own incident.
    void abre(bool insercion, bool sinIncidencia = false);

    Contexto m_c;
    Botones m_b;
    ComandosFormulario* m_comandos = nullptr;
};

} // namespace recogidas
