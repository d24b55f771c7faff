#pragma once

#include "framework/forms/ContextoPagina.h"
#include "framework/forms/PaginaFormulario.h"
#include "pickups/reports/FiltroInfRecogidas.h"

#include <QtWidgets/QGroupBox>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace widgets {
class CheckList;
}

namespace recogidas {

class ModeloInfRecogidas;

// A " Sí ", " No ", " Todos " radio group (the system's rg…): "Todos" by default. ItemIndex is
// the checked button's position, kept by the window profile.
class OpcionesRecogidas : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)

public:
    // The items in order; the last is "Todos" and checked.
    OpcionesRecogidas(QWidget* padre, const QString& nombre, const QString& titulo, const QStringList& items);
    int ItemIndex() const;
    void setItemIndex(int indice);
    ThreeWay Opcion() const;

Q_SIGNALS:
    void cambiado();

private:
    QButtonGroup* m_botones;
};

// A tab sheet of the pickups report's filter: it builds its controls, fills its lists from the
// lookup tables at the create step, writes its settings into the filter (Lee) and owns the rules
// that enable its controls. Its fragment steps are static functions over the settings.
class PaginaFiltroRecogidas : public PaginaFormulario {
    Q_OBJECT

public:
    PaginaFiltroRecogidas(const QString& nombre, const QString& caption, ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre = nullptr);

    virtual void Lee(FiltroInfRecogidas& filtro) const = 0;
    // The lists whose ticks the window profile keeps.
    virtual QList<widgets::CheckList*> ListasPerfil() const { return {}; }
    // The choices the window profile keeps (radio groups and combos).
    virtual QList<QObject*> OpcionesPerfil() const { return {}; }

    // Enables or disables the page's tab (a disabled current tab gives way to the first one).
    void asignaHabilitadaEnPaginas(bool habilitada);

    // A customer or department filter: its "Todos" box and the "Desde", "Hasta" and "Lista" edits,
    // enabled while the box is unticked.
    struct Rango {
        QCheckBox* todos = nullptr;
        QLineEdit* desde = nullptr;
        QLineEdit* hasta = nullptr;
        QLineEdit* lista = nullptr;
        RangoRecogidas Valor() const;
    };

protected:
    // The group of a Rango: its box named caja, the edits "ed" + sufijo + "Desde", "Hasta", "Lista"
    // of at most ancho characters (the list unbounded).
    Rango NuevoRango(QWidget* padre, QBoxLayout& layout, const QString& titulo, const QString& caja, const QString& sufijo, int ancho);

    ContextoPagina<ModeloInfRecogidas> m_contexto;
};

} // namespace recogidas
