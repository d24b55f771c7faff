/*
 * Keeps the application's look, colour scheme and main window, and applies the look to grids,
 * forms, title strips and found text; it also arranges and retranslates windows. The settings live
 * in statics behind getters and setters, and a setter only stores: open forms change when
 * something then recolours them, as AplicaEstiloVisual does. Work over the open windows starts
 * from forms(), which leaves out menus and other pop-ups. While a translation runs, Retraduciendo
 * is set and AplicaEstiloVisual does nothing. These routines handle widgets, so they belong to the
 * GUI thread.
 */
#include "base/gorbvisual.h"

#include "base/gorbTextos.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CardView.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridNavigator.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/WidgetTranslator.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QToolBar>

#include <cmath>
#include <utility>

namespace {

LookAndFeel& lookAndFeelStore()
{
    // Built on first use, so it is ready even for code that runs during static initialisation.
    static LookAndFeel value;
    return value;
}

Office11Scheme& schemeStore()
{
    static Office11Scheme scheme = Office11Scheme::Blue;
    return scheme;
}

QPointer<QWidget>& mainFormStore()
{
    // A QPointer becomes null when the form is destroyed, so mainForm() then returns null instead
    // of a dangling pointer.
    static QPointer<QWidget> form;
    return form;
}

// Sets the flag for the guard's life and puts back what it found, so that it stays set until the
// outermost translation ends, also when one fails.
auto retranslating()
{
    return qScopeGuard([previous = std::exchange(Retraduciendo, true)] { Retraduciendo = previous; });
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

// The windows of the application that are forms (not menus, tool tips or other pop-ups).
QList<QWidget*> forms()
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || qobject_cast<QMenu*>(w))
            continue;
        out.append(w);
    }
    return out;
}

// Accepts only known backgrounds: the button face, the form background of the scheme in force at
// the call, and three fixed colours. A control with another background keeps it. The constants are
// in blue-green-red order: 0x00EBC3A4 is red A4, green C3, blue EB.
bool recolourable(const QColor& c)
{
    const int bgr = widgets::bgrFromColor(c);
    return c.rgb() == buttonFace().rgb() || c.rgb() == office11Palette().formBackground.rgb() || bgr == 0x00EBC3A4
        || bgr == 0x00696969 || bgr == 0x00B5AEAA;
}

void recolour(QWidget* w, const QColor& color)
{
    if (!recolourable(w->palette().color(QPalette::Window)))
        return;
    // Starts from the widget's own palette so that its other colours stay.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    // A child widget does not paint its own background by default; without this the parent's would
    // show through.
    w->setAutoFillBackground(true);
}

} // namespace

const LookAndFeel& lookAndFeel()
{
    return lookAndFeelStore();
}

void setLookAndFeel(const LookAndFeel& value)
{
    lookAndFeelStore() = value;
}

Office11Scheme office11Scheme()
{
    return schemeStore();
}

void setOffice11Scheme(Office11Scheme scheme)
{
    schemeStore() = scheme;
}

Office11Palette office11Palette()
{
    using widgets::colorFromBgr;
    // The numbers are in blue-green-red order: 0x00F5BE9E is red 9E, green BE, blue F5, a light
    // blue.
    switch (schemeStore()) {
    case Office11Scheme::Blue: return {colorFromBgr(0x00F5BE9E), colorFromBgr(0x00913500), colorFromBgr(0x00F1A675), Qt::white};
    case Office11Scheme::Olive: return {colorFromBgr(0x00A7D9D9), colorFromBgr(0x006B7760), colorFromBgr(0x008CC2B0), Qt::white};
    case Office11Scheme::Silver: return {colorFromBgr(0x00E5D7D7), colorFromBgr(0x00927476), colorFromBgr(0x00C8B2B3), Qt::white};
    case Office11Scheme::Classic: break;
    }
    const QPalette p = QApplication::palette();
    const QColor shadow = p.color(QPalette::Dark);
    const QColor window = p.color(QPalette::Base);
    // Mixes one part of shadow with three of window colour, channel by channel: 128 and 255 give
    // (128 + 765) / 4 = 223.
    const QColor light((shadow.red() + 3 * window.red()) / 4, (shadow.green() + 3 * window.green()) / 4,
                       (shadow.blue() + 3 * window.blue()) / 4);
    return {p.color(QPalette::Button), shadow, light, p.color(QPalette::Light)};
}

bool PuedeEnfocarse(const QWidget& control)
{
    // Qt reports a control as hidden or disabled when a parent is, so one inside a hidden page or
    // a disabled panel gives false too.
    return control.isVisible() && control.isEnabled();
}

