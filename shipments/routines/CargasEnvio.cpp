/*
 * Loads one shipment and its detail tables into the maintenance tables by building a list of
 * table, master and SQL fragment and handing it to the client module in one call. The constructor
 * fills m_tablas, and the numbered subsets, the fragments and the cancelled load all refer to its
 * positions. A load sets each table's parameters, fetches, lets the selector settle several
 * matches and runs again by the chosen key. When a full or proof-of-delivery load leaves the
 * header empty, the query twins are fetched and copied over the maintenance tables. The session's
 * user data goes into the parameters and decides the extra filters.
 */
#include "shipments/routines/CargasEnvio.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/appPerfiles.h"
#include "platform/dataset/MemTable.h"
#include "shipments/routines/TfEnvioSeleccion.h"

#include <QtCore/QStringList>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Entries (1-based, in the full load's order) of the header and quick proof-of-delivery loads.
const QList<int> entradasCabecera{1, 2, 3, 4, 36, 37, 38};
// Adds entries 8 and 9, tbEnvPOD and tbEnvDig, to the header's entries. The tables in both lists
// hang directly from tbEnvios, which is entry 1, so neither list lacks a master.
const QList<int> entradasPOD{1, 2, 3, 4, 8, 9, 36, 37, 38};

// %1 takes the alias of the readings table in the query being extended, T or ET. The text starts
// with " and", so the query it is added to must already have a condition.
const QString filtroLecturas =
    u" and exists(select PL.B_ACTIVO from PUNTO_LECT PL            where PL.V_COD = %1.V_COD_PUN_LEC              and PL.B_SOLO_ADMIN = 0)"_s;

// Tests for an empty string, not for blanks: text made of spaces goes through unchanged. With
// joined codes the blank is sent when all the parts are empty.
core::Variant blancoSiVacio(const QString& valor)
{
    return core::Variant(valor.isEmpty() ? u" "_s : valor);
}

// Doubles inner quotes so that a value cannot end its SQL literal early: A'1 becomes 'A''1'.
QString entreComillas(const QString& texto)
{
    return u'\'' + QString(texto).replace(u'\'', u"''"_s) + u'\'';
}

// Whether the shipment's readings at administrators' reading points are shown.
bool veLecturasAdmin()
{
    return SesionActiva.TipoUsuario == u"2" || SesionActiva.TipoUsuario == u"3";
}

} // namespace

