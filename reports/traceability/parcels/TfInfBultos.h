#pragma once

#include "framework/forms/ContextoPagina.h"
#include "framework/forms/TfInfBase.h"
#include "reports/traceability/parcels/FiltroBultos.h"
#include "reports/traceability/parcels/ModeloInfBultos.h"

#include <QtCore/QStringList>

#include <functional>

class EnviosStructArray;
class QHBoxLayout;
class QTabWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class BarManager;
}

namespace informes {
class PaginaFechasBultos;
class PaginaFiltroBultos;
class PaginaListaBultos;
class PaginaParBultos;
} // namespace informes

// What the parcel reports share: a date tab on the left, the branch and state tabs beside it, the
// grid over the result table, "Ir a envío" (F9, a double click), printing with the date texts of
// the last run, and the exclusion commands on the selected rows for the windows that have them.
// Each window chooses its tabs, its columns, its statement and its report.
class TfInfBultos : public TfInfBase {
    Q_OBJECT

public:
    struct Columna {
        const char* campo;
        const char* titulo;
        int tag;
    };
    // An exclusion command pair: its buttons, the flag the grid shows, whether rows already in the
    // wanted state stay out (with the messages when none is left), and the server's method.
    struct Exclusion {
        QString excluir, textoExcluir, incluir, textoIncluir, campo;
        bool soloCambian = false;
        QString yaExcluidas, yaIncluidas;
        std::function<void(const EnviosStructArray&, bool)> llamada;
    };

    const QString& Consulta() const { return m_modelo.Consulta(); }
    QStringList TextosImpresion() const { return {m_modelo.TextoFecha(), m_modelo.TextoDesde(), m_modelo.TextoHasta()}; }
    informes::FiltroBultos Filtro() const;
    dataset::MemTable& Tabla() const { return *m_tabla; }
    widgets::BarManager& Otros() const { return *m_otros; }
    informes::PaginaFechasBultos& Fechas() const { return *m_fechas; }
    QTabWidget& pcRangoAgencias() const { return *m_pcRangoAgencias; }

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void acIrEnvioExecute();
    // The shipments of the selected rows marked (true) or unmarked, then the rows read again.
    void Excluye(bool excluir);

protected:
    TfInfBultos(const QString& nombre, const QString& titulo, QWidget* parent);

    // Building, in this order: the date tab, the other tabs (each added to the tab control
    // given, the branch one when none), the grid and the bar.
    informes::PaginaFechasBultos* creaFechas(const QString& caption, const QList<informes::FechaBultos>& fechas);
    template <class Pagina, class... Argumentos>
    Pagina* creaPagina(Argumentos&&... argumentos)
    {
        auto* p = new Pagina(std::forward<Argumentos>(argumentos)..., contexto(), m_pcRangoAgencias);
        agrega(p, m_pcRangoAgencias);
        return p;
    }
    informes::PaginaListaBultos* creaLista(const QString& pagina, const QString& caption, const QString& sufijo, const QString& todos,
                                           SeleccionConTodos informes::FiltroBultos::* campo);
    void agrega(informes::PaginaFiltroBultos* pagina, QTabWidget* control);
    QTabWidget* creaControl(const QString& nombre);
    void creaRejilla(dataset::MemTable& tabla, const QList<Columna>& columnas, const QString& informe);
    void creaRejilla(dataset::MemTable& tabla, const QList<Columna>& columnas, const QString& informe, const Exclusion& exclusion);
    ContextoPagina<informes::ModeloInfBultos> contexto() { return {*this, m_modelo}; }

    virtual QueryFragment ConsultaBultos(const informes::FiltroBultos& filtro, const informes::UsuarioBultos& usuario) const = 0;

    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;
    // Every list ticked as its box is.
    void marcaListas();

    informes::ModeloInfBultos m_modelo;
    QList<informes::PaginaFiltroBultos*> m_paginas;
    informes::PaginaListaBultos* m_cargo = nullptr;
    informes::PaginaListaBultos* m_ageOri = nullptr;
    informes::PaginaListaBultos* m_ageDes = nullptr;
    informes::PaginaListaBultos* m_estadoUlt = nullptr;
    informes::PaginaListaBultos* m_tipoServ = nullptr;
    informes::PaginaParBultos* m_pasado = nullptr;
    informes::PaginaParBultos* m_incidencias = nullptr;
    // The lists whose "Todas"/"Todos" box the window profile keeps.
    QList<informes::PaginaListaBultos*> m_enPerfil;

private:
    QHBoxLayout* m_capa = nullptr;
    QTabWidget* m_pcRangoFechas = nullptr;
    QTabWidget* m_pcRangoAgencias = nullptr;
    informes::PaginaFechasBultos* m_fechas = nullptr;
    dataset::MemTable* m_tabla = nullptr;
    widgets::BarManager* m_otros = nullptr;
    QString m_informe;
    Exclusion m_exclusion;
    bool m_escritura = false;
};


