/*
 * Keeps the module's cached tables on disk and in memory in step with the server, and holds the
 * local rows that remember each login. A synchronisation sends the row version held of each table,
 * receives the changed and deleted rows in one stream, merges them by U_GUID, saves the table's
 * file and then records its new version in tbVersion. That order matters, because a recorded
 * version vouches for a saved file. Whatever cannot be read back counts as version 0, which asks
 * for the table whole. The login half works on one table chosen by the session's login type, and
 * its methods share that table's cursor.
 */
#include "data/AlmacenTablasLocales.h"

#include "data/AppComCanales.h"
#include "data/EjecutaServidor.h"
#include "data/IndicadorProgreso.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/VersionColumns.h"
#include "base/AppCom.h"
#include "base/DirectorioUsuario.h"
#include "base/FicherosLocales.h"
#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "base/gorbSistema.h"
#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "service/IConsultasService.h"
#include "service/IMantenimientosService.h"
#include "service/IReportsService.h"
#include "service/Int64Array.h"
#include "service/TablaStructArray.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QScopeGuard>

#include <algorithm>
#include <exception>
#include <functional>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString ficheroVersiones = u"tbVersion.dmt"_s;
const QString ficheroConf = u"ConfTablasLocales.dmt"_s;
// Prefix of the dataset that carries a table's deleted rows in the server's answer: the changes of
// CONS_POBLA come under that name, its deletions under SIS_SINC_BORRADOS_CONS_POBLA.
const QString prefijoBorrados = u"SIS_SINC_BORRADOS_"_s;
const QString tituloSincroniza = u"Actualizando tablas locales"_s;

[[noreturn]] void falloArchivo()
{
    throw EgoAccesoArchivo::crea();
}

// Runs f; a file or format failure becomes the cache's access error.
template <typename F>
void enArchivo(F&& f)
{
    // Other exception types pass through unchanged.
    try {
        f();
    } catch (const core::IoError&) {
        falloArchivo();
    } catch (const core::FormatError&) {
        falloArchivo();
    } catch (const dataset::DatasetError&) {
        falloArchivo();
    }
}

// Drops the rows that the cache never keeps: the general variables of the FTP sites ("FTP*",
// their hosts and accounts), which the windows that use them ask the server for each time.
void quitaFilasReservadas(MemTable& tabla)
{
    const int nombre = tabla.fieldIndex(u"V_NOM"_s);
    if (tabla.logicalName().compare(u"CONS_VAR_GEN"_s, Qt::CaseInsensitive) != 0 || nombre < 0 || !tabla.isActive())
        return;
    // Both settings are put back below. With the change log on, the deletions would be recorded as
    // edits of the table, and a read-only table has to be opened up for them.
    const bool registra = tabla.logChanges();
    const bool soloLectura = tabla.isReadOnly();
    tabla.setLogChanges(false);
    tabla.setReadOnly(false);
    // The loop counts on deleteRecord leaving the cursor on the row that follows, so it moves on
    // just over the rows it keeps; a next() after a deletion would skip one.
    for (tabla.first(); !tabla.eof();) {
        if (tabla.value(nombre).toString().startsWith(u"FTP"_s, Qt::CaseInsensitive))
            tabla.deleteRecord();
        else
            tabla.next();
    }
    tabla.setReadOnly(soloLectura);
    tabla.setLogChanges(registra);
}

// Loads the table from its file; a file that cannot be read is set aside with a message and the
// table opened empty: false then.
bool cargaFicheroLocal(MemTable& tabla, const QString& fichero)
{
    // The reserved rows are taken out after a load too, so a file that still holds some does not
    // bring them back into memory.
    if (LeeFicheroLocal(fichero, [&] { dataset::TableStream::loadFile(tabla, fichero); })) {
        quitaFilasReservadas(tabla);
        return true;
    }
    AbreTablaVacia(tabla);
    return false;
}

// The V_PASS* columns are left out of the file, so a table loaded from it comes back without their
// values. A failed write throws EgoAccesoArchivo.
void guardaFichero(const MemTable& tabla, const QString& fichero)
{
    dataset::StreamWriteOptions options;
    options.omitFields = AlmacenTablasLocales::CamposClave(tabla);
    enArchivo([&] { dataset::TableStream::saveFile(tabla, fichero, options); });
}

// A file that does not exist counts as removed; one that exists and cannot be removed throws.
void borraFichero(const QString& fichero)
{
    if (QFile::exists(fichero) && !QFile::remove(fichero))
        falloArchivo();
}

// Every row to the end, each visited once with the cursor on it.
void recorre(MemTable& tabla, const std::function<void()>& f)
{
    for (tabla.first(); !tabla.eof(); tabla.next())
        f();
}

// Upper case on both sides of a comparison makes "ab12" from the server and "AB12" from the local
// file the same row.
QString claveGuid(const core::Variant& valor)
{
    return valor.toString().toUpper();
}

