// Every caption, tab, column title and key help of the route and group windows, as the system
// names them, on windows made over the demo's data modules.
#include "distribution/routes/PaginaRutaDisCP.h"
#include "distribution/routes/PaginaRutaDisRep.h"
#include "distribution/routes/PaginaRutaDisTipoServ.h"
#include "distribution/routes/TfEdGruposRutaDis.h"
#include "distribution/routes/TfEdRutasDistribucion.h"
#include "distribution/routes/TfManConsGruposRutaDis.h"
#include "distribution/routes/TfManConsRutasDistribucion.h"
#include "distribution/routes/TfManGruposRutaDis.h"
#include "distribution/routes/TfManRutasDistribucion.h"

#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Takes the captions in the order in which the view holds its columns, so comparing the result
// with a list also checks the number of columns and their order.
QStringList titulosTextosRutasDis(const widgets::GridTableView& vista)
{
    QStringList out;
    for (const widgets::GridColumn* c : vista.columns())
        out << c->caption();
    return out;
}

} // namespace

// The windows are made but not shown: titles, captions and key helps are read straight from the
// objects.
TEST(TextosRutasDisTest, TheWindowsTakeTheSystemsCaptions)
{
    // Guard and server are declared before any window, so every window made below is destroyed
    // before them.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o{QString(), true};
    ASSERT_TRUE(o.loggedIn);
    // Takes ownership of the raw pointer it is given: the unique_ptr deletes the window when the
    // lambda returns, so the four list windows exist one after another and never together.
    const auto lista = [](TfManBase* w, const QString& titulo, const QStringList& columnas) {
        const std::unique_ptr<TfManBase> ventana(w);
        EXPECT_EQ(ventana->windowTitle(), titulo);
        EXPECT_EQ(titulosTextosRutasDis(*ventana->grdManBaseDatosVista()), columnas) << titulo.toStdString();
    };
    lista(TfFormBase::Nuevo<TfManRutasDistribucion>(), u"Mantenimientos rutas de distribución"_s,
          {u"Código"_s, u"Descripción"_s, u"Descripción 2"_s, u"Cód. grupo de distribución"_s, u"Asignación automática"_s});
    lista(TfFormBase::Nuevo<TfManGruposRutaDis>(), u"Mantenimiento de grupos de ruta de distribución"_s,
          {u"Código"_s, u"Descripción"_s, u"Cód. punto lectura"_s});
    lista(TfFormBase::Nuevo<TfManConsRutasDistribucion>(), u"Consulta de rutas de distribución"_s,
          {u"Cód. rutas distribución"_s, u"Rutas distribución"_s});
    lista(TfFormBase::Nuevo<TfManConsGruposRutaDis>(), u"Consulta de grupos de rutas de distribución"_s, {u"Cód. grupo"_s, u"Des. grupo"_s});

    // Unlike the list windows, this one stays alive to the end of the test, because the table of
    // pages below keeps raw pointers into it.
    const std::unique_ptr<TfEdRutasDistribucion> ruta(TfFormBase::Nuevo<TfEdRutasDistribucion>());
    EXPECT_EQ(ruta->windowTitle(), u"Creación/edición de rutas de distribución"_s);
    EXPECT_EQ(ruta->chkAsignacionAutomatica->text(), u"Asignación automática"_s);
    QStringList pestanas;
    for (int i = 0; i < ruta->pcDetalles->count(); ++i)
        pestanas << ruta->pcDetalles->tabText(i);
    // The ampersands are the shortcut marks, which tabText() returns along with the text.
    EXPECT_EQ(pestanas, (QStringList{u"&Código postal"_s, u"&Tipo servicio"_s, u"&Repartidores"_s}));
    // One row per detail page: its column titles and the help of its grid. Service types and
    // couriers are expected to offer [F3] to search, while the postal codes' help starts at [F12].
    const struct {
        const distribucion::PaginaDetalleRutaDis* pagina;
        QStringList columnas;
        QString ayuda;
    } paginas[] = {
        {ruta->CodigosPostales(), {u"CP inicio"_s, u"CP fin"_s}, u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {ruta->TiposServicio(), {u"Cód. tipo serv."_s, u"Tipo serv."_s},
         u"[F3] Buscar tipo servicio, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {ruta->Repartidores(), {u"Cód. repartidor"_s, u"Nombre repartidor"_s, u"Predeterminado recogidas"_s},
         u"[F3] Buscar repartidor, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
    };
    for (const auto& p : paginas) {
        SCOPED_TRACE(p.pagina->objectName().toStdString());
        EXPECT_EQ(titulosTextosRutasDis(*p.pagina->Vista()), p.columnas);
        // The help is asked of the edit window and not of the page, so this also checks that the
        // window answers for a grid lying on one of its pages.
        EXPECT_EQ(ruta->AyudaTeclado(p.pagina->Vista()), p.ayuda);
    }
    QStringList etiquetas;
    // findChildren() searches the whole tree by default, so labels nested in panels and tab pages
    // are collected too. That is why the check below only asks whether each text is among them,
    // whatever the order or the other labels.
    for (const QLabel* l : ruta->findChildren<QLabel*>())
        etiquetas << l->text();
    for (const QString& e : {u"Descripción"_s, u"Descripción 2"_s, u"Cód. grupo de distribución"_s, u"Aplicable a"_s})
        EXPECT_TRUE(etiquetas.contains(e)) << e.toStdString();

    const std::unique_ptr<TfEdGruposRutaDis> grupo(TfFormBase::Nuevo<TfEdGruposRutaDis>());
    EXPECT_EQ(grupo->windowTitle(), u"Creación/edición de grupos de rutas de distribución"_s);
    EXPECT_EQ(grupo->AyudaTeclado(grupo->beCodPunLec),
              u"[F3] Buscar pto. de lectura, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    // Both windows have a "Descripción" label. Without this clear, the one collected from the
    // route window would satisfy the check even if the group window had none.
    etiquetas.clear();
    for (const QLabel* l : grupo->findChildren<QLabel*>())
        etiquetas << l->text();
    for (const QString& e : {u"Descripción"_s, u"Punto lectura"_s})
        EXPECT_TRUE(etiquetas.contains(e)) << e.toStdString();
}
