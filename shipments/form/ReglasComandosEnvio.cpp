#include "shipments/form/ReglasComandosEnvio.h"

#include "data/DataModuleHandlers.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/appPerfiles.h"
#include "platform/dataset/MemTable.h"
#include "shipments/form/CamposEnvio.h"
#include "shipments/form/CargasPestanasEnvio.h"
#include "shipments/routines/CodigosEnvio.h"
#include "shipments/form/ComprobanteEnvio.h"
#include "shipments/form/IncidenciasEnvio.h"
#include "shipments/form/LiquidacionEnvio.h"
#include "shipments/form/SolicitudesEnvio.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/PaginaImputaciones.h"
#include "shipments/form/PaginaOtrosDatos.h"
#include "shipments/form/TfEnvios.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

bool reglasComandosEnvioConFila(const MemTable& t)
{
    return t.isActive() && !t.isEmpty();
}

// A field of the current row; empty for an empty or closed table.
QString reglasComandosEnvioValor(const MemTable& t, const QString& campo)
{
    return reglasComandosEnvioConFila(t) && t.hasField(campo) ? t.value(campo).toString() : QString();
}

bool reglasComandosEnvioLocaliza(MemTable& tabla, const TClaveEnvio& clave, int id)
{
    return tabla.isActive()
           && tabla.locate(u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN;I_ID"_s,
                           {core::Variant(clave.AgeCargo), core::Variant(clave.AgeOri), core::Variant(clave.Albaran), core::Variant(id)});
}

} // namespace

ReglasComandosEnvio::ReglasComandosEnvio(TfEnvios& form) : m_form(form)
{
    // The tables whose current row a rule reads, each with its tab's rule, run again as the table
    // loads, closes or moves.
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    const std::pair<MemTable*, std::function<void()>> reglas[] = {
        {&m.tbEnvIncidencias, [this] { reglaIncidencias(true); }},
        {&m.tbEnvIncActuaciones, [this] { reglaActuaciones(true); }},
        {&m.tbEnvModificaciones, [this] { HabilitaBotonesModificaciones(); HabilitaFinalizarModificacion(); }},
        {&m.tbEnvAnulaciones, [this] { HabilitaBotonesAnulaciones(); HabilitaFinalizarAnulacion(); }},
        {&m.tbEnvIntervenciones, [this] { HabilitaNuevaIntervencion(); HabilitaBotonesIntervenciones();
                                          HabilitaRealizadaIntervencion(); HabilitaBotonesResoluciones(); }},
        {&m.tbEnvIntervResoluciones, [this] { HabilitaBotonesResoluciones(); }},
        {&m.tbEnvPartesCobertura, [this] { HabilitaBotonesPartesCobertura(); }},
        {&m.tbEnvGarantias, [this] { HabilitaBotonesGarantias(); }},
    };
    for (const auto& [tabla, regla] : reglas) {
        QObject::connect(tabla, &MemTable::reset, &m_contexto, regla);
        QObject::connect(tabla, &MemTable::stateChanged, &m_contexto, regla);
        QObject::connect(tabla, &MemTable::currentChanged, &m_contexto, regla);
    }
}

// --- terms of the rules ---

void ReglasComandosEnvio::habilita(const QString& boton, bool habilitado)
{
    // A button whose command opens a window nobody registered stays disabled (ComandosFormulario).
    if (QAction* a = m_form.Boton(boton))
        a->setEnabled(habilitado);
}

bool ReglasComandosEnvio::cargado() const
{
    return reglasComandosEnvioConFila(fcdmMantenimientos->tbEnvios);
}

bool ReglasComandosEnvio::editable() const
{
    return m_form.PermisoEdicion() && !m_form.EnvioAnulado();
}

bool ReglasComandosEnvio::loginAgencia() const
{
    return SesionActiva.TipoLogin == LoginKind::Branch;
}

bool ReglasComandosEnvio::administrador() const
{
    return SesionActiva.TipoUsuario == u"3";
}

