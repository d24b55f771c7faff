/*
 * Tests the window that changes the state of couriers' shipments by pressing its Apply and looking
 * at both ends: the message boxes shown and the procedure calls that reached the demo server. The
 * CambioEstado fixture opens the window, aplica() answers Yes and returns the box texts, leaving
 * their titles in titulos, and llamadas() reads the server's call log. That log keeps growing
 * until it is cleared, so a test that applies twice has to clear it in between to count one call.
 * The user type must be fixed before the window is made, so each type needs a fixture of its own.
 */
#include "distribution/assignment/TfCambiaEstadoRep.h"

#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/ProcedureCalls.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window on the demo with its lookups and the writing right, for a session of the user type.
struct CambioEstado {
    explicit CambioEstado(const QString& tipoUsuario = u"1"_s)
    {
        // Set after the server member has logged in, so the login cannot overwrite it, and before
        // the window is made. The guard member is already in place when this global is changed.
        SesionActiva.TipoUsuario = tipoUsuario;
        dataset::MemTable& perfiles = o.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnCambiaEstadoRep"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
        // Made here and not in the member's initializer because the profile row must be in the
        // table before the window is created.
        form.reset(new TfCambiaEstadoRep);
        form->setNomMenu(u"bbtnCambiaEstadoRep"_s);
        form->setCaptionMenu(u"Cambio de estado por repartidor"_s);
        form->Crea();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Apply with Yes at the question: the boxes' texts.
    QStringList aplica()
    {
        // Lives just for this call, so the boxes collected are those of this one Apply.
        MessageBoxRecorder cajas(QMessageBox::Yes);
        form->bAplicarClick();
        // Only the titles of the last Apply are kept, in the order of the returned texts.
        titulos.clear();
        for (const auto& b : cajas.boxes())
            titulos.append(b.title);
        return cajas.texts();
    }
    // Every call of the procedure since the log was last cleared, one map per call from parameter
    // name to a "Type:value" text, such as "String:TRA".
    QList<QMap<QString, QString>> llamadas() const { return testsupport::procedureCalls(*o.server, u"PA_CAMBIA_ESTADO_REP"_s); }

    // The window is declared after guard and server, so it is destroyed before both.
    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o{QString(), true};
    std::unique_ptr<TfCambiaEstadoRep> form;
    QStringList titulos;
};

const QString preguntaEstado = u"¿Confirma que desea realizar el cambio de estado?"_s;

} // namespace

