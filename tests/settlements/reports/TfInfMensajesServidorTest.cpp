// The messages and agencies reports on the demo (with its lookups) over HTTP: a branch user sees its
// shipments' messages and its pickups' and none of another branch's, an administrator every one;
// the lists filter the rows; a row in error is drawn in red; F9 and F11 hand the current row's
// shipment and pickup to their openers. The agencies report reloads only a changed filter.
#include "settlements/reports/agencies/TfInfAgencias.h"
#include "settlements/reports/messages/TfInfMensajes.h"

#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/PaginaRangoFechas.h"
#include "platform/core/DateTime.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/Memo.h"
#include "settlements/reports/messages/ModeloInfMensajes.h"
#include "settlements/reports/messages/PaginasInfMensajes.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

// Two report windows work against a demo server here, and the tests read back what a user would
// get: rows, message boxes, colours and opened records. MensajesEnDemo logs in, opens the agencies
// lookup and owns the forms; a messages test then calls abre, sets the filter widgets, calls
// aplica and compares filas. An empty list from aplica means that the filter went through without
// a box. The two recorder classes take the place of the real openers of shipments and pickups and
// only note what they were asked for.
class EnviosAbiertos : public AbridorEnvios {
public:
    // The tab goes in before the mode, unlike in the parameter list, so a call reads
    // 000001/000001/0000000902/tsEnvio/0.
    void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo,
                   const QString& Pestana) override
    {
        abiertos.append(AgeCargo + u'/' + AgeOri + u'/' + Albaran + u'/' + Pestana + u'/' + QString::number(int(Modo)));
    }
    QWidget* FormularioEnvios() const override { return nullptr; }
    QStringList abiertos;
};

class RecogidasAbiertas : public AbridorRecogidas {
public:
    // Here the mode comes second, right after the code, as in 0000000805/0/tsRecogida/0; the two
    // recorders differ in this.
    void AbreRecogidas(const QString& CodRecogida, int Modo, const QString& Pestana, int IdRecDestino) override
    {
        abiertas.append(CodRecogida + u'/' + QString::number(Modo) + u'/' + Pestana + u'/' + QString::number(IdRecDestino));
    }
    void RefrescaEstados() override {}
    bool AbreConfLocalRecogidas(const QString&, const QString&) override { return false; }
    QStringList abiertas;
};

struct MensajesEnDemo {
    explicit MensajesEnDemo(bool administrador) : demo(QString(), true)
    {
        // The demo comes with a login of its own, which the branch tests use. For an administrator
        // the client gets a new id and logs in again as ADM01. loggedIn is overwritten, so the
        // tests' assertion covers this second login, and the session's user type and code are set
        // to match it.
        if (administrador) {
            clienttest::renewClientId(demo.d->client);
            demo.loggedIn = clienttest::loginDemo(demo.d->client, nullptr, nullptr, u"ADM01"_s);
            SesionActiva.TipoUsuario = u"3"_s;
            SesionActiva.CodUsuario = u"ADM01"_s;
        }
        demo.d->consultas.tbConsAgencias.open();
    }
    ~MensajesEnDemo()
    {
        // The body of a destructor runs before the members are destroyed, so both forms are gone
        // while demo still exists. A test that opened only one leaves the other null, and deleting
        // null does nothing.
        delete form;
        delete agencias;
    }
    void abre()
    {
        form = TfFormBase::Nuevo<TfInfMensajes>();
        form->setNomMenu(u"bbtnInfMensajes"_s);
        form->show();
        QApplication::processEvents();
    }
    // Applies the filter; the boxes it showed.
    QStringList aplica()
    {
        MessageBoxRecorder cajas;
        form->bbtnAplicarFiltroClick();
        return cajas.texts();
    }
    // I_ID and the code of each row, in the table's order.
    QStringList filas() const
    {
        // Only I_ID is collected, and the list is sorted as text, so comparisons do not depend on
        // the order of the rows. A closed table gives an empty list just as an open one without
        // rows does, so isActive has to be checked apart. The walk leaves the cursor past the last
        // row.
        QStringList out;
        dataset::MemTable& t = form->Modelo().Tabla();
        if (!t.isActive())
            return out;
        for (t.first(); !t.eof(); t.next())
            out.append(t.value(u"I_ID"_s).toString());
        out.sort();
        return out;
    }
    bool vaA(const QString& id)
    {
        // The located row becomes the current one, which the memo and the go-to actions follow.
        return form->Modelo().Tabla().locate(u"I_ID"_s, {core::Variant(id.toInt())});
    }

    testsupport::OnDemoServer demo;
    TfInfMensajes* form = nullptr;
    TfInfAgencias* agencias = nullptr;
};