bool ReglasComandosEnvio::cargoPropio() const
{
    return cargado() && fcdmMantenimientos->tbEnvios.value(u"V_COD_AGE_CARGO"_s).toString() == SesionActiva.CodAgencia;
}

bool ReglasComandosEnvio::origenPropio() const
{
    return cargado() && fcdmMantenimientos->tbEnvios.value(u"V_COD_AGE_ORI"_s).toString() == SesionActiva.CodAgencia;
}

bool ReglasComandosEnvio::destinoPropio() const
{
    return cargado() && fcdmMantenimientos->tbEnvios.value(u"V_COD_AGE_DES"_s).toString() == SesionActiva.CodAgencia;
}

QString ReglasComandosEnvio::ultimoEstado() const
{
    MemTable& estados = fcdmMantenimientos->tbEnvEstados;
    if (!reglasComandosEnvioConFila(estados) || !estados.hasField(u"B_ULT"_s) || !estados.locate(u"B_ULT"_s, core::Variant(true)))
        return {};
    return estados.value(u"V_COD_TIPO_EST"_s).toString();
}

bool ReglasComandosEnvio::estadoFinalBloqueante() const
{
    MemTable& estados = fcdmMantenimientos->tbEnvEstados;
    if (!reglasComandosEnvioConFila(estados) || !estados.hasField(u"B_ULT"_s) || !estados.locate(u"B_ULT"_s, core::Variant(true)))
        return false;
    const QString tipo = estados.value(u"V_COD_TIPO_EST"_s).toString();
    if (m_form.EstadosEntregado().contains(tipo))
        return false;
    const MemTable& tipos = fcdmConsultas->tbConsTipoEstados;
    return tipos.isActive() && tipos.find(u"V_COD;B_FINAL"_s, {core::Variant(tipo), core::Variant(true)}).has_value();
}

QString ReglasComandosEnvio::variableGeneral(const QString& nombre) const
{
    return datamodule::generalVariable(fcdmConsultas->tbConsVarGen, nombre).toString();
}

bool ReglasComandosEnvio::pestanaMostrada(const QString& nombre) const
{
    QWidget* pestana = m_form.Pestana(nombre);
    return pestana && m_form.pcGeneral->currentWidget() == pestana;
}

// --- tab sheets ---

void ReglasComandosEnvio::MuestraPestana(const QString& pestana)
{
    // A tab sheet that is a page shows itself.
    if (auto* pagina = qobject_cast<PaginaFormulario*>(m_form.Pestana(pestana))) {
        pagina->Muestra();
        return;
    }
    static const QHash<QString, void (ReglasComandosEnvio::*)()> manejadores{
        {u"tsEstados"_s, &ReglasComandosEnvio::tsEstadosShow},
        {u"tsSeguimiento"_s, &ReglasComandosEnvio::tsSeguimientoShow},
        {u"tsPOD"_s, &ReglasComandosEnvio::tsPODShow},
        {u"tsIncidencias"_s, &ReglasComandosEnvio::tsIncidenciasShow},
        {u"tsIncImagenes"_s, &ReglasComandosEnvio::tsIncImagenesShow},
        {u"tsIntervencionesAC"_s, &ReglasComandosEnvio::tsIntervencionesACShow},
        {u"tsTrazabilidad"_s, &ReglasComandosEnvio::tsTrazabilidadShow},
        {u"tsLiquidacion"_s, &ReglasComandosEnvio::tsLiquidacionShow},
        {u"tsTrazRep"_s, &ReglasComandosEnvio::tsTrazRepShow},
        {u"tsMensajes"_s, &ReglasComandosEnvio::tsMensajesShow},
        {u"tsSolicitudAC"_s, &ReglasComandosEnvio::tsSolicitudACShow},
        {u"tsPartesCobertura"_s, &ReglasComandosEnvio::tsPartesCoberturaShow},
        {u"tsGarantias"_s, &ReglasComandosEnvio::tsGarantiasShow},
    };
    if (const auto manejador = manejadores.value(pestana))
        (this->*manejador)();
}

void ReglasComandosEnvio::tsEstadosShow()
{
    m_form.CargasPestanas().CargaSiCerrada(u"CargaEstadosEnvio"_s);
}

