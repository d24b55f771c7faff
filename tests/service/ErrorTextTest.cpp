/*
 * Checks how an error code from a service method, a named table or a stored procedure becomes a
 * text, a title or a reference to another table. A lookup yields an ErrorText whose outcome tells
 * which of these applies, and for a reference resolvedText goes on into the named table with the
 * value it is given. The find functions return nothing when no table fits, while of, named and
 * ofProcedure throw. Sample rows and counts pin the table data, so a change to the tables usually
 * needs a matching change here. The translator's catalogue is shared by the whole process, so the
 * one test that sets it clears it again. The last test runs the Python generator on a copy of the
 * data with extra lines.
 */
#include "service/ErrorText.h"

#include "platform/core/Exception.h"
#include "platform/core/MoCatalog.h"
#include "platform/core/Translator.h"
#include "tests/support/PythonRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>

#include <algorithm>
#include <iterator>

using namespace Qt::Literals::StringLiterals;
using contract::ErrorCode;
using contract::ErrorOutcome;
using contract::ErrorText;

namespace {

// One lookup and its expected answer. Service, method and output together pick the table, and the
// kind of the code has to match it as well.
struct Sample {
    const char* service;
    const char* method;
    // The name of the output that carries the code. "[]" marks a field inside the elements of an
    // array, so "arrEnviosErrorOut[].intError" and "arrEnviosErrorOut" are two tables: one for a
    // code in each element, one for whether the list is empty.
    const char* output;
    // Built from an int, a bool or ErrorCode::listOutcome, and that choice sets the kind. Writing
    // 0 for false in a row for a boolean output would make the lookup find nothing.
    ErrorCode code;
    ErrorOutcome outcome;
    QString spanish; // the text or pattern; none for Empty, None and Ref
};

// For every table: its first listed code, every listed code that is not a plain text, a code it
// does not list (the table's rule for other codes) and, where it has one, a code below zero.
const Sample samples[] = {
    {"LoginService", "Login", "strError", 1, ErrorOutcome::Text, u"Usuario o password incorrecto"_s},
    {"LoginService", "Login", "strError", 6, ErrorOutcome::None, QString()},
    {"LoginService", "Login", "strError", 7, ErrorOutcome::None, QString()},
    {"LoginService", "Login", "strError", 999, ErrorOutcome::None, QString()},
    {"LoginService", "LoginCli", "strError", 1, ErrorOutcome::Text, u"Cliente o password incorrecto"_s},
    {"LoginService", "LoginCli", "strError", 6, ErrorOutcome::None, QString()},
    {"LoginService", "LoginCli", "strError", 999, ErrorOutcome::None, QString()},
    {"LoginService", "LoginDep", "strError", 1, ErrorOutcome::Text, u"Departamento o password incorrecto"_s},
    {"LoginService", "LoginDep", "strError", 6, ErrorOutcome::None, QString()},
    {"LoginService", "LoginDep", "strError", 999, ErrorOutcome::None, QString()},
    {"MantenimientosService", "AsignaRepImp", "arrEnviosNoImp[].intOpcionError", -1, ErrorOutcome::Text, u"El fichero importado no contiene registros."_s},
    {"MantenimientosService", "AsignaRepImp", "arrEnviosNoImp[].intOpcionError", 999, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "CambiaEstadoImp", "arrEnviosNoImp[].intOpcionError", 1, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "CambiaEstadoImp", "arrEnviosNoImp[].intOpcionError", 2, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "CambiaEstadoImp", "arrEnviosNoImp[].intOpcionError", 3, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "CambiaEstadoImp", "arrEnviosNoImp[].intOpcionError", 999, ErrorOutcome::Empty, QString()},
    {"MantenimientosService", "LeeBultosImp", "arrEnviosNoImp[].intOpcionError", -1, ErrorOutcome::Text, u"El fichero importado no contiene registros."_s},
    {"MantenimientosService", "LeeBultosImp", "arrEnviosNoImp[].intOpcionError", 999, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "GrabaPODsImp", "arrEnviosNoImp[].intOpcionError", -1, ErrorOutcome::Text, u"El fichero importado no contiene registros."_s},
    {"MantenimientosService", "GrabaPODsImp", "arrEnviosNoImp[].intOpcionError", 1, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "GrabaPODsImp", "arrEnviosNoImp[].intOpcionError", 2, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "GrabaPODsImp", "arrEnviosNoImp[].intOpcionError", 999, ErrorOutcome::Empty, QString()},
    {"MantenimientosService", "GrabaDirHabImp", "arrDirHabNoImp[].intError", -1, ErrorOutcome::Text, u"El fichero importado no contiene registros."_s},
    {"MantenimientosService", "GrabaDirHabImp", "arrDirHabNoImp[].intError", 999, ErrorOutcome::Text, u"La canalización no se ha realizado correctamente. Faltan datos."_s},
    {"MantenimientosService", "TransfImg", "Result", false, ErrorOutcome::Text, u"Ha habido un error al grabar la imagen"_s},
    {"MantenimientosService", "TransfImg", "Result", true, ErrorOutcome::None, QString()},
    {"MantenimientosService", "GrabaEnvIncidenciasImp", "arrEnvIncidenciasNoImp[].intError", -1, ErrorOutcome::Text, u"El fichero importado no contiene registros."_s},
    {"MantenimientosService", "GrabaEnvIncidenciasImp", "arrEnvIncidenciasNoImp[].intError", 999, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "AddEstadoEnvBDHist", "intCodError", 999, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "GrabaRecogida", "intCodErrorOut", 33, ErrorOutcome::None, QString()},
    {"MantenimientosService", "GrabaRecogida", "intCodErrorOut", 15, ErrorOutcome::Format, u"15 - %s"_s},
    {"MantenimientosService", "GrabaRecogida", "intCodErrorOut", 999, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "GrabaRecogida", "intCodErrorEstOut", 999, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "GrabaRecogida", "arrRecDestinosOut[].intCodErrorOut", 3, ErrorOutcome::Format, u"3 - %s"_s},
    {"MantenimientosService", "GrabaRecogida", "arrRecDestinosOut[].intCodErrorOut", 999, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "GrabaClientesImp", "arrClientesNoImp[].intError", 1, ErrorOutcome::Text, u"El cliente ya existe"_s},
    {"MantenimientosService", "GrabaClientesImp", "arrClientesNoImp[].intError", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "GrabaDepartamentosImp", "arrDepartamentosNoImp[].intError", 1, ErrorOutcome::Text, u"El departamento ya existe"_s},
    {"MantenimientosService", "GrabaDepartamentosImp", "arrDepartamentosNoImp[].intError", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "GrabaEnvParteCobertura", "intCodErrorOut", 1, ErrorOutcome::Text, u"El parte de seguro no existe"_s},
    {"MantenimientosService", "GrabaEnvParteCobertura", "intCodErrorOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "DescargaEnvParteCoberturaDoc", "Result", false, ErrorOutcome::Text, u"Se produjo un error al descargar el documento"_s},
    {"MantenimientosService", "DescargaEnvParteCoberturaDoc", "Result", true, ErrorOutcome::None, QString()},
    {"MantenimientosService", "DescargaEnvDoc", "Result", false, ErrorOutcome::Text, u"Se produjo un error al descargar el documento"_s},
    {"MantenimientosService", "DescargaEnvDoc", "Result", true, ErrorOutcome::None, QString()},
    {"MantenimientosService", "GrabaEnvCargosImp", "arrEnvCargosNoImp[].intCodError", -1, ErrorOutcome::Text, u"El fichero importado no contiene registros."_s},
    {"MantenimientosService", "GrabaEnvCargosImp", "arrEnvCargosNoImp[].intCodError", 999, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "GrabaEnvGarantia", "intCodErrorOut", 1, ErrorOutcome::Text, u"La garantía no existe"_s},
    {"MantenimientosService", "GrabaEnvGarantia", "intCodErrorOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "DescargaEnvGarantiaDoc", "Result", false, ErrorOutcome::Text, u"Se produjo un error al descargar el documento"_s},
    {"MantenimientosService", "DescargaEnvGarantiaDoc", "Result", true, ErrorOutcome::None, QString()},
    {"MantenimientosService", "GrabaComFiesta", "intCodErrorOut", 1, ErrorOutcome::Text, u"La fecha no es válida"_s},
    {"MantenimientosService", "GrabaComFiesta", "intCodErrorOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "GrabaDiaFiesta", "intCodErrorOut", 1, ErrorOutcome::Text, u"La fecha no es válida"_s},
    {"MantenimientosService", "GrabaDiaFiesta", "intCodErrorOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "GrabaImgComprobante", "intCodErrorOut", 1, ErrorOutcome::Text, u"El envío no existe, no se pudieron actualizar los datos sorter del envío"_s},
    {"MantenimientosService", "GrabaImgComprobante", "intCodErrorOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "GrabaImgComprobante", "intCodErrorOut", -3, ErrorOutcome::Success, u"El comprobante digitalizado del envío ha sido grabado"_s},
    {"MantenimientosService", "BorraImgComprobante", "intCodErrorOut", 1, ErrorOutcome::Text, u"El comprobante digitalizado del envío no existe"_s},
    {"MantenimientosService", "BorraImgComprobante", "intCodErrorOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "BorraImgComprobante", "intCodErrorOut", -3, ErrorOutcome::Success, u"El comprobante digitalizado del envío ha sido borrado"_s},
    {"MantenimientosService", "GrabaImgComprobanteRec", "intCodErrorOut", 1, ErrorOutcome::Text, u"La recogida no existe"_s},
    {"MantenimientosService", "GrabaImgComprobanteRec", "intCodErrorOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "GrabaImgComprobanteRec", "intCodErrorOut", -3, ErrorOutcome::Success, u"El comprobante digitalizado de la recogida ha sido grabado"_s},
    {"MantenimientosService", "BorraImgComprobanteRec", "intCodErrorOut", 1, ErrorOutcome::Text, u"El comprobante digitalizado de la recogida no existe"_s},
    {"MantenimientosService", "BorraImgComprobanteRec", "intCodErrorOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "BorraImgComprobanteRec", "intCodErrorOut", -3, ErrorOutcome::Success, u"El comprobante digitalizado de la recogida ha sido borrado"_s},
    {"MantenimientosService", "GrabaEnvDoc", "intCodErrorOut", 999, ErrorOutcome::None, QString()},
    {"MantenimientosService", "ConsEnvCarParSeguro", "Result", true, ErrorOutcome::Text, u"El envío ya tiene insertado cargos por parte de seguro"_s},
    {"MantenimientosService", "ConsEnvCarParSeguro", "Result", false, ErrorOutcome::None, QString()},
    {"MantenimientosService", "ModificaEnvBultos", "intCodError", 1, ErrorOutcome::Text, u"El usuario no tiene permisos para modificar este envío"_s},
    {"MantenimientosService", "ModificaEnvBultos", "intCodError", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "GrabaIncidenciaEnvio", "intCodErrorOut", 1, ErrorOutcome::Text, u"El envío no existe o el usuario no tiene suficientes permisos para emprender esta acción."_s},
    {"MantenimientosService", "GrabaIncidenciaEnvio", "intCodErrorOut", 999, ErrorOutcome::Empty, QString()},
    {"MantenimientosService", "GrabaIncidenciaEnvio", "intCodErrorResIncOut", 1, ErrorOutcome::Text, u"Ha ocurrido un error durante el proceso de resolución de la incidencia"_s},
    {"MantenimientosService", "GrabaIncidenciaEnvio", "intCodErrorResIncOut", 999, ErrorOutcome::Empty, QString()},
    {"MantenimientosService", "GrabaActuacionEnvio", "intCodErrorOut", 1, ErrorOutcome::Text, u"La incidencia no existe"_s},
    {"MantenimientosService", "GrabaActuacionEnvio", "intCodErrorOut", 999, ErrorOutcome::Empty, QString()},
    {"MantenimientosService", "GrabaActuacionEnvio", "intCodErrorSegDirOut", 1, ErrorOutcome::Text, u"No se pudieron insertar/actualizar los datos de segunda dirección"_s},
    {"MantenimientosService", "GrabaActuacionEnvio", "intCodErrorSegDirOut", 999, ErrorOutcome::Text, u"Se produjo un error inesperado durante el proceso"_s},
    {"MantenimientosService", "ResuelveIncidenciaEnvio", "intCodErrorOut", 1, ErrorOutcome::Text, u"Ha ocurrido un error durante el proceso de resolución de la incidencia"_s},
    {"MantenimientosService", "ResuelveIncidenciaEnvio", "intCodErrorOut", 999, ErrorOutcome::Empty, QString()},
    {"MantenimientosService", "ResuelveIncidenciaEnvio", "intCodErrorEstOut", 1, ErrorOutcome::Text, u"El código de estado viene vacío"_s},
    {"MantenimientosService", "ResuelveIncidenciaEnvio", "intCodErrorEstOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "ResuelveIncidenciaEnvio", "intCodErrorCamFecEntrOut", 1, ErrorOutcome::Text, u"El envío no existe"_s},
    {"MantenimientosService", "ResuelveIncidenciaEnvio", "intCodErrorCamFecEntrOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "ResuelveIncidenciaEnvio", "intCodInfoEstOut", 1, ErrorOutcome::Text, u"¿Desea generar el servicio de retorno correspondiente?"_s},
    {"MantenimientosService", "ResuelveIncidenciaEnvio", "intCodInfoEstOut", 999, ErrorOutcome::None, QString()},
    {"MantenimientosService", "LeeActuacionEnvio", "intCodErrorOut", 1, ErrorOutcome::Text, u"Ha ocurrido un error durante el proceso de lectura de la actuación"_s},
    {"MantenimientosService", "LeeActuacionEnvio", "intCodErrorOut", 999, ErrorOutcome::Empty, QString()},
    {"MantenimientosService", "GrabaIncidenciaRecogida", "intCodErrorOut", 1, ErrorOutcome::Text, u"La recogida no existe"_s},
    {"MantenimientosService", "GrabaIncidenciaRecogida", "intCodErrorOut", 999, ErrorOutcome::Empty, QString()},
    {"MantenimientosService", "GrabaIncidenciaRecogida", "intCodErrorEstPODOut", 1, ErrorOutcome::Text, u"El código de estado viene vacío"_s},
    {"MantenimientosService", "GrabaIncidenciaRecogida", "intCodErrorEstPODOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "GrabaIncidenciaRecogida", "intCodErrorPODOut", 1, ErrorOutcome::Text, u"La fecha no es válida"_s},
    {"MantenimientosService", "GrabaIncidenciaRecogida", "intCodErrorPODOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "GrabaActuacionRecogida", "intCodErrorOut", 1, ErrorOutcome::Text, u"La incidencia no existe"_s},
    {"MantenimientosService", "GrabaActuacionRecogida", "intCodErrorOut", 999, ErrorOutcome::Empty, QString()},
    {"MantenimientosService", "GrabaActuacionRecogida", "intCodErrorSegDirOut", 1, ErrorOutcome::Text, u"No se pudieron insertar/actualizar los datos de segunda dirección"_s},
    {"MantenimientosService", "GrabaActuacionRecogida", "intCodErrorSegDirOut", 999, ErrorOutcome::Text, u"Se produjo un error inesperado durante el proceso"_s},
    {"MantenimientosService", "ResuelveIncidenciaRecogida", "intCodErrorOut", 1, ErrorOutcome::Text, u"Ha ocurrido un error durante el proceso de resolución de la incidencia"_s},
    {"MantenimientosService", "ResuelveIncidenciaRecogida", "intCodErrorOut", 999, ErrorOutcome::Empty, QString()},
    {"MantenimientosService", "ResuelveIncidenciaRecogida", "intCodErrorEstOut", 1, ErrorOutcome::Text, u"El código de estado viene vacío"_s},
    {"MantenimientosService", "ResuelveIncidenciaRecogida", "intCodErrorEstOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "ResuelveIncidenciaRecogida", "intCodErrorCamFecRecOut", 1, ErrorOutcome::Text, u"La recogida no existe"_s},
    {"MantenimientosService", "ResuelveIncidenciaRecogida", "intCodErrorCamFecRecOut", 999, ErrorOutcome::Empty, QString()},
    {"MantenimientosService", "LeeActuacionRecogida", "intCodErrorOut", 1, ErrorOutcome::Text, u"Ha ocurrido un error durante el proceso de lectura de la actuación"_s},
    {"MantenimientosService", "LeeActuacionRecogida", "intCodErrorOut", 999, ErrorOutcome::Empty, QString()},
    {"MantenimientosService", "GrabaDevEnvio", "intCodErrorOut", 1, ErrorOutcome::Text, u"El código del envío no es válido."_s},
    {"MantenimientosService", "GrabaDevEnvio", "intCodErrorOut", 3, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "GrabaDevEnvio", "intCodErrorOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "EnviaEtiquetaDevolucion", "intCodErrorOut", 1, ErrorOutcome::Text, u"No existe plantilla"_s},
    {"MantenimientosService", "EnviaEtiquetaDevolucion", "intCodErrorOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "DescargaEtiquetaDevolucion", "strEtiquetaOut", ErrorCode::listOutcome(true), ErrorOutcome::Text, u"Error al descargar la etiqueta"_s},
    {"MantenimientosService", "DescargaEtiquetaDevolucion", "strEtiquetaOut", ErrorCode::listOutcome(false), ErrorOutcome::None, QString()},
    {"MantenimientosService", "ComunicaEstPenNuevoRep", "arrEnviosErrorOut[].intError", 1, ErrorOutcome::Text, u"El tipo de estado \"Pendiente de nuevo reparto\" no está definido en variables generales"_s},
    {"MantenimientosService", "ComunicaEstPenNuevoRep", "arrEnviosErrorOut[].intError", 999, ErrorOutcome::Empty, QString()},
    {"MantenimientosService", "ComunicaEstPenNuevoRep", "arrEnviosErrorOut", ErrorCode::listOutcome(false), ErrorOutcome::Text, u"Proceso finalizado. A continuación se muestran los errores producidos."_s},
    {"MantenimientosService", "ComunicaEstPenNuevoRep", "arrEnviosErrorOut", ErrorCode::listOutcome(true), ErrorOutcome::None, QString()},
    {"MantenimientosService", "PrioridadMaximaEntrega", "intCodErrorOut", 0, ErrorOutcome::Success, u"Se le ha dado prioridad máxima al envío correctamente"_s},
    {"MantenimientosService", "PrioridadMaximaEntrega", "intCodErrorOut", 999, ErrorOutcome::Empty, QString()},
    {"MantenimientosService", "PrioridadMaximaRecogida", "intCodErrorOut", 0, ErrorOutcome::Success, u"Se le ha dado prioridad máxima a la recogida correctamente"_s},
    {"MantenimientosService", "PrioridadMaximaRecogida", "intCodErrorOut", 999, ErrorOutcome::Empty, QString()},
    {"MantenimientosService", "ComunicaIncRepDiaSig", "intCodErrorOut", 999, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "ComunicaIncRepDiaSig", "intCodErrorTrazaOut", 999, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "GrabaEnvEstados", "intCodInfoOut", 1, ErrorOutcome::Text, u"¿Desea generar el servicio de retorno correspondiente?"_s},
    {"MantenimientosService", "GrabaEnvEstados", "intCodInfoOut", 999, ErrorOutcome::None, QString()},
    {"MantenimientosService", "GrabaEnvEstados", "intCodErrorFechaOut", 1, ErrorOutcome::Text, u"El envío no existe"_s},
    {"MantenimientosService", "GrabaEnvEstados", "intCodErrorFechaOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "GrabaEnvEstados", "intCodErrorOut", 999, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "ComMasivaActu", "arrIncidenciasErrorOut[].intCodError", 999, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "ComMasivaActu", "arrIncidenciasErrorOut", ErrorCode::listOutcome(false), ErrorOutcome::Text, u"Proceso finalizado. A continuación se muestran los errores producidos."_s},
    {"MantenimientosService", "ComMasivaActu", "arrIncidenciasErrorOut", ErrorCode::listOutcome(true), ErrorOutcome::None, QString()},
    {"MantenimientosService", "GrabaRutasDistribucion", "intCodErrorOut", 1, ErrorOutcome::Text, u"El código postal no lo distribuye la agencia"_s},
    {"MantenimientosService", "GrabaRutasDistribucion", "intCodErrorOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "GrabaRampas", "intCodErrorOut", 1, ErrorOutcome::Text, u"La agencia de distribución ya está siendo utilizada por otra rampa"_s},
    {"MantenimientosService", "GrabaRampas", "intCodErrorOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "ExpRampas", "arrRampas", ErrorCode::listOutcome(true), ErrorOutcome::Text, u"No hay datos para exportar"_s},
    {"MantenimientosService", "ExpRampas", "arrRampas", ErrorCode::listOutcome(false), ErrorOutcome::Success, u"Se han exportado los ficheros con éxito"_s},
    {"MantenimientosService", "MarcaRepartidorLiquidado", "intCodErrorOut", 1, ErrorOutcome::Text, u"Se produjo un error inesperado durante el proceso"_s},
    {"MantenimientosService", "MarcaRepartidorLiquidado", "intCodErrorOut", 4, ErrorOutcome::None, QString()},
    {"MantenimientosService", "MarcaRepartidorLiquidado", "intCodErrorOut", 999, ErrorOutcome::None, QString()},
    {"MantenimientosService", "MarcaRepartidorLiquidado", "intCodErrorOut", -3, ErrorOutcome::Success, u"Proceso finalizado"_s},
    {"MantenimientosService", "PermisoModificarEnvio", "intCodErrorOut", 1, ErrorOutcome::Text, u"El usuario no tiene permiso para borrar este envío"_s},
    {"MantenimientosService", "PermisoModificarEnvio", "intCodErrorOut", 999, ErrorOutcome::Text, u"El usuario no tiene permisos para modificar este envío"_s},
    {"MantenimientosService", "LiqRepMarcarLiquidados", "iCodErrorOut", 1, ErrorOutcome::Text, u"La fecha final no puede ser igual o superior a la actual"_s},
    {"MantenimientosService", "LiqRepMarcarLiquidados", "iCodErrorOut", 999, ErrorOutcome::Text, u"Se produjo un error inesperado durante el proceso"_s},
    {"MantenimientosService", "ValidaLiqRep", "intCodErrorOut", 0, ErrorOutcome::Success, u"Proceso finalizado"_s},
    {"MantenimientosService", "ValidaLiqRep", "intCodErrorOut", 999, ErrorOutcome::Text, u"Se produjo un error inesperado durante el proceso"_s},
    {"MantenimientosService", "BorraLiqRepValidada", "arrLiqRepValidadaError", ErrorCode::listOutcome(true), ErrorOutcome::Success, u"Proceso finalizado"_s},
    {"MantenimientosService", "GeneraDevolucionServicio", "intCodErrorOut", 1, ErrorOutcome::Text, u"El envío no existe"_s},
    {"MantenimientosService", "GeneraDevolucionServicio", "intCodErrorOut", 6, ErrorOutcome::Format, u"Error al grabar la traza del envío generado: %s"_s},
    {"MantenimientosService", "GeneraDevolucionServicio", "intCodErrorOut", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "GeneraDevolucionServicio", "intCodErrorEnvOut", 999, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "ComunicaEstPenLleg", "arrEnviosErrorOut[].intCodError", -1, ErrorOutcome::Text, u"Si existe un punto de lectura que se encuentra configurado en la tabla \"Puntos de lectura que no comunican estado pendiente de llegada\""_s},
    {"MantenimientosService", "ComunicaEstPenLleg", "arrEnviosErrorOut[].intCodError", 999, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "CierreRecogidasManual", "-", 0, ErrorOutcome::Success, u"Cierre de recogida exitoso."_s},
    {"MantenimientosService", "CierreRecogidasManual", "-", 999, ErrorOutcome::Format, u"No se ha podido realizar el cierre. \n\n%s"_s},
    {"MantenimientosService", "GrabaRecIncidenciasImp", "arrRecIncidenciasNoImp[].intError", 999, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "GrabaEnvEstadosImp", "arrEnvEstadosNoImp[].intError", 999, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "GrabaRecEstadosImp", "arrRecEstadosNoImp[].intError", 999, ErrorOutcome::Ref, QString()},
    {"MantenimientosService", "MarcaActuacionesSolucionadasEnvio", "arrEnvIncidenciasOut[].intCodError", 1, ErrorOutcome::Text, u"El envío no existe"_s},
    {"MantenimientosService", "MarcaActuacionesSolucionadasEnvio", "arrEnvIncidenciasOut[].intCodError", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "MarcaActuacionesSolucionadasEnvio", "arrEnvIncidenciasOut", ErrorCode::listOutcome(true), ErrorOutcome::Success, u"Actuaciones marcadas como solucionadas correctamente"_s},
    {"MantenimientosService", "MarcaActuacionesSolucionadasRecogida", "arrRecIncidenciasOut[].intCodError", 1, ErrorOutcome::Text, u"La recogida no existe"_s},
    {"MantenimientosService", "MarcaActuacionesSolucionadasRecogida", "arrRecIncidenciasOut[].intCodError", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"MantenimientosService", "MarcaActuacionesSolucionadasRecogida", "arrRecIncidenciasOut", ErrorCode::listOutcome(true), ErrorOutcome::Success, u"Actuaciones marcadas como solucionadas correctamente"_s},
    {"MantenimientosService", "GrabaCargoExtraRep", "iCodError", 1, ErrorOutcome::Text, u"El repartidor no existe."_s},
    {"MantenimientosService", "GrabaCargoExtraRep", "iCodError", 999, ErrorOutcome::Text, u"Error desconocido"_s},
    {"ConsultasService", "EmailDuplicadoUsuario", "intCodError", 2, ErrorOutcome::Text, u"Email no existente"_s},
    {"ConsultasService", "EmailDuplicadoUsuario", "intCodError", 999, ErrorOutcome::Text, u"El email es incorrecto o ya está en uso"_s},
    {"ConsultasService", "EmailDuplicadoCli", "boDuplicado", true, ErrorOutcome::Text, u"El cliente tiene el email duplicado"_s},
    {"ConsultasService", "EmailDuplicadoCli", "boDuplicado", false, ErrorOutcome::None, QString()},
    {"ConsultasService", "EmailDuplicadoCliDep", "arrEmailDuplicadoCliDepOut", ErrorCode::listOutcome(false), ErrorOutcome::Text, u"El cliente tiene el email duplicado"_s},
    {"ConsultasService", "EmailDuplicadoCliDep", "arrEmailDuplicadoCliDepOut", ErrorCode::listOutcome(true), ErrorOutcome::None, QString()},
    {"ConsultasService", "ConsDiasLabGarEnvio", "boPermGrabGarantia", false, ErrorOutcome::Text, u"Se ha superado el límite de días para grabar una garantía al envío"_s},
    {"ConsultasService", "ConsDiasLabGarEnvio", "boPermGrabGarantia", true, ErrorOutcome::None, QString()},
    {"ConsultasService", "ExisteEnvioLiqCerr", "Result", true, ErrorOutcome::Text, u"El precio de este envío está cerrado y no se puede recalcular"_s},
    {"ConsultasService", "ExisteEnvioLiqCerr", "Result", false, ErrorOutcome::None, QString()},
    {"ConsultasService", "ConsultaModDirDesWeb", "strModDirDesWebOut", ErrorCode::listOutcome(true), ErrorOutcome::Text, u"El envío no existe"_s},
    {"ConsultasService", "ConsultaModDirDesWeb", "strModDirDesWebOut", ErrorCode::listOutcome(false), ErrorOutcome::None, QString()},
    {"SincFactuService", "GrabaServicio", "intCodErrorOut", 1, ErrorOutcome::Text, u"El cliente no existe o está inactivo"_s},
    {"SincFactuService", "GrabaServicio", "intCodErrorOut", 13, ErrorOutcome::Text, u"Error desconocido"_s},
    {"SincFactuService", "GrabaServicio", "arrServUrbOut[].intCodErrorOut", 1, ErrorOutcome::Text, u"El servicio no existe"_s},
    {"SincFactuService", "GrabaServicio", "arrServUrbOut[].intCodErrorOut", 4, ErrorOutcome::Text, u"Error desconocido"_s},
    {"SincFactuService", "GrabaServicio", "arrServPuenteOut[].intCodErrorOut", 1, ErrorOutcome::Text, u"El cliente no existe o está inactivo"_s},
    {"SincFactuService", "GrabaServicio", "arrServPuenteOut[].intCodErrorOut", 16, ErrorOutcome::Text, u"Error desconocido"_s},
};

// Finds the table of a sample by its three names. The caller keeps the address of the result and
// later compares it with addresses taken from another walk over errorTables(), so the reference
// has to lead to the table itself and not to a copy.
const contract::ErrorTable& tableOf(const Sample& s)
{
    const auto tables = contract::errorTables();
    const auto it = std::find_if(tables.begin(), tables.end(), [&](const contract::ErrorTable& t) {
        // Both sides may be plain character pointers, and comparing those would compare addresses.
        // Making a std::string of one side compares the characters.
        return std::string(t.service) == s.service && std::string(t.method) == s.method && std::string(t.output) == s.output;
    });
    EXPECT_NE(it, tables.end());
    return *it;
}

// Tells whether the table has an entry of its own for the code, as opposed to answering it by its
// rule for other codes. Only the number is compared, so the code must already be of the table's
// kind.
bool listed(const contract::ErrorTable& table, ErrorCode code)
{
    return std::any_of(table.entries.begin(), table.entries.end(), [&](const contract::ErrorEntry& e) { return e.code == code.value(); });
}

} // namespace

// Looks up each sample and compares outcome, Spanish text and final text. The switch follows the
// expected outcome, because what text() may return depends on it: the text itself, a filled
// pattern, or nothing.
TEST(ErrorTextTest, EveryTableGivesItsExactTextsAndItsRuleForOtherCodes)
{
    for (const Sample& s : samples) {
        SCOPED_TRACE(std::string(s.service) + "." + s.method + " " + s.output + " " + std::to_string(s.code.value()));
        const std::optional<ErrorText> t = ErrorText::find(s.service, s.method, s.output, s.code);
        // ASSERT leaves the test here, since the lines below read through the optional. The trace
        // above names the sample that had no table.
        ASSERT_TRUE(t);
        EXPECT_EQ(t->outcome(), s.outcome);
        // Holds for the outcomes without a text too: their sample has an empty string, so a text
        // that turns up in an Empty, None or Ref answer fails here.
        EXPECT_EQ(t->spanish(), s.spanish);
        switch (s.outcome) {
        case ErrorOutcome::Text:
        case ErrorOutcome::Success:
            EXPECT_EQ(t->text(), s.spanish) << "no catalogue: the Spanish text";
            break;
        case ErrorOutcome::Format:
            // The expected value is built from the sample's own pattern: "15 - %s" becomes "15 -
            // ARG". QString::replace changes its object, so it works on a copy and the sample
            // stays as it is. For the closing of pickups, the argument passed here takes the place
            // of the default one.
            EXPECT_EQ(t->text(u"ARG"_s), QString(s.spanish).replace(u"%s"_s, u"ARG"_s));
            break;
        case ErrorOutcome::Ref:
            // A reference must say where its text is found, but it has no text of its own. The
            // fallthrough therefore adds the check for an empty text that Empty and None also get.
            EXPECT_FALSE(t->reference().isEmpty());
            [[fallthrough]];
        case ErrorOutcome::Empty:
        case ErrorOutcome::None:
            EXPECT_TRUE(t->text().isEmpty());
            break;
        }
    }
}

// Keeps the sample list complete. A new table without samples fails here even if its texts are
// right, and the trace names the table that still needs a row.
TEST(ErrorTextTest, TheSamplesCoverEveryTableAndEveryRuleForOtherCodes)
{
    // Sets of table addresses, one for tables reached through a listed code and one for tables
    // reached through their rule for other codes. Several samples of one table collapse into one
    // element.
    QSet<const contract::ErrorTable*> withListed, withOther;
    for (const Sample& s : samples) {
        const contract::ErrorTable& t = tableOf(s);
        (listed(t, s.code) ? withListed : withOther).insert(&t);
    }
    // 92 tables in all. A table added to or removed from the data changes this number, besides
    // needing or dropping its samples.
    EXPECT_EQ(contract::errorTables().size(), 89u + 3);
    for (const contract::ErrorTable& t : contract::errorTables()) {
        SCOPED_TRACE(std::string(t.service) + "." + t.method + " " + t.output);
        // A table may list no code and answer by its rule alone, so it is excused from the first
        // condition. AddEstadoEnvBDHist is such a case: its one sample is 999, and it still has to
        // meet the second condition below.
        EXPECT_TRUE(t.entries.empty() || withListed.contains(&t));
        // Only a boolean or list table that lists both of its codes has no other code.
        const bool everyCodeListed = t.kind != ErrorCode::Kind::Integer && t.entries.size() == 2;
        // An integer table can always meet a code it does not list, so it needs a sample of its
        // rule. A boolean output has just true and false: once both are listed, as a sample each
        // for TransfImg may show, there is nothing left for the rule to answer.
        EXPECT_TRUE(everyCodeListed || withOther.contains(&t));
    }
}

// Spot checks of codes that the samples leave out, mostly at the end of a table, just past it, or
// below zero, where a shifted or missing entry would show first.
TEST(ErrorTextTest, TablesHoldTheirKnownCodesInOrderAndTitles)
{
    const auto t = ErrorText::of(u"MantenimientosService", u"GrabaEnvGarantia", u"intCodErrorOut", 11);
    EXPECT_EQ(t.text(), u"Se ha superado el límite de días para grabar una garantía al envío"_s);
    EXPECT_EQ(t.title(), u"Error"_s);
    // A negative code is no success by itself. This table lists -1 as an error with its own text,
    // while other tables count codes of 0 or less as successes, so the meaning of the sign belongs
    // to the table.
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"GrabaEnvGarantia", u"intCodErrorOut", -1).text(),
              u"El directorio para guardar los documentos no existe"_s);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"GrabaEnvParteCobertura", u"intCodErrorOut", 9).text(), u"Error desconocido"_s)
        << "the claim table stops at 8";
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"GrabaIncidenciaEnvio", u"intCodErrorOut", 18).text(),
              u"No se puede grabar incidencias de forma manual en un envío \"Falta de expedición\""_s);
    // Code 18 above has a text and 21 has none. This table's rule for other codes is Empty, so an
    // unknown code shows nothing here, where the cover table answers "Error desconocido".
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"GrabaIncidenciaEnvio", u"intCodErrorOut", 21).outcome(), ErrorOutcome::Empty);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"ResuelveIncidenciaEnvio", u"intCodErrorEstOut", -1).text(),
              u"El usuario no tiene permisos para insertar un estado de forma manual a este envío"_s);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"ResuelveIncidenciaEnvio", u"intCodErrorEstOut", 11).text(), u"Error desconocido"_s)
        << "11 and 12 are not listed";
    // Code 9 gets the same text as the sample's 999: the rule of this table is a specific text and
    // not the general "Error desconocido".
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"PermisoModificarEnvio", u"intCodErrorOut", 9).text(),
              u"El usuario no tiene permisos para modificar este envío"_s);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"ComunicaEstPenLleg", u"arrEnviosErrorOut[].intCodError", -1).text(),
              u"Si existe un punto de lectura que se encuentra configurado en la tabla \"Puntos de lectura que no comunican estado "
              u"pendiente de llegada\""_s);
    // The login tables answer per code: 9 has a text, while the samples expect None for 6 and 7.
    // The next line shows that the title may differ as well, here "Información" where the
    // guarantee table has "Error".
    EXPECT_EQ(ErrorText::of(u"LoginService", u"Login", u"strError", 9).text(), u"No es posible verificar el usuario porque el email está vacío"_s);
    EXPECT_EQ(ErrorText::of(u"LoginService", u"Login", u"strError", 9).title(), u"Información"_s);
    // LoginCli is a table of its own, with a silent 3. What holds for Login need not hold for it,
    // even though both use an output of the same name.
    EXPECT_EQ(ErrorText::of(u"LoginService", u"LoginCli", u"strError", 3).outcome(), ErrorOutcome::None);
    // A text does not imply a title. Code 1 here has a text in the samples and an empty title, so
    // a caller has to cope with a missing one.
    EXPECT_TRUE(ErrorText::of(u"MantenimientosService", u"GrabaDevEnvio", u"intCodErrorOut", 1).title().isEmpty());
}

// Covers the answers that are more than a fixed text: success rules, patterns with an argument,
// references, and lists judged by whether they are empty.
TEST(ErrorTextTest, SuccessRulesFormatsAndReferences)
{
    // Every code of 0 or less is a success, unless listed.
    for (int code : {0, -1, -40}) {
        // The three codes are the border, the one below it and one far below, so a rule written
        // for 0 alone or for a few negative codes would fail.
        const auto t = ErrorText::of(u"MantenimientosService", u"MarcaRepartidorLiquidado", u"intCodErrorOut", code);
        EXPECT_EQ(t.outcome(), ErrorOutcome::Success);
        EXPECT_EQ(t.text(), u"Proceso finalizado"_s);
    }
    // 4 and 5 are positive, so the success rule does not reach them, and they show nothing. Code 1
    // of the same table does have a text, as the samples show.
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"MarcaRepartidorLiquidado", u"intCodErrorOut", 4).outcome(), ErrorOutcome::None);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"MarcaRepartidorLiquidado", u"intCodErrorOut", 5).outcome(), ErrorOutcome::None);
    // Only code 0 where the table says so.
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"ValidaLiqRep", u"intCodErrorOut", 0).text(), u"Proceso finalizado"_s);
    // The counterpart of the loop above: in this table -1 is an error like any other unlisted
    // code, and only 0 counts as a success.
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"ValidaLiqRep", u"intCodErrorOut", -1).text(),
              u"Se produjo un error inesperado durante el proceso"_s);

    const auto pickup = ErrorText::of(u"MantenimientosService", u"GrabaRecogida", u"intCodErrorOut", 15);
    EXPECT_EQ(pickup.outcome(), ErrorOutcome::Format);
    // argument() gives the name of the output whose value belongs in the pattern, not the value.
    // The caller has to read that output and pass its value to text().
    EXPECT_EQ(pickup.argument(), u"intIdNoAdmOut"_s);
    // Without a default, the pattern cannot be filled from the code alone. The closing window
    // further down is the opposite case.
    EXPECT_TRUE(pickup.defaultArgument().isEmpty());
    // The 15 is part of the pattern and only %s is replaced, so "4711" gives "15 - 4711".
    EXPECT_EQ(pickup.text(u"4711"_s), u"15 - 4711"_s);
    // The next code up already falls to the table's rule, a reference. This shows that 15 is a
    // listed exception within a table that otherwise points elsewhere.
    const auto pickupOther = ErrorText::of(u"MantenimientosService", u"GrabaRecogida", u"intCodErrorOut", 16);
    EXPECT_EQ(pickupOther.outcome(), ErrorOutcome::Ref);
    // The reference is a description in words. The name of the table that holds the texts comes
    // from referencedTable(), which a later test checks.
    EXPECT_EQ(pickupOther.reference(), u"pickup-save error texts (pickup routines)"_s);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"GrabaRecogida", u"intCodErrorOut", 33).outcome(), ErrorOutcome::None);

    // The closing window's code fills its own pattern.
    const auto closing = ErrorText::of(u"MantenimientosService", u"CierreRecogidasManual", u"-", -7);
    // The default argument is the code as text, so text() without an argument fills %s with "-7".
    // It also shows that a negative code is a failure here: only 0 gives the success text checked
    // two lines below.
    EXPECT_EQ(closing.defaultArgument(), u"-7"_s);
    EXPECT_EQ(closing.text(), u"No se ha podido realizar el cierre. \n\n-7"_s);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"CierreRecogidasManual", u"-", 0).text(), u"Cierre de recogida exitoso."_s);

    const auto trace = ErrorText::of(u"MantenimientosService", u"GeneraDevolucionServicio", u"intCodErrorOut", 6);
    // The pattern takes any string, so the caller can pass a whole message and not just a number.
    // The text is put in as it stands.
    EXPECT_EQ(trace.text(u"Punto de lectura inexistente"_s), u"Error al grabar la traza del envío generado: Punto de lectura inexistente"_s);

    // Lists: empty or not.
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"ExpRampas", u"arrRampas", ErrorCode::listOutcome(false)).outcome(),
              ErrorOutcome::Success);
    // The flag of listOutcome says that the list is empty. False therefore means that there were
    // rows, which is the success; the samples expect "No hay datos para exportar" for true.
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"ExpRampas", u"arrRampas", ErrorCode::listOutcome(false)).text(),
              u"Se han exportado los ficheros con éxito"_s);
}

