/*
 * Shows a shipment's imputations in a grid above a tab widget that holds their pictures page, and
 * runs the commands that add, edit, delete and reload them. The commands and the grid share one
 * table, m_imputaciones, whose current row decides what is edited, deleted or filtered. Loading
 * goes through the context's loader, registered in Crea, which must therefore run before Muestra
 * or CargaImputacionesEnvio. Button states are worked out again from the shipment, the session and
 * the table each time, with HabilitaBotones as the base rule and HabilitaBotonesImputaciones
 * adding to it.
 */
#include "shipments/form/PaginaImputaciones.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/SigueTabla.h"
#include "framework/forms/VentanaAbierta.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/PaintBox.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaImpImagenes.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialog>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace envios {

PaginaImputaciones::PaginaImputaciones(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre)
    : PaginaFormularioEnvio(nombreSistema(Nombre), u"I&mputaciones"_s, contexto, padre),
      m_imputaciones(contexto.modelo.Mantenimientos().tbEnvImputaciones)
{
    ConBarra(nombreSistema(Barra), {{nombreSistema(Nueva), u"Nueva"_s},
                                    {nombreSistema(Editar), u"Editar"_s},
                                    {nombreSistema(Borrar), u"Borrar"_s},
                                    {nombreSistema(Refrescar), u"Refrescar"_s}});
    m_interiores = new QTabWidget(this);
    m_interiores->setObjectName(nombreSistema(Interiores));
    m_imagenes = new PaginaImpImagenes(contexto, m_interiores);
    m_imagenes->AnadeA(*m_interiores);
    // The inner pages are laid out here, before the title and the grid exist; Crea later looks up
    // their position and inserts above them.
    layout()->addWidget(m_interiores);
}

// The tab widget is a child, deleted by the base class after this body has run. A currentChanged
// raised while its pages go would otherwise reach the lambda of Crea on a half-destroyed page.
PaginaImputaciones::~PaginaImputaciones()
{
    // The inner pages go after the shown shipment: they hear nothing more.
    disconnect(m_interiores, nullptr, this, nullptr);
}

void PaginaImputaciones::Crea(ComandosFormulario& comandos)
{
    // Above the inner pages, under the toolbar.
    auto* capa = static_cast<QBoxLayout*>(layout());
    // The index is read once, before anything moves: with the inner pages at 1, the title goes in
    // at 1 and the grid at 2, which pushes the inner pages to 3.
    const int posicion = capa->indexOf(m_interiores);
    capa->insertWidget(posicion, CajaTitulo(this, nombreSistema(Titulo), u"Imputaciones"_s));
    capa->insertWidget(posicion + 1, NuevaRejilla(this, nombreSistema(Rejilla), m_imputaciones, {}), 1);
    m_imagenes->Crea(comandos);

    comandos.registra(Boton(nombreSistema(Nueva)), [this] { NuevaImputacion(); });
    comandos.registra(Boton(nombreSistema(Editar)), [this] { EditaImputacion(); });
    comandos.registra(Boton(nombreSistema(Borrar)), [this] { BorraImputacion(); });
    comandos.registra(Boton(nombreSistema(Refrescar)), [this] { CargaImputacionesEnvio(); });
    for (const char16_t* b : {Nueva, Editar})
        comandos.abreVentana(nombreSistema(b), nombreSistema(Dialogo));

    // The loader gets the table to fetch, the step that brings the pictures and sets the buttons
    // after it, and the test for a cancelled shipment.
    m_contexto.cargador->Registra(this, {[this] { return QList<TMaestroDetalle>{{&m_imputaciones, nullptr, {}}}; },
                                        {},
                                        [this] {
                                            m_imagenes->Imagenes().Carga();
                                            HabilitaBotonesImputaciones();
                                        },
                                        [this] { return envio().Anulado(); }});
    // The rule follows the imputations as they load, close or move.
    SigueTabla(this, m_imputaciones, [this] { HabilitaBotones(); });
    // This fires only when the inner tab changes. A new shipment under the same tab raises
    // nothing, which is why TrasMostrarEnvio loads the pictures itself.
    connect(m_interiores, &QTabWidget::currentChanged, this, [this] {
        if (auto* interior = qobject_cast<PaginaFormulario*>(m_interiores->currentWidget()))
            interior->Muestra();
    });
    HabilitaBotonesImputaciones();
}

void PaginaImputaciones::Muestra()
{
    m_contexto.cargador->CargaSiCerrada(this);
    HabilitaBotones();
}

QStringList PaginaImputaciones::BotonesReglas() const
{
    return {nombreSistema(Nueva), nombreSistema(Editar), nombreSistema(Borrar), nombreSistema(Refrescar)};
}

void PaginaImputaciones::HabilitaBotones()
{
    // Everything goes off first, so the early return without a shipment leaves no button of this
    // page enabled.
    for (const QString& b : BotonesReglas())
        setHabilitado(b, false);
    // This stands before the early return so that the inner page's buttons are also refreshed, and
    // switched off by Gestiona, when no shipment is loaded.
    m_imagenes->HabilitaBotones();
    if (!envio().Cargado())
        return;
    // Editar asks only for a row, not for Gestiona: on a cancelled shipment with imputations it
    // stays on while Refrescar goes off.
    setHabilitado(nombreSistema(Editar), m_imputaciones.isActive() && !m_imputaciones.isEmpty());
    const bool gestiona = PaginaImpImagenes::Gestiona(envio());
    setHabilitado(nombreSistema(Nueva), gestiona);
    setHabilitado(nombreSistema(Borrar), gestiona);
    setHabilitado(nombreSistema(Refrescar), !envio().Anulado());
}