// Takes the dataset of that name from the stream, or opens the table empty when it holds none.
void tomaDelStream(dataset::TableStream& stream, MemTable& tabla, const QString& nombre)
{
    tabla.setObjectName(nombre);
    tabla.setLogicalName(nombre);
    tabla.setLogChanges(false);
    if (stream.contains(nombre))
        stream.take(tabla, nombre);
    else
        tabla.open();
}

// Accepts null and closed tables, so callers can pass an optional dataset without testing it
// first.
bool conFilas(const MemTable* tabla)
{
    return tabla && tabla->isActive() && !tabla->isEmpty();
}

// The service's "ActualizaTabla" on the main channel, its proxy made when missing.
std::optional<QByteArray> actualizaTabla(TfClientDataModule& module, ServiceKind servicio, std::optional<TablaStructArray>& tablas,
                                         std::optional<Int64Array>& versiones)
{
    // Both arrays go in and come back through the same arguments: the service answers with its own
    // flags and versions in them, and the caller reads those after the call. The returned bytes
    // are the stream with the rows.
    const std::shared_ptr<remoting::HttpChannel> canal = CanalPrincipal();
    switch (servicio) {
    case ServiceKind::MantenimientosService:
        module.CreaServicioMantenimientos(false, canal);
        return module.ServicioMantenimientos()->ActualizaTabla(tablas, versiones);
    case ServiceKind::ConsultasService:
        module.CreaServicioConsultas(false, canal);
        return module.ServicioConsultas()->ActualizaTabla(tablas, versiones);
    case ServiceKind::ReportsService:
        module.CreaServicioReports(false, canal);
        return module.ServicioReports()->ActualizaTabla(tablas, versiones);
    default:
        throw dataset::DatasetError(u"No local tables of the service %1"_s.arg(int(servicio)));
    }
}

// What a synchronisation takes off a table while it works on it, put back at the end.
class TablaEnTrabajo {
public:
    // The initialisers save each setting before the body clears it. A filter left on would hide
    // rows from the walk that builds the merge's U_GUID index, and a changed row hidden there
    // would be appended a second time. The handlers are taken off so that loaded and merged rows
    // do not run the code meant for a user's edits.
    explicit TablaEnTrabajo(MemTable& tabla)
        : m_tabla(tabla)
        , m_indice(tabla.indexFieldNames())
        , m_beforePost(tabla.beforePost())
        , m_filtrada(tabla.isFiltered())
        , m_filtro(tabla.filter())
        , m_eventos(GuardaEventosCampos(tabla))
    {
        if (!m_indice.isEmpty())
            tabla.setIndexFieldNames(QString());
        tabla.setBeforePost({});
        if (m_filtrada)
            tabla.setFiltered(false);
        if (!m_filtro.isEmpty())
            tabla.setFilter(QString());
        for (const TCamposEventos& e : m_eventos)
            tabla.setFieldChangeHandler(e.fieldName, {});
    }
    // Runs on exceptions as well, so a failed load or merge does not leave the table without its
    // index, filter or handlers. The filter's text goes back before filtering is switched on
    // again.
    ~TablaEnTrabajo()
    {
        if (m_tabla.indexFieldNames() != m_indice)
            m_tabla.setIndexFieldNames(m_indice);
        m_tabla.setBeforePost(m_beforePost);
        if (m_tabla.filter() != m_filtro)
            m_tabla.setFilter(m_filtro);
        if (m_tabla.isFiltered() != m_filtrada)
            m_tabla.setFiltered(m_filtrada);
        RestauraEventosCampos(m_tabla, m_eventos);
    }
    // A copy would restore the same table twice, the second time perhaps over later settings.
    TablaEnTrabajo(const TablaEnTrabajo&) = delete;
    TablaEnTrabajo& operator=(const TablaEnTrabajo&) = delete;

private:
    // A reference: the table has to outlive this object.
    MemTable& m_tabla;
    QString m_indice;
    MemTable::TableHandler m_beforePost;
    bool m_filtrada;
    QString m_filtro;
    TCamposEventosArray m_eventos;
};

// The progress window, when one is registered and asked for.
class Progreso {
public:
    // An inactive object holds null, and its destructor then closes nothing. Test it with the bool
    // conversion before using the arrow, which hands out that null as it is.
    Progreso(IndicadorProgreso* indicador, bool activo) : m_indicador(activo ? indicador : nullptr) {}
    ~Progreso()
    {
        if (m_indicador)
            m_indicador->CierraProcesando();
    }
    Progreso(const Progreso&) = delete;
    Progreso& operator=(const Progreso&) = delete;
    IndicadorProgreso* operator->() const { return m_indicador; }
    explicit operator bool() const { return m_indicador != nullptr; }

private:
    // Not owned; it is closed here but not deleted.
    IndicadorProgreso* m_indicador;
};

} // namespace

AlmacenTablasLocales::AlmacenTablasLocales(TfClientDataModule& modulo) : m_modulo(modulo)
{
}

// The number is looked up by component name and stored in I_VER_TABLA beside the row version. When
// the two differ at the next synchronisation, the cached rows have another structure and the table
// is asked for whole.
int AlmacenTablasLocales::VersionEstructura(const QString& componente)
{
    return localTableVersion(componente);
}