// A table is found only when service, method, output and kind of code all fit. Each line below
// breaks one of them.
TEST(ErrorTextTest, ALookupWithoutATableForThatKindOfCodeFindsNothing)
{
    // The table exists and lists the integer 1, but it takes integers, so true is not turned into
    // 1 to find it.
    EXPECT_FALSE(ErrorText::find(u"MantenimientosService", u"GrabaEnvGarantia", u"intCodErrorOut", true));
    // The reverse: this table takes a boolean, and the integer 0 does not stand in for false.
    EXPECT_FALSE(ErrorText::find(u"MantenimientosService", u"TransfImg", u"Result", 0));
    EXPECT_FALSE(ErrorText::find(u"MantenimientosService", u"GrabaEnvGarantia", u"intIdOut", 1));
    EXPECT_FALSE(ErrorText::find(u"ConsultasService", u"GrabaEnvGarantia", u"intCodErrorOut", 1));
    // Names are compared with their case, so the lowercase output is unknown. Here of throws where
    // find would return an empty optional, so callers of of need names they know to be in the
    // tables.
    EXPECT_THROW(ErrorText::of(u"MantenimientosService", u"GrabaEnvGarantia", u"intcoderrorout", 1), core::Exception);
}

// Runs a real catalogue through the whole path: a .po file is compiled by msgfmt, loaded and set
// for the process, and texts are read with it and without it. The msgfmt program must be installed
// for this test.
TEST(ErrorTextTest, TextsAndTitlesAreTranslatedThroughTheCatalogue)
{
    testsupport::TempDir dir;
    // The first entry, with the empty msgid, is the catalogue's header, and its charset tells
    // msgfmt how to read the accented bytes. The literal is split after \xad because a hex escape
    // takes every hex digit that follows: the "a" of "garantía" would otherwise become part of it.
    const QString po = dir.write(u"en.po"_s, "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                             "msgid \"La garant\xc3\xad" "a no existe\"\nmsgstr \"The guarantee does not exist\"\n\n"
                                             "msgid \"Error\"\nmsgstr \"Failure\"\n\n"
                                             "msgid \"15 - %s\"\nmsgstr \"15: %s\"\n");
    const QString mo = dir.file(u"en.mo"_s);
    QByteArray err;
    // Without a compiled file there is nothing to load, so the test stops here and prints what
    // msgfmt wrote to its error output.
    ASSERT_EQ(testsupport::runProgram(u"msgfmt"_s, {u"-o"_s, mo, po}, nullptr, &err), 0) << err.constData();
    // Set up before the catalogue is set, so that the translator is cleared on any way out of the
    // test. A catalogue left behind would make later tests in this process see English texts.
    const auto restore = qScopeGuard([] { core::Translator::clear(); });
    core::Translator::setCatalog(core::MoCatalog::load(mo));
    // Both answers are looked up once and used with the catalogue set; the guarantee is asked
    // again after it is gone.
    const auto guarantee = ErrorText::of(u"MantenimientosService", u"GrabaEnvGarantia", u"intCodErrorOut", 1);
    const auto pickup = ErrorText::of(u"MantenimientosService", u"GrabaRecogida", u"intCodErrorOut", 15);
    // The strings are stored now because the translation happens when text() and title() are
    // called. Asked after the clear, the same calls would return Spanish.
    const QString translated = guarantee.text(), title = guarantee.title(), formatted = pickup.text(u"8"_s);
    const QString spanish = guarantee.spanish();
    // Cleared before the checks, so the last one can read the same object without a catalogue. The
    // guard clears a second time at the end.
    core::Translator::clear();
    EXPECT_EQ(translated, u"The guarantee does not exist"_s);
    EXPECT_EQ(title, u"Failure"_s);
    // The catalogue's msgid is the unfilled pattern, so it is translated first and filled
    // afterwards: "15 - %s" becomes "15: %s", and with 8 it becomes "15: 8". Filled first, "15 -
    // 8" would match no entry.
    EXPECT_EQ(formatted, u"15: 8"_s);
    // spanish() was read while the catalogue was set and still gives the source text, so it can
    // serve as a stable key.
    EXPECT_EQ(spanish, u"La garantía no existe"_s);
    // The object keeps the Spanish text and not a finished translation, so an answer looked up
    // earlier follows a later change of catalogue.
    EXPECT_EQ(guarantee.text(), u"La garantía no existe"_s);
}