void ReglasComandosEnvio::tsSeguimientoShow()
{
    m_form.CargasPestanas().CargaSiCerrada(u"CargaSeguimientoEnvio"_s);
}

void ReglasComandosEnvio::tsPODShow()
{
    m_form.CargasPestanas().CargaSiCerrada(u"CargaPODEnvio"_s);
    if (auto* tipoAlta = m_form.findChild<QLabel*>(u"lbTipoAlta"_s)) {
        const MemTable& pod = fcdmMantenimientos->tbEnvPOD;
        const core::Variant tipo = reglasComandosEnvioConFila(pod) && pod.hasField(u"CI_TIPO_ALTA"_s) ? pod.value(u"CI_TIPO_ALTA"_s)
                                                                                                    : core::Variant::null();
        static const QStringList tipos{u"Repartidor"_s, u"Departamento"_s, u"Cliente"_s, u"Usuario"_s};
        if (tipo.isEmpty())
            tipoAlta->clear();
        else if (const int t = tipo.toInt(); t >= 0 && t < tipos.size())
            tipoAlta->setText(tipos[t]);
    }
    m_form.CargasPestanas().MuestraComprobantePOD(QString());
}

void ReglasComandosEnvio::tsIncidenciasShow()
{
    m_form.CargasPestanas().CargaSiCerrada(u"CargaIncidenciasEnvio"_s);
    reglaIncidencias(true);
    m_form.ConfiguraEmailCliIncidencia();
}

void ReglasComandosEnvio::tsIncImagenesShow()
{
    m_form.CargaImagenesIncidencias();
    m_form.Comandos().pulsa(u"bRefrescaTodo"_s);
}

void ReglasComandosEnvio::tsIntervencionesACShow()
{
    m_form.CargasPestanas().CargaSiCerrada(u"CargaIntervencionesEnvio"_s);
    HabilitaNuevaIntervencion();
    HabilitaBotonesIntervenciones();
    HabilitaRealizadaIntervencion();
    HabilitaBotonesResoluciones();
}

void ReglasComandosEnvio::tsTrazabilidadShow()
{
    m_form.CargasPestanas().CargaSiCerrada(u"CargaTrazabilidadEnvio"_s);
}

void ReglasComandosEnvio::tsLiquidacionShow()
{
    m_form.Liquidacion().CargaLiquidacion();
}

void ReglasComandosEnvio::tsTrazRepShow()
{
    m_form.CargasPestanas().CargaSiCerrada(u"CargaTrazabilidadRepEnvio"_s);
}

void ReglasComandosEnvio::tsMensajesShow()
{
    habilita(u"tbtnGeneraMensaje"_s, cargado() && cargoPropio() && !m_form.EnvioAnulado());
    m_form.CargasPestanas().CargaSiCerrada(u"CargaMensajesEnvio"_s);
}

void ReglasComandosEnvio::tsSolicitudACShow()
{
    CargasPestanasEnvio& cargas = m_form.CargasPestanas();
    cargas.CargaSiCerrada(u"CargaModificacionesEnvio"_s);
    HabilitaBotonesModificaciones();
    HabilitaFinalizarModificacion();
    cargas.CargaSiCerrada(u"CargaAnulacionesEnvio"_s);
    HabilitaBotonesAnulaciones();
    HabilitaFinalizarAnulacion();
}

void ReglasComandosEnvio::tsPartesCoberturaShow()
{
    m_form.CargasPestanas().CargaSiCerrada(u"CargaPartesCoberturaEnvio"_s);
    HabilitaBotonesPartesCobertura();
}

void ReglasComandosEnvio::tsGarantiasShow()
{
    m_form.CargasPestanas().CargaSiCerrada(u"CargaGarantiasEnvio"_s);
    HabilitaBotonesGarantias();
}

// --- incidents ---

