/*
 * Drives the pending-arrival window against the demo server and checks what a clerk would see. The
 * fixture logs in and opens the window; a test loads rows with the filter button, marks some and
 * presses the communicate button, which raises a question and, for refused shipments, a modal
 * list. Results are read back from the window's table, the recorded message boxes and the server's
 * call log. The last two tests compare error texts and captions.
 */
#include "reports/incidents/communication/TfInfComunicacionIncPenLleg.h"

#include "base/appGlobales.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/MarcadoRejilla.h"
#include "platform/dataset/GridFilter.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "reports/incidents/communication/TfInfComunicacionPenEmision.h"
#include "reports/incidents/communication/TfListadoErrorComIncPenLleg.h"
#include "shipments/routines/TextosErrorEnvio.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window on the demo with its lookups, logged in as DEMO of 000001.
struct PenLlegEnDemo {
    PenLlegEnDemo() : s(QString(), true)
    {
        // fcdmConsultas is not a member of this fixture, so its table is closed before the window
        // is built: rows left open there by an earlier test would otherwise still be loaded.
        fcdmConsultas->tbInfComunicacionIncPenLleg.close();
        w.reset(TfFormBase::Nuevo<TfInfComunicacionIncPenLleg>());
        w->show();
    }
    // The communications' demo rows, marked with "*".
    QStringList albaranes() const
    {
        // Walks the table and not the grid, moving its cursor to the end, so a caller that needs a
        // current row must locate it afterwards. A closed table gives an empty list. A marked
        // 0000000666 comes out as "0000000666*".
        QStringList out;
        dataset::MemTable& t = w->Tabla();
        if (!t.isActive())
            return out;
        for (t.first(); !t.eof(); t.next())
            if (t.value(u"V_ALBARAN"_s).toString().startsWith(u"000000066"_s))
                out.append(t.value(u"V_ALBARAN"_s).toString() + (t.value(u"CB_MARCAR"_s).toBool() ? u"*"_s : QString()));
        return out;
    }
    // Invierte takes no row, so locate has to make the shipment current first. The assertion
    // returns from this helper only: if the shipment is missing, the failure is recorded and the
    // calling test goes on.
    void marca(const QString& albaran)
    {
        ASSERT_TRUE(w->Tabla().locate(u"V_ALBARAN"_s, {core::Variant(albaran)}));
        w->Marcado().Invierte();
    }

    // The order of these members matters: the window is destroyed first, while the server is still
    // there, and the session guard last.
    testsupport::SesionActivaGuard guard;
    testsupport::OnDemoServer s;
    std::unique_ptr<TfInfComunicacionIncPenLleg> w;
};

// One string per row with the cells joined by "|". A cell without an item adds an empty text, so
// the later columns keep their position. Hidden columns are read too, which is how the error code
// gets into the expected row.
QStringList filasListado(const TfListadoErrorComIncPenLleg& l)
{
    QStringList out;
    for (int f = 0; f < l.grdIncidencias->rowCount(); ++f) {
        QStringList celdas;
        for (int c = 0; c < l.grdIncidencias->columnCount(); ++c)
            celdas.append(l.grdIncidencias->item(f, c) ? l.grdIncidencias->item(f, c)->text() : QString());
        out.append(celdas.join(u'|'));
    }
    return out;
}

} // namespace

