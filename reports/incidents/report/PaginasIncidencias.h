#pragma once

#include "framework/forms/ContextoPagina.h"
#include "framework/forms/PaginaFormulario.h"
#include "framework/forms/PaginaListaConTodos.h"
#include "reports/incidents/report/FiltroIncidencias.h"

#include <QtWidgets/QCheckBox>

class QComboBox;
class QLabel;
class QLineEdit;

namespace widgets {
class CheckList;
class DateEdit;
class RadioGroup;
} // namespace widgets

// The filter tabs the two incidents reports (shipments and pickups) share, each over the report's
// model; each writes its settings into the filter (Lee).
namespace informes {

class ModeloInfIncidencias;

class PaginaFiltroInc : public PaginaFormulario {
    Q_OBJECT

public:
    PaginaFiltroInc(const QString& nombre, const QString& caption, ContextoPagina<ModeloInfIncidencias> contexto, QWidget* padre = nullptr);

    virtual void Lee(FiltroIncidencias& filtro) const = 0;
    // The boxes whose checked state the window profile keeps.
    virtual QList<QCheckBox*> CasillasPerfil() const { return {}; }
    // Every box and radio group of the page (for their key help), and its check lists.
    virtual QList<QWidget*> Casillas() const { return {}; }
    virtual QList<const ListaConTodos*> Listas() const { return {}; }

protected:
    ContextoPagina<ModeloInfIncidencias> m_contexto;
};

// "Fechas": the kind (cbbFechas, the report's items, read by the report) and "&Desde" cdeDesde,
// "Hasta" cdeHasta.
class PaginaFechasInc : public PaginaFiltroInc {
    Q_OBJECT

public:
    PaginaFechasInc(ContextoPagina<ModeloInfIncidencias> contexto, const QStringList& fechas, QWidget* padre = nullptr);
    void Lee(FiltroIncidencias& filtro) const override;

    QComboBox* cbbFechas = nullptr;
    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
};

// "&Cargo": the charge branches under "Todas" and " Filtro de clientes " ("Todos", "Desde",
// "Hasta", "Lista", the edits enabled while "Todos" is unchecked).
class PaginaCargoInc : public PaginaListaConTodos<PaginaFiltroInc> {
    Q_OBJECT

public:
    explicit PaginaCargoInc(ContextoPagina<ModeloInfIncidencias> contexto, QWidget* padre = nullptr);
    void Lee(FiltroIncidencias& filtro) const override;
    QList<QCheckBox*> CasillasPerfil() const override;
    QList<QWidget*> Casillas() const override;
    QList<const ListaConTodos*> Listas() const override { return {&ListaTodas()}; }
    void HabilitaClientes();

    QCheckBox* chbCli = nullptr;
    QLineEdit* edCliDesde = nullptr;
    QLineEdit* edCliHasta = nullptr;
    QLineEdit* edCliLista = nullptr;

private:
    QList<QLabel*> m_etiquetas;
};

// A tab that is only a check list under its box ("&Origen", "Desti&no", "Solicitud", "&Últ.
// estado"), read into one selection of the filter.
class PaginaListaInc : public PaginaListaConTodos<PaginaFiltroInc> {
    Q_OBJECT

public:
    PaginaListaInc(const NombresListaConTodos& nombres, SeleccionConTodos FiltroIncidencias::* campo, ContextoPagina<ModeloInfIncidencias> contexto,
                   QWidget* padre = nullptr);
    void Lee(FiltroIncidencias& filtro) const override;
    QList<QCheckBox*> CasillasPerfil() const override { return {chbTodas()}; }
    QList<QWidget*> Casillas() const override { return {static_cast<QWidget*>(chbTodas())}; }
    QList<const ListaConTodos*> Listas() const override { return {&ListaTodas()}; }

private:
    SeleccionConTodos FiltroIncidencias::* m_campo;
};

// "&Incidencias": " Incidencias a mostrar " ("Todas", "Solo la última"), their state, whose
// records (the shipments' or the pickups' own and received, under their names) and their types.
class PaginaIncidenciasInc : public PaginaListaConTodos<PaginaFiltroInc> {
    Q_OBJECT

public:
    // propios and recibidos: the component name and caption of each box.
    PaginaIncidenciasInc(ContextoPagina<ModeloInfIncidencias> contexto, const std::pair<QString, QString>& propios,
                         const std::pair<QString, QString>& recibidos, QWidget* padre = nullptr);
    void Lee(FiltroIncidencias& filtro) const override;
    QList<QCheckBox*> CasillasPerfil() const override;
    QList<QWidget*> Casillas() const override;
    QList<const ListaConTodos*> Listas() const override { return {&ListaTodas()}; }

    widgets::RadioGroup* rgInciMostrar = nullptr;
    QCheckBox* chbResueltas = nullptr;
    QCheckBox* chbSinResolver = nullptr;
    QCheckBox* chbPropios = nullptr;
    QCheckBox* chbRecibidos = nullptr;
};

// "&Actuaciones": " Actuaciones a mostrar ", read and solved states, own and received (and, for the
// shipments, "Sin actuaciones propias" and "Sin actuaciones recibidas") and their types.
class PaginaActuacionesInc : public PaginaListaConTodos<PaginaFiltroInc> {
    Q_OBJECT

public:
    PaginaActuacionesInc(ContextoPagina<ModeloInfIncidencias> contexto, bool sinActuaciones, QWidget* padre = nullptr);
    void Lee(FiltroIncidencias& filtro) const override;
    // The read and solved boxes and the own and received ones (not the "Sin" ones).
    QList<QCheckBox*> CasillasPerfil() const override;
    // All but the "Sin" boxes, which get no key help.
    QList<QWidget*> Casillas() const override;
    QList<const ListaConTodos*> Listas() const override { return {&ListaTodas()}; }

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

// Boxes of one tab under their component names and captions, all checked, each read into its
// setting: the records' kinds ("Local", "Regional", "Nacional") and the actions' charge kinds.
class PaginaCasillasInc : public PaginaFiltroInc {
    Q_OBJECT

public:
    struct Casilla {
        QString nombre, texto;
        bool FiltroIncidencias::* campo;
    };
    PaginaCasillasInc(const QString& nombre, const QString& caption, const QList<Casilla>& casillas, ContextoPagina<ModeloInfIncidencias> contexto,
                      QWidget* padre = nullptr);
    void Lee(FiltroIncidencias& filtro) const override;
    QList<QCheckBox*> CasillasPerfil() const override { return m_casillas; }
    QList<QWidget*> Casillas() const override;
    QCheckBox* CasillaDe(const QString& nombre) const;

    // "Tipo de envíos" or "Tipo de recogida" and "Tipo".
    static QList<Casilla> TiposRegistro();
    static QList<Casilla> TiposCargo();

private:
    QList<QCheckBox*> m_casillas;
    QList<bool FiltroIncidencias::*> m_campos;
};

} // namespace informes
