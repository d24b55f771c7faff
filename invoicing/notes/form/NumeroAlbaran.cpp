/*
 * Runs the two number boxes through an event filter installed on both. Taking the focus stores the
 * box's text, leaving it pads the text and reports a change through cierraAlbaran, and key presses
 * go to tecla, which moves on, copies, pastes or calls intro. NumeroMostrado renews the stored
 * text when the form itself writes to the boxes.
 */
#include "invoicing/notes/form/NumeroAlbaran.h"

#include "base/gorbTextos.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/routines/appAlbaranes.h"
#include "platform/widgets/RegularMask.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace facturacion {

NumeroAlbaran::NumeroAlbaran(Contexto contexto, QObject* padre) : QObject(padre), m_c(std::move(contexto))
{
    widgets::setRegularMask(m_c.numero, QString::fromUtf16(MascaraNumero));
    widgets::setRegularMask(m_c.subalbaran, QString::fromUtf16(MascaraSubalbaran));
    m_c.numero.installEventFilter(this);
    m_c.subalbaran.installEventFilter(this);
}

bool NumeroAlbaran::eventFilter(QObject* objeto, QEvent* evento)
{
    const bool esNumero = objeto == &m_c.numero;
    if (!esNumero && objeto != &m_c.subalbaran)
        return QObject::eventFilter(objeto, evento);
    QLineEdit& caja = esNumero ? m_c.numero : m_c.subalbaran;
    switch (evento->type()) {
    case QEvent::FocusIn:
        m_contenido = caja.text();
        m_entrada = &caja;
        break;
    case QEvent::FocusOut:
        // Cleared before sale, so a NumeroMostrado called from within cierraAlbaran no longer
        // touches m_contenido.
        m_entrada = nullptr;
        sale(caja, esNumero ? AlbaranMostrado::AnchoNumero : AlbaranMostrado::AnchoSubalbaran);
        break;
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(evento);
        return tecla(caja, k->key(), k->modifiers());
    }
    case QEvent::KeyRelease:
        // Tested on release, when the typed digit is already in the box; the cursor's position
        // decides, not which key it was.
        if (esNumero && m_c.numero.cursorPosition() == AlbaranMostrado::AnchoNumero && m_c.navega)
            m_c.navega(true);
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

bool NumeroAlbaran::tecla(QLineEdit& caja, int key, Qt::KeyboardModifiers modificadores)
{
    if (modificadores == Qt::ControlModifier && key == Qt::Key_C) {
        CopiaAlbaranPortapapeles(m_c.numero, m_c.subalbaran);
        return true;
    }
    if (modificadores == Qt::ControlModifier && key == Qt::Key_V) {
        PegaAlbaranPortapapeles(m_c.numero, m_c.subalbaran);
        return true;
    }
    // The keypad flag is let through because the keypad's Enter carries it. With other modifiers
    // the key goes on to the box.
    if (modificadores & ~Qt::KeypadModifier)
        return false;
    const bool esNumero = &caja == &m_c.numero;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (esNumero)
            m_c.navega(true);
        else
            intro();
        return true;
    case Qt::Key_Down:
        m_c.navega(true);
        return true;
    case Qt::Key_Up:
        m_c.navega(false);
        return true;
    default:
        return false;
    }
}

void NumeroAlbaran::sale(QLineEdit& caja, int ancho)
{
    const QString texto = caja.text().trimmed();
    // An empty box stays empty instead of turning into zeros. With a width of 3, "1" becomes
    // "001", so retyping "1" over "001" counts as no change and the note stays open.
    const QString relleno = texto.isEmpty() ? QString() : RellenaIzquierda(texto, u"0"_s, ancho);
    caja.setText(relleno);
    if (relleno != m_contenido && m_c.cierraAlbaran)
        m_c.cierraAlbaran();
}

void NumeroAlbaran::intro()
{
    // Leaving the sub-number pads it first.
    m_c.numero.setFocus();
    // Both texts are read after the focus has moved, so a sub-number typed as "2" is passed as
    // "002".
    if (!m_c.numero.text().isEmpty()) {
        m_c.muestraAlbaran(m_c.numero.text().trimmed(), m_c.subalbaran.text().trimmed());
        return;
    }
    // Without a number a new note is started, and its sub-number, "001" if none was typed, decides
    // through EsLocal whether it is local.
    if (m_c.subalbaran.text().isEmpty())
        m_c.subalbaran.setText(u"001"_s);
    m_c.nuevoAlbaran(AlbaranMostrado::EsLocal(m_c.subalbaran.text()));
}

void NumeroAlbaran::NumeroMostrado()
{
    if (m_entrada)
        m_contenido = m_entrada->text();
}

} // namespace facturacion
