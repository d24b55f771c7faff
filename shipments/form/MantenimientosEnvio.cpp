/*
 * Handles the two toolbar buttons that take the shown shipment to another window. RegistraComandos
 * ties each button to its handler, and each handler reads the key from the current tbEnvios row at
 * the moment of the click.
 */
#include "shipments/form/MantenimientosEnvio.h"

#include "data/TfcdmMantenimientos.h"
#include "base/MensajesPipe.h"
#include "framework/forms/AbridorAuxiliares.h"
#include "framework/forms/ComandosFormulario.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaEnvio.h"

#include <QtCore/QtGlobal>
#include <QtGui/QAction>

#include <tuple>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

MantenimientosEnvio::MantenimientosEnvio(ContextoPagina<EnvioMostrado>& pagina, envios::PaginaEnvio& envio)
    : m_pagina(pagina), m_envio(envio)
{
}

void MantenimientosEnvio::RegistraComandos()
{
    ComandosFormulario& c = *m_pagina.comandos;
    const std::tuple<const char16_t*, QString, void (MantenimientosEnvio::*)()> comandos[] = {
        {envios::PaginaEnvio::IrMantAlb, u"Ir al mantenimiento de albaranes"_s, &MantenimientosEnvio::tbtnIrMantAlbClick},
        {envios::PaginaEnvio::IrMantAux, u"Ir al mantenimiento de auxiliares"_s, &MantenimientosEnvio::tbtnIrMantAuxClick},
    };
    for (const auto& [boton, hint, click] : comandos) {
        QAction* accion = m_envio.Boton(QString::fromUtf16(boton));
        accion->setToolTip(hint);
        // The init capture copies the member pointer, so the lambda does not depend on the array,
        // which is gone once this method returns.
        c.registra(accion, [this, click = click] { (this->*click)(); });
    }
}

void MantenimientosEnvio::tbtnIrMantAlbClick()
{
    // With no shipment loaded the click does nothing and gives no message.
    if (!m_pagina.modelo.Cargado())
        return;
    const MemTable& envios = m_pagina.modelo.Mantenimientos().tbEnvios;
    EnviaCargaEnvioMantAlb(envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_ALBARAN"_s).toString());
}

void MantenimientosEnvio::tbtnIrMantAuxClick()
{
    if (!m_pagina.modelo.Cargado())
        return;
    const MemTable& envios = m_pagina.modelo.Mantenimientos().tbEnvios;
    AbreAuxiliares(envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_COD_AGE_ORI"_s).toString(),
                   envios.value(u"V_ALBARAN"_s).toString(), LetraAuxiliar(envios), false);
}

// The array order is the priority, and the first amount that is not zero decides: F_REEMBOLSO 0,
// F_PORTE_DEB 12.5 and F_ANTICIPO 30 give "P". qFuzzyIsNull treats tiny remainders as zero, and a
// negative amount counts as present.
QString MantenimientosEnvio::LetraAuxiliar(const MemTable& envios)
{
    const std::pair<const char*, QString> importes[] = {
        {"F_REEMBOLSO", u"R"_s}, {"F_PORTE_DEB", u"P"_s}, {"F_ANTICIPO", u"A"_s}, {"F_COB_CLI", u"C"_s}};
    for (const auto& [campo, letra] : importes)
        if (!qFuzzyIsNull(envios.value(QString::fromLatin1(campo)).toDouble()))
            return letra;
    return u"R"_s;
}
