#pragma once

#include "distribution/reports/ModeloInfEnviosDistribucion.h"
#include "framework/forms/PaginaFormulario.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class QComboBox;
class QGridLayout;
class QLabel;

namespace distribucion {

// A tab of the distribution report's "Todos" / "Sí" / "No" lists, each under its caption.
class PaginaOpcionesDis : public PaginaFormulario {
    Q_OBJECT

public:
    struct Opcion {
        const char16_t* nombre;
        const char16_t* caption;
    };

    PaginaOpcionesDis(const QString& nombre, const QString& caption, ContextoPagina<ModeloInfEnviosDistribucion> contexto,
                      const QList<Opcion>& opciones, QWidget* padre = nullptr);

    QComboBox* Combo(const QString& nombre) const { return m_combos.value(nombre); }
    // The combos in their order, for the window's settings store.
    const QList<QComboBox*>& Combos() const { return m_orden; }

protected:
    ThreeWay Eleccion(const QString& nombre) const;
    // The combo with its label enabled or disabled.
    void asignaHabilitada(const QString& nombre, bool habilitada);
    QComboBox* AnadeCombo(const QString& nombre, const QString& caption, const QStringList& items);

    ContextoPagina<ModeloInfEnviosDistribucion> m_contexto;

private:
    QGridLayout* m_rejilla = nullptr;
    QHash<QString, QComboBox*> m_combos;
    QHash<QString, QLabel*> m_etiquetas;
    QList<QComboBox*> m_orden;
};

// "Otras ta&blas": the related tables; "Resuelta" is disabled while "Con incidencias" (or, the last
// change winning, "Con imputación") is "No", and "Grave" while "Con seguimiento" is "No".
class PaginaOtrasTablasDis : public PaginaOpcionesDis {
    Q_OBJECT

public:
    explicit PaginaOtrasTablasDis(ContextoPagina<ModeloInfEnviosDistribucion> contexto, QWidget* padre = nullptr);

    void Lee(FiltroInfEnviosDistribucion& filtro) const;
};

// "Otr&as": the shipment's own flags and amounts, and "Franja horaria".
class PaginaOtrasDis : public PaginaOpcionesDis {
    Q_OBJECT

public:
    explicit PaginaOtrasDis(ContextoPagina<ModeloInfEnviosDistribucion> contexto, QWidget* padre = nullptr);

    void Lee(FiltroInfEnviosDistribucion& filtro) const;
};

} // namespace distribucion
