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
#include "shipments/form/PaginaLiquidacion.h"
#include "shipments/form/PaginaFormularioEnvio.h"
#include "shipments/form/PaginaGarantias.h"
#include "shipments/form/PaginaPartesCobertura.h"
#include "shipments/form/PaginaSolicitudAC.h"
#include "shipments/form/PaginaMensajes.h"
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

// A current row that is not being edited (an edit of it has its own Grabar and Cancelar).
bool reglasComandosEnvioEnFila(const MemTable& t)
{
    return reglasComandosEnvioConFila(t) && t.state() == MemTable::State::Browse;
}

// A field of the current row; empty for an empty or closed table.
QString reglasComandosEnvioValor(const MemTable& t, const QString& campo)
{
    return reglasComandosEnvioConFila(t) && t.hasField(campo) ? t.value(campo).toString() : QString();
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
        {&m.tbEnvSeguimiento, [this] { HabilitaEditarSeguimiento(); }},
    };
    for (const auto& [tabla, regla] : reglas) {
        QObject::connect(tabla, &MemTable::reset, &m_contexto, regla);
        QObject::connect(tabla, &MemTable::stateChanged, &m_contexto, regla);
        QObject::connect(tabla, &MemTable::currentChanged, &m_contexto, regla);
    }
    HabilitaEditarSeguimiento();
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
        {u"tsSeguimiento"_s, &ReglasComandosEnvio::tsSeguimientoShow},
        {u"tsPOD"_s, &ReglasComandosEnvio::tsPODShow},
        {u"tsIncidencias"_s, &ReglasComandosEnvio::tsIncidenciasShow},
        {u"tsIncImagenes"_s, &ReglasComandosEnvio::tsIncImagenesShow},
    };
    if (const auto manejador = manejadores.value(pestana))
        (this->*manejador)();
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
    m_form.SolicitudAC().HabilitaBotonesModificaciones();
    m_form.SolicitudAC().HabilitaBotonesAnulaciones();
    m_form.Imputaciones().HabilitaBotones();
    m_form.PartesCobertura().HabilitaBotonesPartesCobertura();
    m_form.Garantias().HabilitaBotonesGarantias();
    m_form.CargasPestanas().MuestraComprobantePOD(QString());
    m_form.Liquidacion().ConfiguraLiquidacion();
    m_form.Comprobante().HabilitaMapaPOD();
    // The tab showing, first match wins.
    if (pestanaMostrada(u"tsPOD"_s)) {
        if (m_form.chbGrabacionRapidaPOD->isChecked())
            m_form.Comandos().pulsa(u"tbtnEditarPOD"_s);
    } else if (auto* pagina = qobject_cast<PaginaFormularioEnvio*>(m_form.pcGeneral->currentWidget())) {
        pagina->TrasMostrarEnvio();
    } else if (pestanaMostrada(u"tsIncidencias"_s)) {
        if (m_form.pcIncidencias->currentWidget() == m_form.findChild<QWidget*>(u"tsIncImagenes"_s))
            m_form.CargaImagenesIncidencias();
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

// --- documents ---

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

// --- tracking ---

void ReglasComandosEnvio::HabilitaEditarSeguimiento()
{
    habilita(u"tbtnEditarSeguimiento"_s, editable() && reglasComandosEnvioEnFila(fcdmMantenimientos->tbEnvSeguimiento));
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
    for (PaginaFormularioEnvio* pagina : m_form.Paginas())
        pagina->MarcaAnulado(anulado);
    habilita(u"tbtnNuevoSeguimiento"_s, m_form.PermisoSeguimiento() && noAnulado);
    habilita(u"tbtnBorrarSeguimiento"_s, edita);
    HabilitaEditarSeguimiento();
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
    m_form.PartesCobertura().ConfiguraTabPartesCobertura();
    m_form.ConfiguraTabSeguimiento();
    m_form.Garantias().ConfiguraTabGarantias();
    m_form.ConfiguraTabDocumentos();
    HabilitaBotonesDocumentacion();
    m_form.Mensajes().ConfiguraTabMensajes();
    m_form.OtrosDatos().ConfiguraTabOtrosDatos();
}
