/*
 * Builds a session's status-bar panels and paints them with a small picture and 7-point text. Crea
 * makes each missing panel through crea, which sizes it, remembers its designed width and installs
 * pinta as its painter. The indexes returned by the bar are the shared state: -1 means not made,
 * and both setTextoAgencia and the click handler check them first. SesionActiva supplies the texts
 * and the right to change branch, so it must be filled before Crea runs.
 */
#include "session/PanelesEstado.h"

#include "base/appGlobales.h"
#include "base/gorbvisual.h"
#include "framework/forms/FormStatusBar.h"
#include "platform/dataset/MemTable.h"
#include "service/LoginCodes.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// The main image list's pictures the panels draw: 0 the login, 6 the branch.
QIcon imagenPrincipal(int indice)
{
    return QApplication::style()->standardIcon(indice == 0 ? QStyle::SP_DirHomeIcon : QStyle::SP_DriveNetIcon);
}

QFont fuentePanel(QFont font)
{
    font.setPointSize(7);
    return font;
}

// At least the designed width, and as wide as the picture and the whole text need.
int anchoPanel(int ancho, const QString& texto)
{
    if (texto.isEmpty())
        return ancho;
    // 20 is where pinta starts the text, after the 16-pixel picture, and 6 is spare room on the
    // right. With a designed width of 200, a 190-pixel text gives 216, while a 150-pixel one gives
    // 176 and so stays at 200.
    return std::max(ancho, 20 + QFontMetrics(fuentePanel(QApplication::font())).horizontalAdvance(texto) + 6);
}

void pinta(QPainter& p, const QRect& r, const QString& texto, int imagen)
{
    const LookAndFeel& look = lookAndFeel();
    if (!look.native && look.kind != LookAndFeelKind::Office11)
        p.fillRect(r.adjusted(0, 0, -1, 0), QApplication::palette().button());
    imagenPrincipal(imagen).paint(&p, QRect(r.left() + 2, r.top() + (r.height() - 16) / 2, 16, 16));
    p.setFont(fuentePanel(p.font()));
    p.setPen(QApplication::palette().color(QPalette::WindowText));
    p.drawText(r.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, texto);
}

} // namespace

PanelesEstado::PanelesEstado(FormStatusBar& barra) : m_barra(barra)
{
    // The index is still -1 until the change panel exists, so the test for panel >= 0 keeps a
    // reported -1 from matching it.
    QObject::connect(&m_barra, &FormStatusBar::panelClicked, &m_barra, [this](int panel) {
        if (panel >= 0 && panel == m_cambioAgencia && m_alCambiarAgencia)
            m_alCambiarAgencia();
    });
}

QString PanelesEstado::TextoSesion()
{
    switch (SesionActiva.TipoLogin) {
    case LoginKind::Branch: return u"["_s + SesionActiva.CodUsuario + u"] "_s + SesionActiva.NomUsuario;
    case LoginKind::Customer: return u"["_s + SesionActiva.CodCliente + u"] "_s + SesionActiva.NomCliente;
    default: return u"["_s + SesionActiva.CodDepartamento + u"] "_s + SesionActiva.NomDepartamento;
    }
}

bool PanelesEstado::PermiteCambioAgencia()
{
    return SesionActiva.TipoLogin == LoginKind::Branch && SesionActiva.MultiDelegacion
        && (SesionActiva.TipoUsuarioLogin == contract::UserType::Branch
            || SesionActiva.TipoUsuarioLogin == contract::UserType::RegionalAdmin
            || SesionActiva.TipoUsuarioLogin == contract::UserType::Admin);
}

int PanelesEstado::crea(int ancho, const QString& texto, int imagen)
{
    const int panel = m_barra.addPanel(anchoPanel(ancho, texto), texto);
    // Keeps the designed width, not the computed one, so that a shorter text set later can narrow
    // the panel again.
    m_anchos.insert(panel, ancho);
    m_barra.setPanelPainter(panel, [imagen](QPainter& p, const QRect& r, const QString& t) { pinta(p, r, t, imagen); });
    return panel;
}

void PanelesEstado::Crea(const dataset::MemTable& agencias, std::function<void()> cambiaAgencia)
{
    if (m_sesion < 0)
        m_sesion = crea(200, TextoSesion(), 0);
    if (m_agencia < 0) {
        // The lookup may stand on another branch or be closed; the panel then shows the code in
        // brackets with no name after it.
        const bool actual = agencias.isActive() && !agencias.isEmpty() && agencias.hasField(u"V_NOM"_s)
                         && agencias.value(u"V_COD"_s).toString() == SesionActiva.CodAgencia;
        m_agencia = crea(200, u"["_s + SesionActiva.CodAgencia + u"] "_s + (actual ? agencias.value(u"V_NOM"_s).toString() : QString()), 6);
    }
    if (m_cambioAgencia < 0 && PermiteCambioAgencia())
        m_cambioAgencia = crea(20, QString(), 6);
    // Replaced on every call, even when the panels already exist, so the latest callback is the
    // one a click runs.
    m_alCambiarAgencia = std::move(cambiaAgencia);
}

void PanelesEstado::setTextoAgencia(const QString& texto)
{
    if (m_agencia >= 0) {
        m_barra.setPanelWidth(m_agencia, anchoPanel(m_anchos.value(m_agencia), texto));
        m_barra.setPanelText(m_agencia, texto);
    }
}