namespace {

// The expected size and rule of one named table. TextoErrorPOD with 9 counts codes, while
// TextoErrorOperacion with 5 counts options, since it takes an option and a code. Rows are matched
// by name, so their order does not matter.
struct ErrorTextNamedCount {
    const char* table;
    int codes;              // listed codes; of a table of two codes, listed options
    ErrorOutcome otherCodes; // the rule for codes (options) not listed
};

// The named tables as their routines list them.
const ErrorTextNamedCount errorTextNamedCounts[] = {
    {"TextoErrorImportacion", 60, ErrorOutcome::Text},
    {"TextoErrorPOD", 9, ErrorOutcome::Text},
    {"TextoErrorEdicionEnvio", 6, ErrorOutcome::Text},
    {"TextoErrorOperacion", 5, ErrorOutcome::Empty},
    {"TextoErrorTrazaRep", 5, ErrorOutcome::Text},
    {"TextoErrorCambiaRep", 3, ErrorOutcome::Text},
    {"TextoErrorCambiaEstado", 2, ErrorOutcome::Empty},
    {"TextoErrorImportacionIncidencia", 12, ErrorOutcome::Empty},
    {"TextoErrorComunicaIncidencia", 20, ErrorOutcome::Empty},
    {"TextoErrorActuacion", 15, ErrorOutcome::Empty},
    {"TextoErrorLecturaActuacion", 1, ErrorOutcome::Empty},
    {"TextoErrorResolucionIncidencia", 6, ErrorOutcome::Empty},
    {"TextoErrorCambioEstado", 16, ErrorOutcome::Text},
    {"TextoErrorRecepcion", 6, ErrorOutcome::Empty},
    {"TextoErrorDatosSorter", 1, ErrorOutcome::Text},
    {"TextoErrorPuntoLectura", 14, ErrorOutcome::Empty},
    {"TextoErrorTrazaSaca", 3, ErrorOutcome::Empty},
    {"TextoErrorPendienteNuevoReparto", 7, ErrorOutcome::Empty},
    {"TextoErrorPrioridadEnvio", 4, ErrorOutcome::Empty},
    {"TextoErrorPrioridadRecogida", 4, ErrorOutcome::Empty},
    {"TextoErrorEmailCliIncidencia", 1, ErrorOutcome::Empty},
    {"TextoErrorServPreimpreso", 4, ErrorOutcome::Text},
    {"TextoErrorPagoAuxiliares", 3, ErrorOutcome::Text},
    {"TextoErrorParteCobertura", 9, ErrorOutcome::Text},
    {"TextoErrorGarantia", 12, ErrorOutcome::Text},
    {"TextoErrorCargo", 21, ErrorOutcome::Text},
    {"TextoErrorBorrarComprobante", 2, ErrorOutcome::Text},
    {"TextoErrorEdicionBultos", 2, ErrorOutcome::Text},
    {"TextoErrorGenDevEnv", 3, ErrorOutcome::Text},
    {"TextoErrorEmail", 5, ErrorOutcome::Text},
    {"TextoErrorRecogida", 40, ErrorOutcome::Text},
    {"TextoErrorDestinoRecogida", 16, ErrorOutcome::Text},
    {"TextoErrorEstadoRecogida", 7, ErrorOutcome::Text},
    {"TextoErrorPODRecogida", 7, ErrorOutcome::Text},
    {"TextoErrorRecFija", 13, ErrorOutcome::Text},
    {"TextoErrorEdicionRecogida", 3, ErrorOutcome::Empty},
    {"TextoErrorIncidenciaRec", 13, ErrorOutcome::Empty},
    {"TextoErrorActuacionRec", 14, ErrorOutcome::Empty},
    {"TextoErrorLeeActuacionRec", 1, ErrorOutcome::Empty},
    {"TextoErrorResuelveIncRec", 2, ErrorOutcome::Empty},
    {"TextoErrorGrabaComprobanteRec", 1, ErrorOutcome::Text},
    {"TextoErrorBorraComprobanteRec", 2, ErrorOutcome::Text},
    {"TextoErrorGrabaServicio", 12, ErrorOutcome::Text},
    {"TextoErrorGrabaServUrb", 3, ErrorOutcome::Text},
    {"TextoErrorGrabaAlbaran", 15, ErrorOutcome::Text},
};

// Finds a named table in the list of its own kind. Such a table has no service method, and its
// name is kept in the method field, which is why that field is compared. The result is null for an
// unknown name, and the caller must check it before use.
const contract::ErrorTable* errorTextNamedTable(const char* name)
{
    for (const contract::ErrorTable& t : contract::namedErrorTables()) {
        if (std::string(t.method) == name)
            return &t;
    }
    return nullptr;
}

// A reference to a named table: the table, the code, the value of the code it takes and the
// text it comes to.
struct ErrorTextResolution {
    // The service is not part of the row, because the test looks each one up under
    // MantenimientosService.
    const char* method;
    const char* output;
    // The code the method returned, which selects the reference. For a target that takes two codes
    // it also serves as the option.
    int code;
    // The value handed to the reference. Where the reference passes on its own code, the row has 0
    // here and the number plays no part.
    int input;
    const char* table;
    // Empty where the target table answers with nothing, as for option 1 with code 22.
    QString text;
};

// The first row reads as option 1 and code 3 of TextoErrorOperacion. The rows with input 0 show
// that the method's code is passed on: AddEstadoEnvBDHist with 17 and GrabaEnvEstados with 12 both
// give 0 to TextoErrorCambioEstado, yet one comes to a specific text and the other to "Error
// desconocido". The table column names the first table reached; a second step, as in option 2 of
// the assignment, shows only in the text.
const ErrorTextResolution errorTextResolutions[] = {
    {"AsignaRepImp", "arrEnviosNoImp[].intOpcionError", 1, 3, "TextoErrorOperacion", u"El repartidor no existe o está inactivo"_s},
    // Option 2 of the assignment table takes the state-change table in turn.
    {"AsignaRepImp", "arrEnviosNoImp[].intOpcionError", 2, 9, "TextoErrorOperacion",
     u"El usuario no puede añadir ningún estado estando el envío en un estado final"_s},
    {"AsignaRepImp", "arrEnviosNoImp[].intOpcionError", 1, 22, "TextoErrorOperacion", QString()},
    {"CambiaEstadoImp", "arrEnviosNoImp[].intOpcionError", 1, 11, "TextoErrorCambioEstado", u"Error desconocido"_s},
    {"CambiaEstadoImp", "arrEnviosNoImp[].intOpcionError", 2, 6, "TextoErrorRecepcion", u"Error durante el proceso de marcado/desmarcado."_s},
    {"CambiaEstadoImp", "arrEnviosNoImp[].intOpcionError", 3, 6, "TextoErrorEdicionEnvio",
     u"La fecha de entrega debe ser el siguiente día hábil como mínimo"_s},
    {"LeeBultosImp", "arrEnviosNoImp[].intOpcionError", 4, 12, "TextoErrorPuntoLectura", u"El bulto ya ha sido leído"_s},
    {"GrabaPODsImp", "arrEnviosNoImp[].intOpcionError", 1, 9, "TextoErrorPOD", u"El envío pertenece a otro repartidor"_s},
    {"GrabaPODsImp", "arrEnviosNoImp[].intOpcionError", 2, -1, "TextoErrorCambioEstado",
     u"El usuario no tiene permisos para insertar un estado de forma manual a este envío"_s},
    {"GrabaEnvIncidenciasImp", "arrEnvIncidenciasNoImp[].intError", 12, 0, "TextoErrorImportacionIncidencia",
     u"El código de tipo de incidencia no existe o está inactivo."_s},
    {"AddEstadoEnvBDHist", "intCodError", 17, 0, "TextoErrorCambioEstado", u"No se permite comunicar estados de forma manual en este envío"_s},
    {"GrabaEnvCargosImp", "arrEnvCargosNoImp[].intCodError", 22, 0, "TextoErrorCargo", u"Error desconocido"_s},
    {"GrabaDevEnvio", "intCodErrorOut", 3, 24, "TextoErrorImportacion", u"El nº de albarán indicado ya se encuentra en uso"_s},
    {"ComunicaIncRepDiaSig", "intCodErrorOut", 9, 0, "TextoErrorComunicaIncidencia",
     u"El código de tipo de incidencia no existe o está inactivo"_s},
    {"ComunicaIncRepDiaSig", "intCodErrorTrazaOut", 13, 0, "TextoErrorPuntoLectura", u"El envío se encuentra en un estado final"_s},
    {"GrabaEnvEstados", "intCodErrorOut", 12, 0, "TextoErrorCambioEstado", u"Error desconocido"_s},
    {"ComMasivaActu", "arrIncidenciasErrorOut[].intCodError", 16, 0, "TextoErrorActuacion", QString()},
    {"GeneraDevolucionServicio", "intCodErrorEnvOut", 40, 0, "TextoErrorImportacion", u"Error desconocido"_s},
    {"ComunicaEstPenLleg", "arrEnviosErrorOut[].intCodError", 14, 0, "TextoErrorCambioEstado", u"No se puede anular un envío con precio cerrado"_s},
    {"GrabaEnvEstadosImp", "arrEnvEstadosNoImp[].intError", 1, 0, "TextoErrorCambioEstado", u"El código de estado viene vacío"_s},
};

} // namespace

