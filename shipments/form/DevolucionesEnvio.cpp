/*
 * Carries out the return commands for the shipment held by the page's model. The label command
 * either has the server e-mail it or opens a modal window, depending on whether EmailsDestinatario
 * finds a usable list; the same answer feeds the window condition registered with the button. The
 * pickup command rereads the states, insists on a delivered last state, and only then builds the
 * record that is handed to the pickup form. The associated shipment is looked up by key and shown
 * through a callback supplied by the form.
 */
#include "shipments/form/DevolucionesEnvio.h"

#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/AppComCanales.h"
#include "data/DataModuleHandlers.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/gorbClaves.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/VentanaAbierta.h"
#include "service/IConsultasService.h"
#include "service/IMantenimientosService.h"
#include "shipments/routines/CargasEnvio.h"
#include "shipments/routines/CodigosEnvio.h"
#include "shipments/routines/TextosErrorEnvio.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaEnvio.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

// The page, the shipment page and the loader are kept by reference and must outlive this object;
// only the callbacks are taken over by value.
DevolucionesEnvio::DevolucionesEnvio(ContextoPagina<EnvioMostrado>& pagina, envios::PaginaEnvio& envio, CargasEnvio& cargas,
                                     Contexto propio)
    : m_pagina(pagina), m_envio(envio), m_cargas(cargas), m_propio(std::move(propio))
{
}

QString DevolucionesEnvio::VentanaEtiqueta()
{
    return u"TfGeneraEtiqDevEnvio"_s;
}

void DevolucionesEnvio::RegistraComandos()
{
    ComandosFormulario& c = *m_pagina.comandos;
    const auto boton = [this](const char16_t* nombre) { return m_envio.Boton(QString::fromUtf16(nombre)); };
    c.registra(boton(envios::PaginaEnvio::GenEtiqDev), [this] { GeneraEtiquetaDevolucion(); });
    // Without the recipient's valid e-mail list the label goes through its window.
    c.abreVentana(QString::fromUtf16(envios::PaginaEnvio::GenEtiqDev), VentanaEtiqueta(), [this] { return !EmailsDestinatario(); });
    c.registra(boton(envios::PaginaEnvio::GenRec), [this] { GeneraRecogidaDevolucion(); });
    c.abreVentana(QString::fromUtf16(envios::PaginaEnvio::GenRec), u"TfRecogidas"_s);
    c.registra(boton(envios::PaginaEnvio::VerEnvioAsoc), [this] { VerEnvioAsociado(); });
}

bool DevolucionesEnvio::preparaComando() const
{
    return ComandosFormulario::PreparaComando(m_pagina.focoComandos, m_pagina.modelo.Mantenimientos().tbEnvios);
}

std::optional<QString> DevolucionesEnvio::EmailsDestinatario() const
{
    const MemTable& avisos = m_pagina.modelo.Mantenimientos().tbEnvAvisos;
    // A closed or empty notices table is treated like a blank address list, so all three end as
    // nullopt together with a list that fails validation. On success the text is returned exactly
    // as stored, not trimmed.
    const QString emails = avisos.isActive() && !avisos.isEmpty() ? avisos.value(u"V_DES_DIR_EMAILS"_s).toString() : QString();
    if (emails.trimmed().isEmpty() || !ValidaListaEmails(emails, u';', 1))
        return std::nullopt;
    return emails;
}

void DevolucionesEnvio::GeneraEtiquetaDevolucion()
{
    TfcdmMantenimientos& m = m_pagina.modelo.Mantenimientos();
    MemTable& envios = m.tbEnvios;
    // With a valid list the label is sent and the command ends, whether or not the sending
    // succeeded; an error code does not fall back to the window.
    if (const std::optional<QString> destinatario = EmailsDestinatario()) {
        const QString& emails = *destinatario;
        int codigo = 0;
        fClientDataModule->ServicioMantenimientos()->EnviaEtiquetaDevolucion(
            envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_COD_AGE_ORI"_s).toString(),
            envios.value(u"V_ALBARAN"_s).toString(), emails, codigo);
        // Here only 0 means success, and any other code, negative ones included, is shown as an
        // e-mail error.
        MuestraMensaje(rsgInformacion,
                       codigo != 0 ? TextoErrorEmail(codigo) : u"La etiqueta se ha enviado al email del destinatario correctamente."_s,
                       MB_ICONINFORMATION, MB_OK);
        return;
    }
    if (!TablaConFila(envios))
        return;
    // The window receives the address of the live tbEnvios table, not a copy, so it works on the
    // form's own current row. It is modal, so the captured references remain valid while it is
    // open.
    AbreModalRegistrada(VentanaEtiqueta(), m_pagina.ventana, [&](const VentanaAbierta& ventana) { ventana.asigna(props::Tabla, &envios); });
}