// Keeps references to the three modules and pointers to their tables, so the modules must outlive
// this object.
CargasEnvio::CargasEnvio(TfClientDataModule& cliente, TfcdmMantenimientos& m, TfcdmConsultas& c)
    : m_cliente(cliente), m_mantenimientos(m), m_consultas(c), m_selector([](MemTable& envios) { return SeleccionaEnvio(envios); })
{
    // The position is the entry number used by entradasCabecera, entradasPOD and fragmento, so a
    // row inserted in the middle shifts their meaning. Each master stands before its details, in
    // the current and in the cancelled columns alike. A null third column means that the cancelled
    // load skips the table, as with tbEnvAlbDev, tbLiqCli, tbLiqProve and tbEnvRef.
    m_tablas = {
        {&m.tbEnvios, nullptr, &c.tbConsEnvioAnul, nullptr},
        {&m.tbEnvAvisos, &m.tbEnvios, &c.tbConsEnvAvisosAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvDoc, &m.tbEnvios, &c.tbConsEnvDocAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvAlbDev, &m.tbEnvios, nullptr, nullptr},
        {&m.tbEnvEstados, &m.tbEnvios, &c.tbConsEnvEstadosAnul, &c.tbConsEnvioAnul},
        {&m.tbCargosEnvio, &m.tbEnvios, &c.tbConsCargosEnvioAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvSeguimiento, &m.tbEnvios, &c.tbConsEnvSeguimientoAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvPOD, &m.tbEnvios, &c.tbConsEnvPODAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvDig, &m.tbEnvios, &c.tbConsEnvDigAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvIncidencias, &m.tbEnvios, &c.tbConsEnvIncidenciasAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvIncActuaciones, &m.tbEnvIncidencias, &c.tbConsEnvIncActuacionesAnul, &c.tbConsEnvIncidenciasAnul},
        {&m.tbEnvTrazResLec, &m.tbEnvios, &c.tbConsEnvTrazResLecAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvTrazDetBul, &m.tbEnvTrazResLec, &c.tbConsEnvTrazDetBulAnul, &c.tbConsEnvTrazResLecAnul},
        {&m.tbEnvTrazRepResLec, &m.tbEnvios, &c.tbConsEnvTrazRepResLecAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvTrazRepDetBul, &m.tbEnvTrazRepResLec, &c.tbConsEnvTrazRepDetBulAnul, &c.tbConsEnvTrazRepResLecAnul},
        {&m.tbMensajesEnvio, &m.tbEnvios, &c.tbConsMensajesEnvioAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvBultos, &m.tbEnvios, &c.tbConsEnvBultosAnul, &c.tbConsEnvioAnul},
        {&m.tbLiqCli, &m.tbEnvios, nullptr, nullptr},
        {&m.tbLiqProve, &m.tbEnvios, nullptr, nullptr},
        {&m.tbConsSegDirEnv, &m.tbEnvios, &c.tbConsEnvSegundaDirAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvModificaciones, &m.tbEnvios, &c.tbConsEnvModificacionesAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvAnulaciones, &m.tbEnvios, &c.tbConsEnvAnulacionesAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvIntervenciones, &m.tbEnvios, &c.tbConsEnvIntervencionesAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvIntervTipoGestion, &m.tbEnvIntervenciones, &c.tbConsEnvIntervTipoGestionAnul, &c.tbConsEnvIntervencionesAnul},
        {&m.tbEnvIntervResoluciones, &m.tbEnvIntervenciones, &c.tbConsEnvIntervResolucionesAnul, &c.tbConsEnvIntervencionesAnul},
        {&m.tbEnvImputaciones, &m.tbEnvios, &c.tbConsEnvImputacionesAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvPartesCobertura, &m.tbEnvios, &c.tbConsEnvPartesCoberturaAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvPartesCoberturaActu, &m.tbEnvPartesCobertura, &c.tbConsEnvPartesCoberturaActuAnul, &c.tbConsEnvPartesCoberturaAnul},
        {&m.tbEnvPartesCoberturaDoc, &m.tbEnvPartesCobertura, &c.tbConsEnvPartesCoberturaDocAnul, &c.tbConsEnvPartesCoberturaAnul},
        {&m.tbEnvGarantias, &m.tbEnvios, &c.tbConsEnvGarantiasAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvGarantiasDoc, &m.tbEnvGarantias, &c.tbConsEnvGarantiasDocAnul, &c.tbConsEnvGarantiasAnul},
        {&m.tbEnvGarantiasActu, &m.tbEnvGarantias, &c.tbConsEnvGarantiasActuAnul, &c.tbConsEnvGarantiasAnul},
        {&m.tbEnvGarantiasActuAdmin, &m.tbEnvGarantias, &c.tbConsEnvGarantiasActuAdminAnul, &c.tbConsEnvGarantiasAnul},
        {&m.tbEnvGarantiasNoti, &m.tbEnvGarantias, &c.tbConsEnvGarantiasNotiAnul, &c.tbConsEnvGarantiasAnul},
        {&m.tbEnvGarantiasNotiMedidasCorr, &m.tbEnvGarantiasNoti, &c.tbConsEnvGarantiasNotiMedidasCorrAnul, &c.tbConsEnvGarantiasNotiAnul},
        {&m.tbEnvPlanEntregas, &m.tbEnvios, &c.tbConsEnvPlanEntregasAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvDatosAdicionales, &m.tbEnvios, &c.tbConsEnvDatosAdicionalesAnul, &c.tbConsEnvioAnul},
        {&m.tbEnvRef, &m.tbEnvios, nullptr, nullptr},
    };
    // Checks the count, not the order, and does so in builds with assertions enabled.
    Q_ASSERT(m_tablas.size() == 38);
}

