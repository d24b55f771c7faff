/*
 * Turns a charge row into the parameter lists of the two procedures and brings the answer of a
 * save back into the row. The caller takes the author from the session, builds the inputs, runs
 * the procedure itself, looks at the error code and then applies the outputs. No state is kept
 * between these steps: the row, the author and the parameter arrays are all passed in, and the
 * session is read just in AutorSesion.
 */
#include "settlements/charges/GrabacionCargo.h"

#include "base/appGlobales.h"
#include "data/EjecutaServidor.h"
#include "platform/dataset/MemTable.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace cargos {

namespace {

bool esPersonal(const Autor& a) { return a.tipoLogin == LoginKind::Branch; }
// A department login counts as a customer too, so it sends its customer and branch besides its
// department.
bool esCliente(const Autor& a) { return a.tipoLogin == LoginKind::Customer || a.tipoLogin == LoginKind::Department; }

// Gives an empty Variant when the condition fails, so the parameter keeps its place in the list
// but carries no value.
core::Variant si(bool condicion, const QString& valor)
{
    return condicion ? core::Variant(valor) : core::Variant();
}

} // namespace

Autor AutorSesion()
{
    // Positional: the values must follow the field order of Autor, where four neighbouring strings
    // could be swapped and still compile.
    return {SesionActiva.TipoLogin, SesionActiva.CodUsuario, SesionActiva.CodCliente, SesionActiva.CodDepartamento,
            SesionActiva.CodAgencia};
}

remoting::DataParameterArray EntradasGrabaCargo(const MemTable& cargos, TModoAperturaCargos modo, const Autor& autor)
{
    remoting::DataParameterArray e;
    const auto campo = [&](const char16_t* nombre, const char16_t* columna) {
        AnadeParametro(e, QString::fromUtf16(nombre), cargos.value(QString::fromUtf16(columna)));
    };
    // A new charge has no code yet, so whatever the row holds is not sent; AplicaSalidas later
    // stores the one that comes back in vCodOut.
    AnadeParametro(e, u"vCod"_s, modo == TModoAperturaCargos::moacInsercion ? core::Variant(QString()) : cargos.value(u"V_COD"_s));
    campo(u"vAgeCarga", u"V_COD_AGE_CARGA");
    campo(u"vAgeSop", u"V_COD_AGE_SOP");
    campo(u"vTipoCargo", u"V_COD_TIPO_CAR");
    campo(u"fPrecioRep", u"F_PRECIO_REP");
    campo(u"fPrecioSop", u"F_PRECIO_SOP");
    campo(u"fUnidades", u"F_UNIDADES");
    campo(u"dFecha", u"D_FECHA");
    campo(u"vCodEnvio", u"V_COD_ENVIO");
    campo(u"vObs", u"V_OBS");
    campo(u"bReclam", u"B_RECLAM");
    campo(u"bAnulado", u"B_ANULADO");
    campo(u"vDesReclam", u"V_DES_RECLAM");
    campo(u"vDesResol", u"V_DES_RESOL");
    // One value serves claim, resolution and creation. A staff login fills the three with its
    // user, whatever B_RECLAM and B_ANULADO say, and other logins leave them empty.
    const core::Variant usuario = si(esPersonal(autor), autor.usuario);
    AnadeParametro(e, u"vCodUsuReclam"_s, usuario);
    AnadeParametro(e, u"vCodUsuResol"_s, usuario);
    AnadeParametro(e, u"vCodUsuAlta"_s, usuario);
    AnadeParametro(e, u"vCodCliAlta"_s, si(esCliente(autor), autor.cliente));
    AnadeParametro(e, u"vCodCliDepAlta"_s, si(autor.tipoLogin == LoginKind::Department, autor.departamento));
    AnadeParametro(e, u"vCodAgeAlta"_s, si(esCliente(autor), autor.agencia));
    campo(u"vCodRecog", u"V_COD_REC");
    campo(u"vCodRep", u"V_COD_REP");
    campo(u"vCodAgeRep", u"V_COD_AGE_REP");
    return e;
}