TEST(TfCambiaEstadoRepTest, EveryCourierSendsNoListAndTheCheckedOnesTheirItems)
{
    CambioEstado c;
    ASSERT_TRUE(c.o.loggedIn);
    TfCambiaEstadoRep& f = *c.form;
    EXPECT_EQ(f.Repartidores.lista->codes(), (QStringList{u"REP01"_s, u"REP02"_s})) << "the branch's active couriers by code";
    for (widgets::DateEdit* fecha : {f.cdeDesde, f.cdeHasta}) {
        // date() is empty when the field holds no date, so this has to hold before it is
        // dereferenced.
        ASSERT_TRUE(fecha->date());
        EXPECT_EQ(fecha->date()->date(), QDate::currentDate());
    }
    f.beCodEstado->setText(u"TRA"_s);
    EXPECT_EQ(c.aplica(), (QStringList{preguntaEstado, u"Proceso finalizado"_s}));
    EXPECT_EQ(c.titulos, (QStringList{u"Confirmación"_s, u"Información"_s}));
    ASSERT_EQ(c.llamadas().size(), 1);
    // On a const map, a missing key reads as an empty text. A parameter that was never sent
    // therefore differs from one sent empty, which reads "String:".
    const QMap<QString, QString> todos = c.llamadas()[0];
    EXPECT_EQ(todos[u"arrCodRep"_s], u"String:"_s) << "an empty list";
    EXPECT_EQ(todos[u"vCodEst"_s], u"String:TRA"_s);
    EXPECT_EQ(todos[u"vCodAgeDes"_s], u"String:000001"_s);
    EXPECT_EQ(todos[u"vCodUsuGraba"_s], u"String:DEMO"_s);
    EXPECT_EQ(todos[u"dFecEntrIni"_s], u"DateTime:"_s + core::Variant(core::DateTime::today()).toString());
    // The end of the range moves on by one day: with 10 March in both fields, the start is sent as
    // 10 March and the end as 11 March.
    EXPECT_EQ(todos[u"dFecEntrFin"_s], u"DateTime:"_s + core::Variant(core::DateTime::fromDate(QDate::currentDate().addDays(1))).toString())
        << "the day after \"Hasta\"";

    // Both couriers ticked one by one: the box stays unticked and the two are listed.
    c.o.server->clearCallLog();
    // With the box unticked, the selection is sent as a list even when it covers every courier;
    // only the ticked box stands for all of them with an empty text. The log was cleared just
    // before, so a single call is expected again.
    f.Repartidores.todos->setChecked(false);
    for (int i = 0; i < f.Repartidores.lista->itemCount(); ++i)
        f.Repartidores.lista->setItemChecked(i, true);
    EXPECT_EQ(c.aplica(), (QStringList{preguntaEstado, u"Proceso finalizado"_s}));
    ASSERT_EQ(c.llamadas().size(), 1);
    // Cuts off the type name: section from field 1 keeps everything after the first colon, later
    // colons included.
    const QString lista = c.llamadas()[0][u"arrCodRep"_s].section(u':', 1);
    EXPECT_EQ(lista, u"<Root> <Item Valor = 'REP01'/> <Item Valor = 'REP02'/> </Root>"_s);
    // The exact text is compared above; this query also shows that it parses as XML with two items
    // under the root.
    EXPECT_EQ(testsupport::xpathOfXml(lista, u"count(/Root/Item)"_s), u"2"_s);
}

