/*
 * Answers the client's queries on shipments and pickups: searches by code, reference or telephone,
 * checks on a single shipment, and the next working day. The reads made here go through the
 * session's tables with parameters of equal columns, and the results leave through output
 * parameters or the return value. A row that is not found is a normal answer, an empty list or
 * false, while an unknown search mode or kind raises a ServerError. The larger reports are handed
 * to classes of their own, built on the same context.
 */
#include "server/ConsultasService.h"

#include "platform/dataset/MemTable.h"
#include "server/Logins.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/WorkingDays.h"
#include "service/VariablesGeneralesStructArray.h"
#include "server/pickups/RecogidaInformes.h"
#include "server/shipments/DevolucionServicios.h"
#include "server/settlements/ConsultaLiqRepValidadas.h"
#include "server/shipments/LecturasPorAgencia.h"

#include <QtCore/QDate>
#include <QtCore/QXmlStreamWriter>

namespace server {

using namespace Qt::Literals::StringLiterals;

void ConsultasService::AsignaVariablesSistema(std::optional<VariablesGeneralesStructArray>& arrSisVarOut)
{
    VariablesGeneralesStructArray variables;
    // A reference into the array, so the entry must be filled before the array is moved out below.
    VariablesGeneralesStruct& version = variables.AddNew();
    version.strNombre = QStringLiteral("VersionEventos");
    version.vValor = core::Variant(QStringLiteral("0"));
    arrSisVarOut = std::move(variables);
}

namespace {

using Params = QList<std::pair<QString, core::Variant>>;

// The fetches whose rows answer a search, each by equal columns.
QList<Params> searches(bool envios, const QString& tipo, const QString& codigo)
{
    const auto one = [](const char* column, const QString& value) { return Params{{QString::fromLatin1(column), core::Variant(value)}}; };
    if (tipo == u"1")
        return {one("V_REF", codigo)};
    // Either telephone column may match. The parameters of one fetch must all hold together, so
    // this takes two fetches, whose rows the caller merges.
    if (tipo == u"2")
        return {one("V_TLF_DES", codigo), one("V_TLF_ORI", codigo)};
    if (tipo != u"0")
        throw ServerError(QStringLiteral("Unknown search kind \"%1\"").arg(tipo));
    if (!envios)
        return {one("V_COD", codigo)};
    // A full shipment code is 6 + 6 + 10 characters: "0000010000020000000123" splits into
    // "000001", "000002" and "0000000123".
    if (codigo.size() == 22)
        return {{{QStringLiteral("V_COD_AGE_CARGO"), codigo.left(6)}, {QStringLiteral("V_COD_AGE_ORI"), codigo.mid(6, 6)},
                 {QStringLiteral("V_ALBARAN"), codigo.mid(12)}}};
    // 6 + 10 characters, without V_COD_AGE_ORI, so shipments that differ only in that column all
    // match.
    if (codigo.size() == 16)
        return {{{QStringLiteral("V_COD_AGE_CARGO"), codigo.left(6)}, {QStringLiteral("V_ALBARAN"), codigo.mid(6)}}};
    // A code of another length is taken whole as V_ALBARAN and may match shipments of several
    // branches.
    return {one("V_ALBARAN", codigo)};
}

} // namespace

// Runs each fetch that searches() gives for the kind and writes its rows as XML, one element per
// row with a child for each column. The mode picks the table, the columns and the element names
// together: "E" for ENVIOS, "R" for RECOGIDAS.
void ConsultasService::BuscaEnvRec(const QString& strModo, const QString& strTipo, const QString& strCodigo, QString& vXmlOut)
{
    const bool envios = strModo == u"E";
    if (!envios && strModo != u"R")
        throw ServerError(QStringLiteral("Unknown search mode \"%1\"").arg(strModo));
    static const QStringList envioColumns = {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_COD_AGE_DES"_s, u"V_ALBARAN"_s,
                                             u"V_COD_CLI"_s, u"D_FECHA"_s, u"D_FEC_HORA_ALTA"_s, u"V_REF"_s, u"V_NOM_ORI"_s,
                                             u"V_NOM_DES"_s};
    static const QStringList recogidaColumns = {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_COD_AGE_DES"_s, u"V_COD_CLI"_s,
                                                u"D_FEC_REC"_s, u"D_FEC_HORA_ALTA"_s, u"V_REF"_s, u"V_NOM_ORI"_s, u"V_NOM_DES"_s};
    const QStringList& columns = envios ? envioColumns : recogidaColumns;

    // The writer appends to the string, so text left by the caller would end up before the root
    // element.
    vXmlOut.clear();
    QXmlStreamWriter xml(&vXmlOut);
    xml.writeStartElement(envios ? u"ENVIOS"_s : u"RECOGIDAS"_s);
    QSet<QString> seen;
    for (const Params& params : searches(envios, strTipo, strCodigo)) {
        FetchRequest request;
        request.table = envios ? u"ENVIOS"_s : u"RECOGIDAS"_s;
        request.params = params;
        const std::unique_ptr<dataset::MemTable> rows = m_context.tables.fetch(request);
        for (rows->first(); !rows->eof(); rows->next()) {
            const QString guid = rows->value(u"U_GUID"_s).toString();
            // A row whose two telephones both equal the code comes back from both fetches; its
            // U_GUID lets it through once.
            if (seen.contains(guid))
                continue;
            seen.insert(guid);
            xml.writeStartElement(envios ? u"ENVIO"_s : u"RECOGIDA"_s);
            for (const QString& column : columns)
                xml.writeTextElement(column, rows->value(column).toString());
            // Joined in the order in which searches() splits a code of 22 characters, so with
            // parts of 6, 6 and 10 this value finds the same shipment again under kind "0".
            if (envios)
                xml.writeTextElement(u"V_COD_ENVIO"_s, rows->value(u"V_COD_AGE_CARGO"_s).toString() + rows->value(u"V_COD_AGE_ORI"_s).toString()
                                                          + rows->value(u"V_ALBARAN"_s).toString());
            else
                xml.writeTextElement(u"V_COD_REC"_s, rows->value(u"V_COD"_s).toString());
            xml.writeEndElement();
        }
    }
    // A search without hits leaves just the empty root element.
    xml.writeEndElement();
}

// The answer is whether the session's read finds the shipment; no days are counted here. One row
// is enough to know, hence the limit.
void ConsultasService::ConsDiasLabGarEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                           bool& boPermGrabGarantia)
{
    FetchRequest request;
    request.table = u"ENVIOS"_s;
    request.params = {{u"V_COD_AGE_CARGO"_s, strCodAgeCargo}, {u"V_COD_AGE_ORI"_s, strCodAgeOri}, {u"V_ALBARAN"_s, strAlbaran}};
    request.limit = 1;
    boPermGrabGarantia = !m_context.tables.fetch(request)->isEmpty();
}

