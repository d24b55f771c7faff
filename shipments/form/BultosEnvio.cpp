#include "shipments/form/BultosEnvio.h"

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/widgets/GridTableView.h"
#include "shipments/form/CargasPestanasEnvio.h"
#include "shipments/form/TfEnvios.h"
#include "shipments/form/TfEnviosBultos.h"
#include "shipments/form/TfEnviosBultosEd.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

BultosEnvio::BultosEnvio(TfEnvios& form) : QObject(&form), m_form(form) {}

void BultosEnvio::RegistraComandos()
{
    m_form.Comandos().registra(m_form.Boton(u"tbtnDetalleBultos"_s), [this] { DetalleBultos(); });
}

void BultosEnvio::DetalleBultos()
{
    m_form.CargasPestanas().CargaBultosEnvio();
    const std::unique_ptr<TfEnviosBultos> ventana(new TfEnviosBultos(&m_form));
    ventana->setPuedeModificar(m_form.CargasPestanas().PuedeModificarEnvio(QString(), false));
    ventana->grdEnvBultos->setTable(&fcdmMantenimientos->tbEnvBultos);
    ventana->setNomMenu(m_form.NomMenu());
    ventana->setCaptionMenu(m_form.CaptionMenu());
    ventana->Crea();
    ventana->exec();
}

bool BultosEnvio::EditaBultos()
{
    const std::unique_ptr<TfEnviosBultosEd> ventana(new TfEnviosBultosEd(&m_form));
    ventana->setNomMenu(m_form.NomMenu());
    ventana->setCaptionMenu(m_form.CaptionMenu());
    ventana->Crea();
    return ventana->exec() == QDialog::Accepted;
}
