#include "shipments/form/OtrosComandosEnvio.h"

#include "data/EjecutaServidor.h"
#include "data/LookupOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/appDirecciones.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/CargasPestanasEnvio.h"
#include "shipments/form/TfEnvios.h"
#include "shipments/form/TfEnviosModifDest.h"
#include "shipments/form/TfManConsPenalizaciones.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

OtrosComandosEnvio::OtrosComandosEnvio(TfEnvios& form) : m_form(form) {}

void OtrosComandosEnvio::RegistraComandos()
{
    ComandosFormulario& c = m_form.Comandos();
    c.registra(m_form.Boton(u"tbtnVerMapaDes"_s), [this] { VerMapaDestinatario(); });
    c.registra(m_form.Boton(u"tbtnModifDest"_s), [this] { ModificacionesEnvio(); });
    c.registra(m_form.Boton(u"tbtnBultosEd"_s), [this] { ConsolidaBultos(); });
}

void OtrosComandosEnvio::VerMapaDestinatario()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, envios))
        return;
    MemTable& variables = fcdmConsultas->tbConsVarGen;
    const MemTable& plan = fcdmMantenimientos->tbEnvPlanEntregas;
    const auto real = [](const QString& v) { return !v.trimmed().isEmpty() && v != u"0" && v != u"0.0" && v != u"null"; };
    const QString latitud = plan.isActive() && !plan.isEmpty() ? plan.value(u"V_LATITUD_DIR_DES"_s).toString() : QString();
    const QString longitud = plan.isActive() && !plan.isEmpty() ? plan.value(u"V_LONGITUD_DIR_DES"_s).toString() : QString();
    if (real(latitud) && real(longitud)) {
        QStringList partes;
        for (const char16_t* campo : {u"V_TIPO_VIA_DES", u"V_DIR_DES", u"V_NUM_DES", u"V_PISO_DES", u"V_POB_DES", u"V_CP_DES"})
            if (const QString v = envios.value(QString::fromUtf16(campo)).toString().trimmed(); !v.isEmpty())
                partes << v;
        AbreMapaPosicion(latitud, longitud, QString(), partes.join(u' '), u"planEntrega"_s, variables);
        return;
    }
    const MemTable& destinos = fcdmMantenimientos->tbEnvDestinos;
    if (m_form.DestinosMultiples() && destinos.isActive() && !destinos.isEmpty())
        AbreMapaDireccion(destinos.value(u"V_DIR"_s).toString(), destinos.value(u"V_POB"_s).toString(), destinos.value(u"V_CP"_s).toString(),
                          variables);
    else
        AbreMapaDireccion(envios.value(u"V_DIR_DES"_s).toString(), envios.value(u"V_POB_DES"_s).toString(),
                          envios.value(u"V_CP_DES"_s).toString(), variables);
}

void OtrosComandosEnvio::ModificacionesEnvio()
{
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios))
        return;
    const std::unique_ptr<TfEnviosModifDest> ventana(new TfEnviosModifDest(&m_form));
    ventana->setNomMenu(m_form.NomMenu());
    ventana->setCaptionMenu(m_form.CaptionMenu());
    ventana->Crea();
    ventana->exec();
}

void OtrosComandosEnvio::ConsolidaBultos()
{
    if (ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios))
        m_form.EditaBultos();
}
