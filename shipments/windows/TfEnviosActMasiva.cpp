/*
 * Supplies the base window with the names, texts and recording function for shipments, and the
 * base calls that function with the XML list and the details of the action.
 */
#include "shipments/windows/TfEnviosActMasiva.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "service/IMantenimientosService.h"

using namespace Qt::Literals::StringLiterals;

TfEnviosActMasiva::TfEnviosActMasiva(QWidget* parent)
    : TfActMasivaBase({u"fEnviosActMasiva"_s, u"Edición de actuaciones masiva de envíos"_s, u"E"_s,
                       u"¿Desea aplicar una generación masiva de actuaciones a los envíos filtrados?\nNúmero de envíos filtrados: "_s,
                       u"Envíos afectados: %1\nEnvíos no afectados: %2"_s,
                       [](const QString& xml, const QString& tipo, const QString& des, const QString& obs, core::DateTime fecha,
                          bool diaSiguiente, int& noAfectados, int& afectados) {
                           // The service has to be created before the next line asks for it.
                           fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
                           // Both counters are int references and the unaffected one comes first,
                           // the reverse of the result text, so swapping them would still compile.
                           fClientDataModule->ServicioMantenimientos()->GrabaActuacionEnvioMasiva(xml, tipo, des, obs, fecha, diaSiguiente,
                                                                                                   noAfectados, afectados);
                       }},
                      parent)
{
}
