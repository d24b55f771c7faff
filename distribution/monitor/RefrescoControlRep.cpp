#include "distribution/monitor/RefrescoControlRep.h"

#include "distribution/monitor/ModeloInfControlRep.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>

#include <limits>

using namespace Qt::Literals::StringLiterals;

RefrescoControlRep::RefrescoControlRep(ModeloInfControlRep& modelo, Contexto contexto, QObject* padre)
    : QObject(padre), m_modelo(modelo), m_contexto(std::move(contexto)), m_timer(new QTimer(this))
{
    m_timer->setObjectName(u"Timer"_s);
    m_timer->setInterval(MinimoSegundos * 1000);
    connect(m_timer, &QTimer::timeout, this, [this] { TimerTimer(); });
}

bool RefrescoControlRep::RefrescaControl()
{
    const QueryFragment consulta = ConsultaInfControlRep(m_modelo.Filtro(m_contexto.todosGrupos(), m_contexto.gruposMarcados()));
    if (!consulta.isValid()) {
        // The rows stay as the last refresh left them; the message once until a refresh runs.
        if (!m_gruposAvisado)
            for (const FilterMessage& m : consulta.messages())
                m_contexto.mensaje(m.text, m.caption);
        m_gruposAvisado = true;
        return false;
    }
    m_modelo.setOcupado(true);
    const auto libre = qScopeGuard([this] { m_modelo.setOcupado(false); });
    dataset::MemTable& repartidores = m_modelo.Repartidores();
    dataset::MemTable& mensajes = m_modelo.Mensajes();
    const core::Variant mensaje = mensajes.isActive() && !mensajes.isEmpty() ? mensajes.value(u"I_ID"_s) : core::Variant();
    const QString repartidor = m_modelo.RepartidorActual();
    const QList<core::Variant> seleccionados =
        m_contexto.mensajesSeleccionados && mensajes.isActive() ? m_contexto.mensajesSeleccionados() : QList<core::Variant>();

    m_contexto.abreRepartidores(consulta.text());
    m_contexto.traeMensajes(m_modelo.FechaMonitor());
    if (repartidor.isEmpty() || !repartidores.locate(u"V_COD"_s, repartidor))
        repartidores.first();

    // Any message not yet read, sent or received, whatever the messages' filter: read through a
    // cursor of its own, so that the messages' grid is not told of a filter taken off and put back.
    bool pendientes = false;
    if (mensajes.isActive()) {
        dataset::MemTable todos;
        todos.cloneCursor(mensajes);
        for (todos.first(); !todos.eof() && !pendientes; todos.next())
            pendientes = !todos.value(u"B_LEIDO"_s).toBool();
    }
    if (pendientes)
        m_contexto.avisaMensajesPendientes();
    if (mensaje.isEmpty() || !mensajes.locate(u"I_ID"_s, mensaje))
        mensajes.first();

    m_modelo.setTextoFecha(m_modelo.FechaMonitor().toString(u"dd/MM/yyyy"_s));
    m_gruposAvisado = false;
    m_modelo.setOcupado(false);
    OcultaRepSinServicios();
    Q_EMIT m_modelo.refrescado();
    // After the messages of the courier are filtered again, so the timer keeps what the clerk chose.
    if (m_contexto.seleccionaMensajes)
        m_contexto.seleccionaMensajes(seleccionados);
    return true;
}

void RefrescoControlRep::OcultaRepSinServicios()
{
    dataset::MemTable& repartidores = m_modelo.Repartidores();
    if (!repartidores.isActive())
        return;
    const bool oculta = m_contexto.ocultaSinServicios();
    const QString filtro = oculta ? u"(I_TOTAL_ENV <> 0 or I_TOTAL_REC <> 0)"_s : QString();
    // The filter already as wanted: the couriers' grid keeps its rows.
    if (repartidores.isFiltered() == oculta && repartidores.filter() == filtro)
        return;
    repartidores.disableControls();
    const auto fin = qScopeGuard([&repartidores] { repartidores.enableControls(); });
    repartidores.setFiltered(false);
    repartidores.setFilter(QString());
    if (oculta) {
        repartidores.setFilter(filtro);
        repartidores.setFiltered(true);
    }
}

QString RefrescoControlRep::AplicaIntervalo(const QString& texto)
{
    bool numero = false;
    const qlonglong segundos = texto.trimmed().toLongLong(&numero);
    if (!numero || segundos < MinimoSegundos || segundos > std::numeric_limits<int>::max() / 1000) {
        m_timer->stop();
        return u"0"_s;
    }
    m_timer->setInterval(int(segundos) * 1000);
    m_timer->start();
    return texto.trimmed();
}

void RefrescoControlRep::TimerTimer()
{
    m_timer->stop();
    const auto reanuda = qScopeGuard([this] { m_timer->start(); });
    if (!m_modelo.Ocupado())
        m_contexto.ejecuta([this] { RefrescaControl(); });
}
