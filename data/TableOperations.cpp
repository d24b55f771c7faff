/*
 * Carries out the operations that windows run on whole tables: saving, cancelling, refreshing,
 * copying, filtering and loading. A save posts the current row, sends the change log through the
 * table's adapter and turns a failure into a message and a result; an update or delete conflict
 * also goes through RefrescaTabla. Another group writes or deletes rows with logging off, so that
 * those changes are not sent to the server. Settings switched off for a while, such as handlers,
 * logging or the fetcher, are mostly put back by scope guards, so an exception does not leave them
 * off.
 */
#include "data/TableOperations.h"

#include "data/ExceptionHandler.h"
#include "data/SincronizacionTablasLocales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "base/AppCom.h"
#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "platform/core/Exception.h"
#include "platform/core/Registry.h"
#include "platform/dataset/ChangeLog.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/TableAdapter.h"
#include "platform/dataset/TableStream.h"

#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>

#include <algorithm>
#include <optional>
#include <utility>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

// A row being inserted has no position yet.
MemTable::Bookmark rowPosition(const MemTable& table)
{
    // The null bookmark returned for an insert makes returnTo do nothing, unless the caller
    // replaces it once the row is posted.
    return table.state() == MemTable::State::Insert ? MemTable::Bookmark{} : table.bookmark();
}

void returnTo(MemTable& table, const MemTable::Bookmark& position)
{
    // A table still in edit or insert, as after a refused post, stays on its row so that the user
    // can go on with it.
    if (table.state() != MemTable::State::Browse || position.isNull())
        return;
    if (table.bookmark() != position && table.bookmarkValid(position))
        table.gotoBookmark(position);
}

void showError(const QString& text)
{
    MuestraMensaje(rsgError, text, MB_ICONINFORMATION, MB_OK);
}

// What a copied row's creator column holds for the current login; nothing for other columns.
std::optional<core::Variant> creatorValue(const QString& field)
{
    // Login type 0 fills the user column, 1 and 2 the branch and customer columns, and 2 also the
    // department column. With type 1, V_COD_DEP columns aside, V_COD_CLI_ALTA gets the customer's
    // code and V_COD_USU_ALTA an empty text.
    const bool staff = SesionActiva.TipoLogin == 0;
    const bool customer = SesionActiva.TipoLogin == 1 || SesionActiva.TipoLogin == 2;
    const QString name = field.toUpper();
    if (name == QLatin1String("V_COD_USU_ALTA"))
        return core::Variant(staff ? SesionActiva.CodUsuario : QString());
    if (name == QLatin1String("V_COD_AGE_ALTA"))
        return core::Variant(customer ? SesionActiva.CodAgencia : QString());
    if (name == QLatin1String("V_COD_CLI_ALTA"))
        return core::Variant(customer ? SesionActiva.CodCliente : QString());
    if (name == QLatin1String("V_COD_CLI_DEP_ALTA"))
        return core::Variant(SesionActiva.TipoLogin == 2 ? SesionActiva.CodDepartamento : QString());
    if (name == QLatin1String("V_COD_REP_ALTA"))
        return core::Variant(QString());
    // No value means that the caller copies the source row's value; an empty text, by contrast,
    // replaces it.
    return std::nullopt;
}

// Writes a read row into the row being inserted; calculated, lookup and read-only fields are
// left to the table.
void copyRow(MemTable& table, const dataset::FieldValues& values, bool copyKeys)
{
    // Values are matched by position and not by name, so the row must come from a table with the
    // same field order, as rowValues and extractRows of the same table give.
    for (int i = 0; i < table.fieldCount(); ++i) {
        const dataset::Field& field = table.field(i);
        if (!field.isStored() || field.isReadOnly())
            continue;
        // Skipped keys keep whatever the new row received when it was appended.
        if (field.isKey() && !copyKeys)
            continue;
        if (const std::optional<core::Variant> creator = creatorValue(field.name()))
            table.setValue(i, *creator);
        else
            table.setValue(i, values.value(i).value);
    }
}

} // namespace

