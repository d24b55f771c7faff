#include "distribution/assignment/TfPreasignaRep.h"

#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/ProcedureCalls.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window on the demo with its lookups, the login's right on its menu entry.
struct Preasignacion {
    explicit Preasignacion(const QString& derecho = u"LE"_s)
    {
        dataset::MemTable& perfiles = o.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        if (!derecho.isEmpty())
            perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnPreasignaRep"_s}, {u"V_TIPO"_s, derecho}}}, true);
        form.reset(new TfPreasignaRep);
        form->setNomMenu(u"bbtnPreasignaRep"_s);
        form->setCaptionMenu(u"Preasignación de repartidores"_s);
        form->Crea();
        form->show();
    }
    QList<QMap<QString, QString>> llamadas() const { return testsupport::procedureCalls(*o.server, u"PA_PREASIGNA_REP"_s); }

    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o{QString(), true};
    std::unique_ptr<TfPreasignaRep> form;
};

} // namespace

TEST(TfPreasignaRepTest, TheCountIsAskedFirstAndTheRunThatAppliesReportsTheShipmentsAssigned)
{
    Preasignacion p;
    ASSERT_TRUE(p.o.loggedIn);
    TfPreasignaRep& f = *p.form;
    ASSERT_TRUE(f.cdeFechaEntrega->date());
    EXPECT_EQ(f.cdeFechaEntrega->date()->date(), QDate::currentDate()) << "an empty date becomes today";

    // No: the count alone, nothing applied.
    {
        MessageBoxRecorder cajas(QMessageBox::No);
        f.bAplicarClick();
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Confirmación"_s);
        EXPECT_EQ(cajas.boxes()[0].text, u"Se verán afectados 2 registros. ¿Desea continuar?"_s);
        EXPECT_EQ(cajas.boxes()[0].buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
    }
    ASSERT_EQ(p.llamadas().size(), 1);
    const QMap<QString, QString> cuenta = p.llamadas()[0];
    EXPECT_EQ(cuenta.keys(), (QStringList{u"bModoConsulta"_s, u"dFecEntr"_s, u"vAgeDes"_s, u"vCodUsuGraba"_s}));
    EXPECT_EQ(cuenta[u"vAgeDes"_s], u"String:000001"_s);
    EXPECT_EQ(cuenta[u"vCodUsuGraba"_s], u"String:DEMO"_s);
    EXPECT_EQ(cuenta[u"bModoConsulta"_s], u"Boolean:True"_s);
    EXPECT_TRUE(cuenta[u"dFecEntr"_s].startsWith(u"DateTime:"_s));

    // Yes, then again with nothing left: the count says 0 and the run reports 0.
    for (const char* asignados : {"2", "0"}) {
        SCOPED_TRACE(asignados);
        p.o.server->clearCallLog();
        MessageBoxRecorder cajas(QMessageBox::Yes);
        f.bAplicarClick();
        EXPECT_EQ(cajas.texts(), (QStringList{u"Se verán afectados %1 registros. ¿Desea continuar?"_s.arg(QLatin1StringView(asignados)),
                                              u"Proceso finalizado. Número de envíos asignados: "_s + QLatin1StringView(asignados)}));
        EXPECT_EQ(cajas.boxes().value(1).title, u"Información"_s);
        const auto llamadas = p.llamadas();
        ASSERT_EQ(llamadas.size(), 2);
        EXPECT_EQ(llamadas[1][u"bModoConsulta"_s], u"Boolean:False"_s);
        EXPECT_EQ(llamadas[1][u"dFecEntr"_s], llamadas[0][u"dFecEntr"_s]);
    }
}

TEST(TfPreasignaRepTest, WithoutADateNothingIsSent)
{
    Preasignacion p;
    ASSERT_TRUE(p.o.loggedIn);
    p.form->cdeFechaEntrega->setDate(std::nullopt);
    MessageBoxRecorder cajas(QMessageBox::Yes);
    p.form->bAplicarClick();
    ASSERT_EQ(cajas.texts(), QStringList{u"Debe indicar una fecha correcta"_s});
    EXPECT_EQ(cajas.boxes()[0].title, u"Información"_s);
    EXPECT_TRUE(p.llamadas().isEmpty());
}

TEST(TfPreasignaRepTest, EveryRefusalOfTheRunNamesItsCause)
{
    const struct {
        int codigo;
        const char16_t* texto;
    } casos[] = {
        {1, u"Debe indicar una fecha correcta"},
        {2, u"La agencia no existe o está inactiva"},
        {3, u"Error en el proceso de asignación del repartidor al envío."},
        {7, u"Error desconocido en la preasignación de repartidores (código 7)"},
        {-4, u"Error desconocido en la preasignación de repartidores (código -4)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(TfPreasignaRep::TextoErrorPreasignacion(c.codigo), QString::fromUtf16(c.texto));
    }
}

TEST(TfPreasignaRepTest, ApplyingTakesTheWritingRightAndEachControlItsKeyHelp)
{
    const struct {
        const char16_t* derecho;
        bool aplica;
    } casos[] = {{u"LE", true}, {u"SL", false}, {u"", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.derecho).toStdString());
        Preasignacion p(QString::fromUtf16(c.derecho));
        ASSERT_TRUE(p.o.loggedIn);
        EXPECT_EQ(p.form->bAplicar->isEnabled(), c.aplica);
        EXPECT_EQ(p.form->windowTitle(), u"Preasignación de repartidores"_s);
        EXPECT_EQ(p.form->AyudaTeclado(p.form->cdeFechaEntrega),
                  u"[F3] Buscar fecha, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
        EXPECT_EQ(p.form->AyudaTeclado(p.form->bAplicar), u"[Intro] Aplicar, [Esc] Cerrar"_s);
        EXPECT_EQ(p.form->AyudaTeclado(p.form->bCerrar), u"[Intro, Esc] Cerrar"_s);
    }
}
