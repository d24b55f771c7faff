/*
 * Runs the window that finds a shipment, shows its collection row for one kind, and lets the user
 * edit, save or delete it. A shipment reaches it through CargaAuxiliaresEnvio, from the code boxes
 * or from the search window, which fills the shipment and row tables that both panels read through
 * the shared AuxiliarMostrado. Its state is either browsing or editing, and HabilitaBotones
 * derives buttons, kind combo and code boxes from it, so it has to run after each change of tables
 * or state. Saving and a refused deletion end in a fresh load, so the screen shows what the server
 * holds.
 */
#include "settlements/collections/maintenance/TfAuxiliares.h"

#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "settlements/collections/TfInfAux.h"
#include "settlements/collections/maintenance/AuxiliarMostrado.h"
#include "settlements/collections/maintenance/PanelDatosAux.h"
#include "settlements/collections/maintenance/PanelEnvioAux.h"
#include "settlements/collections/payment/TfImprTalones.h"
#include "shipments/routines/CargasEnvio.h"
#include "shipments/routines/EditsCodigoEnvio.h"
#include "shipments/routines/TfEnvioSeleccion.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using namespace liquidaciones;

namespace {

QString nombreSistemaAux(const char16_t* n)
{
    return QString::fromUtf16(n);
}

// Keeps query parameters from being empty by sending a single space instead.
QString blancoAux(const QString& s)
{
    return s.isEmpty() ? u" "_s : s;
}

const QString rsSinTipoAux = u"El envío seleccionado no tiene datos de "_s;
const QString rsNoModificarAux = u"El usuario no tiene permisos para modificar los datos auxiliares"_s;
const QString rsNoBorrarAux = u"El usuario no tiene permisos para borrar los datos auxiliares"_s;
const QString rsEliminarAux = u"¿Desea eliminar el registro activo?"_s;
const QString rsBorrarPagoAux = u"¿Desea borrar el pago?"_s;

// The key help's pieces.
const QString kIrEnvioAux = u"[F9] Ir a envío asociado"_s;
const QString kNavegaAux = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kEdicionAux = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

} // namespace

TfAuxiliares::TfAuxiliares(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fAuxiliares"_s);
    setWindowTitle(nombreSistemaAux(Titulo));
    // Both data modules are dereferenced on the next lines, so they have to exist before this
    // window is created.
    Q_ASSERT(fcdmMantenimientos && fcdmConsultas);
    m_comandos = new ComandosFormulario(this);
    m_auxiliar = new AuxiliarMostrado(*fcdmMantenimientos, *fcdmConsultas, this);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    m_barra = new QToolBar(contenido);
    m_barra->setObjectName(u"barPrincipal"_s);
    const std::pair<const char16_t*, QString> botones[]{
        {Editar, u"Editar"_s},          {Buscar, u"Buscar"_s},       {Borrar, u"Borrar"_s},    {BorrarPago, u"Borrar Pago"_s},
        {ImprimirTalon, u"Imprimir Talón"_s}, {IrEnvio, u"Envío"_s}, {Grabar, u"Grabar"_s}, {Cancelar, u"Cancelar"_s}};
    // The object name is the key that FormCreate uses to attach the command and HabilitaBotones
    // uses to find the button; the caption can change freely.
    for (const auto& [sistema, caption] : botones)
        m_barra->addAction(caption)->setObjectName(nombreSistemaAux(sistema));
    m_barra->addWidget(new QLabel(u" Tipo "_s, m_barra));
    barcbbTipo = new QComboBox(m_barra);
    barcbbTipo->setObjectName(u"barcbbTipo"_s);
    // Items are added in the order of the kinds, so the combo's index is the kind itself. The
    // combo is not connected until FormCreate, so filling it does not trigger CambiaTipo.
    for (int i = 0; i < NumTiposAux; ++i)
        barcbbTipo->addItem(CaptionTipoAux(i));
    m_barra->addWidget(barcbbTipo);
    columna->addWidget(m_barra);

    m_panelCodigo = new QWidget(contenido);
    m_panelCodigo->setObjectName(u"pnCodigo"_s);
    auto* filaCodigo = new QHBoxLayout(m_panelCodigo);
    filaCodigo->setContentsMargins(4, 0, 4, 0);
    filaCodigo->addWidget(new QLabel(u"Envío"_s, m_panelCodigo));
    m_codigo = new EditsCodigoEnvio(*this, *m_panelCodigo);
    filaCodigo->addLayout(m_codigo->fila());
    filaCodigo->addStretch(1);
    columna->addWidget(m_panelCodigo);

    auto* cuerpo = new QHBoxLayout;
    m_datos = new PanelDatosAux(*this, *m_auxiliar, contenido);
    m_envio = new PanelEnvioAux(*m_auxiliar, contenido);
    cuerpo->addWidget(m_datos, 1);
    cuerpo->addWidget(m_envio, 1);
    columna->addLayout(cuerpo, 1);
    setContenido(contenido);
    resize(QSize(980, 640));
}