ServiceKind TipoServicioTabla(const MemTable& table)
{
    const dataset::TableAdapter* adapter = dataset::TableAdapter::of(table);
    if (!adapter)
        return ServiceKind::Other;
    // The adapter's name must match one of these exactly, including case.
    static const std::pair<QLatin1String, ServiceKind> services[] = {
        {QLatin1String("MantenimientosService"), ServiceKind::MantenimientosService},
        {QLatin1String("ConsultasService"), ServiceKind::ConsultasService},
        {QLatin1String("ReportsService"), ServiceKind::ReportsService},
        {QLatin1String("ImpExpService"), ServiceKind::ImpExpService},
        {QLatin1String("LoginService"), ServiceKind::LoginService},
        {QLatin1String("ComunicacionesService"), ServiceKind::ComunicacionesService},
    };
    const QString name = adapter->serviceName();
    for (const auto& [service, kind] : services)
        if (name == service)
            return kind;
    return ServiceKind::Other;
}

bool EsTablaLocal(const MemTable& table)
{
    // Tables are compared by address, so another table with the same logical name does not count
    // as local.
    auto holds = [&table](const QList<MemTable*>& tables) {
        return std::any_of(tables.begin(), tables.end(), [&table](const MemTable* t) { return t == &table; });
    };
    switch (TipoServicioTabla(table)) {
    case ServiceKind::MantenimientosService: return holds(TablasLocalesMantenimientos);
    case ServiceKind::ConsultasService: return holds(TablasLocalesConsultas);
    case ServiceKind::ReportsService: return holds(TablasLocalesReports);
    default: return false;
    }
}

bool GrabaTabla(MemTable& table)
{
    // False covers both a refused save and one whose outcome is unknown; callers that must tell
    // them apart use GrabaTablaConResultado.
    return GrabaTablaConResultado(table) == ResultadoGrabacion::Grabada;
}

ResultadoGrabacion GrabaTablaConResultado(MemTable& table)
{
    MemTable::Bookmark position = rowPosition(table);
    try {
        table.post();
        // After an insert the position was null, so the row just posted becomes the one to return
        // to.
        if (!table.bookmarkValid(position))
            position = table.bookmark();
        // A table with nothing logged counts as saved and needs no adapter.
        if (table.hasChanges()) {
            dataset::TableAdapter* adapter = dataset::TableAdapter::of(table);
            if (!adapter)
                throw dataset::DatasetError(QStringLiteral("%1 has no remote data adapter").arg(table.objectName()));
            // Sent once: after a failure that may have come when the changes had left, the server
            // may have stored them, and a second send would find them stored.
            std::optional<TfClientDataModule::SinReenvio> unaVez;
            if (fClientDataModule)
                unaVez.emplace(*fClientDataModule);
            try {
                adapter->applyUpdates(table);
            } catch (const std::exception& e) {
                // A failure that came before the changes could leave is thrown on with its type
                // intact, so the outer handlers below choose the message.
                if (!TfClientDataModule::PeticionPudoLlegar(e))
                    throw;
                showError(u"Se ha perdido la conexión con el servidor después de enviarle los cambios: no se sabe si se "
                          u"han grabado.\nCompruébelos antes de volver a grabarlos."_s);
                // Leaves before clearChanges, so this function does not discard the log when the
                // outcome is unknown.
                return ResultadoGrabacion::Incierta;
            }
        }
        // Anything the adapter left in the log after a successful send is dropped, so that the
        // next save does not send it again.
        if (table.hasChanges())
            table.clearChanges();
        returnTo(table, position);
        return ResultadoGrabacion::Grabada;
    } catch (const EgoClaveDuplicada& e) {
        // The first matching handler wins, so the specific kinds must stay ahead of
        // core::Exception and std::exception. A duplicate key leaves the rows as they are, without
        // a refresh, so the user can correct the key.
        returnTo(table, position);
        showError(e.message());
    } catch (const EgoUpdateModificado& e) {
        showError(e.message());
        // The row on screen no longer matches the server's, so the table is loaded again.
        RefrescaTabla(table);
    } catch (const EgoDeleteNoExiste& e) {
        showError(e.message());
        RefrescaTabla(table);
    } catch (const EgoCampoRequerido& e) {
        // The window is noted before the message takes the focus. The QPointer turns null if that
        // window is destroyed while the message is open.
        const QPointer<QWidget> ventana = VentanaConFoco();
        showError(e.message());
        EnfocaCampoRequerido(ventana, e);
    } catch (const core::Exception& e) {
        showError(e.message());
    } catch (const std::exception& e) {
        showError(QString::fromLocal8Bit(e.what()));
    }
    return ResultadoGrabacion::Rechazada;
}

