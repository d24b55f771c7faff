/*
 * Polls tbEventos with a timer that is stopped for the length of each reading and started again by
 * the tick only on the current database. Each reading sends the version held in SesionActiva,
 * sorts the rows into one list of names per service and then refreshes the local tables service by
 * service. ArmaEventos needs fClientDataModule to exist, and LeeEventos needs fcdmMantenimientos
 * as well.
 */
#include "session/EventosCambios.h"

#include "data/AppComCanales.h"
#include "data/ExceptionHandler.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "platform/remoting/BinMessage.h"

#include <QtCore/QTimer>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

bool enBaseDatosActual()
{
    return SesionActiva.BaseDatosActiva == u"ACTUAL"_s;
}

// An empty identity value travels as a single blank.
core::Variant conBlanco(const QString& valor)
{
    return core::Variant(valor.isEmpty() ? u" "_s : valor);
}

} // namespace

EventosCambios::EventosCambios(QObject* parent) : QObject(parent), tiEventos(new QTimer(this))
{
    tiEventos->setObjectName(u"tiEventos"_s);
    tiEventos->setInterval(IntervaloDisenno);
    connect(tiEventos, &QTimer::timeout, this, &EventosCambios::tiEventosTimer);
}

void EventosCambios::ArmaEventos()
{
    const MemTable& variables = fClientDataModule->tbComVariables;
    // Without an open table or that row the interval stays as it was. The value itself comes from
    // VariablesComAplicadas, not from the row found.
    if (variables.isActive() && variables.find(u"V_NOM_VAR"_s, {core::Variant(u"I_FRECUENCIA_EVENTOS"_s)}))
        tiEventos->setInterval(VariablesComAplicadas().frecuenciaEventos);
    tiEventos->start();
}

void EventosCambios::Activa(bool activo)
{
    if (activo)
        tiEventos->start();
    else
        tiEventos->stop();
}

void EventosCambios::tiEventosTimer()
{
    // A tick delivered after Activa(false) stopped the timer does nothing, so leaving the current
    // database is not undone here.
    if (!tiEventos->isActive())
        return;
    tiEventos->stop();
    try {
        LeeEventos();
    } catch (const std::exception& e) {
        ManejaExcepcion(e);
    }
    if (enBaseDatosActual())
        tiEventos->start();
}

void EventosCambios::LeeEventos()
{
    MemTable& eventos = fcdmMantenimientos->tbEventos;
    eventos.close();
    eventos.setParam(u"RV_VERSION"_s, core::Variant(SesionActiva.VersionEventos));
    eventos.setParam(u"U_GUID_SESION"_s, core::Variant(fClientDataModule->Message->clientId()));
    eventos.setParam(u"V_TIPO_USU"_s, conBlanco(SesionActiva.TipoUsuario));
    eventos.setParam(u"V_COD_AGE"_s, conBlanco(SesionActiva.CodAgencia));
    eventos.setParam(u"V_COD_USU"_s, conBlanco(SesionActiva.CodUsuario));
    eventos.setParam(u"V_COD_CLI"_s, conBlanco(SesionActiva.CodCliente));
    eventos.setParam(u"V_COD_CLI_DEP"_s, conBlanco(SesionActiva.CodDepartamento));
    eventos.open();
    if (eventos.isEmpty())
        return;

    const QStringList servicios = {u"MantenimientosService"_s, u"ConsultasService"_s, u"ReportsService"_s};
    // One list for each entry of servicios, by the same index; a row whose service is not among
    // them adds no name.
    QList<QStringList> nombres(servicios.size());
    for (eventos.first(); !eventos.eof(); eventos.next()) {
        const QString nombre = eventos.value(u"V_LOGICAL_NAME"_s).toString();
        if (nombre == u"ANUNCIOS"_s) {
            RefrescaTablon();
        } else {
            if (nombre == u"FRECUENCIA_EVENTOS"_s) {
                GuardaVariablesCom();
                tiEventos->setInterval(VariablesComAplicadas().frecuenciaEventos);
            }
            const qsizetype servicio = servicios.indexOf(eventos.value(u"V_SERVICIO"_s).toString());
            if (servicio >= 0)
                nombres[servicio].append(nombre);
        }
        bool ok = false;
        const qint64 version = eventos.value(u"RV_VERSION"_s).toString().toLongLong(&ok);
        // Keeps the highest version seen whatever the row order: from 100, rows 103 and 101 leave
        // 103. A version that is not a number is passed over.
        if (ok && version > SesionActiva.VersionEventos)
            SesionActiva.VersionEventos = version;
    }
    // Runs after the loop so that a service with several events gets one call with all its names.
    for (qsizetype i = 0; i < servicios.size(); ++i) {
        if (!nombres[i].isEmpty())
            fClientDataModule->RefrescaTablasLocales(nombres[i], servicios[i]);
    }
}
