#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

// Session values and application constants read by every part of the client. They are written
// on the UI thread only (start-up, login, change of branch or database); worker threads read the
// snapshot they take when they start (SessionSnapshot).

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

// Shipment data the shipment form hands to the pickup form.
struct TStructEnvioARec {
    QString V_COD_AGE_CARGO;
    QString V_COD_AGE_DES;
    QString V_COD_AGE_ORI;
    core::DateTime nextWorkingDay; // of the destination, as the server gives it
    QString V_NOM_DES;
    QString V_TIPO_VIA_DES;
    QString V_DIR_DES;
    QString V_NUM_DES;
    QString V_PISO_DES;
    QString V_POB_DES;
    QString V_CP_DES;
    QString V_TLF_DES;
    QString V_COD_PRO_DES;
    QString V_NOM_ORI;
    QString V_TIPO_VIA_ORI;
    QString V_DIR_ORI;
    QString V_NUM_ORI;
    QString V_PISO_ORI;
    QString V_POB_ORI;
    QString V_CP_ORI;
    QString V_TLF_ORI;
    QString V_COD_PRO_ORI;
    QString V_COD_CLI;
    QString returnServiceType; // general variable "ServGenAutoDevD" when it exists
    QString V_REF;
    QString V_DES_MOVILES;
    QString V_DES_DIR_EMAILS;
    bool B_DES_ALTA_SMS = false;
    bool B_DES_ALTA_EMAIL = false;
    bool B_DES_INCI_SMS = false;
    bool B_DES_INCI_EMAIL = false;
    bool B_DES_RES_INCI_SMS = false;
    bool B_DES_RES_INCI_EMAIL = false;
    bool B_DES_REP_SMS = false;
    bool B_DES_REP_EMAIL = false;
    QString V_REM_MOVILES;
    QString V_REM_DIR_EMAILS;
    bool B_REM_ALTA_SMS = false;
    bool B_REM_ALTA_EMAIL = false;
    bool B_REM_INCI_SMS = false;
    bool B_REM_INCI_EMAIL = false;
    bool B_REM_RES_INCI_SMS = false;
    bool B_REM_RES_INCI_EMAIL = false;
    bool B_REM_REP_SMS = false;
    bool B_REM_REP_EMAIL = false;
    QString V_ALBARAN_DEV;
};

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
    {QStringLiteral("tbConsVarGen"), 1},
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

// Session values

inline quint8 TipoLogin = 0;
inline QString TipoUsuario;
inline QString TipoUsuarioLogin;
inline QString CodAgenciaLogin;
inline QString CodCentroRegionalLogin;
inline QString CodUsuario;
inline QString NomUsuario;
inline QString CodAgencia;
inline QString CodCentroRegional;
inline QString CodCliente;
inline QString NomCliente;
inline QString CodDepartamento;
inline QString NomDepartamento;
// Held in memory for the session only; the workers' silent logins use them.
inline QString ClaveUsuario;
inline QString ClaveCliente;
inline QString ClaveDepartamento;
inline bool MultiDelegacion = false;
inline int NumDiasUltSinc = 15;
inline QString BaseDatosActiva = QStringLiteral("ACTUAL");
inline QString ServidorBaseDatos = QStringLiteral("ACTUAL");
inline bool UsaCodigoCorto = true;
inline bool EjecutaSQL = false;
inline QString NomMenuPerfiles;
inline QString CaptionMenuPerfiles;
inline bool AdminAvanzado = false;
inline bool AgenciaCanaliza = false;
inline bool PermiteEnvioInt = false;
inline int TamMinBusqAsist = 4;
inline int TamMinCodPostal = 5;
inline bool ModPesosSorter = false;
inline bool GestSolicitudAC = false;
inline bool DenegarModEnv = false;
inline bool ModificaBultosEtiquetaRef = false;
inline QStringList FormulariosSinEsc;
inline qint64 VersionEventos = 0;
// The captions of the custom fields, reference and remarks of shipments and pickups as the
// customer named them: the short ones go on labels, the others on grid columns.
struct TTitulosEnvio {
    QString Campo1, Campo2, Campo3, Campo4, Campo5;
    QString RefEtiqueta, RefColumna, ObsEtiqueta, ObsColumna;
};
struct TTitulosRecogida : TTitulosEnvio {
    QString ObsDesEtiqueta, ObsDesColumna;
};
inline TTitulosEnvio TitulosEnvio;
inline TTitulosRecogida TitulosRecogida;

// Whether a database uses the 16-character short shipment codes: the current one ("ACTUAL")
// always, a historical one when it starts on or after FechaCodigoCorto.
bool usesShortCodes(const QString& database, core::DateTime firstDate);

// Number and currency formats

inline QString CodMoneda = QStringLiteral("001");
inline QString SimboloMoneda = QStringLiteral("€");
inline bool SimboloDelante = false;
inline int DecimalesMoneda = 2;
inline int DecimalesMonedaFactu = 3;
inline int DecimalesReal = 2;
inline int DecimalesRealFactu = 3;
inline QString SimboloReal;
inline int DecimalesPorcentaje = 2;
inline QString SimboloPorcentaje = QStringLiteral("%");

// Local settings of the workstation

inline QString ImpresoraEtiquetas;
inline int ModeloEtiqueta = 0;
inline int ModeloEtiquetaDev = 0;
inline int ModeloEtiquetaRec = 0;
inline int ModeloEtiquetaInt = 0;
inline int CuadranteInicioA4 = 1;
inline bool PideCuadranteA4 = true;
inline bool ConfLocalDesdeMenu = true;
inline bool SonidosActivos = true;
inline QString FicheroSonidoOk = QStringLiteral("res/Ok.wav");
inline QString FicheroSonidoError = QStringLiteral("res/Error.wav");
inline QByteArray DatosSonidoOk;
inline QByteArray DatosSonidoError;
inline QString UltAgenciaLogin;
inline QString UltUsuarioLogin;
inline QString UltClienteLogin;

// Without "ini/general.ini" in the working folder (given with its trailing "/"), the sound files
// are that folder followed by "res/Ok.wav" and "res/Error.wav"; otherwise nothing changes.
void applyDefaultSoundFiles(const QString& workingFolder);

// User settings

inline bool CargaPreferenciasAuto = true;
inline bool ConexionChatInicio = true;
inline QString PlantillaEnvioDefecto = QStringLiteral("0");

inline bool AlertasEnvActu = false;
inline bool AlertasRecActu = false;
inline bool AlertasRec = false;
inline bool AlertasServEsp = false;
inline bool AlertasEnvNoEnt = false;
inline bool AlertasEnvCli = false;
inline bool AlertasSolAC = false;
inline bool AlertasEnvNoti = false;
inline bool AlertasRecNoVal = false;
inline bool AlertasEnvParSe = false;
inline bool AlertaEnvPenRec = false;

// What a worker's silent login reads, copied on the UI thread when the worker starts so that a
// later login or change of branch or database does not change it under the worker.
struct SessionSnapshot {
    quint8 TipoLogin = 0;
    QString BaseDatosActiva;
    QString ServidorBaseDatos;
    bool EjecutaSQL = false;
    QString CodUsuario;
    QString ClaveUsuario;
    QString ClaveCliente;
    QString ClaveDepartamento;
    QString CodAgencia;
    QString CodCentroRegional;
    QString CodCliente;
    QString CodDepartamento;
    QString VersionPrograma;
};

// Call on the UI thread.
SessionSnapshot takeSessionSnapshot();
