/*
 * Runs procedures and SQL text on the server through a remote command, and handles the parameter
 * arrays that travel with them. A caller fills an array with AnadeParametro, hands it to
 * EjecutaProcedimiento and reads the outputs back with ValorParametro.
 */
#include "data/EjecutaServidor.h"

#include "data/RemoteCommand.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/remoting/DataParameterArray.h"

#include <utility>

void EjecutaComandoServidor(const QString& procedimiento, remoting::DataParameterArray entrada, remoting::DataParameterArray& salida,
                            RemoteCommand& comando)
{
    salida = comando.ExecuteCommandEx(procedimiento, std::move(entrada));
}

remoting::DataParameterArray EjecutaProcedimiento(const QString& procedimiento, remoting::DataParameterArray entrada)
{
    // The maintenance module must have been created before the first call, because its remote
    // command is used directly below.
    Q_ASSERT(fcdmMantenimientos);
    remoting::DataParameterArray salida;
    EjecutaComandoServidor(procedimiento, std::move(entrada), salida, fcdmMantenimientos->rcRemoteCommand);
    return salida;
}

void AnadeParametro(remoting::DataParameterArray& parametros, const QString& nombre, const core::Variant& valor)
{
    remoting::DataParameter& p = parametros.AddNew();
    p.Name = nombre;
    p.Value = valor;
}

core::Variant ValorParametro(const remoting::DataParameterArray& parametros, QStringView nombre)
{
    // With duplicate names the first one wins.
    for (int i = 0; i < parametros.Count(); ++i) {
        const remoting::DataParameter* p = parametros.ItemAt(i);
        if (p && p->Name.compare(nombre, Qt::CaseInsensitive) == 0)
            return p->Value;
    }
    return {};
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
        // A quoted colon is appended here and again below, which doubles it: `A` :p "h:m" becomes
        // ''A'' :p "h::m".
        out += c;
        if (c == u'"')
            entreComillas = !entreComillas;
        else if (c == u':' && entreComillas)
            out += u':';
    }
    return out;
}