void ReglasComandosEnvio::reglaIncidencias(bool leida)
{
    for (const QString& b : {u"tbtnEditarInc"_s, u"tbtnResolverInc"_s, u"tbtnNuevaInc"_s})
        habilita(b, false);
    reglaActuaciones(leida);
    if (cargado()) {
        habilita(u"tbtnEditarInc"_s, reglasComandosEnvioConFila(fcdmMantenimientos->tbEnvIncidencias));
        habilita(u"tbtnResolverInc"_s, editable() && SesionActiva.AdminAvanzado);
        habilita(u"tbtnNuevaInc"_s, editable() && (administrador() || destinoPropio()));
    }
}

void ReglasComandosEnvio::reglaActuaciones(bool leida)
{
    habilita(u"tbtnNuevaAct"_s, false);
    habilita(u"tbtnEditarAct"_s, false);
    habilita(u"tbtnNuevaActSinInci"_s, false);
    if (leida)
        habilita(u"tbtnLeidaAct"_s, false);
    if (!cargado())
        return;
    habilita(u"tbtnEditarAct"_s, reglasComandosEnvioConFila(fcdmMantenimientos->tbEnvIncActuaciones));
    HabilitaNuevaActuacion();
    habilita(u"tbtnNuevaActSinInci"_s, editable() && !estadoFinalBloqueante() && (administrador() || cargoPropio()));
    if (leida) {
        const MemTable& act = fcdmMantenimientos->tbEnvIncActuaciones;
        const QString& agencia = SesionActiva.CodAgencia;
        habilita(u"tbtnLeidaAct"_s, editable()
                                        && (reglasComandosEnvioValor(act, u"V_COD_AGE"_s) == agencia
                                            || reglasComandosEnvioValor(act, u"V_COD_AGE_CARGO"_s) == agencia));
    }
}

void ReglasComandosEnvio::HabilitaNuevaActuacion()
{
    m_permiteActuacion = PuedeMeterActuacion();
    const MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    habilita(u"tbtnNuevaAct"_s, editable() && reglasComandosEnvioConFila(inc) && m_permiteActuacion
                                    && !inc.value(u"B_RESUELTA"_s).toBool());
}

void ReglasComandosEnvio::HabilitaBotonesIncidencias()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    const auto agencia = [&envios](const QString& campo) {
        return reglasComandosEnvioConFila(envios) ? envios.value(campo).toString() : QString();
    };
    CamposEnvio& campos = m_form.Campos();
    campos.HintAgenciaDestino(agencia(u"V_COD_AGE_DES"_s));
    campos.HintAgenciaCargo(agencia(u"V_COD_AGE_CARGO"_s));
    campos.HintAgenciaOrigen(agencia(u"V_COD_AGE_ORI"_s));
    if (SesionActiva.TipoLogin >= LoginKind::Other)
        return;
    reglaIncidencias(false);
    HabilitaBotonesModificaciones();
    HabilitaBotonesAnulaciones();
    m_form.Imputaciones().HabilitaBotones();
    HabilitaBotonesPartesCobertura();
    HabilitaBotonesGarantias();
    m_form.CargasPestanas().MuestraComprobantePOD(QString());
    m_form.Liquidacion().ConfiguraLiquidacion();
    m_form.Comprobante().HabilitaMapaPOD();
    // The tab showing, first match wins.
    if (pestanaMostrada(u"tsPOD"_s)) {
        if (m_form.chbGrabacionRapidaPOD->isChecked())
            m_form.Comandos().pulsa(u"tbtnEditarPOD"_s);
    } else if (auto* pagina = qobject_cast<PaginaEnvio*>(m_form.pcGeneral->currentWidget())) {
        pagina->TrasMostrarEnvio();
    } else if (pestanaMostrada(u"tsIncidencias"_s)) {
        if (m_form.pcIncidencias->currentWidget() == m_form.findChild<QWidget*>(u"tsIncImagenes"_s))
            m_form.CargaImagenesIncidencias();
    } else if (pestanaMostrada(u"tsLiquidacion"_s)) {
        tsLiquidacionShow();
    }
}

