#include "service/ErrorText.h"

#include "platform/core/Exception.h"
#include "platform/core/MoCatalog.h"
#include "platform/core/Translator.h"
#include "tests/support/PythonRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QtCore/QScopeGuard>
#include <QtCore/QSet>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using contract::ErrorCode;
using contract::ErrorOutcome;
using contract::ErrorText;

namespace {

struct Sample {
    const char* service;
    const char* method;
    const char* output;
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
    {"MantenimientosService", "GrabaRecogida", "arrRecDestinosOut[].intCodErrorOut", 4, ErrorOutcome::Format, u"4 - %s"_s},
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
};

const contract::ErrorTable& tableOf(const Sample& s)
{
    const auto tables = contract::errorTables();
    const auto it = std::find_if(tables.begin(), tables.end(), [&](const contract::ErrorTable& t) {
        return std::string(t.service) == s.service && std::string(t.method) == s.method && std::string(t.output) == s.output;
    });
    EXPECT_NE(it, tables.end());
    return *it;
}

bool listed(const contract::ErrorTable& table, ErrorCode code)
{
    return std::any_of(table.entries.begin(), table.entries.end(), [&](const contract::ErrorEntry& e) { return e.code == code.value(); });
}

} // namespace

TEST(ErrorTextTest, EveryTableGivesItsExactTextsAndItsRuleForOtherCodes)
{
    for (const Sample& s : samples) {
        SCOPED_TRACE(std::string(s.service) + "." + s.method + " " + s.output + " " + std::to_string(s.code.value()));
        const std::optional<ErrorText> t = ErrorText::find(s.service, s.method, s.output, s.code);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->outcome(), s.outcome);
        EXPECT_EQ(t->spanish(), s.spanish);
        switch (s.outcome) {
        case ErrorOutcome::Text:
        case ErrorOutcome::Success:
            EXPECT_EQ(t->text(), s.spanish) << "no catalogue: the Spanish text";
            break;
        case ErrorOutcome::Format:
            EXPECT_EQ(t->text(u"ARG"_s), QString(s.spanish).replace(u"%s"_s, u"ARG"_s));
            break;
        case ErrorOutcome::Ref:
            EXPECT_FALSE(t->reference().isEmpty());
            [[fallthrough]];
        case ErrorOutcome::Empty:
        case ErrorOutcome::None:
            EXPECT_TRUE(t->text().isEmpty());
            break;
        }
    }
}

TEST(ErrorTextTest, TheSamplesCoverEveryTableAndEveryRuleForOtherCodes)
{
    QSet<const contract::ErrorTable*> withListed, withOther;
    for (const Sample& s : samples) {
        const contract::ErrorTable& t = tableOf(s);
        (listed(t, s.code) ? withListed : withOther).insert(&t);
    }
    EXPECT_EQ(contract::errorTables().size(), 89u);
    for (const contract::ErrorTable& t : contract::errorTables()) {
        SCOPED_TRACE(std::string(t.service) + "." + t.method + " " + t.output);
        EXPECT_TRUE(t.entries.empty() || withListed.contains(&t));
        // Only a boolean or list table that lists both of its codes has no other code.
        const bool everyCodeListed = t.kind != ErrorCode::Kind::Integer && t.entries.size() == 2;
        EXPECT_TRUE(everyCodeListed || withOther.contains(&t));
    }
}

TEST(ErrorTextTest, TablesHoldTheirKnownCodesInOrderAndTitles)
{
    const auto t = ErrorText::of(u"MantenimientosService", u"GrabaEnvGarantia", u"intCodErrorOut", 11);
    EXPECT_EQ(t.text(), u"Se ha superado el límite de días para grabar una garantía al envío"_s);
    EXPECT_EQ(t.title(), u"Error"_s);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"GrabaEnvGarantia", u"intCodErrorOut", -1).text(),
              u"El directorio para guardar los documentos no existe"_s);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"GrabaEnvParteCobertura", u"intCodErrorOut", 9).text(), u"Error desconocido"_s)
        << "the claim table stops at 8";
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"GrabaIncidenciaEnvio", u"intCodErrorOut", 18).text(),
              u"No se puede grabar incidencias de forma manual en un envío \"Falta de expedición\""_s);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"GrabaIncidenciaEnvio", u"intCodErrorOut", 21).outcome(), ErrorOutcome::Empty);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"ResuelveIncidenciaEnvio", u"intCodErrorEstOut", -1).text(),
              u"El usuario no tiene permisos para insertar un estado de forma manual a este envío"_s);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"ResuelveIncidenciaEnvio", u"intCodErrorEstOut", 11).text(), u"Error desconocido"_s)
        << "11 and 12 are not listed";
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"PermisoModificarEnvio", u"intCodErrorOut", 9).text(),
              u"El usuario no tiene permisos para modificar este envío"_s);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"ComunicaEstPenLleg", u"arrEnviosErrorOut[].intCodError", -1).text(),
              u"Si existe un punto de lectura que se encuentra configurado en la tabla \"Puntos de lectura que no comunican estado "
              u"pendiente de llegada\""_s);
    EXPECT_EQ(ErrorText::of(u"LoginService", u"Login", u"strError", 9).text(), u"No es posible verificar el usuario porque el email está vacío"_s);
    EXPECT_EQ(ErrorText::of(u"LoginService", u"Login", u"strError", 9).title(), u"Información"_s);
    EXPECT_EQ(ErrorText::of(u"LoginService", u"LoginCli", u"strError", 3).outcome(), ErrorOutcome::None);
    EXPECT_TRUE(ErrorText::of(u"MantenimientosService", u"GrabaDevEnvio", u"intCodErrorOut", 1).title().isEmpty());
}

