/*
 * Lays out and paints a row of panels from a list of widths, in which a negative width means the
 * space the others leave. Painting, clicks and the placing of the child progress bar take their
 * rectangles from those widths, so a change of width has to move the progress bar and ask for a
 * repaint. Base panels have fixed drawing code; an added panel shows its text or runs the painter
 * stored under its index.
 */
#include "framework/forms/FormStatusBar.h"

#include "base/appGlobales.h"
#include "base/gorbvisual.h"
#include "platform/core/Translator.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QToolTip>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr core::ResString rsHintServidor{"Servidor: %s, BD: %s"};
constexpr core::ResString rsHintMultidelegacion{"Cambio multidelegación (Ctrl + D)"};

// Format's %s placeholders in order.
QString formatS(QString pattern, const QStringList& args)
{
    // Each argument takes the first %s left, so a pattern with fewer placeholders ignores the
    // remaining arguments and one with more keeps its last ones unfilled.
    for (const QString& a : args) {
        const qsizetype at = pattern.indexOf(u"%s"_s);
        if (at < 0)
            break;
        pattern.replace(at, 2, a);
    }
    return pattern;
}

} // namespace

FormStatusBar::FormStatusBar(QWidget* parent, const QList<QIcon>* images)
    : QWidget(parent), m_images(images), m_widths{20, -1, 20, 80}, m_texts(4), m_progress(new QProgressBar(this))
{
    setObjectName(u"sbBase"_s);
    setFixedHeight(20);
    // Without tracking, Qt sends move events only while a button is held, and the hints would not
    // follow the pointer.
    setMouseTracking(true);
    m_progress->setObjectName(u"pgbBase"_s);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    placeProgressBar();
}

int FormStatusBar::addPanel(int width, const QString& text)
{
    m_widths.append(width);
    m_texts.append(text);
    placeProgressBar();
    update();
    return int(m_widths.size()) - 1;
}

int FormStatusBar::widthFor(const QString& teclas) const
{
    QFont small = font();
    small.setPointSize(7);
    // Icon space of 20, the text in the size paintEvent uses and 6 spare, plus the fixed panels:
    // with the four base panels and a text 100 wide, 126 + 120 = 246.
    int total = 20 + QFontMetrics(small).horizontalAdvance(teclas) + 6;
    for (int w : m_widths)
        if (w >= 0)
            total += w;
    return total;
}

void FormStatusBar::setPanelWidth(int panel, int width)
{
    // The base panels keep their widths; an index outside the added ones is ignored.
    if (panel <= PanelProgreso || panel >= m_widths.size())
        return;
    m_widths[panel] = width;
    placeProgressBar();
    update();
}

void FormStatusBar::setPanelText(int panel, const QString& text)
{
    if (panel >= 0 && panel < m_texts.size()) {
        m_texts[panel] = text;
        update();
    }
}

void FormStatusBar::setPanelPainter(int panel, PanelPainter painter)
{
    m_painters.insert(panel, std::move(painter));
    update();
}

int FormStatusBar::panelWidth(int panel) const
{
    if (panel < 0 || panel >= m_widths.size())
        return 0;
    if (m_widths[panel] >= 0)
        return m_widths[panel];
    // The filling panel takes the rest: in a bar 500 wide with the base panels alone, 500 - (20 +
    // 20 + 80) = 380. The floor of 1 keeps the width positive when the fixed panels need more than
    // the bar has.
    int fixed = 0;
    for (int w : m_widths)
        if (w >= 0)
            fixed += w;
    return std::max(1, width() - fixed);
}

QRect FormStatusBar::panelRect(int panel) const
{
    int x = 0;
    for (int i = 0; i < panel; ++i)
        x += panelWidth(i);
    return QRect(x, 0, panelWidth(panel), height());
}

void FormStatusBar::setTeclas(const QString& teclas)
{
    m_teclas = teclas;
    // Drops the hint of the previous key help; the next mouse move sets the current one.
    setToolTip({});
    update();
}