void CancelaTabla(MemTable& table)
{
    // The position is read before cancelling, while the state still tells whether a row is being
    // inserted. The row in progress is dropped first, then the logged changes.
    const MemTable::Bookmark position = rowPosition(table);
    table.cancel();
    table.cancelChanges();
    returnTo(table, position);
}

bool HayCambios(const dataset::ChangeLog& log)
{
    return !log.isEmpty();
}

QList<dataset::FieldValues> ValoresIniciales::filas(const MemTable& table)
{
    QList<dataset::FieldValues> out;
    if (!TablaConFila(table))
        return out;
    // Every row shown (the one being edited with its buffer) and a row being inserted last: moving
    // among the rows changes nothing.
    const int campos = table.fieldCount();
    // One extra place is reserved for a row being inserted: three shown rows and a new one give
    // four entries.
    out.reserve(table.recordCount() + 1);
    for (int r = 0; r < table.recordCount(); ++r) {
        dataset::FieldValues fila;
        fila.reserve(campos);
        for (int f = 0; f < campos; ++f)
            fila.append({table.field(f).name(), table.valueAt(r, f)});
        out.append(std::move(fila));
    }
    if (table.state() == MemTable::State::Insert)
        out.append(table.rowValues());
    return out;
}

void ValoresIniciales::captura(const QList<const MemTable*>& tables)
{
    m_filas.clear();
    for (const MemTable* t : tables)
        m_filas.append({t, filas(*t)});
}

void ValoresIniciales::capturaAlVolver(QObject* context, const QList<const MemTable*>& tables)
{
    olvida();
    // The zero timer runs the capture once control is back in the event loop. The generation is
    // read after olvida, and the capture is skipped if the number has changed by then. The
    // context's destruction cancels the call, so this object must live at least as long as the
    // context.
    QTimer::singleShot(0, context, [this, generacion = m_generacion, tables] {
        if (generacion == m_generacion)
            captura(tables);
    });
}

bool ValoresIniciales::cambiados() const
{
    // Takes the rows again and compares them with the captured ones, so a value changed and then
    // changed back does not count. Entries whose table pointer is null are skipped, and with
    // nothing captured the answer is false.
    return std::any_of(m_filas.begin(), m_filas.end(), [](const auto& f) { return f.first && filas(*f.first) != f.second; });
}

bool ConfirmaCancelarCambios(const ValoresIniciales& valores)
{
    // The question appears only when something differs; without differences the answer is true at
    // once.
    return !valores.cambiados() || MuestraMensaje(rsgConfirmacion, rsCancelarCambios, MB_ICONQUESTION, MB_YESNO) == IDYES;
}

