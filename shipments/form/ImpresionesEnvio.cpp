#include "shipments/form/ImpresionesEnvio.h"

#include "data/QueryFragment.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/TfEnvios.h"

#include <QtWidgets/QDialog>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kImprEtiquetas = u"TfImprEtiquetas"_s;
const QString kSelecCuadranteA4 = u"TfSelecCuadranteA4"_s;
const QString kClaveEnvio = u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN"_s;

} // namespace

ImpresionesEnvio::ImpresionesEnvio(TfEnvios& form) : m_form(form) {}

void ImpresionesEnvio::RegistraComandos()
{
    ComandosFormulario& c = m_form.Comandos();
    for (const QString& boton : {u"tbtnImprEtiqueta"_s, u"tbtnImprEtiquetaA4"_s})
        c.registra(m_form.Boton(boton), [this, boton] { tbtnImprEtiquetaClick(boton); });
    c.registra(m_form.Boton(u"tbtnImprJust"_s), [this] { tbtnImprJustClick(); });
    for (const QString& boton : {u"tbtnImprEtiqueta"_s, u"tbtnImprEtiquetaA4"_s})
        c.abreVentana(boton, kImprEtiquetas);
    c.abreVentana(u"tbtnImprEtiquetaA4"_s, kSelecCuadranteA4);
}

void ImpresionesEnvio::tbtnImprEtiquetaClick(const QString& boton)
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, m.tbEnvios))
        return;
    const bool a4 = boton == u"tbtnImprEtiquetaA4";
    if (a4 && SesionActiva.PideCuadranteA4 && AbreModalRegistrada(kSelecCuadranteA4, m_form, {}) == QDialog::Accepted)
        SesionActiva.PideCuadranteA4 = false;
    SesionActiva.ConfLocalDesdeMenu = false;
    const bool devolucion = m.tbEnvAlbDev.isActive() && !m.tbEnvAlbDev.isEmpty();
    const QString transito = m_form.icbTransito ? m_form.icbTransito->value().toString() : QString();
    const int bultos = m.tbEnvios.value(u"I_BUL"_s).toInt();
    const auto asigna = [&](const VentanaAbierta& v) {
        v.asigna(props::ImprimeA4, a4);
        v.asigna(props::ImprimeDevolucion, devolucion);
        v.asigna(props::Transito, transito);
        if (bultos == 1) {
            v.asigna(props::TotalBultos, bultos);
            v.ejecuta(props::Acepta);
        }
    };
    if (bultos == 1)
        EjecutaOcultaRegistrada(kImprEtiquetas, m_form, asigna);
    else
        AbreModalRegistrada(kImprEtiquetas, m_form, asigna);
}

void ImpresionesEnvio::tbtnImprJustClick()
{
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios))
        return;
    TfcdmConsultas& c = *fcdmConsultas;
    MemTable& albaran = c.tbConsAlbaranEntrPDA;
    MemTable& bultos = c.tbConsAlbaranEntrPDADetBultos;
    // Both tables come in one request; the parcels follow their shipment again afterwards.
    bultos.clearMasterLink();
    const QString cargo = m_form.meCodAgeCargo->text();
    const QString ori = m_form.meCodAgeOri->text();
    const QString alb = m_form.meAlbaran->text();
    fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&albaran, nullptr, querytext::whereShipment(u"E"_s, cargo, ori, alb)},
                                           TMaestroDetalle{&bultos, nullptr, querytext::whereShipment(u"EB"_s, cargo, ori, alb)}},
                                          ServiceKind::ConsultasService);
    bultos.setMasterLink(&albaran, kClaveEnvio, kClaveEnvio);
    ImprimeInforme(u"AlbaranEntrPDA"_s, nullptr, 0, false, true, false, false);
}
