#pragma once

#include <QtCore/QString>

#include <memory>
#include <span>

class MarcadoRejilla;
class QAction;

namespace dataset {
class MemTable;
}
namespace widgets {
class GridTableView;
}

namespace solicitudes {

// Which of the two request lists a page or command works on.
enum class TipoSolicitudAC { Modificacion, Anulacion };

struct ColumnaSolicitud {
    const char16_t* campo;
    const char16_t* titulo;
    int tag = 0;
};

// The request list of a result tab: the grid's columns over its table (read-only, filter row, the
// count in the footer "Total: 0 solictudes" and in each group "Nº de solicitudes: 0"), the state
// and conformity codes shown by their descriptions, the marking column ("Marcar" by click) and
// its "Marcar todos" button, whose flag the page keeps.
class PaginaListaSolicitudesAC {
public:
    PaginaListaSolicitudesAC(TipoSolicitudAC tipo, widgets::GridTableView& vista, dataset::MemTable& tabla, QAction& marcarTodos,
                             std::span<const ColumnaSolicitud> columnas);
    virtual ~PaginaListaSolicitudesAC();
    PaginaListaSolicitudesAC(const PaginaListaSolicitudesAC&) = delete;
    PaginaListaSolicitudesAC& operator=(const PaginaListaSolicitudesAC&) = delete;

    TipoSolicitudAC Tipo() const { return m_tipo; }
    widgets::GridTableView& Vista() const { return m_vista; }
    dataset::MemTable& Tabla() const { return m_tabla; }
    MarcadoRejilla& Marcado() const { return *m_marcado; }
    QAction& MarcarTodos() const { return m_marcarTodos; }
    // Open with at least one row.
    bool ConFilas() const;

private:
    TipoSolicitudAC m_tipo;
    widgets::GridTableView& m_vista;
    dataset::MemTable& m_tabla;
    QAction& m_marcarTodos;
    bool m_todosMarcados = false;
    std::unique_ptr<MarcadoRejilla> m_marcado;
};

// "&Modificaciones": the change requests, with the requested field by its caption, the current
// and new values and the dimensions of a change of the cubic metres.
class PaginaEnvModificaciones : public PaginaListaSolicitudesAC {
public:
    PaginaEnvModificaciones(widgets::GridTableView& vista, dataset::MemTable& tabla, QAction& marcarTodos);
};

// "&Anulaciones": the cancellation requests.
class PaginaEnvAnulaciones : public PaginaListaSolicitudesAC {
public:
    PaginaEnvAnulaciones(widgets::GridTableView& vista, dataset::MemTable& tabla, QAction& marcarTodos);
};

} // namespace solicitudes