bool ReglasComandosEnvio::PuedeMeterActuacion() const
{
    if (administrador() || cargoPropio())
        return true;
    const bool destino = destinoPropio();
    if (!destino && !origenPropio())
        return false;
    const MemTable& tipos = fcdmConsultas->tbConsTipoActu;
    const auto hay = [&tipos](const QString& permiso) {
        return tipos.isActive() && tipos.hasField(u"V_PERM_MET_ACTU"_s)
               && tipos.find(u"V_PERM_MET_ACTU"_s, {core::Variant(permiso)}).has_value();
    };
    if (hay(u"A"_s))
        return true;
    return hay(destino ? u"D"_s : u"O"_s);
}

// --- states and charges ---

void ReglasComandosEnvio::HabilitaNuevoEstado()
{
    bool nuevo = cargado() && !m_form.EnvioAnulado() && (administrador() || destinoPropio());
    if (nuevo && !administrador() && UltimoEstadoFinal())
        nuevo = false;
    habilita(u"tbtnNuevoEstado"_s, nuevo);
}

bool ReglasComandosEnvio::UltimoEstadoFinal() const
{
    const MemTable& estados = fcdmMantenimientos->tbEnvEstados;
    if (!reglasComandosEnvioConFila(estados) || !estados.hasField(u"B_ULT"_s))
        return false;
    const std::optional<int> fila = estados.find(u"B_ULT"_s, {core::Variant(true)});
    if (!fila)
        return false;
    const core::Variant tipo = estados.valueAt(*fila - 1, estados.fieldIndex(u"V_COD_TIPO_EST"_s));
    const MemTable& tipos = fcdmConsultas->tbConsTipoEstados;
    return tipos.isActive() && tipos.find(u"V_COD;B_FINAL"_s, {tipo, core::Variant(true)}).has_value();
}

// --- customer-service requests ---

void ReglasComandosEnvio::HabilitaBotonesModificaciones()
{
    const MemTable& modificaciones = fcdmMantenimientos->tbEnvModificaciones;
    const QString estado = reglasComandosEnvioValor(modificaciones, u"V_ESTADO"_s);
    const bool gestiona = cargado() && editable() && loginAgencia();
    habilita(u"tbtnEditarModificacion"_s, cargado() && reglasComandosEnvioConFila(modificaciones));
    habilita(u"tbtnNuevaModificacion"_s, gestiona && (cargoPropio() || destinoPropio()));
    habilita(u"tbtnBorrarModificacion"_s, gestiona && (SesionActiva.GestSolicitudAC || (cargoPropio() && estado == u"A")));
    habilita(u"tbtnRefrescarModificacion"_s, cargado() && !m_form.EnvioAnulado());
}

void ReglasComandosEnvio::HabilitaFinalizarModificacion()
{
    const QString estado = reglasComandosEnvioValor(fcdmMantenimientos->tbEnvModificaciones, u"V_ESTADO"_s);
    habilita(u"tbtnRealizadaModificacion"_s,
             editable() && loginAgencia() && estado != u"R" && (SesionActiva.GestSolicitudAC || cargoPropio()));
}

void ReglasComandosEnvio::HabilitaBotonesAnulaciones()
{
    const MemTable& anulaciones = fcdmMantenimientos->tbEnvAnulaciones;
    const QString estado = reglasComandosEnvioValor(anulaciones, u"V_ESTADO"_s);
    const bool gestiona = cargado() && editable() && loginAgencia();
    habilita(u"tbtnEditarAnulacion"_s, cargado() && reglasComandosEnvioConFila(anulaciones));
    habilita(u"tbtnNuevaAnulacion"_s, gestiona && !reglasComandosEnvioConFila(anulaciones) && cargoPropio());
    habilita(u"tbtnBorrarAnulacion"_s, gestiona && (SesionActiva.GestSolicitudAC || (cargoPropio() && estado == u"A")));
    habilita(u"tbtnRefrescarAnulacion"_s, cargado() && !m_form.EnvioAnulado());
}

void ReglasComandosEnvio::HabilitaFinalizarAnulacion()
{
    const QString estado = reglasComandosEnvioValor(fcdmMantenimientos->tbEnvAnulaciones, u"V_ESTADO"_s);
    habilita(u"tbtnRealizadaAnulacion"_s,
             editable() && loginAgencia() && estado != u"R" && (SesionActiva.GestSolicitudAC || cargoPropio()));
}

