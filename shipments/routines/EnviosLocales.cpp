#include "shipments/routines/EnviosLocales.h"

#include "data/LocalTableCache.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/DirectorioUsuario.h"
#include "framework/base/FicherosLocales.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbStrs.h"
#include "framework/base/gorbSistema.h"
#include "framework/forms/TfProcesando.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "shipments/routines/EnviosLocalesStrs.h"
#include "shipments/routines/THiloGrabaEnviosSC.h"

#include <QtCore/QFile>
#include <QtCore/QScopeGuard>

#include <memory>

namespace {

// The process under which the server reports the upload's progress.
constexpr int ProcesoEnviosLocales = 3;

dataset::MemTable& tabla()
{
    return fcdmMantenimientos->tbEnviosLocal;
}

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
    hilo->TablaEnvios = &tabla();
    hilo->IdLogin = fClientDataModule->IdentificadorLogin();
    hilo->start();
    EsperaHilo(*hilo, [&hilo] {
        const QString sesion = hilo->IdSesion();
        if (hilo->Terminado || sesion.isEmpty())
            return;
        int idMensaje = -1;
        int progreso = 0;
        ConsultaProgresoProceso(fcdmMantenimientos->rcRemoteCommand, sesion, ProcesoEnviosLocales, idMensaje, progreso);
        if (idMensaje != -1)
            PosicionProgreso1(progreso, MensajeProceso(idMensaje));
    });
    return hilo;
}

} // namespace

QString FicheroEnviosLocales()
{
    return LocalTableCache::FicheroTabla(DirectorioUsuario(QStringLiteral("data")), tabla());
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
    const TCamposEventosArray eventos = GuardaEventosCampos(t);
    const auto restaura = qScopeGuard([&t, &eventos] { RestauraEventosCampos(t, eventos); });
    // A file that cannot be read is set aside whole, never deleted: it may hold shipments.
    if (!LeeFicheroLocal(fichero, [&] { dataset::TableStream::loadFile(t, fichero); }, TipoFicheroLocal::EnviosLocales)) {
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
    CargaEnviosLocales();
    if (tabla().isEmpty())
        return;
    MuestraProcesando(rsTituloEnviosLocales.text(), 100, rsGrabandoEnviosLocales.text(), false, 0, QString(), false);
    PosicionProgreso1(0, rsGrabandoEnviosLocales.text());
    std::unique_ptr<THiloGrabaEnviosSC> hilo;
    try {
        hilo = GrabaEnviosLocalesHilo();
    } catch (...) {
        CierraProcesando();
        throw;
    }
    CierraProcesando();
    switch (hilo->Estado.load()) {
    case THiloGrabaEnviosSC::Resultado::Grabado:
        BorraEnviosLocales();
        return;
    case THiloGrabaEnviosSC::Resultado::CambioVersion:
        tabla().close();
        std::rethrow_exception(hilo->Error());
    case THiloGrabaEnviosSC::Resultado::SinLogin:
        tabla().close();
        MuestraMensaje(rsgInformacion, rsEnviosLocalesSinLogin.text(), MB_ICONINFORMATION, MB_OK);
        return;
    case THiloGrabaEnviosSC::Resultado::Pendiente:
    case THiloGrabaEnviosSC::Resultado::Fallo:
        break;
    }
    tabla().close();
    const QString motivo = textoDe(hilo->Error());
    MuestraMensaje(rsgError, rsErrorEnviosLocales.text() + (motivo.isEmpty() ? QString() : u'\n' + motivo), MB_ICONINFORMATION, MB_OK);
}