// The header query gets the key and the whole user scope (type, agency, regional centre, customer
// and department), plus the flag for a search without the origin agency.
void CargasEnvio::AsignaClaveEnvio(const TClaveEnvio& clave, MemTable& tabla, bool BuscaCargoAlbaran)
{
    AsignaParamClaveEnvio(clave, tabla);
    tabla.setParam(u"V_TIPO_USU"_s, blancoSiVacio(SesionActiva.TipoUsuario));
    tabla.setParam(u"V_COD_AGE_USU"_s, blancoSiVacio(SesionActiva.CodAgencia));
    tabla.setParam(u"V_COD_CR_USU"_s, blancoSiVacio(SesionActiva.CodCentroRegional));
    tabla.setParam(u"V_COD_CLI"_s, blancoSiVacio(SesionActiva.CodCliente));
    tabla.setParam(u"V_COD_CLI_DEP"_s, blancoSiVacio(SesionActiva.CodDepartamento));
    tabla.setParam(u"B_BUSCA_CARGO_ALBARAN"_s, core::Variant(BuscaCargoAlbaran));
}

void CargasEnvio::AsignaParamClaveEnvio(const TClaveEnvio& clave, MemTable& tabla)
{
    tabla.setParam(u"V_COD_AGE_CARGO"_s, blancoSiVacio(clave.AgeCargo));
    tabla.setParam(u"V_COD_AGE_ORI"_s, blancoSiVacio(clave.AgeOri));
    tabla.setParam(u"V_ALBARAN"_s, blancoSiVacio(clave.Albaran));
}

// V_COD_ENVIO here is charge agency and delivery note without the origin agency: 000012 and
// 0000001234 give 0000120000001234.
void CargasEnvio::AsignaParamCargosEnvio(const TClaveEnvio& clave, MemTable& tabla)
{
    tabla.setParam(u"V_COD_ENVIO"_s, blancoSiVacio(clave.AgeCargo + clave.Albaran));
    tabla.setParam(u"V_COD_AGE_USU"_s, blancoSiVacio(SesionActiva.CodAgencia));
    tabla.setParam(u"V_TIPO_USU"_s, blancoSiVacio(SesionActiva.TipoUsuario));
    tabla.setParam(u"V_COD_CLI"_s, blancoSiVacio(SesionActiva.CodCliente));
    tabla.setParam(u"V_COD_CLI_DEP"_s, blancoSiVacio(SesionActiva.CodDepartamento));
}

// Unlike the charges, the messages are keyed by the full code with the origin agency in the
// middle: 000012, 000034 and 0000001234 give 0000120000340000001234.
void CargasEnvio::AsignaParamMensajesEnvio(const TClaveEnvio& clave, MemTable& tabla)
{
    tabla.setParam(u"V_COD_ENVIO"_s, blancoSiVacio(clave.AgeCargo + clave.AgeOri + clave.Albaran));
}

void CargasEnvio::AsignaParamGarantias(const TClaveEnvio& clave, MemTable& tabla)
{
    AsignaParamClaveEnvio(clave, tabla);
    tabla.setParam(u"V_TIPO_USU"_s, blancoSiVacio(SesionActiva.TipoUsuario));
    tabla.setParam(u"V_COD_AGE_USU"_s, blancoSiVacio(SesionActiva.CodAgencia));
}

// Picks the setter by the table's address, not by its name, comparing with the query twins when
// anulada is true and with the maintenance tables otherwise. A table with parameters of its own
// needs a branch for both sides, or it gets just the three key parts.
void CargasEnvio::asignaParametros(const TClaveEnvio& clave, MemTable& tabla, bool BuscaCargoAlbaran, bool anulada)
{
    const TfcdmMantenimientos& m = m_mantenimientos;
    const TfcdmConsultas& c = m_consultas;
    // The header is the one table that receives BuscaCargoAlbaran as a parameter; the details do
    // not get it here.
    if (&tabla == (anulada ? &c.tbConsEnvioAnul : &m.tbEnvios))
        AsignaClaveEnvio(clave, tabla, BuscaCargoAlbaran);
    else if (&tabla == (anulada ? &c.tbConsCargosEnvioAnul : &m.tbCargosEnvio))
        AsignaParamCargosEnvio(clave, tabla);
    else if (&tabla == (anulada ? &c.tbConsMensajesEnvioAnul : &m.tbMensajesEnvio))
        AsignaParamMensajesEnvio(clave, tabla);
    else if (anulada ? (&tabla == &c.tbConsEnvGarantiasAnul || &tabla == &c.tbConsEnvGarantiasDocAnul)
                     : (&tabla == &m.tbEnvGarantias || &tabla == &m.tbEnvGarantiasDoc))
        AsignaParamGarantias(clave, tabla);
    else
        AsignaParamClaveEnvio(clave, tabla);
}