void RefrescaTabla(MemTable& table)
{
    const dataset::FrozenControls frozen(table);
    QStringList keyNames;
    QList<core::Variant> keyValues;
    // The key must be read before the table closes; an empty table has none, and then no row is
    // looked for at the end.
    if (!table.isEmpty()) {
        for (int index : table.keyFieldIndexes()) {
            keyNames.append(table.field(index).name());
            keyValues.append(table.value(index));
        }
    }
    SincronizacionTablasLocales* sync = core::registered<SincronizacionTablasLocales*>();
    // The cache is used only for the ACTUAL database, for a table in the local lists, and while a
    // synchroniser is registered. Otherwise the table is closed and opened again through its own
    // fetcher.
    if (SesionActiva.BaseDatosActiva == QLatin1String("ACTUAL") && EsTablaLocal(table) && sync) {
        const bool filtered = table.isFiltered();
        table.setFiltered(false);
        table.close();
        // A failed synchronisation leaves the table closed; its filter flag comes back all the same.
        const auto flag = qScopeGuard([&table, filtered] {
            // Acts only when the table stayed closed; on the normal path the flag is set after the
            // synchronisation and the index rebuild.
            if (!table.isActive())
                table.setFiltered(filtered);
        });
        sync->SincronizaTablasLocales(table, TipoServicioTabla(table));
        // The postal-code indexes are built from these two tables, so new rows in either require a
        // rebuild.
        if (table.logicalName() == QLatin1String("CONS_POBLA") || table.logicalName() == QLatin1String("CONS_CALLES"))
            sync->PreparaIndicesCP();
        table.setFiltered(filtered);
    } else {
        table.close();
        table.open();
    }
    // Key names are joined with semicolons: keys A and B are looked up as "A;B". The result is not
    // checked, since the row may be gone after the reload.
    if (!keyNames.isEmpty())
        table.locate(keyNames.join(QLatin1Char(';')), keyValues);
}

void CopiaRegistroMaestroDetalle(MemTable& table, const QList<MemTable*>& detalles)
{
    // Read before append, which makes the new row the current one. The master copy gets no copied
    // keys and is left unposted for the user to complete.
    const dataset::FieldValues current = table.rowValues();
    table.append();
    copyRow(table, current, false);
    if (detalles.isEmpty())
        return;
    // The answer decides only whether the rows are copied; the details are emptied either way.
    const bool copyDetails = MuestraMensaje(rsgConfirmacion, rsCopiarTablasDetalle, MB_ICONQUESTION, MB_YESNO) == IDYES;
    for (MemTable* detail : detalles) {
        // The rows are taken out before the deletion so that they can be appended again below.
        const QList<dataset::FieldValues> rows = detail->extractRows();
        const dataset::FrozenControls frozen(*detail);
        detail->first();
        while (!detail->isEmpty())
            detail->deleteRecord();
        // None of these deletions, nor any other pending change of the detail, reaches the server.
        detail->clearChanges();
        if (!copyDetails)
            continue;
        // Appended after the log was cleared, so the copies are logged as new rows. They keep
        // their key values, unlike the master row.
        for (const dataset::FieldValues& row : rows) {
            detail->append();
            copyRow(*detail, row, true);
            detail->post();
        }
    }
}

TCampoValorArrayArray ExtraeRegistros(MemTable& table)
{
    // Each value travels with its field name, in the form that InsertaRegistros takes back.
    TCampoValorArrayArray out;
    for (const dataset::FieldValues& row : table.extractRows()) {
        TCampoValorArray values;
        values.reserve(row.size());
        for (const dataset::FieldValue& fv : row)
            values.append({fv.fieldName, fv.value});
        out.append(values);
    }
    return out;
}

void InsertaRegistros(MemTable& table, const TCampoValorArrayArray& registros, bool borrarAntes)
{
    QList<dataset::FieldValues> rows;
    rows.reserve(registros.size());
    for (const TCampoValorArray& registro : registros) {
        dataset::FieldValues row;
        row.reserve(registro.size());
        for (const TCampoValor& cv : registro)
            row.append({cv.fieldName, cv.value});
        rows.append(row);
    }
    table.insertRows(rows, borrarAntes);
}

namespace {

// The server's row as it stands: no posting checks, no field handlers, nothing logged.
template <class Escribe>
void graba(MemTable& table, bool anade, Escribe escribe)
{
    const bool registra = table.logChanges();
    MemTable::Handlers manejadores = table.takeHandlers();
    MemTable::FieldHandlerSet eventos = table.takeFieldChangeHandlers();
    table.setLogChanges(false);
    // Logging and both kinds of handlers come back on every way out, including an exception from
    // the write or the post. They are moved back and not copied, so this must run only once.
    const auto restaura = qScopeGuard([&] {
        table.setLogChanges(registra);
        table.setHandlers(std::move(manejadores));
        table.putBackFieldChangeHandlers(std::move(eventos));
    });
    if (anade)
        table.append();
    else
        table.edit();
    // The write runs between append or edit and post, so one call stores exactly one row.
    escribe();
    table.post();
}

void graba(MemTable& table, bool anade, const QStringList& campos, const QList<core::Variant>& valores)
{
    // Names and values are paired by position, so both lists must have the same length.
    Q_ASSERT(campos.size() == valores.size());
    graba(table, anade, [&] {
        for (qsizetype k = 0; k < campos.size(); ++k)
            table.setValue(campos[k], valores[k]);
    });
}

} // namespace