// --- interventions ---

void ReglasComandosEnvio::HabilitaNuevaIntervencion()
{
    habilita(u"tbtnNuevaIntervencion"_s, cargado() && editable() && loginAgencia() && (cargoPropio() || SesionActiva.GestSolicitudAC)
                                             && !HayIntervencionAbierta());
}

bool ReglasComandosEnvio::HayIntervencionAbierta() const
{
    const MemTable& t = fcdmMantenimientos->tbEnvIntervenciones;
    if (!reglasComandosEnvioConFila(t))
        return false;
    const int estado = t.fieldIndex(u"V_ESTADO"_s);
    for (int i = 0; i < t.recordCount(); ++i)
        if (t.valueAt(i, estado).toString() != u"R")
            return true;
    return false;
}

void ReglasComandosEnvio::HabilitaBotonesIntervenciones()
{
    const MemTable& intervenciones = fcdmMantenimientos->tbEnvIntervenciones;
    const QString estado = reglasComandosEnvioValor(intervenciones, u"V_ESTADO"_s);
    habilita(u"tbtnEditarIntervencion"_s, cargado() && reglasComandosEnvioConFila(intervenciones));
    habilita(u"tbtnBorrarIntervencion"_s, cargado() && editable() && loginAgencia()
                                              && (SesionActiva.GestSolicitudAC || (cargoPropio() && estado == u"A")));
    habilita(u"tbtnRefrescarIntervencion"_s, cargado() && !m_form.EnvioAnulado());
}

void ReglasComandosEnvio::HabilitaRealizadaIntervencion()
{
    const QString estado = reglasComandosEnvioValor(fcdmMantenimientos->tbEnvIntervenciones, u"V_ESTADO"_s);
    habilita(u"tbtnRealizadaIntervencion"_s,
             editable() && loginAgencia() && estado != u"R" && (SesionActiva.GestSolicitudAC || cargoPropio()));
    habilita(u"tbtnSeguimientoIntervencion"_s,
             editable() && loginAgencia() && SesionActiva.GestSolicitudAC && (estado == u"L" || estado == u"P"));
}

void ReglasComandosEnvio::HabilitaBotonesResoluciones()
{
    const MemTable& intervenciones = fcdmMantenimientos->tbEnvIntervenciones;
    const QString estado = reglasComandosEnvioValor(intervenciones, u"V_ESTADO"_s);
    const bool gestiona = cargado() && reglasComandosEnvioConFila(intervenciones) && editable() && loginAgencia()
                          && SesionActiva.GestSolicitudAC;
    habilita(u"tbtnEditarResolucion"_s, cargado() && reglasComandosEnvioConFila(fcdmMantenimientos->tbEnvIntervResoluciones));
    habilita(u"tbtnNuevaResolucion"_s, gestiona && (estado == u"L" || estado == u"P" || estado == u"S"));
    habilita(u"tbtnBorrarResolucion"_s, gestiona && estado != u"R");
}

// --- cover reports, guarantees, documents ---

