/*
 * Takes the three-part shipment key from keystroke to loaded shipment. An event filter on the
 * edits handles their keys, while their exit signals pad the code and, if it differs from the
 * window's strContenido, close the tables of the shipment shown. Enter in the delivery note reads
 * the key, has the presentation show the shipment and, when no row results, may offer to generate
 * a provisional one. The outcome of a load is read from the shared table tbEnvios, not from a
 * return value. Until Conecta has run, neither keys nor exits are handled here.
 */
#include "shipments/form/ClaveEnvio.h"

#include "data/DataModuleHandlers.h"
#include "data/LookupOperations.h"
#include "data/ManejaTeclado.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "base/gorbTextos.h"
#include "base/gorbvisual.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/AvisosRegistro.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/TextEdit.h"
#include "framework/forms/TfFormBase.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/GrabacionEnvio.h"
#include "shipments/form/PaginaCargos.h"
#include "shipments/form/PaginaFormularioEnvio.h"
#include "shipments/routines/CargasEnvio.h"
#include "shipments/routines/EditsCodigoEnvio.h"
#include "shipments/routines/ExisteEnvio.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

constexpr int ClaveEnvioLargoAgencia = 6;
constexpr int ClaveEnvioLargoAlbaran = 10;

// The keypad flag is masked out, so Ctrl with a keypad key still counts, while Ctrl+Shift+C does
// not.
bool soloControl(const QKeyEvent& key)
{
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// Qt reports the main Enter key and the keypad's as two different keys.
bool intro(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool envioMostrado()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    return envios.isActive() && !envios.isEmpty();
}

} // namespace

// With the window as its parent the object is deleted along with it. The page context and the
// controls are held by reference and must live at least as long.
ClaveEnvio::ClaveEnvio(ContextoPagina<EnvioMostrado>& pagina, PresentacionEnvio presentacion, const Controles& controles, Contexto propio)
    : QObject(&pagina.ventana), m_pagina(pagina), m_presentacion(std::move(presentacion)), m_controles(controles),
      m_propio(std::move(propio))
{
}

void ClaveEnvio::Conecta()
{
    const CabeceraEnvio& c = m_controles.cabecera;
    for (widgets::TextEdit* edit : {c.meCodAgeCargo, c.meCodAgeOri, c.meAlbaran}) {
        // Enter, the arrows and F3 are the edits' own.
        edit->setProperty(ManejaTeclado::OwnKeyHandlerProperty, true);
        edit->installEventFilter(this);
        // An edit that loses the focus because the key panel is being disabled (the shipment goes
        // into editing) was not left by the user: its key, emptied by the command, discards nothing.
        if (edit == c.meAlbaran)
            connect(edit, &widgets::TextEdit::exited, this, [this, edit] {
                if (edit->isEnabled())
                    TfFormBase::EjecutaComando([this] { meAlbaranExit(); });
            });
        else
            connect(edit, &widgets::TextEdit::exited, this, [this, edit] {
                if (edit->isEnabled())
                    TfFormBase::EjecutaComando([this, edit] { meCodAgeCargoExit(*edit); });
            });
    }

    ComandosFormulario& comandos = *m_pagina.comandos;
    // Whatever the button's state, a click first hides the new shipment's delivery note.
    connect(c.bRefrescaTodo, &QPushButton::clicked, this, [this] {
        m_controles.cabecera.lbAlbaran->hide();
        m_controles.cabecera.medbAlbaran->hide();
    });
    comandos.registra(c.bRefrescaTodo, [this] { bRefrescaTodoClick(); });
    c.bVerDirecciones->setToolTip(u"Ver direcciones"_s);
    comandos.registra(c.bVerDirecciones, [this] { bVerDireccionesClick(); });
    comandos.abreVentana(c.bVerDirecciones->objectName(), u"TfVerSegDir"_s);
    c.bRecAsoc->setToolTip(u"Ver recogida asociada"_s);
    comandos.registra(c.bRecAsoc, [this] { tbtnRecAsocClick(); });
    comandos.abreVentana(c.bRecAsoc->objectName(), u"TfRecogidas"_s);
}