// The four unnamed strings do not affect the result. The whole holiday table is read on each call,
// so a changed holiday counts from the next call on.
void ConsultasService::DevuelveSiguienteDiaHabil(core::DateTime dFecha, const QString&, const QString&, const QString&, const QString&,
                                                 bool boSabado, core::DateTime& dSiguienteDia)
{
    // The stand-in's calendar is one for every place: weekends and the holidays of DIAS_FESTIVOS.
    FetchRequest request;
    request.table = u"DIAS_FESTIVOS"_s;
    const std::unique_ptr<dataset::MemTable> dias = m_context.tables.fetch(request);
    // A set, so a date listed in several rows does no harm.
    QSet<QDate> festivos;
    for (dias->first(); !dias->eof(); dias->next())
        festivos.insert(dias->value(u"D_FECHA"_s).toDateTime().date());
    // Only the date of dFecha counts, its time of day is dropped; the step to the next day is left
    // to SiguienteDiaLaborable.
    dSiguienteDia = core::DateTime::fromDate(SiguienteDiaLaborable(dFecha.date(), boSabado, festivos));
}

// Tells whether a shipment has a row in ENV_DIG_IMAGEN and whether this login may change it. The
// shipment itself is looked up first: when the session's read does not find it, both answers stay
// false and the second table is not asked.
void ConsultasService::ConsPODEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                    bool& boExistePOD, bool& boPermCambiar)
{
    const Session session = m_context.currentSession();
    boExistePOD = false;
    boPermCambiar = false;
    FetchRequest envio;
    envio.table = u"ENVIOS"_s;
    envio.params = {{u"V_COD_AGE_CARGO"_s, strCodAgeCargo}, {u"V_COD_AGE_ORI"_s, strCodAgeOri}, {u"V_ALBARAN"_s, strAlbaran}};
    envio.limit = 1;
    if (m_context.tables.fetch(envio)->isEmpty())
        return;
    // Both tables are read by the same three key columns, so only the table name changes; the
    // limit of one row stays.
    FetchRequest request = envio;
    request.table = u"ENV_DIG_IMAGEN"_s;
    const std::unique_ptr<dataset::MemTable> prueba = m_context.tables.fetch(request);
    boExistePOD = !prueba->isEmpty();
    // Null when there is no row, which makes the age test below fail instead of reading a date
    // that is not there.
    const core::Variant grabada = boExistePOD ? prueba->value(u"D_FEC_HORA_GRABA"_s) : core::Variant::null();
    // The login's EdCompEntr flag is enough by itself, even with no row stored. Otherwise the row
    // must be recent, counted in calendar days with the last one included: with daysToDelete at 5,
    // a row recorded on the 10th can be changed up to the 15th.
    boPermCambiar = m_context.logins.advancedFlag(session.loginId, u"EdCompEntr"_s)
                    || (!grabada.isEmpty() && grabada.toDateTime().date().daysTo(QDate::currentDate()) <= m_context.settings.daysToDelete);
}

