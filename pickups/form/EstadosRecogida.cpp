/*
 * Records states for the shown pickup, either the done state or the assignment of a courier. Both
 * commands check in turn that there is a pickup and that its origin branch passes Propia, and only
 * then touch the server. After recording, the local states table is closed rather than patched, so
 * the next use reads it again with the pickup's parameters.
 */
#include "pickups/form/EstadosRecogida.h"

#include "data/GeneraEstadoRecogida.h"
#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/form/EnvioRecogida.h"
#include "pickups/form/PaginaFormularioRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/routines/appRecogidas.h"
#include "platform/dataset/MemTable.h"

#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace recogidas {

namespace {

bool estadosRecogidaPropia(ContextoPagina<RecogidaMostrada>& contexto)
{
    return contexto.modelo.Propia(u"V_COD_AGE_ORI"_s);
}

// The states table of the shown pickup, opened for it when closed.
MemTable& estadosRecogidaAbiertos(const RecogidaMostrada& recogida)
{
    MemTable& estados = *recogida.Tabla(FuenteRecogida::Estados);
    if (!estados.isActive()) {
        // The parameters go in before the open, because they decide which pickup's states are
        // read.
        recogida.AsignaParametros(estados);
        estados.open();
    }
    return estados;
}

} // namespace

std::optional<EstadosRecogida::DatosEstado> EstadosRecogida::Datos(ContextoPagina<RecogidaMostrada>& contexto, bool pregunta)
{
    const RecogidaMostrada& r = contexto.modelo;
    DatosEstado d;
    // These counts come from the pickup row and are final unless the dialog below changes them.
    d.datos = {r.Valor(u"I_NUM_ENVIOS"_s).toInt(), r.Recogidas().value(u"F_PESO"_s).toDouble(), r.Valor(u"I_BUL"_s).toInt()};
    if (pregunta && r.Web()) {
        // Pide receives d.datos by name, so the values typed there replace the ones from the row.
        // The tralvo flag is set only once the dialog is accepted.
        if (!TfDatosCargoAutoTralvo::Pide(&contexto.ventana, d.datos))
            return std::nullopt;
        d.tralvo = true;
    }
    return d;
}

int EstadosRecogida::GrabaEstado(const RecogidaMostrada& recogida, const QString& estado, const DatosEstado& datos)
{
    return GrabaEstadoRecogida(recogida.Clave(), estado, true, datos.tralvo, datos.datos.envios, datos.datos.peso, datos.datos.bultos);
}

void EstadosRecogida::MarcaRealizada(ContextoPagina<RecogidaMostrada>& contexto)
{
    RecogidaMostrada& r = contexto.modelo;
    if (!ComandosFormulario::PreparaComando(contexto.focoComandos, r.Recogidas()))
        return;
    if (!estadosRecogidaPropia(contexto)) {
        MuestraMensaje(rsgError, SinPermisos(), MB_ICONINFORMATION, MB_OK);
        return;
    }
    const QString realizado = r.VariableGeneral(u"EstRealizado"_s);
    MemTable& estados = estadosRecogidaAbiertos(r);
    // Both columns must match in the same row: a done state that is no longer marked B_ULT does
    // not count, and the pickup can be marked done again.
    const bool yaRealizada = estados.find(u"V_COD_TIPO_EST;B_ULT"_s, {core::Variant(realizado), core::Variant(true)}).has_value();
    // An already done pickup is not recorded twice but still reaches the shipment question. The
    // table is closed only after a recording that returned 0.
    if (!yaRealizada)
        if (const std::optional<DatosEstado> d = Datos(contexto, true); d && GrabaEstado(r, realizado, *d) == 0)
            estados.close();
    if (r.Web())
        return;
    if (MuestraMensaje(rsgConfirmacion, PreguntaEnvio(), MB_ICONQUESTION, MB_YESNO) == IDYES)
        EnvioRecogida::GeneraEnvio(contexto, true);
}

void EstadosRecogida::AsignaRepartidor(ContextoPagina<RecogidaMostrada>& contexto, const std::function<void(const QString&)>& muestraNombre)
{
    RecogidaMostrada& r = contexto.modelo;
    if (!ComandosFormulario::PreparaComando(contexto.focoComandos, r.Recogidas()))
        return;
    const QString estado = r.VariableGeneral(u"EstAsigRepR"_s);
    if (!estadosRecogidaPropia(contexto)) {
        MuestraMensaje(rsgInformacion, SinPermisos(), MB_ICONINFORMATION, MB_OK);
        return;
    }
    MemTable& repartidores = r.Consultas().tbConsRepartidores;
    // The couriers table is shared through Consultas, so it is reloaded only when its branch
    // differs from the session's. An absent parameter also differs.
    if (repartidores.param(u"V_COD_AGE"_s) != std::optional(core::Variant(SesionActiva.CodAgencia))) {
        repartidores.close();
        repartidores.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        repartidores.open();
    }
    // These two edits only carry the chosen code and name out of the list; they are not placed on
    // the form.
    QLineEdit edCodRepAux;
    QLineEdit edNomRepAux;
    const TfFormBase& f = contexto.ventana;
    if (!SeleccionaRegistroEdits(FabricaFormularioLista(u"TfManConsRepartidores"_s), {u"V_COD"_s, u"V_NOM"_s}, {&edCodRepAux, &edNomRepAux},
                                 f.NomMenu(), f.CaptionMenu(), u"V_NOM"_s, u"B_ACTIVO <> 0"_s, true))
        return;
    const QString repartidor = edCodRepAux.text();
    if (repartidor.isEmpty())
        return;
    // One key is sent, so only the first answer matters. An empty answer reads as Nada, which
    // leaves the courier in the row unchanged.
    const int codigo = GeneraEstadoRecogida({r.Clave()}, estado, repartidor).value(0, int(CodigoEstadoRecogida::Nada));
    if (codigo != int(CodigoEstadoRecogida::Nada)) {
        EscribeSinRegistrar(r.Recogidas(), {u"V_COD_REP"_s}, {core::Variant(repartidor)});
        if (muestraNombre)
            muestraNombre(edNomRepAux.text());
    }
    if (MemTable* estados = r.Tabla(FuenteRecogida::Estados))
        estados->close();
    if (MemTable* asignaciones = r.Tabla(FuenteRecogida::Repartidor))
        asignaciones->close();
    // The message comes last, when the row, the name and the closed tables already reflect the
    // answer.
    MuestraGeneraEstadoRecogida(codigo);
}

} // namespace recogidas