// F5 loads the shipments due today; the marked ones the grid shows go, the refused one is listed
// with its text and stays unmarked, the accepted one leaves the list; the list is kept for the
// next communication.
TEST(TfInfComunicacionIncPenLleg, CommunicatesTheMarkedRowsAndListsTheRefusedOnes)
{
    PenLlegEnDemo d;
    ASSERT_TRUE(d.s.loggedIn);
    EXPECT_EQ(d.w->windowTitle(), u"Comunicación de estados pendiente de llegada"_s);
    EXPECT_FALSE(d.w->Tabla().isActive());
    d.w->bbtnAplicarFiltroClick();
    EXPECT_EQ(d.albaranes(), (QStringList{u"0000000665"_s, u"0000000666"_s, u"0000000667"_s}));

    d.marca(u"0000000665"_s);
    d.marca(u"0000000666"_s);
    d.marca(u"0000000667"_s);
    widgets::GridTableView* vista = d.w->grdInfBase();
    // The filter is set after the marking, so 0000000666 is marked but not shown when the
    // communication starts.
    vista->setColumnFilter(vista->columnByField(u"V_ALBARAN"_s), dataset::GridFilterCondition::Operator::NotEqual, u"0000000666"_s);
    QStringList listado;
    QString titulo;
    bool oculta = false;
    // The list comes after the question: it is read and closed once it is the modal window.
    QTimer vigia;
    // The communicate click does not return until the modal list is closed, so the test cannot
    // read the list after it. This timer fires inside the list's own event loop; while another
    // window or none is modal the cast gives null and the tick does nothing.
    QObject::connect(&vigia, &QTimer::timeout, &vigia, [&] {
        auto* l = qobject_cast<TfListadoErrorComIncPenLleg*>(QApplication::activeModalWidget());
        if (!l)
            return;
        // Everything is copied out before the close button is clicked, as the list is no longer on
        // screen for the assertions below.
        listado = filasListado(*l);
        titulo = l->windowTitle();
        oculta = l->grdIncidencias->isColumnHidden(3);
        l->bCerrar->click();
    });
    // Has to run before the click: started later, nothing would close the list and the test would
    // hang.
    vigia.start(20);
    MessageBoxRecorder cajas(QMessageBox::Yes);
    d.w->bbtnComunicarIncPenLlegClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea comunicar el estado pendiente de llegada para los envíos marcados?"_s});
    vigia.stop();
    EXPECT_EQ(titulo, u"Listado de errores"_s);
    EXPECT_TRUE(oculta) << "\"Cód. Error\" is hidden";
    // One row for three marks: 0000000665 was accepted, 0000000666 was hidden by the filter, and
    // 0000000667 came back with code -2, which stands before its text although its column is
    // hidden.
    EXPECT_EQ(listado, QStringList{u"000012|000012|0000000667|-2|El estado del envío debe ser transito"_s});
    vista->clearFilter();
    EXPECT_EQ(d.albaranes(), (QStringList{u"0000000666*"_s, u"0000000667"_s}))
        << "the hidden row was not sent and keeps its mark; the refused one stays, unmarked";
    // The button offers marking again although 0000000666 still has its mark.
    EXPECT_EQ(d.w->barmngOtros->action(MarcadoRejilla::MarcarTodos.toString())->text(), u"Marcar todos"_s);
    EXPECT_NE(d.w->ListadoErrores(), nullptr);
}

// Nothing marked: the message, no question and no call.
TEST(TfInfComunicacionIncPenLleg, NothingMarkedSendsNothing)
{
    PenLlegEnDemo d;
    d.w->bbtnAplicarFiltroClick();
    // The recorder would answer Yes, so a question asked by mistake would show up both as a second
    // text and as a call in the log.
    MessageBoxRecorder cajas(QMessageBox::Yes);
    d.w->bbtnComunicarIncPenLlegClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe seleccionar al menos un registro"_s});
    int llamadas = 0;
    // Loading the list also talks to the server, so the log is counted by method name and not by
    // its size.
    for (const auto& e : d.s.server->callLog())
        llamadas += e.method == u"ComunicaEstPenLleg" ? 1 : 0;
    EXPECT_EQ(llamadas, 0);
    EXPECT_EQ(d.albaranes().size(), 3);
}

// The texts of the codes: the communication's own and the state-change ones.
TEST(TfListadoErrorComIncPenLleg, EachCodeShowsItsText)
{
    // Codes -1 and -2 are compared with literal texts. Code 4 is compared with what
    // TextoErrorCambioEstado returns, so rewording a state-change text does not break this test.
    const std::pair<int, QString> casos[] = {
        {-1, u"Si existe un punto de lectura que se encuentra configurado en la tabla \"Puntos de lectura que no comunican estado pendiente de llegada\""_s},
        {-2, u"El estado del envío debe ser transito"_s},
        {4, TextoErrorCambioEstado(4)},
    };
    for (const auto& [codigo, texto] : casos)
        EXPECT_EQ(TfListadoErrorComIncPenLleg::TextoError(codigo), texto) << codigo;
}