// Finds the name of the column that versions this table's rows, ignoring case; a table not listed
// in versioncolumns uses the default column.
QString AlmacenTablasLocales::ColumnaVersion(const QString& nombreLogico)
{
    for (const auto& [tabla, columna] : versioncolumns::columns)
        if (nombreLogico.compare(tabla, Qt::CaseInsensitive) == 0)
            return columna;
    return versioncolumns::defaultColumn;
}

// The folder must end in its separator, since the parts are simply joined: "x/data/" and tbVersion
// give "x/data/tbVersion.dmt". The file takes the component's name, whereas the server is asked by
// logical name.
QString AlmacenTablasLocales::FicheroTabla(const QString& carpeta, const MemTable& tabla)
{
    return carpeta + tabla.objectName() + u".dmt"_s;
}

// Matches by prefix and ignoring case, so V_PASS and V_PASS2 are both listed. guardaFichero leaves
// these columns out of what it writes.
QStringList AlmacenTablasLocales::CamposClave(const MemTable& tabla)
{
    QStringList campos;
    for (const dataset::Field& f : tabla.fields())
        if (f.name().startsWith(u"V_PASS"_s, Qt::CaseInsensitive))
            campos.append(f.name());
    return campos;
}

// The versions file goes with the first table removed, so no recorded version outlives its rows.
// Tables outside the list lose their recorded version too and are asked for whole at their next
// synchronisation. An empty list removes nothing.
void AlmacenTablasLocales::BorraTablasLocales(const QList<MemTable*>& tablas)
{
    const QString carpeta = DirectorioUsuario(u"data"_s);
    for (const MemTable* tabla : tablas) {
        borraFichero(FicheroTabla(carpeta, *tabla));
        borraFichero(carpeta + ficheroVersiones);
    }
}

// Empties memory alone: the files and their versions stay, and a closed table stays closed.
void AlmacenTablasLocales::VaciaTablas(const QList<MemTable*>& tablas)
{
    for (MemTable* tabla : tablas)
        if (tabla->isActive())
            AbreTablaVacia(*tabla);
}

// Returns a default date when there is no file or its date cannot be read. The throw inside the
// reader makes a bad date count as a bad file, handled by LeeIniLocal like any other.
core::DateTime AlmacenTablasLocales::FechaUltimaSincronizacion(const QString& carpeta)
{
    const QString fichero = carpeta + ficheroConf;
    if (!QFile::exists(fichero))
        return core::DateTime();
    std::optional<core::DateTime> fecha;
    LeeIniLocal(fichero, [&] {
        fecha = readShortDateTime(core::IniFile(fichero).readString(u"General"_s, u"UltSinc"_s));
        if (!fecha)
            throw core::FormatError(u"No date of the last synchronisation in %1"_s.arg(fichero));
    });
    // A file set aside counts as no synchronisation: everything is reloaded.
    return fecha.value_or(core::DateTime());
}

// Uses the same short text form that FechaUltimaSincronizacion reads back; changing one without
// the other would make the stored date unreadable.
void AlmacenTablasLocales::EscribeUltimaSincronizacion(const QString& carpeta, core::DateTime fecha)
{
    enArchivo([&] {
        core::IniFile ini(carpeta + ficheroConf);
        ini.writeString(u"General"_s, u"UltSinc"_s, shortDateTimeText(fecha));
        ini.save();
    });
}

// Reads the file afresh each time, dropping whatever tbVersion held in memory. With a missing or
// unreadable file the table is open and empty, so every version looked up in it is 0.
void AlmacenTablasLocales::AbreTablaVersiones(const QString& carpeta)
{
    MemTable& versiones = m_modulo.tbVersion;
    const QString fichero = carpeta + ficheroVersiones;
    if (versiones.isActive())
        versiones.close();
    if (QFile::exists(fichero))
        cargaFicheroLocal(versiones, fichero);
    else
        AbreTablaVacia(versiones);
}