TEST(ErrorTextTest, SuccessRulesFormatsAndReferences)
{
    // Every code of 0 or less is a success, unless listed.
    for (int code : {0, -1, -40}) {
        const auto t = ErrorText::of(u"MantenimientosService", u"MarcaRepartidorLiquidado", u"intCodErrorOut", code);
        EXPECT_EQ(t.outcome(), ErrorOutcome::Success);
        EXPECT_EQ(t.text(), u"Proceso finalizado"_s);
    }
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"MarcaRepartidorLiquidado", u"intCodErrorOut", 4).outcome(), ErrorOutcome::None);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"MarcaRepartidorLiquidado", u"intCodErrorOut", 5).outcome(), ErrorOutcome::None);
    // Only code 0 where the table says so.
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"ValidaLiqRep", u"intCodErrorOut", 0).text(), u"Proceso finalizado"_s);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"ValidaLiqRep", u"intCodErrorOut", -1).text(),
              u"Se produjo un error inesperado durante el proceso"_s);

    const auto pickup = ErrorText::of(u"MantenimientosService", u"GrabaRecogida", u"intCodErrorOut", 15);
    EXPECT_EQ(pickup.outcome(), ErrorOutcome::Format);
    EXPECT_EQ(pickup.argument(), u"intIdNoAdmOut"_s);
    EXPECT_TRUE(pickup.defaultArgument().isEmpty());
    EXPECT_EQ(pickup.text(u"4711"_s), u"15 - 4711"_s);
    const auto pickupOther = ErrorText::of(u"MantenimientosService", u"GrabaRecogida", u"intCodErrorOut", 16);
    EXPECT_EQ(pickupOther.outcome(), ErrorOutcome::Ref);
    EXPECT_EQ(pickupOther.reference(), u"pickup-save error texts (pickup routines)"_s);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"GrabaRecogida", u"intCodErrorOut", 33).outcome(), ErrorOutcome::None);

    // The closing window's code fills its own pattern.
    const auto closing = ErrorText::of(u"MantenimientosService", u"CierreRecogidasManual", u"-", -7);
    EXPECT_EQ(closing.defaultArgument(), u"-7"_s);
    EXPECT_EQ(closing.text(), u"No se ha podido realizar el cierre. \n\n-7"_s);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"CierreRecogidasManual", u"-", 0).text(), u"Cierre de recogida exitoso."_s);

    const auto trace = ErrorText::of(u"MantenimientosService", u"GeneraDevolucionServicio", u"intCodErrorOut", 6);
    EXPECT_EQ(trace.text(u"Punto de lectura inexistente"_s), u"Error al grabar la traza del envío generado: Punto de lectura inexistente"_s);

    // Lists: empty or not.
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"ExpRampas", u"arrRampas", ErrorCode::listOutcome(false)).outcome(),
              ErrorOutcome::Success);
    EXPECT_EQ(ErrorText::of(u"MantenimientosService", u"ExpRampas", u"arrRampas", ErrorCode::listOutcome(false)).text(),
              u"Se han exportado los ficheros con éxito"_s);
}

TEST(ErrorTextTest, ALookupWithoutATableForThatKindOfCodeFindsNothing)
{
    EXPECT_FALSE(ErrorText::find(u"MantenimientosService", u"GrabaEnvGarantia", u"intCodErrorOut", true));
    EXPECT_FALSE(ErrorText::find(u"MantenimientosService", u"TransfImg", u"Result", 0));
    EXPECT_FALSE(ErrorText::find(u"MantenimientosService", u"GrabaEnvGarantia", u"intIdOut", 1));
    EXPECT_FALSE(ErrorText::find(u"ConsultasService", u"GrabaEnvGarantia", u"intCodErrorOut", 1));
    EXPECT_THROW(ErrorText::of(u"MantenimientosService", u"GrabaEnvGarantia", u"intcoderrorout", 1), core::Exception);
}

TEST(ErrorTextTest, TextsAndTitlesAreTranslatedThroughTheCatalogue)
{
    testsupport::TempDir dir;
    const QString po = dir.write(u"en.po"_s, "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                             "msgid \"La garant\xc3\xad" "a no existe\"\nmsgstr \"The guarantee does not exist\"\n\n"
                                             "msgid \"Error\"\nmsgstr \"Failure\"\n\n"
                                             "msgid \"15 - %s\"\nmsgstr \"15: %s\"\n");
    const QString mo = dir.file(u"en.mo"_s);
    QByteArray err;
    ASSERT_EQ(testsupport::runProgram(u"msgfmt"_s, {u"-o"_s, mo, po}, nullptr, &err), 0) << err.constData();
    const auto restore = qScopeGuard([] { core::Translator::clear(); });
    core::Translator::setCatalog(core::MoCatalog::load(mo));
    const auto guarantee = ErrorText::of(u"MantenimientosService", u"GrabaEnvGarantia", u"intCodErrorOut", 1);
    const auto pickup = ErrorText::of(u"MantenimientosService", u"GrabaRecogida", u"intCodErrorOut", 15);
    const QString translated = guarantee.text(), title = guarantee.title(), formatted = pickup.text(u"8"_s);
    const QString spanish = guarantee.spanish();
    core::Translator::clear();
    EXPECT_EQ(translated, u"The guarantee does not exist"_s);
    EXPECT_EQ(title, u"Failure"_s);
    EXPECT_EQ(formatted, u"15: 8"_s);
    EXPECT_EQ(spanish, u"La garantía no existe"_s);
    EXPECT_EQ(guarantee.text(), u"La garantía no existe"_s);
}
