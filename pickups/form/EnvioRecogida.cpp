/*
 * Makes a shipment from the shown pickup, or opens the one it already has. Both commands pass
 * PreparaComando first and read the pickup's tables through RecogidaMostrada. A new shipment
 * starts from a TStructRecAEnvio filled column by column, and the tables its creation may change
 * are closed afterwards.
 */
#include "pickups/form/EnvioRecogida.h"

#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/form/PaginaFormularioRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/dataset/MemTable.h"
#include "shipments/routines/ExisteEnvio.h"

#include <QtWidgets/QDialog>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace recogidas {

namespace {

// A missing, closed or empty destinations table counts as a pickup with a single destination.
bool envioRecogidaDestinos(const RecogidaMostrada& recogida)
{
    const MemTable* destinos = recogida.Destinos();
    return destinos && destinos->isActive() && destinos->recordCount() > 0;
}

void envioRecogidaAbre(const QString& codigo, TModoApertura modo)
{
    // The code is cut by position into 6, 6 and 10 characters, starting at 0, 6 and 12. A shorter
    // code gives short or empty parts, as mid does not fail past the end.
    AbreEnvio(codigo.mid(0, 6), codigo.mid(6, 6), codigo.mid(12, 10), modo, u"tsEnvio"_s);
}

void envioRecogidaCierra(const RecogidaMostrada& recogida, FuenteRecogida fuente)
{
    if (MemTable* t = recogida.Tabla(fuente))
        t->close();
}

} // namespace

TStructRecAEnvio EnvioRecogida::CargaStructRecAEnvio(const RecogidaMostrada& recogida)
{
    const MemTable& fila = recogida.Recogidas();
    const MemTable* avisos = recogida.Tabla(FuenteRecogida::Avisos);
    TStructRecAEnvio r;
    // The index chooses the column description here and the field in AsignaCampo, so the order of
    // CamposRecAEnvio has to match what AsignaCampo expects.
    for (int i = 0; i < int(CamposRecAEnvio.size()); ++i) {
        const CampoRegistro& campo = CamposRecAEnvio[i];
        const MemTable* origen = QStringView(campo.tablaRecogida) == u"REC_AVISOS" ? avisos : &fila;
        const QString columna = QString::fromUtf16(campo.columnaRecogida);
        // A field whose table is closed or empty, or lacks the column, keeps the value
        // TStructRecAEnvio starts with.
        if (origen && origen->isActive() && !origen->isEmpty() && origen->hasField(columna))
            AsignaCampo(r, i, origen->value(columna));
    }
    return r;
}

void EnvioRecogida::GeneraEnvio(ContextoPagina<RecogidaMostrada>& contexto, bool realizada)
{
    RecogidaMostrada& recogida = contexto.modelo;
    if (!ComandosFormulario::PreparaComando(contexto.focoComandos, recogida.Recogidas()))
        return;
    // The shipment form on screen loses what is being entered there: the user says so first.
    if (!ConfirmaCierreEnvio())
        return;
    const bool destinos = envioRecogidaDestinos(recogida);
    // The && order means ExisteEnvio is asked only for a pickup without extra destinations.
    if (const QString codigo = recogida.Valor(u"V_COD_ENV"_s); !destinos && ExisteEnvio(codigo)) {
        envioRecogidaAbre(codigo, TModoApertura::moaRecEnvioAsoc);
        return;
    }
    const TStructRecAEnvio datos = CargaStructRecAEnvio(recogida);
    const TfFormBase& f = contexto.ventana;
    const auto abre = [&](bool sinEsperar) {
        return AbreEnvioRecogida(TModoApertura::moaRec, recogida.Clave(), datos, realizada, f.NomMenu(), f.CaptionMenu(), sinEsperar);
    };
    if (destinos) {
        // The result is ignored here: both tables are closed whether or not the form was accepted.
        abre(false);
        contexto.comandos->pulsa(u"bPrimeroDestino"_s);
        envioRecogidaCierra(recogida, FuenteRecogida::Estados);
        envioRecogidaCierra(recogida, FuenteRecogida::Cargos);
    } else if (recogida.Marca(u"B_AUT_KM"_s)) {
        // A form opened without waiting has no result to act on, so no table is closed.
        abre(true);
    } else if (abre(false) == QDialog::Accepted) {
        envioRecogidaCierra(recogida, FuenteRecogida::Estados);
    }
}

QString EnvioRecogida::CodigoEnvio(const RecogidaMostrada& recogida, bool destinosMultiples)
{
    if (!recogida.Cargado())
        return {};
    // With the destinations panel on but no destination rows, the pickup's own code is used.
    if (destinosMultiples && envioRecogidaDestinos(recogida)) {
        const MemTable& destinos = *recogida.Destinos();
        return destinos.hasField(u"V_COD_ENV"_s) ? destinos.value(u"V_COD_ENV"_s).toString().trimmed() : QString();
    }
    return recogida.Valor(u"V_COD_ENV"_s).trimmed();
}

void EnvioRecogida::IrEnvio(ContextoPagina<RecogidaMostrada>& contexto, bool destinosMultiples)
{
    if (!ComandosFormulario::PreparaComando(contexto.focoComandos, contexto.modelo.Recogidas()))
        return;
    if (const QString codigo = CodigoEnvio(contexto.modelo, destinosMultiples); !codigo.isEmpty())
        envioRecogidaAbre(codigo, TModoApertura::moaEnvio);
}

} // namespace recogidas