TfAuxiliares::~TfAuxiliares() = default;

int TfAuxiliares::Tipo() const
{
    return m_auxiliar->Tipo();
}

void TfAuxiliares::setTipo(int tipo)
{
    m_auxiliar->setTipo(std::clamp(tipo, 0, NumTiposAux - 1));
    // Without the block, setting the index would run CambiaTipo, which closes the tables and
    // clears the code boxes, in the middle of a load that sets the kind.
    const QSignalBlocker bloqueo(barcbbTipo);
    barcbbTipo->setCurrentIndex(m_auxiliar->Tipo());
}

bool TfAuxiliares::Modal() const
{
    return m_auxiliar->Modal();
}

void TfAuxiliares::setModalAux(bool modal)
{
    m_auxiliar->setModal(modal);
}

void TfAuxiliares::FormCreate()
{
    TfFormBase::FormCreate();
    const std::pair<const char16_t*, void (TfAuxiliares::*)()> ordenes[]{
        {Editar, &TfAuxiliares::EditaAux},       {Buscar, &TfAuxiliares::BuscaAux},
        {Borrar, &TfAuxiliares::BorraAux},       {BorrarPago, &TfAuxiliares::BorraPagoAux},
        {ImprimirTalon, &TfAuxiliares::ImprimeTalonAux}, {IrEnvio, &TfAuxiliares::IrEnvioAux},
        {Grabar, &TfAuxiliares::GrabaAux},       {Cancelar, &TfAuxiliares::CancelaAux}};
    // Each toolbar action is matched to its method by object name. Actions without an entry, such
    // as the ones holding the label and the combo, are skipped.
    for (QAction* a : m_barra->actions())
        for (const auto& [nombre, orden] : ordenes)
            if (a->objectName() == QStringView(nombre))
                m_comandos->registra(a, [this, o = orden] { (this->*o)(); });
    m_comandos->abreVentana(nombreSistemaAux(Buscar), nombreSistemaAux(Informe));
    m_comandos->abreVentana(nombreSistemaAux(ImprimirTalon), QString::fromUtf16(TfImprTalones::Clase));
    connect(barcbbTipo, &QComboBox::currentIndexChanged, this, [this] { EjecutaComando([this] { CambiaTipo(); }); });
    HabilitaBotones(true);
    m_datos->HabilitaGrupos(false);
}

void TfAuxiliares::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // Only the right "LE" allows writing. Any other right, or no profile, leaves the edit and
    // delete buttons disabled while consultation still works.
    m_auxiliar->setPermisoEscritura(TienePerfil() && DerechoPerfil() == u"LE"_s);
    // Rights can be checked while a row is being edited; switching to the browsing buttons then
    // would take away Save and Cancel.
    if (!m_auxiliar->Editando())
        HabilitaBotones(true);
}

void TfAuxiliares::FormShow()
{
    TfFormBase::FormShow();
    // Applies the kind again so that the combo agrees with a kind set before the window was shown,
    // and so that the value is clamped.
    setTipo(m_auxiliar->Tipo());
    m_codigo->AplicaCodigoCorto();
    if (auto* a = qobject_cast<QAction*>(m_comandos->boton(nombreSistemaAux(Buscar))))
        a->setVisible(!m_auxiliar->Modal());
    // An edit already under way keeps its buttons and its focus.
    if (!m_auxiliar->Editando()) {
        HabilitaBotones(true);
        m_codigo->meCodAgeCargo()->setFocus();
    }
}

