/*
 * Lets the user read a shipment's remarks in a grid and enter or edit one in the panel below it,
 * both bound to the same table, m_seguimiento. The page is either browsing or in an entry, and
 * ActivaEdicionSeguimiento switches between the two: the new and edit commands put the table in
 * its edit state and then enter, while a successful save or a confirmed cancel leaves. The
 * starting values held in m_inicial during an entry let a cancel tell whether anything would be
 * lost. Crea must run before the first load, since it builds the grid, binds the editors and
 * registers the loader.
 */
#include "shipments/form/PaginaSeguimiento.h"

#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PaintBox.h"
#include "shipments/form/EnvioMostrado.h"

#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace envios {

namespace {

QString nombreSeguimiento(const char16_t* n)
{
    return QString::fromUtf16(n);
}

// A panel of the page's column with a column of its own, without margins.
QWidget* panelSeguimiento(QWidget* pagina, const char16_t* nombre)
{
    auto* panel = new QWidget(pagina);
    panel->setObjectName(nombreSeguimiento(nombre));
    // A layout built with a widget as its parent installs itself on that widget, which is why the
    // next line can reach it through layout().
    new QVBoxLayout(panel);
    panel->layout()->setContentsMargins(0, 0, 0, 0);
    pagina->layout()->addWidget(panel);
    return panel;
}

} // namespace

