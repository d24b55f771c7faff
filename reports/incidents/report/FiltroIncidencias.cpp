/*
 * Builds the SQL conditions that the incidents reports share, each as a piece starting with " and
 * " or as an empty text when it doesn't narrow. A choice that can't be queried is recorded as a
 * message in the caller's QueryFragment and also returns an empty text. Callers must therefore
 * judge failure by that fragment, never by the returned text.
 */
#include "reports/incidents/report/FiltroIncidencias.h"

#include <QtCore/QStringList>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

// One of two boxes narrows to its value; both, nothing; neither, the message.
QString unaDeDos(bool si, bool no, const QString& columna, const QString& falta, QueryFragment& consulta)
{
    // The boxes differ, so exactly one is checked and si alone decides the value.
    if (si != no)
        return u" and "_s + columna + (si ? u" = 1"_s : u" = 0"_s);
    if (!si)
        consulta.fail(falta);
    return {};
}

} // namespace

QString PasoIncidencias(QueryFragment& consulta, const QueryFragment& paso)
{
    // The messages are copied with caption and focus, so a nested step fails the whole query.
    for (const FilterMessage& m : paso.messages())
        consulta.fail(m.text, m.caption, m.focus);
    return paso.text();
}

QString CondicionResolucion(const FiltroIncidencias& f, QueryFragment& consulta)
{
    return unaDeDos(f.resueltas, f.sinResolver, u"I.B_RESUELTA"_s, u"Debe marcar al menos un estado de incidencia"_s, consulta);
}

QString CondicionLectura(const FiltroIncidencias& f, QueryFragment& consulta)
{
    return unaDeDos(f.leidas, f.noLeidas, u"A.B_LEIDA"_s, u"Debe marcar al menos un check de lectura"_s, consulta);
}

QString CondicionSolucion(const FiltroIncidencias& f, QueryFragment& consulta)
{
    return unaDeDos(f.solucionadas, f.noSolucionadas, u"A.B_SOLUCIONADO"_s, u"Debe marcar al menos un check de solución"_s, consulta);
}

QString CondicionTiposCargo(const FiltroIncidencias& f, QueryFragment& consulta)
{
    const std::pair<bool, const char*> tipos[] = {
        {f.interno, "INT"}, {f.agencia, "AGE"}, {f.cliente, "CLI"}, {f.repartidor, "REP"}, {f.ruta, "RUT"}};
    // Interno and Ruta alone give two terms joined by "or"; the brackets keep them together among
    // the "and" conditions around them.
    QStringList marcados;
    for (const auto& [marcado, codigo] : tipos)
        if (marcado)
            marcados.append(u"A.V_TIPO = "_s + querytext::quoted(QString::fromLatin1(codigo)));
    if (marcados.isEmpty())
        consulta.fail(u"Debe marcar al menos un tipo"_s);
    else if (marcados.size() < 5)
        return u" and ("_s + marcados.join(u" or "_s) + u')';
    return {};
}

QString CondicionClientes(const FiltroIncidencias& f, const QString& columna, QueryFragment& consulta)
{
    if (f.todosClientes)
        return {};
    // Starts with And, so its text can follow earlier conditions.
    QueryFragment clientes(QueryFragment::Start::And);
    clientes.addCodeRange(columna, f.cliDesde, f.cliHasta, f.cliLista, u"Debe rellenar al menos un campo en el filtro de clientes"_s);
    return PasoIncidencias(consulta, clientes);
}

} // namespace informes
