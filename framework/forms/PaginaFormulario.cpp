/*
 * Builds the pages of a form's page control out of toolbars, grids and title bars, and keeps a
 * register of button names to actions. ConBarra, NuevoPanel and BarraPagina all pass through
 * NuevaBarra and fill that one register, which setHabilitado and setVisibleBoton later search by
 * name. The page stores no pointer to its page control: Paginas looks for it up the parent chain,
 * and the tab's visibility and the current-page test rest on that. The page needs a layout before
 * NuevoPanel runs, and ConBarra creates one when there is none.
 */
#include "framework/forms/PaginaFormulario.h"

#include "base/gorbvisual.h"
#include "framework/forms/FormImageLists.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"

#include <QtGui/QAction>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcutEvent>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Qt enables a tab's mnemonic again whenever the tab is enabled, hidden or not: Alt and its letter
// would then show a tab the rules hid. The filter takes such a shortcut when only hidden tabs carry
// its letter. The bar's arrows, which Qt moves onto hidden tabs too, go to the next tab shown and
// enabled, or nowhere.
class AtajosPestanasOcultas : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed on the tab bar itself, so returning true keeps the event from the bar's own
    // handling and returning false lets Qt act on it.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* barra = qobject_cast<QTabBar*>(objeto);
        if (barra && evento->type() == QEvent::KeyPress)
            return flecha(*barra, *static_cast<QKeyEvent*>(evento));
        if (evento->type() != QEvent::Shortcut || !barra)
            return QObject::eventFilter(objeto, evento);
        const QKeySequence tecla = static_cast<QShortcutEvent*>(evento)->key();
        bool oculta = false;
        for (int i = 0; i < barra->count(); ++i)
            if (QKeySequence::mnemonic(barra->tabText(i)) == tecla) {
                // One shown tab with the letter is enough to let the shortcut through. With
                // "&Datos" hidden and "&Docs" shown, Alt+D still reaches the bar; with both hidden
                // it is taken.
                if (barra->isTabVisible(i))
                    return false;
                oculta = true;
            }
        return oculta;
    }

private:
    // Gives false just for keys other than Left and Right. An arrow is consumed even when no tab
    // qualifies, since Qt's own handling would otherwise run and could land on a hidden tab.
    static bool flecha(QTabBar& barra, const QKeyEvent& tecla)
    {
        if (tecla.key() != Qt::Key_Left && tecla.key() != Qt::Key_Right)
            return false;
        // The step follows the reading direction: from tab 2 of a left-to-right bar, Left tries 1
        // and then 0, while in a right-to-left bar Left tries 3 and upwards. The loop stops at
        // either end without wrapping round.
        const int paso = tecla.key() == (barra.isRightToLeft() ? Qt::Key_Right : Qt::Key_Left) ? -1 : 1;
        for (int i = barra.currentIndex() + paso; i >= 0 && i < barra.count(); i += paso)
            if (barra.isTabVisible(i) && barra.isTabEnabled(i)) {
                barra.setCurrentIndex(i);
                break;
            }
        return true;
    }
};

} // namespace

PaginaFormulario::PaginaFormulario(const QString& nombre, const QString& caption, QWidget* padre)
    : QWidget(padre), m_caption(caption)
{
    setObjectName(nombre);
}

void PaginaFormulario::Crea(ComandosFormulario&) {}

// The base step runs just the button rules. They go through the virtual HabilitaBotones, so a page
// that overrides only that method still gets its rules applied on showing.
void PaginaFormulario::Muestra()
{
    HabilitaBotones();
}

void PaginaFormulario::HabilitaBotones() {}

void PaginaFormulario::AnadeA(QTabWidget& paginas)
{
    paginas.addTab(this, m_caption);
    // Enabling a tab enables its mnemonic again, hidden or not: the bar's filter stays for good.
    QTabBar* barra = paginas.tabBar();
    // The mark is kept on the bar, not on the page, so the second and later pages added to the
    // same control find it and install no further filter. The filter is the bar's child and is
    // destroyed with it.
    if (!barra->property("veldaAtajosOcultos").toBool()) {
        barra->installEventFilter(new AtajosPestanasOcultas(barra));
        barra->setProperty("veldaAtajosOcultos", true);
    }
}

