#pragma once

#include "data/DataMethodAdapter.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"

#include <QtCore/QString>

// The paged adapter: rows come from the service's data method "TraeRegPaginacion" page by page, as
// its request says (PreparaPaginacion fills it before each fetch). Each answer replaces the table's
// rows: the server's answer for page n holds every row up to the end of that page, so the list
// grows as the user reaches its end.
class PagedRemoteAdapter final : public DataMethodAdapter {
public:
    struct Request {
        QString Tabla;
        int NReg = 0;
        int NPag = 0;
        QString AddSQL;
        remoting::StringArray NomParams;
        remoting::VariantArray ValorParams;
    };

    explicit PagedRemoteAdapter(RemoteService& service, QString method = QStringLiteral("TraeRegPaginacion"));

    Request& request() { return m_request; }
    const Request& request() const { return m_request; }

protected:
    QByteArray fetchStream(dataset::MemTable& table) override;

private:
    Request m_request;
};
