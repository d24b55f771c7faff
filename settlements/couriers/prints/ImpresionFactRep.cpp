#include "settlements/couriers/prints/ImpresionFactRep.h"

#include "base/gorbSistema.h"
#include "data/QueryFragment.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/GridView.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "settlements/couriers/prints/TfImprFactRep.h"

#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace liquidaciones {

namespace {

QList<MemTable*> tablasDetalleFactRep()
{
    return {&fcdmMantenimientos->tbFactRepDetAux, &fcdmMantenimientos->tbFactRepDet, &fcdmMantenimientos->tbFactRepDetVarios,
            &fcdmMantenimientos->tbFactRepDetExtras};
}

void filtraTabla(MemTable& t, const QString& filtro)
{
    t.setFiltered(false);
    t.setFilter(filtro);
    t.setFiltered(true);
}

// The four detail tables to one courier.
void FiltraDetalleRep(const QString& rep)
{
    for (MemTable* t : tablasDetalleFactRep())
        filtraTabla(*t, u"V_COD_REP = "_s + querytext::quoted(rep));
}

void QuitaFiltroDetalleRep()
{
    for (MemTable* t : tablasDetalleFactRep())
        filtraTabla(*t, QString());
}

QString diaCorto(const QDate& d)
{
    return QLocale().toString(d, QLocale::ShortFormat);
}

// "FactRepDet" of the courier the detail tables show, its pages after those prepared before but
// for the first.
void PreparaDetalleRep(const ContextoImpresionFactRep& c, bool primero)
{
    CargaInforme(u"FactRepDet"_s, 0, false);
    for (const QString& sufijo : {QString(), u"2"_s, u"3"_s, u"4"_s}) {
        AsignaTextoInforme(u"mMemoDesde"_s + sufijo, diaCorto(c.desde));
        AsignaTextoInforme(u"mMemoHasta"_s + sufijo, diaCorto(c.hasta));
    }
    MotorInformes().prepare(primero);
}

void TraeDetalleFactRep(const QList<DiaMarcadoFactRep>& dias, const QString& agencia)
{
    const QList<MemTable*> tablas = tablasDetalleFactRep();
    for (MemTable* t : tablas) {
        t->disableControls();
        t->close();
    }
    const auto habilita = qScopeGuard([&tablas] {
        for (MemTable* t : tablas)
            t->enableControls();
    });
    fClientDataModule->TraeMaestroDetalle(PeticionesDetalleFactRep(dias, agencia), ServiceKind::MantenimientosService);
}

} // namespace

QStringList RepartidoresMarcadosFactRep(const QList<DiaMarcadoFactRep>& dias)
{
    QStringList reps;
    for (const DiaMarcadoFactRep& d : dias)
        if (!reps.contains(d.codRep))
            reps.append(d.codRep);
    return reps;
}