// Compares the generated tables with fixed totals, so that an entry lost or added in the data is
// noticed even if no other test asks for its code. Changing a named table means changing its row
// above and the sums below.
TEST(ErrorTextTest, TheFileHoldsItsKnownCountsOfTablesCodesAndReferences)
{
    EXPECT_EQ(contract::procedureErrorTables().size(), 19u);
    // Equal sizes together with a successful lookup of each row leave no table in the data without
    // a row, as long as no name appears twice above.
    EXPECT_EQ(contract::namedErrorTables().size(), std::size(errorTextNamedCounts));
    int oneCode = 0, twoCodes = 0, codes = 0, optionCodes = 0;
    for (const ErrorTextNamedCount& n : errorTextNamedCounts) {
        SCOPED_TRACE(n.table);
        const contract::ErrorTable* t = errorTextNamedTable(n.table);
        // Stops the test at the first missing table, since the lines below read through the
        // pointer.
        ASSERT_TRUE(t);
        EXPECT_EQ(t->kind, ErrorCode::Kind::Integer);
        EXPECT_EQ(t->other.outcome, n.otherCodes);
        // Where a named table's rule is a text, it is the same general text in each case. Method
        // tables are freer: the samples show some with a sentence of their own as the rule.
        if (n.otherCodes == ErrorOutcome::Text) {
            EXPECT_STREQ(t->other.text, "Error desconocido");
        }
        (t->options.empty() ? oneCode : twoCodes) += 1;
        // A table with options is counted by its options, any other by its entries, in line with
        // the meaning of codes in the row.
        EXPECT_EQ(int(t->options.empty() ? t->entries.size() : t->options.size()), n.codes);
        // Adds up the entries held directly by the tables. The codes below an option are stored in
        // the option and go into the second sum.
        codes += int(t->entries.size());
        for (const contract::ErrorOption& o : t->options)
            optionCodes += int(o.entries.size());
    }
    // 41 tables of one code and 4 of two make the 45 rows above.
    EXPECT_EQ(oneCode, 38 + 3);
    EXPECT_EQ(twoCodes, 4);
    // 395 codes in all. This is also what the rows of the one-code tables add up to, so a wrong
    // row and a wrong sum cannot both go unnoticed.
    EXPECT_EQ(codes, 244 + 119 + 30 + 2);
    // 69 codes under options. The rows do not give this number, since they count only the options
    // themselves.
    EXPECT_EQ(optionCodes, 41 + 18 + 10);

    // The methods' references: by name where a named table holds the texts, in words where none
    // does.
    int byName = 0, inWords = 0, sharing = 0;
    for (const contract::ErrorTable& t : contract::errorTables()) {
        // Counts an answer only if it is a reference, and splits by whether it names a table.
        // Answers of the other outcomes are left out.
        auto count = [&](const contract::ErrorAnswer& a) {
            if (a.outcome == ErrorOutcome::Ref)
                ++(a.table ? byName : inWords);
        };
        // The rule for other codes may itself be a reference, as for AddEstadoEnvBDHist. Counting
        // only the entries would miss it.
        count(t.other);
        for (const contract::ErrorEntry& e : t.entries)
            count(e.answer);
        // The comparison adds 1 for a table that takes its codes from a named one and 0 otherwise.
        sharing += t.sharedTable != nullptr;
    }
    EXPECT_EQ(byName, 23);
    // None in words only: each reference counted here names a table, so its text can be found by
    // following it.
    EXPECT_EQ(inWords, 0);
    // 29 method tables take their codes from a named table. A later test compares their answers
    // with that table code by code.
    EXPECT_EQ(sharing, 26 + 3);
}

