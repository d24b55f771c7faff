/*
 * Shows, edits and saves the proof of delivery of the shown shipment, and handles its digitised
 * copy and the map of the delivery position. The fields are bound to the shared table m_pod, so
 * typing changes its row directly. An entry runs from EditaPOD to GrabaPOD or CancelaPOD, and
 * ActivaEdicionPOD switches fields, buttons, focus and the rest of the form at both ends. Saving,
 * locking and associated shipments are left to the callbacks in Contexto. With quick saving
 * ticked, each shipment shown starts an entry at once, and Enter leads to a marked save button
 * that IntroGrabar presses.
 */
#include "shipments/form/PaginaPOD.h"

#include "data/DataModuleHandlers.h"
#include "data/ManejaTeclado.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DireccionesWeb.h"
#include "framework/forms/appDirecciones.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"
#include "service/IConsultasService.h"
#include "service/IMantenimientosService.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/TfEditorPOD.h"
#include "shipments/routines/TextosErrorEnvio.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace envios {

namespace {

const QString rsSinPermisoInsertarPOD = u"El usuario no tiene permisos para insertar este POD"_s;
const QString rsSinPermisoModificarPOD = u"El usuario no tiene permisos para modificar este POD"_s;
// A shipment before this date has its "0…" branches written "9…" in the proof address.
const QDate paginaPODCorte(2010, 11, 12);
const QString rsLimiteDiasComprobante = u"Se ha superado el límite de días para grabar el comprobante de envío"_s;
const QString rsBorrarComprobante = u"¿Desea borrar el comprobante digitalizado?"_s;
const QString rsComprobanteBorrado = u"El comprobante digitalizado del envío ha sido borrado"_s;

// Blank text, "0" and "null" in any case count as no position, so " NULL " gives false and "40.41"
// gives true.
bool paginaPODPosicionReal(const QString& valor)
{
    const QString v = valor.trimmed();
    return !v.isEmpty() && v != u"0" && v.compare(u"null", Qt::CaseInsensitive) != 0;
}

bool paginaPODConFila(const MemTable& t)
{
    return t.isActive() && !t.isEmpty();
}

} // namespace

