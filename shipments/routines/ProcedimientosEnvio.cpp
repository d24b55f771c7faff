/*
 * Calls the server procedures that record shipment states, parcel readings and incident e-mails,
 * and decides by user type which shipments the session may see or give a state. The input lists
 * identify the saving party by login kind. A reading goes from RegistraLecturaBulto or
 * RegistraLecturaControlSup to the matching RegistraTraza routine, which splits the label, calls
 * the server and returns a code, and then to avisaLectura for the sound and the window. A code of
 * 0 means success in all of them, and the counts of a reading are filled in only then.
 */
#include "shipments/routines/ProcedimientosEnvio.h"

#include "data/BranchLookups.h"
#include "data/EjecutaServidor.h"
#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/appSonidos.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "shipments/routines/CodigosEnvio.h"
#include "shipments/routines/ErroresEnvio.h"
#include "shipments/routines/TextosErrorEnvio.h"
#include "shipments/routines/TfEnvError.h"

using namespace Qt::Literals::StringLiterals;

namespace {

bool esCliente()
{
    // True for a department too, so a department login sends the customer's codes as well as its
    // own; esDepartamento tells the two apart.
    return SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department;
}

bool esDepartamento()
{
    return SesionActiva.TipoLogin == LoginKind::Department;
}

// A value of the saving party: given when the login kind sends it, else none or an empty text.
core::Variant valorSi(bool envia, const QString& valor, const core::Variant& sinValor = {})
{
    return envia ? core::Variant(valor) : sinValor;
}

int enteroSalida(const remoting::DataParameterArray& salida, QStringView nombre, int inicial)
{
    // An output left unassigned takes the value given by the caller, who thereby decides what its
    // absence means: 0, success, in the readings, but -1, a failure, in GeneraEmailCliIncidencia.
    const core::Variant v = ValorParametro(salida, nombre);
    return v.isUnassigned() ? inicial : v.toInt();
}

// The first eleven inputs of both reading procedures.
remoting::DataParameterArray entradaLectura(const TCodigoBulto& bulto, const QString& codPto)
{
    const QString vacio;
    // The callers append their own inputs to this list, so it is returned by value and not sent
    // from here.
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vAgeCar"_s, bulto.AgeCargo);
    AnadeParametro(entrada, u"vAgeOri"_s, bulto.AgeOri);
    AnadeParametro(entrada, u"vAlbaran"_s, bulto.Albaran);
    AnadeParametro(entrada, u"vBulto"_s, bulto.Bulto);
    AnadeParametro(entrada, u"vCodPto"_s, codPto);
    // A party that does not apply goes as an empty text here, whereas GrabaEstadoEnvio passes an
    // unassigned value. A customer login sends its branch and customer with an empty user and
    // department; a department login fills in the department too; any other login sends the user
    // alone.
    AnadeParametro(entrada, u"vCodUsu"_s, esCliente() ? vacio : SesionActiva.CodUsuario);
    AnadeParametro(entrada, u"vCodRepAlta"_s, core::Variant::null());
    AnadeParametro(entrada, u"vCodAgeAlta"_s, esCliente() ? SesionActiva.CodAgencia : vacio);
    AnadeParametro(entrada, u"vCodCliAlta"_s, esCliente() ? SesionActiva.CodCliente : vacio);
    AnadeParametro(entrada, u"vCodCliDepAlta"_s, esDepartamento() ? SesionActiva.CodDepartamento : vacio);
    AnadeParametro(entrada, u"dFechaHora"_s);
    return entrada;
}

TLecturaBulto cuentas(const remoting::DataParameterArray& salida)
{
    // Meant for the outputs of a successful call; a count the server left out reads as 0.
    TLecturaBulto lectura;
    lectura.Total = enteroSalida(salida, u"iTotal", 0);
    lectura.Leidos = enteroSalida(salida, u"iLeidos", 0);
    lectura.CodErrorControl = enteroSalida(salida, u"iCodErrorControl", 0);
    return lectura;
}

// The sounds and the error window of a reading window's result.
int avisaLectura(int resultado, const QString& nomMenu, const QString& captionMenu, bool mostrarVentana, bool sonido)
{
    // Sound and window are independent: either can be switched off alone. The result is returned
    // unchanged, so the callers can pass it straight on.
    if (resultado != 0) {
        if (sonido)
            ReproduceSonidoError();
        if (mostrarVentana)
            MuestraEnvError(TOperacionEnvError::Traza, resultado, 0, nomMenu, captionMenu);
    } else if (sonido) {
        ReproduceSonidoOk();
    }
    return resultado;
}

bool esAgenciaUsuario(std::initializer_list<QString> agencias)
{
    for (const QString& agencia : agencias)
        if (agencia == SesionActiva.CodAgencia)
            return true;
    return false;
}

bool esCentroUsuario(std::initializer_list<QString> agencias)
{
    // The branches are looked up in the query module's table, so that module must already exist;
    // the assertion checks it in debug builds only.
    Q_ASSERT(fcdmConsultas);
    // Without this test, a branch whose regional centre is empty would match a session that has
    // none and count as the user's.
    if (SesionActiva.CodCentroRegional.isEmpty())
        return false;
    for (const QString& agencia : agencias)
        if (CodigoCentroRegional(fcdmConsultas->tbConsAgencias, agencia) == SesionActiva.CodCentroRegional)
            return true;
    return false;
}

} // namespace

