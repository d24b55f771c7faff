/*
 * Tests the window that moves assigned shipments from one courier to another, by filling it in,
 * pressing Apply and checking what the user sees and what the server receives. CambioRepartidor
 * opens the window over the demo server, repartidores() types the two codes and llamadas() reads
 * the calls from the server's log. Message boxes and the error window are caught by recorders,
 * which must exist before Apply is pressed. Some tests press Apply more than once on the same
 * window, so they either clear the log in between or expect it to stay empty throughout.
 */
#include "distribution/assignment/TfCambiaRepEnvAsig.h"

#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "tests/shipments/EnvErrorRecorder.h"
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

// The window on the demo with its lookups and the writing right; the couriers typed as given.
struct CambioRepartidor {
    CambioRepartidor()
    {
        // The profile row goes in before the window is made and carries the same menu name that
        // the window is given below.
        dataset::MemTable& perfiles = o.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnCambiaRepEnvAsig"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
        form.reset(new TfCambiaRepEnvAsig);
        form->setNomMenu(u"bbtnCambiaRepEnvAsig"_s);
        form->setCaptionMenu(u"Cambiar repartidor de envíos asignados"_s);
        form->Crea();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Sets the texts without moving the focus, so the lookup that runs on leaving a field, and
    // clears unknown codes, does not step in. That lets a code such as REP77 still be there when
    // Apply is pressed.
    void repartidores(const QString& origen, const QString& destino)
    {
        form->beCodRepOri->setText(origen);
        form->beCodRepDes->setText(destino);
    }
    QList<QMap<QString, QString>> llamadas() const { return testsupport::procedureCalls(*o.server, u"PA_CAMBIA_REP"_s); }

    // The order matters: the window goes first on destruction, then the server, then the session
    // guard.
    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o{QString(), true};
    std::unique_ptr<TfCambiaRepEnvAsig> form;
};

// Drops the type name from a logged parameter: "String:24" gives "24". Everything after the first
// colon is kept.
QString valor(const QString& entrada)
{
    return entrada.section(u':', 1);
}

} // namespace

// Here a ticked box still sends its list in full, code by code, unlike the change of state by
// courier, where the ticked box sends an empty text.
TEST(TfCambiaRepEnvAsigTest, TheBoxesTickedSendEveryCodeOfTheirListsAndTheChangeIsReported)
{
    CambioRepartidor c;
    ASSERT_TRUE(c.o.loggedIn);
    TfCambiaRepEnvAsig& f = *c.form;
    EXPECT_EQ(f.SalRuta.lista->codes(), (QStringList{u"I"_s, u"M"_s, u"T"_s}));
    // With at least two types in the list, the comparison of counts further down cannot pass on an
    // empty or single-item list.
    ASSERT_GE(f.TipoServ.lista->itemCount(), 2);
    EXPECT_EQ(f.TipoServ.lista->indexOfCode(u"OLD"_s), -1) << "an inactive service type is offered to nobody";
    EXPECT_TRUE(f.SalRuta.todos->isChecked());
    EXPECT_TRUE(f.TipoServ.todos->isChecked());
    ASSERT_TRUE(f.cdeFechaAsignacion->date());
    EXPECT_EQ(f.cdeFechaAsignacion->date()->date(), QDate::currentDate());

    c.repartidores(u"REP02"_s, u"REP01"_s);
    {
        // The block ends this recorder before another one is made for the second Apply.
        MessageBoxRecorder cajas(QMessageBox::Yes);
        f.bAplicarClick();
        EXPECT_EQ(cajas.texts(), (QStringList{u"¿Confirma que desea realizar el cambio de repartidor?"_s, u"Proceso finalizado"_s}));
        EXPECT_EQ(cajas.boxes().value(0).title, u"Confirmación"_s);
        EXPECT_EQ(cajas.boxes().value(1).title, u"Información"_s);
    }
    // Kept in a local because the map below is a reference into it. The size is asserted before
    // the first element is taken.
    const auto llamadas = c.llamadas();
    ASSERT_EQ(llamadas.size(), 1);
    const QMap<QString, QString>& e = llamadas[0];
    EXPECT_EQ(e[u"vCodRepOri"_s], u"String:REP02"_s);
    EXPECT_EQ(e[u"vCodRepDes"_s], u"String:REP01"_s);
    EXPECT_EQ(e[u"dFecEntrCamb"_s], u"Null"_s);
    EXPECT_EQ(e[u"vCodAgeDes"_s], u"String:000001"_s);
    EXPECT_EQ(e[u"vCodUsu"_s], u"String:DEMO"_s);
    // Only the kind of value is checked here, not the day. The other date parameter, dFecEntrCamb,
    // is expected as Null.
    EXPECT_TRUE(e[u"dFecEntr"_s].startsWith(u"DateTime:"_s));
    EXPECT_EQ(valor(e[u"arrCodSalRuta"_s]), u"<Root> <Item Valor = 'I'/> <Item Valor = 'M'/> <Item Valor = 'T'/> </Root>"_s);
    const QString tipos = valor(e[u"arrCodTipoServ"_s]);
    // The number of service types is taken from the list itself, so the test does not depend on
    // how many the demo has.
    EXPECT_EQ(testsupport::xpathOfXml(tipos, u"count(/Root/Item)"_s), QString::number(f.TipoServ.lista->itemCount()));
    // An XPath string() over no match gives an empty text, so this fails if the type 24 is not in
    // the list.
    EXPECT_EQ(testsupport::xpathOfXml(tipos, u"string(/Root/Item[@Valor='24']/@Valor)"_s), u"24"_s);

    // Only two route exits ticked: the box unticks itself and those two are sent.
    c.o.server->clearCallLog();
    // Unticking one of the three codes leaves two, and the window itself must clear the box that
    // stands for all.
    f.SalRuta.lista->setItemChecked(f.SalRuta.lista->indexOfCode(u"I"_s), false);
    EXPECT_FALSE(f.SalRuta.todos->isChecked());
    MessageBoxRecorder cajas(QMessageBox::Yes);
    f.bAplicarClick();
    ASSERT_EQ(c.llamadas().size(), 1);
    const QString salidas = valor(c.llamadas()[0][u"arrCodSalRuta"_s]);
    EXPECT_EQ(testsupport::xpathOfXml(salidas, u"count(/Root/Item)"_s), u"2"_s);
    EXPECT_EQ(salidas, u"<Root> <Item Valor = 'M'/> <Item Valor = 'T'/> </Root>"_s);
}

