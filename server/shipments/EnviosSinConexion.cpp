#include "server/shipments/EnviosSinConexion.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "server/ProgresoProceso.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/SqliteStatement.h"
#include "server/TableCatalog.h"

#include <QtCore/QUuid>

#include <algorithm>
#include <chrono>
#include <optional>

namespace server {


namespace {

// The shipment save's procedure, whose checks and columns the offline upload shares.
const QString grabaEnvio = QStringLiteral("PA_GRABA_ENVIO");
const QString fuenteEnvios = QStringLiteral("tbEnvios.");

// The inputs of the shipment save, in its order, null but for the session's own saving party and
// a new shipment's flags.
QList<core::Variant> entradasAlta(const Procedures::Declaration& guardado, const Session& session)
{
    QList<core::Variant> entradas(guardado.inputs.size(), core::Variant::null());
    const auto pon = [&](const char* nombre, const core::Variant& valor) {
        const int k = guardado.inputIndex(nombre);
        if (k >= 0)
            entradas[k] = valor;
    };
    const bool usuario = !session.codUsuario.isEmpty();
    pon("vCodUsuGraba", session.codUsuario);
    pon("vCodCliGraba", session.codCliente);
    pon("vCodCliDepGraba", session.codDepartamento);
    pon("vCodAgeGraba", usuario ? QString() : session.codAgencia);
    pon("bInsert", true);
    pon("bProvisional", false);
    return entradas;
}

// The delta of the stored shipments: the columns the save takes from the file's rows (with the
// row's field and its input in columnas), then the server's.
dataset::Delta plantillaEnvios(const dataset::MemTable& filas, const TableDef& envios, const Procedures::Declaration& guardado,
                               QList<std::pair<int, int>>& columnas)
{
    // The columns the shipment save takes from the client, each with its input; the creator, the
    // validation and the server's columns are the server's, as the save writes them.
    const QStringList servidor{QStringLiteral("I_BUL"), QStringLiteral("V_TIPO_ENV"), QStringLiteral("B_VALIDADO"),
                               QStringLiteral("D_FEC_HORA_ALTA"), QStringLiteral("V_COD_USU_ALTA"), QStringLiteral("V_COD_AGE_ALTA"),
                               QStringLiteral("V_COD_CLI_ALTA"), QStringLiteral("V_COD_CLI_DEP_ALTA")};
    dataset::Delta plantilla;
    plantilla.tableName = envios.name;
    for (const Procedures::Parameter& p : guardado.inputs) {
        if (!p.source.startsWith(fuenteEnvios))
            continue;
        const int f = filas.isActive() ? filas.fieldIndex(p.source.mid(fuenteEnvios.size())) : -1;
        const int c = envios.columnIndex(p.source.mid(fuenteEnvios.size()));
        if (f < 0 || c < 0 || !filas.field(f).isStored() || servidor.contains(envios.columns[c].name, Qt::CaseInsensitive))
            continue;
        plantilla.fields.append(dataset::Field(envios.columns[c].name, envios.columns[c].type, envios.columns[c].size));
        columnas.append({f, guardado.inputIndex(p.name.toUtf8())});
    }
    for (const QString& nombre : servidor) {
        const ColumnDef& c = envios.columns[envios.columnIndex(nombre)];
        plantilla.fields.append(dataset::Field(c.name, c.type, c.size));
    }
    return plantilla;
}

// The delta of the refused rows: the row's stored columns the table has (their fields in
// camposNoImp), then the code and the importing session's.
dataset::Delta plantillaNoImportados(const dataset::MemTable& filas, const TableDef& noImp, QList<int>& camposNoImp)
{
    dataset::Delta plantillaNoImp;
    plantillaNoImp.tableName = noImp.name;
    for (int f = 0; filas.isActive() && f < filas.fields().size(); ++f) {
        const int c = noImp.columnIndex(filas.field(f).name());
        if (!filas.field(f).isStored() || c < 0 || noImp.columns[c].name == u"I_ID")
            continue;
        plantillaNoImp.fields.append(dataset::Field(noImp.columns[c].name, noImp.columns[c].type, noImp.columns[c].size));
        camposNoImp.append(f);
    }
    for (const char* nombre : {"I_COD_ERROR", "V_COD_USU_IMP", "V_COD_AGE_IMP", "V_COD_CLI_IMP", "V_COD_CLI_DEP_IMP"}) {
        const ColumnDef& c = noImp.columns[noImp.columnIndex(QString::fromLatin1(nombre))];
        plantillaNoImp.fields.append(dataset::Field(c.name, c.type, c.size));
    }
    return plantillaNoImp;
}

} // namespace

void EnviosSinConexion::GrabaEnviosSC(const std::optional<QByteArray>& bEnvios, const QString& strId)
{
    constexpr int procesoEnviosLocales = 3;
    dataset::MemTable filas;
    if (bEnvios && !bEnvios->isEmpty()) {
        const dataset::TableStream stream(*bEnvios);
        if (!stream.names().isEmpty())
            stream.load(filas, stream.names().first());
    }
    const Session session = m_context.currentSession();
    const TableDef& envios = m_context.db.catalog().table(QStringLiteral("ENVIOS"));
    const Procedures::Declaration* guardado = m_context.procedures.find(grabaEnvio);
    if (!guardado)
        throw ServerError(QStringLiteral("The shipment procedure is missing"));
    QList<std::pair<int, int>> columnas; // the row's field and its input
    const dataset::Delta plantilla = plantillaEnvios(filas, envios, *guardado, columnas);
    const auto texto = [](const QString& valor) { return valor.isEmpty() ? core::Variant::null() : core::Variant(valor); };
    const bool usuario = !session.codUsuario.isEmpty();
    const QList<core::Variant> alta = entradasAlta(*guardado, session);
    const int pais = guardado->inputIndex("vCodPais");
    const int documentos = guardado->inputIndex("iDoc");
    const int paquetes = guardado->inputIndex("iPaq");
    const auto entrada = [](const QList<core::Variant>& entradas, int k) { return k < 0 ? core::Variant::null() : entradas[k]; };

    // The inputs of every row: each row sets the same ones, and the validation takes a shared copy.
    QList<core::Variant> entradas = alta;

    // A refused row is kept for the client among the shipments not imported of its kind of session,
    // with its code: the procedure's, 12 a note another shipment holds, 3 a row the rights refuse.
    const TableDef& noImp = m_context.db.catalog().table(usuario ? QStringLiteral("ENVIOS_NO_IMP") : QStringLiteral("ENVIOS_NO_IMP_CLI_DEP"));
    QList<int> camposNoImp; // the row's field of each of the record's columns
    const dataset::Delta plantillaNoImp = plantillaNoImportados(filas, noImp, camposNoImp);
    const int campoCargo = filas.isActive() ? filas.fieldIndex(QStringLiteral("V_COD_AGE_CARGO")) : -1;
    const int campoOri = filas.isActive() ? filas.fieldIndex(QStringLiteral("V_COD_AGE_ORI")) : -1;
    const int campoAlbaran = filas.isActive() ? filas.fieldIndex(QStringLiteral("V_ALBARAN")) : -1;
    const auto clave = [&](int r, int f) { return f < 0 ? QString() : filas.valueAt(r, f).toString(); };
    // The same shipment stored by an earlier send of the file is no refusal.
    const auto yaGuardado = [&](int r) {
        const Database::KeptWrite mismo = m_context.db.keptWrite(
            QStringLiteral("SELECT 1 FROM \"ENVIOS\" WHERE V_COD_AGE_CARGO = ?1 AND V_COD_AGE_ORI = ?2 AND V_ALBARAN = ?3"));
        mismo->bind(1, clave(r, campoCargo));
        mismo->bind(2, clave(r, campoOri));
        mismo->bind(3, clave(r, campoAlbaran));
        return mismo->step();
    };
    const auto rechaza = [&](dataset::Delta& delta, int r, int codigo) {
        dataset::DeltaChange change;
        change.id = delta.changes.size() + 1;
        change.type = dataset::ChangeType::Insert;
        for (int f : std::as_const(camposNoImp))
            change.newValues.append(filas.valueAt(r, f));
        change.newValues << codigo << texto(session.codUsuario) << texto(session.codAgencia) << texto(session.codCliente)
                         << texto(session.codDepartamento);
        delta.changes.append(std::move(change));
    };

    const int total = filas.isActive() ? filas.recordCount() : 0;
    int grabados = 0;
    const QString sesion = SesionProgreso(session.clientId);
    AnotaProgreso(m_context, sesion, procesoEnviosLocales, 0, 0);
    try {
        // The rows of a percent are stored at one instant, in one delta whose changes fail alone:
        // a refused or repeated shipment is left out.
        struct Porcion {
            int fin = 0;
            dataset::Delta delta;
            dataset::Delta rechazados;
            QList<int> filaDe; // the file's row of each change
        };
        const int porTramo = std::max(1, total / 100);
        // Every row is checked first, as the shipment save checks its inputs, on the reader and
        // outside the write turn, which then only writes; a row repeating an earlier one of the
        // file meets it as it is written. The checks read one snapshot.
        QList<Porcion> porciones;
        porciones.reserve(total / porTramo + 1);
        std::optional<Database::ReadSnapshot> instantanea(std::in_place, m_context.db);
        for (int inicio = 0; inicio < total; inicio += porTramo) {
            Porcion& porcion = porciones.emplaceBack();
            porcion.fin = std::min(total, inicio + porTramo);
            const core::DateTime instante = core::DateTime::now();
            porcion.delta = plantilla;
            porcion.delta.changes.reserve(porcion.fin - inicio);
            porcion.rechazados = plantillaNoImp;
            for (int r = inicio; r < porcion.fin; ++r) {
                dataset::DeltaChange change;
                change.id = r + 1;
                change.type = dataset::ChangeType::Insert;
                change.newValues.reserve(plantilla.fields.size());
                for (const auto& [f, k] : std::as_const(columnas)) {
                    const core::Variant valor = filas.valueAt(r, f);
                    entradas[k] = valor;
                    change.newValues.append(valor);
                }
                const QString codPais = entrada(entradas, pais).toString().trimmed();
                const int bultos = entrada(entradas, documentos).toInt() + entrada(entradas, paquetes).toInt();
                const Procedures::Verdict veredicto = m_context.procedures.validate(*guardado, m_context.db, entradas);
                if (!veredicto.refusal.isEmpty() || veredicto.code != 0) {
                    if (!yaGuardado(r))
                        rechaza(porcion.rechazados, r, veredicto.code != 0 ? int(veredicto.code) : -1);
                    continue;
                }
                change.newValues << bultos
                                 << QString(codPais.isEmpty() || codPais == u"ES" ? QStringLiteral("N") : QStringLiteral("I")) << false
                                 << instante << texto(session.codUsuario) << (usuario ? core::Variant::null() : texto(session.codAgencia))
                                 << texto(session.codCliente) << texto(session.codDepartamento);
                porcion.delta.changes.append(std::move(change));
                porcion.filaDe.append(r);
            }
        }
        instantanea.reset();
        // The progress is noted at each percent of the rows; the transaction commits at a percent
        // once it has held the database for tramoVisible, so that a poll sees a long upload's
        // progress and the other sessions' saves take their turn, and a short upload commits once.
        constexpr auto tramoVisible = std::chrono::milliseconds(50);
        std::optional<Database::Savepoint> tramo;
        std::chrono::steady_clock::time_point desde;
        for (Porcion& porcion : porciones) {
            if (!tramo) {
                tramo.emplace(m_context.db);
                desde = std::chrono::steady_clock::now();
            }
            const QList<dataset::ChangeResult> resultados = m_context.tables.apply(porcion.delta, TableAccess::Refusal::EachAlone);
            for (int k = 0; k < resultados.size(); ++k) {
                if (resultados[k].status == dataset::ChangeStatus::Resolved) {
                    ++grabados;
                    continue;
                }
                const int r = porcion.filaDe[k];
                if (yaGuardado(r))
                    continue;
                const Database::KeptWrite nota =
                    m_context.db.keptWrite(QStringLiteral("SELECT 1 FROM srv_albaranes WHERE cargo = ?1 AND albaran = ?2"));
                nota->bind(1, clave(r, campoCargo));
                nota->bind(2, clave(r, campoAlbaran));
                rechaza(porcion.rechazados, r, nota->step() ? 12 : 3);
            }
            if (!porcion.rechazados.changes.isEmpty())
                m_context.tables.apply(porcion.rechazados, TableAccess::Refusal::EachAlone);
            const int fin = porcion.fin;
            porcion = Porcion(); // its rows are written
            AnotaProgreso(m_context, sesion, procesoEnviosLocales, 0, int(qint64(fin) * 100 / total));
            if (fin == total || std::chrono::steady_clock::now() - desde >= tramoVisible) {
                tramo->commit();
                tramo.reset();
            }
        }
    } catch (const std::exception&) {
        TerminaProgreso(m_context, sesion, procesoEnviosLocales);
        throw;
    }
    TerminaProgreso(m_context, sesion, procesoEnviosLocales);
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(),
                            QStringList{strId, QString::number(total), QString::number(grabados)}.join(u';'));
}

} // namespace server