// Only the toolbar and the empty panels are made here; the fields come in Crea. m_pod is a
// reference to the table of the maintenance module, which must therefore outlive the page.
PaginaPOD::PaginaPOD(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioEnvio(nombreSistema(Nombre), u"Com&probante"_s, contexto, padre),
      m_propio(std::move(propio)),
      m_pod(contexto.modelo.Mantenimientos().tbEnvPOD)
{
    m_barra = ConBarra(nombreSistema(Barra), {{nombreSistema(Editar), u"Editar"_s},
                                               {nombreSistema(Grabar), u"Grabar"_s},
                                               {nombreSistema(Cancelar), u"Cancelar"_s},
                                               {nombreSistema(Refrescar), u"Refrescar"_s},
                                               {nombreSistema(Ver), u"Ver POD"_s},
                                               {nombreSistema(Agrega), u"Grabar comprobante"_s},
                                               {nombreSistema(Borrar), u"Borrar comprobante"_s},
                                               {nombreSistema(Mapa), u"Ver ubicación de la entrega"_s}});
    layout()->addWidget(CajaTitulo(this, nombreSistema(Titulo), u"POD"_s));
    m_rapida = new QCheckBox(u"Activar grabación rápida de PODs"_s, this);
    m_rapida->setObjectName(nombreSistema(GrabacionRapida));
    layout()->addWidget(m_rapida);
    m_oriDest = new QWidget(this);
    m_oriDest->setObjectName(nombreSistema(PanelOriDest));
    // Matches the unticked check box: toggled fires only on a change, so MuestraGrabacionRapidaPOD
    // does not run for the initial state.
    m_oriDest->hide();
    m_comprobante = new QWidget(this);
    m_comprobante->setObjectName(nombreSistema(PanelComprobante));
    // The proof's fields stay in view with quick saving, which swaps the digitised proof for the
    // addresses.
    m_datos = new QWidget(this);
    m_datos->setObjectName(nombreSistema(PanelDatos));
    auto* capa = new QVBoxLayout(m_comprobante);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(CajaTitulo(m_comprobante, nombreSistema(TituloComprobante), u"Comprobante"_s));
    capa->addStretch(1);
    layout()->addWidget(m_datos);
    layout()->addWidget(m_oriDest);
    // Of the three panels only this one has a stretch, so the proof's fields keep their natural
    // height while it takes the rest.
    static_cast<QVBoxLayout*>(layout())->addWidget(m_comprobante, 1);
    connect(m_rapida, &QCheckBox::toggled, this, &PaginaPOD::MuestraGrabacionRapidaPOD);
}

void PaginaPOD::Crea(ComandosFormulario& comandos)
{
    if (QAction* mapa = Boton(nombreSistema(Mapa)))
        mapa->setEnabled(false);
    comandos.registra(Boton(nombreSistema(Editar)), [this] { EditaPOD(); });
    comandos.registra(Boton(nombreSistema(Refrescar)), [this] { CargaPODEnvio(); });
    comandos.registra(Boton(nombreSistema(Grabar)), [this] { GrabaPOD(); });
    comandos.registra(Boton(nombreSistema(Cancelar)), [this] { CancelaPOD(); });
    comandos.registra(Boton(nombreSistema(Ver)), [this] { VerPOD(); });
    comandos.registra(Boton(nombreSistema(Agrega)), [this] { AgregaPOD(); });
    comandos.registra(Boton(nombreSistema(Borrar)), [this] { BorraPOD(); });
    comandos.registra(Boton(nombreSistema(Mapa)), [this] { MapaPOD(); });

    // The proof's fields.
    auto* filas = new QFormLayout(m_datos);
    // Names a control, binds it to a column of m_pod and adds it with its label. The same object
    // is passed twice, as Editor for the binding and as QWidget for the name and the layout. The
    // names matter later: eventFilter and ActivaEdicionPOD find the controls by them.
    const auto campo = [&](widgets::Editor* e, QWidget* w, const char16_t* nombre, const char16_t* etiqueta, const QString& caption,
                           const QString& columna) {
        w->setObjectName(nombreSistema(nombre));
        e->bind(&m_pod, columna);
        auto* l = new QLabel(caption, m_datos);
        l->setObjectName(nombreSistema(etiqueta));
        filas->addRow(l, w);
        return w;
    };
    auto* nom = new widgets::TextEdit(m_datos);
    m_receptor = campo(nom, nom, Receptor, EtiquetaReceptor, u"Receptor"_s, u"V_NOM"_s);
    auto* dni = new widgets::TextEdit(m_datos);
    campo(dni, dni, Dni, EtiquetaDni, u"DNI"_s, u"V_DNI"_s);
    auto* fecha = new widgets::DateEdit(m_datos);
    campo(fecha, fecha, FechaEntrega, EtiquetaFechaEntrega, u"Fecha entrega"_s, u"D_FEC_HORA_ENTR"_s);
    auto* hora = new widgets::TimeEdit(m_datos);
    // Date and time are two editors over the one column D_FEC_HORA_ENTR.
    campo(hora, hora, HoraEntrega, EtiquetaHoraEntrega, u"Hora entrega"_s, u"D_FEC_HORA_ENTR"_s);
    // Enter is the edit's own (quick saving); the other keys stay the time edit's.
    hora->setProperty(ManejaTeclado::OwnKeyHandlerProperty, true);
    hora->installEventFilter(this);
    auto* obs = new widgets::Memo(m_datos);
    obs->setMaximumHeight(60);
    campo(obs, obs, Observaciones, EtiquetaObservaciones, u"Observaciones"_s, u"V_OBS"_s);
    obs->installEventFilter(this);
    // MarcaGrabarPOD gives up on a toolbar whose policy is NoFocus, so without this Enter could
    // never reach the marked button.
    m_barra->setFocusPolicy(Qt::StrongFocus);
    auto* alta = new widgets::TextEdit(m_datos);
    alta->setReadOnly(true);
    campo(alta, alta, GrabadoPor, EtiquetaGrabadoPor, u"Grabado por"_s, u"CV_COD_ALTA"_s);
    m_tipoAlta = new QLabel(m_datos);
    m_tipoAlta->setObjectName(nombreSistema(TipoAlta));
    filas->addRow(QString(), m_tipoAlta);
    // The creating user's text changes with the row, which makes it the signal to refresh the kind
    // beside it. With false, a moment without a row leaves the label as it is.
    connect(alta, &QLineEdit::textChanged, this, [this] { muestraTipoAlta(false); });

    // The page's two tables are handed to the loader, which CargaPODEnvio then asks to load this
    // page. The table list is a function, so it is built when the loader calls it.
    m_contexto.cargador->Registra(this, {[this] {
                                            return QList<TMaestroDetalle>{{&m_pod, nullptr, {}},
                                                                          {&mantenimientos().tbEnvDig, nullptr, {}}};
                                        },
                                        [this] { MuestraComprobantePOD(QString()); },
                                        [this] { HabilitaMapaPOD(); },
                                        {}});
}

// Loading comes first, because muestraTipoAlta reads the row. It is called with true so that a
// shipment without a proof does not keep the previous one's kind.
void PaginaPOD::Muestra()
{
    CargaSiCerrada();
    muestraTipoAlta(true);
    MuestraComprobantePOD(QString());
}

// Goes through the button's registered command, so the permission checks of EditaPOD also hold for
// quick saving.
void PaginaPOD::TrasMostrarEnvio()
{
    if (m_rapida->isChecked())
        m_contexto.comandos->pulsa(nombreSistema(Editar));
}

QStringList PaginaPOD::BotonesReglas() const
{
    return {nombreSistema(Editar), nombreSistema(Grabar), nombreSistema(Cancelar), nombreSistema(Refrescar),
            nombreSistema(Ver),    nombreSistema(Agrega), nombreSistema(Borrar),   nombreSistema(Mapa)};
}

void PaginaPOD::PasoMostrar(bool sesionConPerfil)
{
    if (sesionConPerfil)
        setVisibleEnPaginas(true);
}

// The tab shows for every profile, but a login with a customer code loses the buttons that change
// the proof. Refreshing, viewing and the map are not touched here.
void PaginaPOD::PasoPerfil(const OpcionPerfil&)
{
    setVisibleEnPaginas(true);
    if (SesionActiva.CodCliente.isEmpty())
        return;
    for (const char16_t* b : {Editar, Agrega, Borrar}) {
        setHabilitado(nombreSistema(b), false);
        setVisibleBoton(nombreSistema(b), false);
    }
}

void PaginaPOD::MarcaAnulado(bool anulado)
{
    // Editing depends on more than cancellation, so this button follows Editable() and not the
    // argument as the others do.
    setHabilitado(nombreSistema(Editar), envio().Editable());
    for (const char16_t* b : {Refrescar, Ver, Agrega, Borrar})
        setHabilitado(nombreSistema(b), !anulado);
    m_rapida->setEnabled(!anulado);
    // Unticking fires toggled, which brings the digitised proof's panel back, and stops
    // TrasMostrarEnvio from starting an entry.
    if (anulado)
        m_rapida->setChecked(false);
}

void PaginaPOD::ReglasTrasMostrar()
{
    HabilitaMapaPOD();
}

void PaginaPOD::CargaPODEnvio()
{
    m_contexto.cargador->Carga(this);
}

// The row is tested first, so no coordinate is read from a closed or empty table. Both latitude
// and longitude must be real: "40.41" with "0" leaves the button disabled.
void PaginaPOD::HabilitaMapaPOD()
{
    setHabilitado(nombreSistema(Mapa), paginaPODConFila(m_pod) && paginaPODPosicionReal(m_pod.value(u"V_LATITUD"_s).toString())
                                           && paginaPODPosicionReal(m_pod.value(u"V_LONGITUD"_s).toString()));
}

// Called with true once the row is in insert or edit state, and with false after a save or a
// cancel. The fields are enabled before the focus moves, since a disabled control cannot take it.
void PaginaPOD::ActivaEdicionPOD(bool E)
{
    const bool A = envio().Anulado();
    m_propio.bloqueaFormulario(E);
    m_datos->setEnabled(E);
    // A courier's proof keeps its delivery date and time.
    const bool porRepartidor = paginaPODConFila(m_pod) && !m_pod.value(u"V_COD_REP_ALTA"_s).toString().trimmed().isEmpty();
    for (const char16_t* n : {EtiquetaFechaEntrega, FechaEntrega, EtiquetaHoraEntrega, HoraEntrega})
        if (auto* w = m_datos->findChild<QWidget*>(nombreSistema(n)))
            w->setEnabled(!E || !porRepartidor);
    setHabilitado(nombreSistema(Editar), envio().PermisoEdicion() && !E && !A);
    // These buttons work on the stored proof, so they are off during an entry as well as for a
    // cancelled shipment.
    for (const char16_t* b : {Refrescar, Ver, Agrega, Borrar})
        setHabilitado(nombreSistema(b), !E && !A);
    setHabilitado(nombreSistema(Grabar), E);
    setHabilitado(nombreSistema(Cancelar), E);
    if (!E)
        m_propio.enfocaClave();
    else if (m_receptor->isEnabled())
        m_receptor->setFocus();
    // The starting values are kept only while the entry lasts; they are forgotten at its end so
    // that a later cancel is not compared with an old proof.
    if (E)
        m_inicial.capturaAlVolver(this, {&m_pod});
    else
        m_inicial.olvida();
}

void PaginaPOD::MuestraGrabacionRapidaPOD()
{
    const bool rapida = m_rapida->isChecked();
    m_oriDest->setVisible(rapida);
    m_comprobante->setVisible(!rapida);
}

// Does nothing when the toolbar is disabled, hidden within its window or unable to take the focus.
// The "marcado" property set here is what IntroGrabar looks for, so the two must use the same
// name.
void PaginaPOD::MarcaGrabarPOD()
{
    if (!m_barra->isEnabled() || !m_barra->isVisibleTo(window()) || m_barra->focusPolicy() == Qt::NoFocus)
        return;
    m_barra->setFocus();
    Boton(nombreSistema(Grabar))->setProperty("marcado", true);
}

bool PaginaPOD::IntroGrabar()
{
    QAction* grabar = Boton(nombreSistema(Grabar));
    // Both conditions are needed: the focus alone is not enough, as the toolbar can be reached
    // without passing through MarcaGrabarPOD.
    if (!m_barra->hasFocus() || !grabar->property("marcado").toBool())
        return false;
    // The mark is removed before pressing, so a second Enter does not save again.
    grabar->setProperty("marcado", false);
    return m_contexto.comandos->pulsa(nombreSistema(Grabar));
}

// Takes Enter, from the main keys or the keypad, in the observations and the delivery time.
// Returning true consumes the key, so the memo gets no line break; other keys go on to the base
// class.
bool PaginaPOD::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            const QString nombre = watched->objectName();
            if (nombre == nombreSistema(Observaciones)) {
                // Focus first moves to the next control, where it stays if MarcaGrabarPOD cannot
                // give it to the toolbar. This path does not depend on quick saving, unlike the
                // one for the delivery time.
                focusNextChild();
                MarcaGrabarPOD();
                return true;
            }
            if (nombre == nombreSistema(HoraEntrega)) {
                horaEntregaIntro(*static_cast<QWidget*>(watched));
                return true;
            }
        }
    }
    return PaginaFormularioEnvio::eventFilter(watched, event);
}

