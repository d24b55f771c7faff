/*
 * Configures the general state dialog for pickups: it supplies the texts, the choices and the
 * function that records the chosen state, and leaves the rest to the base class.
 */
#include "pickups/form/TfRecogidasResolvInc.h"

#include "pickups/routines/appRecogidas.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace {

EntidadResolucion tfRecogidasResolvIncEntidad(std::function<bool(const QString&)> grabaEstado)
{
    EntidadResolucion e{u" Nuevo estado para la recogida "_s,
                        {{u"Sin cambio de estado"_s, QString(), false},
                         {u"Realizada con éxito"_s, u"EstRealizado"_s, false},
                         {u"Gestionado sin éxito"_s, u"EstFallida"_s, false},
                         {u"Pendiente de realización"_s, u"EstPenNuevoRepR"_s, true}},
                        u"¿Está seguro de que no desea asignar ningún estado?"_s,
                        std::move(grabaEstado)};
    e.conCancelar = true;
    return e;
}

} // namespace

// The lambda captures this while the base is still being built, so it may run only after
// construction, when m_codRecogida exists. A result of 0 counts as recorded.
TfRecogidasResolvInc::TfRecogidasResolvInc(QWidget* parent)
    : TfResolvIncBase(tfRecogidasResolvIncEntidad(
                          [this](const QString& estado) { return GrabaEstadoRecogida(m_codRecogida, estado, true, false, 0, 0, 0) == 0; }),
                      parent)
{
    setObjectName(u"fRecogidasResolvInc"_s);
}

void TfRecogidasResolvInc::FormShow()
{
    TfResolvIncBase::FormShow();
    // Runs after the base's FormShow, so that a choice made there is the one that gets the focus.
    for (QRadioButton* b : rgEstados->findChildren<QRadioButton*>())
        if (b->isChecked())
            b->setFocus();
}