// The nearest page control wins when one is nested inside another.
QTabWidget* PaginaFormulario::Paginas() const
{
    // A page control keeps its pages in a stack of its own.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* paginas = qobject_cast<QTabWidget*>(w))
            return paginas;
    return nullptr;
}

// Without a page control this does nothing and the wish is not remembered, so call it after
// AnadeA.
void PaginaFormulario::setVisibleEnPaginas(bool visible)
{
    if (QTabWidget* paginas = Paginas())
        paginas->setTabVisible(paginas->indexOf(this), visible);
}

// Tells whether the tab is shown, not whether the page is on screen: a page behind another one
// still gives true. Before the page is added the answer is false.
bool PaginaFormulario::VisibleEnPaginas() const
{
    QTabWidget* paginas = Paginas();
    return paginas && paginas->isTabVisible(paginas->indexOf(const_cast<PaginaFormulario*>(this)));
}

bool PaginaFormulario::Actual() const
{
    QTabWidget* paginas = Paginas();
    return paginas && paginas->currentWidget() == this;
}

QToolBar* PaginaFormulario::NuevaBarra(QWidget* padre, const QString& nombre, const Botones& botones,
                                       QHash<QString, QAction*>* registro)
{
    auto* barra = new QToolBar(padre);
    barra->setObjectName(nombre);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const auto& [boton, caption] : botones) {
        QAction* accion = nullptr;
        // The dash is a mark and not part of the name: "-sep1" gives a separator named "sep1", and
        // its caption is not used.
        if (boton.startsWith(u'-')) {
            accion = barra->addSeparator();
            accion->setObjectName(boton.mid(1));
        } else {
            accion = barra->addAction(caption);
            accion->setObjectName(boton);
            accion->setToolTip(caption);
        }
        // Separators are registered too, so they can be hidden by name like buttons. Names must be
        // unique across the bars that share a register, because a repeated one replaces the
        // earlier action.
        if (registro)
            registro->insert(accion->objectName(), accion);
    }
    return barra;
}

int PaginaFormulario::AnchoColumna(const QFontMetrics& fm, const dataset::MemTable& tabla, const QString& campo,
                                   const QString& caption)
{
    // A table that is not active is measured by its declared fields, so a grid can be laid out
    // before its data is opened.
    const QList<dataset::Field>& campos = tabla.isActive() ? tabla.fields() : tabla.declaredFields();
    const auto f = std::find_if(campos.begin(), campos.end(), [&campo](const dataset::Field& c) { return c.name() == campo; });
    // Room for the text, the cell's margins and the header's sort mark.
    constexpr int margen = 16;
    const int ancho = fm.horizontalAdvance(caption) + margen;
    // An unknown field gets room for twelve average characters: at 6 pixels each, 12 * 6 + 16 = 88
    // pixels, or the caption's width if that is greater.
    if (f == campos.end())
        return qMax(ancho, fm.averageCharWidth() * 12 + margen);
    int valor = 0;
    switch (f->type()) {
    case dataset::FieldType::DateTime: valor = fm.horizontalAdvance(u"00/00/00 00:00:00"_s); break;
    // The value adds nothing here, so the caption alone sets the width.
    case dataset::FieldType::Boolean: break;
    case dataset::FieldType::Integer:
    case dataset::FieldType::LargeInt:
    case dataset::FieldType::AutoInc: valor = fm.horizontalAdvance(u"0000000"_s); break;
    case dataset::FieldType::Float: valor = fm.horizontalAdvance(u"000.000,00 \u20ac"_s); break;
    case dataset::FieldType::String:
    // The size is held between 3 and 30 characters. At 7 pixels a character, size 1 counts as 3
    // (21 pixels), size 10 stays (70) and size 200 counts as 30 (210), before the margin.
    case dataset::FieldType::Guid: valor = fm.averageCharWidth() * std::clamp(f->size(), 3, 30); break;
    default: valor = fm.averageCharWidth() * 30; break;
    }
    return qMax(ancho, valor + margen);
}