void PaginaPOD::horaEntregaIntro(QWidget& edit)
{
    if (!m_rapida->isChecked())
        m_contexto.ventana.SeleccionaSiguiente(&edit, true, true);
    else
        MarcaGrabarPOD();
}

void PaginaPOD::muestraTipoAlta(bool limpia)
{
    const bool conTipo = paginaPODConFila(m_pod) && m_pod.hasField(u"CI_TIPO_ALTA"_s);
    if (!conTipo && !limpia)
        return;
    // The stored number is an index into the list, so 0 shows "Repartidor" and 2 shows "Cliente";
    // the order of the list must not change. A null value clears the label.
    const core::Variant tipo = conTipo ? m_pod.value(u"CI_TIPO_ALTA"_s) : core::Variant::null();
    static const QStringList tipos{u"Repartidor"_s, u"Departamento"_s, u"Cliente"_s, u"Usuario"_s};
    if (tipo.isEmpty())
        m_tipoAlta->clear();
    else if (const int t = tipo.toInt(); t >= 0 && t < tipos.size())
        m_tipoAlta->setText(tipos[t]);
}

// Permission is checked before the table is touched, so a refusal leaves row and mode as they
// were. PuedeModificarPOD shows the message itself; for a missing proof the focus also returns to
// the shipment's key.
void PaginaPOD::EditaPOD()
{
    if (!preparaComando())
        return;
    const bool nuevo = !paginaPODConFila(m_pod);
    if (!PuedeModificarPOD(nuevo ? rsSinPermisoInsertarPOD : rsSinPermisoModificarPOD)) {
        if (nuevo)
            m_propio.enfocaClave();
        return;
    }
    if (nuevo) {
        if (!m_pod.isActive())
            CargaPODEnvio();
        m_pod.append();
        envio().setModoDatos(EnvioMostrado::TModoDatos::modInsercion);
    } else {
        m_pod.edit();
        envio().setModoDatos(EnvioMostrado::TModoDatos::modEdicion);
    }
    // Comes last because it reads the current row to decide whether date and time are locked.
    ActivaEdicionPOD(true);
}