bool ClaveEnvio::eventFilter(QObject* watched, QEvent* event)
{
    const bool pulsada = event->type() == QEvent::KeyPress;
    // Other events pass through untouched. This test also makes the cast below valid, since both
    // remaining types carry a QKeyEvent.
    if (!pulsada && event->type() != QEvent::KeyRelease)
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Stays false unless a handler sets it, so a handler that fails halfway does not swallow the
    // key.
    bool consumida = false;
    TfFormBase::EjecutaComando([&] {
        // The delivery note reacts to presses only; the agency edits also need the release, which
        // moves the focus on once the code is full.
        if (watched == m_controles.cabecera.meAlbaran) {
            if (pulsada)
                consumida = meAlbaranKeyDown(key);
        } else if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            if (pulsada)
                consumida = meCodAgeCargoKeyDown(*edit, key);
            else
                meCodAgeCargoKeyUp(*edit, key);
        }
    });
    // Runs as a command of its own, so the state is refreshed after each press in the delivery
    // note whatever the key's handler did.
    if (watched == m_controles.cabecera.meAlbaran && pulsada)
        TfFormBase::EjecutaComando([this] { m_presentacion.muestraEstadoActual(); });
    // Even after a failure, Enter must not reach the dialog, which would press its default button.
    return consumida || (pulsada && intro(key));
}

// --- the agency edits ---

void ClaveEnvio::meCodAgeCargoExit(QLineEdit& edit)
{
    // Padding comes before the comparison: "123" typed over "000123" becomes "000123" again,
    // counts as unchanged and causes neither a validation nor a discard.
    edit.setText(RellenaIzquierda(edit.text().trimmed(), u"0"_s, ClaveEnvioLargoAgencia));
    const QString contenido = m_pagina.ventana.strContenido();
    if (edit.text() == contenido)
        return;
    ValidaCodigoEdits(fcdmConsultas->tbConsAgencias, {core::Variant(edit.text())}, u"V_COD"_s, QString(), true, {&edit}, {u"V_COD"_s});
    // The validation receives the edit itself, so the text is compared once more afterwards; only
    // a key that still differs closes the shipment.
    if (edit.text() != contenido)
        descarta();
}

void ClaveEnvio::descarta()
{
    // Closing the tables resets the tabs' editing states, which focus their own controls: the
    // control the user is going to keeps the focus.
    const QPointer<QWidget> destino = QApplication::focusWidget();
    // The QPointer above turns null if the focused widget is destroyed while the tables close, so
    // the test below does not touch a dead one.
    m_presentacion.cierraTablas(true);
    // The focus is given back only if it has moved and its former holder still exists and can take
    // it.
    if (destino && destino != QApplication::focusWidget() && PuedeEnfocarse(*destino))
        destino->setFocus(Qt::OtherFocusReason);
}

bool ClaveEnvio::copiaOPega(const QKeyEvent& key)
{
    // False lets the caller go on with its own keys. True ends the handling, which also keeps the
    // edit's built-in copy and paste from acting on one part of the code.
    if (!soloControl(key) || (key.key() != Qt::Key_C && key.key() != Qt::Key_V))
        return false;
    const CabeceraEnvio& c = m_controles.cabecera;
    if (key.key() == Qt::Key_C)
        CopiaCodigoEnvio(*c.meCodAgeCargo, *c.meCodAgeOri, *c.meAlbaran);
    else
        PegaCodigoEnvio(*c.meCodAgeCargo, *c.meCodAgeOri, *c.meAlbaran);
    return true;
}

bool ClaveEnvio::meCodAgeCargoKeyDown(QLineEdit& edit, const QKeyEvent& key)
{
    if (copiaOPega(key))
        return true;
    // After the agencies list, leaving the edit neither validates again nor discards the shipment.
    return EditsCodigoEnvio::TeclaAgencia(m_pagina.ventana, edit, key);
}

// Works on the release because the filter sees a press before the edit does; by now the character
// is in the text and the cursor has moved.
void ClaveEnvio::meCodAgeCargoKeyUp(QLineEdit& edit, const QKeyEvent& key)
{
    // Only the sixth character typed moves on, not a key released after the focus came here.
    if (!edit.hasFocus() || key.text().isEmpty() || !key.text().at(0).isPrint())
        return;
    // Typing the last digit of "000123" puts the cursor at 6 and moves on, while correcting the
    // third character leaves it at 3 and the focus stays.
    if (edit.cursorPosition() == ClaveEnvioLargoAgencia)
        m_pagina.ventana.SeleccionaSiguiente(&edit, true, true);
}

