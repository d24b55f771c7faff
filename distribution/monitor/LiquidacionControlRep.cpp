#include "distribution/monitor/LiquidacionControlRep.h"

#include "distribution/monitor/ModeloInfControlRep.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "service/ErrorText.h"

#include <QtCore/QScopeGuard>

using namespace Qt::Literals::StringLiterals;

LiquidacionControlRep::LiquidacionControlRep(ModeloInfControlRep& modelo, Contexto contexto)
    : m_modelo(modelo), m_contexto(std::move(contexto))
{
}

std::optional<QStringList> LiquidacionControlRep::aMarcar(bool liquida) const
{
    if (!m_modelo.FechaMonitor().isValid()) {
        m_contexto.mensaje(u"Debe indicar una fecha correcta"_s, u"Información"_s);
        return std::nullopt;
    }
    const QList<Seleccionado> seleccion = m_contexto.seleccion();
    if (seleccion.isEmpty()) {
        m_contexto.mensaje(u"Debe seleccionar al menos un repartidor"_s, u"Error"_s);
        return std::nullopt;
    }
    QStringList codigos;
    for (const Seleccionado& s : seleccion)
        if (s.liquidado != liquida && !codigos.contains(s.codigo))
            codigos.append(s.codigo);
    if (codigos.isEmpty()) {
        m_contexto.mensaje(liquida ? u"Debe seleccionar al menos un repartidor que no se encuentre marcado como liquidado"_s
                                   : u"Debe seleccionar al menos un repartidor que se encuentre marcado como liquidado"_s,
                           u"Error"_s);
        return std::nullopt;
    }
    return codigos;
}

void LiquidacionControlRep::MarcaRepLiquidado()
{
    const std::optional<QStringList> codigos = aMarcar(true);
    if (!codigos)
        return;
    const RepReembolsosStructArray importes = m_contexto.calculaIngresos(*codigos);
    if (importes.Count() == 0) {
        if (m_contexto.confirma(u"Se van a marcar como liquidados los repartidores seleccionados.\n\n¿Desea continuar?"_s))
            resultado(m_contexto.marca(*codigos, true, QString(), 0), *codigos, true);
        return;
    }
    if (const std::optional<int> banco = m_contexto.dialogoIngresos(*codigos, importes))
        resultado(m_contexto.marca(*codigos, true, SesionActiva.CodUsuario, *banco), *codigos, true);
}

void LiquidacionControlRep::DesmarcaRepLiquidado()
{
    const std::optional<QStringList> codigos = aMarcar(false);
    if (!codigos)
        return;
    if (m_contexto.confirma(u"Se van a desmarcar como liquidados los repartidores seleccionados.\n\n¿Desea continuar?"_s))
        resultado(m_contexto.marca(*codigos, false, QString(), 0), *codigos, false);
}

void LiquidacionControlRep::resultado(int codigo, const QStringList& codigos, bool liquida)
{
    if (codigo == CodigoJornadaValidada) {
        // A validated day keeps its mark: the server's refusal, worded as the validation words it.
        m_contexto.mensaje(contract::ErrorText::of("MantenimientosService", "LiqRepMarcarLiquidados", "iCodErrorOut", 2).text(),
                           u"Error"_s);
        return;
    }
    if (codigo > 0) {
        const contract::ErrorText t = contract::ErrorText::of("MantenimientosService", "MarcaRepartidorLiquidado", "intCodErrorOut", codigo);
        if (t.outcome() == contract::ErrorOutcome::Text)
            m_contexto.mensaje(t.text(), u"Error"_s);
        return;
    }
    dataset::MemTable& t = m_modelo.Repartidores();
    if (t.isActive()) {
        t.disableControls();
        const bool soloLectura = t.isReadOnly();
        t.setLogChanges(false);
        t.setReadOnly(false);
        const auto fin = qScopeGuard([&t, soloLectura] {
            t.setReadOnly(soloLectura);
            t.setLogChanges(true);
            t.enableControls();
        });
        for (const QString& c : codigos) {
            if (!t.locate(u"V_COD;B_LIQUIDADO"_s, {c, !liquida}))
                continue;
            t.edit();
            t.setValue(u"B_LIQUIDADO"_s, liquida);
            if (!liquida)
                t.setValue(u"D_FEC_HORA_LIQ"_s, core::Variant::null());
            t.post();
        }
    }
    m_contexto.mensaje(u"Proceso finalizado"_s, u"Información"_s);
}
