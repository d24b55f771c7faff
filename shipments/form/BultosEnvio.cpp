/*
 * Ties the shown shipment's parcels table to the form's tab loader and to two modal windows. The
 * constructor registers the table under this object, and CargaBultosEnvio loads by that same key.
 * DetalleBultos loads first and then shows the table in a grid, while EditaBultos opens its editor
 * without loading anything.
 */
#include "shipments/form/BultosEnvio.h"

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/GridTableView.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/TfEnviosBultos.h"
#include "shipments/form/TfEnviosBultosEd.h"

#include <QtWidgets/QDialog>

#include <memory>

BultosEnvio::BultosEnvio(ContextoPagina<EnvioMostrado>& pagina, envios::PaginaEnvio& envio)
    : QObject(&pagina.ventana), m_pagina(pagina), m_envio(envio)
{
    EnvioMostrado& mostrado = m_pagina.modelo;
    // The functions run later, at each load, and refer to the model itself, so it must outlive the
    // registration.
    m_pagina.cargador->Registra(this, {[&mostrado] { return QList<TMaestroDetalle>{{&mostrado.Mantenimientos().tbEnvBultos, nullptr, {}}}; },
                                      {},
                                      {},
                                      [&mostrado] { return mostrado.Anulado(); }});
}

void BultosEnvio::CargaBultosEnvio()
{
    m_pagina.cargador->Carga(this);
}

void BultosEnvio::RegistraComandos()
{
    m_pagina.comandos->registra(m_envio.Boton(QString::fromUtf16(envios::PaginaEnvio::DetalleBultos)), [this] { DetalleBultos(); });
}

void BultosEnvio::DetalleBultos()
{
    TfFormBase& formulario = m_pagina.ventana;
    CargaBultosEnvio();
    // The window is deleted on return, before its parent form could do it. Its permission, table
    // and menu names are set before Crea.
    const std::unique_ptr<TfEnviosBultos> ventana(new TfEnviosBultos(&formulario));
    ventana->setPuedeModificar(m_pagina.modelo.PuedeModificar(QString(), false));
    ventana->grdEnvBultos->setTable(&m_pagina.modelo.Mantenimientos().tbEnvBultos);
    ventana->setNomMenu(formulario.NomMenu());
    ventana->setCaptionMenu(formulario.CaptionMenu());
    ventana->Crea();
    ventana->exec();
}

bool BultosEnvio::EditaBultos()
{
    TfFormBase& formulario = m_pagina.ventana;
    const std::unique_ptr<TfEnviosBultosEd> ventana(new TfEnviosBultosEd(&formulario));
    ventana->setNomMenu(formulario.NomMenu());
    ventana->setCaptionMenu(formulario.CaptionMenu());
    ventana->Crea();
    // Any other way of closing the window gives false.
    return ventana->exec() == QDialog::Accepted;
}