// True as soon as one LIQ_CLI row of the shipment has B_PRECIO_CERRADO set. The fetch has no limit
// because the shipment may have several rows and the closed one need not come first; no rows at
// all means false.
bool ConsultasService::ExisteEnvioLiqCerr(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran)
{
    FetchRequest request;
    request.table = u"LIQ_CLI"_s;
    request.params = {{u"V_COD_AGE_CARGO"_s, strCodAgeCargo}, {u"V_COD_AGE_ORI"_s, strCodAgeOri}, {u"V_ALBARAN"_s, strAlbaran}};
    const std::unique_ptr<dataset::MemTable> filas = m_context.tables.fetch(request);
    for (filas->first(); !filas->eof(); filas->next())
        if (filas->value(u"B_PRECIO_CERRADO"_s).toBool())
            return true;
    return false;
}

void ConsultasService::InfRecRealizadas(const QString& strJSONFiltros, std::optional<QByteArray>& bInfRecRealizadasOut)
{
    // The report object lives for this call only, so nothing is kept in it between requests.
    RecogidaInformes(m_context).InfRecRealizadas(strJSONFiltros, bInfRecRealizadasOut);
}

void ConsultasService::TablaPreasignaRepRecogidas(const QString& strLogicalName, const QString& strWhere, const QString& strCodAgeUsu,
                                                  std::optional<QByteArray>& bConsulta)
{
    RecogidaInformes(m_context).TablaPreasignaRepRecogidas(strLogicalName, strWhere, strCodAgeUsu, bConsulta);
}

void ConsultasService::ConsultaImpresionEtiquetasAsociadas(bool boTodosGruposRutaDistribucion,
                                                           const std::optional<remoting::StringArray>& arrGruposRutaDistribucion,
                                                           bool boTodasRutasDistribucion,
                                                           const std::optional<remoting::StringArray>& arrRutasDistribucion,
                                                           bool boTodosRepartidores,
                                                           const std::optional<remoting::StringArray>& arrRepartidores,
                                                           bool boImprimeTodasEtiquetas, const QString& strFecha,
                                                           std::optional<QByteArray>& bConsImpresionEtiquetasAsociadasOut)
{
    RecogidaInformes(m_context).ConsultaImpresionEtiquetasAsociadas(boTodosGruposRutaDistribucion, arrGruposRutaDistribucion,
                                                                    boTodasRutasDistribucion, arrRutasDistribucion,
                                                                    boTodosRepartidores, arrRepartidores, boImprimeTodasEtiquetas,
                                                                    strFecha, bConsImpresionEtiquetasAsociadasOut);
}

void ConsultasService::InfDevolucionServicios(const QString& strJSONFiltros, std::optional<QByteArray>& bInfDevolucionServiciosOut,
                                              QString& strSQLOut)
{
    DevolucionServicios(m_context).InfDevolucionServicios(strJSONFiltros, bInfDevolucionServiciosOut, strSQLOut);
}

void ConsultasService::EstLecturasPorAgencia(const QString& strWhere, std::optional<QByteArray>& bEstLecturasPorAgencia)
{
    LecturasPorAgencia(m_context).EstLecturasPorAgencia(strWhere, bEstLecturasPorAgencia);
}

contract::ConsultaLiqRepValidadasRespuesta ConsultasService::ConsultaLiqRepValidadas(const contract::ConsultaLiqRepValidadasPeticion& peticion)
{
    // The prefix server:: names the class that does the work, not this method of the same name.
    return server::ConsultaLiqRepValidadas::run(m_context, peticion);
}

} // namespace server