void EscribeSinRegistrar(MemTable& table, const QStringList& campos, const QList<core::Variant>& valores)
{
    // Edits the current row, so the caller must be on the row to change.
    graba(table, false, campos, valores);
}

void EscribeSinRegistrar(MemTable& table, std::span<const CampoEscrito> escritos)
{
    graba(table, false, [&] {
        // The values are held by pointer and must be non-null and alive until the call returns.
        for (const CampoEscrito& e : escritos)
            table.setValue(e.campo, *e.valor);
    });
}

void AnadeSinRegistrar(MemTable& table, const QStringList& campos, const QList<core::Variant>& valores)
{
    graba(table, true, campos, valores);
}

// Only logging is turned off here; the table's delete handlers still run, unlike in
// BorraFilaSinRegistrar.
void BorraSinRegistrar(MemTable& table)
{
    const bool registra = table.logChanges();
    table.setLogChanges(false);
    const auto restaura = qScopeGuard([&] { table.setLogChanges(registra); });
    const dataset::FrozenControls frozen(table);
    table.first();
    // Deleting the current row until none is left needs no next().
    while (!table.isEmpty())
        table.deleteRecord();
}

void VaciaTablaSinRegistrar(MemTable& table, const QStringList& parametros, bool sinAntesBorrar)
{
    if (!table.isActive())
        return;
    // A row in edit or insert is dropped before the deletion starts.
    table.cancel();
    const MemTable::TableHandler antesBorrar = table.beforeDelete();
    if (sinAntesBorrar)
        table.setBeforeDelete({});
    // The guard is set before the rows are deleted, so a failed deletion does not leave the table
    // without its handler.
    const auto restaura = qScopeGuard([&] {
        if (sinAntesBorrar)
            table.setBeforeDelete(antesBorrar);
    });
    BorraSinRegistrar(table);
    // The named parameters are left holding one space and not their last values.
    for (const QString& parametro : parametros)
        table.setParam(parametro, QStringLiteral(" "));
}

void BorraFilaSinRegistrar(MemTable& table)
{
    const bool registra = table.logChanges();
    // Table handlers are removed, so a before-delete handler such as CancelaAntesBorrar does not
    // run. Field change handlers stay in place, unlike in graba.
    MemTable::Handlers manejadores = table.takeHandlers();
    table.setLogChanges(false);
    const auto restaura = qScopeGuard([&] {
        table.setLogChanges(registra);
        table.setHandlers(std::move(manejadores));
    });
    table.deleteRecord();
}

void AsignaValorCopiado(MemTable& table, const QString& campo, const core::Variant& valor)
{
    const int i = table.fieldIndex(campo);
    // An empty value for a required field gives way to the field's default, if it has one: with a
    // default of 0, an empty value stores 0. If the field is not required, the empty value is
    // stored as it is.
    if (i >= 0 && valor.isEmpty() && table.field(i).isRequired() && !table.field(i).defaultValue().isUnassigned())
        table.setValue(i, table.field(i).defaultValue());
    else
        table.setValue(campo, valor);
}