// --- the delivery-note edit ---

void ClaveEnvio::meAlbaranExit()
{
    QLineEdit& edit = *m_controles.cabecera.meAlbaran;
    // Pads to ten characters, so "789" becomes "0000000789". Unlike an agency code, a note is not
    // validated against a table: any difference discards at once.
    edit.setText(RellenaIzquierda(edit.text().trimmed(), u"0"_s, ClaveEnvioLargoAlbaran));
    if (edit.text() != m_pagina.ventana.strContenido())
        descarta();
}

bool ClaveEnvio::meAlbaranKeyDown(const QKeyEvent& key)
{
    // Copy and paste must be tried before the modifier test below, which would turn every Ctrl
    // combination away.
    if (copiaOPega(key))
        return true;
    // Shift+Enter leaves here without loading anything; the event filter still consumes it.
    if (key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    if (intro(key)) {
        abreEnvio();
        return true;
    }
    switch (key.key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Down goes to the next control and Up to the previous one.
        m_pagina.ventana.SeleccionaSiguiente(m_controles.cabecera.meAlbaran, key.key() == Qt::Key_Down, true);
        return true;
    case Qt::Key_F3:
        m_pagina.comandos->pulsa(m_controles.cabecera.bBuscarEnvio->objectName());
        return true;
    default:
        return false;
    }
}

// Trims but does not pad, so it relies on the exit handlers having completed each part.
TClaveEnvio ClaveEnvio::claveTecleada() const
{
    const CabeceraEnvio& c = m_controles.cabecera;
    return {c.meCodAgeCargo->text().trimmed(), c.meCodAgeOri->text().trimmed(), c.meAlbaran->text().trimmed()};
}

void ClaveEnvio::abreEnvio()
{
    // Leaving the delivery note pads it before it is read.
    const CabeceraEnvio& c = m_controles.cabecera;
    // Moving the focus away makes the delivery note run its exit handler, which may also discard
    // the shipment shown.
    if (PuedeEnfocarse(*c.meCodAgeCargo))
        c.meCodAgeCargo->setFocus(Qt::OtherFocusReason);
    // If the agency edit could not take the focus, no exit has happened, so its work is done by
    // hand; otherwise "789" would be looked up instead of "0000000789".
    if (c.meAlbaran->hasFocus())
        meAlbaranExit();
    TClaveEnvio clave = claveTecleada();
    // A short code is the charge agency and the note: the hidden origin edit may still show the
    // origin of the shipment shown before.
    if (SesionActiva.UsaCodigoCorto)
        clave.AgeOri.clear();
    m_presentacion.muestraEnvio(clave, SesionActiva.UsaCodigoCorto);
    // The server finds the origin of a short code, so an empty one is no condition then.
    if (!envioMostrado() && !clave.AgeCargo.isEmpty() && (SesionActiva.UsaCodigoCorto || !clave.AgeOri.isEmpty())
        && !clave.Albaran.isEmpty())
        ofreceEnvioProvisional(clave);
    // Runs whether a shipment was found, generated or neither, so the hints do not stay on the
    // previous one.
    m_propio.muestraAgenciasEnvio();
}

void ClaveEnvio::ofreceEnvioProvisional(const TClaveEnvio& clave)
{
    const MemTable& variables = fcdmConsultas->tbConsVarGen;
    const core::Variant activa = datamodule::generalVariable(variables, u"ActEnvSinCon"_s);
    // An unassigned variable counts as switched off, and no offer is made.
    if (activa.isUnassigned() || !activa.toBool())
        return;
    const core::Variant digito = datamodule::generalVariable(variables, u"DigResAlb"_s);
    // The digit is compared with the first character of the padded note: with "9", the note
    // "9000000123" qualifies and "0000000123" does not. ExisteEnvio stands last, so the server is
    // asked only about keys that pass the local tests.
    if (digito.isUnassigned() || digito.toString() != clave.Albaran.left(1) || ExisteEnvio(clave))
        return;
    if (MuestraMensaje(rsgConfirmacion,
                       u"El envío que se está intentando cargar parece ser que se ha generado sin conexión y aún no está grabado en base "
                       "de datos. ¿Desea generar un envío provisional con este código?"_s,
                       MB_ICONQUESTION, MB_YESNO)
        == IDYES)
        GeneraEnvioProvisional(clave);
}

bool ClaveEnvio::ExisteEnvio(const TClaveEnvio& clave)
{
    // The leading :: picks the free function; without it the method would call itself endlessly.
    return ::ExisteEnvio(clave);
}

bool ClaveEnvio::GeneraEnvioProvisional(const TClaveEnvio& clave)
{
    // Both modes are set before the tables are touched, so whatever reads the model during the
    // steps below already finds an insertion.
    m_pagina.modelo.setModoApertura(TModoApertura::moaEnvio);
    m_pagina.modelo.setModoDatos(EnvioMostrado::TModoDatos::modInsercion);
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    // Open tables only need emptying. Closed ones go through the normal load for this key first.
    if (m.tbEnvios.isActive())
        m_propio.vaciaTablasEnvio();
    else
        m_controles.cargas.CargaEnvio(clave, SesionActiva.UsaCodigoCorto);
    MemTable& envios = m.tbEnvios;
    // The load may leave the table closed, and a row can only be appended to an open one.
    if (!envios.isActive())
        AbreTablaVacia(envios);
    envios.append();
    envios.setValue(u"V_COD_AGE_CARGO"_s, clave.AgeCargo);
    // A short code has no origin: the new row keeps the one every new shipment gets.
    if (!clave.AgeOri.isEmpty())
        envios.setValue(u"V_COD_AGE_ORI"_s, clave.AgeOri);
    envios.setValue(u"V_ALBARAN"_s, clave.Albaran);
    // The key says nothing about destination or service, so both fields get a single space in
    // place of a code.
    envios.setValue(u"V_COD_AGE_DES"_s, u" "_s);
    envios.setValue(u"V_COD_TIPO_SERV"_s, u" "_s);
    // Taken once the row is filled and before the save, so the stored values include the key just
    // written.
    m_controles.grabacion.GuardaValoresPrevios();
    return m_controles.grabacion.GrabaEnvio(true);
}

// --- the header's commands ---

void ClaveEnvio::bRefrescaTodoClick()
{
    const CabeceraEnvio& c = m_controles.cabecera;
    c.lbAlbaran->hide();
    c.medbAlbaran->hide();
    // Unlike Enter, a reload passes false even in a session with short codes, and the origin shown
    // in the edits stays part of the key.
    m_presentacion.muestraEnvio(claveTecleada(), false);
    if (PuedeEnfocarse(*c.meCodAgeCargo))
        c.meCodAgeCargo->setFocus(Qt::OtherFocusReason);
    // The charges are fetched separately, after the shipment they belong to.
    m_controles.cargos.CargaCargosEnvio();
}

void ClaveEnvio::bVerDireccionesClick()
{
    const std::optional<RegistroVentanas::Registro> registro = RegistroVentanas::global().registro(u"TfVerSegDir"_s);
    // Without a registered class there are no properties to assign, so the command ends quietly.
    if (!registro)
        return;
    RegistroVentanas::Apertura apertura;
    apertura.clase = u"TfVerSegDir"_s;
    apertura.instancia = u"fVerSegDir"_s;
    apertura.tipo = TipoApertura::ModalLiberada;
    apertura.nomMenu = m_pagina.ventana.NomMenu();
    apertura.captionMenu = m_pagina.ventana.CaptionMenu();
    // Captures the local registration by reference, so it has to run before this method returns.
    apertura.prepara = [&](TfFormBase& ventana) { VentanaAbierta(ventana, registro->propiedades).asigna(props::Procedencia, u"E"_s); };
    RegistroVentanas::global().abre(apertura);
}

void ClaveEnvio::tbtnRecAsocClick()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    // With no shipment shown the destination is 0, and the pickups are opened by the code in the
    // header alone.
    const int destino = envioMostrado() ? envios.value(u"I_ID_REC_DESTINO_ASOC"_s).toInt() : 0;
    AbreRecogidas(m_controles.cabecera.cdbeCodRecAsoc->text(), moaRecRecogida, u"tsRecogida"_s, destino);
}

