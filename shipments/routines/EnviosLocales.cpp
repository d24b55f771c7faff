/*
 * Loads the shipments kept in a local file, uploads them through a worker thread and then cuts the
 * file down to what the server refused. GrabaEnviosLocales drives it: it fills the shared table
 * from the file, runs the worker under the progress window, closes that window and branches on the
 * worker's final state. Only the state Grabado reaches ConservaRechazados, which rewrites or
 * deletes the file; the other states close the table and leave the file as it is. The worker reads
 * the same table the routines here open, close and trim, so none of them may touch it before the
 * wait has ended.
 */
#include "shipments/routines/EnviosLocales.h"

#include "data/AlmacenTablasLocales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/DirectorioUsuario.h"
#include "base/MessageFormat.h"
#include "base/FicherosLocales.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/TfProcesando.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "shipments/routines/EnviosLocalesStrs.h"
#include "shipments/routines/THiloGrabaEnviosSC.h"
#include "shipments/routines/TextosErrorEnvio.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>

#include <memory>

namespace {

// The process under which the server reports the upload's progress.
constexpr int ProcesoEnviosLocales = 3;

dataset::MemTable& tabla()
{
    return fcdmMantenimientos->tbEnviosLocal;
}

// An exception_ptr can only be examined by rethrowing it. An exception of neither known kind gives
// an empty text, and GrabaEnviosLocales then shows its general error line alone.
QString textoDe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const core::Exception& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QString();
    }
}

// Runs the upload worker on the table and follows its progress until it ends.
std::unique_ptr<THiloGrabaEnviosSC> GrabaEnviosLocalesHilo()
{
    auto hilo = std::make_unique<THiloGrabaEnviosSC>(*fClientDataModule->Message, takeSessionSnapshot());
    // The table and the login identifier are set before start(), since the worker may read them as
    // soon as its thread runs.
    hilo->TablaEnvios = &tabla();
    hilo->IdLogin = fClientDataModule->IdentificadorLogin();
    hilo->start();
    EsperaHilo(*hilo, [&hilo] {
        // Progress is asked for by session, so there is nothing to query until the worker has a
        // session identifier, nor once it has finished.
        const QString sesion = hilo->IdSesion();
        if (hilo->Terminado || sesion.isEmpty())
            return;
        int idMensaje = -1;
        int progreso = 0;
        ConsultaProgresoProceso(fcdmMantenimientos->rcRemoteCommand, sesion, ProcesoEnviosLocales, idMensaje, progreso);
        // A message identifier still at -1 means the query brought no message; the bar and its
        // text then stay as they were.
        if (idMensaje != -1)
            PosicionProgreso1(progreso, MensajeProceso(idMensaje));
    });
    return hilo;
}

QString claveEnvio(const dataset::MemTable& t, int fila)
{
    // The bar after each part keeps different keys apart: "12" and "3" give "12|3|", while "1" and
    // "23" give "1|23|". Both the local table and the table of refusals must have the three
    // columns.
    QString clave;
    for (const char* campo : {"V_COD_AGE_CARGO", "V_COD_AGE_ORI", "V_ALBARAN"})
        clave += t.valueAt(fila, t.fieldIndex(QString::fromLatin1(campo))).toString() + u'|';
    return clave;
}

// The codes of the shipments of the upload that the server refused, by key: it kept them among the
// shipments not imported of the session's kind, noted with the session as importer. Their records
// are deleted once read; the local file keeps the rows.
QHash<QString, int> LeeRechazados(const QSet<QString>& claves)
{
    dataset::MemTable& t = SesionActiva.TipoLogin == LoginKind::Branch ? fcdmMantenimientos->tbEnviosNoImp : fcdmMantenimientos->tbEnviosNoImpCliDep;
    if (t.isActive())
        t.close();
    RefrescaTabla(t);
    // Closes the table on every way out from here on, including an exception from GrabaTabla.
    const auto cierra = qScopeGuard([&t] { t.close(); });
    const QStringList importador{SesionActiva.CodUsuario, SesionActiva.CodAgencia, SesionActiva.CodCliente, SesionActiva.CodDepartamento};
    // Matched with importador by position, so both lists must keep the same order and length.
    const QStringList columnas{QStringLiteral("V_COD_USU_IMP"), QStringLiteral("V_COD_AGE_IMP"), QStringLiteral("V_COD_CLI_IMP"),
                               QStringLiteral("V_COD_CLI_DEP_IMP")};
    QHash<QString, int> rechazados;
    // Goes from the last row to the first because a deletion moves the later rows up: once row 3
    // is deleted, the old row 4 takes its place, and it has already been checked.
    for (int i = t.recordCount() - 1; i >= 0; --i) {
        const QString clave = claveEnvio(t, i);
        bool suyo = claves.contains(clave);
        for (qsizetype c = 0; suyo && c < columnas.size(); ++c)
            suyo = t.valueAt(i, t.fieldIndex(columnas[c])).toString() == importador[c];
        if (!suyo)
            continue;
        // insert replaces an earlier entry, so of several records with the same key the one
        // nearest the start of the table gives the code.
        rechazados.insert(clave, t.valueAt(i, t.fieldIndex(QStringLiteral("I_COD_ERROR"))).toInt());
        // Record numbers start at 1 and valueAt rows at 0, so row 0 is record 1.
        t.setRecNo(i + 1);
        t.deleteRecord();
    }
    if (!rechazados.isEmpty())
        GrabaTabla(t);
    return rechazados;
}