TEST(TfCambiaEstadoRepTest, ARefusalShowsItsTextAlsoWhenNoShipmentIsThere)
{
    CambioEstado c;
    ASSERT_TRUE(c.o.loggedIn);
    TfCambiaEstadoRep& f = *c.form;
    // The first case uses a known state on a single day thirty days back, the second an unknown
    // state on today's date. Both fields get the same day, so the range is one day long.
    const struct {
        const char16_t* estado;
        int dias; // the range's days before today
        const char16_t* texto;
    } casos[] = {
        {u"TRA", 30, u"El envío no existe o el usuario no tiene suficientes permisos para emprender esta acción."},
        {u"XYZ", 0, u"El estado no existe o está inactivo"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(QString::fromUtf16(caso.estado).toStdString());
        const core::DateTime dia = core::DateTime::fromDate(QDate::currentDate().addDays(-caso.dias));
        f.cdeDesde->setDate(dia);
        f.cdeHasta->setDate(dia);
        f.beCodEstado->setText(QString::fromUtf16(caso.estado));
        // The question still comes first; the refusal then takes the place of "Proceso
        // finalizado".
        EXPECT_EQ(c.aplica(), (QStringList{preguntaEstado, QString::fromUtf16(caso.texto)}));
        // value(1) gives an empty text when there is no second box, so a missing box fails the
        // comparison instead of reading past the end.
        EXPECT_EQ(c.titulos.value(1), u"Error"_s);
    }
}

TEST(TfCambiaEstadoRepTest, EveryMissingParameterIsReportedAndNothingIsSent)
{
    CambioEstado c;
    ASSERT_TRUE(c.o.loggedIn);
    TfCambiaEstadoRep& f = *c.form;
    f.cdeHasta->setDate(std::nullopt);
    f.Repartidores.todos->setChecked(false);
    // One Apply reports all three omissions, in this order, and does not get as far as the
    // question.
    EXPECT_EQ(c.aplica(), (QStringList{u"Debe indicar un rango de fechas"_s, u"Debe indicar al menos un repartidor"_s,
                                       u"El código de estado viene vacío"_s}));
    EXPECT_EQ(c.titulos, (QStringList{u"Información"_s, u"Error"_s, u"Error"_s}));
    // Everything is filled in again, so that the answer No is the only thing left to stop the
    // call. The log is not cleared in between, so the last check covers both attempts.
    f.cdeHasta->setDate(core::DateTime::today());
    f.Repartidores.todos->setChecked(true);
    f.beCodEstado->setText(u"TRA"_s);
    MessageBoxRecorder no(QMessageBox::No);
    f.bAplicarClick();
    EXPECT_EQ(no.texts(), QStringList{preguntaEstado});
    EXPECT_TRUE(c.llamadas().isEmpty());
}

TEST(TfCambiaEstadoRepTest, AnAutomaticStateIsTheAdministratorsAlone)
{
    const struct {
        const char16_t* tipo;
        const char16_t* automatico; // what "CRI", marked automatic, describes as
    } casos[] = {{u"1", u""}, {u"2", u""}, {u"3", u"Crear incidencia"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(QString::fromUtf16(caso.tipo).toStdString());
        CambioEstado c(QString::fromUtf16(caso.tipo));
        ASSERT_TRUE(c.o.loggedIn);
        TfCambiaEstadoRep& f = *c.form;
        // "PNE" must be found for each user type, which shows that the lookup works; only the
        // result for "CRI" depends on the type.
        for (const auto& [codigo, descripcion] : {std::pair{u"PNE"_s, u"Pendiente de nuevo repartidor"_s},
                                                  std::pair{u"CRI"_s, QString::fromUtf16(caso.automatico)}}) {
            f.beCodEstado->setFocus();
            f.beCodEstado->setText(codigo);
            // The lookup runs when the field loses the focus, so the focus is given to the field
            // first and then moved to the date's inner widget.
            f.cdeDesde->focusTarget()->setFocus();
            EXPECT_EQ(f.edCodEstado->text(), descripcion) << codigo.toStdString();
            // Code and description must be empty together or filled together. For type 1, "CRI"
            // gives no description, so the code must be gone too; for type 3 both stay.
            EXPECT_EQ(f.beCodEstado->text().isEmpty(), descripcion.isEmpty()) << codigo.toStdString();
        }
    }
}

TEST(TfCambiaEstadoRepTest, EachControlHasItsCaptionAndKeyHelp)
{
    CambioEstado c;
    ASSERT_TRUE(c.o.loggedIn);
    TfCambiaEstadoRep& f = *c.form;
    EXPECT_EQ(f.windowTitle(), u"Cambio de estado por repartidor"_s);
    EXPECT_EQ(f.Repartidores.grupo->title(), u" Repartidores "_s);
    EXPECT_EQ(f.Repartidores.todos->text(), u"Todos"_s);
    // The part shared by the fields and the list. The two buttons do not use it: their helps name
    // only Intro and Esc.
    const QString navega = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const struct {
        QWidget* control;
        QString ayuda;
    } ayudas[] = {
        {f.cdeDesde, u"[F3] Buscar fecha, "_s + navega},
        {f.cdeHasta, u"[F3] Buscar fecha, "_s + navega},
        {f.Repartidores.lista, u"[Espacio] Marcar/Desmarcar, "_s + navega},
        {f.beCodEstado, u"[F3] Buscar estado, "_s + navega},
        {f.bAplicar, u"[Intro] Aplicar, [Esc] Cerrar"_s},
        {f.bCerrar, u"[Intro, Esc] Cerrar"_s},
    };
    for (const auto& a : ayudas) {
        SCOPED_TRACE(a.control->objectName().toStdString());
        EXPECT_EQ(f.AyudaTeclado(a.control), a.ayuda);
    }
    EXPECT_TRUE(f.bAplicar->isEnabled());
}