void TfAuxiliares::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString ayudaAgencia = kIrEnvioAux + u", [F3] Buscar agencia, "_s + kNavegaAux;
    setAyudaTeclado(m_codigo->meCodAgeCargo(), ayudaAgencia);
    setAyudaTeclado(m_codigo->meCodAgeOri(), ayudaAgencia);
    setAyudaTeclado(m_codigo->meAlbaran(), kIrEnvioAux + u", [F3] Buscar envío, [Intro] Abrir envío, "_s + kNavegaAux);
    for (QWidget* grupo : {m_datos->GrupoIngreso(), m_datos->GrupoPago()}) {
        // The first matching cast decides the text, so the more specific editors are tested before
        // the plain text box. Memos get no Enter or arrow help.
        for (QWidget* w : grupo->findChildren<QWidget*>()) {
            if (qobject_cast<widgets::Memo*>(w))
                setAyudaTeclado(w, kIrEnvioAux + u", [F12] Aceptar, [Esc] Cancelar"_s);
            else if (qobject_cast<widgets::DateEdit*>(w))
                setAyudaTeclado(w, kIrEnvioAux + u", [F3] Buscar fecha, "_s + kEdicionAux);
            else if (qobject_cast<widgets::ButtonEdit*>(w))
                setAyudaTeclado(w, kIrEnvioAux + u", [F3] Buscar banco, "_s + kEdicionAux);
            else if (qobject_cast<widgets::TextEdit*>(w))
                setAyudaTeclado(w, kIrEnvioAux + u", "_s + kEdicionAux);
        }
    }
}

// Loads the shipment and its collection row of the kind given by the letter, dropping any edit in
// course. Afterwards there are three outcomes: no shipment, which clears the code boxes; a
// shipment with an amount of this kind, whose key is written back to them; or one without such an
// amount, which is closed again with a message. If the key matches several shipments, the user
// chooses one and the load is repeated with its full key.
void TfAuxiliares::CargaAuxiliaresEnvio(const QString& ageCargo, const QString& ageOri, bool codigoCorto, QChar letra, const QString& albaran)
{
    m_auxiliar->setNuevaValidacion(false);
    // Has to come before the query parameters are built, because V_TIPO is taken from the current
    // kind.
    setTipo(TipoDeLetraAux(letra));
    m_datos->HabilitaGrupos(false);
    m_auxiliar->setEditando(false);
    HabilitaBotones(true);
    // The code boxes are locked while the query runs, so that the key cannot be changed underneath
    // it.
    m_panelCodigo->setEnabled(false);

    MemTable& envio = m_auxiliar->Envio();
    MemTable& aux = m_auxiliar->TablaRegistro();
    envio.close();
    CargasEnvio::AsignaClaveEnvio(TClaveEnvio{ageCargo, ageOri, albaran}, envio, codigoCorto);
    // Pending changes are discarded before closing, so the new load starts from a table with
    // nothing left to save.
    if (aux.isActive() && aux.state() != MemTable::State::Browse)
        aux.cancel();
    aux.close();
    const std::pair<const char*, QString> parametros[]{{"V_COD_AGE_CARGO", ageCargo},
                                                       {"V_COD_AGE_ORI", ageOri},
                                                       {"V_ALBARAN", albaran},
                                                       {"V_TIPO", QString(LetraTipoAux(m_auxiliar->Tipo()))},
                                                       {"V_COD_AGE_USU", SesionActiva.CodAgencia},
                                                       {"V_COD_CR_USU", SesionActiva.CodCentroRegional},
                                                       {"V_TIPO_USU", SesionActiva.TipoUsuario}};
    for (const auto& [nombre, valor] : parametros)
        aux.setParam(QString::fromLatin1(nombre), blancoAux(valor.trimmed()));
    // Fetches both tables in one request, the shipment as master and the collection row as its
    // detail; their keys and parameters have to be set by now.
    fClientDataModule->TraeMaestroDetalleAddSQL({TMaestroDetalle{&envio, nullptr, {}}, TMaestroDetalle{&aux, &envio, {}}}, codigoCorto,
                                                ServiceKind::MantenimientosService);
    m_panelCodigo->setEnabled(true);
    if (envio.isActive() && envio.recordCount() > 1) {
        // A selection without a result becomes a default key, so the load is repeated with that
        // instead of keeping the several matches on screen.
        const TClaveEnvio elegido = SeleccionaEnvio(envio).value_or(TClaveEnvio{});
        // The chosen key is complete, so the short code is turned off for the second load.
        CargaAuxiliaresEnvio(elegido.AgeCargo, elegido.AgeOri, false, letra, elegido.Albaran);
        return;
    }
    if (!m_auxiliar->HayEnvio()) {
        m_codigo->Limpia();
    } else if (m_auxiliar->ImporteEnvio() > 0) {
        // Writes the stored key back, since the user may have typed a short code. GrabaAux later
        // takes the key of a new row from these boxes.
        m_codigo->meCodAgeCargo()->setText(envio.value(u"V_COD_AGE_CARGO"_s).toString());
        m_codigo->meCodAgeOri()->setText(envio.value(u"V_COD_AGE_ORI"_s).toString());
        m_codigo->meAlbaran()->setText(envio.value(u"V_ALBARAN"_s).toString());
    } else {
        m_codigo->Limpia();
        m_auxiliar->OlvidaUsuarios();
        // Closed before the panels and buttons are refreshed, so that they already show an empty
        // window behind the message.
        envio.close();
        MuestraDescripciones();
        HabilitaBotones(true);
        MuestraMensaje(rsgInformacion, rsSinTipoAux + CaptionTipoAux(m_auxiliar->Tipo()), MB_ICONINFORMATION, MB_OK);
        return;
    }
    MuestraDescripciones();
    HabilitaBotones(true);
}

