#include "shipments/form/DevolucionesEnvio.h"

#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/AppComCanales.h"
#include "data/DataModuleHandlers.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/gorbClaves.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "service/IConsultasService.h"
#include "service/IMantenimientosService.h"
#include "shipments/routines/CargasEnvio.h"
#include "shipments/routines/CodigosEnvio.h"
#include "shipments/routines/TextosErrorEnvio.h"
#include "shipments/form/TfEnvios.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

DevolucionesEnvio::DevolucionesEnvio(TfEnvios& form) : m_form(form) {}

QString DevolucionesEnvio::VentanaEtiqueta()
{
    return u"TfGeneraEtiqDevEnvio"_s;
}

void DevolucionesEnvio::RegistraComandos()
{
    ComandosFormulario& c = m_form.Comandos();
    c.registra(m_form.Boton(u"tbtnGenEtiqDev"_s), [this] { GeneraEtiquetaDevolucion(); });
    c.registra(m_form.Boton(u"tbtnGenRec"_s), [this] { GeneraRecogidaDevolucion(); });
    c.abreVentana(u"tbtnGenRec"_s, u"TfRecogidas"_s);
    c.registra(m_form.Boton(u"tbtnVerEnvioAsoc"_s), [this] { VerEnvioAsociado(); });
}

void DevolucionesEnvio::GeneraEtiquetaDevolucion()
{
    MemTable& envios = fcdmMantenimientos->tbEnvios;
    const MemTable& avisos = fcdmMantenimientos->tbEnvAvisos;
    const QString emails = avisos.isActive() && !avisos.isEmpty() ? avisos.value(u"V_DES_DIR_EMAILS"_s).toString() : QString();
    if (!emails.trimmed().isEmpty() && ValidaListaEmails(emails, u';', 1)) {
        int codigo = 0;
        fClientDataModule->ServicioMantenimientos()->EnviaEtiquetaDevolucion(
            envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_COD_AGE_ORI"_s).toString(),
            envios.value(u"V_ALBARAN"_s).toString(), emails, codigo);
        MuestraMensaje(rsgInformacion,
                       codigo != 0 ? TextoErrorEmail(codigo) : u"La etiqueta se ha enviado al email del destinatario correctamente."_s,
                       MB_ICONINFORMATION, MB_OK);
        return;
    }
    if (!TablaConFila(envios))
        return;
    AbreModalRegistrada(VentanaEtiqueta(), m_form, [&](const VentanaAbierta& ventana) { ventana.asigna(props::Tabla, &envios); });
}

void DevolucionesEnvio::GeneraRecogidaDevolucion()
{
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios))
        return;
    MemTable& estados = fcdmMantenimientos->tbEnvEstados;
    const QString rsNoEntregado = u"Para solicitar la recogida el estado debe ser entregado"_s;
    if (!estados.isActive() || estados.isEmpty()) {
        MuestraMensaje(rsgError, rsNoEntregado, MB_ICONINFORMATION, MB_OK);
        return;
    }
    RefrescaTabla(estados);
    for (estados.first(); !estados.eof(); estados.next()) {
        if (!estados.value(u"B_ULT"_s).toBool())
            continue;
        if (!m_form.EstadosEntregado().contains(estados.value(u"V_COD_TIPO_EST"_s).toString())) {
            MuestraMensaje(rsgError, rsNoEntregado, MB_ICONINFORMATION, MB_OK);
            return;
        }
        break;
    }
    TStructEnvioARec datos;
    PreparaDatosRecogida(datos);
    AbreRecogidaDevolucion(m_form.NomMenu(), m_form.CaptionMenu(), datos);
}

void DevolucionesEnvio::VerEnvioAsociado()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, envios))
        return;
    const QString asociado = envios.value(u"V_ASOCIADO_RET"_s).toString();
    const bool retorno = !asociado.trimmed().isEmpty();
    const TClaveEnvio clave = retorno ? TClaveEnvio{asociado.mid(0, 6), asociado.mid(6, 6), asociado.mid(12, 10)}
                                      : TClaveEnvio{envios.value(u"V_COD_AGE_CARGO"_s).toString(),
                                                    envios.value(u"V_COD_AGE_ORI"_s).toString(), envios.value(u"V_ALBARAN"_s).toString()};
    if (const std::optional<TClaveEnvio> encontrado = m_form.Cargas().BuscaEnvioAsociado(clave, retorno))
        m_form.MuestraEnvio(*encontrado, false);
    else
        MuestraMensaje(rsgInformacion, u"No se encuentra ningún envío asociado"_s, MB_ICONINFORMATION, MB_OK);
}

void DevolucionesEnvio::PreparaDatosRecogida(TStructEnvioARec& Datos) const
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    const auto conFila = [](const MemTable& t) { return t.isActive() && !t.isEmpty(); };
    for (int i = 0; i < int(CamposEnvioARec.size()); ++i) {
        const CampoRegistro& campo = CamposEnvioARec[i];
        if (!campo.tablaEnvio)
            continue;
        const QStringView tabla(campo.tablaEnvio);
        const MemTable* fuente = tabla == u"ENVIOS" ? &m.tbEnvios : tabla == u"ENV_AVISOS" ? &m.tbEnvAvisos : nullptr;
        if (fuente && conFila(*fuente))
            AsignaCampo(Datos, i, fuente->value(QString::fromUtf16(campo.columnaEnvio)));
    }
    const MemTable& envios = m.tbEnvios;
    const MemTable& albaranes = m.tbEnvAlbDev;
    const QString albaranDev = conFila(albaranes) ? albaranes.value(u"V_ALBARAN_DEV"_s).toString() : QString();
    Datos.CodEnvDev = albaranDev.isEmpty() ? QString()
                                           : envios.value(u"V_COD_AGE_CARGO"_s).toString() + envios.value(u"V_COD_AGE_ORI"_s).toString()
                                                 + albaranDev;
    MemTable& variables = fcdmConsultas->tbConsVarGen;
    if (!variables.isActive())
        variables.open();
    Datos.CodTipoServ = datamodule::generalVariable(variables, u"ServGenAutoDevD"_s).toString();
    fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
    fClientDataModule->ServicioConsultas()->DevuelveSiguienteDiaHabil(core::DateTime::now(), Datos.CodAgeOri, Datos.PobOri, Datos.CPOri,
                                                                      Datos.CodProOri, false, Datos.FecRec);
}
