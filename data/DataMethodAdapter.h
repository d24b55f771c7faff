#pragma once

#include "data/RemoteDataAdapter.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <optional>

class DataMethodProxy;

// The base of the adapters whose rows come from one of the service's data methods, called by the
// name the adapter is given, with the parameters of its request. Changes go as with the standard
// adapter.
class DataMethodAdapter : public RemoteDataAdapter {
public:
    const QString& method() const { return m_method; }

protected:
    DataMethodAdapter(RemoteService& service, QString method);
    // The rows of Tabla that the call brings; dataset::DatasetError when the server sends none.
    QByteArray rowsOf(const QString& Tabla, const std::function<std::optional<QByteArray>(DataMethodProxy&)>& call);

private:
    QString m_method;
};