// Works in two passes around a single server call. The first decides the version to send for each
// table, loading its file if needed; the second applies the answer. The position i ties together
// the table, its request and its version in both passes, so the arrays must keep the order of the
// list. ControlFecha adds the expiry test and the writing of Fecha as the last synchronisation.
void AlmacenTablasLocales::SincronizaTablasLocales(const QList<MemTable*>& tablas, ServiceKind servicio, bool SinProgreso, bool ControlFecha,
                                              core::DateTime Fecha)
{
    // Nothing is asked and no date is written for an empty list.
    if (tablas.isEmpty())
        return;
    MemTable& versiones = m_modulo.tbVersion;
    const int n = int(tablas.size());

    std::optional<TablaStructArray> arrTabla = TablaStructArray();
    std::optional<Int64Array> arrVersion = Int64Array();
    const QString carpeta = DirectorioUsuario(u"data"_s);
    // The date of the last synchronisation is read once: the loop does not change it.
    const bool caducadas = ControlFecha && FechaUltimaSincronizacion(carpeta).days() + SesionActiva.NumDiasUltSinc < Fecha.days();
    for (int i = 0; i < n; ++i) {
        MemTable& tabla = *tablas[i];
        TablaStruct& peticion = arrTabla->AddNew();
        peticion.strTabla = tabla.logicalName();
        // Sent as false; in the answer, true means that the table comes whole instead of as
        // changes.
        peticion.boTodosRegistros = false;
        peticion.strTablaVersion = ColumnaVersion(tabla.logicalName());
        // The table's own parameters travel as parallel lists of names and values. RV_VERSION is
        // skipped because the version goes in arrVersion.
        for (const MemTable::Param& p : tabla.params()) {
            if (p.name.compare(u"RV_VERSION"_s, Qt::CaseInsensitive) == 0)
                continue;
            peticion.arrParams->AddValue(p.name);
            peticion.arrValores->AddValue(p.value);
        }
        // Expiry counts whole days: with a last synchronisation on day 45000 and NumDiasUltSinc at
        // 7, day 45007 still keeps the cache, and day 45008 drops it because 45007 < 45008.
        if (caducadas)
            BorraTablasLocales({&tabla});
        // Opened once, after the first table's expiry has removed the versions file. Opened any
        // earlier, it would hold the old versions, and a table still in memory would be sent mere
        // changes instead of all its rows.
        if (i == 0)
            AbreTablaVersiones(carpeta);
        qint64 version = 0;
        // The row found counts from 1 and valueAt from 0, hence the subtraction below: row 3 is
        // read at index 2.
        const std::optional<int> fila = versiones.find(u"V_NOM_TABLA"_s, {core::Variant(tabla.objectName())});
        if (fila) {
            const int campoVersion = versiones.fieldIndex(u"RV_VERSION"_s);
            const int campoEstructura = versiones.fieldIndex(u"I_VER_TABLA"_s);
            if (versiones.valueAt(*fila - 1, campoEstructura).toInt() == VersionEstructura(tabla.objectName()))
                version = versiones.valueAt(*fila - 1, campoVersion).toInt64();
        }
        // A table neither in memory nor on disk has nothing that changes could be applied to; one
        // whose file cannot be read (set aside) is asked for whole as well.
        const QString fichero = FicheroTabla(carpeta, tabla);
        if (!tabla.isActive() && !QFile::exists(fichero))
            version = 0;
        // The file is loaded before the request because an unreadable one has to turn the version
        // into 0 while the server can still be asked for the whole table.
        if (version != 0 && !tabla.isActive()) {
            const TablaEnTrabajo enTrabajo(tabla);
            if (!cargaFicheroLocal(tabla, fichero)) {
                // The failed load left the table open and empty. Closed, it counts as not held in
                // the second pass, which then rebuilds it and records its version even if the
                // answer brings no rows.
                tabla.close();
                version = 0;
            }
        }
        arrVersion->AddValue(version);
    }

    std::optional<QByteArray> respuesta;
    {
        // Lives in its own block so that this window closes before the one for the merge opens,
        // and also if the call throws.
        Progreso progreso(m_modulo.Progreso(), !SinProgreso);
        if (progreso) {
            progreso->MuestraProcesando(tituloSincroniza, 100, u"Solicitando datos"_s, false, 0, QString(), false);
            progreso->AsignaProgresoHTTP(IndicadorProgreso::Barra::Primera);
        }
        respuesta = actualizaTabla(m_modulo, servicio, arrTabla, arrVersion);
    }
    // The second pass reads both arrays by position without further tests, so an answer of another
    // length is refused before any table is touched.
    if (!respuesta || !arrTabla || !arrVersion || arrTabla->Count() != n || arrVersion->Count() != n)
        throw dataset::DatasetError(u"The server's answer to ActualizaTabla does not match its request"_s);
    dataset::TableStream stream(*respuesta);
    respuesta.reset(); // decoded: the answer's bytes are not held beside the tables

    Progreso progreso(m_modulo.Progreso(), !SinProgreso);
    if (progreso)
        progreso->MuestraProcesando(tituloSincroniza, n, u"Actualizando tablas"_s, true, 100, QString(), false);
    // The versions file and the date of the last synchronisation are written once, after the
    // tables, and on the way out of a failure too: a version written is one whose table file is
    // saved, and a table merged again from an older version comes out the same.
    bool versionesCambiadas = false;
    // Versions go first: if their file cannot be written, the date is not written either. The date
    // is written even when no table changed, since the check with the server did take place.
    const auto escribeVersionesYFecha = [&] {
        if (versionesCambiadas)
            guardaFichero(versiones, carpeta + ficheroVersiones);
        if (ControlFecha)
            EscribeUltimaSincronizacion(carpeta, Fecha);
    };
    // Acts just while an exception unwinds; on the normal way out the call at the end has already
    // written both files. If the third of five tables fails, the first two keep their new versions
    // and are not fetched again.
    const auto alFallar = qScopeGuard([&] {
        if (std::uncaught_exceptions() == 0)
            return;
        // An exception leaving this guard during unwinding would end the program, so a second
        // failure is swallowed.
        try {
            escribeVersionesYFecha();
        } catch (...) {
            // The failure that is unwinding is the one reported.
        }
    });
    for (int i = 0; i < n; ++i) {
        MemTable& tabla = *tablas[i];
        if (progreso)
            progreso->PosicionProgreso2(0);
        // Read from the answer, not from the request, which sent false.
        const bool entera = arrTabla->ItemAt(i)->boTodosRegistros;
        MemTable cambios;
        MemTable borrados;
        // Both datasets are looked up by logical name; one missing from the stream gives a table
        // without rows, which the tests below treat as no changes.
        tomaDelStream(stream, cambios, tabla.logicalName());
        // Done before the merge, so the reserved rows reach neither the table in memory nor its
        // file.
        quitaFilasReservadas(cambios);
        tomaDelStream(stream, borrados, prefijoBorrados + tabla.logicalName());
        const bool hayFilas = conFilas(&cambios) || conFilas(&borrados);
        // A table sent whole replaces what is held, even when the server has no rows left.
        const bool reemplaza = entera && conFilas(&tabla);
        // A table already in memory for which nothing came is left as it is, with its file and
        // recorded version untouched. Otherwise it is loaded or emptied here, merged, and its
        // version recorded.
        if (hayFilas || !tabla.isActive() || reemplaza) {
            bool incompleta = false;
            {
                // The block ends before the versions are touched, so the table has its index,
                // filter and handlers back by then.
                const TablaEnTrabajo enTrabajo(tabla);
                const QString fichero = FicheroTabla(carpeta, tabla);
                // Changes are applied over what is held, in memory or on disk; a whole answer
                // starts from an empty table, so rows that the server no longer has disappear.
                if (!entera && QFile::exists(fichero)) {
                    // A file set aside here leaves the table with the changes alone: the next
                    // synchronisation asks for it whole.
                    if (!tabla.isActive())
                        incompleta = !cargaFicheroLocal(tabla, fichero);
                } else {
                    AbreTablaVacia(tabla);
                }
                if (hayFilas || entera) {
                    // The last argument lets the merge take the rows out of cambios, which is
                    // local to this turn of the loop and not read again.
                    fusionaPorGuid(tabla, &cambios, &borrados, false, true);
                    // Saved before the version is posted below. If saving throws, the old version
                    // stays recorded and the same changes are asked for again.
                    guardaFichero(tabla, fichero);
                }
            }
            if (!versiones.isActive())
                AbreTablaVersiones(carpeta);
            // One row per component name: locate leaves the cursor on the existing row for the
            // edit, and a table seen for the first time gets a new one.
            if (versiones.locate(u"V_NOM_TABLA"_s, core::Variant(tabla.objectName())))
                versiones.edit();
            else
                versiones.append();
            versiones.setValue(u"V_NOM_TABLA"_s, tabla.objectName());
            // The version is the one the server answered with, at this table's position. Recording
            // 0 for an incomplete table forces a whole request next time.
            versiones.setValue(u"RV_VERSION"_s, incompleta ? 0 : arrVersion->ItemAt(i));
            versiones.setValue(u"I_VER_TABLA"_s, VersionEstructura(tabla.objectName()));
            versiones.post();
            versionesCambiadas = true;
        }
        if (progreso) {
            progreso->AvanzaProgreso1(1);
            progreso->PosicionProgreso2(100);
        }
    }
    // Outside any catch, so on the normal path a failed write reaches the caller.
    escribeVersionesYFecha();
}