TResultadoEstado GrabaEstadoEnvio(const QString& ageCargo, const QString& ageOri, const QString& albaran, const QString& codEst,
                                  bool pantResInci, bool procManual, bool mostrarError)
{
    TResultadoEstado resultado;
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vAgeCar"_s, ageCargo);
    AnadeParametro(entrada, u"vAgeOri"_s, ageOri);
    AnadeParametro(entrada, u"vAlbaran"_s, albaran);
    AnadeParametro(entrada, u"vCodEst"_s, codEst);
    // A branch login sends only its user. A customer login leaves the user out and sends its
    // branch and customer instead, and a department login adds the department.
    AnadeParametro(entrada, u"vCodUsuGraba"_s, valorSi(SesionActiva.TipoLogin == LoginKind::Branch, SesionActiva.CodUsuario));
    AnadeParametro(entrada, u"vCodCliGraba"_s, valorSi(esCliente(), SesionActiva.CodCliente));
    AnadeParametro(entrada, u"vCodCliDepGraba"_s, valorSi(esDepartamento(), SesionActiva.CodDepartamento));
    AnadeParametro(entrada, u"vCodRepGraba"_s, QString());
    AnadeParametro(entrada, u"vCodAgeGraba"_s, valorSi(esCliente(), SesionActiva.CodAgencia));
    AnadeParametro(entrada, u"dFechaHora"_s);
    AnadeParametro(entrada, u"bImpDig"_s, false);
    AnadeParametro(entrada, u"bPantResInci"_s, pantResInci);
    AnadeParametro(entrada, u"bProcManual"_s, procManual);
    AnadeParametro(entrada, u"bIncCambioEstado"_s, false);
    const remoting::DataParameterArray salida = EjecutaProcedimiento(u"PA_GRABA_ESTADO_ENVIO"_s, entrada);
    // An output the server did not assign keeps the initial value of TResultadoEstado.
    resultado.CodError = enteroSalida(salida, u"iCodError", resultado.CodError);
    resultado.CodInfo = enteroSalida(salida, u"iCodInfo", resultado.CodInfo);
    if (resultado.CodError != 0 && mostrarError)
        MuestraErrorEstado(QString::number(resultado.CodError));
    return resultado;
}

bool PuedeInsertarEstado(dataset::MemTable& tabla)
{
    const auto campo = [&tabla](const QString& nombre) { return tabla.value(nombre).toString(); };
    // A branch user may add a state only when the current row's destination branch is the user's
    // own. For a regional user it is enough that one of the charge, origin and destination
    // branches belongs to the centre.
    if (SesionActiva.TipoUsuario == u"1")
        return esAgenciaUsuario({campo(u"V_COD_AGE_DES"_s)});
    if (SesionActiva.TipoUsuario == u"2")
        return esCentroUsuario({campo(u"V_COD_AGE_CARGO"_s), campo(u"V_COD_AGE_ORI"_s), campo(u"V_COD_AGE_DES"_s)});
    // A user type other than 1, 2 and 3 may not add a state.
    return SesionActiva.TipoUsuario == u"3";
}