void PaginaPOD::GrabaPOD()
{
    // F12 leaves the focus in the proof: what is being typed is written first.
    widgets::Editor::commitFocused();
    int codigoInfo = 0;
    // A save that returns false leaves the entry open with what was typed, since
    // ActivaEdicionPOD(false) is not reached.
    if (!m_propio.graba(codigoInfo))
        return;
    ActivaEdicionPOD(false);
    // Only a new proof closes these tables; after a change to an existing one they stay open with
    // their rows.
    if (envio().ModoDatos() == EnvioMostrado::TModoDatos::modInsercion) {
        TfcdmMantenimientos& m = mantenimientos();
        for (MemTable* t : {&m.tbEnvEstados, &m.tbEnvIncActuaciones, &m.tbEnvIncidencias})
            t->close();
    }
    // The answer 6 shows the associated shipment; any other, including the initial 0, is passed on
    // to ofreceServicioAsociado.
    if (codigoInfo == 6)
        m_propio.muestraEnvioAsociado();
    else
        m_propio.ofreceServicioAsociado(codigoInfo);
}

void PaginaPOD::CancelaPOD()
{
    // Refusing the question leaves the table and the entry untouched.
    if (!m_propio.confirmaCancelar())
        return;
    CancelaTabla(m_pod);
    ActivaEdicionPOD(false);
}