// Merges for a caller that brings its own datasets: no file or version is written, and the false
// at the end tells the merge not to take the rows out of the caller's cambios.
void AlmacenTablasLocales::SincronizaTablasGuid(MemTable& local, MemTable* cambios, MemTable* borrados, bool SinProgreso)
{
    fusionaPorGuid(local, cambios, borrados, SinProgreso, false);
}

// Deletes first, then edits or appends, all by U_GUID. A row named in both sets therefore
// survives: it is deleted, leaves the index, is not found by the second step and is appended with
// its new values. The local table must be open and needs a U_GUID column. Rows are posted with
// handlers, change log and read-only off.
void AlmacenTablasLocales::fusionaPorGuid(MemTable& local, MemTable* cambios, MemTable* borrados, bool SinProgreso, bool tomaCambios)
{
    bool vacia = local.isEmpty();
    const dataset::FrozenControls frozen(local);
    const MemTable::Handlers handlers = local.handlers();
    const TCamposEventosArray eventos = GuardaEventosCampos(local);
    const bool registra = local.logChanges();
    const bool soloLectura = local.isReadOnly();
    local.setHandlers({});
    for (const TCamposEventos& e : eventos)
        local.setFieldChangeHandler(e.fieldName, {});
    local.setLogChanges(false);
    local.setReadOnly(false);
    // Covers every way out: the throws below, the early return after adopting rows, and the normal
    // end.
    const auto restore = qScopeGuard([&] {
        local.setReadOnly(soloLectura);
        local.setLogChanges(registra);
        local.setHandlers(handlers);
        RestauraEventosCampos(local, eventos);
    });

    // Null when no progress is wanted or no window is registered, which is why each use below
    // tests it.
    IndicadorProgreso* progreso = SinProgreso ? nullptr : m_modulo.Progreso();
    const int guidLocal = local.fieldIndex(u"U_GUID"_s);
    if (guidLocal < 0)
        throw dataset::DatasetError(u"%1 has no U_GUID to merge by"_s.arg(local.objectName()));

    // The index by U_GUID, for as long as the merge lasts.
    QHash<QString, MemTable::Bookmark> indice;
    // Built only when there is something to look up in it. It holds bookmarks instead of row
    // numbers because deletions and appends shift the positions.
    if (!vacia && (conFilas(cambios) || conFilas(borrados))) {
        indice.reserve(local.recordCount());
        recorre(local, [&] { indice.insert(claveGuid(local.value(guidLocal)), local.bookmark()); });
    }

    if (!vacia && conFilas(borrados)) {
        const int guid = borrados->fieldIndex(u"U_GUID"_s);
        if (guid < 0)
            throw dataset::DatasetError(u"%1 has no U_GUID"_s.arg(borrados->objectName()));
        const int filas = borrados->recordCount();
        if (progreso)
            progreso->ReiniciaProgreso2(filas, u"Borrando registros"_s);
        // Stops as soon as the table is empty, as there is nothing left to delete.
        for (int i = 0; i < filas && !local.isEmpty(); ++i) {
            const auto it = indice.constFind(claveGuid(borrados->valueAt(i, guid)));
            // A deletion of a row that was not held is ignored. Erasing the entry makes a repeated
            // U_GUID in borrados harmless and lets the step below see the row as new.
            if (it != indice.cend() && local.bookmarkValid(*it)) {
                local.gotoBookmark(*it);
                local.deleteRecord();
                indice.erase(it);
            }
            if (progreso)
                progreso->AvanzaProgreso2(1);
        }
        // The deletions may have removed the last row, and then the changes can be adopted whole.
        vacia = local.isEmpty();
    }

    if (conFilas(cambios)) {
        // The columns of the changes that the local table has and can take, by name.
        QList<std::pair<int, int>> columnas;
        // Stays at -1 if the changes bring no U_GUID, which is refused before any row of them is
        // written.
        int guidCambios = -1;
        for (int c = 0; c < cambios->fieldCount(); ++c) {
            // Pairs each column of the changes with its local position. With U_GUID, V_COD and X
            // in the changes, and V_COD at 0 and U_GUID at 3 locally, the pairs are (0,3) and
            // (1,0), and X is dropped.
            const int l = local.fieldIndex(cambios->field(c).name());
            if (cambios->field(c).name().compare(u"U_GUID"_s, Qt::CaseInsensitive) == 0)
                guidCambios = c;
            if (l < 0)
                continue;
            // Calculated or read-only local fields cannot be assigned, so their columns are left
            // out.
            const dataset::Field& f = local.field(l);
            if (f.isStored() && !f.isReadOnly())
                columnas.append({c, l});
        }
        if (guidCambios < 0)
            throw dataset::DatasetError(u"%1 has no U_GUID"_s.arg(cambios->objectName()));
        const int filas = cambios->recordCount();
        if (progreso)
            progreso->ReiniciaProgreso2(filas, u"Modificando registros"_s);
        // An empty table (a first synchronisation) takes the changes whole: every row would be
        // appended with the same columns.
        if (vacia && local.adoptRows(*cambios, columnas, tomaCambios)) {
            // The rows went in together, so the bar is moved the full count at once. If adoptRows
            // declines, the loop below appends them one by one.
            if (progreso)
                for (int i = 0; i < filas; ++i)
                    progreso->AvanzaProgreso2(1);
            local.first();
            return;
        }
        for (int i = 0; i < filas; ++i) {
            const QString clave = claveGuid(cambios->valueAt(i, guidCambios));
            // With an empty table there is no index to consult and every row is appended, which
            // relies on the changes naming each U_GUID once.
            const auto it = vacia ? indice.cend() : indice.constFind(clave);
            const bool nueva = it == indice.cend() || !local.bookmarkValid(*it);
            if (nueva) {
                local.append();
            } else {
                local.gotoBookmark(*it);
                local.edit();
            }
            // Just the paired columns are written; on an edited row the other local fields keep
            // their values.
            for (const auto& [c, l] : columnas)
                local.setValue(l, cambios->valueAt(i, c));
            local.post();
            // Indexed so that a later change with the same U_GUID edits this row instead of
            // appending another; the last one wins.
            if (nueva && !vacia)
                indice.insert(clave, local.bookmark());
            if (progreso)
                progreso->AvanzaProgreso2(1);
        }
    }
    local.first();
}