QWidget* mainForm()
{
    return mainFormStore().data();
}

void setMainForm(QWidget* form)
{
    mainFormStore() = form;
}

void ConfiguraVistaTarjetas(widgets::CardView& vista)
{
    vista.setOddCardColor(widgets::colorFromBgr(OddRowColor));
    // Falls back to the primary screen; with no screen at all the card width stays as it was.
    const QScreen* screen = vista.screen() ? vista.screen() : QGuiApplication::primaryScreen();
    if (screen)
        vista.setCardWidth(screen->geometry().width());
}

void ConfiguraRejilla(widgets::GridTableView& vista, bool soloLectura, bool autoAnchoColumnas, bool filaFiltro, bool navegador)
{
    vista.setGridLines(widgets::GridTableView::GridLines::Vertical, buttonFace());
    vista.setOddRowColor(widgets::colorFromBgr(OddRowColor));
    // Reads the current options and changes only those below, so the rest survive the setOptions
    // call.
    widgets::GridTableView::Options o = vista.options();
    const bool editable = !soloLectura;
    o.cellSelect = editable;
    o.appending = editable;
    o.inserting = editable;
    o.editing = editable;
    o.deleting = editable;
    o.deletingConfirmation = editable;
    o.cancelOnExit = editable;
    o.localeSort = true;
    vista.setOptions(o);
    vista.setColumnAutoWidth(autoAnchoColumnas);
    vista.setIndicatorVisible(true);
    vista.setFilterRowVisible(filaFiltro);
    // Without navegador the navigator is left as it is, not hidden.
    if (navegador) {
        using N = widgets::GridNavigator;
        vista.setNavigatorVisible(true);
        N* nav = vista.navigator();
        for (N::Button b : {N::First, N::PriorPage, N::NextPage, N::Last, N::Refresh, N::SaveBookmark, N::GotoBookmark, N::Filter})
            nav->setButtonVisible(b, false);
        nav->setButtonVisible(N::Prior, true);
        nav->setButtonVisible(N::Next, true);
        // The editing buttons follow soloLectura like the options above, so a read-only view
        // offers only the previous and next row.
        for (N::Button b : {N::Insert, N::Append, N::Delete, N::Edit, N::Post, N::Cancel})
            nav->setButtonVisible(b, editable);
    }
}

// The extension serves only as a filter, "html" giving "*.html"; it is not added to the name here,
// which FicheroExportacion does for a name without one.
QString EligeFicheroGuardar(const QString& extension)
{
    // The callers ask before overwriting.
    return widgets::FileDialog::save(QApplication::activeWindow(), QString(),
                                     extension.isEmpty() ? QString() : QStringLiteral("*.") + extension, QString(), false);
}

void MuestraAgrupacion(widgets::GridTableView& vista, bool mostrar)
{
    vista.setGroupByBoxVisible(mostrar);
    if (mostrar)
        return;
    // Hiding the group box also undoes the grouping, and then shows every column, including those
    // hidden for another reason.
    vista.clearGrouping();
    for (widgets::GridColumn* c : vista.columns())
        c->setVisible(true);
}

void ColoreaFormularios(const QColor& color)
{
    for (QWidget* form : forms()) {
        recolour(form, color);
        // The search also returns classes derived from QFrame, such as labels, so the class is
        // compared exactly and only plain frames are recoloured, at any depth.
        for (QFrame* panel : form->findChildren<QFrame*>())
            if (panel->metaObject() == &QFrame::staticMetaObject)
                recolour(panel, color);
    }
}

