/*
 * Saves the shipment from two buttons and then takes the step that the opening mode's traits
 * prescribe. Saving with printing first copies the parcel count and, with several destinations,
 * the current one into members, because the labels are built only after the save. Printing
 * combines that copy with the shipment tables that are open at that moment, so guardaDatosEtiqueta
 * must run before GrabaEnvio and ImprimeEtiquetasEnvio after it. A failed save ends either command
 * with nothing printed and the form left open.
 */
#include "shipments/form/ComandosGrabarEnvio.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "framework/forms/appEtiquetas.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/ImageComboBox.h"
#include "framework/forms/EtiquetasCliente.h"
#include "framework/forms/TfFormBase.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/GrabacionEnvio.h"
#include "shipments/form/PaginaDatosAdicionales.h"
#include "shipments/form/PaginaDatosEnvio.h"
#include "shipments/form/PaginaEnvio.h"

#include <QtCore/QTime>
#include <QtWidgets/QCheckBox>
#include <QtGui/QAction>

using namespace Qt::StringLiterals;
using dataset::MemTable;

namespace {

// "hh:mm" of an agreed time; empty at "00:00".
QString horaEtiqueta(const core::Variant& hora)
{
    if (hora.isEmpty())
        return {};
    const QString texto = hora.toDateTime().time().toString(u"hh:mm"_s);
    // Midnight stands for no agreed time, so a missing value and "00:00" leave the same blank on
    // the label, while 09:30 gives "09:30".
    return texto == u"00:00" ? QString() : texto;
}

bool conFilas(const MemTable& t)
{
    return t.isActive() && !t.isEmpty();
}

} // namespace

ComandosGrabarEnvio::ComandosGrabarEnvio(ContextoPagina<EnvioMostrado>& pagina, PresentacionEnvio presentacion, envios::PaginaEnvio& envio,
                                         GrabacionEnvio& grabacion, Contexto propio)
    : m_pagina(pagina), m_presentacion(std::move(presentacion)), m_envio(envio), m_grabacion(grabacion), m_propio(std::move(propio))
{
}

void ComandosGrabarEnvio::Conecta()
{
    ComandosFormulario& c = *m_pagina.comandos;
    c.registra(m_envio.Boton(QString::fromUtf16(envios::PaginaEnvio::Grabar)), [this] { tbtnGrabarEnvioClick(); });
    c.registra(m_envio.Boton(QString::fromUtf16(envios::PaginaEnvio::GrabarImprimir)), [this] { tbtnGrabarImprEnvioClick(); });
}

void ComandosGrabarEnvio::trasGrabar(RasgosModoAperturaEnvios::TrasGrabar paso)
{
    switch (paso) {
    case RasgosModoAperturaEnvios::TrasGrabar::Cierra:
        m_pagina.ventana.close();
        break;
    case RasgosModoAperturaEnvios::TrasGrabar::TerminaModal:
        // Accepted tells the code that opened the form modally that the shipment was saved, which
        // a plain close would not.
        m_pagina.ventana.done(QDialog::Accepted);
        break;
    case RasgosModoAperturaEnvios::TrasGrabar::Serie:
        // The callback must have been supplied for series modes: calling an empty std::function
        // throws.
        m_propio.pasoSerie();
        break;
    case RasgosModoAperturaEnvios::TrasGrabar::Nada:
        break;
    }
}

void ComandosGrabarEnvio::tbtnGrabarEnvioClick()
{
    // On failure the form keeps its contents, as neither the reload nor the closing step runs.
    if (!m_grabacion.GrabaEnvio(false))
        return;
    const RasgosModoAperturaEnvios::TrasGrabar paso = Rasgos(m_pagina.modelo.ModoApertura()).trasGrabar;
    // In a pickup's series the form already holds the next shipment: reloading the saved one by
    // the key would put it in the next one's place.
    if (paso != RasgosModoAperturaEnvios::TrasGrabar::Serie)
        m_pagina.comandos->pulsa(u"bRefrescaTodo"_s);
    trasGrabar(paso);
    // Refreshed last, because the step before may have changed what the form holds.
    m_presentacion.muestraTipoTransito();
    m_presentacion.muestraEstadoActual();
}

void ComandosGrabarEnvio::tbtnGrabarImprEnvioClick()
{
    // The focus moves before the tables are read, so a control that writes its value on exit has
    // done so by the time the label data is copied.
    GrabacionEnvio::EnfocaPrimero(m_pagina.ventana, {m_envio.Datos().chbdbGestOri(), m_envio.Adicionales().cdbeCampo(1)});
    guardaDatosEtiqueta();
    if (!m_grabacion.GrabaEnvio(false))
        return;
    const RasgosModoAperturaEnvios& rasgos = Rasgos(m_pagina.modelo.ModoApertura());
    const QAction* imprimir = m_envio.Boton(QString::fromUtf16(envios::PaginaEnvio::ImprEtiqueta));
    // A mode with destinosRecogida prints even when the label button is missing or disabled; other
    // modes need it present and enabled.
    if ((imprimir && imprimir->isEnabled()) || rasgos.destinosRecogida)
        ImprimeEtiquetasEnvio();
    // Follows its own trait, separate from the plain save's, and runs whether or not the labels
    // came out.
    trasGrabar(rasgos.trasGrabarImprimir);
}

