/*
 * Loads a shipment by its key and brings the header, the indicators and the pages into line with
 * it, or clears them when there is none. MuestraEnvio is the main path and ends in
 * CierraTablasEnvio when the load leaves no shipment. PasoModoApertura then carries out the step
 * that the form's opening mode asks for, such as editing or moving to a tab. The data is shared
 * through the tables of EnvioMostrado, so the refreshes must come after the tables have been
 * loaded or closed.
 */
#include "shipments/form/MostrarEnvio.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/CabeceraEnvio.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/IndicadoresEnvio.h"
#include "shipments/form/PaginaCargos.h"
#include "shipments/form/PaginaDatosEnvio.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/PaginaEstados.h"
#include "shipments/form/PaginaGarantias.h"
#include "shipments/form/PaginaImputaciones.h"
#include "shipments/form/PaginaIncidencias.h"
#include "shipments/form/PaginaIntervencionesAC.h"
#include "shipments/form/PaginaMensajes.h"
#include "shipments/form/PaginaOtrosDatos.h"
#include "shipments/form/PaginaPOD.h"
#include "shipments/form/PaginaPartesCobertura.h"
#include "shipments/form/PaginaSeguimiento.h"
#include "shipments/form/PaginaSolicitudAC.h"
#include "shipments/form/PaginaTrazRep.h"
#include "shipments/form/PaginaTrazabilidad.h"
#include "shipments/routines/CargasEnvio.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

MostrarEnvio::MostrarEnvio(EnvioMostrado& envio, ComandosFormulario& comandos, CabeceraEnvio& cabecera, QTabWidget& pestanas,
                           Paginas paginas, Pasos& pasos)
    : m_envio(envio), m_comandos(comandos), m_cabecera(cabecera), m_pestanas(pestanas), m_paginas(paginas), m_pasos(pasos)
{
}

void MostrarEnvio::MuestraEnvio(CargasEnvio& cargas, const TClaveEnvio& clave, bool BuscaCargoAlbaran)
{
    // Done before the load, so that images remembered for the previous shipment are not taken for
    // the new one's.
    OlvidaImagenesCargadas();
    CargasEnvio::Resultado r;
    // Other kinds of login skip the load and the cancelled mark; the rest of the method then shows
    // whatever tbEnvios already holds.
    if (SesionActiva.TipoLogin <= LoginKind::Department) {
        if (m_paginas.pod.Actual() && m_paginas.pod.GrabacionRapidaPOD().isChecked()) {
            // The partial close empties the detail tables but leaves tbEnvios and its companions
            // to the load that follows.
            CierraTablasEnvio(false);
            r = cargas.CargaEnvioPOD(clave, BuscaCargoAlbaran);
        } else {
            r = cargas.CargaEnvioCompleto(clave, BuscaCargoAlbaran);
        }
        m_envio.LimpiaGuardado();
        m_pasos.MarcaEnvioAnulado(r.anulado);
    }
    m_cabecera.MuestraCodigo(m_envio.Mantenimientos().tbEnvios);
    m_pasos.MuestraImportesEnvio();
    if (!m_envio.Cargado()) {
        // The full close also resets the indicators and the cancelled mark and announces the
        // closing, so none of that is repeated here.
        CierraTablasEnvio(true);
    } else {
        m_paginas.envio.MuestraDescripcionesEnvio(false);
        m_paginas.envio.ActualizaIconosAvisos();
        indica(&IndicadoresEnvio::MuestraTipoAsociado);
        indica(&IndicadoresEnvio::MuestraSegundasDir);
        m_pasos.HabilitaBotonesIncidencias();
        indica(&IndicadoresEnvio::HabilitaPais);
        indica(&IndicadoresEnvio::HabilitaRetorno);
        m_pasos.ConfiguraFranjaHoraria();
        indica(&IndicadoresEnvio::HabilitaPagosAduana);
        m_paginas.estados.HabilitaNuevoEstado();
        m_paginas.partesCobertura.ConfiguraTabPartesCobertura();
        m_paginas.garantias.ConfiguraTabGarantias();
        m_paginas.envio.Documentacion().ConfiguraTabDocumentos();
        m_paginas.seguimiento.ConfiguraTabSeguimiento();
        m_paginas.mensajes.ConfiguraTabMensajes();
        m_paginas.otrosDatos.ConfiguraTabOtrosDatos();
        indica(&IndicadoresEnvio::MuestraPendienteValidar);
        indica(&IndicadoresEnvio::MuestraModificacionDestinatario);
        indica(&IndicadoresEnvio::MuestraCambioFechaCliente);
        indica(&IndicadoresEnvio::MuestraGenEtiqDev);
        indica(&IndicadoresEnvio::MuestraGenRecogida);
        m_paginas.incidencias.ConfiguraEmailCliIncidencia();
        indica(&IndicadoresEnvio::MuestraTipoTransito);
        indica(&IndicadoresEnvio::HabilitaRecogidaAsociada);
        indica(&IndicadoresEnvio::MuestraEstadoActual);
        m_paginas.incidencias.FiltraActuacionesIncidencia();
        m_paginas.trazabilidad.FiltraDetalleTrazabilidad();
        m_paginas.trazRep.FiltraDetalleTrazabilidadRep();
        m_paginas.intervenciones.FiltraTiposGestionIntervencion();
        m_paginas.intervenciones.FiltraResolucionesIntervencion();
    }
    // From here on the steps run with or without a shipment, so they also clear what the previous
    // one left.
    indica(&IndicadoresEnvio::CalculaKmsDestino);
    m_cabecera.bRecAsoc->setEnabled(!m_cabecera.cdbeCodRecAsoc->text().isEmpty());
    HabilitaBotonesSolicitudes();
    // Announced last, when the pages and buttons already match the new shipment. The closed case
    // has made its own announcement in CierraTablasEnvio.
    if (m_envio.Cargado())
        m_envio.AnunciaCargado();
}