void ReglasComandosEnvio::HabilitaBotonesPartesCobertura()
{
    for (const QString& b : {u"tbtnNuevoParteCobertura"_s, u"tbtnEditarParteCobertura"_s, u"tbtnBorrarParteCobertura"_s,
                             u"tbtnRefrescarParteCobertura"_s})
        habilita(b, false);
    const QString central = variableGeneral(u"CodAgeCentral"_s);
    const bool siniestros = OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, u"GestSiniestros"_s).value_or(false);
    if (!cargado())
        return;
    MemTable& partes = fcdmMantenimientos->tbEnvPartesCobertura;
    if (!reglasComandosEnvioConFila(partes)) {
        habilita(u"tbtnNuevoParteCobertura"_s, siniestros || SesionActiva.AdminAvanzado);
        habilita(u"tbtnRefrescarParteCobertura"_s, !m_form.EnvioAnulado());
        return;
    }
    habilita(u"tbtnEditarParteCobertura"_s, central == SesionActiva.CodAgencia);
    MemTable& estados = fcdmConsultas->tbConsTipoEstSiniestros;
    if (!estados.isActive())
        estados.open();
    // A state the lookup does not know counts as closed.
    const int estado = partes.fieldIndex(u"V_ESTADO"_s);
    for (int i = 0; i < partes.recordCount(); ++i)
        if (estados.find(u"V_COD;B_FINAL"_s, {partes.valueAt(i, estado), core::Variant(false)}))
            return;
    habilita(u"tbtnNuevoParteCobertura"_s, siniestros || SesionActiva.AdminAvanzado);
    habilita(u"tbtnBorrarParteCobertura"_s, SesionActiva.AdminAvanzado);
    habilita(u"tbtnRefrescarParteCobertura"_s, !m_form.EnvioAnulado());
}

void ReglasComandosEnvio::HabilitaBotonesGarantias()
{
    for (const QString& b : {u"tbtnNuevaGarantia"_s, u"tbtnEditarGarantia"_s, u"tbtnBorrarGarantia"_s, u"tbtnRefrescarGarantia"_s})
        habilita(b, false);
    if (!cargado())
        return;
    habilita(u"tbtnEditarGarantia"_s, reglasComandosEnvioConFila(fcdmMantenimientos->tbEnvGarantias));
    habilita(u"tbtnNuevaGarantia"_s, cargoPropio() || administrador());
    habilita(u"tbtnRefrescarGarantia"_s, !m_form.EnvioAnulado());
    const QString estado = reglasComandosEnvioValor(fcdmMantenimientos->tbEnvGarantias, u"V_ESTADO"_s);
    habilita(u"tbtnBorrarGarantia"_s, administrador() || (SesionActiva.TipoUsuario == u"1" && cargoPropio() && estado == u"R"));
}

void ReglasComandosEnvio::HabilitaBotonesDocumentacion()
{
    habilita(u"tbtnNuevoDoc"_s, false);
    habilita(u"tbtnBorrarDoc"_s, false);
    if (!cargado())
        return;
    bool documentos = (cargoPropio() || administrador()) && !m_form.EnvioAnulado();
    if (const QString ultimo = ultimoEstado(); documentos && !ultimo.isEmpty())
        documentos = ultimo != variableGeneral(u"EstEntregado"_s) && ultimo != variableGeneral(u"EstEntrRep"_s);
    habilita(u"tbtnNuevoDoc"_s, documentos);
    habilita(u"tbtnBorrarDoc"_s, documentos);
}

// --- cancelled mode ---

