#include "shipments/form/TfEnviosResolvInc.h"

#include "shipments/routines/ProcedimientosEnvio.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

EntidadResolucion tfEnviosResolvIncEntidad(std::function<bool(const QString&)> grabaEstado)
{
    return {u" Nuevo estado para el envío "_s,
            {{u"Sin cambio de estado"_s, QString(), false},
             {u"Realizado con éxito"_s, u"EstEntregado"_s, false},
             {u"Pendiente de Realización"_s, u"EstPenNuevoRep"_s, true},
             {u"Para devolver"_s, u"EstGenAutoDev"_s, false}},
            u"Es obligatorio asignar un estado, si cancela se cancelará la resolución de la incidencia. ¿Desea continuar?"_s,
            std::move(grabaEstado)};
}

} // namespace

TfEnviosResolvInc::TfEnviosResolvInc(QWidget* parent)
    : TfResolvIncBase(tfEnviosResolvIncEntidad([this](const QString& estado) { return grabaEstado(estado); }), parent)
{
    setObjectName(u"fEnviosResolvInc"_s);
}

// A refused state is shown by GrabaEstadoEnvio; the dialog closes all the same.
bool TfEnviosResolvInc::grabaEstado(const QString& estado)
{
    m_codInfo = GrabaEstadoEnvio(m_ageCargo, m_ageOri, m_albaran, estado, true, false, true).CodInfo;
    return true;
}