TEST(TfCambiaRepEnvAsigTest, ARefusedCourierShowsItsTextInTheErrorWindow)
{
    // An empty origin is not stopped beforehand: the question is asked and the result is the same
    // error 2 as for the unknown REP77. A refused destination gives error 3.
    const struct {
        const char16_t* origen;
        const char16_t* destino;
        int opcion;
        int error;
        const char16_t* texto;
    } casos[] = {
        {u"REP77", u"REP01", 2, 2, u"El repartidor origen no existe o está inactivo"},
        {u"REP02", u"REP09", 2, 3, u"El repartidor destino no existe o está inactivo"},
        {u"", u"REP01", 2, 2, u"El repartidor origen no existe o está inactivo"},
    };
    // One window serves all the cases, so each round has to type both codes again.
    CambioRepartidor c;
    ASSERT_TRUE(c.o.loggedIn);
    for (const auto& caso : casos) {
        SCOPED_TRACE(QString::fromUtf16(caso.origen).toStdString());
        c.repartidores(QString::fromUtf16(caso.origen), QString::fromUtf16(caso.destino));
        // Both recorders are made anew in each round, so the counts below refer to this case
        // alone.
        EnvErrorRecorder errores;
        MessageBoxRecorder cajas(QMessageBox::Yes);
        c.form->bAplicarClick();
        // The refusal does not come as a message box: the question is the only one, and the text
        // goes to the error window checked next.
        EXPECT_EQ(cajas.texts(), QStringList{u"¿Confirma que desea realizar el cambio de repartidor?"_s}) << "no \"Proceso finalizado\"";
        ASSERT_EQ(errores.vistas.size(), 1);
        EXPECT_EQ(errores.vistas[0].operacion, TOperacionEnvError::CambiaRep);
        EXPECT_EQ(errores.vistas[0].error, caso.error);
        EXPECT_EQ(errores.vistas[0].texto, QString::fromUtf16(caso.texto));
        EXPECT_EQ(errores.vistas[0].nomMenu, u"bbtnCambiaRepEnvAsig"_s);
    }
}

