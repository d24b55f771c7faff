#include "pickups/windows/TfRecogidasActMasiva.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "service/IMantenimientosService.h"

using namespace Qt::Literals::StringLiterals;

TfRecogidasActMasiva::TfRecogidasActMasiva(QWidget* parent)
    : TfActMasivaBase({u"fRecogidasActMasiva"_s, u"Edición de actuaciones masiva de recogidas"_s, u"R"_s,
                       u"¿Desea aplicar una generación masiva de actuaciones a las recogidas filtradas?\nNúmero de recogidas filtradas: "_s,
                       u"Recogidas afectadas: %1\nRecogidas no afectadas: %2"_s,
                       [](const QString& xml, const QString& tipo, const QString& des, const QString& obs, core::DateTime fecha,
                          bool diaSiguiente, int& noAfectados, int& afectados) {
                           fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
                           fClientDataModule->ServicioMantenimientos()->GrabaActuacionRecogidaMasiva(xml, tipo, des, obs, fecha,
                                                                                                      diaSiguiente, noAfectados, afectados);
                       }},
                      parent)
{
}
