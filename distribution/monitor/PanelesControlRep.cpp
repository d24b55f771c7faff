#include "distribution/monitor/PanelesControlRep.h"

#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString oBlanco(const QString& valor)
{
    return valor.isEmpty() ? u" "_s : valor;
}

ContadorControlRep contadorUnEstado(const ContextoPanelControlRep& c, const QString& variable)
{
    const QString estado = c.variable(variable);
    return {true, oBlanco(estado), oBlanco(estado), c.descripcionEstado(estado)};
}

} // namespace

ContadorControlRep ContadorEnviosControlRep(const QString& campo, const ContextoPanelControlRep& c)
{
    if (campo == u"I_ENV_REP")
        return contadorUnEstado(c, u"EstAsigRep"_s);
    if (campo == u"I_ENV_INC")
        return contadorUnEstado(c, u"EstCrearInci"_s);
    if (campo == u"I_TOTAL_ENV")
        return {true, u" "_s, u" "_s, u"Todos"_s};
    if (campo != u"I_ENV_REA")
        return {};
    const QString entregado = c.variable(u"EstEntrRep"_s);
    const QString parcial = c.variable(u"EstEntrRepPar"_s);
    ContadorControlRep r{true, oBlanco(entregado), oBlanco(parcial.isEmpty() ? entregado : parcial), c.descripcionEstado(entregado)};
    if (!parcial.isEmpty())
        if (const QString descripcion = c.descripcionEstado(parcial); !descripcion.isEmpty())
            r.titulo += u" y "_s + descripcion;
    return r;
}

ContadorControlRep ContadorRecogidasControlRep(const QString& campo, const ContextoPanelControlRep& c)
{
    if (campo == u"I_REC_REA")
        return contadorUnEstado(c, u"EstReaRep"_s);
    if (campo == u"I_REC_INC")
        return contadorUnEstado(c, u"EstCrearInciR"_s);
    if (campo == u"I_REC_LEI")
        return {true, u"RL"_s, QString(), c.descripcionEstado(c.variable(u"EstLeidoRep"_s))};
    if (campo == u"I_REC_NO_LEI")
        return {true, u"RNL"_s, QString(), u"No leído"_s};
    if (campo == u"I_TOTAL_REC")
        return {true, u" "_s, QString(), u"Todos"_s};
    return {};
}

QString TituloPanelControlRep(const QString& caption, const QString& repartidor, const QString& estado)
{
    if (repartidor.trimmed().isEmpty() || estado.trimmed().isEmpty())
        return caption;
    return caption + u" ("_s + u"Repartidor: %1"_s.arg(repartidor) + u" - "_s + u"Estado: %1"_s.arg(estado) + u")"_s;
}

QList<dataset::MemTable*> PanelesAbiertosControlRep(const QList<dataset::MemTable*>& tablas, const QDate& fecha)
{
    QList<dataset::MemTable*> abiertas;
    for (dataset::MemTable* t : tablas) {
        if (!t->isActive())
            continue;
        const core::Variant dia = t->param(u"D_FECHA"_s).value_or(core::Variant());
        if (dia.isEmpty() || dia.toDateTime().date() != fecha) {
            t->close();
            continue;
        }
        abiertas.append(t);
    }
    return abiertas;
}