// An empty result and "''" are opposites: the first makes fragmento add no condition, the second
// adds one that lets no incident through.
QString CargasEnvio::FiltroIncidenciasCliente() const
{
    if (SesionActiva.TipoLogin != LoginKind::Customer && SesionActiva.TipoLogin != LoginKind::Department)
        return {};
    // A profile option that yields no value counts as not granted, so the customer stays
    // restricted to the listed types.
    if (OpcionPerfilAv(&m_cliente.tbPerfilesAv, u"VerTodasInci"_s).value_or(false))
        return {};
    QStringList tipos;
    // The table is read as it stands and is not opened here. If it is inactive or lacks the field,
    // the list stays empty and the customer gets "''".
    const MemTable& tipoInc = m_mantenimientos.tbCliTipoInc;
    if (tipoInc.isActive() && tipoInc.hasField(u"V_COD_INC"_s)) {
        const int campo = tipoInc.fieldIndex(u"V_COD_INC"_s);
        for (int i = 0; i < tipoInc.recordCount(); ++i)
            tipos.append(entreComillas(tipoInc.valueAt(i, campo).toString()));
    }
    return tipos.isEmpty() ? u"''"_s : tipos.join(u", "_s);
}

// The two results fit differently shaped queries. The summary one closes a derived table that the
// query must have left open, names it ETF and groups it again by reading point, so it is needed
// even when administrators' readings are shown. The detail one is a plain condition and may be
// empty.
QString CargasEnvio::FiltroTrazabilidad(bool resumen)
{
    if (!resumen)
        return veLecturasAdmin() ? QString() : filtroLecturas.arg(u"T"_s);
    return (veLecturasAdmin() ? QString() : filtroLecturas.arg(u"ET"_s)) + u"   group by ET.V_COD_PUN_LEC, ET.V_BUL) as ETF"_s
           + u" group by ETF.V_COD_PUN_LEC"_s;
}

// The extra query fragment of an entry (1-based), the same in the full and cancelled loads.
QString CargasEnvio::fragmento(int entrada) const
{
    // The numbers are positions in m_tablas: 10 tbEnvIncidencias, 11 tbEnvIncActuaciones, 12
    // tbEnvTrazResLec and 13 tbEnvTrazDetBul.
    switch (entrada) {
    case 10:
    case 11:
        if (const QString tipos = FiltroIncidenciasCliente(); !tipos.isEmpty())
            return (entrada == 10 ? u" and E.V_COD_TIPO_INC in ("_s : u" and I.V_COD_TIPO_INC in ("_s) + tipos + u')';
        return {};
    case 12:
        return FiltroTrazabilidad(true);
    case 13:
        return FiltroTrazabilidad(false);
    default:
        return {};
    }
}

QList<int> CargasEnvio::entradasDe(Carga carga) const
{
    switch (carga) {
    case Carga::Cabecera:
        return entradasCabecera;
    case Carga::POD:
        return entradasPOD;
    case Carga::Completa:
        break;
    }
    QList<int> todas;
    for (int i = 1; i <= m_tablas.size(); ++i)
        todas.append(i);
    return todas;
}

// Besides building the list, this writes the parameters into the shared tables themselves, so the
// entries hold for the latest key set and must be used before another load changes it.
QList<TMaestroDetalle> CargasEnvio::Entradas(Carga carga, const TClaveEnvio& clave, bool BuscaCargoAlbaran)
{
    QList<TMaestroDetalle> entradas;
    for (int n : entradasDe(carga)) {
        const TablaEnvio& t = m_tablas[n - 1];
        asignaParametros(clave, *t.tabla, BuscaCargoAlbaran, false);
        // Entries 10 to 13, the ones with a fragment, belong to the full load alone.
        entradas.append({t.tabla, t.maestro, carga == Carga::Completa ? fragmento(n) : QString()});
    }
    return entradas;
}

QList<TMaestroDetalle> CargasEnvio::EntradasAnulado(const TClaveEnvio& clave, bool BuscaCargoAlbaran)
{
    QList<TMaestroDetalle> entradas;
    for (int n = 1; n <= m_tablas.size(); ++n) {
        const TablaEnvio& t = m_tablas[n - 1];
        // Skipped tables do not renumber the rest: tbConsEnvIncidenciasAnul is the ninth entry of
        // this list but still asks for fragment 10.
        if (!t.anulada)
            continue;
        asignaParametros(clave, *t.anulada, BuscaCargoAlbaran, true);
        entradas.append({t.anulada, t.maestroAnulada, fragmento(n)});
    }
    return entradas;
}

