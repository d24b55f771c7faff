#pragma once

#include "framework/forms/PaginaFormulario.h"
#include "framework/forms/PaginaListaConTodos.h"

class QCheckBox;

namespace widgets {
class RadioGroup;
}

// The filter tabs the two incidents reports (shipments and pickups) share.
namespace informes {

// "&Incidencias": " Incidencias a mostrar " ("Todas", "Solo la última"), their state, whose
// records (the shipments' or the pickups' own and received) and their types under "Todas".
class PaginaIncidenciasInc : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    PaginaIncidenciasInc(const QString& textoPropios, const QString& textoRecibidos, QWidget* padre = nullptr);

    widgets::RadioGroup* rgInciMostrar = nullptr;
    QCheckBox* chbResueltas = nullptr;
    QCheckBox* chbSinResolver = nullptr;
    QCheckBox* chbPropios = nullptr;
    QCheckBox* chbRecibidos = nullptr;
};

// "&Actuaciones": " Actuaciones a mostrar ", read and solved states, own and received (and, for the
// shipments, "Sin actuaciones propias" and "Sin actuaciones recibidas") and their types.
class PaginaActuacionesInc : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    PaginaActuacionesInc(bool sinActuaciones, QWidget* padre = nullptr);

    widgets::RadioGroup* rgActuMostrar = nullptr;
    QCheckBox* chbLeidas = nullptr;
    QCheckBox* chbNoLeidas = nullptr;
    QCheckBox* chbSolucionadas = nullptr;
    QCheckBox* chbNoSolucionadas = nullptr;
    QCheckBox* chbActuPropias = nullptr;
    QCheckBox* chbActuRecibidas = nullptr;
    QCheckBox* chbSinActuPropias = nullptr;
    QCheckBox* chbSinActuRecibidas = nullptr;
};

// Boxes of one tab under their component names and captions, all checked: the shipment or pickup
// kinds ("Local", "Regional", "Nacional") and the actions' charge kinds ("Tipo").
class PaginaCasillasInc : public PaginaFormulario {
    Q_OBJECT

public:
    PaginaCasillasInc(const QString& nombre, const QString& caption, const QList<std::pair<QString, QString>>& casillas,
                      QWidget* padre = nullptr);
    QCheckBox* Casilla(const QString& nombre) const;
    bool Marcada(const QString& nombre) const;
    QList<QCheckBox*> Casillas() const { return m_casillas; }

private:
    QList<QCheckBox*> m_casillas;
};

// A group box of the page with its boxes, the ones named in marcadas checked.
QList<QCheckBox*> GrupoCasillas(QWidget& padre, QBoxLayout& capa, const QString& titulo, const QList<std::pair<QString, QString>>& casillas,
                                const QStringList& marcadas);

} // namespace informes