void AsignaValoresCampos(MemTable& table, const QStringList& campos, const QList<core::Variant>& valores)
{
    Q_ASSERT(campos.size() == valores.size());
    const dataset::FrozenControls frozen(table);
    QList<int> indexes;
    QList<core::Variant> converted;
    for (qsizetype k = 0; k < campos.size(); ++k) {
        const dataset::Field& field = table.field(campos[k]);
        indexes.append(table.fieldIndex(field.name()));
        // Values are converted once to the field's form, so the comparison in the loop does not
        // see a difference that is only one of type.
        converted.append(field.convert(valores.value(k)));
    }
    table.first();
    while (!table.eof()) {
        bool differs = false;
        for (qsizetype k = 0; k < indexes.size() && !differs; ++k)
            differs = !(table.value(indexes[k]) == converted[k]);
        // Rows that already hold all the values are not edited, so they run no post handlers and
        // add nothing to the log. One difference is enough to write all the listed fields.
        if (differs) {
            table.edit();
            for (qsizetype k = 0; k < indexes.size(); ++k)
                table.setValue(indexes[k], converted[k]);
            table.post();
        }
        table.next();
    }
}

TCamposEventosArray GuardaEventosCampos(const MemTable& table)
{
    // The handlers stay active after this call, unlike with takeFieldChangeHandlers; the result is
    // meant for RestauraEventosCampos.
    return table.fieldChangeHandlers();
}

void RestauraEventosCampos(MemTable& table, const TCamposEventosArray& eventos)
{
    table.restoreFieldChangeHandlers(eventos);
}

bool TablaConFila(const MemTable& table)
{
    // A first row still being inserted counts, even though the table may report itself empty.
    return table.isActive() && (table.state() == MemTable::State::Insert || !table.isEmpty());
}

void AplicaFiltro(MemTable& table, const QString& filtro)
{
    // An identical filter that is already on is left alone, which avoids filtering the rows again.
    if (table.filter() == filtro && table.isFiltered())
        return;
    table.disableControls();
    // The text is changed while the filter is off, so the old and new conditions are not mixed.
    table.setFiltered(false);
    table.setFilter(filtro);
    table.setFiltered(true);
    table.enableControls();
}

void AbreTablaVacia(MemTable& table)
{
    if (table.isActive())
        table.close();
    dataset::TableFetcher* fetcher = table.fetcher();
    // Without a fetcher, opening asks the server for nothing. The guard puts the fetcher back even
    // if the opening fails.
    table.setFetcher(nullptr);
    const auto back = qScopeGuard([&table, fetcher] { table.setFetcher(fetcher); });
    table.open();
}

void CargaTablaDeStream(MemTable& table, const QByteArray& stream)
{
    dataset::TableStream(stream).loadOrOpenEmpty(table);
}

void CargaTablaDeFichero(MemTable& table, const QString& fichero, const QString& nombreLogico)
{
    QFile file(fichero);
    if (!file.open(QIODevice::ReadOnly))
        throw core::IoError(QStringLiteral("No se puede leer el fichero \"%1\"").arg(fichero));
    const dataset::TableStream stream(file);
    // An unreadable file is an error, but a readable one without this logical name gives an open,
    // empty table.
    if (stream.contains(nombreLogico))
        stream.load(table, nombreLogico);
    else
        AbreTablaVacia(table);
}

void AbreTablaParametros(MemTable& table, const QStringList& parametros, const QList<core::Variant>& valores)
{
    Q_ASSERT(parametros.size() == valores.size());
    // The parameters are set while the table is closed, so that the opening fetches with the new
    // values.
    table.close();
    for (qsizetype i = 0; i < parametros.size(); ++i)
        table.setParam(parametros[i], valores.value(i));
    table.open();
}

void RefrescaTablon()
{
    if (!fClientDataModule)
        return;
    // The pointer is set again on each call, because the queries module may have been created or
    // destroyed since; it becomes null when there is no such module.
    fClientDataModule->tbTablonAnun = fcdmConsultas ? &fcdmConsultas->tbTablonAnun : nullptr;
    if (fClientDataModule->tbTablonAnun)
        RefrescaTabla(*fClientDataModule->tbTablonAnun);
}

ControlesSuspendidos::ControlesSuspendidos(const QList<MemTable*>& tablas)
{
    for (MemTable* t : tablas)
        if (!t->controlsDisabled()) {
            t->disableControls();
            m_tablas.append(t);
        }
}

ControlesSuspendidos::~ControlesSuspendidos()
{
    // The tables are held by plain pointer and must outlive this object.
    for (MemTable* t : m_tablas)
        t->enableControls();
}