TEST(TfInfMensajesServidor, ABranchSeesItsShipmentsAndPickupsMessages)
{
    MensajesEnDemo e(false);
    ASSERT_TRUE(e.demo.loggedIn);
    e.abre();
    EXPECT_FALSE(e.form->pcFiltros->isTabEnabled(e.form->pcFiltros->indexOf(e.form->Agencias())));
    EXPECT_EQ(e.form->pcFiltros->currentWidget(), e.form->Tipos());
    EXPECT_FALSE(e.form->Modelo().Tabla().isActive()) << "empty until the filter is applied";
    EXPECT_EQ(e.aplica(), QStringList());
    // Message 931, which the administrator's test finds under branch 000002, is not among them.
    EXPECT_EQ(e.filas(), (QStringList{u"901"_s, u"902"_s, u"903"_s, u"905"_s}));

    struct Caso {
        const char* nombre;
        QComboBox* lista;
        int indice;
        QStringList filas;
    };
    PaginaOtrosInfMensajes* o = e.form->Otros();
    // Several pairs split the same four rows between them: SMS gives 901 and 903, email 902 and
    // 905; sent gives 901 and 905, not sent 902 and 903.
    const Caso casos[] = {
        {"pickups", o->cbRelacionado, 2, {u"905"_s}},
        {"shipments", o->cbRelacionado, 1, {u"901"_s, u"902"_s, u"903"_s}},
        {"sms", o->icbVia, 1, {u"901"_s, u"903"_s}},
        {"email", o->icbVia, 2, {u"902"_s, u"905"_s}},
        {"to_the_sender", o->icbRecep, 1, {u"902"_s, u"905"_s}},
        {"sent", o->cbEnviados, 1, {u"901"_s, u"905"_s}},
        {"not_sent", o->cbEnviados, 2, {u"902"_s, u"903"_s}},
        {"not_validated", o->cbValidado, 2, {u"902"_s}},
        {"in_error", o->cbConError, 1, {u"903"_s}},
        {"without_error", o->cbConError, 2, {u"901"_s, u"902"_s, u"905"_s}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        caso.lista->setCurrentIndex(caso.indice);
        EXPECT_EQ(e.aplica(), QStringList());
        EXPECT_EQ(e.filas(), caso.filas);
        caso.lista->setCurrentIndex(0);
    }

    // Types: none ticked is refused and the rows of the last filter stay; one type keeps its messages.
    EXPECT_EQ(e.aplica(), QStringList());
    e.form->Tipos()->chbTodas()->setChecked(false);
    EXPECT_EQ(e.aplica(), QStringList{u"Debe indicar al menos un tipo"_s});
    EXPECT_EQ(e.filas(), (QStringList{u"901"_s, u"902"_s, u"903"_s, u"905"_s}));
    widgets::CheckList* tipos = e.form->Tipos()->chlbLista();
    tipos->setItemChecked(int(tipos->codes().indexOf(u"AR"_s)), true);
    EXPECT_EQ(e.aplica(), QStringList());
    EXPECT_EQ(e.filas(), QStringList{u"905"_s});

    // The days of creation, each whole: yesterday alone lists none of today's, a range ending today all.
    e.form->Tipos()->chbTodas()->setChecked(true);
    const QDate hoy = QDate::currentDate();
    struct Dias {
        QDate desde, hasta;
        QStringList filas;
    };
    // The demo's messages count as created today, so a range ending yesterday or starting tomorrow
    // is empty. The last range runs backwards: it is neither refused with a box nor swapped, it
    // just finds nothing.
    const Dias dias[] = {
        {hoy.addDays(-1), hoy.addDays(-1), {}},
        {hoy.addDays(1), hoy.addDays(2), {}},
        {hoy.addDays(-3), hoy, {u"901"_s, u"902"_s, u"903"_s, u"905"_s}},
        {hoy, hoy.addDays(-1), {}},
    };
    for (const Dias& d : dias) {
        SCOPED_TRACE(d.desde.toString(Qt::ISODate).toStdString() + " " + d.hasta.toString(Qt::ISODate).toStdString());
        e.form->Fechas()->cdeDesde->setDate(core::DateTime::fromDate(d.desde));
        e.form->Fechas()->cdeHasta->setDate(core::DateTime::fromDate(d.hasta));
        EXPECT_EQ(e.aplica(), QStringList());
        // Tells an open table without rows from one that is closed, which filas cannot.
        EXPECT_TRUE(e.form->Modelo().Tabla().isActive());
        EXPECT_EQ(e.filas(), d.filas);
    }
}

TEST(TfInfMensajesServidor, AnAdministratorSeesEveryBranchAndChoosesThem)
{
    MensajesEnDemo e(true);
    ASSERT_TRUE(e.demo.loggedIn);
    e.abre();
    EXPECT_TRUE(e.form->pcFiltros->isTabEnabled(e.form->pcFiltros->indexOf(e.form->Agencias())));
    e.form->Otros()->cbRelacionado->setCurrentIndex(2);
    EXPECT_EQ(e.aplica(), QStringList());
    const QStringList recogidas = e.filas();
    EXPECT_TRUE(recogidas.contains(u"905"_s) && recogidas.contains(u"931"_s)) << qPrintable(recogidas.join(u' '));
    e.form->Agencias()->chbTodas()->setChecked(false);
    EXPECT_EQ(e.aplica(), QStringList{u"Debe indicar al menos una agencia"_s});
    widgets::CheckList* lista = e.form->Agencias()->chlbLista();
    lista->setItemChecked(int(lista->codes().indexOf(u"000002"_s)), true);
    EXPECT_EQ(e.aplica(), QStringList());
    // The filter on pickups is still set, so 931 passes both conditions: it is a pickup and
    // belongs to branch 000002. 905 falls out by its branch.
    EXPECT_EQ(e.filas(), QStringList{u"931"_s});
}

TEST(TfInfMensajesServidor, TheRowInErrorIsRedAndTheTextShowsUnderTheGrid)
{
    MensajesEnDemo e(false);
    e.abre();
    e.form->resize(1100, 700);
    ASSERT_EQ(e.aplica(), QStringList());
    widgets::GridTableView* vista = e.form->grdInfBase();
    QApplication::processEvents();
    const QImage imagen = vista->site()->viewport()->grab().toImage();
    // The image counts device pixels while visualRect counts logical ones, so cells are scaled: at
    // a ratio of 2, a cell starting at x 10 starts at pixel 20.
    const qreal escala = imagen.devicePixelRatio();
    // Counts the clearly red pixels in one row's agency cell. A pixel counts when its red exceeds
    // the larger of green and blue by more than 100: pure red gives 255, while black, white and
    // grey give 0. Pixels outside the image are skipped.
    const auto rojos = [&](int fila) {
        const QRect celda = vista->site()->visualRect(vista->model()->indexOfDataRow(fila, vista->columnByField(u"V_COD_AGE_ALTA"_s)->index()));
        int n = 0;
        const QRect px(QPoint(int(celda.left() * escala), int(celda.top() * escala)), celda.size() * escala);
        // QRect's right and bottom still lie inside the rectangle, hence <= in both loops.
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x)
                if (imagen.rect().contains(x, y)) {
                    const QColor p(imagen.pixel(x, y));
                    n += p.red() - qMax(p.green(), p.blue()) > 100 ? 1 : 0;
                }
        return n;
    };
    int enError = 0;
    for (int fila = 0; fila < vista->rowCount(); ++fila) {
        const bool error = !vista->cellValue(fila, vista->columnByField(u"V_ERROR"_s)).toString().isEmpty();
        SCOPED_TRACE(testing::Message() << "row " << fila);
        // The focused row is left out, as a highlight may hide its own colour. The count of 1
        // below thus needs the row in error to be another one.
        if (fila == vista->focusedRow())
            continue;
        EXPECT_EQ(rojos(fila) > 0, error);
        enError += error ? 1 : 0;
    }
    EXPECT_EQ(enError, 1);

    ASSERT_TRUE(e.vaA(u"903"_s));
    EXPECT_EQ(e.form->mmTexto->toPlainText(), u"Su envío 0000000903 sale hoy en reparto."_s);
    ASSERT_TRUE(e.vaA(u"905"_s));
    EXPECT_EQ(e.form->mmTexto->toPlainText(), u"Hemos recibido su solicitud de recogida 0000000805."_s);
    EXPECT_TRUE(e.form->mmTexto->isReadOnly());
}