QString FiltroEstadosManuales()
{
    // The parentheses matter: "and" binds tighter than "or", so without them the conditions on
    // B_ACTIVO and B_AUTOMATICO would each hold for one of the two V_APLICABLE values only.
    QString filtro = u"B_ACTIVO <> 0 and (V_APLICABLE = "_s + querytext::quoted(u"A"_s) + u" or V_APLICABLE = "_s + querytext::quoted(u"E"_s)
        + u") "_s;
    // Type 3 users also get the automatic states; the others are limited to the manual ones.
    if (SesionActiva.TipoUsuario != u"3")
        filtro += u" and B_AUTOMATICO = 0"_s;
    return filtro;
}

int RegistraTraza(const QString& codigo, const QString& codPto, bool verificaEnvio, bool validaEnvio, bool devuelveLeidos,
                  bool verificaLeido, TLecturaBulto& lectura, bool mostrarError)
{
    TCodigoBulto bulto;
    // A code that cannot be split returns here, before any server call: no box is shown, even with
    // mostrarError, and lectura keeps what it held.
    if (!DescomponeCodigoBulto(codigo, bulto))
        return ReadingError::NotAParcelLabel;
    remoting::DataParameterArray entrada = entradaLectura(bulto, codPto);
    AnadeParametro(entrada, u"bVerificaEnvio"_s, verificaEnvio);
    AnadeParametro(entrada, u"bValidaEnvio"_s, validaEnvio);
    AnadeParametro(entrada, u"bDevuelveLeidos"_s, devuelveLeidos);
    AnadeParametro(entrada, u"bVerificaLeido"_s, verificaLeido);
    // Comes from splitting the label and not from the caller, unlike the flags before it.
    AnadeParametro(entrada, u"bBuscaPorCargoAlbaran"_s, bulto.BuscaPorCargoAlbaran);
    const remoting::DataParameterArray salida = EjecutaProcedimiento(u"PA_GRABA_TRAZA_ENVIO"_s, entrada);
    const int error = enteroSalida(salida, u"iCodError", 0);
    if (error != 0) {
        // MuestraErrorLectura opens a box for codes 1 to 12 only, so a code such as 13 is returned
        // to the caller without any message.
        if (mostrarError)
            MuestraErrorLectura(QString::number(error));
        return error;
    }
    // Written only after success; on an error the caller's earlier counts remain.
    lectura = cuentas(salida);
    return 0;
}

int RegistraTrazaControlSup(const QString& codigo, const QString& codPto, bool conAgeDes, const QString& codAgeDes, bool conFecEntr,
                            const std::optional<core::DateTime>& fecEntr, TLecturaBulto& lectura)
{
    TCodigoBulto bulto;
    if (!DescomponeCodigoBulto(codigo, bulto))
        return ReadingError::NotAParcelLabel;
    remoting::DataParameterArray entrada = entradaLectura(bulto, codPto);
    // These flags are fixed here, whereas RegistraTraza takes them from its caller. The counts are
    // requested because lectura is filled from them below.
    AnadeParametro(entrada, u"bVerificaEnvio"_s, false);
    AnadeParametro(entrada, u"bValidaEnvio"_s, false);
    AnadeParametro(entrada, u"bDevuelveLeidos"_s, true);
    AnadeParametro(entrada, u"bVerificaLeido"_s, false);
    AnadeParametro(entrada, u"bBuscaPorCargoAlbaran"_s, bulto.BuscaPorCargoAlbaran);
    AnadeParametro(entrada, u"bCodAgeDes"_s, conAgeDes);
    AnadeParametro(entrada, u"vCodAgeDes"_s, codAgeDes);
    AnadeParametro(entrada, u"bFecEntr"_s, conFecEntr);
    // The date is sent only when it is both requested and present, and without its time of day;
    // otherwise the input is unassigned, even if bFecEntr is true.
    AnadeParametro(entrada, u"dFecEntr"_s, conFecEntr && fecEntr ? core::Variant(fecEntr->datePart()) : core::Variant());
    const remoting::DataParameterArray salida = EjecutaProcedimiento(u"PA_GRABA_TRAZ_CONTROL_SUP"_s, entrada);
    // The error is only returned; RegistraLecturaControlSup is what turns it into a sound and a
    // window.
    if (const int error = enteroSalida(salida, u"iCodError", 0); error != 0)
        return error;
    lectura = cuentas(salida);
    return 0;
}

