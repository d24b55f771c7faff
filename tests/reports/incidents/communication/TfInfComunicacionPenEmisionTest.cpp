#include "reports/incidents/communication/TfInfComunicacionPenEmision.h"

#include "data/TfcdmConsultas.h"
#include "framework/forms/MarcadoRejilla.h"
#include "platform/dataset/GridFilter.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/incidents/communication/PaginasInfComunicacionPenEmision.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace comunicaciones;

namespace {

// The window on the demo with its lookups, logged in as DEMO of 000001.
struct PenEmisionEnDemo {
    PenEmisionEnDemo() : s(QString(), true)
    {
        fcdmConsultas->tbInfComunicacionPenEmision.close();
        w.reset(TfFormBase::Nuevo<TfInfComunicacionPenEmision>());
        w->show();
    }
    QStringList albaranes() const
    {
        QStringList out;
        dataset::MemTable& t = w->Tabla();
        if (!t.isActive())
            return out;
        for (t.first(); !t.eof(); t.next())
            out.append(t.value(u"V_ALBARAN"_s).toString() + (t.value(u"CB_MARCAR"_s).toBool() ? u"*"_s : QString()));
        return out;
    }
    void marca(const QString& albaran)
    {
        ASSERT_TRUE(w->Tabla().locate(u"V_ALBARAN"_s, {core::Variant(albaran)}));
        w->grdInfBaseCellDblClick();
    }
    int llamadas() const
    {
        int n = 0;
        for (const auto& e : s.server->callLog())
            n += e.method == u"ComunicaPenEmision" ? 1 : 0;
        return n;
    }
    // The demo's rows of the communications, typed short as a clerk types them.
    void albaranesDemo()
    {
        w->Albaranes()->meDesdeAlbaran->setText(u"925"_s);
        PaginaAlbaranesPenEmision::meDesdeAlbaranExit(*w->Albaranes()->meDesdeAlbaran);
        w->Albaranes()->meHastaAlbaran->setText(u"928"_s);
    }

    testsupport::SesionActivaGuard guard;
    testsupport::OnDemoServer s;
    std::unique_ptr<TfInfComunicacionPenEmision> w;
};

} // namespace

// The window opens empty with "Entrega" and today; F5 lists the branch's shipments in transit, the
// notes typed short padded; the customers' edits follow "Todos".
TEST(TfInfComunicacionPenEmision, OpensEmptyAndListsTheBranchsShipmentsInTransit)
{
    PenEmisionEnDemo d;
    ASSERT_TRUE(d.s.loggedIn);
    EXPECT_EQ(d.w->windowTitle(), u"Comunicación pendiente de emisión"_s);
    EXPECT_FALSE(d.w->Tabla().isActive());
    EXPECT_EQ(d.w->Fechas()->rgBusqFecha->itemIndex(), 1);
    EXPECT_EQ(d.w->Fechas()->cdeDesde->date()->date(), QDate::currentDate());
    EXPECT_FALSE(d.w->Clientes()->clientes.edCliLista->isEnabled());
    d.w->Clientes()->chbClientes->setChecked(false);
    EXPECT_TRUE(d.w->Clientes()->clientes.edCliLista->isEnabled());

    MessageBoxRecorder cajas;
    d.w->bbtnAplicarFiltroClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe rellenar al menos un campo en el filtro de clientes"_s});
    EXPECT_FALSE(d.w->Tabla().isActive()) << "nothing fetched";
    d.w->Clientes()->chbClientes->setChecked(true);
    d.albaranesDemo();
    d.w->bbtnAplicarFiltroClick();
    EXPECT_EQ(d.w->Albaranes()->meDesdeAlbaran->text(), u"0000000925"_s);
    EXPECT_EQ(d.w->Albaranes()->meHastaAlbaran->text(), u"0000000928"_s) << "padded at F5 too";
    EXPECT_EQ(d.albaranes(), (QStringList{u"0000000925"_s, u"0000000926"_s, u"0000000927"_s}));
    EXPECT_EQ(cajas.texts().size(), 1);
}

// Nothing marked: the message and no call. Marked rows hidden by the grid's filter are not sent;
// after the call the list is read again, so the shipments sent leave it and the others stay,
// unmarked, under "Marcar todos".
TEST(TfInfComunicacionPenEmision, CommunicatesOnlyTheVisibleMarkedRowsAndReadsTheListAgain)
{
    PenEmisionEnDemo d;
    d.albaranesDemo();
    d.w->bbtnAplicarFiltroClick();
    ASSERT_EQ(d.albaranes().size(), 3);

    {
        MessageBoxRecorder cajas(QMessageBox::Yes);
        d.w->bbtnComunicarPenEmisionClick();
        EXPECT_EQ(cajas.texts(), QStringList{u"Debe seleccionar al menos un registro"_s});
        EXPECT_EQ(d.llamadas(), 0);

        d.marca(u"0000000925"_s);
        d.marca(u"0000000926"_s);
        widgets::GridTableView* vista = d.w->grdInfBase();
        vista->setColumnFilter(vista->columnByField(u"V_ALBARAN"_s), dataset::GridFilterCondition::Operator::NotEqual, u"0000000926"_s);
        d.w->bbtnComunicarPenEmisionClick();
        EXPECT_EQ(cajas.texts().value(1), u"¿Desea comunicar pendientes de emisión los envíos marcados?"_s);
        EXPECT_EQ(cajas.boxes().value(1).title, u"Confirmación"_s);
        EXPECT_EQ(d.llamadas(), 1);
        vista->clearFilter();
        EXPECT_EQ(d.albaranes(), (QStringList{u"0000000926"_s, u"0000000927"_s}));
        EXPECT_EQ(d.w->barmngOtros->action(MarcadoRejilla::MarcarTodos.toString())->text(), u"Marcar todos"_s);
    }

    // "No" to the question sends nothing.
    MessageBoxRecorder no(QMessageBox::No);
    d.marca(u"0000000927"_s);
    d.w->bbtnComunicarPenEmisionClick();
    EXPECT_EQ(no.texts().size(), 1);
    EXPECT_EQ(d.llamadas(), 1);
}

// Without the "LE" right of its menu entry the communicate button is disabled; "Marcar todos"
// marks every row the grid shows.
TEST(TfInfComunicacionPenEmision, TheCommunicateButtonNeedsTheRightAndMarcarTodosMarksTheShownRows)
{
    PenEmisionEnDemo d;
    EXPECT_FALSE(d.w->barmngOtros->action(u"bbtnComunicarPenEmision"_s)->isEnabled());
    d.albaranesDemo();
    d.w->bbtnAplicarFiltroClick();
    d.w->bbtnMarcarTodosClick();
    EXPECT_EQ(d.albaranes(), (QStringList{u"0000000925*"_s, u"0000000926*"_s, u"0000000927*"_s}));
    EXPECT_EQ(d.w->barmngOtros->action(MarcadoRejilla::MarcarTodos.toString())->text(), u"Desmarcar todos"_s);
}