// Follows references from a method's code to the final text. Each row first checks the reference
// itself, then the step into the named table, then the text at the end.
TEST(ErrorTextTest, ReferencesToNamedTablesResolveWithTheValueTheyName)
{
    for (const ErrorTextResolution& r : errorTextResolutions) {
        SCOPED_TRACE(std::string(r.method) + " " + r.output + " " + std::to_string(r.code));
        const auto t = ErrorText::of(u"MantenimientosService", QLatin1StringView(r.method), QLatin1StringView(r.output), r.code);
        // The remaining checks make sense only for a reference, so any other outcome ends the test
        // at this row.
        ASSERT_EQ(t.outcome(), ErrorOutcome::Ref);
        EXPECT_FALSE(t.reference().isEmpty());
        EXPECT_EQ(t.referencedTable(), QLatin1StringView(r.table));
        // text() does not follow a reference by itself. A caller that wants the final text has to
        // use resolvedText with the right value.
        EXPECT_TRUE(t.text().isEmpty());
        // Checks that the step finds an answer at all. That is more than the text shows, because a
        // row with an empty expected text could not tell a missing table from a table that answers
        // with nothing.
        const std::optional<ErrorText> target = t.referenced(r.input);
        ASSERT_TRUE(target);
        EXPECT_EQ(t.resolvedText(r.input), r.text);
    }
    // The value each reference takes, where it is not the code itself.
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"CambiaEstadoImp", u"arrEnviosNoImp[].intOpcionError", 1).referenceInput(),
              u"intError"_s);
    // referenceInput() names the output to read for the value passed to resolvedText. For the
    // return of a shipment that is intCodErrorEnvioOut, so code 3 with the value 24 there gives
    // the delivery note text in the rows above.
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"GrabaDevEnvio", u"intCodErrorOut", 3).referenceInput(), u"intCodErrorEnvioOut"_s);
    // An empty name means that the method's own code is passed on, and the caller needs no second
    // output.
    EXPECT_TRUE(ErrorText::of(u"MantenimientosService", u"AddEstadoEnvBDHist", u"intCodError", 3).referenceInput().isEmpty());
    // The outer code 5 becomes the option and the value 5 becomes the code. The checks below read
    // both back from the answer that was reached.
    const auto assignment = ErrorText::of(u"MantenimientosService", u"AsignaRepImp", u"arrEnviosNoImp[].intOpcionError", 5).referenced(5);
    ASSERT_TRUE(assignment);
    EXPECT_EQ(assignment->option(), 5);
    EXPECT_EQ(assignment->code().value(), 5);
    EXPECT_EQ(assignment->text(), u"Fallo en el proceso de grabación del estado"_s);

    // The pickup save's outputs resolve to the pickup routines' tables; an answer that is no
    // reference resolves to itself.
    const auto pickup = ErrorText::of(u"MantenimientosService", u"GrabaRecogida", u"intCodErrorOut", 16);
    EXPECT_EQ(pickup.referencedTable(), u"TextoErrorRecogida"_s);
    EXPECT_EQ(pickup.resolvedText(1), u"El código postal origen es nulo o no válido"_s);
    // Called without a value, resolvedText goes on with the code itself, here 7.
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"GrabaRecogida", u"intCodErrorEstOut", 7).resolvedText(),
              u"El usuario no puede añadir ningún estado estando la recogida en un estado final"_s);
    const auto destination = ErrorText::of(u"MantenimientosService", u"GrabaRecogida", u"arrRecDestinosOut[].intCodErrorOut", 16);
    EXPECT_EQ(destination.referencedTable(), u"TextoErrorDestinoRecogida"_s);
    EXPECT_EQ(destination.resolvedText(), u"La salida de ruta no existe"_s);
    // 3 is listed with a pattern of its own and so never gets to the destination table, although
    // its neighbours 4 and 16 do. A listed code takes precedence over the rule.
    const auto admission = ErrorText::of(u"MantenimientosService", u"GrabaRecogida", u"arrRecDestinosOut[].intCodErrorOut", 3);
    EXPECT_EQ(admission.outcome(), ErrorOutcome::Format) << "the destination refused by a rule is 3, with the rule";
    EXPECT_EQ(admission.text(u"9"_s), u"3 - 9"_s);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"GrabaRecogida", u"arrRecDestinosOut[].intCodErrorOut", 4).resolvedText(),
              u"El tipo de servicio no existe o está inactivo"_s);
    const auto own = ErrorText::of(u"MantenimientosService", u"AsignaRepImp", u"arrEnviosNoImp[].intOpcionError", -1);
    // An answer with a text of its own leads nowhere, so referenced gives nothing, whatever value
    // it gets.
    EXPECT_FALSE(own.referenced(3));
    // resolvedText falls back to the text itself and ignores the 3. Callers can thus use it for
    // any outcome without first asking whether the answer is a reference.
    EXPECT_EQ(own.resolvedText(3), u"El fichero importado no contiene registros."_s);

    // Every reference that names a table finds it, for any value.
    for (const contract::ErrorTable& t : contract::errorTables()) {
        for (const contract::ErrorEntry& e : t.entries) {
            // Skips answers that are no reference and references without a table, for which
            // referenced would have nothing to find.
            if (e.answer.outcome != ErrorOutcome::Ref || !e.answer.table)
                continue;
            SCOPED_TRACE(std::string(t.method) + " " + t.output + " " + std::to_string(e.code));
            // The 7 need not be listed in the target. A table answers an unlisted code by its
            // rule, so a present result shows that the table was found and takes the number of
            // codes it was given.
            EXPECT_TRUE(ErrorText::of(QLatin1StringView(t.service), QLatin1StringView(t.method), QLatin1StringView(t.output), e.code)
                            .referenced(7));
        }
    }
}