void MostrarEnvio::indica(void (IndicadoresEnvio::*paso)())
{
    // The indicators may not have been made yet; the step is then dropped, not queued for later.
    if (IndicadoresEnvio* indicadores = m_pasos.IndicadoresHechos())
        (indicadores->*paso)();
}

void MostrarEnvio::CierraTablasEnvio(bool completo)
{
    TfcdmMantenimientos& m = m_envio.Mantenimientos();
    TfcdmConsultas& c = m_envio.Consultas();
    // The main tables are closed before the refreshes below, which therefore find no shipment and
    // return to their empty state.
    if (completo) {
        for (MemTable* t : {&m.tbEnvios, &m.tbEnvAvisos, &m.tbEnvDoc, &m.tbEnvAlbDev, &m.tbEnvDatosAdicionales, &m.tbEnvRef})
            t->close();
        m_paginas.envio.MuestraDescripcionesEnvio(true);
        m_pasos.MarcaEnvioAnulado(false);
        indica(&IndicadoresEnvio::MuestraPendienteValidar);
        indica(&IndicadoresEnvio::MuestraModificacionDestinatario);
        indica(&IndicadoresEnvio::MuestraCambioFechaCliente);
        m_paginas.envio.ActualizaIconosAvisos();
        indica(&IndicadoresEnvio::MuestraTipoAsociado);
        indica(&IndicadoresEnvio::MuestraSegundasDir);
        m_paginas.estados.HabilitaNuevoEstado();
        ConfiguraPestanasEnvio();
        indica(&IndicadoresEnvio::MuestraGenEtiqDev);
        indica(&IndicadoresEnvio::MuestraGenRecogida);
        indica(&IndicadoresEnvio::HabilitaRecogidaAsociada);
    }
    // These close in both modes. Some loaders fetch only while their table is closed, such as
    // LiquidacionEnvio::CargaLiqCli for tbLiqCli, so a table left out here could keep showing the
    // previous shipment.
    for (MemTable* t : {&m.tbEnvEstados, &m.tbCargosEnvio, &m.tbEnvSeguimiento, &m.tbEnvPOD, &m.tbEnvDig, &m.tbEnvIncidencias,
                        &m.tbEnvIncActuaciones, &m.tbEnvTrazResLec, &m.tbEnvTrazDetBul, &m.tbEnvTrazRepResLec, &m.tbEnvTrazRepDetBul,
                        &m.tbMensajesEnvio, &m.tbLiqCli, &m.tbLiqProve, &c.tbConsLiqCargosSop, &c.tbConsLiqCargosRepD,
                        &c.tbConsLiqCargosRepR, &m.tbConsSegDirEnv, &m.tbEnvModificaciones, &m.tbEnvAnulaciones, &m.tbEnvIntervenciones,
                        &m.tbEnvIntervTipoGestion, &m.tbEnvIntervResoluciones, &m.tbEnvImputaciones, &m.tbEnvPartesCobertura,
                        &m.tbEnvPartesCoberturaActu, &m.tbEnvPartesCoberturaDoc, &m.tbEnvGarantias, &m.tbEnvGarantiasActu,
                        &m.tbEnvGarantiasActuAdmin, &m.tbEnvGarantiasDoc, &m.tbEnvGarantiasNoti, &m.tbEnvGarantiasNotiMedidasCorr})
        t->close();
    // Kept apart from the block above so that it runs once the incident tables are closed too.
    if (completo)
        m_pasos.HabilitaBotonesIncidencias();
    HabilitaBotonesSolicitudes();
    if (completo)
        m_envio.AnunciaCerrado();
}