// Refreshes the named tables of one service, matched by its exact name; an unknown service is
// ignored.
void AlmacenTablasLocales::RefrescaTablasLocales(const QStringList& nombres, const QString& servicio)
{
    ServiceKind tipo;
    if (servicio == u"MantenimientosService"_s)
        tipo = ServiceKind::MantenimientosService;
    else if (servicio == u"ConsultasService"_s)
        tipo = ServiceKind::ConsultasService;
    else if (servicio == u"ReportsService"_s)
        tipo = ServiceKind::ReportsService;
    else
        return;

    QList<MemTable*> tablas;
    bool codigosPostales = false;
    for (MemTable* tabla : m_modulo.TablasModulo(tipo)) {
        // Every pending table of the service is marked, named or not, and left for its release.
        const auto pendiente = std::find_if(TablasPendientes.begin(), TablasPendientes.end(), [tabla](const TTablaPendiente& p) {
            return p.NombreLogico.compare(tabla->logicalName(), Qt::CaseInsensitive) == 0;
        });
        // A pending table is not synchronised here even if named: the mark records that a change
        // arrived while it was pending.
        if (pendiente != TablasPendientes.end()) {
            pendiente->EventoRecibido = true;
            continue;
        }
        // Names are compared ignoring case, and a named table that is not a local one is passed
        // over.
        if (!nombres.contains(tabla->logicalName(), Qt::CaseInsensitive) || !EsTablaLocal(*tabla))
            continue;
        tablas.append(tabla);
        codigosPostales = codigosPostales || tabla->logicalName() == u"CONS_POBLA"_s || tabla->logicalName() == u"CONS_CALLES"_s;
    }
    if (tablas.isEmpty())
        return;
    // No progress window and no date control: the cache does not expire through this call, and the
    // date of the last synchronisation stays as it was.
    SincronizaTablasLocales(tablas, tipo, true, false, core::DateTime());
    // Runs after the synchronisation because CONS_POBLA or CONS_CALLES may have just received new
    // rows.
    if (codigosPostales)
        m_modulo.PreparaIndicesCP();
}

