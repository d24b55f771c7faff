#pragma once

#include "data/ServiceKind.h"
#include "base/appGlobales.h"
#include "platform/core/Variant.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <span>

namespace dataset {
class ChangeLog;
}

// The data operations every form uses on the memory tables of the data modules.

// The cached tables of each service, set by the main window at login.
inline QList<dataset::MemTable*> TablasLocalesMantenimientos;
inline QList<dataset::MemTable*> TablasLocalesConsultas;
inline QList<dataset::MemTable*> TablasLocalesReports;

using TCamposEventos = dataset::MemTable::FieldHandlerEntry;
using TCamposEventosArray = QList<TCamposEventos>;

ServiceKind TipoServicioTabla(const dataset::MemTable& table);
// In the cached-tables list of its service (maintenance, lookups and reports only).
bool EsTablaLocal(const dataset::MemTable& table);

// Posts an edit in progress and applies the change log through the table's adapter; true when the
// changes reached the server. A failure is shown under "Error" and answers false with the changes
// kept: a duplicate key first goes back to the row, a row gone on the server refreshes the table
// after the message. Only errors of that refresh escape. The changes leave the channel once: when
// the answer is lost after they left, the clerk is told that their outcome is unknown.
bool GrabaTabla(dataset::MemTable& table);
// GrabaTabla telling a refusal from a lost answer, after which the server may hold the changes.
enum class ResultadoGrabacion { Grabada, Rechazada, Incierta };
ResultadoGrabacion GrabaTablaConResultado(dataset::MemTable& table);
// Cancels an edit in progress and every logged change, staying on the row when it still exists.
void CancelaTabla(dataset::MemTable& table);
bool HayCambios(const dataset::ChangeLog& log);
// The rows of some tables when an entry starts, to tell at its cancel whether the user changed
// anything since.
class ValoresIniciales {
public:
    void captura(const QList<const dataset::MemTable*>& tables);
    // Captures once the event loop runs again, so that what the code that starts the entry still
    // writes counts as its start; the context (the window) outlives the wait.
    void capturaAlVolver(QObject* context, const QList<const dataset::MemTable*>& tables);
    void olvida()
    {
        ++m_generacion;
        m_filas.clear();
    }
    // A captured table's rows differ from its rows then (a row added, removed or changed).
    bool cambiados() const;

private:
    static QList<dataset::FieldValues> filas(const dataset::MemTable& table);
    QList<std::pair<QPointer<const dataset::MemTable>, QList<dataset::FieldValues>>> m_filas;
    int m_generacion = 0;
};
// True when nothing changed since the capture or the user answers Yes to the base edit form's
// question "Se van a cancelar los cambios realizados. ¿Desea continuar?".
bool ConfirmaCancelarCambios(const ValoresIniciales& valores);
// Reloads the table (a cached one of the current database through the local cache, any other from
// the server) and goes back to the row with the same primary key. Errors escape.
void RefrescaTabla(dataset::MemTable& table);
// Remembers the lookups module's bulletin board in the client data module and, when there is one,
// refreshes it.
void RefrescaTablon();
// Appends a copy of the current row (keys keep the new row's defaults, the creator columns are the
// current login's) and leaves it in insert state. With detail tables, asks whether to copy them:
// their rows leave the tables without reaching the server, and on Yes come back as new rows.
void CopiaRegistroMaestroDetalle(dataset::MemTable& table, const QList<dataset::MemTable*>& detalles);

// Every shown row from the first; the cursor ends past the last.
TCampoValorArrayArray ExtraeRegistros(dataset::MemTable& table);
void InsertaRegistros(dataset::MemTable& table, const TCampoValorArrayArray& registros, bool borrarAntes);
// Writes the values the server stored into the current row: edited and posted with change logging,
// the table's handlers and its field handlers off, so that no check refuses the server's row and no
// later apply sends them again; all is back as it was afterwards.
void EscribeSinRegistrar(dataset::MemTable& table, const QStringList& campos, const QList<core::Variant>& valores);
// The same by field position: each value is the field's own, read where it lies.
struct CampoEscrito {
    int campo;
    const core::Variant* valor;
};
void EscribeSinRegistrar(dataset::MemTable& table, std::span<const CampoEscrito> escritos);
// The same for a row the server added: appended with those values, then posted.
void AnadeSinRegistrar(dataset::MemTable& table, const QStringList& campos, const QList<core::Variant>& valores);
// Deletes every shown row with change logging off: the rows leave the table without reaching the
// server.
void BorraSinRegistrar(dataset::MemTable& table);
// Empties an open table as a form clears its tables: change logging off, every row deleted (a row
// being inserted is dropped without its posting checks), logging on again, and each key parameter
// set to a single blank; nothing reaches the server and a closed table is left alone. With
// sinAntesBorrar the table's before-delete handler does not see these rows.
void VaciaTablaSinRegistrar(dataset::MemTable& table, const QStringList& parametros, bool sinAntesBorrar = false);
// Deletes the current row as the server already did: change logging and the table's handlers off,
// so that nothing is logged and no before-delete rule takes it for a user's deletion.
void BorraFilaSinRegistrar(dataset::MemTable& table);
// Writes a value copied from another row into the current row: a null into a required field that
// has a default (a flag) takes the default, so that a source that never set the value gives the row
// it would have had without the copy.
void AsignaValorCopiado(dataset::MemTable& table, const QString& campo, const core::Variant& valor);
// Edits and posts every row where one of the fields differs from its value.
void AsignaValoresCampos(dataset::MemTable& table, const QStringList& campos, const QList<core::Variant>& valores);
TCamposEventosArray GuardaEventosCampos(const dataset::MemTable& table);
void RestauraEventosCampos(dataset::MemTable& table, const TCamposEventosArray& eventos);
// Closes the table when open and opens it empty, without asking its fetcher for rows.
void AbreTablaVacia(dataset::MemTable& table);
// The table is open with a current row: a row being inserted counts, though the table's row
// count leaves it out until it is posted.
bool TablaConFila(const dataset::MemTable& table);
// The table shows only the rows of the filter, its controls quiet while it changes; nothing
// happens when it shows them already (a detail following its master's row).
void AplicaFiltro(dataset::MemTable& table, const QString& filtro);
// Loads the table of the table's logical name from a table stream, or opens it empty when the
// stream has none.
void CargaTablaDeStream(dataset::MemTable& table, const QByteArray& stream);
// Loads the table of that logical name from a local table file (the format of the cached tables'
// files), or opens it empty when the file holds none; core::IoError when the file cannot be read,
// core::FormatError when it is no such file. The table is unchanged on a failure.
void CargaTablaDeFichero(dataset::MemTable& table, const QString& fichero, const QString& nombreLogico);
// Suspends the controls of the tables not suspended already while it lives (a load of several
// tables in one request), and resumes them when it ends.
class ControlesSuspendidos {
public:
    explicit ControlesSuspendidos(const QList<dataset::MemTable*>& tablas);
    ~ControlesSuspendidos();
    ControlesSuspendidos(const ControlesSuspendidos&) = delete;
    ControlesSuspendidos& operator=(const ControlesSuspendidos&) = delete;

private:
    QList<dataset::MemTable*> m_tablas;
};
// Closes the table, sets the named fetch parameters in order and opens it (a new fetch).
void AbreTablaParametros(dataset::MemTable& table, const QStringList& parametros, const QList<core::Variant>& valores);