// After the upload: the refused shipments alone stay in the file, which goes once none is left,
// and the user is told how many were stored and why the others were not.
void ConservaRechazados()
{
    dataset::MemTable& t = tabla();
    // The keys are gathered before the server's list is read, so that refusals of shipments
    // outside this upload are neither counted nor deleted.
    QSet<QString> claves;
    for (int i = 0; i < t.recordCount(); ++i)
        claves.insert(claveEnvio(t, i));
    const QHash<QString, int> rechazados = LeeRechazados(claves);
    if (rechazados.isEmpty()) {
        BorraEnviosLocales();
        return;
    }
    // Taken before the deletions, which lower recordCount. With 10 rows of which 3 were refused, 3
    // remain and the message reports 10 - 3 = 7 as stored.
    const int total = t.recordCount();
    // A QMap iterates in ascending key order, so the reasons are listed by code.
    QMap<int, int> porCodigo;
    for (int i = t.recordCount() - 1; i >= 0; --i) {
        const auto r = rechazados.constFind(claveEnvio(t, i));
        if (r != rechazados.cend()) {
            ++porCodigo[*r];
            continue;
        }
        t.setRecNo(i + 1);
        t.deleteRecord();
    }
    const int conservados = t.recordCount();
    // The file is written while the table is still open and holds the refused rows alone; closing
    // first would leave nothing to save.
    dataset::TableStream::saveFile(t, FicheroEnviosLocales());
    t.close();
    QStringList lineas{formatMessage(rsEnviosLocalesRechazados.text(), {QString::number(total - conservados), QString::number(conservados)})};
    // One line for each code, with its number of rows. A negative code, or one without a text, is
    // shown by its number.
    for (auto it = porCodigo.cbegin(); it != porCodigo.cend(); ++it) {
        const QString motivo = TextoErrorImportacion(it.key());
        lineas.append(formatMessage(rsEnviosLocalesMotivo.text(),
                                    {QString::number(it.value()),
                                     it.key() < 0 || motivo.isEmpty() ? formatMessage(rsEnviosLocalesSinMotivo.text(), {QString::number(it.key())})
                                                                      : motivo}));
    }
    MuestraMensaje(rsgInformacion, lineas.join(u'\n'), MB_ICONINFORMATION, MB_OK);
}

} // namespace

QString FicheroEnviosLocales()
{
    return AlmacenTablasLocales::FicheroTabla(DirectorioUsuario(QStringLiteral("data")), tabla());
}

void CargaEnviosLocales()
{
    const QString fichero = FicheroEnviosLocales();
    dataset::MemTable& t = tabla();
    if (t.isActive())
        t.close();
    if (!QFile::exists(fichero)) {
        AbreTablaVacia(t);
        return;
    }
    // The field events are put aside before the load and restored by the guard, whether the file
    // was read or the table had to be opened empty.
    const TCamposEventosArray eventos = GuardaEventosCampos(t);
    const auto restaura = qScopeGuard([&t, &eventos] { RestauraEventosCampos(t, eventos); });
    // A file that cannot be read is set aside whole, never deleted: it may hold shipments.
    if (!LeeFicheroLocal(fichero, [&] { dataset::TableStream::loadFile(t, fichero); }, TipoFicheroLocal::EnviosLocales)) {
        // A failed read may leave the table open, so it is closed before it is opened empty.
        if (t.isActive())
            t.close();
        AbreTablaVacia(t);
    }
}

void BorraEnviosLocales()
{
    dataset::MemTable& t = tabla();
    if (t.isActive())
        t.close();
    const QString fichero = FicheroEnviosLocales();
    if (QFile::exists(fichero))
        QFile::remove(fichero);
}

void GrabaEnviosLocales()
{
    // The rows always come afresh from the file. When it has none, the routine ends before any
    // window or worker is created, with the table left open and empty.
    CargaEnviosLocales();
    if (tabla().isEmpty())
        return;
    MuestraProcesando(rsTituloEnviosLocales.text(), 100, rsGrabandoEnviosLocales.text(), false, 0, QString(), false);
    PosicionProgreso1(0, rsGrabandoEnviosLocales.text());
    std::unique_ptr<THiloGrabaEnviosSC> hilo;
    // The progress window has to be closed before an exception leaves, and below before any
    // message is shown.
    try {
        hilo = GrabaEnviosLocalesHilo();
    } catch (...) {
        CierraProcesando();
        throw;
    }
    CierraProcesando();
    switch (hilo->Estado.load()) {
    case THiloGrabaEnviosSC::Resultado::Grabado:
        ConservaRechazados();
        return;
    case THiloGrabaEnviosSC::Resultado::CambioVersion:
        // Closed before the rethrow, since nothing after it runs; the caller receives the worker's
        // own exception.
        tabla().close();
        std::rethrow_exception(hilo->Error());
    case THiloGrabaEnviosSC::Resultado::SinLogin:
        tabla().close();
        MuestraMensaje(rsgInformacion, rsEnviosLocalesSinLogin.text(), MB_ICONINFORMATION, MB_OK);
        return;
    // A worker whose state is still Pendiente after the wait is treated as a failure.
    case THiloGrabaEnviosSC::Resultado::Pendiente:
    case THiloGrabaEnviosSC::Resultado::Fallo:
        break;
    }
    tabla().close();
    const QString motivo = textoDe(hilo->Error());
    MuestraMensaje(rsgError, rsErrorEnviosLocales.text() + (motivo.isEmpty() ? QString() : u'\n' + motivo), MB_ICONINFORMATION, MB_OK);
}