void DevolucionesEnvio::GeneraRecogidaDevolucion()
{
    if (!preparaComando())
        return;
    MemTable& estados = m_pagina.modelo.Mantenimientos().tbEnvEstados;
    const QString rsNoEntregado = u"Para solicitar la recogida el estado debe ser entregado"_s;
    // No loaded state is answered like an undelivered one, before any refresh is attempted.
    if (!estados.isActive() || estados.isEmpty()) {
        MuestraMensaje(rsgError, rsNoEntregado, MB_ICONINFORMATION, MB_OK);
        return;
    }
    // Read again for the shown shipment: without its key the refresh finds no state at all.
    m_pagina.modelo.AsignaParametros(estados);
    RefrescaTabla(estados);
    bool entregado = false;
    // Only the first row flagged B_ULT decides. If an earlier row is a delivered state but the
    // flagged one is not, the pickup is refused; with no flagged row entregado stays false. The
    // loop also moves the table's cursor.
    for (estados.first(); !estados.eof(); estados.next()) {
        if (estados.value(u"B_ULT"_s).toBool()) {
            entregado = m_pagina.modelo.EstadosEntregado().contains(estados.value(u"V_COD_TIPO_EST"_s).toString());
            break;
        }
    }
    if (!entregado) {
        MuestraMensaje(rsgError, rsNoEntregado, MB_ICONINFORMATION, MB_OK);
        return;
    }
    TStructEnvioARec datos;
    PreparaDatosRecogida(datos);
    AbreRecogidaDevolucion(m_pagina.ventana.NomMenu(), m_pagina.ventana.CaptionMenu(), datos);
}

void DevolucionesEnvio::VerEnvioAsociado()
{
    const MemTable& envios = m_pagina.modelo.Mantenimientos().tbEnvios;
    if (!preparaComando())
        return;
    const QString asociado = envios.value(u"V_ASOCIADO_RET"_s).toString();
    // A filled V_ASOCIADO_RET points to the other shipment directly. When it is blank, the shown
    // shipment's own key is searched instead, and retorno tells the search which kind of key it
    // got.
    const bool retorno = !asociado.trimmed().isEmpty();
    // The code is cut by position into 6, 6 and 10 characters: "0001010002020000000303" becomes
    // "000101", "000202" and "0000000303".
    const TClaveEnvio clave = retorno ? TClaveEnvio{asociado.mid(0, 6), asociado.mid(6, 6), asociado.mid(12, 10)}
                                      : TClaveEnvio{envios.value(u"V_COD_AGE_CARGO"_s).toString(),
                                                    envios.value(u"V_COD_AGE_ORI"_s).toString(), envios.value(u"V_ALBARAN"_s).toString()};
    if (const std::optional<TClaveEnvio> encontrado = m_cargas.BuscaEnvioAsociado(clave, retorno))
        m_propio.muestraEnvio(*encontrado);
    else
        MuestraMensaje(rsgInformacion, u"No se encuentra ningún envío asociado"_s, MB_ICONINFORMATION, MB_OK);
}

void DevolucionesEnvio::PreparaDatosRecogida(TStructEnvioARec& Datos) const
{
    TfcdmMantenimientos& m = m_pagina.modelo.Mantenimientos();
    const auto conFila = [](const MemTable& t) { return t.isActive() && !t.isEmpty(); };
    for (int i = 0; i < int(CamposEnvioARec.size()); ++i) {
        const CampoRegistro& campo = CamposEnvioARec[i];
        // The field table drives the copy: entries without a source table are skipped, and those
        // naming a table other than the two below, or one with no row, leave the field of Datos as
        // it was.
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
    // Without a return delivery note the whole code stays empty, rather than holding just the two
    // branches.
    Datos.CodEnvDev = albaranDev.isEmpty() ? QString()
                                           : envios.value(u"V_COD_AGE_CARGO"_s).toString() + envios.value(u"V_COD_AGE_ORI"_s).toString()
                                                 + albaranDev;
    MemTable& variables = m_pagina.modelo.Consultas().tbConsVarGen;
    // The general variables are opened on demand, because the service type is read from them on
    // the next step.
    if (!variables.isActive())
        variables.open();
    Datos.CodTipoServ = datamodule::generalVariable(variables, u"ServGenAutoDevD"_s).toString();
    fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
    // The place is read from Datos itself, so this call must follow the field loop. The resulting
    // pickup date goes into FecRec.
    fClientDataModule->ServicioConsultas()->DevuelveSiguienteDiaHabil(core::DateTime::now(), Datos.CodAgeOri, Datos.PobOri, Datos.CPOri,
                                                                      Datos.CodProOri, false, Datos.FecRec);
}
