#pragma once

// The pickup's data handed to the shipment form (TStructRecAEnvio, the form's Recogida) and a
// shipment's data handed to the pickup form for its return pickup (TStructEnvioARec, the pickup
// form's Envio), generated from RegistrosRecogidaEnvio.tsv.
#include "base/RegistrosRecogidaEnvio.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <optional>

// Application constants and the session record, read by every part of the client. The session
// (SesionActiva) is written on the UI thread only; a worker thread reads a copy of it taken when
// it starts (takeSessionSnapshot).

enum class TModoDatos { moInsercion, moEdicion, moCopia, moConsulta };

struct TTablaLocalVersion {
    QString table; // component name of the memory table
    int version = 0;
};

struct TCampoValor {
    QString fieldName;
    core::Variant value;
};
using TCampoValorArray = QList<TCampoValor>;
using TCampoValorArrayArray = QList<TCampoValorArray>;

// Program constants

inline const QString VersionPrograma = QStringLiteral("0.09.04");
inline const QString ProgramaActualizador = QStringLiteral("VeldaUpdater");
inline const QString ServidorDefecto = QStringLiteral("https://velda.example.net");
inline constexpr int TamMaxImagenKB = 500;

// The locally cached tables and the structure version of each: raising a number makes the next
// synchronisation reload that table in full.
inline const std::array<TTablaLocalVersion, 39> TablasLocales{{
    {QStringLiteral("tbConsPobla"), 1},
    {QStringLiteral("tbConsCalles"), 1},
    {QStringLiteral("tbConsTipoInc"), 1},
    {QStringLiteral("tbConsTipoServ"), 1},
    {QStringLiteral("tbConsVarGen"), 2},
    {QStringLiteral("tbConsVarGenNoAdmisionEnvios"), 1},
    {QStringLiteral("tbConsVarGenNoAdmisionRecogidas"), 1},
    {QStringLiteral("tbConsTipoEstados"), 1},
    {QStringLiteral("tbConsTipoCar"), 2},
    {QStringLiteral("tbConsTipoActu"), 2},
    {QStringLiteral("tbConsPuntoLect"), 1},
    {QStringLiteral("tbConsAgencias"), 1},
    {QStringLiteral("tbConsSalRuta"), 1},
    {QStringLiteral("tbRepartidores"), 14},
    {QStringLiteral("tbRepPreAut"), 2},
    {QStringLiteral("tbClientes"), 15},
    {QStringLiteral("tbCliDep"), 4},
    {QStringLiteral("tbCliDirHab"), 1},
    {QStringLiteral("tbCliTipoInc"), 1},
    {QStringLiteral("tbCliTipoIncAvisos"), 1},
    {QStringLiteral("tbPlantEnvios"), 1},
    {QStringLiteral("tbPlantEnviosCampos"), 1},
    {QStringLiteral("tbReportsLoc"), 1},
    {QStringLiteral("tbReportsDetLoc"), 1},
    {QStringLiteral("tbReportsDetAgeLoc"), 1},
    {QStringLiteral("tbReportsDetUsuLoc"), 1},
    {QStringLiteral("tbReportsTablasLoc"), 1},
    {QStringLiteral("tbConsVarGenDiasTipoUsu"), 1},
    {QStringLiteral("tbConsMonedas"), 1},
    {QStringLiteral("tbConsVarGenTipoServRet"), 1},
    {QStringLiteral("tbConsPaises"), 1},
    {QStringLiteral("tbConsVarGenTipoServCliFin"), 1},
    {QStringLiteral("tbPrefEnvios"), 1},
    {QStringLiteral("tbPrefRecogidas"), 1},
    {QStringLiteral("tbCliTipoServ"), 1},
    {QStringLiteral("tbConsVarGenEstAgeDesPenEmision"), 1},
    {QStringLiteral("tbConsVarGenProvPagosAgeCargo"), 1},
    {QStringLiteral("tbCliClientesAgrupados"), 1},
    {QStringLiteral("tbCliDestinatarios"), 4},
}};

// The structure version of a cached table; -1 for a table that is not cached.
int localTableVersion(const QString& table);

// Windows pipe names of the invoicing link; the local-socket link derives its socket names from them.
inline const QString PipeDelegacion = QStringLiteral("\\\\.\\PIPE\\VELDA_DELEGACION");
inline const QString PipeFacturacion = QStringLiteral("\\\\.\\PIPE\\VELDA_FACTURACION");
// First field of every pipe message, the same on both ends.
inline const QString PipeIdentificador = QStringLiteral("6F3B2A9C-41D7-4E85-B0C2-9A7D5E13F864");

inline const QString FechaNula = QStringLiteral("01/01/1900");
// 1 July 2013: historical databases starting on or after it use the short shipment codes.
inline constexpr core::DateTime FechaCodigoCorto{41456.0};

// Keys of the courier-monitoring map page.
inline const QString MapPageApiKey = QStringLiteral("apiKey");
inline const QString MapPageTrackingPath = QStringLiteral("mapaSeguimiento/");
inline const QString MapPageXmlKey = QStringLiteral("xml");
inline const QString MapPageImagesKey = QStringLiteral("urlImagenes");