// The captions and messages the two windows show, as the system words them.
TEST(TfInfComunicacion, TheCaptionsAndMessagesAreTheSystemsOwn)
{
    // Supplies the session and server the other two windows are created under. They are declared
    // after it and therefore destroyed before it.
    PenLlegEnDemo d;
    TfInfComunicacionIncPenLleg* llegada = d.w.get();
    const std::unique_ptr<TfInfComunicacionPenEmision> emision(TfFormBase::Nuevo<TfInfComunicacionPenEmision>());
    const std::unique_ptr<TfListadoErrorComIncPenLleg> listado(TfFormBase::Nuevo<TfListadoErrorComIncPenLleg>());
    // Joins the captions in column order, so moving a column fails the comparison just as
    // rewording one does.
    const auto columnas = [](widgets::GridTableView* v) {
        QStringList out;
        for (const widgets::GridColumn* c : v->columns())
            out.append(c->caption());
        return out.join(u'|');
    };
    const auto cabeceras = [&] {
        QStringList out;
        for (int c = 0; c < listado->grdIncidencias->columnCount(); ++c)
            out.append(listado->grdIncidencias->horizontalHeaderItem(c)->text());
        return out.join(u'|');
    };
    // The texts are all read while this array is built; the loop below only compares, and goes on
    // after a mismatch so that one run reports each wrong text.
    const std::pair<QString, QString> casos[] = {
        {llegada->windowTitle(), u"Comunicación de estados pendiente de llegada"_s},
        {emision->windowTitle(), u"Comunicación pendiente de emisión"_s},
        {listado->windowTitle(), u"Listado de errores"_s},
        {llegada->barmngOtros->action(u"bbtnMarcarTodos"_s)->text(), u"Marcar todos"_s},
        {llegada->barmngOtros->action(u"bbtnComunicarIncPenLleg"_s)->text(), u"Comunicar estado"_s},
        {emision->barmngOtros->action(u"bbtnComunicarPenEmision"_s)->text(), u"Comunicar pendiente de emisión"_s},
        {QString::fromUtf16(TfInfComunicacionIncPenLleg::Pregunta), u"¿Desea comunicar el estado pendiente de llegada para los envíos marcados?"_s},
        {QString::fromUtf16(TfInfComunicacionPenEmision::Pregunta), u"¿Desea comunicar pendientes de emisión los envíos marcados?"_s},
        {columnas(llegada->grdInfBase()),
         u"Marcar|Agencia cargo|Agencia origen|Albarán|Cód. tipo estado|Descripción tipo estado|Cód. tipo servicio|"
         "Descripción tipo servicio|Bultos|Remitente|Destinatario|Dirección destino|Población destino|C.P. destino|Cód. cliente|"
         "Nombre cliente|Cód. departamento|Nombre departamento|Referencia|Últ. punto lectura|Descripción últ. punto lectura"_s},
        {columnas(emision->grdInfBase()),
         u"Marcar|Agencia cargo|Agencia origen|Albarán|Cód. tipo servicio|Descripción tipo servicio|Cód. cliente|Nombre cliente|"
         "Referencia|Remitente|Destinatario|Cód. tipo estado|Descripción tipo estado|Bultos|Peso origen"_s},
        {cabeceras(), u"Agencia cargo|Agencia origen|Albarán|Cód. Error|Error"_s},
        {listado->bCerrar->text(), u"Cerrar"_s},
    };
    for (const auto& [visto, esperado] : casos)
        EXPECT_EQ(visto, esperado);
    // Lower bounds: a larger minimum size passes.
    EXPECT_GE(listado->minimumWidth(), 756);
    EXPECT_GE(listado->minimumHeight(), 535);
}
