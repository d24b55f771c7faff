/*
 * Downloads a ZIP of delivery receipts on a worker thread and leaves it in a folder only when it
 * has arrived whole. run wraps Descarga and turns exceptions into stored results; Descarga
 * connects, asks the server for the ZIP and passes its path and name to DescargaFracciones, which
 * fetches it piece by piece. Progress crosses threads through atomics and a mutex-guarded name,
 * while the plain result fields are to be read only after Terminado is true.
 */
#include "invoicing/reports/THiloDescargaComprobantes.h"

#include "base/AppCom.h"
#include "data/LoginSilencioso.h"
#include "platform/core/DateTime.h"
#include "platform/remoting/HttpChannel.h"
#include "platform/remoting/StringArray.h"
#include "service/CoMantenimientosService.h"
#include "service/IMantenimientosService.h"

#include <QtCore/QDir>
#include <QtCore/QSaveFile>
#include <QtCore/QUuid>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

QString FicheroComprobantes(const QString& directorio)
{
    return QDir(directorio).filePath(u"COMPROBANTES_"_s + QUuid::createUuid().toString(QUuid::WithoutBraces) + u".zip"_s);
}

THiloDescargaComprobantes::THiloDescargaComprobantes(const remoting::BinMessage& principal, TSesion sesion)
    : m_principal(principal), m_sesion(std::move(sesion))
{
}

QString THiloDescargaComprobantes::NomZIPServidor() const
{
    // The worker may be assigning the string while another thread reads it, so the copy is made
    // under the lock.
    std::lock_guard lock(m_mutex);
    return m_nomZIPServidor;
}

QString THiloDescargaComprobantes::MensajeResultado() const
{
    const QString error = u"Se ha producido un error durante el proceso"_s;
    // A failure before the server answered is not an empty range.
    if (Error || CambioVersion)
        return error;
    if (!HayComprobantes)
        return u"No hay ningún comprobante disponible para el rango de fecha indicado"_s;
    // Fichero is filled only after the commit, so a full byte count with a failed commit still
    // reports the error.
    const bool completo = FraccionCorrecta && UltimaFraccion && TamannoDescargado == TamannoZIP && !Fichero.isEmpty();
    return completo ? u"Proceso finalizado"_s : error;
}

void THiloDescargaComprobantes::run()
{
    try {
        Descarga();
    } catch (const EgoCambioVersion&) {
        // Must come before the catch-all, which would otherwise record the version change as an
        // ordinary error.
        CambioVersion = true;
    } catch (...) {
        // The top of the worker: the outcome says the download failed.
        Error = std::current_exception();
    }
    // Stored last and atomically, so a thread that sees it true also sees the plain fields written
    // before it.
    Terminado = true;
}

void THiloDescargaComprobantes::Descarga()
{
    // Only the session's own kind logs in: a branch user has no receipts to fetch.
    if (m_sesion.TipoLogin != LoginKind::Customer && m_sesion.TipoLogin != LoginKind::Department)
        return;
    const std::optional<ConexionHilo> conexion = ConectaHilo(false, m_principal, m_sesion);
    if (!conexion)
        return;
    const std::shared_ptr<IMantenimientosService> servicio = CoMantenimientosService::Create(conexion->mensaje, conexion->canal);
    QString ruta;
    QString nombre;
    qint64 tamanno = 0;
    std::optional<remoting::StringArray> temporales;
    bool hay = false;
    servicio->DescargaComprobantes(core::DateTime::fromDate(FechaIni), core::DateTime::fromDate(FechaFin), ruta, nombre, tamanno,
                                   temporales, hay);
    TamannoZIP = tamanno;
    // The name before the flag: the window labels the bar with it once the flag is set.
    if (hay) {
        std::lock_guard lock(m_mutex);
        m_nomZIPServidor = nombre;
    }
    HayComprobantes = hay;
    // Stopping at a size of zero also keeps the percentage in DescargaFracciones from dividing by
    // zero.
    if (!hay || tamanno <= 0)
        return;
    PorcentajeDescargado = 0;
    PorcentajeGenerado = 100;
    DescargaFracciones(*servicio, ruta, nombre, temporales);
}

void THiloDescargaComprobantes::DescargaFracciones(IMantenimientosService& servicio, const QString& ruta, const QString& nombre,
                                                   const std::optional<remoting::StringArray>& temporales)
{
    // Returning here or at the failed open leaves FraccionCorrecta false, so MensajeResultado
    // gives the error.
    if (!QDir().mkpath(Directorio))
        return;
    const QString destino = FicheroComprobantes(Directorio);
    // Discarded unless committed whole.
    QSaveFile fichero(destino);
    if (!fichero.open(QIODevice::WriteOnly))
        return;
    // 2,500,000 bytes give 2 + 1 = 3 pieces, the last of 500,000. An exact 2,000,000 also gives 3,
    // and the last, of zero length, is the one flagged as final.
    const qint64 fracciones = TamannoZIP / TamannoFraccion + 1;
    qint64 posicion = 0;
    for (qint64 i = 0; i < fracciones; ++i) {
        // Counts what is already written: 2,500,000 bytes show 0, 40 and 80, and 100 only after
        // the commit.
        PorcentajeDescargado = int(std::lround(100.0 * double(posicion) / double(TamannoZIP)));
        UltimaFraccion = i == fracciones - 1;
        const int longitud = int(std::min(TamannoFraccion, TamannoZIP - posicion));
        if (AlPedirFraccion)
            AlPedirFraccion();
        std::optional<QByteArray> bytes;
        bool correcto = false;
        servicio.DescargaComprobantesPorPartes(ruta, nombre, UltimaFraccion, longitud, posicion, temporales, bytes, correcto);
        // A piece of another length would shift every byte after it.
        FraccionCorrecta = correcto && bytes.value_or(QByteArray()).size() == longitud;
        if (!FraccionCorrecta)
            break;
        // A zero-length piece may come without a value, since the check above counts that as size
        // 0. Testing the length first avoids dereferencing it.
        if (longitud > 0 && fichero.write(*bytes) != longitud) {
            FraccionCorrecta = false;
            break;
        }
        posicion += longitud;
        TamannoDescargado = posicion;
    }
    if (FraccionCorrecta && UltimaFraccion && TamannoDescargado == TamannoZIP && fichero.commit()) {
        Fichero = destino;
        PorcentajeDescargado = 100;
    }
}
