#include "settlements/reports/settlement/ImpresionInformesLiq.h"

#include "data/QueryFragment.h"
#include "data/TfClientDataModule.h"
#include "framework/forms/RejillasFormulario.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QScopeGuard>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace liquidaciones {

namespace {

const QString kDecimales = QString::fromUtf16(ParamDecimalesMoneda);

MemTable& tablaDe(const ContextoImpresionLiq& c, const QString& nombre)
{
    MemTable* t = c.tabla(nombre);
    Q_ASSERT(t);
    return *t;
}

void preparaParametros(MemTable& t, const ContextoImpresionLiq& c)
{
    t.close();
    // The fees take no currency decimals.
    if (t.param(kDecimales))
        t.setParam(kDecimales, c.decimalesMoneda);
}

void filtra(MemTable& t, const QString& filtro)
{
    if (t.isFiltered() && t.filter() == filtro)
        return;
    t.setFiltered(false);
    t.setFilter(filtro);
    t.setFiltered(true);
}

// A detailed report: each table fetched by its own "AddSQL" or all in one request, read by its
// index, printed, then its index (and for the charges and fees its filter) put back.
void imprimeDetalle(const InformeLiq& informe, const ContextoImpresionLiq& c)
{
    QList<MemTable*> tablas;
    QList<TMaestroDetalle> peticion;
    for (const TablaInformeLiq& t : informe.tablas) {
        MemTable& tabla = tablaDe(c, t.tabla);
        preparaParametros(tabla, c);
        if (informe.desliga)
            tabla.clearMasterLink();
        if (informe.unaPeticion) {
            peticion.append({&tabla, nullptr, t.texto});
        } else {
            tabla.setParam(u"AddSQL"_s, t.texto);
            tabla.open();
        }
        tablas.append(&tabla);
    }
    if (informe.unaPeticion)
        c.trae(peticion);

    QList<QString> indices;
    for (qsizetype i = 0; i < tablas.size(); ++i)
        indices.append(tablas[i]->indexFieldNames());
    const auto restaura = qScopeGuard([&] {
        for (qsizetype i = 0; i < tablas.size(); ++i) {
            if (informe.desliga)
                tablas[i]->setFiltered(false);
            tablas[i]->setIndexFieldNames(indices[i]);
        }
    });
    for (qsizetype i = 0; i < tablas.size(); ++i)
        if (!informe.tablas[i].indice.isEmpty())
            tablas[i]->setIndexFieldNames(informe.tablas[i].indice);
    c.imprime(informe);
}

// The summary: the four tables in one request, the zero rows of the session branch, then the
// agencies lookup as the report's master, each of its rows filtering the four tables to it.
void imprimeResumen(const InformeLiq& informe, const ContextoImpresionLiq& c)
{
    MemTable& agencias = *c.agencias;
    QList<MemTable*> tablas;
    for (const TablaInformeLiq& t : informe.tablas)
        tablas.append(&tablaDe(c, t.tabla));
    if (!agencias.isActive())
        agencias.open();
    const QString filtroPrevio = agencias.filter();
    const bool filtradaPrevia = agencias.isFiltered();
    RejillasFormulario ganchos({});
    // However the print ends: the two sides unfiltered, the lookup's handler, filter and state back.
    const auto restaura = qScopeGuard([&] {
        for (MemTable* t : {tablas[0], tablas[1]}) {
            t->setFiltered(false);
            t->setFilter(QString());
        }
        ganchos.Restaura();
        agencias.setFiltered(false);
        agencias.setFilter(filtroPrevio);
        agencias.setFiltered(filtradaPrevia);
    });

    {
        // No bound control repaints while the tables are fetched and the zero rows added.
        agencias.disableControls();
        for (MemTable* t : std::as_const(tablas))
            t->disableControls();
        const auto habilita = qScopeGuard([&] {
            for (MemTable* t : std::as_const(tablas))
                t->enableControls();
            agencias.enableControls();
        });
        QList<TMaestroDetalle> peticion;
        for (qsizetype i = 0; i < tablas.size(); ++i) {
            preparaParametros(*tablas[i], c);
            peticion.append({tablas[i], nullptr, informe.tablas[i].texto});
        }
        c.trae(peticion);
        agencias.setFiltered(false);
        agencias.setFilter(FiltroAgenciaSesion(c.agencia));
        agencias.setFiltered(true);
        AnadeAgenciasSinDatos(agencias, {tablas[0], tablas[1], tablas[2], tablas[3]});
    }
    for (qsizetype i = 0; i < tablas.size(); ++i)
        if (!informe.tablas[i].indice.isEmpty()) {
            tablas[i]->setIndexFieldNames(QString());
            tablas[i]->setIndexFieldNames(informe.tablas[i].indice);
        }

    const QList<MemTable*> detalles{tablas[0], tablas[1], tablas[3], tablas[2]};
    const auto sigue = [&agencias, detalles] {
        const QString codigo = agencias.isEmpty() ? u"-1"_s : agencias.value(u"V_COD"_s).toString();
        const QString filtro = u"V_COD = "_s + querytext::quoted(codigo);
        for (MemTable* t : detalles)
            filtra(*t, filtro);
    };
    ganchos.EncadenaDespuesDesplazar(agencias, sigue);
    sigue();
    c.imprime(informe);
}

} // namespace

void ImprimeInformesLiq(const PlanInformesLiq& plan, const ContextoImpresionLiq& contexto)
{
    if (!plan.valido())
        return;
    for (const InformeLiq& informe : plan.informes) {
        if (plan.resumen)
            imprimeResumen(informe, contexto);
        else
            imprimeDetalle(informe, contexto);
    }
}

void PrevisualizaInformeLiq(const InformeLiq& informe)
{
    CargaInforme(informe.clave, 0, false);
    for (const auto& [memo, texto] : informe.memos)
        AsignaTextoInforme(memo, texto);
    PrevisualizaInforme();
}

} // namespace liquidaciones
