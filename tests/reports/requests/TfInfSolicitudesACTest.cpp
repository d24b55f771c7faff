/*
 * Drives the customer-service requests report against a demo server and checks its commands,
 * lists, message boxes and filter captions. A shared fixture signs in, sets the request-management
 * flag and the menu right, and shows the window; the tests then apply the filter, place or mark a
 * row and call the click handlers. The lists live in tables of the global fcdmConsultas, so where
 * a helper leaves the cursor decides which row the next command acts on. The filter must be
 * applied before a row can be located, because the window opens with both tables closed.
 */
#include "reports/requests/TfInfSolicitudesAC.h"

#include "base/CamposEnvMod.h"
#include "base/appGlobales.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/MarcadoRejilla.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AbridorEnvios.h"
#include "platform/core/Registry.h"
#include "reports/requests/PaginasFiltroSolicitudesAC.h"
#include "shipments/RegistraEnvios.h"
#include "shipments/form/TfEnvios.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using solicitudes::TipoSolicitudAC;

namespace {

struct SolicitudesEnDemo {
    // The window under the menu entry's profile row of that right, when one is given.
    explicit SolicitudesEnDemo(const QString& derecho = QString(), bool gestor = true) : s(QString(), true)
    {
        // Set after the sign-in done by the member s and before the window is created, so the
        // window finds the flag already in place from its constructor on.
        SesionActiva.GestSolicitudAC = gestor;
        if (!derecho.isEmpty())
            DataModules::openLocal(s.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnInfSolicitudesAC"_s}, {u"V_TIPO"_s, derecho}}});
        w.reset(TfFormBase::Nuevo<TfInfSolicitudesAC>());
        // Has to be the same text as V_NOM_MENU in the profile row opened above, since that name
        // ties the window to its right. Without a right neither is set.
        if (!derecho.isEmpty())
            w->setNomMenu(u"bbtnInfSolicitudesAC"_s);
        // Qt reports a child widget as not visible until its window is shown, so the isVisible
        // checks in the tests depend on this call.
        w->show();
    }
    // The row of that request current in the list shown.
    void situa(const QString& albaran, int id) const
    {
        // Both keys are needed because request numbers start again in each shipment: 0000001001
        // and 0000000874 both have a request 1. A failed ASSERT leaves this helper but not the
        // calling test, which goes on after recording the failure.
        dataset::MemTable& t = w->ListaMostrada().Tabla();
        ASSERT_TRUE(t.locate(u"V_ALBARAN;I_ID"_s, {core::Variant(albaran), core::Variant(id)})) << albaran.toStdString();
        // The cursor was moved directly in the table, so the commands are recomputed by hand for
        // the new row before a test reads their enabling.
        w->HabilitaBotones();
    }
    void marca(const QString& albaran, int id) const
    {
        // Inverting works on the current row, hence the move first. It is a toggle: calling marca
        // again on a marked row takes the mark off, so each test calls it once per request.
        situa(albaran, id);
        w->ListaMostrada().Marcado().Invierte();
    }
    QStringList habilitados() const
    {
        // The names come out in the fixed order of the loop, not in the order of enabling, so the
        // expected lists of the tests must follow it: read, finish, take back, apply.
        QStringList out;
        for (const auto* n : {u"bbtnMarcarLeida", u"bbtnMarcarRealizada", u"bbtnDesmarcarRealizada", u"bbtnAplicar"})
            if (boton(QString::fromUtf16(n))->isEnabled())
                out.append(QString::fromUtf16(n));
        return out;
    }
    QString estado(const QString& albaran, int id) const
    {
        // Looks in the list of the tab shown, so the same shipment and number give another request
        // after MuestraLista. A hit leaves the cursor on that row, and some tests go on from
        // there. The "(none)" answer tells a missing row from one whose state is empty.
        dataset::MemTable& t = w->ListaMostrada().Tabla();
        return t.locate(u"V_ALBARAN;I_ID"_s, {core::Variant(albaran), core::Variant(id)}) ? t.value(u"V_ESTADO"_s).toString() : u"(none)"_s;
    }
    int llamadas(const QString& metodo) const
    {
        // Counts over the whole log of the server, which is not cleared between steps; a test that
        // expects 0 and then 1 is counting from its own start.
        int n = 0;
        for (const auto& e : s.server->callLog())
            n += e.method == metodo ? 1 : 0;
        return n;
    }
    QAction* boton(const QString& nombre) const { return w->Otros().action(nombre); }

    // The order of these three members matters: they are built from top to bottom and destroyed
    // from bottom to top, so the window goes first, then the server it talks to, and the session
    // guard last.
    testsupport::SesionActivaGuard guard;
    testsupport::OnDemoServer s;
    std::unique_ptr<TfInfSolicitudesAC> w;
};

QStringList titulos(const widgets::GridTableView& vista)
{
    // Takes the columns as the view holds them, with no look at visibility, so the sizes compared
    // in the test are not sizes of what is on screen.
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
    // Both tables still closed proves that opening the window loads no list; the first load waits
    // for the filter to be applied.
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

    // The first ten captions and the last are compared by text; the size of 36 catches a column
    // added or lost between them.
    const QStringList modificaciones = titulos(*d.w->grdInfBase());
    EXPECT_EQ(modificaciones.mid(0, 10),
              (QStringList{u"Marcar"_s, u"Agencia cargo"_s, u"Agencia origen"_s, u"Albarán"_s, u"Fecha tránsito envío"_s, u"Bultos"_s,
                           u"Id"_s, u"Campo"_s, u"Valor actual"_s, u"Valor nuevo"_s}));
    EXPECT_EQ(modificaciones.last(), u"Conforme dep. op."_s);
    EXPECT_EQ(modificaciones.size(), 36);
    // The cancellations have 25 columns against 36, and the loop below names some that belong to
    // changes alone, such as the current and the new value of a field.
    const QStringList anulaciones = titulos(d.w->grdInfEnvAnulaciones());
    EXPECT_EQ(anulaciones.size(), 25);
    for (const QString& solo : {u"Bultos"_s, u"Campo"_s, u"Valor actual"_s, u"Valor nuevo"_s, u"Valor act. M3 alto"_s, u"Conforme dep. op."_s})
        EXPECT_FALSE(anulaciones.contains(solo)) << solo.toStdString();
    EXPECT_FALSE(d.w->grdInfBase()->columnByField(u"I_ID"_s)->isVisible());
    // The zero is part of the summary's format itself. After a filter that brings seven rows the
    // same footer reads 7, as OneRequestFillsBothLists checks.
    EXPECT_EQ(d.w->grdInfBase()->footerSummaries().value(0).format, u"Total: 0 solictudes"_s);
    EXPECT_EQ(d.w->grdInfEnvAnulaciones().groupSummaries().value(0).format, u"Nº de solicitudes: 0"_s);

    // The requested fields the server offers are the 56 modifiable ones, in their order, by caption.
    const widgets::CheckList& campos = *d.w->CamposSolicitados().chlbLista();
    // The sizes must agree before the loop, since it uses one index for both the check list and
    // CamposEnvMod. With 56 fields the last index is 55, the one looked at after the loop.
    ASSERT_EQ(campos.itemCount(), int(CamposEnvMod.size()));
    for (int i = 0; i < campos.itemCount(); ++i) {
        EXPECT_EQ(campos.itemCode(i), QLatin1String(CamposEnvMod[size_t(i)].Campo));
        EXPECT_EQ(campos.itemText(i), CamposEnvMod[size_t(i)].Descripcion.text());
        EXPECT_TRUE(campos.isItemChecked(i));
    }
    EXPECT_EQ(campos.itemText(55), u"Metros cúbicos sorter [medidas]"_s);

    // A tab widget hides the page that is not current, so visibility tells which list is in front.
    // The order of the tabs is fixed too: index 0 for changes, 1 for cancellations.
    EXPECT_TRUE(d.w->grInfBase()->isVisible());
    d.w->MuestraLista(TipoSolicitudAC::Anulacion);
    EXPECT_EQ(pestanas.currentIndex(), 1);
    EXPECT_FALSE(d.w->grInfBase()->isVisible());
    EXPECT_TRUE(d.w->grdInfEnvAnulaciones().isVisible());
}

namespace {

QStringList claves(const dataset::MemTable& t0)
{
    // Walking the rows moves the cursor, which a const table does not allow, hence the cast. The
    // cursor ends past the last row, so a test must locate its row again afterwards.
    auto& t = const_cast<dataset::MemTable&>(t0);
    QStringList out;
    // A closed table gives an empty list, so a load that never happened shows up as a plain
    // difference in the comparison.
    if (!t.isActive())
        return out;
    for (t.first(); !t.eof(); t.next())
        out.append(t.value(u"V_ALBARAN"_s).toString() + u'/' + t.value(u"I_ID"_s).toString() + u'/' + t.value(u"V_ESTADO"_s).toString());
    // Sorting frees the comparison from the order in which the server returns rows. Each entry
    // reads shipment/number/state, for instance 0000001001/3/L, and the zero-padded shipment
    // numbers keep the requests of one shipment together.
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
    // Signing in and opening the window may already have fetched data, so the count is taken as a
    // difference: one fetch more for the two lists together.
    const qsizetype antes = d.s.fetches().size();
    d.w->bbtnAplicarFiltroClick();
    EXPECT_EQ(d.s.fetches().size() - antes, 1) << d.s.fetches().join(u'\n').toStdString();
    EXPECT_EQ(claves(fcdmConsultas->tbInfEnvModificaciones),
              (QStringList{u"0000000874/1/A"_s, u"0000001001/1/A"_s, u"0000001001/2/A"_s, u"0000001001/3/L"_s, u"0000001001/4/P"_s,
                           u"0000001002/1/L"_s, u"0000001002/2/R"_s}));
    EXPECT_EQ(claves(fcdmConsultas->tbInfEnvAnulaciones),
              (QStringList{u"0000000874/1/P"_s, u"0000001001/1/R"_s, u"0000001001/2/L"_s, u"0000001002/1/A"_s}));
    EXPECT_EQ(d.w->grdInfBase()->footerSummaryText(d.w->grdInfBase()->columnByField(u"V_COD_AGE_CARGO"_s)), u"Total: 7 solictudes"_s);
    EXPECT_TRUE(d.boton(u"bbtnMarcarTodasModif"_s)->isVisible());
    EXPECT_EQ(d.boton(u"bbtnMarcarTodasModif"_s)->text(), u"Marcar todos"_s);
    // The fixed text up to and including the quote has 30 characters and year plus month add 6,
    // which gives the 36 compared. For 20240315 the expected end is 202403, so the day of the
    // lower limit is left out of the check.
    EXPECT_EQ(d.w->Consultas().Modificaciones.left(36), u" where SM.D_FEC_HORA_ALTA >= '"_s + QDate::currentDate().toString(u"yyyyMMdd"_s).left(6));
}

// Each command's enabling by the profile's right, the request-management flag and the row: a
// manager reads, finishes and takes back; a branch user only finishes its own agency's requests;
// a read-only profile none; "Aplicar" only for a manager.
TEST(TfInfSolicitudesAC, EachCommandIsEnabledByTheLoginAndTheRow)
{
    // For a manager "Marcar como leída" is enabled whatever the state of the row; unread rows are
    // told apart at the click. Finishing and taking back exclude each other: request 2 of
    // 0000001002 is finished, so it offers taking back and not finishing.
    const struct {
        const char* caso;
        const char16_t* derecho;
        bool gestor;
        const char16_t* albaran;
        int id;
        QStringList habilitados;
    } casos[] = {
        {"manager, unread of its agency", u"LE", true, u"0000001001", 1, {u"bbtnMarcarLeida"_s, u"bbtnMarcarRealizada"_s, u"bbtnAplicar"_s}},
        {"manager, finished", u"LE", true, u"0000001002", 2, {u"bbtnMarcarLeida"_s, u"bbtnDesmarcarRealizada"_s, u"bbtnAplicar"_s}},
        {"manager, another agency's", u"LE", true, u"0000000874", 1, {u"bbtnMarcarLeida"_s, u"bbtnMarcarRealizada"_s, u"bbtnAplicar"_s}},
        {"branch, its own agency's", u"LE", false, u"0000001001", 1, {u"bbtnMarcarRealizada"_s}},
        {"branch, another agency's", u"LE", false, u"0000000874", 1, {}},
        {"branch, finished", u"LE", false, u"0000001002", 2, {}},
        {"read-only manager", u"SL", true, u"0000001001", 1, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case gets a session and window of its own, because the right and the flag are given
        // in the fixture's constructor.
        SolicitudesEnDemo d(QString::fromUtf16(c.derecho), c.gestor);
        ASSERT_TRUE(d.s.loggedIn);
        EXPECT_EQ(d.habilitados(), QStringList{}) << "an empty list enables nothing";
        d.w->bbtnAplicarFiltroClick();
        d.situa(QString::fromUtf16(c.albaran), c.id);
        EXPECT_EQ(d.habilitados(), c.habilitados);
        EXPECT_TRUE(d.boton(u"bbtnMarcarTodasModif"_s)->isVisible());
        EXPECT_FALSE(d.boton(u"bbtnMarcarTodasAnul"_s)->isVisible());
    }
}

// "Marcar como leída": nothing marked is said; marked rows already read are said; marked unread
// and read rows send the unread ones alone, after the question, and their rows show the answer;
// "No" sends nothing. The marks stay.
TEST(TfInfSolicitudesAC, MarkingReadSendsTheMarkedUnreadRequestsAlone)
{
    SolicitudesEnDemo d(u"LE"_s);
    ASSERT_TRUE(d.s.loggedIn);
    d.w->bbtnAplicarFiltroClick();
    {
        // Each recorder lives in a block of its own, so that it is gone before the next one, with
        // another answer, is created.
        MessageBoxRecorder cajas;
        d.w->bbtnMarcarLeidaClick();
        EXPECT_EQ(cajas.texts(), QStringList{u"No hay ningún registro marcado"_s});
        // Request 3 comes from the server in state L. Being the only one marked, it leaves nothing
        // to send, and the second message says so.
        d.marca(u"0000001001"_s, 3);
        d.w->bbtnMarcarLeidaClick();
        EXPECT_EQ(cajas.texts().value(1), u"Las solicitudes de modificaciones marcadas han sido ya leídas con anterioridad"_s);
    }
    // Requests 1 and 2 are unread and join request 3, which is still marked from above, so the
    // click faces two rows to send and one to leave out.
    d.marca(u"0000001001"_s, 1);
    d.marca(u"0000001001"_s, 2);
    {
        MessageBoxRecorder no(QMessageBox::No);
        d.w->bbtnMarcarLeidaClick();
        EXPECT_EQ(no.texts(), QStringList{u"¿Desea marcar la solicitud de modificación como leída?"_s});
        EXPECT_EQ(d.llamadas(u"MarcaLeidaEnvModificacion"_s), 0);
    }
    MessageBoxRecorder si(QMessageBox::Yes);
    d.w->bbtnMarcarLeidaClick();
    // One call carries both unread requests; a call per row would give 2 here.
    EXPECT_EQ(d.llamadas(u"MarcaLeidaEnvModificacion"_s), 1);
    EXPECT_EQ(d.estado(u"0000001001"_s, 1), u"L"_s);
    EXPECT_EQ(d.estado(u"0000001001"_s, 2), u"L"_s);
    EXPECT_EQ(d.estado(u"0000001001"_s, 3), u"L"_s);
    EXPECT_EQ(d.estado(u"0000000874"_s, 1), u"A"_s) << "unmarked";
    dataset::MemTable& t = fcdmConsultas->tbInfEnvModificaciones;
    // The estado calls above left the cursor on the request of another shipment, so the row must
    // be located again before its fields are read.
    ASSERT_TRUE(t.locate(u"V_ALBARAN;I_ID"_s, {core::Variant(u"0000001001"_s), core::Variant(1)}));
    EXPECT_EQ(t.value(u"V_COD_USU_LEIDA"_s).toString(), u"DEMO"_s);
    EXPECT_FALSE(t.value(u"D_FEC_HORA_LEIDA"_s).isNull());
    EXPECT_TRUE(t.value(u"CB_MARCAR"_s).toBool());
    EXPECT_EQ(d.w->ListaMostrada().Marcado().Marcadas(), 3);
    // Nothing travels back: the table holds no change.
    EXPECT_FALSE(t.hasChanges());
}

// The four questions of finishing and taking back, by tab; the answer written into the row, the
// state the server's: finished, then back in management.
TEST(TfInfSolicitudesAC, FinishingAndTakingBackAskAndWriteTheAnswer)
{
    SolicitudesEnDemo d(u"LE"_s);
    ASSERT_TRUE(d.s.loggedIn);
    d.w->bbtnAplicarFiltroClick();
    MessageBoxRecorder si(QMessageBox::Yes);
    d.situa(u"0000001001"_s, 4);
    d.w->bbtnMarcarRealizadaClick(true);
    EXPECT_EQ(d.estado(u"0000001001"_s, 4), u"R"_s);
    // Request 4 goes from P to R and back to P. The state regained is the one it had before, as
    // the cancellation below shows by returning to L instead.
    d.situa(u"0000001001"_s, 4);
    d.w->bbtnMarcarRealizadaClick(false);
    EXPECT_EQ(d.estado(u"0000001001"_s, 4), u"P"_s);
    // Reads the current row, which is request 4 because the estado call just above located it.
    // Taking back also clears the finishing date.
    EXPECT_TRUE(fcdmConsultas->tbInfEnvModificaciones.value(u"D_FEC_HORA_REALIZADA"_s).isNull());
    d.w->MuestraLista(TipoSolicitudAC::Anulacion);
    d.situa(u"0000001001"_s, 2);
    d.w->bbtnMarcarRealizadaClick(true);
    EXPECT_EQ(d.estado(u"0000001001"_s, 2), u"R"_s);
    // No situa is needed here: estado has just put the cursor on this same request.
    d.w->bbtnMarcarRealizadaClick(false);
    EXPECT_EQ(d.estado(u"0000001001"_s, 2), u"L"_s);
    d.situa(u"0000001002"_s, 1);
    d.marca(u"0000001002"_s, 1);
    d.w->bbtnMarcarLeidaClick();
    EXPECT_EQ(d.estado(u"0000001002"_s, 1), u"L"_s);
    // The fifth question comes from the reading step at the end. The text follows the tab shown at
    // each click, changes first and cancellations after MuestraLista.
    EXPECT_EQ(si.texts(), (QStringList{u"¿Desea marcar la solicitud de modificación como finalizada?"_s,
                                       u"¿Desea desmarcar la solicitud de modificación como finalizada?"_s,
                                       u"¿Desea marcar la solicitud de anulación como finalizada?"_s,
                                       u"¿Desea desmarcar la solicitud de anulación como finalizada?"_s,
                                       u"¿Desea marcar la solicitud de anulación como leída?"_s}));
}

// "Aplicar" in the window applies the marked read cancellation: the request leaves management
// finished.
TEST(TfInfSolicitudesAC, ApplyingTheMarkedReadCancellationFinishesIt)
{
    SolicitudesEnDemo d(u"LE"_s);
    ASSERT_TRUE(d.s.loggedIn);
    d.w->bbtnAplicarFiltroClick();
    MessageBoxRecorder si(QMessageBox::Yes);
    d.w->MuestraLista(TipoSolicitudAC::Anulacion);
    d.marca(u"0000001002"_s, 1);
    // The request arrives unread, in state A, and an unread cancellation does not pass the checks
    // of applying, so it has to be read first.
    d.w->bbtnMarcarLeidaClick();
    ASSERT_EQ(d.estado(u"0000001002"_s, 1), u"L"_s);
    d.situa(u"0000001002"_s, 1);
    // The step has to start from exactly one mark. Inverting without this condition would remove a
    // mark that the reading step had kept.
    if (d.w->ListaMostrada().Marcado().Marcadas() == 0)
        d.w->ListaMostrada().Marcado().Invierte();
    ASSERT_EQ(d.w->ListaMostrada().Marcado().Marcadas(), 1);
    // Goes through the action and not the click method, so it also proves the command is enabled:
    // Qt ignores trigger on a disabled action. The situa above refreshed that enabling.
    d.boton(u"bbtnAplicar"_s)->trigger();
    EXPECT_EQ(d.estado(u"0000001002"_s, 1), u"R"_s) << si.texts().join(u" | "_s).toStdString();
}

// "Ver servicio" opens the shipment of the current row on its shipment tab; "Ver solicitud" and a
// double click off the marking column open the request of the tab shown; a double click on
// "Marcar" opens nothing.
TEST(TfInfSolicitudesAC, TheShipmentAndTheRequestOpenFromTheCurrentRow)
{
    // Stands in for the real opener and writes down each call as one line of text. Changes and
    // cancellations get a different prefix, and the mode is added just for moaEnvio, so a wrong
    // method, key, tab or mode changes the text.
    class Abridor : public AbridorEnvios {
    public:
        void AbreEnvio(const QString& cargo, const QString& ori, const QString& albaran, TModoApertura modo, const QString& pestana) override
        {
            abiertos.append(cargo + u'/' + ori + u'/' + albaran + u'/' + pestana + (modo == TModoApertura::moaEnvio ? u"/moaEnvio"_s : QString()));
        }
        void AbreModificacionEnvio(const QString& cargo, const QString& ori, const QString& albaran, int id) override
        {
            abiertos.append(u"modificación "_s + cargo + u'/' + ori + u'/' + albaran + u'/' + QString::number(id));
        }
        void AbreAnulacionEnvio(const QString& cargo, const QString& ori, const QString& albaran, int id) override
        {
            abiertos.append(u"anulación "_s + cargo + u'/' + ori + u'/' + albaran + u'/' + QString::number(id));
        }
        QWidget* FormularioEnvios() const override { return nullptr; }
        QStringList abiertos;
    };
    SolicitudesEnDemo d(u"LE"_s);
    ASSERT_TRUE(d.s.loggedIn);
    Abridor abridor;
    // Declared after abridor and therefore destroyed before it, so the registration ends while the
    // object it points to still exists.
    const core::Registration r = core::registerOne<AbridorEnvios*>(&abridor);
    d.w->bbtnVerServicioClick();
    d.w->bbtnVerSolicitudClick();
    EXPECT_EQ(abridor.abiertos, QStringList{}) << "an empty list opens nothing";
    d.w->bbtnAplicarFiltroClick();
    d.situa(u"0000001001"_s, 2);
    d.w->bbtnVerServicioClick();
    d.w->bbtnVerSolicitudClick();
    d.w->MuestraLista(TipoSolicitudAC::Anulacion);
    d.situa(u"0000000874"_s, 1);
    // The focused column decides what the double click does: V_MOTIVO opens the cancellation,
    // CB_MARCAR adds no entry. That is why three entries are expected after four clicks.
    d.w->grdInfEnvAnulaciones().setFocusedColumn(u"V_MOTIVO"_s);
    d.w->grdInfEnvAnulaciones().cellDoubleClick();
    d.w->grdInfEnvAnulaciones().setFocusedColumn(u"CB_MARCAR"_s);
    d.w->grdInfEnvAnulaciones().cellDoubleClick();
    EXPECT_EQ(abridor.abiertos, (QStringList{u"000001/000001/0000001001/tsEnvio/moaEnvio"_s, u"modificación 000001/000001/0000001001/2"_s,
                                             u"anulación 000002/000002/0000000874/1"_s}));
}

// Without an opener of its own, "Ver solicitud" opens the shipment form at the shipment.
TEST(TfInfSolicitudesAC, TheShipmentsFoldersOpenerShowsTheRequestsShipment)
{
    SolicitudesEnDemo d(u"LE"_s);
    ASSERT_TRUE(d.s.loggedIn);
    // Kept in a local up to the end of the test, because the opener is looked up through the
    // registry both by the click and by the check after it.
    const core::Registrations registros = RegistraEnvios();
    d.w->bbtnAplicarFiltroClick();
    d.situa(u"0000001001"_s, 2);
    d.w->bbtnVerSolicitudClick();
    auto* formulario = qobject_cast<TfEnvios*>(core::registered<AbridorEnvios*>()->FormularioEnvios());
    ASSERT_NE(formulario, nullptr);
    EXPECT_TRUE(formulario->isVisible());
    // The form reads its data from the global fcdmMantenimientos, so the cursors of its tables
    // tell which shipment and which request it was opened at.
    EXPECT_EQ(fcdmMantenimientos->tbEnvios.value(u"V_ALBARAN"_s).toString(), u"0000001001"_s);
    EXPECT_EQ(fcdmMantenimientos->tbEnvModificaciones.value(u"I_ID"_s).toInt(), 2);
    formulario->close();
}

// The filter panel's captions as the users know them: the tabs in order, the combos' items, the
// boxes and groups of the incidents, actions, others and requested-fields tabs.
TEST(TfInfSolicitudesAC, TheFilterPanelShowsItsCaptions)
{
    SolicitudesEnDemo d;
    ASSERT_TRUE(d.s.loggedIn);
    QStringList pestanas;
    for (int i = 0; i < d.w->pcFiltros().count(); ++i)
        pestanas.append(d.w->pcFiltros().tabText(i));
    EXPECT_EQ(pestanas, (QStringList{u"&Cargo"_s, u"&Origen"_s, u"&Destino"_s, u"Tipos &servicios"_s, u"&Último estado"_s, u"&Incidencias"_s,
                                     u"&Actuaciones"_s, u"Usuarios &gestores"_s, u"O&tros"_s, u"Campos solicitados"_s}));
    const auto items = [](const QComboBox& c) {
        QStringList out;
        for (int i = 0; i < c.count(); ++i)
            out.append(c.itemText(i));
        return out;
    };
    const QStringList tresVias{u"Todos"_s, u"Sí"_s, u"No"_s};
    const struct {
        const QComboBox* combo;
        QStringList items;
    } combos[] = {
        {d.w->FechasEstados().cbbFechas, {u"Alta"_s, u"Lectura"_s, u"Gestión"_s, u"Finalización"_s, u"Tránsito envío"_s}},
        {d.w->FechasEstados().cbbEstadoSolicitud, {u"Todos"_s, u"No leída"_s, u"Leída"_s, u"En gestión"_s, u"Finalizada"_s}},
        {d.w->Otras().cbbTrazabilidad, tresVias},
        {d.w->Otras().cbbDigitalizado, tresVias},
        {d.w->Otras().cbbReembolso, tresVias},
        {d.w->Otras().cbbAnticipo, tresVias},
        {d.w->Otras().cbbPorteDeb, tresVias},
        {d.w->Otras().cbbCobroCte, tresVias},
        {d.w->CamposSolicitados().cbbSolicitado, {u"Todos"_s, u"Cargo"_s, u"Origen"_s, u"Destino"_s}},
        {d.w->CamposSolicitados().cbbSorter, tresVias},
    };
    for (const auto& c : combos) {
        SCOPED_TRACE(c.combo->objectName().toStdString());
        EXPECT_EQ(items(*c.combo), c.items);
        EXPECT_EQ(c.combo->currentIndex(), 0);
    }
    const struct {
        const char16_t* nombre;
        const char16_t* texto;
    } casillas[] = {
        {u"chbAgenciaCargo", u"Todas"},         {u"chbTipoServ", u"Todos"},
        {u"chbResueltas", u"Resueltas"},        {u"chbSinResolver", u"Sin resolver"},
        {u"chbServiciosPropios", u"Servicios propios"}, {u"chbServiciosRecibidos", u"Servicios recibidos"},
        {u"chbLeidas", u"Leídas"},              {u"chbNoLeidas", u"No leídas"},
        {u"chbSolucionadas", u"Solucionadas"},  {u"chbNoSolucionadas", u"No solucionadas"},
        {u"chbActuPropias", u"Actuaciones propias"}, {u"chbActuRecibidas", u"Actuaciones recibidas"},
        {u"chbUsuarioGestor", u"Todos"},        {u"chbAnulaciones", u"Anulaciones"},
        {u"chbModificaciones", u"Modificaciones"}, {u"chbCamposSolicitados", u"Todos"},
    };
    for (const auto& c : casillas) {
        // The boxes are searched by object name through all the children of the window, so they
        // are found on whichever filter tab they sit. Renaming one in the form breaks this lookup.
        auto* caja = d.w->findChild<QCheckBox*>(QString::fromUtf16(c.nombre));
        ASSERT_NE(caja, nullptr) << QString::fromUtf16(c.nombre).toStdString();
        EXPECT_EQ(caja->text(), QString::fromUtf16(c.texto));
        EXPECT_TRUE(caja->isChecked());
    }
    QStringList grupos;
    for (const QGroupBox* g : d.w->findChildren<QGroupBox*>())
        grupos.append(g->title());
    // The titles are compared with their leading and trailing spaces. The check asks that these
    // six exist and accepts further groups in the window.
    for (const QString& g : {u" Rango de fechas "_s, u" Estado de las incidencias "_s, u" Tipo de incidencias "_s, u" Estado de las actuaciones "_s,
                             u" Tipo de actuaciones "_s, u" Consultas a mostrar "_s})
        EXPECT_TRUE(grupos.contains(g)) << g.toStdString();
}