// Local login rows

MemTable* AlmacenTablasLocales::tablaLogin() const
{
    // Null for any other login type, and the callers then do nothing or work without a stored row.
    switch (SesionActiva.TipoLogin) {
    case LoginKind::Branch: return &m_modulo.tbUsuLogin;
    case LoginKind::Customer: return &m_modulo.tbCliLogin;
    case LoginKind::Department: return &m_modulo.tbDepLogin;
    default: return nullptr;
    }
}

QString AlmacenTablasLocales::ficheroLogin(const MemTable& tabla) const
{
    // Login files live under the application's folder, not under the DirectorioUsuario used for
    // the cached tables. The folder is made on demand, since a save may be the first thing to need
    // it.
    const QString carpeta = DirectorioAplicacion() + u"data/"_s;
    QDir().mkpath(carpeta);
    return FicheroTabla(carpeta, tabla);
}

// Leaves the cursor on the session's row, and callers edit or read right after it. The key widens
// with the login type: customer 12 of branch 000001 and customer 12 of branch 000002 are two rows,
// so a customer is sought by both codes, and a department by three.
bool AlmacenTablasLocales::buscaLogin(MemTable& tabla) const
{
    switch (SesionActiva.TipoLogin) {
    case LoginKind::Branch: return tabla.locate(u"V_COD"_s, core::Variant(SesionActiva.CodUsuario));
    case LoginKind::Customer:
        return tabla.locate(u"V_COD_AGE;V_COD"_s, {core::Variant(SesionActiva.CodAgencia), core::Variant(SesionActiva.CodCliente)});
    default:
        return tabla.locate(u"V_COD_AGE;V_COD_CLI;V_COD"_s, {core::Variant(SesionActiva.CodAgencia), core::Variant(SesionActiva.CodCliente),
                                                             core::Variant(SesionActiva.CodDepartamento)});
    }
}

void AlmacenTablasLocales::guardaLogin(MemTable& tabla) const
{
    guardaFichero(tabla, ficheroLogin(tabla));
}

// Replaces what is in memory with the file's rows, dropping unsaved edits. An absent or unreadable
// file leaves the table open and empty, ready for a first row.
void AlmacenTablasLocales::CargaLoginLocal()
{
    MemTable* tabla = tablaLogin();
    if (!tabla)
        return;
    if (tabla->isActive())
        tabla->close();
    const QString fichero = ficheroLogin(*tabla);
    if (QFile::exists(fichero))
        cargaFicheroLocal(*tabla, fichero);
    else
        AbreTablaVacia(*tabla);
}