void RestauraVentana(QWidget* formulario)
{
    // Clears just these two bits; another state, such as full screen, is kept.
    if (formulario)
        formulario->setWindowState(formulario->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void CascadaVentanas()
{
    QWidget* main = mainForm();
    if (!main)
        return;
    // For a main window with a central widget its height is used instead, so that the step also
    // covers menus and bars, not just the window frame.
    int clientHeight = main->height();
    if (auto* mw = qobject_cast<QMainWindow*>(main); mw && mw->centralWidget())
        clientHeight = mw->centralWidget()->height();
    // With a frame 800 high and a client area of 730 the step is 70: the first form goes 70 right
    // of and below the main window's corner, the second 140.
    const int step = main->frameGeometry().height() - clientHeight;
    int left = main->frameGeometry().left();
    int top = main->frameGeometry().top();
    for (QWidget* form : forms()) {
        if (form == main || !form->isVisible())
            continue;
        left += step;
        top += step;
        form->move(left, top);
        if (form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
            RestauraVentana(form);
        // Each form is raised above the one before, so the last and lowest ends on top.
        form->raise();
    }
}

void TraduceBarrasFormulario(QWidget* formulario, bool retraducir)
{
    Q_UNUSED(retraducir); // the translator remembers the Spanish texts of its first pass
    if (!formulario)
        return;
    // The guard needs a name: a temporary one would be destroyed at once and the flag put back
    // before the work starts.
    const auto guard = retranslating();
    for (widgets::BarManager* bars : formulario->findChildren<widgets::BarManager*>()) {
        for (QToolBar* bar : bars->bars()) {
            widgets::WidgetTranslator::translateObject(bar);
            for (QAction* a : bar->actions()) {
                widgets::WidgetTranslator::translateObject(a);
                // The menu of a drop-down action is a separate widget, so its own entries need a
                // pass of their own.
                if (QMenu* m = a->menu())
                    widgets::WidgetTranslator::translate(m);
            }
        }
        for (QAction* a : bars->commandActions())
            widgets::WidgetTranslator::translateObject(a);
    }
}

void RetraduceFormularios()
{
    // TraduceBarrasFormulario takes a second guard inside this one. It finds the flag already set
    // and puts back true, so the flag clears only when this one ends.
    const auto guard = retranslating();
    for (QWidget* form : forms()) {
        // Compares the name in the meta-object, which for a class without Q_OBJECT is that of its
        // nearest base that has it.
        const QByteArray cls = form->metaObject()->className();
        if (cls == "TcxComboBoxPopupWindow" || cls == "TParentForm")
            continue;
        widgets::WidgetTranslator::translate(form);
        TraduceBarrasFormulario(form, true);
    }
}

// Estimates the width a title needs, from a bold font a quarter larger plus equal room on both
// sides. With a font height of 20, a button is 30 and the room is 2 * (90 + 8) = 196 pixels
// besides the text.
int AnchoTituloVentana(const QWidget& ventana)
{
    QFont fuente = ventana.font();
    fuente.setBold(true);
    // A font set in pixels reports a negative point size, so it is enlarged in pixels: 16 becomes
    // 20.
    if (fuente.pointSizeF() > 0)
        fuente.setPointSizeF(fuente.pointSizeF() * 1.25);
    else
        fuente.setPixelSize(fuente.pixelSize() * 5 / 4);
    const QFontMetrics fm(fuente);
    const int boton = fm.height() * 3 / 2;
    return fm.horizontalAdvance(ventana.windowTitle()) + 2 * (3 * boton + 8);
}

// The main window counts too when it is visible.
int CuentaFormulariosVisibles()
{
    int n = 0;
    for (QWidget* form : forms())
        if (form->isVisible())
            ++n;
    return n;
}

QColor ColorFondoFormulario()
{
    const LookAndFeel& l = lookAndFeel();
    // The native flag wins over the kind: with it set, even Office11 gets the system's button
    // colour.
    if (l.kind == LookAndFeelKind::Office11 && !l.native)
        return office11Palette().formBackground;
    return buttonFace();
}

void AplicaEstiloVisual(QComboBox* selector)
{
    // A change of index that comes from translating the selector's entries must not restyle the
    // application.
    if (Retraduciendo || !selector)
        return;
    LookAndFeel l = lookAndFeel();
    // Cleared first, so only entry 0 sets it again, and that entry keeps the earlier kind. An
    // index outside the list, such as -1 for no selection, clears the flag and nothing else.
    l.native = false;
    switch (selector->currentIndex()) {
    case 0: l.native = true; break;
    case 1: l.kind = LookAndFeelKind::Office11; break;
    case 2: l.kind = LookAndFeelKind::Standard; break;
    case 3: l.kind = LookAndFeelKind::Flat; break;
    case 4: l.kind = LookAndFeelKind::UltraFlat; break;
    default: break;
    }
    // Stored before recolouring, because ColorFondoFormulario reads the stored look.
    setLookAndFeel(l);
    ColoreaFormularios(ColorFondoFormulario());
}

void ColoreaFocoEditores(QWidget* formulario)
{
    if (!formulario)
        return;
    const QColor color = widgets::colorFromBgr(ColorFocoEdicion);
    for (QWidget* w : formulario->findChildren<QWidget*>())
        if (auto* editor = dynamic_cast<widgets::Editor*>(w))
            editor->setFocusColor(color);
}

QString titleText(const QString& titulo, int altoImagen)
{
    // One blank for every 3 pixels of image, rounded up: a height of 16 gives 18 / 3 = 6 blanks,
    // and no image gives one. An empty title stays empty, as RellenaIzquierda leaves it.
    const int blanks = altoImagen > 0 ? (altoImagen + 2) / 3 : 1;
    return RellenaIzquierda(titulo, QStringLiteral(" "), int(titulo.size()) + blanks);
}

void PintaTitulo(QWidget* cajaPintura, const QString& titulo, const QList<QPixmap>* imagenes, int indice)
{
    if (!cajaPintura)
        return;
    // Sets the height only when it differs, so a repaint does not ask for a new layout each time.
    if (cajaPintura->height() != 25)
        cajaPintura->setFixedHeight(25);
    const Office11Palette palette = office11Palette();
    // Qt allows painting on a widget only during its paint event, so this routine has to be called
    // from there.
    QPainter p(cajaPintura);
    QFont f = cajaPintura->font();
    f.setBold(true);
    f.setPointSize(10);
    p.setFont(f);
    QRect r(0, 0, cajaPintura->width(), 25);
    p.setPen(palette.titleFrame);
    // drawRect covers one pixel more than the given width and height; without the adjustment the
    // right and bottom edges would fall outside.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // Moves inside the frame so that the gradient does not paint over it.
    r.adjust(1, 1, -1, -1);
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, palette.gradientStart);
    gradient.setColorAt(1, palette.titleFrame);
    p.fillRect(r, gradient);
    int imageHeight = 0;
    if (imagenes && !imagenes->isEmpty()) {
        // Taken from the first image even when indice is out of range, so titles with and without
        // an icon start at the same place.
        imageHeight = imagenes->first().height();
        if (indice >= 0 && indice < imagenes->size())
            p.drawPixmap(r.left() + 3, r.top() + (25 - imageHeight) / 2, imagenes->at(indice));
    }
    if (titulo.isEmpty())
        return;
    p.setPen(palette.titleText);
    const QString text = titleText(titulo, imageHeight);
    p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, p.fontMetrics().elidedText(text, Qt::ElideRight, r.width()));
}

// False means that nothing was painted: the value is not a text, is empty or has no painter. True
// means that the whole cell has been drawn, background and text included.
bool ResaltaTextoBuscado(const widgets::GridColumn::CellPaint& celda, const QString& buscado)
{
    if (celda.value.kind() != core::VariantKind::String || celda.value.toString().isEmpty() || !celda.painter)
        return false;
    QPainter* p = celda.painter;
    const QString text = celda.value.toString();
    const QStyleOptionViewItem* option = celda.option;
    QColor background;
    if (celda.selected && option)
        background = option->palette.color(QPalette::Highlight);
    else if (celda.recordIndex % 2 == 1)
        background = widgets::colorFromBgr(OddRowColor);
    else
        background = option ? option->palette.color(QPalette::Base) : QColor(Qt::white);
    p->fillRect(celda.rect, background);
    const QRect area = celda.rect.adjusted(3, 1, -3, -1);
    const QFontMetrics fm = p->fontMetrics();
    if (!buscado.isEmpty()) {
        // Lowering both sides makes the search ignore case, accented letters included. The lengths
        // do not change, so the positions also serve to cut the original text.
        const QList<int> positions = PosicionesTexto(MinusculasAcentos(text), MinusculasAcentos(buscado));
        int x = area.left();
        int previousEnd = 0;
        for (int pos : positions) {
            const int start = pos - 1;
            // Advances over the text between matches. For "casa" in "casa casa" the positions are
            // 1 and 6: the second start is 5, the previous end 4, and one blank is measured.
            x += fm.horizontalAdvance(text.mid(previousEnd, start - previousEnd));
            const int w = fm.horizontalAdvance(text.mid(start, buscado.size()));
            p->fillRect(QRect(x, area.top(), w, area.height()), Qt::yellow);
            x += w;
            previousEnd = start + int(buscado.size());
        }
    }
    p->setPen(Qt::black);
    // Drawn after the yellow boxes, which would otherwise cover the text.
    p->drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    return true;
}

void AjustaAnchoPanelEstado(const QStringList& textos, int anchoBase, QWidget* panel)
{
    if (!panel)
        return;
    // The texts are added to the base with no gap between them, so the base must bring any margin:
    // 100 with texts of 40 and 25 gives 165.
    int w = anchoBase;
    const QFontMetrics fm(panel->font());
    for (const QString& t : textos)
        w += fm.horizontalAdvance(t);
    panel->setFixedWidth(w);
}
