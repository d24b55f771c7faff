/*
 * Turns key presses on a grid into presses of the form's buttons. One filter object serves the
 * grid and its inner widgets: it looks the key up in a key-to-button table and passes the button's
 * name to the form's ComandosFormulario.
 */
#include "pickups/form/TeclasRejillaRecogida.h"

#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RejillasFormulario.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

namespace recogidas {

namespace {

class FiltroTeclas : public QObject {
public:
    FiltroTeclas(QObject* padre, ComandosFormulario& comandos, QHash<int, QString> botones)
        : QObject(padre), m_comandos(comandos), m_botones(std::move(botones))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* tecla = static_cast<QKeyEvent*>(event);
        // A plus that TeclaNuevo does not accept goes on to the grid as an ordinary key, even when
        // the table has an entry for it.
        if (tecla->key() == Qt::Key_Plus && !RejillasFormulario::TeclaNuevo(*tecla))
            return false;
        const auto i = m_botones.constFind(tecla->key());
        if (i == m_botones.constEnd())
            return false;
        m_comandos.pulsa(*i);
        // A key found in the table stops here whatever pulsa did, so the grid does not handle it
        // as well.
        return true;
    }

private:
    ComandosFormulario& m_comandos;
    QHash<int, QString> m_botones;
};

} // namespace

void TeclasRejillaRecogida(QWidget& rejilla, ComandosFormulario& comandos, const QHash<int, QString>& botones)
{
    // The grid owns the filter, which therefore lives as long as the grid; comandos is held by
    // reference and must last as long.
    auto* filtro = new FiltroTeclas(&rejilla, comandos, botones);
    rejilla.installEventFilter(filtro);
    // Widgets created inside the grid after this call get no filter, so the grid has to be
    // complete first.
    for (QWidget* w : rejilla.findChildren<QWidget*>())
        w->installEventFilter(filtro);
}

} // namespace recogidas