void ReglasComandosEnvio::MarcaEnvioAnulado(bool anulado)
{
    const bool noAnulado = !anulado;
    const bool edita = editable();
    const auto todos = [this](std::initializer_list<QString> botones, bool habilitado) {
        for (const QString& b : botones)
            habilita(b, habilitado);
    };
    habilita(u"tbtnEditarEnvio"_s, edita);
    habilita(u"tbtnBorrarEnvio"_s, SesionActiva.AdminAvanzado);
    todos({u"tbtnRefrescarEnvio"_s, u"tbtnImprEtiqueta"_s, u"tbtnImprEtiquetaA4"_s, u"tbtnImprJust"_s, u"tbtnVerEnvioAsoc"_s,
           u"tbtnIrMantAlb"_s, u"tbtnRefrescarEstados"_s},
          noAnulado);
    HabilitaNuevoEstado();
    for (PaginaEnvio* pagina : m_form.Paginas())
        pagina->MarcaAnulado(anulado);
    habilita(u"tbtnNuevoSeguimiento"_s, m_form.PermisoSeguimiento() && noAnulado);
    todos({u"tbtnEditarSeguimiento"_s, u"tbtnBorrarSeguimiento"_s}, edita);
    habilita(u"tbtnRefrescarSeguimiento"_s, noAnulado);
    habilita(u"tbtnEditarPOD"_s, edita);
    todos({u"tbtnRefrescarPOD"_s, u"tbtnVerPOD"_s, u"tbtnAgregaPOD"_s, u"tbtnBorrarPOD"_s}, noAnulado);
    m_form.chbGrabacionRapidaPOD->setEnabled(noAnulado);
    if (!noAnulado)
        m_form.chbGrabacionRapidaPOD->setChecked(false);
    habilita(u"tbtnNuevaInc"_s, cargado() && edita && (administrador() || destinoPropio()));
    todos({u"tbtnRefrescarInc"_s, u"tbtnImprimirHojaFaxInc"_s, u"tbtnImprimirInc"_s}, noAnulado);
    m_form.ConfiguraEmailCliIncidencia();
    habilita(u"tbtnResolverInc"_s, edita && SesionActiva.AdminAvanzado);
    reglaActuaciones(true);
    todos({u"tbtnNuevaEnvIncImg"_s, u"tbtnBorrarEnvIncImg"_s, u"tbtnCopiarEnvIncImg"_s}, edita);
    habilita(u"tbtnEditarEnvIncImg"_s, noAnulado);
    todos({u"tbtnRefrescarTrazResLec"_s, u"tbtnImprTrazResLec"_s}, noAnulado);
    habilita(u"tbtnLiqEnv"_s, edita);
    todos({u"tbtnRefrescarTrazRepResLec"_s, u"tbtnImprTrazRepResLec"_s}, noAnulado);
    habilita(u"tbtnGeneraMensaje"_s, cargado() && cargoPropio() && noAnulado);
    habilita(u"tbtnRefrescarMensajes"_s, noAnulado);

    HabilitaBotonesModificaciones();
    HabilitaFinalizarModificacion();
    HabilitaBotonesAnulaciones();
    HabilitaFinalizarAnulacion();
    HabilitaNuevaIntervencion();
    HabilitaBotonesIntervenciones();
    HabilitaRealizadaIntervencion();
    HabilitaBotonesResoluciones();
    m_form.ConfiguraTabPartesCobertura();
    HabilitaBotonesPartesCobertura();
    m_form.ConfiguraTabSeguimiento();
    m_form.ConfiguraTabGarantias();
    HabilitaBotonesGarantias();
    m_form.ConfiguraTabDocumentos();
    HabilitaBotonesDocumentacion();
    m_form.ConfiguraTabMensajes();
    m_form.OtrosDatos().ConfiguraTabOtrosDatos();
}

// --- locators ---

bool ReglasComandosEnvio::LocalizaModificacion(const TClaveEnvio& clave, int id)
{
    const bool hallada = reglasComandosEnvioLocaliza(fcdmMantenimientos->tbEnvModificaciones, clave, id);
    HabilitaBotonesModificaciones();
    return hallada;
}

bool ReglasComandosEnvio::LocalizaParteCobertura(const TClaveEnvio& clave, int id)
{
    const bool hallado = reglasComandosEnvioLocaliza(fcdmMantenimientos->tbEnvPartesCobertura, clave, id);
    HabilitaBotonesPartesCobertura();
    return hallado;
}

bool ReglasComandosEnvio::LocalizaGarantia(const TClaveEnvio& clave, int id)
{
    const bool hallada = reglasComandosEnvioLocaliza(fcdmMantenimientos->tbEnvGarantias, clave, id);
    HabilitaBotonesGarantias();
    return hallada;
}

bool ReglasComandosEnvio::LocalizaAnulacion(const TClaveEnvio& clave, int id)
{
    const bool hallada = reglasComandosEnvioLocaliza(fcdmMantenimientos->tbEnvAnulaciones, clave, id);
    HabilitaBotonesAnulaciones();
    return hallada;
}

bool ReglasComandosEnvio::LocalizaIntervencion(const TClaveEnvio& clave, int id)
{
    HabilitaNuevaIntervencion();
    const bool hallada = reglasComandosEnvioLocaliza(fcdmMantenimientos->tbEnvIntervenciones, clave, id);
    HabilitaBotonesIntervenciones();
    HabilitaBotonesResoluciones();
    return hallada;
}
