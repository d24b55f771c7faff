#include "data/EjecutaServidor.h"

#include "data/RemoteCommand.h"
#include "platform/remoting/DataParameterArray.h"

void EjecutaComandoServidor(const QString& procedimiento, const remoting::DataParameterArray& entrada,
                            remoting::DataParameterArray& salida, RemoteCommand& comando)
{
    salida = comando.ExecuteCommandEx(procedimiento, entrada);
}

void EjecutaSQLServidor(const QString& sql, RemoteCommand& comando)
{
    comando.SQLExecuteCommand(TextoSQLServidor(sql));
}

QString TextoSQLServidor(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 8);
    bool entreComillas = false;
    for (const QChar c : sql) {
        if (c == u'`') {
            out += QStringLiteral("''");
            continue;
        }
        out += c;
        if (c == u'"')
            entreComillas = !entreComillas;
        else if (c == u':' && entreComillas)
            out += u':';
    }
    return out;
}
