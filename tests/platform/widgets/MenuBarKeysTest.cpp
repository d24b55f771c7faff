#include "platform/widgets/MenuBarKeys.h"

#include "platform/widgets/BarManager.h"
#include "tests/support/Teclado.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using widgets::BarItem;
using widgets::BarManager;

namespace {

// A window with a menu bar of five titles and two edits; the bar has the keys of a menu bar.
struct Ventana {
    Ventana()
    {
        auto* layout = new QVBoxLayout(&window);
        using K = BarItem::Kind;
        bars.build({
            widgets::barItem(u"barMenu"_s, K::Bar),
            widgets::barItem(u"bsiArchivo"_s, K::SubMenu, u"barMenu"_s, u"Archivo"_s),
            widgets::barItem(u"bbtnDeshabilitado"_s, K::Button, u"bsiArchivo"_s, u"Deshabilitado"_s),
            widgets::barItem(u"bbtnAbrir"_s, K::Button, u"bsiArchivo"_s, u"Abrir"_s),
            widgets::barItem(u"bsiRecientes"_s, K::SubMenu, u"bsiArchivo"_s, u"Recientes"_s),
            widgets::barItem(u"bbtnUno"_s, K::Button, u"bsiRecientes"_s, u"Uno"_s),
            widgets::barItem(u"bsiEdicion"_s, K::SubMenu, u"barMenu"_s, u"E&dición"_s),
            widgets::barItem(u"bbtnCopiar"_s, K::Button, u"bsiEdicion"_s, u"Copiar"_s),
            widgets::barItem(u"bsiVer"_s, K::SubMenu, u"barMenu"_s, u"Ver"_s),
            widgets::barItem(u"bbtnZoom"_s, K::Button, u"bsiVer"_s, u"Zoom"_s),
            widgets::barItem(u"bsiVinculos"_s, K::SubMenu, u"barMenu"_s, u"Vínculos"_s),
            widgets::barItem(u"bbtnVinculo"_s, K::Button, u"bsiVinculos"_s, u"Vínculo"_s),
            widgets::barItem(u"bsiUtiles"_s, K::SubMenu, u"barMenu"_s, u"Útiles"_s),
            widgets::barItem(u"bbtnOpciones"_s, K::Button, u"bsiUtiles"_s, u"Opciones"_s),
        });
        bars.action(u"bbtnDeshabilitado"_s)->setEnabled(false);
        bars.addBarsTo(*layout);
        primero = new QLineEdit(&window);
        primero->setObjectName(u"edPrimero"_s);
        segundo = new QLineEdit(&window);
        segundo->setObjectName(u"edSegundo"_s);
        layout->addWidget(primero);
        layout->addWidget(segundo);
        bars.setMenuBar(u"barMenu"_s);
        QObject::connect(&bars, &BarManager::triggered, &window, [this](const QString& name) { elegidas.append(name); });
    }
    ~Ventana()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    QWidget window;
    BarManager bars{&window, u"bmngPrueba"_s};
    QLineEdit* primero = nullptr;
    QLineEdit* segundo = nullptr;
    QStringList elegidas;
};

struct Tecla {
    Qt::Key key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

struct Caso {
    const char* nombre;
    QList<Tecla> teclas;
    // What the keys leave: the open menu and its selected entry, else the selected title, else
    // the widget with the focus; and the entries chosen.
    QString menu;
    QString entrada;
    QString titulo;
    QString foco;
    QStringList elegidas;
};

QString nombreFoco()
{
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
}

} // namespace

TEST(MenuBarKeysTest, TheKeysOfAMenuBarReachEveryTitleAndEntry)
{
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const QList<Caso> casos = {
        {"F10 selects the first title", {{Qt::Key_F10}}, {}, {}, u"Archivo"_s, {}, {}},
        {"F10 again gives the focus back", {{Qt::Key_F10}, {Qt::Key_F10}}, {}, {}, {}, u"edSegundo"_s, {}},
        {"Alt alone selects the first title", {{Qt::Key_Alt}}, {}, {}, u"Archivo"_s, {}, {}},
        {"Alt and a letter: the only title with it opens, on its first enabled entry",
         {{Qt::Key_A, alt}}, u"Archivo"_s, u"Abrir"_s, {}, {}, {}},
        {"the letter after & reaches the title", {{Qt::Key_D, alt}}, u"E&dición"_s, u"Copiar"_s, {}, {}, {}},
        {"a letter that reaches no title is left alone", {{Qt::Key_E, alt}}, {}, {}, {}, u"edSegundo"_s, {}},
        {"accents are ignored", {{Qt::Key_U, alt}}, u"Útiles"_s, u"Opciones"_s, {}, {}, {}},
        {"a shared letter selects its titles in turn", {{Qt::Key_V, alt}, {Qt::Key_V, alt}}, {}, {}, u"Vínculos"_s, {}, {}},
        {"and Down opens the one selected", {{Qt::Key_V, alt}, {Qt::Key_Down}}, u"Ver"_s, u"Zoom"_s, {}, {}, {}},
        {"the letter alone while a title is selected", {{Qt::Key_F10}, {Qt::Key_U}}, u"Útiles"_s, u"Opciones"_s, {}, {}, {}},
        {"arrows move round the titles", {{Qt::Key_F10}, {Qt::Key_Left}}, {}, {}, u"Útiles"_s, {}, {}},
        {"Enter opens", {{Qt::Key_F10}, {Qt::Key_Right}, {Qt::Key_Return}}, u"E&dición"_s, u"Copiar"_s, {}, {}, {}},
        {"Right in an open menu opens the next title's", {{Qt::Key_A, alt}, {Qt::Key_Right}}, u"E&dición"_s, u"Copiar"_s, {}, {}, {}},
        {"Left in the first menu opens the last one's", {{Qt::Key_A, alt}, {Qt::Key_Left}}, u"Útiles"_s, u"Opciones"_s, {}, {}, {}},
        {"Right on a sub-menu entry opens the sub-menu",
         {{Qt::Key_A, alt}, {Qt::Key_Down}, {Qt::Key_Right}}, u"Recientes"_s, u"Uno"_s, {}, {}, {}},
        {"Left in a sub-menu closes it", {{Qt::Key_A, alt}, {Qt::Key_Down}, {Qt::Key_Right}, {Qt::Key_Left}},
         u"Archivo"_s, u"Recientes"_s, {}, {}, {}},
        {"Esc closes the menu and keeps its title", {{Qt::Key_A, alt}, {Qt::Key_Escape}}, {}, {}, u"Archivo"_s, {}, {}},
        {"Esc on a title gives the focus back", {{Qt::Key_A, alt}, {Qt::Key_Escape}, {Qt::Key_Escape}}, {}, {}, {}, u"edSegundo"_s, {}},
        {"Enter on an entry chooses it and gives the focus back", {{Qt::Key_A, alt}, {Qt::Key_Return}}, {}, {}, {}, u"edSegundo"_s,
         {u"bbtnAbrir"_s}},
        {"an entry of a sub-menu", {{Qt::Key_A, alt}, {Qt::Key_Down}, {Qt::Key_Right}, {Qt::Key_Return}}, {}, {}, {}, u"edSegundo"_s,
         {u"bbtnUno"_s}},
        {"Tab reaches the bar at one title", {{Qt::Key_Tab}}, {}, {}, u"Archivo"_s, {}, {}},
        {"and leaves it with the next Tab", {{Qt::Key_Tab}, {Qt::Key_Right}, {Qt::Key_Tab}}, {}, {}, {}, u"edPrimero"_s, {}},
        {"Tab comes back to the title selected last", {{Qt::Key_Tab}, {Qt::Key_Right}, {Qt::Key_Tab}, {Qt::Key_Backtab}}, {}, {},
         u"E&dición"_s, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ventana v;
        ASSERT_TRUE(testsupport::activaVentana(v.window));
        v.segundo->setFocus();
        for (const Tecla& t : c.teclas)
            testsupport::pulsa(t.key, t.mods);
        QMenu* menu = testsupport::menuAbierto();
        EXPECT_EQ(menu ? menu->title() : QString(), c.menu);
        EXPECT_EQ(menu && menu->activeAction() ? menu->activeAction()->text() : QString(), c.entrada);
        if (!menu) {
            EXPECT_EQ(testsupport::tituloSeleccionado(), c.titulo);
            if (c.titulo.isEmpty()) {
                EXPECT_EQ(nombreFoco(), c.foco);
            }
        }
        EXPECT_EQ(v.elegidas, c.elegidas);
    }
}

TEST(MenuBarKeysTest, OnlyTheBarGivenTheKeysAnswersThem)
{
    Ventana v;
    using K = BarItem::Kind;
    v.bars.build({widgets::barItem(u"barOtra"_s, K::Bar), widgets::barItem(u"bsiOtro"_s, K::SubMenu, u"barOtra"_s, u"Otro"_s),
                  widgets::barItem(u"bbtnOtro"_s, K::Button, u"bsiOtro"_s, u"Otro"_s)});
    v.window.layout()->addWidget(v.bars.bar(u"barOtra"_s));
    ASSERT_TRUE(testsupport::activaVentana(v.window));
    v.segundo->setFocus();
    testsupport::pulsa(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(testsupport::menuAbierto(), nullptr);

    v.bars.setMenuBar(u"barOtra"_s);
    testsupport::pulsa(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(testsupport::menuAbierto(), nullptr) << "the first bar has given its keys up";
    testsupport::pulsa(Qt::Key_O, Qt::AltModifier);
    ASSERT_NE(testsupport::menuAbierto(), nullptr);
    EXPECT_EQ(testsupport::menuAbierto()->title(), u"Otro"_s);
    EXPECT_TRUE(widgets::MenuBarKeys::isTitle(v.bars.bar(u"barOtra"_s)->widgetForAction(v.bars.menu(u"bsiOtro"_s)->menuAction())));
    EXPECT_FALSE(widgets::MenuBarKeys::isTitle(v.segundo));
}
