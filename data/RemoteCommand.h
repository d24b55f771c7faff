#pragma once

#include <QtCore/QString>

class RemoteService;

namespace remoting {
class DataParameterArray;
}

// The remote command of a data module: stored procedures and SQL commands run by the server of its
// service ("ExecuteCommandEx", "SQLExecuteCommand"), synchronously on the service's channel and
// message. Every failure reaches the caller as an exception.
class RemoteCommand {
public:
    explicit RemoteCommand(RemoteService& service);

    RemoteService& service() const { return m_service; }

    // The procedure's output parameters (empty when the server sent none); its integer result is
    // dropped. The inputs are taken, so that a caller done with them hands them over uncopied.
    remoting::DataParameterArray ExecuteCommandEx(const QString& commandName, remoting::DataParameterArray inputs);
    // The result is not read.
    void SQLExecuteCommand(const QString& sqlText);

private:
    RemoteService& m_service;
};
