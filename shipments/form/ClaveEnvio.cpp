#include "shipments/form/ClaveEnvio.h"

#include "data/DataModuleHandlers.h"
#include "data/LookupOperations.h"
#include "data/ManejaTeclado.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"
#include "framework/base/gorbTextos.h"
#include "framework/base/gorbvisual.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/AvisosEnvio.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/WindowRegistry.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/AccionesEnvio.h"
#include "shipments/routines/CargasEnvio.h"
#include "shipments/routines/EditsCodigoEnvio.h"
#include "shipments/routines/ExisteEnvio.h"
#include "shipments/form/GrabacionEnvio.h"
#include "shipments/form/PreparacionEnvio.h"
#include "shipments/form/PaginaCargos.h"
#include "shipments/form/TfEnvios.h"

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

bool soloControl(const QKeyEvent& key)
{
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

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

ClaveEnvio::ClaveEnvio(TfEnvios& form) : QObject(&form), m_form(form) {}

void ClaveEnvio::Conecta()
{
    for (widgets::TextEdit* edit : {m_form.meCodAgeCargo, m_form.meCodAgeOri, m_form.meAlbaran}) {
        // Enter, the arrows and F3 are the edits' own.
        edit->setProperty(ManejaTeclado::OwnKeyHandlerProperty, true);
        edit->installEventFilter(this);
        // An edit that loses the focus because the key panel is being disabled (the shipment goes
        // into editing) was not left by the user: its key, emptied by the command, discards nothing.
        if (edit == m_form.meAlbaran)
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

    ComandosFormulario& comandos = m_form.Comandos();
    // Whatever the button's state, a click first hides the new shipment's delivery note.
    connect(m_form.bRefrescaTodo, &QPushButton::clicked, this, [this] {
        m_form.lbAlbaran->hide();
        m_form.medbAlbaran->hide();
    });
    comandos.registra(m_form.bRefrescaTodo, [this] { bRefrescaTodoClick(); });
    m_form.bVerDirecciones->setToolTip(u"Ver direcciones"_s);
    comandos.registra(m_form.bVerDirecciones, [this] { bVerDireccionesClick(); });
    comandos.abreVentana(m_form.bVerDirecciones->objectName(), u"TfVerSegDir"_s);
    m_form.bRecAsoc->setToolTip(u"Ver recogida asociada"_s);
    comandos.registra(m_form.bRecAsoc, [this] { tbtnRecAsocClick(); });
    comandos.abreVentana(m_form.bRecAsoc->objectName(), u"TfRecogidas"_s);
}

bool ClaveEnvio::eventFilter(QObject* watched, QEvent* event)
{
    const bool pulsada = event->type() == QEvent::KeyPress;
    if (!pulsada && event->type() != QEvent::KeyRelease)
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    bool consumida = false;
    TfFormBase::EjecutaComando([&] {
        if (watched == m_form.meAlbaran) {
            if (pulsada)
                consumida = meAlbaranKeyDown(key);
        } else if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            if (pulsada)
                consumida = meCodAgeCargoKeyDown(*edit, key);
            else
                meCodAgeCargoKeyUp(*edit, key);
        }
    });
    if (watched == m_form.meAlbaran && pulsada)
        TfFormBase::EjecutaComando([this] { m_form.MuestraEstadoActual(); });
    // Even after a failure, Enter must not reach the dialog, which would press its default button.
    return consumida || (pulsada && intro(key));
}

// --- the agency edits ---

void ClaveEnvio::meCodAgeCargoExit(QLineEdit& edit)
{
    edit.setText(RellenaIzquierda(edit.text().trimmed(), u"0"_s, ClaveEnvioLargoAgencia));
    const QString contenido = m_form.strContenido();
    if (edit.text() == contenido)
        return;
    ValidaCodigoEdits(fcdmConsultas->tbConsAgencias, {core::Variant(edit.text())}, u"V_COD"_s, QString(), true, {&edit}, {u"V_COD"_s});
    if (edit.text() != contenido)
        descarta();
}

void ClaveEnvio::descarta()
{
    // Closing the tables resets the tabs' editing states, which focus their own controls: the
    // control the user is going to keeps the focus.
    const QPointer<QWidget> destino = QApplication::focusWidget();
    m_form.CierraTablasEnvio(true);
    if (destino && destino != QApplication::focusWidget() && PuedeEnfocarse(*destino))
        destino->setFocus(Qt::OtherFocusReason);
}

bool ClaveEnvio::copiaOPega(const QKeyEvent& key)
{
    if (!soloControl(key) || (key.key() != Qt::Key_C && key.key() != Qt::Key_V))
        return false;
    if (key.key() == Qt::Key_C)
        CopiaCodigoEnvio(*m_form.meCodAgeCargo, *m_form.meCodAgeOri, *m_form.meAlbaran);
    else
        PegaCodigoEnvio(*m_form.meCodAgeCargo, *m_form.meCodAgeOri, *m_form.meAlbaran);
    return true;
}

bool ClaveEnvio::meCodAgeCargoKeyDown(QLineEdit& edit, const QKeyEvent& key)
{
    if (copiaOPega(key))
        return true;
    // After the agencies list, leaving the edit neither validates again nor discards the shipment.
    return EditsCodigoEnvio::TeclaAgencia(m_form, edit, key);
}

void ClaveEnvio::meCodAgeCargoKeyUp(QLineEdit& edit, const QKeyEvent& key)
{
    // Only the sixth character typed moves on, not a key released after the focus came here.
    if (!edit.hasFocus() || key.text().isEmpty() || !key.text().at(0).isPrint())
        return;
    if (edit.cursorPosition() == ClaveEnvioLargoAgencia)
        m_form.SeleccionaSiguiente(&edit, true, true);
}

// --- the delivery-note edit ---

void ClaveEnvio::meAlbaranExit()
{
    QLineEdit& edit = *m_form.meAlbaran;
    edit.setText(RellenaIzquierda(edit.text().trimmed(), u"0"_s, ClaveEnvioLargoAlbaran));
    if (edit.text() != m_form.strContenido())
        descarta();
}

bool ClaveEnvio::meAlbaranKeyDown(const QKeyEvent& key)
{
    if (copiaOPega(key))
        return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    if (intro(key)) {
        abreEnvio();
        return true;
    }
    switch (key.key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        m_form.SeleccionaSiguiente(m_form.meAlbaran, key.key() == Qt::Key_Down, true);
        return true;
    case Qt::Key_F3:
        m_form.Comandos().pulsa(m_form.bBuscarEnvio->objectName());
        return true;
    default:
        return false;
    }
}

TClaveEnvio ClaveEnvio::claveTecleada() const
{
    return {m_form.meCodAgeCargo->text().trimmed(), m_form.meCodAgeOri->text().trimmed(), m_form.meAlbaran->text().trimmed()};
}

void ClaveEnvio::abreEnvio()
{
    // Leaving the delivery note pads it before it is read.
    if (PuedeEnfocarse(*m_form.meCodAgeCargo))
        m_form.meCodAgeCargo->setFocus(Qt::OtherFocusReason);
    if (m_form.meAlbaran->hasFocus())
        meAlbaranExit();
    TClaveEnvio clave = claveTecleada();
    // A short code is the charge agency and the note: the hidden origin edit may still show the
    // origin of the shipment shown before.
    if (SesionActiva.UsaCodigoCorto)
        clave.AgeOri.clear();
    m_form.MuestraEnvio(clave, SesionActiva.UsaCodigoCorto);
    // The server finds the origin of a short code, so an empty one is no condition then.
    if (!envioMostrado() && !clave.AgeCargo.isEmpty() && (SesionActiva.UsaCodigoCorto || !clave.AgeOri.isEmpty())
        && !clave.Albaran.isEmpty())
        ofreceEnvioProvisional(clave);
    m_form.Acciones().MuestraAgenciasEnvio();
}

void ClaveEnvio::ofreceEnvioProvisional(const TClaveEnvio& clave)
{
    const MemTable& variables = fcdmConsultas->tbConsVarGen;
    const core::Variant activa = datamodule::generalVariable(variables, u"ActEnvSinCon"_s);
    if (activa.isUnassigned() || !activa.toBool())
        return;
    const core::Variant digito = datamodule::generalVariable(variables, u"DigResAlb"_s);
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
    return ::ExisteEnvio(clave);
}

bool ClaveEnvio::GeneraEnvioProvisional(const TClaveEnvio& clave)
{
    m_form.setModoApertura(TModoApertura::moaEnvio);
    m_form.setModoDatos(TfEnvios::TModoDatos::modInsercion);
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    if (m.tbEnvios.isActive()) {
        PreparacionEnvio& preparacion = m_form.Preparacion();
        preparacion.VaciaTablaEnvios();
        m_form.Avisos().VaciaTablaAvisos();
        preparacion.VaciaTablaDoc();
        preparacion.VaciaTablaAlbDev();
        preparacion.VaciaTablaPlanEntregas();
        preparacion.VaciaTablaDatosAdicionales();
    } else {
        m_form.Cargas().CargaEnvio(clave, SesionActiva.UsaCodigoCorto);
    }
    MemTable& envios = m.tbEnvios;
    if (!envios.isActive())
        AbreTablaVacia(envios);
    envios.append();
    envios.setValue(u"V_COD_AGE_CARGO"_s, clave.AgeCargo);
    // A short code has no origin: the new row keeps the one every new shipment gets.
    if (!clave.AgeOri.isEmpty())
        envios.setValue(u"V_COD_AGE_ORI"_s, clave.AgeOri);
    envios.setValue(u"V_ALBARAN"_s, clave.Albaran);
    envios.setValue(u"V_COD_AGE_DES"_s, u" "_s);
    envios.setValue(u"V_COD_TIPO_SERV"_s, u" "_s);
    m_form.Grabacion().GuardaValoresPrevios();
    return m_form.GrabaEnvio(true);
}

// --- the header's commands ---

void ClaveEnvio::bRefrescaTodoClick()
{
    m_form.lbAlbaran->hide();
    m_form.medbAlbaran->hide();
    m_form.MuestraEnvio(claveTecleada(), false);
    if (PuedeEnfocarse(*m_form.meCodAgeCargo))
        m_form.meCodAgeCargo->setFocus(Qt::OtherFocusReason);
    m_form.Cargos().CargaCargosEnvio();
}

void ClaveEnvio::bVerDireccionesClick()
{
    const std::optional<WindowRegistry::Registration> registro = WindowRegistry::global().registration(u"TfVerSegDir"_s);
    if (!registro)
        return;
    WindowRegistry::Opening apertura;
    apertura.windowClass = u"TfVerSegDir"_s;
    apertura.instanceName = u"fVerSegDir"_s;
    apertura.kind = OpeningKind::ModalFreed;
    apertura.nomMenu = m_form.NomMenu();
    apertura.captionMenu = m_form.CaptionMenu();
    apertura.prepare = [&](TfFormBase& ventana) { VentanaAbierta(ventana, registro->propiedades).asigna(props::Procedencia, u"E"_s); };
    WindowRegistry::global().open(apertura);
}

void ClaveEnvio::tbtnRecAsocClick()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    const int destino = envioMostrado() ? envios.value(u"I_ID_REC_DESTINO_ASOC"_s).toInt() : 0;
    AbreRecogidas(m_form.cdbeCodRecAsoc->text(), moaRecRecogida, u"tsRecogida"_s, destino);
}