CargasEnvio::Resultado CargasEnvio::CargaEnvio(const TClaveEnvio& clave, bool BuscaCargoAlbaran)
{
    return carga(Carga::Cabecera, clave, BuscaCargoAlbaran);
}

CargasEnvio::Resultado CargasEnvio::CargaEnvioCompleto(const TClaveEnvio& clave, bool BuscaCargoAlbaran)
{
    return carga(Carga::Completa, clave, BuscaCargoAlbaran);
}

// Unlike CargaEnvio, this load falls back to a cancelled shipment when no current one is found.
CargasEnvio::Resultado CargasEnvio::CargaEnvioPOD(const TClaveEnvio& clave, bool BuscaCargoAlbaran)
{
    return carga(Carga::POD, clave, BuscaCargoAlbaran);
}

namespace {

QList<MemTable*> tablasDe(const QList<TMaestroDetalle>& entradas)
{
    QList<MemTable*> out;
    for (const TMaestroDetalle& e : entradas)
        out.append(e.Tabla);
    return out;
}

} // namespace

// Common path of the three public loads. It may call itself once the user has chosen among several
// matches, and the result then comes from that second run.
CargasEnvio::Resultado CargasEnvio::carga(Carga tipo, const TClaveEnvio& clave, bool BuscaCargoAlbaran)
{
    MemTable& envios = m_mantenimientos.tbEnvios;
    Resultado resultado;
    {
        const QList<TMaestroDetalle> entradas = Entradas(tipo, clave, BuscaCargoAlbaran);
        // Declared before the fetch and alive to the end of the block, so it also spans the
        // selector, the repeated load and the copy of a cancelled shipment.
        ControlesSuspendidos suspendidas(tablasDe(entradas));
        // A header load calls the server just for login kinds up to Department, which relies on
        // the order of LoginKind's values. For the other kinds the steps below work on what
        // tbEnvios already holds.
        if (tipo != Carga::Cabecera || SesionActiva.TipoLogin <= LoginKind::Department)
            m_cliente.TraeMaestroDetalleAddSQL(entradas, BuscaCargoAlbaran, ServiceKind::MantenimientosService);
        // More than one header row means that the code was ambiguous. The repeated load passes
        // false because the chosen key includes the origin agency. Without a choice both flags
        // come back false, although the tables still hold the matches.
        if (envios.isActive() && envios.recordCount() > 1) {
            const std::optional<TClaveEnvio> elegido = m_selector(envios);
            if (!elegido)
                return {};
            return carga(tipo, *elegido, false);
        }
        // The fallback brings the whole set of query twins, for a proof-of-delivery load too. The
        // second test confirms that the copy really left a header row.
        if (tipo != Carga::Cabecera && (!envios.isActive() || envios.isEmpty()))
            resultado.anulado = CargaEnvioAnulado(clave, BuscaCargoAlbaran) && !envios.isEmpty();
        MemTable& incidencias = m_mantenimientos.tbEnvIncidencias;
        // Leaves the cursor on the last incident after a full load.
        if (tipo == Carga::Completa && incidencias.isActive() && !incidencias.isEmpty())
            incidencias.last();
    }
    // Read after the possible copy, so a cancelled shipment sets encontrado as well as anulado.
    resultado.encontrado = envios.isActive() && !envios.isEmpty();
    return resultado;
}

