#include "framework/forms/ComandosFormulario.h"

#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"

#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>

ComandosFormulario::ComandosFormulario(QObject* parent) : QObject(parent) {}

void ComandosFormulario::registra(QAbstractButton* boton, std::function<void()> comando)
{
    Q_ASSERT(boton && !boton->objectName().isEmpty());
    const QString nombre = boton->objectName();
    m_comandos.insert(nombre, {boton, std::move(comando)});
    connect(boton, &QAbstractButton::clicked, this, [this, nombre] { pulsa(nombre); });
}

void ComandosFormulario::registra(QAction* accion, std::function<void()> comando)
{
    Q_ASSERT(accion && !accion->objectName().isEmpty());
    const QString nombre = accion->objectName();
    m_comandos.insert(nombre, {accion, std::move(comando)});
    connect(accion, &QAction::triggered, this, [this, nombre] { pulsa(nombre); });
}

void ComandosFormulario::reemplaza(const QString& nombre, std::function<void()> comando)
{
    auto it = m_comandos.find(nombre);
    Q_ASSERT(it != m_comandos.end());
    if (it != m_comandos.end())
        it->comando = std::move(comando);
}

bool ComandosFormulario::visibleYHabilitado(const QObject* boton)
{
    if (const auto* accion = qobject_cast<const QAction*>(boton))
        return accion->isVisible() && accion->isEnabled();
    if (const auto* widget = qobject_cast<const QWidget*>(boton))
        return !widget->isHidden() && !widget->testAttribute(Qt::WA_ForceDisabled);
    return false;
}

bool ComandosFormulario::disponible(const QString& nombre) const
{
    const auto it = m_comandos.constFind(nombre);
    return it != m_comandos.cend() && it->boton && it->comando && visibleYHabilitado(it->boton);
}

bool ComandosFormulario::pulsa(const QString& nombre)
{
    if (!disponible(nombre))
        return false;
    // A copy: the command may replace itself or close the window.
    const std::function<void()> comando = m_comandos.value(nombre).comando;
    TfFormBase::EjecutaComando(comando);
    return true;
}

bool ComandosFormulario::PreparaComando(QWidget* foco, const dataset::MemTable& tabla)
{
    if (foco && foco->isEnabled() && foco->focusPolicy() != Qt::NoFocus)
        foco->setFocus(Qt::OtherFocusReason);
    return tabla.isActive() && !tabla.isEmpty();
}
