/*
 * Prints the labels and the delivery proof of the shown shipment from toolbar commands. Each
 * handler stops at once if preparaComando refuses. The labels are left to a registered window that
 * receives its settings as properties and runs hidden for a single parcel. The proof fills two
 * query tables in one request, links them as master and detail, and then starts the report that
 * uses them.
 */
#include "shipments/form/ImpresionesEnvio.h"

#include "data/QueryFragment.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ImageComboBox.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaEnvio.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kImprEtiquetas = u"TfImprEtiquetas"_s;
const QString kSelecCuadranteA4 = u"TfSelecCuadranteA4"_s;
// The key fields of a shipment, used for both sides of the master link, so their order has to
// match on each side.
const QString kClaveEnvio = u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN"_s;

} // namespace

ImpresionesEnvio::ImpresionesEnvio(ContextoPagina<EnvioMostrado>& pagina, envios::PaginaEnvio& envio, const QLineEdit& cargo,
                                   const QLineEdit& origen, const QLineEdit& albaran)
    : m_pagina(pagina), m_envio(envio), m_cargo(cargo), m_origen(origen), m_albaran(albaran)
{
}

void ImpresionesEnvio::RegistraComandos()
{
    ComandosFormulario& c = *m_pagina.comandos;
    // The order matters: index 1, the A4 button, is used again below to name its second window.
    const QString etiquetas[] = {QString::fromUtf16(envios::PaginaEnvio::ImprEtiqueta),
                                 QString::fromUtf16(envios::PaginaEnvio::ImprEtiquetaA4)};
    // The name is captured by copy because the array ends with this function, while the command
    // runs later.
    for (const QString& boton : etiquetas)
        c.registra(m_envio.Boton(boton), [this, boton] { tbtnImprEtiquetaClick(boton); });
    c.registra(m_envio.Boton(QString::fromUtf16(envios::PaginaEnvio::ImprJust)), [this] { tbtnImprJustClick(); });
    for (const QString& boton : etiquetas)
        c.abreVentana(boton, kImprEtiquetas);
    c.abreVentana(etiquetas[1], kSelecCuadranteA4);
}

bool ImpresionesEnvio::preparaComando() const
{
    return ComandosFormulario::PreparaComando(m_pagina.focoComandos, m_pagina.modelo.Mantenimientos().tbEnvios);
}

void ImpresionesEnvio::tbtnImprEtiquetaClick(const QString& boton)
{
    TfcdmMantenimientos& m = m_pagina.modelo.Mantenimientos();
    if (!preparaComando())
        return;
    TfFormBase& formulario = m_pagina.ventana;
    const bool a4 = boton == envios::PaginaEnvio::ImprEtiquetaA4;
    // The quadrant is asked for only while the session flag is set. Accepting clears the flag, so
    // later A4 prints skip the question; cancelling leaves it set, and the printing goes on either
    // way.
    if (a4 && SesionActiva.PideCuadranteA4 && AbreModalRegistrada(kSelecCuadranteA4, formulario, {}) == QDialog::Accepted)
        SesionActiva.PideCuadranteA4 = false;
    SesionActiva.ConfLocalDesdeMenu = false;
    // One row in the return note table is enough to have the return printed too.
    const bool devolucion = m.tbEnvAlbDev.isActive() && !m.tbEnvAlbDev.isEmpty();
    const widgets::ImageComboBox* icbTransito = m_envio.icbTransito();
    const QString transito = icbTransito ? icbTransito->value().toString() : QString();
    const int bultos = m.tbEnvios.value(u"I_BUL"_s).toInt();
    const auto asigna = [&](const VentanaAbierta& v) {
        v.asigna(props::ImprimeA4, a4);
        v.asigna(props::ImprimeDevolucion, devolucion);
        v.asigna(props::Transito, transito);
        // With I_BUL at 1 the window gets the total and is accepted by code, so it can run hidden.
        // With 3 neither happens and the user sees the dialog. Acepta comes last because the other
        // properties must be in place by then.
        if (bultos == 1) {
            v.asigna(props::TotalBultos, bultos);
            v.ejecuta(props::Acepta);
        }
    };
    if (bultos == 1)
        EjecutaOcultaRegistrada(kImprEtiquetas, formulario, asigna);
    else
        AbreModalRegistrada(kImprEtiquetas, formulario, asigna);
}

void ImpresionesEnvio::tbtnImprJustClick()
{
    if (!preparaComando())
        return;
    TfcdmConsultas& c = m_pagina.modelo.Consultas();
    MemTable& albaran = c.tbConsAlbaranEntrPDA;
    MemTable& bultos = c.tbConsAlbaranEntrPDADetBultos;
    // Both tables come in one request; the parcels follow their shipment again afterwards.
    bultos.clearMasterLink();
    // The key comes from the header edits, not from tbEnvios, and the same three values select the
    // shipment and its parcels.
    const QString cargo = m_cargo.text();
    const QString ori = m_origen.text();
    const QString alb = m_albaran.text();
    fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&albaran, nullptr, querytext::whereShipment(u"E"_s, cargo, ori, alb)},
                                           TMaestroDetalle{&bultos, nullptr, querytext::whereShipment(u"EB"_s, cargo, ori, alb)}},
                                          ServiceKind::ConsultasService);
    // The link is set again before the report starts, so that the parcels are tied to the shipment
    // just fetched.
    bultos.setMasterLink(&albaran, kClaveEnvio, kClaveEnvio);
    ImprimeInforme(u"AlbaranEntrPDA"_s, nullptr, 0, false, true, false, false);
}
