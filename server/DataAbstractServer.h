/*
 * Puts a generated skeleton's data calls onto the shared DataAbstractOperations functions, so that
 * services differing in their skeleton share one implementation. Each override passes its
 * arguments on with the context and returns the result as it comes. The context is held by
 * reference and must outlive the service.
 */
#pragma once

#include "platform/remoting/DataParameterArray.h"
#include "server/DataAbstractOperations.h"

namespace server {

// Declaring the type is enough here, as the context is just held and passed by reference.
struct ServerContext;

// A table service of the stand-in over its generated skeleton: the Data Abstract operations of
// DataAbstractOperations; every other method answers the skeleton's NotImplementedError unless a
// derived class serves it.
template <class Skeleton>
class DataAbstractServer : public Skeleton {
public:
    explicit DataAbstractServer(ServerContext& context) : m_context(context) {}

    std::optional<QByteArray> GetData(const std::optional<remoting::StringArray>& aTableNameArray,
                                      const std::optional<remoting::TableRequestInfoArray>& aTableRequestInfoArray) override
    {
        // ServiceName needs its qualifier: unqualified lookup does not search a base that depends
        // on a template parameter.
        return DataAbstractOperations::getData(m_context, aTableNameArray, aTableRequestInfoArray, Skeleton::ServiceName);
    }
    std::optional<QByteArray> UpdateData(const std::optional<QByteArray>& aDelta) override
    {
        return DataAbstractOperations::updateData(m_context, aDelta, Skeleton::ServiceName);
    }
    int ExecuteCommand(const QString& aCommandName, const std::optional<remoting::DataParameterArray>& aParameterArray) override
    {
        // executeCommandEx needs a place for output parameters, which this signature cannot
        // return; they are dropped with this local.
        std::optional<remoting::DataParameterArray> ignored;
        return DataAbstractOperations::executeCommandEx(m_context, aCommandName, aParameterArray, ignored);
    }
    int ExecuteCommandEx(const QString& aCommandName, const std::optional<remoting::DataParameterArray>& aInputParameters,
                         std::optional<remoting::DataParameterArray>& aOutputParameters) override
    {
        return DataAbstractOperations::executeCommandEx(m_context, aCommandName, aInputParameters, aOutputParameters);
    }
    int SQLExecuteCommand(const QString& aSQLText) override
    {
        return DataAbstractOperations::sqlExecuteCommand(m_context, aSQLText);
    }

protected:
    ServerContext& m_context;
};

} // namespace server
