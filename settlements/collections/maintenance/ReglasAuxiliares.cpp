/*
 * Holds the decisions of the collection window as functions without state or user interface: they
 * take plain values and return field names, lists of values to write, or flags. The window and its
 * data panel gather the inputs from the row and the session, call these, and apply the result
 * themselves.
 */
#include "settlements/collections/maintenance/ReglasAuxiliares.h"

#include "settlements/collections/FiltroInfAux.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

namespace {

const TipoAux& tipoAux(int tipo)
{
    // Out-of-range items are clamped instead of refused: -1 gives item 0 and 7 gives item 3, so a
    // combo without a selection still yields a kind.
    return TiposAux()[std::size_t(std::clamp(tipo, 0, NumTiposAux - 1))];
}

core::Variant nulo()
{
    return core::Variant::null();
}

} // namespace

QChar LetraTipoAux(int tipo)
{
    return tipoAux(tipo).letra;
}

int TipoDeLetraAux(QChar letra)
{
    // The last kind is not compared, because its letter and an unknown one both end in the return
    // below.
    for (int i = 0; i < NumTiposAux - 1; ++i)
        if (TiposAux()[std::size_t(i)].letra == letra)
            return i;
    return NumTiposAux - 1;
}

QString CaptionTipoAux(int tipo)
{
    return tipoAux(tipo).texto;
}

QString CampoImporteAux(int tipo)
{
    return tipoAux(tipo).campo;
}

QString CampoFechaAux(FechaAux fecha)
{
    switch (fecha) {
    case FechaAux::Ingreso:
        return u"D_FEC_ING"_s;
    case FechaAux::Validacion:
        return u"D_FEC_VAL"_s;
    case FechaAux::Pago:
        break;
    }
    return u"D_FEC_PAGO"_s;
}

QString CampoUsuarioAux(FechaAux fecha)
{
    switch (fecha) {
    case FechaAux::Ingreso:
        return u"V_COD_USU_ING"_s;
    case FechaAux::Validacion:
        return u"V_COD_USU_VAL"_s;
    case FechaAux::Pago:
        break;
    }
    return u"V_COD_USU_PAGO"_s;
}

QList<CampoAux> SalidaFechaAux(FechaAux fecha, bool llena, bool usuarioVacio, const QString& recordado, const QString& codUsuario)
{
    if (llena) {
        // A user already on the row is kept, so correcting a filled date does not change who is
        // recorded for it.
        if (!usuarioVacio)
            return {};
        return {{CampoUsuarioAux(fecha), core::Variant(recordado.isEmpty() ? codUsuario : recordado)}};
    }
    switch (fecha) {
    case FechaAux::Ingreso:
        // The date itself is not listed, since it is already empty when this is called.
        return {{u"I_ID_BAN_ING"_s, core::Variant(0)}, {u"V_OBS_ING"_s, nulo()},    {u"V_COD_USU_ING"_s, nulo()},
                {u"D_FEC_VAL"_s, nulo()},              {u"V_COD_USU_VAL"_s, nulo()}, {u"V_OBS_VAL"_s, nulo()}};
    case FechaAux::Validacion:
        return {{u"V_COD_USU_VAL"_s, nulo()}, {u"V_OBS_VAL"_s, nulo()}};
    case FechaAux::Pago:
        break;
    }
    return {{u"I_ID_BAN_PAGO"_s, core::Variant(0)}, {u"V_OBS_PAGO"_s, nulo()}, {u"V_COD_USU_PAGO"_s, nulo()}};
}

bool PuedeModificarAux(const QString& tipoUsuario, bool envioCargado, const QString& tipoEnvio, bool validado, bool pagado)
{
    // Each condition here lifts the restriction by itself. An agency user on a loaded "N" shipment
    // passes this line, and is then refused if the row is, say, paid but not validated.
    if (tipoUsuario != u"1" || !envioCargado || (tipoEnvio != u"R" && tipoEnvio != u"N"))
        return true;
    return !validado && !pagado;
}

GruposAux HabilitaDatosAux(bool todos, bool sinFechaIngreso, bool usuarioAgencia)
{
    GruposAux g;
    g.ingreso = todos || sinFechaIngreso;
    g.fechaIngreso = g.ingreso && !usuarioAgencia;
    g.validacion = todos;
    g.pago = todos;
    return g;
}

std::optional<ErrorGrabacionAux> CompruebaGrabacionAux(bool ingreso, bool validacion, bool pago, bool bancoIngreso, bool bancoPago)
{
    // The first failure is the only one reported. A validation without a deposit, together with a
    // payment without a bank, gives just the deposit message.
    if (validacion && !ingreso)
        return ErrorGrabacionAux{u"Información"_s, u"La fecha no es válida"_s, FechaAux::Ingreso};
    if (ingreso && !bancoIngreso)
        return ErrorGrabacionAux{u"Error"_s, u"Debe elegir un banco para realizar correctamente el ingreso"_s, FechaAux::Ingreso};
    if (pago && !bancoPago)
        return ErrorGrabacionAux{u"Error"_s, u"Debe elegir un banco para realizar correctamente el pago"_s, FechaAux::Pago};
    return std::nullopt;
}

QList<CampoAux> BorradoPagoAux()
{
    // Clears more than emptying the payment date does: also the due date, document number, paying
    // client and payment identifier. The bank returns to 0 and the sender flag to false, while the
    // rest become null.
    return {{u"D_FEC_PAGO"_s, nulo()},      {u"D_FEC_VEN"_s, nulo()},      {u"I_ID_PAGO"_s, nulo()},
            {u"V_OBS_PAGO"_s, nulo()},      {u"V_COD_USU_PAGO"_s, nulo()}, {u"V_NUM_DOC"_s, nulo()},
            {u"V_COD_CLI_PAGO"_s, nulo()},  {u"I_ID_BAN_PAGO"_s, core::Variant(0)}, {u"B_PAGADO_REMITENTE"_s, core::Variant(false)}};
}

} // namespace liquidaciones