TEST(TfCambiaRepEnvAsigTest, EveryMissingParameterIsReportedAndNothingIsSent)
{
    CambioRepartidor c;
    ASSERT_TRUE(c.o.loggedIn);
    TfCambiaRepEnvAsig& f = *c.form;
    c.repartidores(u"REP02"_s, u"REP01"_s);
    // An empty optional clears the date field, and unticking the two boxes below leaves their
    // lists with nothing selected.
    f.cdeFechaAsignacion->setDate(std::nullopt);
    f.SalRuta.todos->setChecked(false);
    f.TipoServ.todos->setChecked(false);
    {
        MessageBoxRecorder cajas(QMessageBox::Yes);
        f.bAplicarClick();
        // The three omissions come out together from one Apply: the date, then the service types,
        // then the route exits, whatever the order in which they were cleared above. The question
        // is not reached.
        EXPECT_EQ(cajas.texts(), (QStringList{u"Debe indicar una fecha correcta"_s, u"Debe indicar al menos un tipo de servicio"_s,
                                              u"Debe indicar al menos una salida ruta"_s}));
        QStringList titulos;
        for (const auto& b : cajas.boxes())
            titulos.append(b.title);
        EXPECT_EQ(titulos, (QStringList{u"Información"_s, u"Error"_s, u"Error"_s}));
    }
    // A No at the question sends nothing either.
    f.cdeFechaAsignacion->setDate(core::DateTime::today());
    // Ticking the boxes again restores both selections, so the refusal to go on can only come from
    // the answer No.
    f.SalRuta.todos->setChecked(true);
    f.TipoServ.todos->setChecked(true);
    MessageBoxRecorder cajas(QMessageBox::No);
    f.bAplicarClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"¿Confirma que desea realizar el cambio de repartidor?"_s});
    // The log has not been cleared since the window opened, so this covers both the incomplete
    // Apply and the one answered No.
    EXPECT_TRUE(c.llamadas().isEmpty());
}

TEST(TfCambiaRepEnvAsigTest, ACourierCodeLeftIsLookedUpAndEachControlHasItsKeyHelp)
{
    CambioRepartidor c;
    ASSERT_TRUE(c.o.loggedIn);
    TfCambiaRepEnvAsig& f = *c.form;
    EXPECT_EQ(f.windowTitle(), u"Cambio de repartidor de envíos asignados"_s);
    // REP01 is the one code expected to be found; the other three must end with an empty name and
    // an empty code.
    const struct {
        const char16_t* codigo;
        const char16_t* nombre;
    } codigos[] = {{u"REP01", u"Repartidor Uno"}, {u"REP09", u""}, {u"NRP01", u""}, {u"XX", u""}};
    for (const auto& k : codigos) {
        SCOPED_TRACE(QString::fromUtf16(k.codigo).toStdString());
        // The field needs the focus before it can lose it, and losing it is what starts the
        // lookup. The code is typed in between.
        f.beCodRepDes->setFocus();
        f.beCodRepDes->setText(QString::fromUtf16(k.codigo));
        f.cdeFechaAsignacion->focusTarget()->setFocus();
        EXPECT_EQ(f.edNomRepDes->text(), QString::fromUtf16(k.nombre));
        // Compares two emptiness tests: for REP01 both are false, so the code stays; for XX both
        // are true, so the code was cleared.
        EXPECT_EQ(f.beCodRepDes->text().isEmpty(), QString::fromUtf16(k.nombre).isEmpty()) << "an unknown or inactive code is cleared";
    }
    // Common ending for the fields and lists; the two buttons have shorter helps of their own.
    const QString navega = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const struct {
        QWidget* control;
        QString ayuda;
    } ayudas[] = {
        {f.beCodRepOri, u"[F3] Buscar repartidor, "_s + navega},
        {f.beCodRepDes, u"[F3] Buscar repartidor, "_s + navega},
        {f.cdeFechaAsignacion, u"[F3] Buscar fecha, "_s + navega},
        {f.SalRuta.lista, u"[Espacio] Marcar/Desmarcar, "_s + navega},
        {f.TipoServ.lista, u"[Espacio] Marcar/Desmarcar, "_s + navega},
        {f.bAplicar, u"[Intro] Aplicar, [Esc] Cerrar"_s},
        {f.bCerrar, u"[Intro, Esc] Cerrar"_s},
    };
    for (const auto& a : ayudas) {
        SCOPED_TRACE(a.control->objectName().toStdString());
        EXPECT_EQ(f.AyudaTeclado(a.control), a.ayuda);
    }
    EXPECT_EQ(f.SalRuta.grupo->title(), u" Salida ruta "_s);
    EXPECT_EQ(f.SalRuta.todos->text(), u"Todas"_s);
    EXPECT_EQ(f.TipoServ.grupo->title(), u" Tipo servicio "_s);
    EXPECT_EQ(f.TipoServ.todos->text(), u"Todos"_s);
}
