#include "server/Procedures.h"

#include "server/Database.h"
#include "server/ServerError.h"
#include "server/SqliteStatement.h"

namespace server {

core::Variant Procedures::Call::input(const QString& name) const
{
    for (int i = 0; i < inputs.Count(); ++i) {
        const remoting::DataParameter* p = inputs.ItemAt(i);
        if (p && p->Name.compare(name, Qt::CaseInsensitive) == 0)
            return p->Value;
    }
    return core::Variant();
}

void Procedures::addOutput(remoting::DataParameterArray& outputs, const QString& name, const core::Variant& value)
{
    remoting::DataParameter& p = outputs.AddNew();
    p.Name = name;
    p.Value = value;
}

void Procedures::add(const QString& name, Procedure procedure)
{
    m_procedures.insert(name.toUpper(), std::move(procedure));
}

remoting::DataParameterArray Procedures::run(const QString& name, const Call& call) const
{
    const auto it = m_procedures.constFind(name.toUpper());
    if (it == m_procedures.cend())
        throw ServerError(QStringLiteral("Unknown procedure \"%1\"").arg(name));
    return (*it)(call);
}

Procedures Procedures::standard()
{
    Procedures procedures;
    procedures.add(QStringLiteral("PA_ES_AGE_PROPIA"), [](const Call& call) {
        bool own = false;
        if (call.db.catalog().contains(QStringLiteral("AGENCIAS"))) {
            SqliteStatement query(call.db.writer(), QStringLiteral("SELECT B_PROPIA FROM AGENCIAS WHERE V_COD = ?1"));
            query.bind(1, call.input(QStringLiteral("vCodAge")).toString());
            own = query.step() && query.value(0).toBool();
        }
        remoting::DataParameterArray out;
        addOutput(out, QStringLiteral("bAgePropia"), own);
        return out;
    });
    procedures.add(QStringLiteral("PA_SIS_PROGR_PROC_GET"), [](const Call&) {
        remoting::DataParameterArray out;
        addOutput(out, QStringLiteral("iIdMensaje"), -1);
        addOutput(out, QStringLiteral("iProgreso"), 0);
        return out;
    });
    procedures.add(QStringLiteral("PA_SIS_IDENTIFICADOR_GET"), [](const Call& call) {
        // The login keeps the identifier it sends; without one it gets the next of a counter.
        QString id = call.input(QStringLiteral("vIdOld")).toString().trimmed();
        if (id.isEmpty()) {
            call.db.writer().exec(QStringLiteral("INSERT OR IGNORE INTO srv_meta (name, value) VALUES ('identificador', 0)"));
            call.db.writer().exec(QStringLiteral("UPDATE srv_meta SET value = value + 1 WHERE name = 'identificador'"));
            SqliteStatement next(call.db.writer(), QStringLiteral("SELECT value FROM srv_meta WHERE name = 'identificador'"));
            next.step();
            id = QString::number(next.value(0).toInt64(), 36).toUpper().rightJustified(4, u'0');
        }
        remoting::DataParameterArray out;
        addOutput(out, QStringLiteral("vId"), id);
        addOutput(out, QStringLiteral("iContEnvAlb"), 0);
        return out;
    });
    return procedures;
}

} // namespace server