QList<TMaestroDetalle> PeticionesDetalleFactRep(const QList<DiaMarcadoFactRep>& dias, const QString& agencia)
{
    const QString age = querytext::quoted(agencia);
    const QString det = u" where LRA.V_COD_AGE_REP = "_s + age + CondicionMarcadosFactRep(dias, u"LRA"_s)
                        + u" and isnull(LRA.V_ID_AGRUPACION, '') <> ''"_s
                        + u" group by LRA.V_ID_AGRUPACION, LRA.D_FECHA, LRA.F_PESO, LRA.F_PESO_TAR, LRA.F_PRECIO, "_s
                        + u" LRA.I_NUM_INC, isnull(round(LRA.F_PRECIO_INC, 3), 0), LRA.V_COD_TIPO_SERV, LRA.V_COD_AGE_REP, "_s
                        + u" LRA.V_COD_REP, LRA.V_CP, LRA.V_POB, LRA.V_DIR, LRA.V_TIPO_VIA, LRA.V_NUM, LRA.V_PISO, LR.V_SERVICIO, "_s
                        + u" LR.V_COD_TIPO_SERV, LR.F_PESO, REP.V_NOM, PRR.V_COD_PROV_REP, PR.V_NOM, E.I_BUL, R.I_BUL, R.B_REC_PROG_WEB"_s
                        + u" order by LRA.D_FECHA asc, LRA.V_ID_AGRUPACION"_s;
    return {
        {&fcdmMantenimientos->tbFactRepDetAux, nullptr,
         u" where LR.V_COD_AGE_REP = "_s + age + CondicionMarcadosFactRep(dias, u"LR"_s) + u" and isnull(LR.V_ID_AGRUPACION, '') = ''"_s
             + u" order by LR.D_FECHA asc "_s},
        {&fcdmMantenimientos->tbFactRepDet, nullptr, det},
        {&fcdmMantenimientos->tbFactRepDetVarios, nullptr,
         u" where LRV.V_COD_AGE_REP = "_s + age + CondicionMarcadosFactRep(dias, u"LRV"_s) + u" order by LRV.D_FECHA asc"_s},
        {&fcdmMantenimientos->tbFactRepDetExtras, nullptr,
         u" where LRE.V_COD_AGE_REP = "_s + age + CondicionMarcadosFactRep(dias, u"LRE"_s) + u" order by LRE.D_FECHA asc"_s},
    };
}

void ImprimeFactRep(QWidget* padre, const ContextoImpresionFactRep& c)
{
    MemTable& tabla = *c.factRep;
    if (!tabla.isActive() || tabla.isEmpty())
        return;
    std::unique_ptr<TfImprFactRep> dialogo(TfFormBase::Nuevo<TfImprFactRep>(padre));
    if (dialogo->exec() != QDialog::Accepted)
        return;
    const bool resumida = dialogo->Resumida();
    const bool detallada = dialogo->Detallada();

    if (c.rejilla)
        c.rejilla->beginUpdate();
    const bool deshabilita = !tabla.controlsDisabled();
    if (deshabilita)
        tabla.disableControls();
    const MemTable::Bookmark fila = tabla.bookmark();
    const QString filtro = tabla.filter();
    const bool filtrada = tabla.isFiltered();
    bool detalles = false;
    {
        MuestraPreparando();
        const auto restaura = qScopeGuard([&] {
            CierraPreparando();
            tabla.setFiltered(false);
            tabla.setFilter(filtro);
            tabla.setFiltered(filtrada);
            QuitaFiltroDetalleRep();
            if (tabla.bookmarkValid(fila))
                tabla.gotoBookmark(fila);
            if (deshabilita)
                tabla.enableControls();
            if (c.rejilla)
                c.rejilla->endUpdate();
        });
        filtraTabla(tabla, u" B_MARCAR = 'True' "_s);
        const QList<DiaMarcadoFactRep> dias = DiasMarcadosFactRep(tabla);
        tabla.first();
        if (tabla.isEmpty()) {
            CierraPreparando();
            MuestraMensaje(u"Información"_s, u"No hay registros seleccionados"_s, MB_ICONINFORMATION, MB_OK);
            return;
        }
        if (resumida) {
            CargaInforme(u"FactRepRes"_s, 0, false);
            AsignaTextoInforme(u"mMemoDesde"_s, diaCorto(c.desde));
            AsignaTextoInforme(u"mMemoHasta"_s, diaCorto(c.hasta));
            // Its own preview comes over the "Preparando informe" window.
            CierraPreparando();
            ImprimeInforme(u"FactRepRes"_s, c.rejilla, 0, false, true, true, true);
        }
        if (detallada) {
            TraeDetalleFactRep(dias, c.agencia);
            bool primero = true;
            for (const QString& rep : RepartidoresMarcadosFactRep(dias)) {
                FiltraDetalleRep(rep);
                PreparaDetalleRep(c, primero);
                primero = false;
            }
            detalles = !primero;
        }
    }
    if (detalles)
        PrevisualizaInforme(false);
}

} // namespace liquidaciones