TEST(TfInfMensajesServidor, F9AndF11OpenTheRowsShipmentAndPickup)
{
    MensajesEnDemo e(false);
    EnviosAbiertos envios;
    RecogidasAbiertas recogidas;
    // Registered before the window opens. Both handles are declared after the recorders, so C++
    // destroys them first, while the recorders still exist.
    const core::Registration r1 = core::registerOne<AbridorEnvios*>(&envios);
    const core::Registration r2 = core::registerOne<AbridorRecogidas*>(&recogidas);
    e.abre();
    e.form->acIrEnvioExecute();
    e.form->acIrRecogidaExecute();
    EXPECT_TRUE(envios.abiertos.isEmpty() && recogidas.abiertas.isEmpty()) << "nothing before the filter";
    ASSERT_EQ(e.aplica(), QStringList());
    ASSERT_TRUE(e.vaA(u"902"_s));
    EXPECT_TRUE(e.form->accion(u"acIrEnvio"_s)->isEnabled());
    EXPECT_FALSE(e.form->accion(u"acIrRecogida"_s)->isEnabled());
    e.form->accion(u"acIrEnvio"_s)->trigger();
    // A disabled QAction ignores trigger, so this proves the enabled state only. Further down
    // acIrEnvioExecute is called directly, which shows that the method itself also refuses a row
    // without a shipment.
    e.form->accion(u"acIrRecogida"_s)->trigger();
    EXPECT_EQ(envios.abiertos, QStringList{u"000001/000001/0000000902/tsEnvio/0"_s});
    EXPECT_TRUE(recogidas.abiertas.isEmpty()) << "a shipment's message has no pickup";
    ASSERT_TRUE(e.vaA(u"905"_s));
    EXPECT_FALSE(e.form->accion(u"acIrEnvio"_s)->isEnabled());
    e.form->accion(u"acIrRecogida"_s)->trigger();
    e.form->acIrEnvioExecute();
    EXPECT_EQ(recogidas.abiertas, QStringList{u"0000000805/0/tsRecogida/0"_s});
    EXPECT_EQ(envios.abiertos.size(), 1) << "a pickup's message has no shipment";
}