// Only the editors are built here. The grid waits for Crea, so m_rejilla stays null until then.
// The table is held by reference and belongs to the data module, which has to outlive the page.
PaginaSeguimiento::PaginaSeguimiento(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioEnvio(nombreSeguimiento(Nombre), u"&Seguimiento"_s, contexto, padre),
      m_propio(std::move(propio)),
      m_seguimiento(contexto.modelo.Mantenimientos().tbEnvSeguimiento)
{
    ConBarra(nombreSeguimiento(Barra), {{nombreSeguimiento(Nuevo), u"Nuevo"_s},
                                        {nombreSeguimiento(Editar), u"Editar"_s},
                                        {nombreSeguimiento(Borrar), u"Borrar"_s},
                                        {nombreSeguimiento(Grabar), u"Grabar"_s},
                                        {nombreSeguimiento(Cancelar), u"Cancelar"_s},
                                        {nombreSeguimiento(Refrescar), u"Refrescar"_s}});
    m_panelRejilla = panelSeguimiento(this, PanelRejilla);
    m_panelDatos = panelSeguimiento(this, PanelDatos);
    m_observaciones = new widgets::Memo(m_panelDatos);
    m_observaciones->setObjectName(nombreSeguimiento(Observaciones));
    m_observaciones->setMaximumHeight(80);
    m_panelDatos->layout()->addWidget(m_observaciones);
    m_grave = new widgets::CheckBox(u"Grave"_s, m_panelDatos);
    m_grave->setObjectName(nombreSeguimiento(Grave));
    m_panelDatos->layout()->addWidget(m_grave);
}

void PaginaSeguimiento::Crea(ComandosFormulario& comandos)
{
    // The cast holds because panelSeguimiento gives the panel a QVBoxLayout. It is needed for the
    // stretch argument below, which QLayout::addWidget does not take.
    auto* capa = static_cast<QBoxLayout*>(m_panelRejilla->layout());
    capa->addWidget(CajaTitulo(m_panelRejilla, nombreSeguimiento(Titulo), u"Seguimiento"_s));
    m_rejilla = NuevaRejilla(m_panelRejilla, nombreSeguimiento(Rejilla), m_seguimiento,
                             u"D_FEC_HORA_ALTA:Fecha;T_OBS:Observaciones;B_GRAVE:Grave;CV_COD_ALTA:Cód. alta;V_NOM_ALTA:Nombre alta"_s);
    // The stretch of 1 hands the spare height of the panel to the grid rather than to its caption.
    capa->addWidget(m_rejilla, 1);
    m_observaciones->bind(&m_seguimiento, u"T_OBS"_s);
    m_grave->bind(&m_seguimiento, u"B_GRAVE"_s);
    // Shown only by a rule of their own.
    setVisibleBoton(nombreSeguimiento(Editar), false);
    setVisibleBoton(nombreSeguimiento(Borrar), false);

    comandos.registra(Boton(nombreSeguimiento(Nuevo)), [this] { NuevoSeguimiento(); });
    comandos.registra(Boton(nombreSeguimiento(Editar)), [this] { EditaSeguimiento(); });
    comandos.registra(Boton(nombreSeguimiento(Borrar)), [this] { BorraSeguimiento(); });
    comandos.registra(Boton(nombreSeguimiento(Refrescar)), [this] { CargaSeguimientoEnvio(); });
    comandos.registra(Boton(nombreSeguimiento(Grabar)), [this] { GrabaSeguimiento(); });
    comandos.registra(Boton(nombreSeguimiento(Cancelar)), [this] { CancelaSeguimiento(); });

    // "Editar" depends on the table being open, on its rows and on its state, so each of these
    // signals works the rule out again. The direct call afterwards sets the starting state, as
    // signals only report later changes.
    connect(&m_seguimiento, &MemTable::reset, this, &PaginaSeguimiento::HabilitaEditarSeguimiento);
    connect(&m_seguimiento, &MemTable::stateChanged, this, &PaginaSeguimiento::HabilitaEditarSeguimiento);
    connect(&m_seguimiento, &MemTable::currentChanged, this, &PaginaSeguimiento::HabilitaEditarSeguimiento);
    HabilitaEditarSeguimiento();

    // The page itself is the key of this loader, and CargaSeguimientoEnvio has to pass the same
    // one. The remarks are a single table without a master.
    m_contexto.cargador->Registra(this, {[this] { return QList<TMaestroDetalle>{{&m_seguimiento, nullptr, {}}}; }, {}, {}, {}});
}

void PaginaSeguimiento::Muestra()
{
    CargaSiCerrada();
}

QStringList PaginaSeguimiento::BotonesReglas() const
{
    return {nombreSeguimiento(Nuevo),  nombreSeguimiento(Editar),   nombreSeguimiento(Borrar),
            nombreSeguimiento(Grabar), nombreSeguimiento(Cancelar), nombreSeguimiento(Refrescar)};
}

// Without a profile session the visibility is left as it was. Logins other than a branch get the
// tab here, and PasoPerfil can still take it away, so that step has to come later to have the last
// word.
void PaginaSeguimiento::PasoMostrar(bool sesionConPerfil)
{
    if (!sesionConPerfil)
        return;
    if (SesionActiva.TipoLogin != LoginKind::Branch)
        setVisibleEnPaginas(true);
    else
        ConfiguraTabSeguimiento();
}

void PaginaSeguimiento::PasoPerfil(const OpcionPerfil& opcion)
{
    // An option that yields no value hides the tab, just like one that is false.
    setVisibleEnPaginas(opcion(u"PesSeg"_s).value_or(false));
}

void PaginaSeguimiento::MarcaAnulado(bool anulado)
{
    // "Nuevo" and "Refrescar" follow the flag passed in, while "Borrar" and "Editar" take their
    // answer from envio().
    setHabilitado(nombreSeguimiento(Nuevo), envio().PermisoSeguimiento() && !anulado);
    setHabilitado(nombreSeguimiento(Borrar), envio().Editable());
    HabilitaEditarSeguimiento();
    setHabilitado(nombreSeguimiento(Refrescar), !anulado);
}

void PaginaSeguimiento::CargaSeguimientoEnvio()
{
    m_contexto.cargador->Carga(this);
}

// Expects the table to be in its new state already, because "Editar" is worked out from it. On
// entering, the grid panel and "Nuevo", "Borrar" and "Refrescar" go off while the data panel,
// "Grabar" and "Cancelar" go on. On leaving, the first three buttons return only if the shipment's
// rights allow it and it is not cancelled.
void PaginaSeguimiento::ActivaEdicionSeguimiento(bool E)
{
    const bool A = envio().Anulado();
    if (m_propio.edicion)
        m_propio.edicion(E);
    // The panels are switched before the focus is moved: a widget inside a disabled panel reports
    // itself as disabled, and the test below would then skip it.
    m_panelRejilla->setEnabled(!E);
    m_panelDatos->setEnabled(E);
    setHabilitado(nombreSeguimiento(Nuevo), envio().PermisoSeguimiento() && !E && !A);
    HabilitaEditarSeguimiento();
    setHabilitado(nombreSeguimiento(Borrar), envio().PermisoEdicion() && !E && !A);
    setHabilitado(nombreSeguimiento(Refrescar), !E && !A);
    setHabilitado(nombreSeguimiento(Grabar), E);
    setHabilitado(nombreSeguimiento(Cancelar), E);
    QWidget* foco = E ? static_cast<QWidget*>(m_observaciones) : m_rejilla.data();
    // Never into a hidden tab: the focus would leave the controls the user sees.
    if (foco && foco->isEnabled() && foco->isVisible())
        foco->setFocus();
    // Leaving drops the starting values, so a later ConfirmaCancelar does not compare against an
    // entry that is over.
    if (E)
        m_inicial.capturaAlVolver(this, {&m_seguimiento});
    else
        m_inicial.olvida();
}

void PaginaSeguimiento::ConfiguraTabSeguimiento()
{
    // The method is public, so it repeats the login test of PasoMostrar: called from elsewhere, it
    // leaves the visibility of other logins alone.
    if (SesionActiva.TipoLogin != LoginKind::Branch)
        return;
    setVisibleEnPaginas(SesionActiva.TipoUsuario == u"3" || envio().CargoPropio());
}

void PaginaSeguimiento::HabilitaEditarSeguimiento()
{
    setHabilitado(nombreSeguimiento(Editar), envio().Editable() && m_seguimiento.isActive() && !m_seguimiento.isEmpty()
                                                 && m_seguimiento.state() == MemTable::State::Browse);
}

bool PaginaSeguimiento::ConfirmaCancelar() const
{
    // Asked first so that the user does not have to answer the same question twice.
    if (m_propio.cancelaConfirmado && m_propio.cancelaConfirmado())
        return true;
    // What is typed in the focused editor counts.
    widgets::Editor::commitFocused();
    return ConfirmaCancelarCambios(m_inicial);
}

void PaginaSeguimiento::NuevoSeguimiento()
{
    if (!preparaComando())
        return;
    // A record can only be appended to an open table, and the tab may not have been loaded yet.
    if (!m_seguimiento.isActive())
        CargaSeguimientoEnvio();
    m_seguimiento.append();
    ActivaEdicionSeguimiento(true);
}

void PaginaSeguimiento::EditaSeguimiento()
{
    if (!ComandosFormulario::PreparaComando(m_contexto.focoComandos, m_seguimiento))
        return;
    m_seguimiento.edit();
    ActivaEdicionSeguimiento(true);
}

void PaginaSeguimiento::BorraSeguimiento()
{
    if (!preparaComando() || !TablaConFila(m_seguimiento))
        return;
    if (MuestraMensaje(rsgConfirmacion, rsEliminarRegistro, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    // A record still being inserted has not been saved, so dropping it takes a cancel and no
    // write.
    if (m_seguimiento.state() == MemTable::State::Insert) {
        m_seguimiento.cancel();
        return;
    }
    m_seguimiento.deleteRecord();
    GrabaTabla(m_seguimiento);
}

void PaginaSeguimiento::GrabaSeguimiento()
{
    // The toolbar takes no focus: the remarks being typed are written first.
    widgets::Editor::commitFocused();
    // When saving fails the page stays in the entry, so the user keeps the typed text and can try
    // again or cancel.
    if (GrabaTabla(m_seguimiento))
        ActivaEdicionSeguimiento(false);
}

void PaginaSeguimiento::CancelaSeguimiento()
{
    // The question comes before CancelaTabla, since afterwards the typed values are gone. A
    // refusal leaves both the table and the entry untouched.
    if (!ConfirmaCancelar())
        return;
    CancelaTabla(m_seguimiento);
    ActivaEdicionSeguimiento(false);
}

} // namespace envios
