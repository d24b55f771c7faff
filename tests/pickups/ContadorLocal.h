#pragma once

#include "data/TfClientDataModule.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/LoopbackChannel.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "service/MantenimientosServiceSkeleton.h"
#include "service/TMantenimientosService_Invoker.h"
#include "service/TablaStructArray.h"
#include "tests/support/ContractRegistration.h"

#include <QtCore/QStringList>

#include <memory>

// The server's counters for a pickup form without a server: the client data module's maintenance
// service answers ProxContador in process, each name counting from 1, and a multi-table fetch with
// no table (each fetched table opens empty); every other method fails as the skeleton's does.
class ContadorLocal {
public:
    explicit ContadorLocal(TfClientDataModule& cliente)
        : m_channel(std::make_shared<remoting::LoopbackChannel>([this](const QByteArray& r) { return m_dispatcher.dispatch(r); }))
    {
        m_dispatcher.registerService(std::make_shared<TMantenimientosService_Invoker>(m_servicio));
        cliente.CreaServicioMantenimientos(true, m_channel);
    }

    // The names asked for, in order.
    const QStringList& Pedidos() const { return m_servicio->pedidos; }

private:
    struct Servicio final : MantenimientosServiceSkeleton {
        void ProxContador(const QString& strNom, qint64& intValor) override
        {
            pedidos.append(strNom);
            intValor = pedidos.count(strNom);
        }
        std::optional<QByteArray> GetDataTablas(const std::optional<TablaStructArray>&) override
        {
            return dataset::TableStream::write(QList<const dataset::MemTable*>{}, {});
        }
        QStringList pedidos;
    };

    testsupport::ContractRegistration m_registro;
    std::shared_ptr<Servicio> m_servicio = std::make_shared<Servicio>();
    remoting::ServiceDispatcher m_dispatcher;
    std::shared_ptr<remoting::LoopbackChannel> m_channel;
};
