/*
 * Builds the code row of the standing pickups form and turns keys, focus changes and button
 * presses into calls on the functions of Contexto. The edit's text is compared with the window's
 * strContenido, which holds the last code accepted or shown, so only a changed code closes the
 * row. Loading, searching and closing are left to the owner, which calls MuestraCodigo after a
 * load. Crea has to run once after construction, because the buttons do nothing until it registers
 * them.
 */
#include "pickups/standing/PanelCodigoRecFija.h"

#include "data/ManejaTeclado.h"
#include "base/gorbTextos.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/standing/RecFijaMostrada.h"
#include "platform/widgets/RegularMask.h"
#include "platform/widgets/TextEdit.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;

PanelCodigoRecFija::PanelCodigoRecFija(TfFormBase& ventana, RecFijaMostrada& recfija, Contexto contexto, QWidget* padre)
    : QWidget(padre), m_ventana(ventana), m_recfija(recfija), m_contexto(std::move(contexto))
{
    setObjectName(QString::fromUtf16(Nombre));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    auto* etiqueta = new QLabel(u"Código"_s, this);
    etiqueta->setObjectName(u"lbCod"_s);
    fila->addWidget(etiqueta);
    meCod = new widgets::TextEdit(this);
    meCod->setObjectName(QString::fromUtf16(Codigo));
    widgets::setRegularMask(*meCod, u"[0-9]{0, 10}"_s);
    // As wide as fourteen zeros in the edit's font, so ten digits fit with room to spare.
    meCod->setFixedWidth(meCod->fontMetrics().horizontalAdvance(QString(14, u'0')));
    meCod->setProperty(ManejaTeclado::OwnKeyHandlerProperty, true);
    meCod->installEventFilter(this);
    // Starting an edit disables the panel. An exit that arrives then must neither pad the code nor
    // close the row being edited.
    connect(meCod, &widgets::TextEdit::exited, this, [this] {
        if (meCod->isEnabled())
            TfFormBase::EjecutaComando([this] { meCodExit(); });
    });
    fila->addWidget(meCod);
    const auto boton = [&](const char16_t* nombre, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromUtf16(nombre));
        b->setToolTip(caption);
        fila->addWidget(b);
        return b;
    };
    bBuscarRecFija = boton(Buscar, u"Buscar recogida fija"_s);
    bRefrescarTodo = boton(RefrescarTodo, u"Refrescar todo"_s);
    fila->addStretch();
}

void PanelCodigoRecFija::Crea(ComandosFormulario& comandos)
{
    comandos.registra(bBuscarRecFija, [this] {
        if (m_contexto.busca)
            m_contexto.busca();
    });
    comandos.registra(bRefrescarTodo, [this] { RefrescaTodo(); });
    connect(&m_recfija, &RecFijaMostrada::edicionCambiada, this, [this] { sigueEdicion(); });
    // The signal reports later changes only, so the starting state is applied here.
    sigueEdicion();
}

void PanelCodigoRecFija::sigueEdicion()
{
    // The commands follow their buttons' own state, not the panel's.
    const bool navegando = !m_recfija.Editando();
    setEnabled(navegando);
    bBuscarRecFija->setEnabled(navegando);
    bRefrescarTodo->setEnabled(navegando);
}

QString PanelCodigoRecFija::CodigoEscrito() const
{
    return meCod->text().trimmed();
}

void PanelCodigoRecFija::MuestraCodigo()
{
    meCod->setText(m_recfija.Cargado() ? m_recfija.Clave() : QString());
    m_ventana.setStrContenido(meCod->text());
}

// Pads first and compares afterwards: "123" becomes "0000000123", and if strContenido already
// holds that, the row stays open. The new code is stored before cierra runs, so a second exit with
// the same text does nothing more.
void PanelCodigoRecFija::meCodExit()
{
    meCod->setText(RellenaIzquierda(CodigoEscrito(), u"0"_s, 10));
    if (meCod->text() != m_ventana.strContenido()) {
        m_ventana.setStrContenido(meCod->text());
        if (m_contexto.cierra)
            m_contexto.cierra();
    }
}

void PanelCodigoRecFija::RefrescaTodo()
{
    if (m_contexto.carga)
        m_contexto.carga(CodigoEscrito());
    meCod->setFocus();
}

bool PanelCodigoRecFija::meCodKeyDown(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Runs before the load, so carga receives the padded code and not the digits as typed.
        meCodExit();
        if (m_contexto.carga)
            m_contexto.carga(CodigoEscrito());
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_ventana.SeleccionaSiguiente(meCod, key.key() == Qt::Key_Down, true);
        return true;
    case Qt::Key_F3:
        if (m_contexto.busca)
            m_contexto.busca();
        return true;
    default:
        return false;
    }
}

bool PanelCodigoRecFija::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != meCod || event->type() != QEvent::KeyPress)
        return false;
    bool consumida = false;
    // The captures by reference need the command to run before this function returns. consumida
    // stays false unless meCodKeyDown takes the key, and the edit then handles it as usual.
    TfFormBase::EjecutaComando([&] { consumida = meCodKeyDown(*static_cast<QKeyEvent*>(event)); });
    return consumida;
}