// Fetches the query twins first and touches the maintenance tables only once a single cancelled
// shipment is known. Returning false therefore leaves those tables as they were.
bool CargasEnvio::CargaEnvioAnulado(const TClaveEnvio& clave, bool BuscaCargoAlbaran)
{
    MemTable& anulado = m_consultas.tbConsEnvioAnul;
    {
        const QList<TMaestroDetalle> entradas = EntradasAnulado(clave, BuscaCargoAlbaran);
        ControlesSuspendidos suspendidas(tablasDe(entradas));
        m_cliente.TraeMaestroDetalleAddSQL(entradas, BuscaCargoAlbaran, ServiceKind::ConsultasService);
        if (anulado.isActive() && anulado.recordCount() > 1) {
            const std::optional<TClaveEnvio> elegido = m_selector(anulado);
            if (!elegido)
                return false;
            // The inner call does its own copying, so its answer is returned directly.
            return CargaEnvioAnulado(*elegido, false);
        }
    }
    if (!anulado.isActive() || anulado.isEmpty())
        return false;
    // Follows the load order, so a master is filled before its details.
    for (const TablaEnvio& t : m_tablas)
        if (t.anulada)
            CopiaTablaAnulada(*t.tabla, *t.anulada);
    return true;
}

void CargasEnvio::CopiaTablaAnulada(MemTable& destino, MemTable& origen)
{
    // An empty source leaves destino untouched: it is neither closed nor emptied.
    if (!origen.isActive() || origen.isEmpty())
        return;
    // Controls that the caller had already disabled stay disabled on return; the ones disabled
    // here are enabled again at the end.
    const bool suspende = !destino.controlsDisabled();
    if (suspende)
        destino.disableControls();
    // Both settings are saved because the copy has to write to the table and to reopen it without
    // fetching. They are put back after the rows are in.
    const bool soloLectura = destino.isReadOnly();
    const bool trae = destino.fetchEnabled();
    destino.setReadOnly(false);
    destino.setFetchEnabled(false);
    destino.close();
    destino.open();
    // The rows as data, as a fetch fills them: no posting checks, no change log.
    QList<std::pair<int, int>> campos;
    // Pairs source and target field indexes. Source fields that destino lacks, or that it does not
    // store, are left out.
    for (int i = 0; i < origen.fieldCount(); ++i)
        if (const int d = destino.fieldIndex(origen.field(i).name()); d >= 0 && destino.field(d).isStored())
            campos.append({i, d});
    // The bulk transfer is tried first; the row by row copy below runs when it reports false.
    if (!destino.adoptRows(origen, campos, false)) {
        const MemTable::Handlers manejadores = destino.handlers();
        // Takes the handlers off while the rows are appended and posted, so that the table's own
        // reactions to editing do not run for copied data.
        destino.setHandlers({});
        for (int fila = 0; fila < origen.recordCount(); ++fila) {
            destino.append();
            for (const auto& [o, d] : campos)
                destino.setValue(d, origen.valueAt(fila, o));
            destino.post();
        }
        destino.setHandlers(manejadores);
    }
    // Drops the changes recorded by the copy; otherwise the copied rows would count as pending
    // edits.
    destino.clearChanges();
    destino.first();
    destino.setFetchEnabled(trae);
    destino.setReadOnly(soloLectura);
    if (suspende)
        destino.enableControls();
}

// Applies the same user scope as the header query. If several rows come back the first one is
// taken, and no row gives nullopt.
std::optional<TClaveEnvio> CargasEnvio::BuscaEnvioAsociado(const TClaveEnvio& clave, bool AsociadoRet)
{
    MemTable& asociado = m_consultas.tbConsEnvioAsoc;
    // Closed before the parameters change, so that the open below runs the query with the new
    // ones.
    asociado.close();
    AsignaParamClaveEnvio(clave, asociado);
    asociado.setParam(u"B_ASOCIADO_RET"_s, core::Variant(AsociadoRet));
    asociado.setParam(u"V_TIPO_USU"_s, blancoSiVacio(SesionActiva.TipoUsuario));
    asociado.setParam(u"V_COD_AGE_USU"_s, blancoSiVacio(SesionActiva.CodAgencia));
    asociado.setParam(u"V_COD_CR_USU"_s, blancoSiVacio(SesionActiva.CodCentroRegional));
    asociado.setParam(u"V_COD_CLI"_s, blancoSiVacio(SesionActiva.CodCliente));
    asociado.setParam(u"V_COD_CLI_DEP"_s, blancoSiVacio(SesionActiva.CodDepartamento));
    asociado.open();
    if (asociado.isEmpty())
        return std::nullopt;
    asociado.first();
    return TClaveEnvio{asociado.value(u"V_COD_AGE_CARGO"_s).toString(), asociado.value(u"V_COD_AGE_ORI"_s).toString(),
                       asociado.value(u"V_ALBARAN"_s).toString()};
}
