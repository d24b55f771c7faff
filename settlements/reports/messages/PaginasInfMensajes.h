#pragma once

#include "base/appMensPlantConsts.h"
#include "framework/forms/PaginaListaConTodos.h"
#include "settlements/reports/messages/FiltroInfMensajes.h"

class QComboBox;

namespace widgets {
class ImageComboBox;
}

// The filter tabs of the messages report but the date range (the kit's PaginaRangoFechas), each
// writing its settings into FiltroInfMensajes (Lee).
namespace liquidaciones {

// "&Agencias": the active branches under "Todas"; a regional user's those of its centre.
class PaginaAgenciasInfMensajes : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    explicit PaginaAgenciasInfMensajes(QWidget* padre = nullptr);

    // The list's filter for a user type and regional centre.
    static QString FiltroAgencias(const QString& tipoUsuario, const QString& codCentroRegional);
    void Carga();
    void Lee(FiltroInfMensajes& filtro) const;
};

// "&Tipo": the message types of ListaTiposMensaje under "Todos", each read "CODE - description" with
// the code padded to 2.
class PaginaTiposInfMensajes : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    explicit PaginaTiposInfMensajes(QWidget* padre = nullptr);

    static QString TextoTipo(const TCodDes& tipo);
    void Carga();
    void Lee(FiltroInfMensajes& filtro) const;
};

// "&Otros": "Vía" and "Receptor" (image combos whose first item "Todos" is -1) and the fixed lists
// "Enviados", "Validado", "Con error" ("Todos", "Sí", "No") and "Relacionado con" ("Todos",
// "Envío", "Recogida"), all at "Todos" to begin with.
class PaginaOtrosInfMensajes : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaOtrosInfMensajes(QWidget* padre = nullptr);

    // The two image combos' items; filled before the window's base creation restores them.
    void LlenaCombos();
    void Lee(FiltroInfMensajes& filtro) const;
    // The six lists and combos, for the window profile and the key help.
    QList<QComboBox*> Listas() const;

    widgets::ImageComboBox* icbVia = nullptr;
    widgets::ImageComboBox* icbRecep = nullptr;
    QComboBox* cbEnviados = nullptr;
    QComboBox* cbValidado = nullptr;
    QComboBox* cbConError = nullptr;
    QComboBox* cbRelacionado = nullptr;
};

} // namespace liquidaciones