void PaginaPOD::VerPOD()
{
    if (!preparaComando())
        return;
    // The template is passed here, while Muestra and the loader pass an empty string, for which
    // DireccionComprobantePOD returns an empty address.
    MuestraComprobantePOD(datamodule::generalVariable(consultas().tbConsVarGen, nombreSistema(Plantilla)).toString());
}

bool PaginaPOD::PuedeModificarPOD(const QString& mensaje) const
{
    // Customers and departments never change a proof of delivery; the server refuses it too.
    bool puede = false;
    if (envio().Cargado() && SesionActiva.TipoLogin == LoginKind::Branch) {
        const QString& tipo = SesionActiva.TipoUsuario;
        // For example, a branch user of type "1" whose CodAgencia equals V_COD_AGE_DES may change
        // the proof, while type "2" needs CentroRegionalPropio() and type "3" needs nothing more.
        // An unknown type is refused.
        puede = (tipo == u"1" && envio().Valor(u"V_COD_AGE_DES"_s) == SesionActiva.CodAgencia) || (tipo == u"2" && envio().CentroRegionalPropio())
                || tipo == u"3";
    }
    if (!puede)
        MuestraMensaje(rsgInformacion.text(), mensaje, MB_ICONINFORMATION, MB_OK);
    return puede;
}