// Used for the full close; MuestraEnvio makes the same six calls itself, so a new tab of this kind
// has to be added in both places.
void MostrarEnvio::ConfiguraPestanasEnvio()
{
    m_paginas.partesCobertura.ConfiguraTabPartesCobertura();
    m_paginas.seguimiento.ConfiguraTabSeguimiento();
    m_paginas.garantias.ConfiguraTabGarantias();
    m_paginas.envio.Documentacion().ConfiguraTabDocumentos();
    m_paginas.mensajes.ConfiguraTabMensajes();
    m_paginas.otrosDatos.ConfiguraTabOtrosDatos();
}

void MostrarEnvio::HabilitaBotonesSolicitudes()
{
    // The list type is spelled out because the four pages are of different classes and their
    // common base would not be deduced.
    for (envios::PaginaFormularioEnvio* pagina : std::initializer_list<envios::PaginaFormularioEnvio*>{
             &m_paginas.solicitudes, &m_paginas.intervenciones, &m_paginas.garantias, &m_paginas.partesCobertura})
        pagina->HabilitaBotones();
}

void MostrarEnvio::OlvidaImagenesCargadas()
{
    m_paginas.incidencias.OlvidaImagenes();
    m_paginas.imputaciones.OlvidaImagenes();
}

void MostrarEnvio::PasoModoApertura(CargasEnvio& cargas, MemTable& noImportados)
{
    using P = RasgosModoAperturaEnvios::PasoMuestra;
    switch (Rasgos(m_envio.ModoApertura()).pasoMuestra) {
    case P::Nada:
        break;
    case P::Editar:
        // Goes through the registered command, so editing starts the same way as from the toolbar
        // button.
        m_comandos.pulsa(u"tbtnEditarEnvio"_s);
        break;
    case P::EditarPorteDebido:
        m_comandos.pulsa(u"tbtnEditarEnvio"_s);
        // Must follow the edit command, since it restricts the editing that has just been started.
        m_paginas.envio.Datos().BloqueaPorteDebido();
        break;
    case P::Incidencia:
        // QTabWidget sends no change signal when the page is already the current one, so in that
        // case the page is told directly to show itself.
        if (m_paginas.incidencias.Actual())
            m_paginas.incidencias.Muestra();
        else
            m_pestanas.setCurrentWidget(&m_paginas.incidencias);
        break;
    case P::Trazabilidad:
        m_pestanas.setCurrentWidget(&m_paginas.trazabilidad);
        break;
    case P::TrazabilidadRep:
        m_pestanas.setCurrentWidget(&m_paginas.trazRep);
        break;
    case P::RegistroNoImportado:
        abreRegistroNoImportado(cargas, noImportados);
        break;
    case P::Cargos:
        m_pestanas.setCurrentWidget(&m_paginas.cargos);
        break;
    case P::Nuevo:
        m_comandos.pulsa(u"tbtnNuevoEnvio"_s);
        break;
    }
}

void MostrarEnvio::abreRegistroNoImportado(CargasEnvio& cargas, MemTable& tabla)
{
    // Only a marked row of an open table leads to an existing shipment; a closed or empty table,
    // or an unmarked row, goes straight to a new one.
    if (tabla.isActive() && !tabla.isEmpty() && tabla.value(u"B_AGRUPAR"_s).toBool()) {
        m_cabecera.bBuscarEnvio->setFocus();
        MuestraEnvio(cargas,
                     {tabla.value(u"V_COD_AGE_CARGO"_s).toString(), tabla.value(u"V_COD_AGE_ORI"_s).toString(),
                      tabla.value(u"V_ALBARAN"_s).toString()},
                     false);
        // MuestraEnvio has finished by now, so Cargado tells whether the key was found: a found
        // shipment is opened for editing, otherwise a new one is started.
        m_comandos.pulsa(m_envio.Cargado() ? u"tbtnEditarEnvio"_s : u"tbtnNuevoEnvio"_s);
        return;
    }
    m_comandos.pulsa(u"tbtnNuevoEnvio"_s);
}