void PaginaImputaciones::HabilitaBotonesImputaciones()
{
    // The rule must run first: with an empty table it switches Editar off, which would undo the
    // line below.
    HabilitaBotones();
    // The edit commands are not the rule's: each is there while its dialog is (abreVentana).
    setHabilitado(nombreSistema(Editar), true);
    m_imagenes->Boton(QString::fromUtf16(PaginaImpImagenes::Editar))->setEnabled(true);
}

void PaginaImputaciones::PasoMostrar(bool)
{
    setVisibleEnPaginas(SesionActiva.TipoLogin == LoginKind::Branch && SesionActiva.TipoUsuario == u"3");
}

void PaginaImputaciones::MarcaAnulado(bool)
{
    // The argument is not needed, since the rule reads the cancelled state from the shipment
    // itself.
    HabilitaBotonesImputaciones();
}

void PaginaImputaciones::ReglasTrasMostrar()
{
    HabilitaBotones();
}

void PaginaImputaciones::TrasMostrarEnvio()
{
    // With another inner page in front nothing is fetched here; the pictures load when their tab
    // is chosen.
    if (m_interiores->currentWidget() == m_imagenes)
        m_imagenes->Imagenes().Carga();
}

void PaginaImputaciones::CargaImputacionesEnvio()
{
    m_contexto.cargador->Carga(this);
}

bool PaginaImputaciones::LocalizaImputacion(const TClaveEnvio& clave, int id)
{
    // A closed table is not searched and counts as not found. Field names and values pair up by
    // position, so both lists must keep the same order.
    const bool hallada = m_imputaciones.isActive()
                         && m_imputaciones.locate(u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN;I_ID"_s,
                                                  {core::Variant(clave.AgeCargo), core::Variant(clave.AgeOri),
                                                   core::Variant(clave.Albaran), core::Variant(id)});
    HabilitaBotones();
    return hallada;
}

void PaginaImputaciones::FiltraImagenesImputacion()
{
    m_imagenes->Imagenes().Filtra();
}

void PaginaImputaciones::OlvidaImagenes()
{
    m_imagenes->Imagenes().Olvida();
}

MemTable& PaginaImputaciones::tablaDialogo() const
{
    MemTable& gemela = consultas().tbConsEnvImputacionesAnul;
    if (!envio().Anulado())
        return m_imputaciones;
    // The twin is moved to the row with the same four key values. If either table is not ready, it
    // is returned wherever it stands.
    if (TablaConFila(m_imputaciones) && gemela.isActive())
        gemela.locate(u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN;I_ID"_s,
                      {m_imputaciones.value(u"V_COD_AGE_CARGO"_s), m_imputaciones.value(u"V_COD_AGE_ORI"_s),
                       m_imputaciones.value(u"V_ALBARAN"_s), m_imputaciones.value(u"I_ID"_s)});
    return gemela;
}

bool PaginaImputaciones::abreDialogo(bool insercion)
{
    MemTable& datos = tablaDialogo();
    const bool guardado = AbreModalRegistrada(nombreSistema(Dialogo), m_contexto.ventana, [&](const VentanaAbierta& ventana) {
                              // The dialog works directly on this table and its current row, so
                              // the callers append or start the edit before opening it.
                              ventana.asigna(props::DataSource, &datos);
                              ventana.asigna(props::Modo, insercion ? TModoDatos::moInsercion : TModoDatos::moEdicion);
                              ventana.asigna(props::EnvioAnulado, envio().Anulado());
                          }) == QDialog::Accepted;
    // A row the dialog did not save must not reach the server with a later save.
    if (!guardado && (m_imputaciones.state() == MemTable::State::Insert || m_imputaciones.state() == MemTable::State::Edit))
        m_imputaciones.cancel();
    return guardado;
}

void PaginaImputaciones::NuevaImputacion()
{
    if (!preparaComando())
        return;
    // A cancelled shipment's dialog works on the read-only twin: nothing is appended here.
    if (!envio().Anulado())
        m_imputaciones.append();
    if (abreDialogo(true))
        HabilitaBotonesImputaciones();
}

void PaginaImputaciones::EditaImputacion()
{
    if (!ComandosFormulario::PreparaComando(m_contexto.focoComandos, m_imputaciones))
        return;
    if (!envio().Anulado())
        m_imputaciones.edit();
    abreDialogo(false);
}

void PaginaImputaciones::BorraImputacion()
{
    // The question comes last, so the user is asked only when there is a row to delete.
    if (!preparaComando() || !TablaConFila(m_imputaciones)
        || MuestraMensaje(rsgConfirmacion, rsEliminarRegistro, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    // A row still being inserted has not been saved, so cancelling it is the whole deletion and
    // the server is not called.
    if (m_imputaciones.state() == MemTable::State::Insert) {
        m_imputaciones.cancel();
        return;
    }
    // The imputation's pictures go first: a failure there leaves the imputation as it was.
    ImagenesEnvio& imagenes = m_imagenes->Imagenes();
    // The whole list is handed to the deletion below, so it must first be narrowed to the pictures
    // of the focused imputation.
    imagenes.Filtra();
    ImagenesEnvio::BorraImagenesServidor(imagenes.Lista(), ImagenesEnvio::NomTabla(ImagenesEnvio::Tipo::Imputacion));
    m_imputaciones.deleteRecord();
    // The server still has the imputation: the deletion is taken back.
    if (!GrabaTabla(m_imputaciones))
        CancelaTabla(m_imputaciones);
}

QList<PaginaFormularioRegistro::GanchoDesplazar> PaginaImputaciones::GanchosDesplazar()
{
    // Ties the picture filter to moves in the imputations table, so the inner grid follows the
    // focused row.
    return {{&mantenimientos().tbEnvImputaciones, [this] { FiltraImagenesImputacion(); }}};
}

} // namespace envios
