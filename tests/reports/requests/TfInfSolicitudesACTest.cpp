#include "reports/requests/TfInfSolicitudesAC.h"

#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using solicitudes::TipoSolicitudAC;

namespace {

struct SolicitudesEnDemo {
    SolicitudesEnDemo() : s(QString(), true)
    {
        w.reset(TfFormBase::Nuevo<TfInfSolicitudesAC>());
        w->show();
    }
    QAction* boton(const QString& nombre) const { return w->Otros().action(nombre); }

    testsupport::SesionActivaGuard guard;
    testsupport::OnDemoServer s;
    std::unique_ptr<TfInfSolicitudesAC> w;
};

QStringList titulos(const widgets::GridTableView& vista)
{
    QStringList out;
    for (const widgets::GridColumn* c : vista.columns())
        out.append(c->caption());
    return out;
}

} // namespace

// The window opens empty on "&Modificaciones" with its bar in order, every command but the views
// disabled and both "Marcar todos" hidden; each tab shows its own grid and columns.
TEST(TfInfSolicitudesAC, OpensEmptyWithBothListsAndTheirColumns)
{
    SolicitudesEnDemo d;
    ASSERT_TRUE(d.s.loggedIn);
    EXPECT_EQ(d.w->windowTitle(), u"Informe de solicitudes a atención al cliente"_s);
    EXPECT_FALSE(fcdmConsultas->tbInfEnvModificaciones.isActive());
    EXPECT_FALSE(fcdmConsultas->tbInfEnvAnulaciones.isActive());
    QTabWidget& pestanas = d.w->pcSolicitudesAC();
    ASSERT_EQ(pestanas.count(), 2);
    EXPECT_EQ(pestanas.tabText(0), u"&Modificaciones"_s);
    EXPECT_EQ(pestanas.tabText(1), u"&Anulaciones"_s);
    EXPECT_EQ(pestanas.currentIndex(), 0);

    const struct {
        const char16_t* nombre;
        const char16_t* titulo;
    } botones[] = {
        {u"bbtnVerServicio", u"Ver servicio"},
        {u"bbtnVerSolicitud", u"Ver solicitud"},
        {u"bbtnMarcarLeida", u"Marcar como leída"},
        {u"bbtnMarcarRealizada", u"Marcar como finalizada"},
        {u"bbtnDesmarcarRealizada", u"Desmarcar como finalizada"},
        {u"bbtnAplicar", u"Aplicar"},
        {u"bbtnMarcarTodasModif", u"Marcar todos"},
        {u"bbtnMarcarTodasAnul", u"Marcar todos"},
    };
    for (const auto& b : botones) {
        SCOPED_TRACE(QString::fromUtf16(b.nombre).toStdString());
        QAction* a = d.boton(QString::fromUtf16(b.nombre));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf16(b.titulo));
    }
    for (const auto* nombre : {u"bbtnMarcarLeida", u"bbtnMarcarRealizada", u"bbtnDesmarcarRealizada", u"bbtnAplicar"})
        EXPECT_FALSE(d.boton(QString::fromUtf16(nombre))->isEnabled()) << QString::fromUtf16(nombre).toStdString();
    EXPECT_FALSE(d.boton(u"bbtnMarcarTodasModif"_s)->isVisible());
    EXPECT_FALSE(d.boton(u"bbtnMarcarTodasAnul"_s)->isVisible());

    const QStringList modificaciones = titulos(*d.w->grdInfBase());
    EXPECT_EQ(modificaciones.mid(0, 10),
              (QStringList{u"Marcar"_s, u"Agencia cargo"_s, u"Agencia origen"_s, u"Albarán"_s, u"Fecha tránsito envío"_s, u"Bultos"_s,
                           u"Id"_s, u"Campo"_s, u"Valor actual"_s, u"Valor nuevo"_s}));
    EXPECT_EQ(modificaciones.last(), u"Conforme dep. op."_s);
    EXPECT_EQ(modificaciones.size(), 36);
    const QStringList anulaciones = titulos(d.w->grdInfEnvAnulaciones());
    EXPECT_EQ(anulaciones.size(), 25);
    for (const QString& solo : {u"Bultos"_s, u"Campo"_s, u"Valor actual"_s, u"Valor nuevo"_s, u"Valor act. M3 alto"_s, u"Conforme dep. op."_s})
        EXPECT_FALSE(anulaciones.contains(solo)) << solo.toStdString();
    EXPECT_FALSE(d.w->grdInfBase()->columnByField(u"I_ID"_s)->isVisible());
    EXPECT_EQ(d.w->grdInfBase()->footerSummaries().value(0).format, u"Total: 0 solictudes"_s);
    EXPECT_EQ(d.w->grdInfEnvAnulaciones().groupSummaries().value(0).format, u"Nº de solicitudes: 0"_s);

    EXPECT_TRUE(d.w->grInfBase()->isVisible());
    d.w->MuestraLista(TipoSolicitudAC::Anulacion);
    EXPECT_EQ(pestanas.currentIndex(), 1);
    EXPECT_FALSE(d.w->grInfBase()->isVisible());
    EXPECT_TRUE(d.w->grdInfEnvAnulaciones().isVisible());
}

namespace {

QStringList claves(const dataset::MemTable& t0)
{
    auto& t = const_cast<dataset::MemTable&>(t0);
    QStringList out;
    if (!t.isActive())
        return out;
    for (t.first(); !t.eof(); t.next())
        out.append(t.value(u"V_ALBARAN"_s).toString() + u'/' + t.value(u"I_ID"_s).toString() + u'/' + t.value(u"V_ESTADO"_s).toString());
    out.sort();
    return out;
}

} // namespace

// F5 on today's requests: both lists come back in one request, every row unmarked; the demo
// branch sees its requests and those of Agencia Norte on a shipment delivered to it.
TEST(TfInfSolicitudesAC, OneRequestFillsBothLists)
{
    SolicitudesEnDemo d;
    ASSERT_TRUE(d.s.loggedIn);
    const qsizetype antes = d.s.fetches().size();
    d.w->bbtnAplicarFiltroClick();
    EXPECT_EQ(d.s.fetches().size() - antes, 1) << d.s.fetches().join(u'\n').toStdString();
    EXPECT_EQ(claves(fcdmConsultas->tbInfEnvModificaciones),
              (QStringList{u"0000000874/1/A"_s, u"0000001001/1/A"_s, u"0000001001/2/A"_s, u"0000001001/3/L"_s, u"0000001001/4/P"_s,
                           u"0000001002/1/L"_s, u"0000001003/1/R"_s}));
    EXPECT_EQ(claves(fcdmConsultas->tbInfEnvAnulaciones),
              (QStringList{u"0000000874/1/P"_s, u"0000001001/1/R"_s, u"0000001002/1/A"_s, u"0000001003/1/L"_s}));
    EXPECT_EQ(d.w->grdInfBase()->footerSummaryText(d.w->grdInfBase()->columnByField(u"V_COD_AGE_CARGO"_s)), u"Total: 7 solictudes"_s);
    EXPECT_TRUE(d.boton(u"bbtnMarcarTodasModif"_s)->isVisible());
    EXPECT_EQ(d.boton(u"bbtnMarcarTodasModif"_s)->text(), u"Marcar todos"_s);
    EXPECT_EQ(d.w->Consultas().Modificaciones.left(36), u" where SM.D_FEC_HORA_ALTA >= '"_s + QDate::currentDate().toString(u"yyyyMMdd"_s).left(6));
}
