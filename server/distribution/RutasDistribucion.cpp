/*
 * Saves a distribution route with its postcode ranges, service types and couriers, keeping two
 * routes of a branch from serving the same postcodes for the same service type.
 * GrabaRutasDistribucion logs and checks the inputs, reads the stored rows and works out the sets
 * as they will be after the save. Clashes are judged on those future sets, before the first write.
 * Business refusals return a code, while a missing right or a malformed input throws. The writes
 * then share one savepoint, each helper sending only the differences for its table.
 */
#include "server/distribution/RutasDistribucion.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "server/CambiosTabla.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/TableAccess.h"
#include "server/TableCatalog.h"
#include "service/RepPredeterminadoStructArray.h"
#include "service/RutasDisCPStructArray.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <memory>
#include <utility>

namespace server {

// Named, not anonymous: the unity build joins this file with others.
namespace rutasdistribucion {

// A postcode range and the route it belongs to. Ranges taken from the inputs have an empty ruta
// and stored ones carry their route. As equality compares all three texts, a lookup across the two
// kinds must first build the key with the matching ruta.
struct RangoRutaDis {
    QString ruta, ini, fin;
    bool operator==(const RangoRutaDis& o) const { return ruta == o.ruta && ini == o.ini && fin == o.fin; }
};

// Both ends belong to the range: 28001-28010 and 28010-28020 overlap, 28001-28009 and 28010-28020
// do not. The comparison is by text, so it follows the numeric order only for codes of equal
// length.
bool solapan(const RangoRutaDis& a, const RangoRutaDis& b)
{
    return a.ini <= b.fin && a.fin >= b.ini;
}

// Size is in UTF-16 units. A NUL character is refused with the same message as an excess of
// length.
void acota(const QString& valor, int tamano, const char* campo)
{
    if (valor.size() > tamano || valor.contains(QChar(u'\0')))
        throw ServerError(QStringLiteral("The input %1 is longer than its column").arg(QLatin1String(campo)));
}

std::unique_ptr<dataset::MemTable> filas(ServerContext& context, const QString& tabla, const QList<std::pair<QString, core::Variant>>& params)
{
    FetchRequest request;
    request.table = tabla;
    request.params = params;
    return context.tables.fetch(request);
}

// Reads the table's current row, so the caller must have positioned it. An empty value becomes an
// empty text.
QString texto(const dataset::MemTable& t, const char* campo)
{
    const core::Variant v = t.value(QLatin1String(campo));
    return v.isEmpty() ? QString() : v.toString();
}


// An absent list becomes an empty one, so the code that follows needs no test for it.
QStringList cadenas(const std::optional<remoting::StringArray>& a)
{
    QStringList out;
    if (a)
        for (int i = 0; i < a->Count(); ++i)
            out.append(a->ItemAt(i));
    return out;
}

// Null items are skipped, and ruta stays empty because the inputs do not carry it.
QList<RangoRutaDis> rangos(const std::optional<RutasDisCPStructArray>& a)
{
    QList<RangoRutaDis> out;
    if (a)
        for (int i = 0; i < a->Count(); ++i)
            if (const RutasDisCPStruct* r = a->ItemAt(i))
                out.append({QString(), r->strCPIni, r->strCPFin});
    return out;
}

} // namespace rutasdistribucion

// Answers 0 when saved, 5 when a route to insert already exists, 4 for a range whose start is
// after its end, 1 for a range without a town of the branch, 3 when no range would remain and 2
// for a clash with another route. With a code other than 0 nothing has been written.
void RutasDistribucion::GrabaRutasDistribucion(
    const QString& strCodAge, const QString& strCod, const QString& strDes, const QString& strDes2, const QString& strCodGruposRutDis,
    const QString& strAplicable, const std::optional<RutasDisCPStructArray>& arrCP, const std::optional<RutasDisCPStructArray>& arrCPBorr,
    const std::optional<remoting::StringArray>& arrTipoServ, const std::optional<remoting::StringArray>& arrTipoServBorr,
    const std::optional<RepPredeterminadoStructArray>& arrRepartidores, const std::optional<remoting::StringArray>& arrRepartidoresBorr,
    bool boInsert, bool boSobrescribir, bool boAsignacionAutomatica, int& intCodErrorOut,
    std::optional<RutasDisCPStructArray>& arrRutasDisCpError)
{
    using namespace rutasdistribucion;
    const Session session = m_context.currentSession();
    const QList<RangoRutaDis> altas = rangos(arrCP);
    const QList<RangoRutaDis> bajas = rangos(arrCPBorr);
    const QStringList tiposAlta = cadenas(arrTipoServ);
    const QStringList tiposBaja = cadenas(arrTipoServBorr);
    const QStringList repsBaja = cadenas(arrRepartidoresBorr);
    // The courier's code and whether the courier is the route's default one.
    QList<std::pair<QString, bool>> reps;
    if (arrRepartidores)
        for (int i = 0; i < arrRepartidores->Count(); ++i)
            if (const RepPredeterminadoStruct* r = arrRepartidores->ItemAt(i))
                reps.append({r->strCod, r->boPredeterminado});
    // The fifteen inputs in their order, the lists' items joined by ",".
    const auto textoRangos = [](const QList<RangoRutaDis>& l) {
        QStringList out;
        for (const RangoRutaDis& r : l)
            out.append(r.ini + u'-' + r.fin);
        return out.join(u',');
    };
    QStringList textoReps;
    for (const auto& [cod, predeterminado] : reps)
        textoReps.append(cod + (predeterminado ? QStringLiteral(":1") : QStringLiteral(":0")));
    const auto marca = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    const QStringList nota{strCodAge, strCod, strDes, strDes2, strCodGruposRutDis, strAplicable, textoRangos(altas), textoRangos(bajas),
                           tiposAlta.join(u','), tiposBaja.join(u','), textoReps.join(u','), repsBaja.join(u','), marca(boInsert),
                           marca(boSobrescribir), marca(boAsignacionAutomatica)};
    // Logged before the checks, so refused calls leave their inputs too. The text is cut at 4000
    // characters, which drops the flags at its end first.
    m_context.log.addDetail(session.clientId, nota.join(u';').left(4000));
    intCodErrorOut = 0;
    // From here a return gives an empty array unless the clash list below fills it.
    arrRutasDisCpError = RutasDisCPStructArray();

    if (session.kind != LoginKind::User || session.codAgencia.isEmpty())
        throw ServerError(QStringLiteral("Only a branch's staff save distribution routes"), noRightText);
    // The order of these six texts matters: acotaEntradas reads them by position.
    acotaEntradas({strCodAge, strCod, strDes, strDes2, strCodGruposRutDis, strAplicable}, altas, bajas, tiposAlta, tiposBaja, reps, repsBaja);
    // A code of spaces alone counts as missing.
    if (strCod.trimmed().isEmpty())
        throw ServerError(QStringLiteral("A distribution route needs a code"));

    const QString rutaTabla = QStringLiteral("RUTAS_DISTRIBUCION");
    const QString cpTabla = QStringLiteral("RUTAS_DIS_CP");
    const QString tipoTabla = QStringLiteral("RUTAS_DIS_TIPO_SERV");
    const QString age = QStringLiteral("V_COD_AGE");
    const QString rut = QStringLiteral("V_COD_RUT_DIS");

    // With boInsert false a route that is not found is not refused: existe also decides, further
    // down, whether grabaRuta updates or inserts.
    const std::unique_ptr<dataset::MemTable> ruta = filas(m_context, rutaTabla, {{age, strCodAge}, {QStringLiteral("V_COD"), strCod}});
    const bool existe = !ruta->isEmpty();
    if (boInsert && existe) {
        intCodErrorOut = 5;
        return;
    }
    // Only the ranges being added are checked against the towns; those already stored are kept as
    // they are.
    if (const int error = compruebaRangos(strCodAge, altas); error != 0) {
        intCodErrorOut = error;
        return;
    }

    // The route's ranges and service types as they will be, and those of the branch's other routes.
    const std::unique_ptr<dataset::MemTable> cps = filas(m_context, cpTabla, {{age, strCodAge}});
    // The route's ranges as they will be, those of the branch's other routes, and the route's as
    // stored now. The first and the last are compared later to find what to delete and insert.
    QList<RangoRutaDis> propios, ajenos, propiosAntes;
    for (cps->first(); !cps->eof(); cps->next()) {
        const RangoRutaDis r{texto(*cps, "V_COD_RUT_DIS"), texto(*cps, "V_CP_INI"), texto(*cps, "V_CP_FIN")};
        if (r.ruta == strCod)
            propiosAntes.append(r);
        else
            ajenos.append(r);
    }
    // The removed ranges came from the inputs, so they are looked up with an empty ruta.
    for (const RangoRutaDis& r : propiosAntes)
        if (!bajas.contains(RangoRutaDis{QString(), r.ini, r.fin}))
            propios.append(r);
    // Additions come after removals, so a stored range sent in both lists stays. It is then in
    // both the old and the new set, and is neither deleted nor inserted.
    for (const RangoRutaDis& r : altas)
        if (!propios.contains(RangoRutaDis{strCod, r.ini, r.fin}))
            propios.append({strCod, r.ini, r.fin});
    // Judged on the result: removing the last range is accepted if another one is added in the
    // same call.
    if (propios.isEmpty()) {
        intCodErrorOut = 3;
        return;
    }
    const std::unique_ptr<dataset::MemTable> tipos = filas(m_context, tipoTabla, {{age, strCodAge}});
    // The service types of the other routes, by route code.
    QHash<QString, QSet<QString>> tiposRuta;
    QStringList tiposAntes;
    for (tipos->first(); !tipos->eof(); tipos->next()) {
        const QString r = texto(*tipos, "V_COD_RUT_DIS");
        const QString t = texto(*tipos, "V_COD_TIPO_SERV");
        if (r == strCod)
            tiposAntes.append(t);
        else
            tiposRuta[r].insert(t);
    }
    // As with the ranges, a type both removed and added ends up in the set.
    QSet<QString> tiposPropios;
    for (const QString& t : tiposAntes)
        if (!tiposBaja.contains(t))
            tiposPropios.insert(t);
    for (const QString& t : tiposAlta)
        tiposPropios.insert(t);
    // A route without rows gives an empty set, so it shares nothing and cannot clash. The same
    // holds when the saved route ends up without types.
    const auto compartenTipo = [&](const QString& otra) { return tiposPropios.intersects(tiposRuta.value(otra)); };

    // Stored ranges of other routes hit by an added one. The contains test lists a range once even
    // when two added ranges overlap it, which also keeps it from being deleted twice below.
    QList<RangoRutaDis> conflictos;
    for (const RangoRutaDis& a : altas)
        for (const RangoRutaDis& o : ajenos)
            if (solapan(a, o) && compartenTipo(o.ruta) && !conflictos.contains(o))
                conflictos.append(o);
    // Without boSobrescribir the caller gets the clashing ranges and can ask again with it set.
    if (!conflictos.isEmpty() && !boSobrescribir) {
        intCodErrorOut = 2;
        for (const RangoRutaDis& c : conflictos) {
            RutasDisCPStruct& e = arrRutasDisCpError->AddNew();
            e.strCodRutDis = c.ruta;
            e.strCPIni = c.ini;
            e.strCPFin = c.fin;
        }
        return;
    }
    // A range the route already had can clash as well, for instance when this save adds a service
    // type that another route serves there. Overwriting covers only the ranges hit by added ones,
    // so this clash is refused even with boSobrescribir, and the error list stays empty.
    for (const RangoRutaDis& p : propios)
        for (const RangoRutaDis& o : ajenos)
            if (!conflictos.contains(o) && solapan(p, o) && compartenTipo(o.ruta)) {
                intCodErrorOut = 2;
                return;
            }

    // Opened after the last coded refusal. If a step below throws, the commit is not reached and
    // the steps before it are undone.
    Database::Savepoint transaccion(m_context.db);
    grabaRuta({strCodAge, strCod, strDes, strDes2, strCodGruposRutDis, strAplicable, boAsignacionAutomatica}, existe ? ruta.get() : nullptr);

    CambiosTabla cpCambios(m_context, cpTabla, {age, rut, QStringLiteral("V_CP_INI"), QStringLiteral("V_CP_FIN")});
    // Compared with the final set and not with the removal list, so a range removed and added
    // again keeps its row.
    for (const RangoRutaDis& r : propiosAntes)
        if (!propios.contains(r))
            cpCambios.borra({strCodAge, strCod, r.ini, r.fin});
    // The other route loses the whole range, not just the shared part: adding 28005-28006 over its
    // 28001-28010 deletes 28001-28010.
    for (const RangoRutaDis& o : conflictos)
        cpCambios.borra({strCodAge, o.ruta, o.ini, o.fin});
    // Ranges already stored are left alone; inserting them again would repeat a row.
    for (const RangoRutaDis& r : propios)
        if (!propiosAntes.contains(r))
            cpCambios.inserta({strCodAge, strCod, r.ini, r.fin});
    cpCambios.aplica();

    grabaTiposServicio(strCodAge, strCod, tiposAntes, tiposPropios, tiposAlta);

    grabaRepartidores(strCodAge, strCod, reps, repsBaja);
    // The write gate checks the recorded rows before the outermost commit, so a WriteRefused can
    // still come from here and undo the whole save.
    transaccion.commit();
}

// Throws at the first input that does not fit. The list ruta must hold the six texts in the order
// read below, as they are indexed without a test of its size.
void RutasDistribucion::acotaEntradas(const QStringList& ruta, const QList<rutasdistribucion::RangoRutaDis>& altas,
                                      const QList<rutasdistribucion::RangoRutaDis>& bajas, const QStringList& tiposAlta,
                                      const QStringList& tiposBaja, const QList<std::pair<QString, bool>>& reps, const QStringList& repsBaja)
{
    using namespace rutasdistribucion;
    acota(ruta[0], 6, "strCodAge");
    acota(ruta[1], 5, "strCod");
    acota(ruta[2], 60, "strDes");
    acota(ruta[3], 60, "strDes2");
    acota(ruta[4], 5, "strCodGruposRutDis");
    acota(ruta[5], 1, "strAplicable");
    // Walks the two lists through pointers, which spares copying them.
    for (const QList<RangoRutaDis>* lista : {&altas, &bajas})
        for (const RangoRutaDis& r : *lista) {
            acota(r.ini, 5, "strCPIni");
            acota(r.fin, 5, "strCPFin");
        }
    // Both lists report the same name, so an error in the removed types also reads arrTipoServ.
    for (const QStringList* lista : {&tiposAlta, &tiposBaja})
        for (const QString& t : *lista)
            acota(t, 3, "arrTipoServ");
    for (const auto& [cod, predeterminado] : reps)
        acota(cod, 5, "arrRepartidores");
    for (const QString& cod : repsBaja)
        acota(cod, 5, "arrRepartidoresBorr");
}

// Returns the first error found, or 0, also when there is no range to check.
int RutasDistribucion::compruebaRangos(const QString& strCodAge, const QList<rutasdistribucion::RangoRutaDis>& altas)
{
    using namespace rutasdistribucion;
    // A separate pass ahead of the fetch: a reversed range anywhere in the list gives 4, even if
    // an earlier range would have given 1.
    for (const RangoRutaDis& r : altas)
        if (r.ini > r.fin)
            return 4;
    const std::unique_ptr<dataset::MemTable> poblaciones =
        filas(m_context, QStringLiteral("CONS_POBLA"), {{QStringLiteral("V_COD_AGE"), strCodAge}});
    // A range needs at least one postcode of the branch's towns within it, ends included. With a
    // town at 28005, 28001-28010 passes and 28006-28010 gives 1.
    for (const RangoRutaDis& r : altas) {
        bool distribuye = false;
        // Stops at the first town that fits, and starts again from the first row for each range.
        for (poblaciones->first(); !poblaciones->eof() && !distribuye; poblaciones->next()) {
            const QString cp = texto(*poblaciones, "V_CP");
            distribuye = texto(*poblaciones, "V_COD_AGE") == strCodAge && cp >= r.ini && cp <= r.fin;
        }
        if (!distribuye)
            return 1;
    }
    return 0;
}

// Takes the types as stored, as they will be and as sent, and writes the difference between them.
void RutasDistribucion::grabaTiposServicio(const QString& strCodAge, const QString& strCod, const QStringList& tiposAntes,
                                           const QSet<QString>& tiposPropios, const QStringList& tiposAlta)
{
    using namespace rutasdistribucion;
    // Read only for the descriptions stored beside each new type's code.
    const std::unique_ptr<dataset::MemTable> servicios = filas(m_context, QStringLiteral("CONS_TIPO_SERV"), {});
    CambiosTabla tipoCambios(m_context, QStringLiteral("RUTAS_DIS_TIPO_SERV"),
                             {QStringLiteral("V_COD_AGE"), QStringLiteral("V_COD_RUT_DIS"), QStringLiteral("V_COD_TIPO_SERV"),
                              QStringLiteral("V_DES_TIPO_SERV")});
    // Only the codes were kept from the stored rows, so the description goes as null.
    for (const QString& t : tiposAntes)
        if (!tiposPropios.contains(t))
            tipoCambios.borra({strCodAge, strCod, t, core::Variant::null()});
    // A type already stored is skipped, so its row and description stay as they are.
    for (const QString& t : tiposAlta)
        if (!tiposAntes.contains(t)) {
            // A successful locate leaves the table on the type's row, which is where the
            // description is then read. A type not found is still inserted, with a null
            // description.
            const bool hay = servicios->locate(QStringLiteral("V_COD"), QList<core::Variant>{t});
            tipoCambios.inserta({strCodAge, strCod, t, hay ? servicios->value(QStringLiteral("V_DES")) : core::Variant::null()});
        }
    tipoCambios.aplica();
}

// Compares the stored couriers with those sent, then deletes, updates or inserts by courier code.
void RutasDistribucion::grabaRepartidores(const QString& strCodAge, const QString& strCod, const QList<std::pair<QString, bool>>& reps,
                                          const QStringList& repsBaja)
{
    using namespace rutasdistribucion;
    const QString repTabla = QStringLiteral("RUTAS_DIS_REP");
    const QString age = QStringLiteral("V_COD_AGE");
    const QString rut = QStringLiteral("V_COD_RUT_DIS");
    // The couriers sent are the route's whole set; those removed and those not sent go.
    const std::unique_ptr<dataset::MemTable> actuales = filas(m_context, repTabla, {{age, strCodAge}, {rut, strCod}});
    const std::unique_ptr<dataset::MemTable> repartidores = filas(m_context, QStringLiteral("CONS_REPARTIDORES"), {{age, strCodAge}});
    // Blank codes are dropped, and a courier both sent and removed counts as removed, the opposite
    // of ranges and types. When a code is sent twice, the later default mark replaces the earlier
    // one.
    QHash<QString, bool> enviados;
    for (const auto& [cod, predeterminado] : reps)
        if (!cod.trimmed().isEmpty() && !repsBaja.contains(cod))
            enviados.insert(cod, predeterminado);
    CambiosTabla repCambios(m_context, repTabla, {age, rut, QStringLiteral("V_COD_REP"), QStringLiteral("V_NOM_REP"), QStringLiteral("B_PREDETERMINADO")});
    // Codes that already have a row, first the stored ones and then those inserted below.
    QSet<QString> guardados;
    for (actuales->first(); !actuales->eof(); actuales->next()) {
        const QString cod = texto(*actuales, "V_COD_REP");
        // The row as stored, in the field order given to repCambios. Its name is reused in an
        // update, so changing the default mark does not refresh the name.
        const QList<core::Variant> viejo{strCodAge, strCod, cod, actuales->value(QStringLiteral("V_NOM_REP")),
                                         actuales->value(QStringLiteral("B_PREDETERMINADO"))};
        guardados.insert(cod);
        // A courier whose default mark is unchanged falls through both branches and is not
        // written.
        if (!enviados.contains(cod))
            repCambios.borra(viejo);
        else if (actuales->value(QStringLiteral("B_PREDETERMINADO")).toBool() != enviados.value(cod))
            repCambios.actualiza(viejo, {strCodAge, strCod, cod, viejo[3], enviados.value(cod)});
    }
    // Follows the list as sent, since a QHash has no fixed order. If 07 comes first unmarked and
    // then marked, one row is inserted, with the mark, and the second 07 is skipped.
    for (const auto& [cod, predeterminado] : reps) {
        if (!enviados.contains(cod) || guardados.contains(cod))
            continue;
        guardados.insert(cod);
        // The name is copied from the branch's couriers; a code not found there is stored with a
        // null name.
        const bool hay = repartidores->locate(QStringLiteral("V_COD"), QList<core::Variant>{cod});
        repCambios.inserta({strCodAge, strCod, cod, hay ? repartidores->value(QStringLiteral("V_NOM")) : core::Variant::null(),
                            enviados.value(cod)});
    }
    repCambios.aplica();
}

// A null ruta means the route is new. Otherwise it must stand on the stored row, whose values are
// read as the old side of the update.
void RutasDistribucion::grabaRuta(const QList<core::Variant>& nuevaRuta, const dataset::MemTable* ruta)
{
    // The values in nuevaRuta are matched to these fields by position, so a change of order here
    // needs the same change in GrabaRutasDistribucion.
    const QStringList camposRuta{QStringLiteral("V_COD_AGE"),
                                 QStringLiteral("V_COD"),
                                 QStringLiteral("V_DES"),
                                 QStringLiteral("V_DES_2"),
                                 QStringLiteral("V_COD_GRUPO_RUTA_DIS"),
                                 QStringLiteral("V_APLICABLE"),
                                 QStringLiteral("B_ASIGNACION_AUTOMATICA")};
    CambiosTabla rutaCambios(m_context, QStringLiteral("RUTAS_DISTRIBUCION"), camposRuta);
    if (ruta) {
        QList<core::Variant> vieja;
        for (const QString& c : camposRuta)
            vieja.append(ruta->value(c));
        rutaCambios.actualiza(vieja, nuevaRuta);
    } else {
        rutaCambios.inserta(nuevaRuta);
    }
    rutaCambios.aplica();
}

} // namespace server
