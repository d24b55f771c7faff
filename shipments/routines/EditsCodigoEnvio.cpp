/*
 * Builds the three shipment code edits and handles their keyboard and exit behaviour. Key events
 * reach eventFilter, which tries copy and paste first and then, for the agency edits, the
 * navigation keys and F3. Leaving an edit pads its text, and a changed agency is then looked up.
 * The form's strContenido links the two paths, because a code picked from the list is stored there
 * so that the exit does not check it again.
 */
#include "shipments/routines/EditsCodigoEnvio.h"

#include "data/LookupOperations.h"
#include "data/ManejaTeclado.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/gorbTextos.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/RegularMask.h"
#include "platform/widgets/TextEdit.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;

// The form is this object's parent, while the edits are children of padre. The row layout is not
// attached here; the window places it through fila().
EditsCodigoEnvio::EditsCodigoEnvio(TfFormBase& form, QWidget& padre) : QObject(&form), m_form(form)
{
    m_fila = new QHBoxLayout;
    for (auto [edit, nombre] : {std::pair{&m_ageCargo, u"meCodAgeCargo"_s}, std::pair{&m_ageOri, u"meCodAgeOri"_s},
                                std::pair{&m_albaran, u"meAlbaran"_s}}) {
        *edit = new widgets::TextEdit(&padre);
        (*edit)->setObjectName(nombre);
        m_fila->addWidget(*edit);
    }
    for (widgets::TextEdit* edit : {m_ageCargo, m_ageOri}) {
        widgets::setRegularMask(*edit, u"[0-9]{0, 6}"_s);
        // Enter, the arrows and F3 are the edits' own.
        edit->setProperty(ManejaTeclado::OwnKeyHandlerProperty, true);
        edit->installEventFilter(this);
        // The exit check goes through EjecutaComando, as the key handling does; the delivery
        // note's exit just pads and is connected directly.
        connect(edit, &widgets::TextEdit::exited, this, [this, edit] { TfFormBase::EjecutaComando([this, edit] { AgenciaExit(*edit); }); });
    }
    m_albaran->installEventFilter(this);
    connect(m_albaran, &widgets::TextEdit::exited, this, [this] { AlbaranExit(); });
}

void EditsCodigoEnvio::AplicaCodigoCorto()
{
    m_ageOri->setVisible(!SesionActiva.UsaCodigoCorto);
}

TClaveEnvio EditsCodigoEnvio::Clave() const
{
    TClaveEnvio clave{m_ageCargo->text().trimmed(), m_ageOri->text().trimmed(), m_albaran->text().trimmed()};
    // The hidden edit may still hold text from before, which must not slip into the key.
    if (SesionActiva.UsaCodigoCorto)
        clave.AgeOri.clear();
    return clave;
}


void EditsCodigoEnvio::setEnabled(bool enabled)
{
    for (QLineEdit* edit : {m_ageCargo, m_ageOri, m_albaran})
        edit->setEnabled(enabled);
}

void EditsCodigoEnvio::setVisible(bool visible)
{
    m_ageCargo->setVisible(visible);
    // Showing the row again must not bring back the origin agency edit of the short layout.
    m_ageOri->setVisible(visible && !SesionActiva.UsaCodigoCorto);
    m_albaran->setVisible(visible);
}

void EditsCodigoEnvio::Limpia()
{
    for (QLineEdit* edit : {m_ageCargo, m_ageOri, m_albaran})
        edit->clear();
}

void EditsCodigoEnvio::AgenciaExit(QLineEdit& edit)
{
    // Padding comes before the comparison, so 12 and 000012 count as the same agency and an
    // unchanged code is not looked up again.
    edit.setText(RellenaIzquierda(edit.text().trimmed(), u"0"_s, LargoAgencia));
    if (edit.text() != m_form.strContenido())
        ValidaCodigoEdits(fcdmConsultas->tbConsAgencias, {core::Variant(edit.text())}, u"V_COD"_s, QString(), true, {&edit}, {u"V_COD"_s});
}

void EditsCodigoEnvio::AlbaranExit()
{
    m_albaran->setText(RellenaIzquierda(m_albaran->text().trimmed(), u"0"_s, LargoAlbaran));
}

bool EditsCodigoEnvio::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Releases are observed but not consumed. The move needs a printable key and the cursor right
    // after the sixth character, so releasing an arrow or Tab does not trigger it.
    if (event->type() == QEvent::KeyRelease) {
        // Only the sixth character typed moves on, not a key released after the focus came here.
        if (edit != m_albaran && edit->hasFocus() && !key.text().isEmpty() && key.text().at(0).isPrint()
            && edit->cursorPosition() == LargoAgencia)
            m_form.SeleccionaSiguiente(edit, true, true);
        return false;
    }
    bool consumida = false;
    // In the delivery-note edit just copy and paste are taken here; its Enter passes on to the
    // window.
    TfFormBase::EjecutaComando([&] { consumida = copiaOPega(key) || (edit != m_albaran && TeclaAgencia(m_form, *edit, key)); });
    return consumida;
}

bool EditsCodigoEnvio::copiaOPega(const QKeyEvent& key)
{
    // Needs Ctrl alone: the keypad flag is ignored, but Ctrl+Shift+C is not taken.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier || (key.key() != Qt::Key_C && key.key() != Qt::Key_V))
        return false;
    if (key.key() == Qt::Key_C)
        CopiaCodigoEnvio(*m_ageCargo, *m_ageOri, *m_albaran);
    else
        PegaCodigoEnvio(*m_ageCargo, *m_ageOri, *m_albaran);
    return true;
}

bool EditsCodigoEnvio::TeclaAgencia(TfFormBase& form, QLineEdit& edit, const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Up goes back; Enter and Down go forward.
        form.SeleccionaSiguiente(&edit, key.key() != Qt::Key_Up, true);
        return true;
    case Qt::Key_F3:
        // F3 counts as handled even when nothing is chosen, and strContenido then stays as it was.
        if (SeleccionaRegistroEdits(FabricaFormularioLista(u"TfManConsAgencias"_s), {u"V_COD"_s}, {&edit}, form.NomMenu(),
                                    form.CaptionMenu(), u"V_NOM"_s, QString(), true))
            // Leaving the edit now does not check it again.
            form.setStrContenido(edit.text());
        return true;
    default:
        return false;
    }
}