// The captions of the custom fields, reference and remarks of shipments and pickups as the
// customer named them: the short ones go on labels, the others on grid columns.
struct TTitulosEnvio {
    QString Campo1, Campo2, Campo3, Campo4, Campo5;
    QString RefEtiqueta, RefColumna, ObsEtiqueta, ObsColumna;
};
struct TTitulosRecogida : TTitulosEnvio {
    QString ObsDesEtiqueta, ObsDesColumna;
};

// The login kinds that TipoLogin holds. The kinds from Other on have no profile rights.
namespace LoginKind {
inline constexpr quint8 Branch = 0;
inline constexpr quint8 Customer = 1;
inline constexpr quint8 Department = 2;
inline constexpr quint8 Other = 3;
} // namespace LoginKind

// The values of the logged-in session, of the workstation and of the user: one record, whose
// only live instance is SesionActiva. A worker thread works on a copy (takeSessionSnapshot).
struct TSesion {
    // Session values

    quint8 TipoLogin = LoginKind::Branch;
    QString TipoUsuario; // a code of contract::UserType
    QString TipoUsuarioLogin;
    QString CodAgenciaLogin;
    QString CodCentroRegionalLogin;
    QString CodUsuario;
    QString NomUsuario;
    QString CodAgencia;
    QString CodCentroRegional;
    QString CodCliente;
    QString NomCliente;
    QString CodDepartamento;
    QString NomDepartamento;
    // Held in memory for the session only; the workers' silent logins use them.
    QString ClaveUsuario;
    QString ClaveCliente;
    QString ClaveDepartamento;
    bool MultiDelegacion = false;
    int NumDiasUltSinc = 15;
    QString BaseDatosActiva = QStringLiteral("ACTUAL");
    QString ServidorBaseDatos = QStringLiteral("ACTUAL");
    bool UsaCodigoCorto = true;
    bool EjecutaSQL = false;
    QString NomMenuPerfiles;
    QString CaptionMenuPerfiles;
    bool AdminAvanzado = false;
    bool AgenciaCanaliza = false;
    bool PermiteEnvioInt = false;
    int TamMinBusqAsist = 4;
    int TamMinCodPostal = 5;
    bool ModPesosSorter = false;
    bool GestSolicitudAC = false;
    bool DenegarModEnv = false;
    bool ModificaBultosEtiquetaRef = false;
    QStringList FormulariosSinEsc;
    qint64 VersionEventos = 0;
    TTitulosEnvio TitulosEnvio;
    TTitulosRecogida TitulosRecogida;

    // Number and currency formats

    QString CodMoneda = QStringLiteral("001");
    QString SimboloMoneda = QStringLiteral("€");
    bool SimboloDelante = false;
    int DecimalesMoneda = 2;
    int DecimalesMonedaFactu = 3;
    int DecimalesReal = 2;
    int DecimalesRealFactu = 3;
    QString SimboloReal;
    int DecimalesPorcentaje = 2;
    QString SimboloPorcentaje = QStringLiteral("%");

    // Local settings of the workstation

    QString ImpresoraEtiquetas;
    int ModeloEtiqueta = 0;
    int ModeloEtiquetaDev = 0;
    int ModeloEtiquetaRec = 0;
    int ModeloEtiquetaInt = 0;
    int CuadranteInicioA4 = 1;
    bool PideCuadranteA4 = true;
    bool ConfLocalDesdeMenu = true;
    bool SonidosActivos = true;
    QString FicheroSonidoOk = QStringLiteral("res/Ok.wav");
    QString FicheroSonidoError = QStringLiteral("res/Error.wav");
    // The sound files' content once read (empty for a missing file), kept for the session.
    std::optional<QByteArray> DatosSonidoOk;
    std::optional<QByteArray> DatosSonidoError;
    QString UltAgenciaLogin;
    QString UltUsuarioLogin;
    QString UltClienteLogin;

    // User settings

    bool CargaPreferenciasAuto = true;
    bool ConexionChatInicio = true;
    QString PlantillaEnvioDefecto = QStringLiteral("0");

    bool AlertasEnvActu = false;
    bool AlertasRecActu = false;
    bool AlertasRec = false;
    bool AlertasServEsp = false;
    bool AlertasEnvNoEnt = false;
    bool AlertasEnvCli = false;
    bool AlertasSolAC = false;
    bool AlertasEnvNoti = false;
    bool AlertasRecNoVal = false;
    bool AlertasEnvParSe = false;
    bool AlertaEnvPenRec = false;
};

// The session of the client. Written on the UI thread only (start-up, login, change of branch
// or database, the settings readers).
inline TSesion SesionActiva;

// Whether a database uses the 16-character short shipment codes: the current one ("ACTUAL")
// always, a historical one when it starts on or after FechaCodigoCorto.
bool usesShortCodes(const QString& database, core::DateTime firstDate);

// Without "ini/general.ini" in the working folder (given with its trailing "/"), the sound files
// are that folder followed by "res/Ok.wav" and "res/Error.wav"; otherwise nothing changes.
void applyDefaultSoundFiles(const QString& workingFolder);

// A copy of SesionActiva for a worker thread, which reads only its copy: a later login or change
// of branch or database does not change it under the worker. Call on the UI thread.
TSesion takeSessionSnapshot();