void ComandosGrabarEnvio::guardaDatosEtiqueta()
{
    const MemTable& d = fcdmMantenimientos->tbEnvDestinos;
    // Several destinations in the mode are not enough: without a current destination row the
    // labels fall back on the shipment itself.
    m_usaDestino = m_pagina.modelo.DestinosMultiples() && conFilas(d);
    // Cleared each time, so a later shipment in the same form does not inherit the previous
    // destination on its labels.
    m_destino = {};
    if (!m_usaDestino) {
        m_bultos = fcdmMantenimientos->tbEnvios.value(u"I_BUL"_s).toInt();
        return;
    }
    const auto texto = [&d](const QString& c) { return d.value(c).toString(); };
    m_destino.NomDes = texto(u"V_NOM"_s);
    m_destino.TlfDes = texto(u"V_TLF"_s);
    m_destino.CpDes = texto(u"V_CP"_s);
    m_destino.PobDes = texto(u"V_POB"_s);
    m_destino.TipoViaDes = texto(u"V_TIPO_VIA"_s);
    m_destino.DirDes = texto(u"V_DIR"_s);
    m_destino.NumDes = texto(u"V_NUM"_s);
    m_destino.PisoDes = texto(u"V_PISO"_s);
    m_destino.Obs = texto(u"V_OBS"_s);
    m_destino.Ref = texto(u"V_REF"_s);
    m_destino.Bul = d.value(u"I_BUL"_s).toInt();
    m_destino.PesoOri = d.value(u"F_PESO_ORI"_s).toDouble();
    m_destino.Reembolso = d.value(u"F_REEMBOLSO"_s).toDouble();
    m_destino.Valor = d.value(u"F_VALOR"_s).toDouble();
    m_destino.CobCli = d.value(u"F_COB_CLI"_s).toDouble();
    m_destino.Acuse = d.value(u"B_ACUSE"_s).toBool();
    m_destino.GestDes = d.value(u"B_GEST_DES"_s).toBool();
    m_destino.Sabado = d.value(u"B_SABADO"_s).toBool();
    m_destino.PorteDeb = d.value(u"F_PORTE_DEB"_s).toDouble();
    m_destino.Campo1 = texto(u"V_CAMPO_1"_s);
    m_destino.Campo2 = texto(u"V_CAMPO_2"_s);
    m_destino.Campo3 = texto(u"V_CAMPO_3"_s);
    m_destino.Campo4 = texto(u"V_CAMPO_4"_s);
    m_destino.Campo5 = d.value(u"B_CAMPO_5"_s).toBool();
    m_destino.HoraEnvIni = horaEtiqueta(d.value(u"SD_HORA_ENV_INI"_s));
    m_destino.HoraEnvFin = horaEtiqueta(d.value(u"SD_HORA_ENV_FIN"_s));
    m_destino.FranjaHoraria = texto(u"V_FRANJA_HORARIA"_s);
    m_destino.CodSalRuta = texto(u"V_COD_SAL_RUTA"_s);
    // The count is the destination's own: if the shipment has 5 parcels and this destination 2,
    // labels 1 to 2 are printed.
    m_bultos = m_destino.Bul;
}

void ComandosGrabarEnvio::ImprimeEtiquetasEnvio()
{
    // Tested again after every accepted configuration, since accepting it does not prove that a
    // label printer was chosen.
    while (FaltaImpresoraEtiquetas()) {
        if (!AbreConfLocalRecogidas(m_pagina.ventana.NomMenu(), m_pagina.ventana.CaptionMenu()))
            return;
    }
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    TfcdmConsultas& c = *fcdmConsultas;
    MemTable& envios = m.tbEnvios;
    const QString ageCargo = envios.value(u"V_COD_AGE_CARGO"_s).toString();
    const QString cliente = envios.value(u"V_COD_CLI"_s).toString();
    // A typed null for the return note: the first copy is for the ordinary labels and carries
    // none.
    const auto* sinTabla = static_cast<const MemTable*>(nullptr);
    // A closed table is handed over as null, so the copy gets only tables it can read.
    const auto abierta = [](const MemTable& t) { return t.isActive() ? &t : nullptr; };

    CopiaDatosEnvio(envios, abierta(m.tbConsSegDirEnv), abierta(m.tbEnvBultos), sinTabla, abierta(m.tbEnvRef), 1, m_bultos, m_destino,
                    m_usaDestino);
    // The copy is handed the shipments table itself, so it is put back on its first row before the
    // report is prepared.
    envios.first();
    const TEtiquetasCliente etiquetas = ObtieneEtiquetasCliente(ageCargo, cliente);
    const widgets::ImageComboBox* transito = m_envio.icbTransito();
    // The transit combo may be absent; the report is then chosen with an empty transit type.
    CargaInformeEtiquetas(transito ? transito->value().toString() : QString(), etiquetas);
    // If the ordinary labels do not print, the return labels are not attempted either.
    if (!ImprimeEtiquetasBultos(1, m_bultos, m_bultos, false))
        return;

    // Return labels need all three: a login type below Other, an open return note with a row, and
    // the client's label settings asking for them.
    if (SesionActiva.TipoLogin < LoginKind::Other && conFilas(m.tbEnvAlbDev) && etiquetas.ImprimeEtiquetaDev) {
        // The label data is copied again, this time with the return note, before the second report
        // is loaded.
        CopiaDatosEnvio(envios, abierta(m.tbConsSegDirEnv), abierta(m.tbEnvBultos), &m.tbEnvAlbDev, abierta(m.tbEnvRef), 1, m_bultos,
                        m_destino, m_usaDestino);
        envios.first();
        CargaInforme(u"ConsImprEtiqDev"_s, etiquetas.EtiquetaDev, false);
        // The data set is added after the report is loaded and before it prints, so the return
        // label finds its rows.
        MotorInformes().addDataSet(reporting::Report::dataSetNameOf(u"dsConsImprEtiqDev"_s), &c.tbConsImprEtiqDev);
        ImprimeEtiquetasBultos(1, m_bultos, m_bultos, false);
    }
}
