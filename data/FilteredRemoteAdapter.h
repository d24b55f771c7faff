#pragma once

#include "data/DataMethodAdapter.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"

#include <QtCore/QString>

// The extra-filter adapter of report and export tables: rows come from the service's data method
// "TraeRegAddSql" with a query fragment built on the client and named parameters, as its request
// says (PreparaAddSQL fills it before each fetch).
class FilteredRemoteAdapter final : public DataMethodAdapter {
public:
    struct Request {
        QString Tabla;
        QString AddSQL;
        remoting::StringArray NomParams;
        remoting::VariantArray ValorParams;
    };

    explicit FilteredRemoteAdapter(RemoteService& service, QString method = QStringLiteral("TraeRegAddSql"));

    Request& request() { return m_request; }
    const Request& request() const { return m_request; }

protected:
    QByteArray fetchStream(dataset::MemTable& table) override;

private:
    Request m_request;
};
