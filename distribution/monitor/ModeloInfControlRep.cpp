#include "distribution/monitor/ModeloInfControlRep.h"

#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

ModeloInfControlRep::ModeloInfControlRep(dataset::MemTable& repartidores, dataset::MemTable& mensajes, QObject* padre)
    : QObject(padre), m_repartidores(repartidores), m_mensajes(mensajes)
{
}

FiltroInfControlRep ModeloInfControlRep::Filtro(bool todosGrupos, const QStringList& grupos) const
{
    FiltroInfControlRep f;
    f.fecha = m_fecha;
    f.agencia = SesionActiva.CodAgencia;
    f.todosGrupos = todosGrupos;
    f.grupos = grupos;
    return f;
}

QString ModeloInfControlRep::RepartidorActual() const
{
    if (!m_repartidores.isActive() || m_repartidores.isEmpty())
        return QString();
    return m_repartidores.value(u"V_COD"_s).toString();
}
