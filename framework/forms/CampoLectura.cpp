/*
 * Turns Enter in one edit into a reading cycle: the event filter catches the key and calls Lee,
 * which runs the reading, reports the outcome by sound or window, then clears the chosen edits and
 * restores the focus. The reading, the error window and the success step run in separate
 * EjecutaComando calls, so a failed reading still reaches the clearing and refocusing.
 */
#include "framework/forms/CampoLectura.h"

#include "data/ManejaTeclado.h"
#include "base/appSonidos.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/RegularMask.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>

CampoLectura::CampoLectura(TfFormBase& form, QLineEdit& edit, const QString& mascara)
    : QObject(&form), m_form(form), m_edit(edit), m_limpia{&edit}, m_foco(&edit)
{
    widgets::setRegularMask(edit, mascara);
    // Enter and the arrows are the field's own.
    edit.setProperty(ManejaTeclado::OwnKeyHandlerProperty, true);
    edit.installEventFilter(this);
}

void CampoLectura::setVentanaError(VentanaError ventana, QAbstractButton* mostrar)
{
    m_ventana = std::move(ventana);
    m_mostrar = mostrar;
    // m_mostrar is null both when no box was given and when the box has been destroyed. This flag
    // tells them apart: the window shows unasked only in the first case.
    m_conCasilla = mostrar != nullptr;
}

void CampoLectura::setLimpia(const QList<QLineEdit*>& edits)
{
    m_limpia.clear();
    for (QLineEdit* edit : edits)
        m_limpia.append(edit);
}

bool CampoLectura::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_edit || event->type() != QEvent::KeyPress)
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    // The keypad modifier is not in this mask, so the keypad's Enter is handled like the main one.
    if (key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Never to the dialog, which would press its default button.
        Lee();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_form.SeleccionaSiguiente(&m_edit, key.key() == Qt::Key_Down, true);
        return true;
    default:
        return false;
    }
}

void CampoLectura::Lee()
{
    if (!m_lectura)
        return;
    if (m_avanzaAntes)
        m_form.SeleccionaSiguiente(&m_edit, true, true);
    std::optional<int> codigo;
    // Stays true unless the reading returns, so a failure is not mistaken for the empty result
    // that ends Lee early.
    bool fallo = true;
    TfFormBase::EjecutaComando([&] {
        codigo = m_lectura();
        fallo = false;
    });
    if (!fallo && !codigo)
        return;
    // fallo is tested first because codigo is empty after a failure and must not be dereferenced.
    if (fallo || *codigo != 0) {
        if (m_sonidos)
            ReproduceSonidoError();
        // A failure was shown by the command helper already.
        if (!fallo && m_ventana && (!m_conCasilla || (m_mostrar && m_mostrar->isChecked())))
            TfFormBase::EjecutaComando([&] { m_ventana(*codigo); });
    } else {
        if (m_sonidos)
            ReproduceSonidoOk();
        if (m_trasExito)
            TfFormBase::EjecutaComando(m_trasExito);
    }
    for (const QPointer<QLineEdit>& edit : m_limpia)
        if (edit)
            edit->clear();
    if (m_foco && m_foco->isEnabled())
        m_foco->setFocus(Qt::OtherFocusReason);
}