int RegistraLecturaBulto(const QString& codigo, const QString& codPto, const QString& nomMenu, const QString& captionMenu, bool validaEnvio,
                         bool mostrarVentana, TLecturaBulto& lectura, bool sonido, bool verificaEnvio, bool verificaLeido)
{
    // mostrarError is false so that an error is reported once, by avisaLectura in the error
    // window, and not in a box as well. The counts are always requested.
    const int resultado = RegistraTraza(codigo, codPto, verificaEnvio, validaEnvio, true, verificaLeido, lectura, false);
    return avisaLectura(resultado, nomMenu, captionMenu, mostrarVentana, sonido);
}

int RegistraLecturaControlSup(const QString& codigo, const QString& codPto, const QString& nomMenu, const QString& captionMenu,
                              bool conAgeDes, const QString& codAgeDes, bool conFecEntr, const std::optional<core::DateTime>& fecEntr,
                              bool mostrarVentana, TLecturaBulto& lectura, bool sonido)
{
    const int resultado = RegistraTrazaControlSup(codigo, codPto, conAgeDes, codAgeDes, conFecEntr, fecEntr, lectura);
    return avisaLectura(resultado, nomMenu, captionMenu, mostrarVentana, sonido);
}

int GeneraEmailCliIncidencia(const QString& ageCargo, const QString& ageOri, const QString& albaran, int idEnvInc)
{
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vCodAgeCargo"_s, ageCargo);
    AnadeParametro(entrada, u"vCodAgeOri"_s, ageOri);
    AnadeParametro(entrada, u"vAlbaran"_s, albaran);
    AnadeParametro(entrada, u"vCodUsuAlta"_s, valorSi(SesionActiva.TipoLogin == LoginKind::Branch, SesionActiva.CodUsuario));
    AnadeParametro(entrada, u"vCodAgeAlta"_s, valorSi(esCliente(), SesionActiva.CodAgencia));
    AnadeParametro(entrada, u"vCodRepAlta"_s, QString());
    AnadeParametro(entrada, u"vCodCliAlta"_s, valorSi(esCliente(), SesionActiva.CodCliente));
    AnadeParametro(entrada, u"vCodCliDepAlta"_s, valorSi(esDepartamento(), SesionActiva.CodDepartamento));
    AnadeParametro(entrada, u"iIdEnvInc"_s, idEnvInc);
    // Starts from -1, so an answer without iCodErrorOut counts as a failure and is reported like
    // one.
    const int error = enteroSalida(EjecutaProcedimiento(u"PA_GRABA_MENSAJE_GI_EMAIL_CLI"_s, entrada), u"iCodErrorOut", -1);
    if (error != 0)
        MuestraMensaje(rsgError, TextoErrorEmailCliIncidencia(error), MB_ICONINFORMATION, MB_OK);
    return error;
}

bool PuedeVerEnvio(const QString& ageCargo, const QString& ageOri, const QString& ageDes, const QString& cliente,
                   const QString& departamento, const QString&)
{
    const QString& tipo = SesionActiva.TipoUsuario;
    // A shipment without destination branch stays visible, except to a customer or a department,
    // who would keep seeing another customer's.
    const bool inicial = ageDes == u" " && tipo != u"4" && tipo != u"5";
    // One match among the charge, origin and destination branches is enough. The exception for a
    // missing destination applies only when the column holds exactly one space; an empty text does
    // not count.
    if (tipo == u"1")
        return inicial || esAgenciaUsuario({ageCargo, ageOri, ageDes});
    if (tipo == u"2")
        return inicial || esCentroUsuario({ageCargo, ageOri, ageDes});
    if (tipo == u"3")
        return true;
    // Both parts are needed: the same customer code under another charge branch is not this
    // customer's shipment.
    const bool delCliente = ageCargo == SesionActiva.CodAgencia && cliente == SesionActiva.CodCliente;
    // For types 4 and 5 inicial is false by its definition above, so the answer rests on the
    // customer's codes alone.
    if (tipo == u"4")
        return inicial || delCliente;
    // A department must match its own code on top of the customer's, so it does not see the
    // shipments of the customer's other departments.
    if (tipo == u"5")
        return inicial || (delCliente && departamento == SesionActiva.CodDepartamento);
    // An unknown user type sees only the shipments without a destination branch.
    return inicial;
}