remoting::DataParameterArray EntradasAnulaCargo(const MemTable& cargos, const Autor& autor)
{
    remoting::DataParameterArray e;
    AnadeParametro(e, u"vCod"_s, cargos.value(u"V_COD"_s));
    AnadeParametro(e, u"vCodUsuResol"_s, si(esPersonal(autor), autor.usuario));
    return e;
}

int CodigoError(const remoting::DataParameterArray& salida)
{
    // An empty iCodError reads as 0, so an answer without a value there counts as saved.
    const core::Variant codigo = ValorParametro(salida, u"iCodError");
    return codigo.isEmpty() ? 0 : codigo.toInt();
}

void AplicaSalidas(MemTable& cargos, const remoting::DataParameterArray& salida, const QString& codUsuario)
{
    // Runs the setter just when the output has a value, so an empty answer does not wipe what the
    // row already holds.
    const auto dado = [&](const char16_t* nombre, const std::function<void(const core::Variant&)>& aplica) {
        const core::Variant v = ValorParametro(salida, QStringView(nombre));
        if (!v.isEmpty())
            aplica(v);
    };
    dado(u"dFecHoraAlta", [&](const core::Variant& v) { cargos.setValue(u"D_FEC_HORA_ALTA"_s, v); });
    // The user is not an output: it comes from the argument and is written along with the time, so
    // the two fields change together.
    dado(u"dFecHoraReclam", [&](const core::Variant& v) {
        cargos.setValue(u"V_COD_USU_RECLAM"_s, codUsuario);
        cargos.setValue(u"D_FEC_HORA_RECLAM"_s, v);
    });
    // The flag is the row's own. If it is true and no dFecHoraResol comes, the earlier user and
    // time stay; if it is false both are nulled, even when a time was sent.
    if (cargos.value(u"B_ANULADO"_s).toBool()) {
        dado(u"dFecHoraResol", [&](const core::Variant& v) {
            cargos.setValue(u"V_COD_USU_RESOL"_s, codUsuario);
            cargos.setValue(u"D_FEC_HORA_RESOL"_s, v);
        });
    } else {
        cargos.setValue(u"V_COD_USU_RESOL"_s, core::Variant::null());
        cargos.setValue(u"D_FEC_HORA_RESOL"_s, core::Variant::null());
    }
    dado(u"vCodOut", [&](const core::Variant& v) { cargos.setValue(u"V_COD"_s, v); });
    dado(u"vTipoOut", [&](const core::Variant& v) { cargos.setValue(u"V_TIPO"_s, v); });
    dado(u"fPrecioRepOut", [&](const core::Variant& v) { cargos.setValue(u"F_PRECIO_REP"_s, v); });
    dado(u"fPrecioSopOut", [&](const core::Variant& v) { cargos.setValue(u"F_PRECIO_SOP"_s, v); });
}

TStructCargos EstructuraDe(const MemTable& c, const QString& desTipoCargo)
{
    // Positional as well: the order must match TStructCargos. The description comes from the
    // caller because it is not read from the row.
    return {c.value(u"V_COD"_s).toString(),        c.value(u"V_COD_AGE_CARGA"_s).toString(), c.value(u"V_COD_AGE_SOP"_s).toString(),
            c.value(u"V_COD_TIPO_CAR"_s).toString(), desTipoCargo,                           c.value(u"D_FECHA"_s).toDateTime(),
            c.value(u"F_PRECIO_REP"_s).toDouble(),   c.value(u"F_PRECIO_SOP"_s).toDouble(),   c.value(u"V_COD_ENVIO"_s).toString(),
            c.value(u"V_COD_REC"_s).toString(),      c.value(u"B_RECLAM"_s).toBool(),         c.value(u"B_ANULADO"_s).toBool(),
            c.value(u"V_COD_REP"_s).toString(),      c.value(u"V_COD_AGE_REP"_s).toString()};
}

} // namespace cargos
