#pragma once

#include "framework/forms/PaginaFormulario.h"
#include "framework/forms/PaginaListaConTodos.h"
#include "reports/requests/FiltroInfSolicitudesAC.h"

class QCheckBox;
class QComboBox;

namespace widgets {
class DateEdit;
}

// The filter tabs of the customer-service requests report; each writes its settings into the
// filter (Lee).
namespace solicitudes {

class PaginaFiltroSolicitudes : public PaginaFormulario {
    Q_OBJECT

public:
    PaginaFiltroSolicitudes(const QString& nombre, const QString& caption, QWidget* padre = nullptr);
    virtual void Lee(FiltroInfSolicitudesAC& filtro) const = 0;
    // The boxes and combos of the page, for their key help.
    virtual QList<QCheckBox*> Casillas() const { return {}; }
    virtual QList<QComboBox*> Combos() const { return {}; }
    virtual QList<const ListaConTodos*> Listas() const { return {}; }
};

// "Filtro de fechas y estados": " Rango de fechas " (cbbFechas, "&Desde" cdeDesde, "Hasta"
// cdeHasta) and "Estado" cbbEstadoSolicitud.
class PaginaFechasSolicitudes : public PaginaFiltroSolicitudes {
    Q_OBJECT

public:
    explicit PaginaFechasSolicitudes(QWidget* padre = nullptr);
    void Lee(FiltroInfSolicitudesAC& filtro) const override;
    QList<QComboBox*> Combos() const override { return {cbbFechas, cbbEstadoSolicitud}; }

    QComboBox* cbbFechas = nullptr;
    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    QComboBox* cbbEstadoSolicitud = nullptr;
};

// A tab that is a check list under its box, read into one list of the filter; with extra boxes
// (the incidents' and actions' states and kinds), each read into its flag.
class PaginaListaSolicitudes : public PaginaListaConTodos<PaginaFiltroSolicitudes> {
    Q_OBJECT

public:
    struct Casilla {
        QString grupo, nombre, texto;
        bool FiltroInfSolicitudesAC::* campo;
    };
    PaginaListaSolicitudes(const NombresListaConTodos& nombres, CodigosMarcados FiltroInfSolicitudesAC::* lista,
                           const QList<Casilla>& casillas = {}, QWidget* padre = nullptr);
    void Lee(FiltroInfSolicitudesAC& filtro) const override;
    QList<QCheckBox*> Casillas() const override;
    QList<const ListaConTodos*> Listas() const override { return {&ListaTodas()}; }
    QCheckBox* CasillaDe(const QString& nombre) const;

private:
    CodigosMarcados FiltroInfSolicitudesAC::* m_lista;
    QList<QCheckBox*> m_casillas;
    QList<bool FiltroInfSolicitudesAC::*> m_campos;
};

// "O&tros": the three-way combos and " Consultas a mostrar ".
class PaginaOtrosSolicitudes : public PaginaFiltroSolicitudes {
    Q_OBJECT

public:
    explicit PaginaOtrosSolicitudes(QWidget* padre = nullptr);
    void Lee(FiltroInfSolicitudesAC& filtro) const override;
    QList<QCheckBox*> Casillas() const override { return {chbAnulaciones, chbModificaciones}; }
    QList<QComboBox*> Combos() const override { return {cbbTrazabilidad, cbbDigitalizado, cbbReembolso, cbbAnticipo, cbbPorteDeb, cbbCobroCte}; }

    QComboBox* cbbTrazabilidad = nullptr;
    QComboBox* cbbDigitalizado = nullptr;
    QComboBox* cbbReembolso = nullptr;
    QComboBox* cbbAnticipo = nullptr;
    QComboBox* cbbPorteDeb = nullptr;
    QComboBox* cbbCobroCte = nullptr;
    QCheckBox* chbAnulaciones = nullptr;
    QCheckBox* chbModificaciones = nullptr;
};

// "Campos solicitados": the requested fields under "Todos", "Solicitado por" and "Pasado por sorter".
class PaginaCamposSolicitados : public PaginaListaConTodos<PaginaFiltroSolicitudes> {
    Q_OBJECT

public:
    explicit PaginaCamposSolicitados(QWidget* padre = nullptr);
    void Lee(FiltroInfSolicitudesAC& filtro) const override;
    QList<QCheckBox*> Casillas() const override { return {chbTodas()}; }
    QList<QComboBox*> Combos() const override { return {cbbSolicitado, cbbSorter}; }
    QList<const ListaConTodos*> Listas() const override { return {&ListaTodas()}; }
    // The server's requestable fields (table order), those of the modifiable fields alone, each
    // with its caption.
    void CargaCamposSolicitados(dataset::MemTable& campos);

    QComboBox* cbbSolicitado = nullptr;
    QComboBox* cbbSorter = nullptr;

private:
    QStringList m_codigos;
};

} // namespace solicitudes