// Adds or updates the session's row and saves the file. V_ID, D_ULT_SINC and I_CONT_ENV_ALB are
// not touched, so an existing row keeps its identifier.
void AlmacenTablasLocales::GrabaLoginLocal()
{
    MemTable* tabla = tablaLogin();
    if (!tabla)
        return;
    if (!tabla->isActive())
        CargaLoginLocal();
    if (buscaLogin(*tabla))
        tabla->edit();
    else
        tabla->append();
    // V_COD holds the user's, the customer's or the department's code by login type. Together with
    // V_COD_AGE and V_COD_CLI it must match the key that buscaLogin looks for, or each login would
    // append another row.
    switch (SesionActiva.TipoLogin) {
    case LoginKind::Branch:
        tabla->setValue(u"V_COD"_s, SesionActiva.CodUsuario);
        tabla->setValue(u"V_NOM"_s, SesionActiva.NomUsuario);
        tabla->setValue(u"V_TIPO"_s, SesionActiva.TipoUsuario);
        break;
    case LoginKind::Customer:
        tabla->setValue(u"V_COD"_s, SesionActiva.CodCliente);
        tabla->setValue(u"V_NOM"_s, SesionActiva.NomCliente);
        break;
    default:
        tabla->setValue(u"V_COD"_s, SesionActiva.CodDepartamento);
        tabla->setValue(u"V_NOM"_s, SesionActiva.NomDepartamento);
        tabla->setValue(u"V_COD_CLI"_s, SesionActiva.CodCliente);
        break;
    }
    // Blanked in memory too; the file leaves the column out in any case.
    tabla->setValue(u"V_PASS"_s, QString());
    tabla->setValue(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    tabla->setValue(u"V_COD_CR"_s, SesionActiva.CodCentroRegional);
    tabla->post();
    guardaLogin(*tabla);
}

// Does not load the table: the answer is empty until CargaLoginLocal or a save has opened it and
// the session has a row.
QString AlmacenTablasLocales::IdentificadorLogin()
{
    MemTable* tabla = tablaLogin();
    if (!tabla || !tabla->isActive() || !buscaLogin(*tabla))
        return QString();
    return tabla->value(u"V_ID"_s).toString();
}

// Asks the server for an identifier without storing it; RenuevaIdentificador does the storing. The
// former identifier is sent along while it is recent, otherwise an empty one.
TIdentificadorLogin AlmacenTablasLocales::NuevoIdentificador(core::DateTime Fecha)
{
    QString anterior;
    MemTable* tabla = tablaLogin();
    if (tabla && tabla->isActive() && buscaLogin(*tabla)) {
        // With D_ULT_SINC on day 45000 and NumDiasUltSinc at 7, the old identifier is still sent
        // on day 45007 and no longer on 45008. A row without a date sends none.
        const core::Variant ultima = tabla->value(u"D_ULT_SINC"_s);
        if (!ultima.isEmpty() && ultima.toDateTime().days() + SesionActiva.NumDiasUltSinc >= Fecha.days())
            anterior = tabla->value(u"V_ID"_s).toString();
    }
    remoting::DataParameterArray entrada;
    const auto param = [&entrada](const QString& nombre, const core::Variant& valor) {
        remoting::DataParameter& p = entrada.AddNew();
        p.Name = nombre;
        p.Value = valor;
    };
    param(u"dFecha"_s, Fecha);
    param(u"vCodUsu"_s, SesionActiva.CodUsuario);
    // A branch login sends no branch code here, although the session has one.
    param(u"vCodAge"_s, SesionActiva.TipoLogin == LoginKind::Branch ? QString() : SesionActiva.CodAgencia);
    param(u"vCodCli"_s, SesionActiva.CodCliente);
    param(u"vCodCliDep"_s, SesionActiva.CodDepartamento);
    param(u"vIdOld"_s, anterior);
    RemoteCommand* comando = m_modulo.ComandoRemoto();
    if (!comando)
        throw dataset::DatasetError(u"No remote command to ask the server for a login identifier"_s);
    remoting::DataParameterArray salida;
    EjecutaComandoServidor(u"PA_SIS_IDENTIFICADOR_GET"_s, entrada, salida, *comando);
    TIdentificadorLogin nuevo;
    // Results are matched by name, so their order does not matter, and one that is missing leaves
    // the default of its field.
    for (int i = 0; i < salida.Count(); ++i) {
        const remoting::DataParameter* p = salida.ItemAt(i);
        if (!p)
            continue;
        if (p->Name.compare(u"vId"_s, Qt::CaseInsensitive) == 0) {
            nuevo.Id = p->Value.toString();
        } else if (p->Name.compare(u"iContEnvAlb"_s, Qt::CaseInsensitive) == 0) {
            bool numero = false;
            // A counter that is empty or not a whole number becomes 0.
            const qint64 contador = p->Value.toString().trimmed().toLongLong(&numero);
            nuevo.ContEnvAlb = numero ? contador : 0;
        }
    }
    return nuevo;
}

void AlmacenTablasLocales::RenuevaIdentificador(core::DateTime Fecha)
{
    MemTable* tabla = tablaLogin();
    if (!tabla)
        return;
    // Loaded before the request, because NuevoIdentificador reads the former identifier from the
    // open table and would otherwise send none.
    if (!tabla->isActive())
        CargaLoginLocal();
    const TIdentificadorLogin nuevo = NuevoIdentificador(Fecha);
    // The first login of this user has no row yet: GrabaLoginLocal creates it, and the second
    // search puts the cursor on it for the edit below.
    if (!buscaLogin(*tabla)) {
        GrabaLoginLocal();
        buscaLogin(*tabla);
    }
    tabla->edit();
    // This date decides at the next renewal whether the identifier stored beside it is sent back.
    // The row is written after the server has answered, so a failed request leaves the old pair in
    // place.
    tabla->setValue(u"D_ULT_SINC"_s, Fecha);
    tabla->setValue(u"V_ID"_s, nuevo.Id);
    tabla->setValue(u"I_CONT_ENV_ALB"_s, nuevo.ContEnvAlb);
    tabla->post();
    guardaLogin(*tabla);
}