widgets::Grid* PaginaFormulario::NuevaRejilla(QWidget* padre, const QString& nombre, dataset::MemTable& tabla,
                                              const QString& columnas)
{
    auto* rejilla = new widgets::Grid(padre);
    rejilla->setObjectName(nombre);
    auto* vista = new widgets::GridTableView;
    // The first three characters are dropped whatever they are: "grdCargos" gives the view
    // "tvCargos" and, below, the level "lvCargos".
    vista->setObjectName(u"tv"_s + nombre.mid(3));
    vista->setTable(&tabla);
    if (columnas.isEmpty()) {
        vista->createColumnsFromFields();
    } else {
        const QFontMetrics fm(rejilla->font());
        for (const QString& c : columnas.split(u';')) {
            const QString campo = c.section(u':', 0, 0);
            // Takes everything after the first colon, so a caption may hold colons itself:
            // "HORA:Hora: inicio" gives the field HORA and the caption "Hora: inicio". An entry
            // with no colon gets an empty caption.
            const QString caption = c.section(u':', 1);
            // The first column also holds the row indicator.
            const int indicador = vista->columns().isEmpty() ? vista->site()->indentation() : 0;
            vista->addColumn(vista->objectName() + campo, campo, caption)->setWidth(AnchoColumna(fm, tabla, campo, caption) + indicador);
        }
    }
    rejilla->addLevel(vista, u"lv"_s + nombre.mid(3));
    return rejilla;
}

widgets::PaintBox* PaginaFormulario::CajaTitulo(QWidget* padre, const QString& nombre, const QString& titulo)
{
    auto* caja = new widgets::PaintBox(padre);
    caja->setObjectName(nombre);
    caja->setFixedHeight(25);
    caja->setProperty("titulo", titulo);
    // The title is captured by value, so later painting does not depend on the caller's string.
    caja->setPaintHandler([titulo](widgets::PaintBox* c) { PintaTitulo(c, titulo, nullptr, 0); });
    return caja;
}

widgets::PaintBox* PaginaFormulario::CajaTitulo(QWidget* padre, const QString& nombre, const QString& titulo, int imagen)
{
    widgets::PaintBox* caja = CajaTitulo(padre, nombre, titulo);
    caja->setProperty("imagen", imagen);
    // Set after the plain overload has installed its own handler, so that this one, which draws
    // the picture, is the one in force. The image list is asked for at each painting, not when the
    // box is built.
    caja->setPaintHandler([titulo, imagen](widgets::PaintBox* c) { PintaTitulo(c, titulo, &imlstBars(), imagen); });
    return caja;
}

// The layout is made even when there are no buttons, so the page can take further controls; the
// result is then null and callers must allow for it.
QToolBar* PaginaFormulario::ConBarra(const QString& barra, const Botones& botones)
{
    if (!layout())
        new QVBoxLayout(this);
    if (botones.isEmpty())
        return nullptr;
    QToolBar* b = NuevaBarra(this, barra, botones, &m_botones);
    layout()->addWidget(b);
    return b;
}

// The page's layout is used unchecked and has to exist already. The panel's own margins are zero,
// so its toolbar lines up with the page's other contents.
QWidget* PaginaFormulario::NuevoPanel(const QString& nombre, const QString& barra, const Botones& botones)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(nombre);
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(NuevaBarra(panel, barra, botones, &m_botones));
    layout()->addWidget(panel);
    return panel;
}

QToolBar* PaginaFormulario::BarraPagina(QWidget* padre, const QString& barra, const Botones& botones)
{
    return NuevaBarra(padre, barra, botones, &m_botones);
}

// An unknown name is ignored. QAction emits no signal when its state does not change, so a button
// that is already enabled needs the signal sent by hand; disabling one twice stays silent.
void PaginaFormulario::setHabilitado(const QString& boton, bool habilitado)
{
    QAction* a = m_botones.value(boton);
    if (!a)
        return;
    if (habilitado && a->isEnabled()) {
        // Enabled again for the data now shown: the checks that follow each enabling run again
        // (a window the command needs for this data).
        Q_EMIT a->enabledChanged(true);
        return;
    }
    a->setEnabled(habilitado);
}

void PaginaFormulario::setVisibleBoton(const QString& boton, bool visible)
{
    if (QAction* a = m_botones.value(boton))
        a->setVisible(visible);
}
