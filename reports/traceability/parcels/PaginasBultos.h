#pragma once

#include "framework/forms/ContextoPagina.h"
#include "framework/forms/PaginaFormulario.h"
#include "framework/forms/PaginaListaConTodos.h"
#include "reports/traceability/parcels/FiltroBultos.h"

#include <QtWidgets/QCheckBox>

class QComboBox;
class QRadioButton;

namespace dataset {
class MemTable;
}
namespace widgets {
class CheckList;
class DateEdit;
} // namespace widgets

// The filter tabs of the parcel reports, each over the report's model; each writes its settings
// into the filter (Lee). A window picks the tabs it has.
namespace informes {

class ModeloInfBultos;

class PaginaFiltroBultos : public PaginaFormulario {
    Q_OBJECT

public:
    PaginaFiltroBultos(const QString& nombre, const QString& caption, ContextoPagina<ModeloInfBultos> contexto, QWidget* padre = nullptr);

    virtual void Lee(FiltroBultos& filtro) const = 0;
    // Its "Todas"/"Todos" boxes with their lists, and its other boxes (for their key help).
    virtual QList<const ListaConTodos*> Listas() const { return {}; }
    virtual QList<QWidget*> Casillas() const { return {}; }
    // Its check lists without a box of their own.
    virtual QList<widgets::CheckList*> ListasSueltas() const { return {}; }

protected:
    ContextoPagina<ModeloInfBultos> m_contexto;
};

// The date kinds of the window (cbbFechas under " Buscar por fecha de "), "&Desde" cdeDesde and
// "Hasta" cdeHasta.
class PaginaFechasBultos : public PaginaFiltroBultos {
    Q_OBJECT

public:
    PaginaFechasBultos(const QString& caption, const QList<FechaBultos>& fechas, ContextoPagina<ModeloInfBultos> contexto,
                       QWidget* padre = nullptr);
    void Lee(FiltroBultos& filtro) const override;
    FechaBultos Fecha() const;

    QComboBox* cbbFechas = nullptr;
    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;

private:
    QList<FechaBultos> m_fechas;
};

// A tab that is one check list under its box (branches, last state, service types), read into one
// selection of the filter.
class PaginaListaBultos : public PaginaListaConTodos<PaginaFiltroBultos> {
    Q_OBJECT

public:
    PaginaListaBultos(const NombresListaConTodos& nombres, SeleccionConTodos FiltroBultos::* campo, ContextoPagina<ModeloInfBultos> contexto,
                      QWidget* padre = nullptr);
    void Lee(FiltroBultos& filtro) const override;
    QList<const ListaConTodos*> Listas() const override { return {&ListaTodas()}; }

private:
    SeleccionConTodos FiltroBultos::* m_campo;
};

// Two boxes that exclude each other over a list enabled while the clicked one is checked ("Haya
// pasado por" / "No haya pasado por", "Última incidencia sea" / "Última incidencia no sea").
class PaginaParBultos : public PaginaFiltroBultos {
    Q_OBJECT

public:
    struct Nombres {
        QString pagina, caption, sea, textoSea, noSea, textoNoSea, lista;
    };
    PaginaParBultos(const Nombres& nombres, ParBultos FiltroBultos::* par, QStringList FiltroBultos::* codigos,
                    ContextoPagina<ModeloInfBultos> contexto, QWidget* padre = nullptr);
    void Lee(FiltroBultos& filtro) const override;
    QList<QWidget*> Casillas() const override { return {chbSea, chbNoSea}; }
    QList<widgets::CheckList*> ListasSueltas() const override { return {chlbLista}; }
    void CopiaDe(const widgets::CheckList& lista) const;
    // The active rows of the table, none checked.
    void Carga(dataset::MemTable& tabla, const QString& descripcion, const QString& filtro) const;

    QCheckBox* chbSea = nullptr;
    QCheckBox* chbNoSea = nullptr;
    widgets::CheckList* chlbLista = nullptr;

private:
    void pulsada(QCheckBox* caja);

    ParBultos FiltroBultos::* m_par;
    QStringList FiltroBultos::* m_codigos;
};

// "&Lectura" of the missing parcels: " Grupos de puntos de lectura " (chbGrupoPunLect,
// chlbGrupoPunLect) over " Elija los puntos de lectura a consultar " (chbPuntoLect,
// chlbPuntoLect). A group checks or unchecks its points; the groups' box every grouped point; an
// unchecked group unchecks the points' box, keeping the other points.
class PaginaPuntosBultos : public PaginaFiltroBultos {
    Q_OBJECT

public:
    explicit PaginaPuntosBultos(ContextoPagina<ModeloInfBultos> contexto, QWidget* padre = nullptr);
    void Lee(FiltroBultos& filtro) const override;
    QList<const ListaConTodos*> Listas() const override { return {&m_grupos, &m_puntos}; }
    // The groups, the active points (the administrators' ones only for types "2" and "3"), and the
    // table that tells each point's group.
    void Carga(dataset::MemTable& grupos, dataset::MemTable& puntos, bool administrador);

    const ListaConTodos& Grupos() const { return m_grupos; }
    const ListaConTodos& Puntos() const { return m_puntos; }

private:
    void marcaGrupo(const QString& grupo, bool marcado);

    ListaConTodos m_grupos, m_puntos;
    dataset::MemTable* m_tablaPuntos = nullptr;
    bool m_acoplando = false;
};

// Which rows: optionally "Mostrar sólo las sobras actuales" / "Mostrar los bultos que han sido
// sobras", and the excluded ones ("Sí", "No", and "Todos" or "Todas"), "No" at first.
class PaginaMostrarBultos : public PaginaFiltroBultos {
    Q_OBJECT

public:
    struct Nombres {
        QString pagina, caption, etiqueta, combo, todos;
        bool historico;
    };
    PaginaMostrarBultos(const Nombres& nombres, ContextoPagina<ModeloInfBultos> contexto, QWidget* padre = nullptr);
    void Lee(FiltroBultos& filtro) const override;
    QList<QWidget*> Casillas() const override;

    QRadioButton* rbtnSobrasActuales = nullptr;
    QRadioButton* rgSobrasHistorico = nullptr;
    QComboBox* cbbMostrarExcl = nullptr;
};

} // namespace informes
