/*
 * Shows hints for zones of a panel, even over disabled controls, by following the pointer through
 * an event filter on the panel. Each move finds the zone under the pointer, refreshes its text and
 * sets the hiding pause; later tool tip events reuse that text. PistaAgencia separately builds a
 * telephone and fax hint for a list of controls. The pause is one value shared by every panel and
 * by PistaAgencia.
 */
#include "framework/forms/PistasPanel.h"

#include "platform/dataset/MemTable.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QWidget>

namespace {

int pausaOcultar = PistasPanel::PausaCorta;

} // namespace

int PistasPanel::PausaOcultar()
{
    return pausaOcultar;
}

void PistasPanel::setPausaOcultar(int ms)
{
    pausaOcultar = ms;
}

QString PistasPanel::TextoMostrado(const QString& pista)
{
    QString texto = pista;
    texto.replace(QChar(13), QChar(u'\n'));
    return texto;
}

QString PistasPanel::PistaAgencia(const dataset::MemTable& agencias, const QString& codigo, const QList<QWidget*>& controles)
{
    QString pista;
    std::optional<int> fila;
    // With the table closed or the code not found, the hint stays empty, which clears the
    // controls' tool tips and restores the short pause.
    if (agencias.isActive())
        fila = agencias.find(QStringLiteral("V_COD"), {core::Variant(codigo)});
    if (fila) {
        const auto valor = [&](const QString& c) {
            // The row found counts from 1 and valueAt from 0, so row 1 is read at index 0. A
            // missing field gives an empty text.
            return agencias.hasField(c) ? agencias.valueAt(*fila - 1, agencias.fieldIndex(c)).toString() : QString();
        };
        pista = QStringLiteral("Tlf. ") + valor(QStringLiteral("V_TLF")) + QChar(13) + QStringLiteral("Fax ") + valor(QStringLiteral("V_FAX"));
    }
    // Hints off: the controls show none.
    setPausaOcultar(fila ? PausaLarga : PausaCorta);
    const QString mostrado = TextoMostrado(pista);
    for (QWidget* w : controles)
        w->setToolTip(mostrado);
    // The result keeps the carriage return between its two parts; just the text given to the
    // controls has a line feed there.
    return pista;
}

PistasPanel::PistasPanel(QWidget* panel, QList<Zona> zonas) : QObject(panel), m_panel(panel), m_zonas(std::move(zonas))
{
    // A move without a button stops at the first widget that does not track the pointer; a
    // disabled one that tracks it passes the move on to its parent.
    panel->setMouseTracking(true);
    // Reaches the children that exist now, so the panel should be filled before this object is
    // created.
    for (QWidget* w : panel->findChildren<QWidget*>())
        w->setMouseTracking(true);
    panel->installEventFilter(this);
}

int PistasPanel::ZonaEn(const QPoint& punto) const
{
    for (int i = 0; i < m_zonas.size(); ++i) {
        const Zona& z = m_zonas.at(i);
        if (!z.izquierda || !z.derecha || !z.vertical)
            continue;
        const int izquierda = z.izquierda->mapTo(m_panel, QPoint(0, 0)).x();
        const int derecha = z.derecha->mapTo(m_panel, QPoint(0, 0)).x() + z.derecha->width();
        const int arriba = z.vertical->mapTo(m_panel, QPoint(0, 0)).y();
        const int abajo = arriba + z.vertical->height();
        // The edges themselves are outside: with the left control at x 10 and the right one at
        // 100, 50 wide, x counts from 11 to 149. The zone's condition is asked last, and none
        // means always active. When zones overlap, the first in the list wins.
        if (punto.x() > izquierda && punto.x() < derecha && punto.y() > arriba && punto.y() < abajo && (!z.activa || z.activa()))
            return i;
    }
    return -1;
}

void PistasPanel::mueve(const QPoint& local, const QPoint& global)
{
    const int zona = ZonaEn(local);
    if (zona < 0) {
        const bool estaba = m_activa;
        m_activa = false;
        setPausaOcultar(PausaCorta);
        // Hides the tip only on leaving a zone, so moves elsewhere on the panel do not close a tip
        // shown by something else.
        if (estaba)
            QToolTip::hideText();
        return;
    }
    const Zona& z = m_zonas.at(zona);
    m_pista = z.texto ? z.texto() : QString();
    const QString mostrado = TextoMostrado(m_pista);
    // The targets are guarded pointers, so a control already destroyed is skipped.
    for (const QPointer<QWidget>& w : z.destinos)
        if (w)
            w->setToolTip(mostrado);
    m_activa = true;
    setPausaOcultar(PausaLarga);
    QToolTip::showText(global, mostrado, m_panel, QRect(), PausaLarga);
}

bool PistasPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_panel)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        // Also while the panel itself is disabled: its controls' hints are the ones wanted then.
        const auto* e = static_cast<QMouseEvent*>(event);
        // A drag is left to the panel's normal handling and does not change the hint.
        if (e->buttons() != Qt::NoButton)
            return false;
        mueve(e->position().toPoint(), e->globalPosition().toPoint());
        return true;
    }
    case QEvent::ToolTip: {
        // Hints off: the panel's own tool tip stays hidden.
        if (!m_activa) {
            QToolTip::hideText();
            return true;
        }
        const auto* e = static_cast<QHelpEvent*>(event);
        // Uses the shared pause, which PistaAgencia or another panel may have changed since the
        // last move here.
        QToolTip::showText(e->globalPos(), TextoMostrado(m_pista), m_panel, QRect(), pausaOcultar);
        return true;
    }
    default:
        return false;
    }
}