// A method table can take over the codes of a named table and add lines of its own. For each such
// pair this test asks both for the same codes and expects the same final text.
TEST(ErrorTextTest, MethodTablesThatTakeANamedTablesCodesAnswerAsIt)
{
    int compared = 0;
    for (const contract::ErrorTable& t : contract::errorTables()) {
        if (!t.sharedTable)
            continue;
        SCOPED_TRACE(std::string(t.method) + " " + t.output + " " + t.sharedTable);
        // 76 codes, from below zero to beyond the length of the longest table, which lists 60. The
        // range so includes codes that fall to the rule for others, which has to agree as well.
        for (int code = -5; code <= 70; ++code) {
            const auto method = ErrorText::of(QLatin1StringView(t.service), QLatin1StringView(t.method), QLatin1StringView(t.output), code);
            // A success belongs to the method and not to the shared table. For
            // PrioridadMaximaEntrega, code 0 is a success, while the named table answers 0 with
            // nothing, so comparing them would fail without any error in the data.
            if (method.outcome() == ErrorOutcome::Success)
                continue;
            const auto named = ErrorText::named(QLatin1StringView(t.sharedTable), code);
            // Resolved texts are compared because either side may answer with a reference. Both
            // get the same 24, which has a text of its own in TextoErrorImportacion, so a
            // reference lost on one side shows as a difference.
            EXPECT_EQ(method.resolvedText(24), named.resolvedText(24)) << code;
            ++compared;
        }
    }
    // Guards against a loop that compares nothing, for example if no table named a shared one any
    // more. A table that treats codes of 0 or less as successes still compares 1 to 70, which is
    // 70 codes, and the bound asks for more than 18 such tables, or 1260 comparisons.
    EXPECT_GT(compared, 18 * 70);
    // Their own lines stay theirs: the image's success, the return's admission code.
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"BorraImgComprobante", u"intCodErrorOut", 0).text(),
              u"El comprobante digitalizado del envío ha sido borrado"_s);
    // Code 3 of this table takes its value from OpcionError. The method's own reference names
    // intCodErrorEnvioOut for the same code, so the two agree on the text but not on the name of
    // the input.
    EXPECT_EQ(ErrorText::named(u"TextoErrorGenDevEnv", 3).referenceInput(), u"OpcionError"_s);
    // This line and the next are the pair that makes the skip of successes in the loop necessary.
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"PrioridadMaximaEntrega", u"intCodErrorOut", 0).outcome(), ErrorOutcome::Success);
    EXPECT_EQ(ErrorText::named(u"TextoErrorPrioridadEnvio", 0).outcome(), ErrorOutcome::Empty);
}

