/*
 * Keeps one entry per object name and sends clicks, triggers and calls by name through pulsa,
 * which checks that the command is available before running it. An entry may also list window
 * classes the command needs; a missing one disables the button when the need is declared and each
 * time something enables it again. This class only ever disables buttons, and enabling them stays
 * with the window's own rules. A button must be registered before reemplaza or abreVentana names
 * it.
 */
#include "framework/forms/ComandosFormulario.h"

#include "framework/forms/TfFormBase.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>

#include <algorithm>

ComandosFormulario::ComandosFormulario(QObject* parent) : QObject(parent) {}

void ComandosFormulario::registra(QAbstractButton* boton, std::function<void()> comando)
{
    Q_ASSERT(boton && !boton->objectName().isEmpty());
    const QString nombre = boton->objectName();
    m_comandos.insert(nombre, {boton, std::move(comando), {}, {}});
    // The connection holds the name and not the command, so a command put in later by reemplaza
    // runs without connecting again.
    connect(boton, &QAbstractButton::clicked, this, [this, nombre] { pulsa(nombre); });
}

void ComandosFormulario::registra(QAction* accion, std::function<void()> comando)
{
    Q_ASSERT(accion && !accion->objectName().isEmpty());
    const QString nombre = accion->objectName();
    m_comandos.insert(nombre, {accion, std::move(comando), {}, {}});
    connect(accion, &QAction::triggered, this, [this, nombre] { pulsa(nombre); });
}

void ComandosFormulario::reemplaza(const QString& nombre, std::function<void()> comando)
{
    auto it = m_comandos.find(nombre);
    Q_ASSERT(it != m_comandos.end());
    // Only the command changes; the windows already declared for the button still apply.
    if (it != m_comandos.end())
        it->comando = std::move(comando);
}

void ComandosFormulario::abreVentana(const QString& nombre, const QString& ventana, std::function<bool()> necesaria)
{
    auto it = m_comandos.find(nombre);
    Q_ASSERT(it != m_comandos.end() && it->boton);
    // Declaring the same window twice changes nothing, and the first condition stands.
    if (it == m_comandos.end() || !it->boton || it->ventanas.contains(ventana))
        return;
    // The enabling is watched from the first window on; a second hook would only repeat the check.
    const bool primera = it->ventanas.isEmpty();
    it->ventanas.append(ventana);
    // The two lists run in parallel: the condition at index i belongs to the window at index i.
    it->necesarias.append(std::move(necesaria));
    if (primera) {
        // Every later enabling passes the same check.
        if (auto* accion = qobject_cast<QAction*>(it->boton.data()))
            connect(accion, &QAction::enabledChanged, this, [this, nombre](bool habilitado) {
                if (habilitado)
                    aplicaVentanas(nombre);
            });
        else
            it->boton->installEventFilter(this);
    }
    aplicaVentanas(nombre);
}

bool ComandosFormulario::ventanasRegistradas(const QString& nombre) const
{
    const auto it = m_comandos.constFind(nombre);
    // An unknown name lacks no window, yet disponible still refuses it because it has no entry.
    if (it == m_comandos.cend())
        return true;
    const RegistroVentanas& registro = RegistroVentanas::global();
    for (qsizetype i = 0; i < it->ventanas.size(); ++i) {
        const std::function<bool()>& necesaria = it->necesarias[i];
        // With one window registered and another missing, the command is blocked only if the
        // missing one has no condition or its condition is true now.
        if (!registro.estaRegistrada(it->ventanas[i]) && (!necesaria || necesaria()))
            return false;
    }
    return true;
}

void ComandosFormulario::aplicaVentanas(const QString& nombre)
{
    if (ventanasRegistradas(nombre))
        return;
    // The entry's pointer becomes null when the button is destroyed; both casts then fail and
    // nothing is done.
    QObject* boton = m_comandos.value(nombre).boton;
    if (auto* accion = qobject_cast<QAction*>(boton))
        accion->setEnabled(false);
    else if (auto* widget = qobject_cast<QWidget*>(boton))
        widget->setEnabled(false);
}

bool ComandosFormulario::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // WA_ForceDisabled marks a widget disabled by itself and not through its parent. Disabling
        // the button below sends another EnabledChange, which stops at this test instead of going
        // round again.
        if (widget && !widget->testAttribute(Qt::WA_ForceDisabled) && !widget->objectName().isEmpty())
            aplicaVentanas(widget->objectName());
    }
    return QObject::eventFilter(watched, event);
}

bool ComandosFormulario::visibleYHabilitado(const QObject* boton)
{
    if (const auto* accion = qobject_cast<const QAction*>(boton))
        return accion->isVisible() && accion->isEnabled();
    // isHidden and the attribute are used because isVisible and isEnabled also depend on the
    // parents: a button on a tab not being shown would otherwise count as unavailable.
    if (const auto* widget = qobject_cast<const QWidget*>(boton))
        return !widget->isHidden() && !widget->testAttribute(Qt::WA_ForceDisabled);
    return false;
}

bool ComandosFormulario::disponible(const QString& nombre) const
{
    const auto it = m_comandos.constFind(nombre);
    return it != m_comandos.cend() && it->boton && it->comando && visibleYHabilitado(it->boton) && ventanasRegistradas(nombre);
}

bool ComandosFormulario::pulsa(const QString& nombre)
{
    if (!disponible(nombre)) {
        // The shown data may have come to need a missing window since the button was enabled.
        if (m_comandos.contains(nombre))
            aplicaVentanas(nombre);
        return false;
    }
    // A copy: the command may replace itself or close the window.
    const std::function<void()> comando = m_comandos.value(nombre).comando;
    TfFormBase::EjecutaComando(comando);
    // True says that the command was run, not that it succeeded.
    return true;
}

bool ComandosFormulario::PreparaComando(QWidget* foco, const dataset::MemTable& tabla)
{
    // A missing, disabled or unfocusable widget leaves the focus where it is, and the table check
    // still decides the result.
    if (foco && foco->isEnabled() && foco->focusPolicy() != Qt::NoFocus)
        foco->setFocus(Qt::OtherFocusReason);
    return tabla.isActive() && !tabla.isEmpty();
}