QString PaginaPOD::DireccionComprobantePOD(const QString& plantilla) const
{
    if (plantilla.isEmpty() || !envio().Cargado())
        return {};
    const MemTable& envios = mantenimientos().tbEnvios;
    QString cargo = envios.value(u"V_COD_AGE_CARGO"_s).toString();
    QString origen = envios.value(u"V_COD_AGE_ORI"_s).toString();
    const core::Variant fecha = envios.value(u"D_FECHA"_s);
    // The limit day itself keeps its codes. On 11 November 2010 "01234" becomes "91234", while
    // "11234" stays. At most five characters after the first are kept. The loop changes local
    // copies, not the table.
    if (!fecha.isEmpty() && fecha.toDateTime().date() < paginaPODCorte)
        for (QString* agencia : {&cargo, &origen})
            if (agencia->startsWith(u'0'))
                *agencia = u'9' + agencia->mid(1, 5);
    return DireccionPlantilla(plantilla, {{u"GUID"_s, envios.value(u"U_GUID"_s).toString().remove(u'{').remove(u'}')},
                                          {u"ENVIO"_s, cargo + origen + envios.value(u"V_ALBARAN"_s).toString()},
                                          {u"FECHA"_s, FechaDireccion(fecha)}});
}

void PaginaPOD::MuestraComprobantePOD(const QString& plantilla) const
{
    AbreDireccionWeb(DireccionComprobantePOD(plantilla));
}

bool PaginaPOD::puedeCambiarDigitalizado(bool& perfil) const
{
    // A profile without this option counts as not granting it. perfil is set even when the
    // destination branch is what gives the right, because the callers use it again.
    perfil = m_propio.opcionPerfil(u"EdCompEntr"_s).value_or(false);
    return perfil || envio().DestinoPropio();
}

void PaginaPOD::AgregaPOD()
{
    bool perfil = false;
    if (!preparaComando() || !puedeCambiarDigitalizado(perfil))
        return;
    const TClaveEnvio clave = envio().Clave();
    bool existe = false;
    bool permCambiar = false;
    fClientDataModule->ServicioConsultas()->ConsPODEnvio(clave.AgeCargo, clave.AgeOri, clave.Albaran, existe, permCambiar);
    // The limit stops only a replacement: it needs an existing proof, no permission to change it
    // and no profile option. A first proof passes even when permCambiar is false.
    if (!perfil && !permCambiar && existe) {
        MuestraMensaje(rsgInformacion, rsLimiteDiasComprobante, MB_ICONINFORMATION, MB_OK);
        return;
    }
    TfFormBase& formulario = m_contexto.ventana;
    // The editor is a local object run with exec(), so it is gone when this method returns, before
    // its parent window. The key has to be set before exec(), as it tells the editor which
    // shipment it works on.
    TfEditorPOD editor(&formulario);
    editor.setNomMenu(formulario.NomMenu());
    editor.setCaptionMenu(formulario.CaptionMenu());
    editor.setAgeCargo(clave.AgeCargo);
    editor.setAgeOri(clave.AgeOri);
    editor.setAlbaran(clave.Albaran);
    editor.exec();
}

void PaginaPOD::BorraPOD()
{
    bool perfil = false;
    if (!preparaComando() || !puedeCambiarDigitalizado(perfil))
        return;
    if (MuestraMensaje(rsgConfirmacion, rsBorrarComprobante, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    const TClaveEnvio clave = envio().Clave();
    int codigo = 0;
    // perfil goes along with the key, so the service knows whether the right came from the profile
    // option.
    fClientDataModule->ServicioMantenimientos()->BorraImgComprobante(clave.AgeCargo, clave.AgeOri, clave.Albaran, perfil, codigo);
    // A code below 1 means the proof was deleted; 2, for example, shows the text
    // TextoErrorBorrarComprobante gives for 2.
    MuestraMensaje(rsgInformacion, codigo < 1 ? rsComprobanteBorrado : TextoErrorBorrarComprobante(codigo), MB_ICONINFORMATION, MB_OK);
}

// Only the row is tested here. Whether its position is real is decided in HabilitaMapaPOD, which
// enables the button.
void PaginaPOD::MapaPOD()
{
    if (!paginaPODConFila(m_pod))
        return;
    AbreMapaPosicion(m_pod.value(u"V_LATITUD"_s).toString(), m_pod.value(u"V_LONGITUD"_s).toString(),
                     m_pod.value(u"D_FEC_HORA_ALTA"_s).toString(), m_pod.value(u"V_NOM"_s).toString(), u"POD"_s,
                     consultas().tbConsVarGen);
}

} // namespace envios
