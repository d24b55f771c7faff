#include "shipments/form/MantenimientosEnvio.h"

#include "data/TfcdmMantenimientos.h"
#include "framework/base/MensajesPipe.h"
#include "framework/forms/AbridorAuxiliares.h"
#include "framework/forms/ComandosFormulario.h"
#include "shipments/form/TfEnvios.h"

#include <QtCore/QtGlobal>
#include <QtGui/QAction>

#include <tuple>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

bool mantenimientosEnvioCargado()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    return envios.isActive() && !envios.isEmpty();
}

} // namespace

MantenimientosEnvio::MantenimientosEnvio(TfEnvios& form) : m_form(form)
{
}

void MantenimientosEnvio::RegistraComandos()
{
    ComandosFormulario& c = m_form.Comandos();
    const std::tuple<const char*, QString, void (MantenimientosEnvio::*)()> comandos[] = {
        {"tbtnIrMantAlb", u"Ir al mantenimiento de albaranes"_s, &MantenimientosEnvio::tbtnIrMantAlbClick},
        {"tbtnIrMantAux", u"Ir al mantenimiento de auxiliares"_s, &MantenimientosEnvio::tbtnIrMantAuxClick},
    };
    for (const auto& [boton, hint, click] : comandos) {
        QAction* accion = m_form.Boton(QString::fromLatin1(boton));
        accion->setToolTip(hint);
        c.registra(accion, [this, click = click] { (this->*click)(); });
    }
}

void MantenimientosEnvio::tbtnIrMantAlbClick()
{
    if (!mantenimientosEnvioCargado())
        return;
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    EnviaCargaEnvioMantAlb(envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_ALBARAN"_s).toString());
}

void MantenimientosEnvio::tbtnIrMantAuxClick()
{
    if (!mantenimientosEnvioCargado())
        return;
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    AbreAuxiliares(envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_COD_AGE_ORI"_s).toString(),
                   envios.value(u"V_ALBARAN"_s).toString(), LetraAuxiliar(envios), false);
}

QString MantenimientosEnvio::LetraAuxiliar(const MemTable& envios)
{
    const std::pair<const char*, QString> importes[] = {
        {"F_REEMBOLSO", u"R"_s}, {"F_PORTE_DEB", u"P"_s}, {"F_ANTICIPO", u"A"_s}, {"F_COB_CLI", u"C"_s}};
    for (const auto& [campo, letra] : importes)
        if (!qFuzzyIsNull(envios.value(QString::fromLatin1(campo)).toDouble()))
            return letra;
    return u"R"_s;
}