// Named tables of two codes are asked with the option first and the code second. The two numbers
// are not interchangeable, since each option has its own list of codes.
TEST(ErrorTextTest, TablesOfTwoCodesTakeTheOptionThenTheCode)
{
    const auto assignment = ErrorText::named(u"TextoErrorOperacion", 5, 9);
    EXPECT_EQ(assignment.option(), 5);
    EXPECT_EQ(assignment.text(), u"El usuario no puede añadir ningún estado estando la recogida en un estado final"_s);
    // Two codes of one option may share a text: 7 and 9 give the same sentence.
    EXPECT_EQ(ErrorText::named(u"TextoErrorOperacion", 5, 7).text(), assignment.text());
    // Unlisted codes of a listed option and unlisted options follow the table's rule.
    EXPECT_EQ(ErrorText::named(u"TextoErrorOperacion", 1, 22).outcome(), ErrorOutcome::Empty);
    // An unknown option is handled like an unknown code, by the rule of the table. Here that rule
    // is Empty, so nothing is shown.
    EXPECT_EQ(ErrorText::named(u"TextoErrorOperacion", 6, 1).outcome(), ErrorOutcome::Empty);
    // The same two cases in a table whose rule is a text: code 22 is missing under option 1, and
    // option 0 is missing altogether, and both come to the general text.
    EXPECT_EQ(ErrorText::named(u"TextoErrorTrazaRep", 1, 22).text(), u"Error desconocido"_s);
    EXPECT_EQ(ErrorText::named(u"TextoErrorTrazaRep", 0, 1).text(), u"Error desconocido"_s);
    // An option with a rule of its own: one text whatever the code, or another table of the code.
    EXPECT_EQ(ErrorText::named(u"TextoErrorCambiaEstado", 1, 123).text(), u"La sentencia xml construida es inválida"_s);
    // Option 2 hands its code on, so there are two steps: the option leads to
    // TextoErrorCambioEstado, and 7 is looked up there. No further value is needed, which is why
    // resolvedText is called without one below.
    const auto state = ErrorText::named(u"TextoErrorCambiaEstado", 2, 7);
    EXPECT_EQ(state.outcome(), ErrorOutcome::Ref);
    EXPECT_EQ(state.referencedTable(), u"TextoErrorCambioEstado"_s);
    EXPECT_EQ(state.resolvedText(), u"El envío ya se encuentra en estado entregado"_s);
    EXPECT_EQ(ErrorText::named(u"TextoErrorCambiaEstado", 3, 7).outcome(), ErrorOutcome::Empty);

    // A table is looked up with the number of codes it takes.
    EXPECT_FALSE(ErrorText::findNamed(u"TextoErrorOperacion", 1));
    // The opposite mistake: this table takes only a code, and the extra number is not ignored.
    EXPECT_FALSE(ErrorText::findNamed(u"TextoErrorPOD", 1, 1));
    EXPECT_FALSE(ErrorText::findNamed(u"TextoErrorNoExiste", 1));
    // The case of the name counts here too, as it does for the outputs of methods.
    EXPECT_FALSE(ErrorText::findNamed(u"textoerrorpod", 1));
    // named throws in the cases where findNamed returns nothing, a wrong number of codes included.
    EXPECT_THROW(ErrorText::named(u"TextoErrorOperacion", 1), core::Exception);
    EXPECT_THROW(ErrorText::named(u"TextoErrorPOD", 1, 1), core::Exception);
    // The option is absent, not 0, for a table of one code. Code that reads it has to check first,
    // since 0 could be taken for an option.
    EXPECT_FALSE(ErrorText::named(u"TextoErrorPOD", 1).option());
}

