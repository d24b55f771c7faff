/*
 * Sets and checks the values of a note's row, with functions that keep no state of their own and
 * take their tables as arguments. The time rule works in two steps: ReglaHorario decides which
 * controls are open, then AplicaHorario clears the columns of the closed ones. The article
 * questions share one lookup helper, and the general variables are read for the session's branch.
 */
#include "invoicing/notes/form/ReglasAlbaran.h"

#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "data/DataModuleHandlers.h"
#include "data/TableOperations.h"
#include "invoicing/routines/appServicios.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace facturacion {

namespace {

bool reglasAlbaranEditando(const MemTable& tabla)
{
    return tabla.state() == MemTable::State::Edit || tabla.state() == MemTable::State::Insert;
}

} // namespace

void InicializaAlbaran(MemTable& albaranes, const QString& subalbaranCaja, const std::function<QString(const QString&)>& variableGeneral)
{
    albaranes.setValue(u"D_FECHA"_s, core::DateTime::today());
    if (albaranes.value(u"V_COD_RUTA"_s).toString().isEmpty())
        albaranes.setValue(u"V_COD_RUTA"_s, variableGeneral(u"CodRutaDef"_s));
    albaranes.setValue(u"V_COD_SAL_RUTA"_s, variableGeneral(u"SalRutaDef"_s));
    const bool local = subalbaranCaja == u"000";
    albaranes.setValue(u"V_TRANSITO"_s, local ? u"U"_s : u"P"_s);
    albaranes.setValue(u"V_PORTES"_s, local ? QString() : u"P"_s);
}

QString LeeVarGenSincFactu(MemTable& varGen, const QString& nombre)
{
    // An open table would keep the rows of its earlier fetch, so it is closed before the parameter
    // is set. Since each call fetches, a new note costs two fetches, or one when its row already
    // has a route.
    varGen.close();
    varGen.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    varGen.open();
    return datamodule::generalVariable(varGen, nombre).toString();
}

HabilitacionHorario ReglaHorario(bool horarioMarcado, bool permiteHorario, bool permiteFranjaHoraria)
{
    // The two results can't be true together. With both allowed, a checked box gives {true, false}
    // and an unchecked one {false, true}; a checked box whose article allows no window gives
    // {false, false}.
    return {horarioMarcado && permiteHorario, !horarioMarcado && permiteFranjaHoraria};
}

void AplicaHorario(MemTable& albaranes, const HabilitacionHorario& habilitacion)
{
    if (!TablaConFila(albaranes) || !reglasAlbaranEditando(albaranes))
        return;
    if (!habilitacion.franja)
        albaranes.setValue(u"V_FRANJA_HORARIA"_s, u" "_s);
    if (!habilitacion.horas) {
        albaranes.setValue(u"SD_HORA_ALB_INI"_s, core::Variant::null());
        albaranes.setValue(u"SD_HORA_ALB_FIN"_s, core::Variant::null());
    }
}

namespace {

// The articles lookup's value of the code's row, opened when closed; null for an unknown code.
core::Variant reglasAlbaranArticulo(MemTable& articulos, const QString& codArti, const QString& campo)
{
    if (!articulos.isActive())
        articulos.open();
    const std::optional<int> fila = articulos.find(u"V_COD"_s, {core::Variant(codArti)});
    // find counts rows from one and valueAt from zero, so row 1 is read at index 0.
    return fila ? articulos.valueAt(*fila - 1, articulos.fieldIndex(campo)) : core::Variant::null();
}

} // namespace

ArticuloHorario PermisosArticulo(MemTable& articulos, const QString& codArti)
{
    return {reglasAlbaranArticulo(articulos, codArti, u"B_FRANJA_HORARIA"_s).toBool(),
            reglasAlbaranArticulo(articulos, codArti, u"B_HORARIO"_s).toBool()};
}

bool PaisHabilitado(MemTable& articulos, const QString& codArti)
{
    return reglasAlbaranArticulo(articulos, codArti, u"I_TIPO"_s).toInt() == 4;
}

bool CompruebaNoFacturado(const MemTable& albaranes, const QString& mensaje)
{
    if (!EstaFacturado(albaranes))
        return true;
    MuestraMensaje(rsgInformacion, mensaje, MB_ICONINFORMATION, MB_OK);
    return false;
}

// Compares just the two values it gets, so passing through "I" does not swap: "P" to "I" and then
// "I" to "R" leaves the sides as they were.
bool IntercambiaAlCambiarTransito(const QString& anterior, const QString& nuevo)
{
    return (anterior == u"P" && nuevo == u"R") || (anterior == u"R" && nuevo == u"P");
}

} // namespace facturacion