std::optional<QString> FormStatusBar::hintAt(int x) const
{
    const int w0 = panelWidth(PanelMenu);
    const int wt = m_widthPanelTeclas;
    const int w2 = panelWidth(PanelBaseDatos);
    // The bounds are inclusive and tested in order, so a shared edge goes to the left panel: with
    // widths 20, 380 and 20, x = 400 gives the key help and 401 the server hint.
    if (x >= w0 && x <= w0 + wt)
        return m_teclas;
    if (x >= w0 + wt && x <= w0 + wt + w2)
        return formatS(rsHintServidor.text(), {SesionActiva.ServidorBaseDatos, SesionActiva.BaseDatosActiva});
    // Only a bar with exactly three added panels has this hint, from the left edge of the last one
    // on.
    if (panelCount() == 7 && x >= w0 + wt + w2 + panelWidth(3) + panelWidth(4) + panelWidth(5))
        return rsHintMultidelegacion.text();
    return std::nullopt;
}

void FormStatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const LookAndFeel& look = lookAndFeel();
    const bool fill = !look.native && look.kind != LookAndFeelKind::Office11;
    p.fillRect(rect(), palette().window());
    auto icon = [this](int index) { return m_images && index < m_images->size() ? m_images->at(index) : QIcon(); };
    for (int i = 0; i < panelCount(); ++i) {
        const QRect r = panelRect(i);
        if (fill && i <= PanelBaseDatos)
            p.fillRect(r, ColorFondoFormulario());
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(r.topRight(), r.bottomRight());
        switch (i) {
        case PanelMenu: icon(0).paint(&p, QRect(r.left() + 2, r.top() + 2, 16, 16)); break;
        case PanelTeclas: {
            icon(1).paint(&p, QRect(r.left() + 2, r.top() + 2, 16, 16));
            QFont font = p.font();
            // The smaller font stays on the painter, so the plain texts of the panels after this
            // one are drawn in it too.
            font.setPointSize(7);
            p.setFont(font);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(r.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_teclas);
            m_widthPanelTeclas = r.width();
            break;
        }
        case PanelBaseDatos:
            icon(SesionActiva.BaseDatosActiva == u"ACTUAL"_s ? 6 : 7).paint(&p, QRect(r.left() + 2, r.top() + 2, 16, 16));
            break;
        case PanelProgreso: break;
        default:
            if (const PanelPainter painter = m_painters.value(i)) {
                // A custom painter may change pen, font or clipping; save and restore keep that
                // from reaching the later panels.
                p.save();
                painter(p, r, m_texts.value(i));
                p.restore();
                break;
            }
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(r.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_texts.value(i));
            break;
        }
    }
}

void FormStatusBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_widthPanelTeclas = panelWidth(PanelTeclas);
    placeProgressBar();
}

void FormStatusBar::placeProgressBar()
{
    m_progress->setGeometry(panelRect(PanelProgreso).adjusted(1, 2, -1, -2));
}

void FormStatusBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && panelRect(PanelMenu).contains(event->position().toPoint())) {
        Q_EMIT menuPanelClicked(event->globalPosition().toPoint());
        return;
    }
    for (int i = PanelProgreso + 1; event->button() == Qt::LeftButton && i < panelCount(); ++i) {
        if (panelRect(i).contains(event->position().toPoint())) {
            Q_EMIT panelClicked(i);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void FormStatusBar::mouseMoveEvent(QMouseEvent* event)
{
    const auto hint = hintAt(event->position().toPoint().x());
    setToolTip(hint.value_or(QString()));
    // An empty key help counts as a hint without text and hides the tooltip, as no hint does.
    if (hint && !hint->isEmpty())
        QToolTip::showText(event->globalPosition().toPoint(), *hint, this);
    else
        QToolTip::hideText();
    QWidget::mouseMoveEvent(event);
}
