/*
 * Prints the sheet of the shown pickup and opens the map at its sender, and does nothing when no
 * pickup is loaded. The print fills a table of the query module just for the report and empties it
 * on the way out. The map prefers the coordinates of the plan row and falls back to the written
 * address when PosicionPlan turns either one down.
 */
#include "pickups/form/HojaRecogida.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/appDirecciones.h"
#include "framework/forms/appReports.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/routines/appRecogidas.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QStringList>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

void HojaRecogida::Imprime(const RecogidaMostrada& recogida)
{
    if (!recogida.Cargado())
        return;
    dataset::MemTable& impresion = recogida.Consultas().tbImpresionRecogidas;
    // The table is the print's alone: empty again after every print.
    const auto vacia = qScopeGuard([&impresion] {
        // Runs on every exit, also when the load or the report throws; the rows are removed only
        // if the table was left open.
        if (impresion.isActive())
            VaciaTablaSinRegistrar(impresion, {});
        impresion.close();
    });
    CargaImpresionRecogidas(recogida.Consultas(), {recogida.Clave()});
    ImprimeInforme(u"Recogida"_s, nullptr, 0, false, true, false, false);
}

bool HojaRecogida::PosicionPlan(const QString& valor)
{
    return !valor.isEmpty() && valor != u"0" && valor != u"0.0" && valor != u"null";
}

void HojaRecogida::VerMapaOri(const RecogidaMostrada& recogida)
{
    if (!recogida.Cargado())
        return;
    dataset::MemTable& variables = recogida.Consultas().tbConsVarGen;
    const dataset::MemTable* plan = recogida.Tabla(FuenteRecogida::PlanRecogidas);
    const bool conPlan = plan && TablaConFila(*plan);
    // Without a plan row both texts stay empty, which PosicionPlan rejects, so the address branch
    // below serves that case too.
    const QString latitud = conPlan ? plan->value(u"V_LATITUD_DIR_ORI"_s).toString() : QString();
    const QString longitud = conPlan ? plan->value(u"V_LONGITUD_DIR_ORI"_s).toString() : QString();
    if (PosicionPlan(latitud) && PosicionPlan(longitud)) {
        // Empty parts are skipped so the label gets no double spaces: "CL", "Mayor", "5", "",
        // "Madrid", "28001" gives "CL Mayor 5 Madrid 28001".
        QStringList partes;
        for (const QString& campo : {u"V_TIPO_VIA_ORI"_s, u"V_DIR_ORI"_s, u"V_NUM_ORI"_s, u"V_PISO_ORI"_s, u"V_POB_ORI"_s, u"V_CP_ORI"_s})
            if (const QString v = recogida.Valor(campo); !v.isEmpty())
                partes.append(v);
        AbreMapaPosicion(latitud, longitud, QString(), partes.join(u' '), u"planRecogida"_s, variables);
        return;
    }
    AbreMapaDireccion(recogida.Valor(u"V_DIR_ORI"_s), recogida.Valor(u"V_POB_ORI"_s), recogida.Valor(u"V_CP_ORI"_s), variables);
}

} // namespace recogidas
