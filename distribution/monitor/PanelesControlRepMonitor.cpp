#include "distribution/monitor/PanelesControlRep.h"

#include "data/DataModuleHandlers.h"
#include "data/GeneraEstadoRecogida.h"
#include "data/TfcdmConsultas.h"
#include "distribution/monitor/ModeloInfControlRep.h"
#include "base/gorbSistema.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "shipments/routines/ExisteEnvio.h"

using namespace Qt::Literals::StringLiterals;

ContextoPanelControlRep ContextoPanelesMonitor(TfFormBase& ventana, ModeloInfControlRep& modelo, std::function<QStringList()> seleccionados,
                                               std::function<void()> recargaRepartidores)
{
    dataset::MemTable& repartidores = modelo.Repartidores();
    ContextoPanelControlRep c(ventana, modelo,
                              TablasPanelesControlRep{fcdmConsultas->tbConsEnviosRep, fcdmConsultas->tbConsEnviosRepNoAsig,
                                                      fcdmConsultas->tbConsRecogidasRep, fcdmConsultas->tbConsRecogidasRepNoAsig,
                                                      fcdmConsultas->tbConsRecAsignaEnv});
    c.repartidoresSeleccionados = std::move(seleccionados);
    c.nombreRepartidor = [&repartidores](const QString& codigo) {
        return repartidores.isActive() && !repartidores.isEmpty() && repartidores.value(u"V_COD"_s).toString() == codigo
                   ? repartidores.value(u"V_NOM"_s).toString()
                   : QString();
    };
    c.recargaRepartidores = std::move(recargaRepartidores);
    c.abre = [](dataset::MemTable& t) { t.open(); };
    c.variable = [](const QString& nombre) {
        dataset::MemTable& variables = fcdmConsultas->tbConsVarGen;
        if (!variables.isActive())
            variables.open();
        const core::Variant v = datamodule::generalVariable(variables, nombre);
        return v.isEmpty() ? QString() : v.toString();
    };
    c.descripcionEstado = [](const QString& estado) {
        dataset::MemTable& estados = fcdmConsultas->tbConsTipoEstados;
        if (!estados.isActive())
            estados.open();
        return !estado.isEmpty() && estados.locate(u"V_COD"_s, estado) ? estados.value(u"V_DES"_s).toString() : QString();
    };
    c.mensaje = [](const QString& texto, const QString& titulo) { MuestraMensaje(titulo, texto, MB_ICONINFORMATION, MB_OK); };
    c.imprime = [&modelo](const QString& informe) {
        CargaInforme(informe, 0, false);
        AsignaTextoInforme(u"mMemoFecha"_s, modelo.TextoFecha());
        ImprimeInforme(informe, nullptr, 0, false, true, true, false);
    };
    c.asignaEnvio = [](const QString& cargo, const QString& origen, const QString& albaran, const QString& repartidor) {
        return AsignaRepartidorEnvio(cargo, origen, albaran, u"001"_s, repartidor, true, QString(), QString(), QString());
    };
    c.generaEstadoRecogida = [](const QStringList& codigos, const QString& estado, const QString& repartidor) {
        return GeneraEstadoRecogida(codigos, estado, repartidor);
    };
    c.existeEnvio = [](const QString& codigo) { return ExisteEnvio(codigo); };
    c.abreEnvio = [](const QString& cargo, const QString& origen, const QString& albaran, TModoApertura modo) {
        AbreEnvio(cargo, origen, albaran, modo, u"tsEnvio"_s);
    };
    c.abreRecogida = [](const QString& codigo) { AbreRecogidas(codigo, moaRecRecogida, u"tsRecogida"_s, 0); };
    c.abreEnvioRecogida = [&ventana](const QString& codigo, const TStructRecAEnvio& recogida) {
        // The shipment form on screen loses what is being entered there: the user says so first.
        if (ConfirmaCierreEnvio())
            AbreEnvioRecogida(TModoApertura::moaContRepRec, codigo, recogida, false, ventana.NomMenu(), ventana.CaptionMenu());
    };
    return c;
}