// Codes returned by stored procedures have tables of their own, found by procedure and output. In
// these checks they lead to the named tables, so resolvedText is the call that gives the message.
TEST(ErrorTextTest, StoredProcedureOutputsShowTheirNamedTables)
{
    const auto assignment = ErrorText::ofProcedure(u"PA_ASIGNA_REP_ENVIO", u"iCodOpcionError", 1);
    EXPECT_EQ(assignment.title(), u"Error"_s);
    // The procedure returns two outputs: iCodOpcionError selects the reference, and iCodError
    // supplies the value. In the next line, 1 is the first and 21 the second.
    EXPECT_EQ(assignment.referenceInput(), u"iCodError"_s);
    EXPECT_EQ(assignment.resolvedText(21), u"Recogida asociada no finalizada"_s);
    EXPECT_EQ(ErrorText::ofProcedure(u"PA_GRABA_ESTADO_ENVIO", u"iCodError", 15).resolvedText(),
              u"Envío en incidencia No Entregar, espera instrucciones"_s);
    // A code below zero is passed on like any other and finds its own text.
    EXPECT_EQ(ErrorText::ofProcedure(u"PA_GRABA_TRAZA_ENVIO", u"iCodError", -1).resolvedText(), u"Código de bulto no válido"_s);
    EXPECT_EQ(ErrorText::ofProcedure(u"PA_GRABA_TRAZ_CONTROL_SUP", u"iCodError", 13).resolvedText(),
              u"El envío se encuentra en un estado final"_s);
    // An empty text is a valid result and means that the table has nothing to show for this code.
    // It differs from a missing table, for which ofProcedure throws.
    EXPECT_TRUE(ErrorText::ofProcedure(u"PA_GRABA_MENSAJE_GI_EMAIL_CLI", u"iCodErrorOut", 2).resolvedText().isEmpty());
    EXPECT_EQ(ErrorText::ofProcedure(u"PA_GRABA_RECFIJA", u"iCodErrorOut", 13).resolvedText(),
              u"Las horas de la recogida están fuera del rango horario de recogidas"_s);
    // The links of a pickup's shipments say that the shipment is saved all the same.
    EXPECT_EQ(ErrorText::ofProcedure(u"PA_ASIGNA_ENVIO_REC_DESTINO", u"iCodErrorOut", 3).resolvedText(),
              u"El envío se ha grabado, pero no se ha podido asociar al destino de la recogida (error 3)"_s);
    // A procedure that has a table for one output need not have one for another: iCodError is
    // known above, iCodInfo is not.
    EXPECT_FALSE(ErrorText::findProcedure(u"PA_GRABA_ESTADO_ENVIO", u"iCodInfo", 1));
    EXPECT_FALSE(ErrorText::find(u"", u"PA_GRABA_ESTADO_ENVIO", u"iCodError", 1)) << "a procedure is no method";
    EXPECT_THROW(ErrorText::ofProcedure(u"PA_NO_EXISTE", u"iCodError", 1), core::Exception);
}

// Feeds the generator extra lines and checks that it refuses each faulty one with a message that
// names the problem. The fields of a line are separated by tabs, and a case may hold several lines
// that together form one table.
TEST(ErrorTextTest, TheGeneratorRefusesBrokenTablesAndReferences)
{
    struct Case {
        // Added to the end of the real texts, so a case can refer to existing tables such as
        // TextoErrorPOD, or clash with them.
        const char* lines;
        // Only a part of the generator's message, so the rest of its wording may change without
        // touching the case.
        const char* message; // empty: the lines are accepted
    };
    // The cases cover references to missing or unsuitable tables, outputs that do not exist or are
    // no integers, duplicates, and misplaced lines. In the third one, TextoErrorX refers to
    // TextoErrorY, whose option 1 refers back to TextoErrorX, so following it would never end. The
    // fifth is the only one to be accepted: its reference takes a value that sits in the same
    // array element as the code.
    const Case cases[] = {
        {"table\tTextoErrorX\tempty\nref\t1\twords\tTextoErrorNoExiste\n", "no named table 'TextoErrorNoExiste'"},
        {"table\tTextoErrorX\tempty\nref\t1\twords\tTextoErrorOperacion\n", "a table of two codes"},
        {"table\tTextoErrorX\tref\twords\tTextoErrorY\tOpcionError\ntable\tTextoErrorY\tempty\noption\t1\tstep\tref\twords\tTextoErrorX\n",
         "come back"},
        {"errors\tMantenimientosService\tGrabaEnvGarantia\tintIdOut\tref\twords\tTextoErrorPOD\tintError\n", "no value of"},
        {"errors\tMantenimientosService\tCambiaEstadoImp\tarrEnviosNoImp[].intError\tempty\nref\t1\tw\tTextoErrorPOD\tstrAlbaran\n", ""},
        {"procedure\tPA_ES_AGE_PROPIA\tiCodError\tnone\n", "PA_ES_AGE_PROPIA has no output 'iCodError'"},
        {"procedure\tPA_ES_AGE_PROPIA\tbAgePropia\tnone\n", "is no integer"},
        {"errors\tLoginService\tLogin\tResult\tnone\noption\t1\n", "options belong to a named table"},
        {"table\tTextoErrorX\tempty\ncode\t1\ttext\noption\t1\n", "options belong to a named table"},
        {"table\tTextoErrorX\tempty\noption\t1\noption\t1\n", "option 1 listed twice"},
        {"table\tTextoErrorX\tempty\noption\t1\ncode\t2\ta\ncode\t2\tb\n", "code 2 listed twice"},
        {"table\tTextoErrorPOD\tempty\n", "a second table of that name"},
        {"errors\tMantenimientosService\tGrabaEnvGarantia\tintIdOut\tempty\ntexts\tTextoErrorOperacion\n", "no named table of one code"},
        {"table\tTextoErrorX\tempty\ntexts\tTextoErrorPOD\n", "one \"texts\" line"},
        {"table\tTextoErrorX\ttext\tUno\tTextoErrorPOD\n", "takes at most 1 more"},
        {"table\tTexto-Error\tempty\n", "bad table name"},
    };
    // One interpreter checks the contract's data with each case's lines added to the texts.
    const QByteArray script = R"py(
import glob, json, os, shutil, sys
tools, source, work = sys.argv[1:4]
sys.path.insert(0, tools)
import gen_contract
os.makedirs(os.path.join(work, 'catalogues'))
for name in ['records.tsv', 'arrays.tsv', 'services.tsv', 'catalogues/procedures.tsv'] + [
        os.path.relpath(p, source) for p in glob.glob(os.path.join(source, 'catalogues', 'pa_*.tsv'))]:
    shutil.copy(os.path.join(source, name), os.path.join(work, name))
with open(os.path.join(source, 'errortexts.tsv'), encoding='utf-8') as f:
    texts = f.read()
for lines in [''] + json.load(sys.stdin):
    with open(os.path.join(work, 'errortexts.tsv'), 'w', encoding='utf-8') as f:
        f.write(texts + lines)
    try:
        gen_contract.Contract(work)
        print('accepted')
    except SystemExit as e:
        print('refused', str(e).replace(chr(10), ' '))
)py";
    // The lines travel as JSON because they contain tabs and line breaks themselves. JSON escapes
    // both, so the script gets each case back as one string.
    QJsonArray lines;
    for (const Case& c : cases)
        lines.append(QString::fromUtf8(c.lines));
    // The script copies the contract's data into a folder in here and writes only there, so the
    // source files stay as they are and the copies go away with the directory.
    testsupport::TempDir dir;
    // The arguments are the tools folder, the source data and the work folder, in the order in
    // which the script unpacks them. The script rewrites the texts from the original for each
    // case, so cases do not build on one another. It also replaces line breaks in a message by
    // spaces, which keeps one line for each answer and lets the split below work.
    const QList<QByteArray> answers =
        testsupport::runPython(script, {QStringLiteral(VELDA_SOURCE_DIR "/tools"), QStringLiteral(VELDA_SOURCE_DIR "/service"), dir.file(u"work"_s)},
                               QJsonDocument(lines).toJson())
            .trimmed()
            .split('\n');
    // One answer more than there are cases, because the script first checks the data with nothing
    // added. Fewer answers would shift the pairs or read past the end in the loop, so the test
    // stops here.
    ASSERT_EQ(answers.size(), qsizetype(std::size(cases)) + 1);
    // The baseline has to pass first. If the unchanged data were refused, each refusal below could
    // come from the data and not from the added lines.
    EXPECT_EQ(answers[0], "accepted") << "the file as it is";
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].lines);
        // Offset by one to skip the baseline, so case 0 is paired with answer 1.
        const QByteArray& answer = answers[qsizetype(i) + 1];
        // The first character of an empty string is its terminating zero, so this picks the cases
        // without a message, which must be accepted. The others need both the refusal and the
        // expected part of the message, so a refusal for a different reason does not count.
        if (!*cases[i].message)
            EXPECT_EQ(answer, "accepted");
        else
            EXPECT_TRUE(answer.startsWith("refused ") && answer.contains(cases[i].message)) << answer.constData();
    }
}