TEST(TfInfAgenciasServidor, TheTownsAndBranchesFilterAndAnUnchangedFilterSendsNothing)
{
    MensajesEnDemo e(false);
    ASSERT_TRUE(e.demo.loggedIn);
    // Stored in the fixture too, which deletes it; abre is not used, so the messages form stays
    // null.
    TfInfAgencias* f = e.agencias = TfFormBase::Nuevo<TfInfAgencias>();
    f->setNomMenu(u"bbtnInfAgencias"_s);
    f->show();
    QApplication::processEvents();
    EXPECT_FALSE(f->edPobDesde->isEnabled());
    dataset::MemTable& tabla = e.demo.d->consultas.tbInfAgencias;
    // Leaves the cursor past the last row, hence the tabla.first() before a field is read below.
    const auto codigos = [&tabla] {
        QStringList out;
        for (tabla.first(); !tabla.eof(); tabla.next())
            out.append(tabla.value(u"V_COD"_s).toString());
        out.sort();
        return out;
    };
    // The log is emptied before the click, so its size is the number of server calls this filter
    // caused; 0 means the table was kept. A box counts as a failure here, so the refused filter
    // further down makes its own click.
    const auto aplica = [&] {
        MessageBoxRecorder cajas;
        e.demo.server->clearCallLog();
        f->bbtnAplicarFiltroClick();
        EXPECT_TRUE(cajas.texts().isEmpty()) << qPrintable(cajas.texts().join(u" | "_s));
        return e.demo.server->callLog().size();
    };
    EXPECT_GT(aplica(), 0u);
    const QStringList todas = codigos();
    EXPECT_TRUE(todas.contains(u"000001"_s) && todas.contains(u"000002"_s) && todas.contains(u"000012"_s));
    EXPECT_EQ(aplica(), 0u) << "the same filter reloads nothing";
    EXPECT_EQ(codigos(), todas);

    f->chbPob->setChecked(false);
    EXPECT_TRUE(f->edPobDesde->isEnabled());
    // The same town at both ends still finds 000012, so the range includes its limits.
    f->edPobDesde->setText(u"San Benito"_s);
    f->edPobHasta->setText(u"San Benito"_s);
    EXPECT_GT(aplica(), 0u);
    EXPECT_EQ(codigos(), QStringList{u"000012"_s});
    tabla.first();
    EXPECT_EQ(tabla.value(u"V_PROV"_s).toString(), u"Madrid"_s);
    EXPECT_EQ(aplica(), 0u);

    f->edPobHasta->setText(u"Valdemora"_s);
    f->agencias.todos->setChecked(false);
    MessageBoxRecorder cajas;
    f->bbtnAplicarFiltroClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar al menos una agencia"_s});
    // The refused filter leaves the rows of the last accepted one, though the upper town has
    // already changed.
    EXPECT_EQ(codigos(), QStringList{u"000012"_s}) << "the table as it was";
    f->agencias.lista->setItemChecked(int(f->agencias.lista->codes().indexOf(u"000002"_s)), true);
    EXPECT_GT(aplica(), 0u);
    // Towns and branches apply together: 000002 passes the range from San Benito to Valdemora and
    // is ticked, while 000012 is in range but not ticked.
    EXPECT_EQ(codigos(), QStringList{u"000002"_s});
}

} // namespace