void TfAuxiliares::MuestraDescripciones()
{
    m_envio->Muestra();
    m_datos->MuestraDescripciones();
}

// Recalculates the whole toolbar from the write right, the loaded tables and the mode. While
// editing, only Save and Cancel are enabled, and the kind and code boxes are locked so that the
// row being edited keeps its key.
void TfAuxiliares::HabilitaBotones(bool navegando)
{
    const bool escritura = m_auxiliar->PermisoEscritura();
    const bool envio = m_auxiliar->HayEnvio();
    const bool fila = envio && m_auxiliar->Cargado();
    const std::tuple<const char16_t*, bool, bool> reglas[]{
        {Editar, true, navegando && escritura && envio && m_auxiliar->TablaRegistro().isActive()},
        {Buscar, !m_auxiliar->Modal(), navegando},
        {Borrar, true, navegando && escritura && fila},
        {BorrarPago, true, navegando && escritura && fila && !m_auxiliar->Valor(u"D_FEC_PAGO"_s).isEmpty()},
        {ImprimirTalon, true, navegando && envio},
        {IrEnvio, true, navegando && envio},
        {Grabar, !navegando, !navegando},
        {Cancelar, !navegando, !navegando}};
    for (const auto& [nombre, visible, regla] : reglas)
        if (auto* a = qobject_cast<QAction*>(m_comandos->boton(nombreSistemaAux(nombre)))) {
            a->setVisible(visible);
            a->setEnabled(regla);
        }
    barcbbTipo->setEnabled(navegando);
    m_panelCodigo->setEnabled(navegando);
}

void TfAuxiliares::ModoConsulta()
{
    m_auxiliar->setEditando(false);
    m_datos->HabilitaGrupos(false);
    HabilitaBotones(true);
    // Comes after HabilitaBotones, which enables the code panel; a disabled box would not take the
    // focus.
    m_codigo->meCodAgeCargo()->setFocus();
}

void TfAuxiliares::CambiaTipo()
{
    CierraTablas();
    m_codigo->Limpia();
    // Set directly on the shared object because the combo already shows the new item. The tables
    // were closed above, so no row of the old kind remains under the new one.
    m_auxiliar->setTipo(barcbbTipo->currentIndex());
    MuestraDescripciones();
    HabilitaBotones(true);
}

// Cancels a pending edit before closing, then closes the detail before its master.
void TfAuxiliares::CierraTablas()
{
    MemTable& aux = m_auxiliar->TablaRegistro();
    if (aux.isActive() && aux.state() != MemTable::State::Browse)
        aux.cancel();
    aux.close();
    m_auxiliar->Envio().close();
}

