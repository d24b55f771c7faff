#pragma once

#include "data/RemoteDataAdapter.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"

#include <QtCore/QString>

// The extra-filter adapter of report and export tables: rows come from the service's data method
// "TraeRegAddSql" with a query fragment built on the client and named parameters, as its request
// says (PreparaAddSQL fills it before each fetch). Changes go as with the standard adapter.
class FilteredRemoteAdapter final : public RemoteDataAdapter {
public:
    struct Request {
        QString Tabla;
        QString AddSQL;
        remoting::StringArray NomParams;
        remoting::VariantArray ValorParams;
    };

    explicit FilteredRemoteAdapter(RemoteService& service, QString method = QStringLiteral("TraeRegAddSql"));

    const QString& method() const { return m_method; }
    Request& request() { return m_request; }
    const Request& request() const { return m_request; }

protected:
    QByteArray fetchStream(dataset::MemTable& table) override;

private:
    QString m_method;
    Request m_request;
};
