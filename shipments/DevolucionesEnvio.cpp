/*
 * Puts the return commands of the shipment form behind three of its buttons: a return label, a
 * return pickup and a jump to the associated shipment. The handlers work on the current row of the
 * shared tbEnvios, and two of them also read the notice and state tables of the same data module.
 * The label goes out by email when a usable recipient address exists, and otherwise through a
 * modal window. The pickup is opened only once the state check has let it pass, with a structure
 * copied from the shipment.
 */
#include "shipments/DevolucionesEnvio.h"

#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/gorbClaves.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "service/IMantenimientosService.h"
#include "shipments/CargasEnvio.h"
#include "shipments/CodigosEnvio.h"
#include "shipments/TextosErrorEnvio.h"
#include "shipments/TfEnvios.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

DevolucionesEnvio::DevolucionesEnvio(TfEnvios& form) : m_form(form) {}

QString DevolucionesEnvio::VentanaEtiqueta()
{
    return u"TfGeneraEtiqDevEnvio"_s;
}

void DevolucionesEnvio::RegistraComandos()
{
    // The handlers capture this, so the object has to live as long as the form can still run these
    // commands.
    ComandosFormulario& c = m_form.Comandos();
    c.registra(m_form.Boton(u"tbtnGenEtiqDev"_s), [this] { GeneraEtiquetaDevolucion(); });
    c.registra(m_form.Boton(u"tbtnGenRecogida"_s), [this] { GeneraRecogidaDevolucion(); });
    c.registra(m_form.Boton(u"tbtnVerEnvioAsoc"_s), [this] { VerEnvioAsociado(); });
}

void DevolucionesEnvio::GeneraEtiquetaDevolucion()
{
    MemTable& envios = fcdmMantenimientos->tbEnvios;
    const MemTable& avisos = fcdmMantenimientos->tbEnvAvisos;
    // An inactive or empty notice table yields an empty text, which leads to the label window
    // below instead of the email.
    const QString emails = avisos.isActive() && !avisos.isEmpty() ? avisos.value(u"V_DES_DIR_EMAILS"_s).toString() : QString();
    if (!emails.trimmed().isEmpty() && ValidaListaEmails(emails, u';', 1)) {
        int codigo = 0;
        // The call reports its outcome through codigo: 0 brings the confirmation text, any other
        // value is turned into text by TextoErrorEmail. Both outcomes end the command, so a failed
        // email does not open the label window.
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
    // The window receives the address of tbEnvios itself, not a copy, so it works on the same row
    // the form shows.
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
    // The states are reloaded before the check, so that the decision rests on the server's present
    // data and not on what was read when the shipment was opened.
    RefrescaTabla(estados);
    // Looks for the row flagged B_ULT and compares its state type with the form's list of
    // delivered states. If it is not in the list, the command stops with the message; if it is,
    // the search ends with the cursor on that row.
    for (estados.first(); !estados.eof(); estados.next()) {
        if (!estados.value(u"B_ULT"_s).toBool())
            continue;
        if (!m_form.EstadosEntregado().contains(estados.value(u"V_COD_TIPO_EST"_s).toString())) {
            MuestraMensaje(rsgError, rsNoEntregado, MB_ICONINFORMATION, MB_OK);
            return;
        }
        break;
    }
    AbreRecogidaDevolucion(m_form.NomMenu(), m_form.CaptionMenu(), DatosEnvioARecogida());
}

void DevolucionesEnvio::VerEnvioAsociado()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, envios))
        return;
    const QString asociado = envios.value(u"V_ASOCIADO_RET"_s).toString();
    const bool retorno = !asociado.trimmed().isEmpty();
    // V_ASOCIADO_RET packs the key as 6 + 6 + 10 characters: "0010020010031234567890" splits into
    // "001002", "001003" and "1234567890". When it is blank, the key is that of the shown
    // shipment, and retorno tells BuscaEnvioAsociado which of the two kinds it was given.
    const TClaveEnvio clave = retorno ? TClaveEnvio{asociado.mid(0, 6), asociado.mid(6, 6), asociado.mid(12, 10)}
                                      : TClaveEnvio{envios.value(u"V_COD_AGE_CARGO"_s).toString(),
                                                    envios.value(u"V_COD_AGE_ORI"_s).toString(), envios.value(u"V_ALBARAN"_s).toString()};
    if (const std::optional<TClaveEnvio> encontrado = m_form.Cargas().BuscaEnvioAsociado(clave, retorno))
        m_form.MuestraEnvio(*encontrado, false);
    else
        MuestraMensaje(rsgInformacion, u"No se encuentra ningún envío asociado"_s, MB_ICONINFORMATION, MB_OK);
}

// Copies the current shipment row field by field. Origin and destination keep their sides here;
// nothing is swapped for the return trip.
TStructEnvioARec DevolucionesEnvio::DatosEnvioARecogida() const
{
    const MemTable& e = fcdmMantenimientos->tbEnvios;
    const auto t = [&e](const char16_t* campo) { return e.value(QString::fromUtf16(campo)).toString(); };
    TStructEnvioARec d;
    d.V_COD_AGE_CARGO = t(u"V_COD_AGE_CARGO");
    d.V_COD_AGE_DES = t(u"V_COD_AGE_DES");
    d.V_COD_AGE_ORI = t(u"V_COD_AGE_ORI");
    d.V_NOM_DES = t(u"V_NOM_DES");
    d.V_TIPO_VIA_DES = t(u"V_TIPO_VIA_DES");
    d.V_DIR_DES = t(u"V_DIR_DES");
    d.V_NUM_DES = t(u"V_NUM_DES");
    d.V_PISO_DES = t(u"V_PISO_DES");
    d.V_POB_DES = t(u"V_POB_DES");
    d.V_CP_DES = t(u"V_CP_DES");
    d.V_TLF_DES = t(u"V_TLF_DES");
    d.V_NOM_ORI = t(u"V_NOM_ORI");
    d.V_TIPO_VIA_ORI = t(u"V_TIPO_VIA_ORI");
    d.V_DIR_ORI = t(u"V_DIR_ORI");
    d.V_NUM_ORI = t(u"V_NUM_ORI");
    d.V_PISO_ORI = t(u"V_PISO_ORI");
    d.V_POB_ORI = t(u"V_POB_ORI");
    d.V_CP_ORI = t(u"V_CP_ORI");
    d.V_TLF_ORI = t(u"V_TLF_ORI");
    d.V_COD_CLI = t(u"V_COD_CLI");
    d.V_REF = t(u"V_REF");
    // The one field whose name changes: the shipment's delivery note travels as the note being
    // returned.
    d.V_ALBARAN_DEV = t(u"V_ALBARAN");
    const MemTable& avisos = fcdmMantenimientos->tbEnvAvisos;
    // Without a notice row the four contact fields keep their initial values.
    if (avisos.isActive() && !avisos.isEmpty()) {
        d.V_DES_MOVILES = avisos.value(u"V_DES_MOVILES"_s).toString();
        d.V_DES_DIR_EMAILS = avisos.value(u"V_DES_DIR_EMAILS"_s).toString();
        d.V_REM_MOVILES = avisos.value(u"V_REM_MOVILES"_s).toString();
        d.V_REM_DIR_EMAILS = avisos.value(u"V_REM_DIR_EMAILS"_s).toString();
    }
    return d;
}