void TfAuxiliares::EditaAux()
{
    MemTable& aux = m_auxiliar->TablaRegistro();
    if (!m_auxiliar->HayEnvio() || !aux.isActive())
        return;
    if (!m_auxiliar->PuedeModificar()) {
        MuestraMensaje(rsgError, rsNoModificarAux, MB_ICONERROR, MB_OK);
        return;
    }
    // Done before the row enters edit state, so the users and the validation date noted are those
    // the row was loaded with.
    m_auxiliar->RecuerdaUsuarios();
    if (aux.isEmpty()) {
        m_auxiliar->OlvidaUsuarios();
        // The shipment has no row of this kind yet; the new one receives its key in GrabaAux, just
        // before it is saved.
        aux.append();
    } else {
        aux.edit();
    }
    m_auxiliar->setEditando(true);
    HabilitaBotones(false);
    // The groups are enabled before their controls, because in Qt a widget inside a disabled
    // parent stays disabled, and the focus test below would then fail for the date.
    m_datos->HabilitaGrupos(true);
    // A session of type "1" gets the restricted set: the deposit's data without its date, and only
    // while the row has none.
    m_datos->HabilitaDatos(SesionActiva.TipoUsuario != u"1"_s);
    MuestraDescripciones();
    QWidget* fecha = m_datos->Fecha(FechaAux::Ingreso);
    if (fecha->isEnabled())
        fecha->setFocus();
    else
        SeleccionaSiguiente(fecha, true, true);
}

void TfAuxiliares::GrabaAux()
{
    // F12 saves without moving the focus, so the value still being typed has to be passed to the
    // row before it is checked.
    widgets::Editor::commitFocused();
    MemTable& aux = m_auxiliar->TablaRegistro();
    // A save whose answer was lost leaves the row posted, its changes still to send.
    if (!aux.isActive() || (aux.state() == MemTable::State::Browse && !m_auxiliar->Editando()))
        return;
    const auto hay = [&aux](const QString& campo) { return !aux.value(campo).isEmpty(); };
    // Read before the save and used again after it, to decide whether the row has to be removed.
    const bool ingreso = hay(u"D_FEC_ING"_s), validacion = hay(u"D_FEC_VAL"_s), pago = hay(u"D_FEC_PAGO"_s);
    if (const std::optional<ErrorGrabacionAux> error = CompruebaGrabacionAux(
            ingreso, validacion, pago, aux.value(u"I_ID_BAN_ING"_s).toInt() != 0, aux.value(u"I_ID_BAN_PAGO"_s).toInt() != 0)) {
        // The icon follows the title: the error icon when it equals rsgError, the information icon
        // otherwise. The edit stays open so the date can be corrected.
        MuestraMensaje(error->titulo, error->texto, error->titulo == rsgError ? MB_ICONERROR : MB_ICONINFORMATION, MB_OK);
        if (QWidget* foco = m_datos->Fecha(error->foco); foco->isEnabled())
            foco->setFocus();
        return;
    }
    if (aux.state() == MemTable::State::Insert) {
        // Only a new row needs its key. The boxes still hold the key written by the load, since
        // the code panel is locked during an edit.
        aux.setValue(u"V_COD_AGE_CARGO"_s, m_codigo->meCodAgeCargo()->text());
        aux.setValue(u"V_COD_AGE_ORI"_s, m_codigo->meCodAgeOri()->text());
        aux.setValue(u"V_ALBARAN"_s, m_codigo->meAlbaran()->text());
        aux.setValue(u"V_TIPO"_s, QString(m_auxiliar->LetraTipo()));
    }
    // A failed save leaves the window in edit mode with the typed values, so the user can try
    // again or cancel.
    if (!GrabaTabla(aux))
        return;
    m_datos->HabilitaDatos(true);
    // A row left without any date is no collection's: it goes, once its save went through.
    if (!ingreso && !validacion && !pago && !aux.isEmpty()) {
        aux.deleteRecord();
        // If the deletion cannot be saved it is undone locally; the load below then shows the row
        // as it is stored.
        if (!GrabaTabla(aux))
            CancelaTabla(aux);
    }
    // Loads again with the key and kind on screen, so values set by the server appear.
    // ModoConsulta afterwards puts the focus back on the first code box.
    const TClaveEnvio clave = m_codigo->Clave();
    CargaAuxiliaresEnvio(clave.AgeCargo, clave.AgeOri, SesionActiva.UsaCodigoCorto, m_auxiliar->LetraTipo(), clave.Albaran);
    ModoConsulta();
}

