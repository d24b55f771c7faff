/*
 * Wires three toolbar buttons of the shipment page to their commands. Each command starts with
 * preparaComando and does nothing more when that returns false. The map command picks the best
 * position the loaded tables offer, while the other two hand over to a modal dialog and to the
 * parcel editor. The class keeps references alone, so the context, the page and the editor must
 * outlive it.
 */
#include "shipments/form/OtrosComandosEnvio.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/appDirecciones.h"
#include "shipments/form/BultosEnvio.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/TfEnviosModifDest.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

OtrosComandosEnvio::OtrosComandosEnvio(ContextoPagina<EnvioMostrado>& pagina, envios::PaginaEnvio& envio, BultosEnvio& bultos)
    : m_pagina(pagina), m_envio(envio), m_bultos(bultos)
{
}

void OtrosComandosEnvio::RegistraComandos()
{
    // The registered lambdas capture this, so this object must still exist whenever one of these
    // buttons is pressed.
    ComandosFormulario& c = *m_pagina.comandos;
    const auto boton = [this](const char16_t* nombre) { return m_envio.Boton(QString::fromUtf16(nombre)); };
    c.registra(boton(envios::PaginaEnvio::VerMapaDes), [this] { VerMapaDestinatario(); });
    c.registra(boton(envios::PaginaEnvio::ModifDest), [this] { ModificacionesEnvio(); });
    c.registra(boton(envios::PaginaEnvio::BultosEd), [this] { ConsolidaBultos(); });
}

bool OtrosComandosEnvio::preparaComando() const
{
    return ComandosFormulario::PreparaComando(m_pagina.focoComandos, m_pagina.modelo.Mantenimientos().tbEnvios);
}

void OtrosComandosEnvio::VerMapaDestinatario()
{
    TfcdmMantenimientos& m = m_pagina.modelo.Mantenimientos();
    const MemTable& envios = m.tbEnvios;
    if (!preparaComando())
        return;
    MemTable& variables = m_pagina.modelo.Consultas().tbConsVarGen;
    const MemTable& plan = m.tbEnvPlanEntregas;
    // Coordinates arrive as text, and an unset one may be blank, "0", "0.0" or the word "null";
    // "40.4" passes.
    const auto real = [](const QString& v) { return !v.trimmed().isEmpty() && v != u"0" && v != u"0.0" && v != u"null"; };
    const QString latitud = plan.isActive() && !plan.isEmpty() ? plan.value(u"V_LATITUD_DIR_DES"_s).toString() : QString();
    const QString longitud = plan.isActive() && !plan.isEmpty() ? plan.value(u"V_LONGITUD_DIR_DES"_s).toString() : QString();
    // Both coordinates must be real; with one missing the map is looked up by address below.
    if (real(latitud) && real(longitud)) {
        QStringList partes;
        // Empty parts are dropped so that no double spaces appear: "CL", "Mayor", "5", "",
        // "Madrid", "28001" gives "CL Mayor 5 Madrid 28001".
        for (const char16_t* campo : {u"V_TIPO_VIA_DES", u"V_DIR_DES", u"V_NUM_DES", u"V_PISO_DES", u"V_POB_DES", u"V_CP_DES"})
            if (const QString v = envios.value(QString::fromUtf16(campo)).toString().trimmed(); !v.isEmpty())
                partes << v;
        AbreMapaPosicion(latitud, longitud, QString(), partes.join(u' '), u"planEntrega"_s, variables);
        return;
    }
    const MemTable& destinos = m.tbEnvDestinos;
    // With multiple destinations the current row of tbEnvDestinos gives the address; if that table
    // is closed or empty, the shipment's own recipient does.
    if (m_pagina.modelo.DestinosMultiples() && destinos.isActive() && !destinos.isEmpty())
        AbreMapaDireccion(destinos.value(u"V_DIR"_s).toString(), destinos.value(u"V_POB"_s).toString(), destinos.value(u"V_CP"_s).toString(),
                          variables);
    else
        AbreMapaDireccion(envios.value(u"V_DIR_DES"_s).toString(), envios.value(u"V_POB_DES"_s).toString(),
                          envios.value(u"V_CP_DES"_s).toString(), variables);
}

void OtrosComandosEnvio::ModificacionesEnvio()
{
    if (!preparaComando())
        return;
    TfFormBase& formulario = m_pagina.ventana;
    // The dialog has the form as parent, but the unique_ptr destroys it on return instead of
    // leaving it until the form closes.
    const std::unique_ptr<TfEnviosModifDest> ventana(new TfEnviosModifDest(&formulario));
    ventana->setNomMenu(formulario.NomMenu());
    ventana->setCaptionMenu(formulario.CaptionMenu());
    ventana->Crea();
    ventana->exec();
}

void OtrosComandosEnvio::ConsolidaBultos()
{
    if (preparaComando())
        m_bultos.EditaBultos();
}