void TfAuxiliares::CancelaAux()
{
    ModoConsulta();
    CancelaTabla(m_auxiliar->TablaRegistro());
    // ModoConsulta ran before the row's changes were undone, so descriptions and buttons are
    // worked out once more from the restored row.
    MuestraDescripciones();
    m_datos->HabilitaDatos(true);
    HabilitaBotones(true);
}

void TfAuxiliares::BorraAux()
{
    MemTable& aux = m_auxiliar->TablaRegistro();
    if (!aux.isActive() || aux.isEmpty())
        return;
    if (!m_auxiliar->PuedeModificar()) {
        MuestraMensaje(rsgError, rsNoBorrarAux, MB_ICONERROR, MB_OK);
        return;
    }
    if (MuestraMensaje(rsgConfirmacion, rsEliminarAux, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    // A row still in edit state is posted first, so that the deletion starts from a settled row.
    if (aux.state() != MemTable::State::Browse)
        aux.post();
    aux.deleteRecord();
    const bool borrada = GrabaTabla(aux);
    ModoConsulta();
    if (!borrada) {
        // Refused: the row as the server keeps it.
        CancelaTabla(aux);
        // The code boxes still hold the key, because they are cleared only when the deletion
        // succeeded.
        const TClaveEnvio clave = m_codigo->Clave();
        CargaAuxiliaresEnvio(clave.AgeCargo, clave.AgeOri, SesionActiva.UsaCodigoCorto, m_auxiliar->LetraTipo(), clave.Albaran);
        return;
    }
    CierraTablas();
    m_codigo->Limpia();
    MuestraDescripciones();
    HabilitaBotones(true);
    m_codigo->meCodAgeCargo()->setFocus();
}

void TfAuxiliares::BorraPagoAux()
{
    MemTable& aux = m_auxiliar->TablaRegistro();
    if (!m_auxiliar->Cargado() || m_auxiliar->Valor(u"D_FEC_PAGO"_s).isEmpty())
        return;
    if (MuestraMensaje(rsgConfirmacion, rsBorrarPagoAux, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    // Editando is not set, yet GrabaAux goes on because the table is no longer in Browse state.
    aux.edit();
    for (const CampoAux& c : BorradoPagoAux())
        aux.setValue(c.campo, c.valor);
    // Applies the usual checks and reload. If the payment was the row's only date, GrabaAux also
    // deletes the row: without deposit, validation or payment nothing is left to keep.
    GrabaAux();
    // A save refused keeps nothing of the undone payment.
    if (aux.isActive() && aux.state() != MemTable::State::Browse) {
        aux.cancel();
        MuestraDescripciones();
        HabilitaBotones(true);
    }
}

void TfAuxiliares::BuscaAux()
{
    // The report's own instance of the main window goes: the picker takes its place, modal.
    const QString instancia = u"TfInfAuxInforme"_s;
    if (TfFormBase* previo = RegistroVentanas::global().instancia(instancia)) {
        previo->close();
        // Carries out the pending deletions at once, so the old window does not linger under the
        // instance name that the new one is about to use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Filled from inside the search window through a reference. This relies on the modal opening
    // below not returning until that window has finished.
    std::optional<std::pair<TClaveEnvio, QChar>> elegido;
    RegistroVentanas::Apertura apertura;
    apertura.clase = nombreSistemaAux(Informe);
    apertura.instancia = instancia;
    apertura.tipo = TipoApertura::Modal;
    apertura.nomMenu = NomMenu();
    apertura.captionMenu = CaptionMenu();
    apertura.prepara = [&elegido](TfFormBase& form) {
        auto* informe = qobject_cast<TfInfAux*>(&form);
        if (!informe)
            return;
        informe->setModo(TModoInfAux::moInforme);
        informe->setApertura(TApertura::AperConsulta);
        connect(informe, &QDialog::finished, informe, [informe, &elegido](int r) {
            const QStringList& fila = informe->Modelo().Elegida();
            // The choice is copied only when the window was accepted with a row of exactly three
            // values, which become charge agency, origin agency and waybill. Closing it in any
            // other way leaves the current shipment untouched.
            if (r == QDialog::Accepted && fila.size() == 3)
                elegido = std::pair{TClaveEnvio{fila[0], fila[1], fila[2]}, informe->Tipo()};
        });
    };
    RegistroVentanas::global().abre(apertura);
    // The row carries the complete key, so the short code is off. The kind comes from the search
    // window and may differ from the one shown here.
    if (elegido)
        CargaAuxiliaresEnvio(elegido->first.AgeCargo, elegido->first.AgeOri, false, elegido->second, elegido->first.Albaran);
    m_codigo->meCodAgeCargo()->setFocus();
}

void TfAuxiliares::ImprimeTalonAux()
{
    if (!m_auxiliar->HayEnvio())
        return;
    // The sender's name and the amount as the window shows them.
    AbreImprTalones(*this, m_envio->Campo(u"edNomORI"_s)->text(), m_auxiliar->ValorEnvio(u"V_COD_AGE_ORI"_s),
                    core::Amount::fromDouble(m_auxiliar->ImporteEnvio()));
}

void TfAuxiliares::IrEnvioAux()
{
    if (!m_auxiliar->HayEnvio())
        return;
    // The key is taken from the loaded shipment and not from the code boxes, whose text may have
    // been changed since the load.
    AbreEnvio(m_auxiliar->ValorEnvio(u"V_COD_AGE_CARGO"_s), m_auxiliar->ValorEnvio(u"V_COD_AGE_ORI"_s), m_auxiliar->ValorEnvio(u"V_ALBARAN"_s),
              TModoApertura::moaEnvio, u"tsEnvio"_s);
}

void TfAuxiliares::AlbaranIntro()
{
    // Enter is handled while the focus is still in the waybill box, so its exit handling is run
    // here by hand before the key is read.
    m_codigo->AlbaranExit();
    m_codigo->meCodAgeCargo()->setFocus();
    const TClaveEnvio clave = m_codigo->Clave();
    CargaAuxiliaresEnvio(clave.AgeCargo, clave.AgeOri, SesionActiva.UsaCodigoCorto, m_auxiliar->LetraTipo(), clave.Albaran);
}

// Handles the window's keys before the focused control does; returning true consumes the key, and
// the rest go to the base class.
bool TfAuxiliares::TeclaPrevia(const QKeyEvent& key)
{
    const bool sinModificador = !(key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
    switch (key.key()) {
    case Qt::Key_Escape:
        // Escape has two meanings: it cancels an edit, and closes the window when pulsa returns
        // false. HabilitaBotones enables Cancel only while editing.
        if (!m_comandos->pulsa(nombreSistemaAux(Cancelar)))
            close();
        return true;
    case Qt::Key_F12:
        m_comandos->pulsa(nombreSistemaAux(Grabar));
        return true;
    case Qt::Key_F9:
        m_comandos->pulsa(nombreSistemaAux(IrEnvio));
        return true;
    default:
        break;
    }
    // These keys act only in the waybill box and without Ctrl, Shift or Alt. Elsewhere they keep
    // the base class's behaviour.
    if (sinModificador && focusWidget() == m_codigo->meAlbaran()) {
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EjecutaComando([this] { AlbaranIntro(); });
            return true;
        case Qt::Key_F3:
            m_comandos->pulsa(nombreSistemaAux(Buscar));
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The second argument gives the direction: true for Down, false for Up.
            SeleccionaSiguiente(m_codigo->meAlbaran(), key.key() == Qt::Key_Down, true);
            return true;
        default:
            break;
        }
    }
    return TfFormBase::TeclaPrevia(key);
}

void TfAuxiliares::closeEvent(QCloseEvent* event)
{
    // An unsaved edit is discarded without asking. The tables come from the shared data module, so
    // they would otherwise stay open after the window has gone.
    CierraTablas();
    TfFormBase::closeEvent(event);
}
