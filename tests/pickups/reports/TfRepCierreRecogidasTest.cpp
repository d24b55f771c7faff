// The manual closing of pickups over the stand-in: the couriers it offers, the refusal of an empty
// selection, and the texts of the server's refusal codes.
#include "pickups/reports/TfRepCierreRecogidas.h"

#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "tests/pickups/reports/ImpresionRecogidasServidor.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(TfRepCierreRecogidas, ARefusalsCodeGivesItsText)
{
    const struct {
        const char* clase;
        const char* mensaje;
        std::optional<int> codigo;
        const char* texto;
    } casos[] = {
        {"CodedServerError", "An exception of type CodedServerError was raised on the server: 1", 1, "Error de configuración."},
        {"CodedServerError", "An exception of type CodedServerError was raised on the server: 2", 2, "No existen recogidas."},
        {"CodedServerError", "An exception of type CodedServerError was raised on the server: 3", 3,
         "Fecha concertada de la recogida anterior a hoy"},
        {"CodedServerError", "An exception of type CodedServerError was raised on the server: 7", 7,
         "No se ha podido realizar el cierre. \n\n7"},
        {"CodedServerError", "An exception of type CodedServerError was raised on the server: dos", std::nullopt, nullptr},
        {"ServerError", "An exception of type ServerError was raised on the server: 2", std::nullopt, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        const std::optional<int> codigo = TfRepCierreRecogidas::CodigoRechazo(QString::fromUtf8(c.clase), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(codigo, c.codigo);
        if (c.texto) {
            EXPECT_EQ(TfRepCierreRecogidas::TextoRechazo(*codigo), QString::fromUtf8(c.texto));
        }
    }
}

TEST(TfRepCierreRecogidas, NoCourierTickedIsRefusedAndNothingIsSent)
{
    ImpresionRecogidasServidor srv;
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfRepCierreRecogidas>(u"bbtnRepCierreRecogidas"_s);
    EXPECT_EQ(f->Repartidores.lista->codes(), (QStringList{u"REP01"_s, u"REP02"_s})) << "active couriers only, by code";
    EXPECT_EQ(f->Repartidores.lista->checkedCodes(), f->Repartidores.lista->codes()) << "ticked as \"Todos\" says";
    f->Repartidores.todos->setChecked(false);
    EXPECT_TRUE(f->Repartidores.lista->checkedCodes().isEmpty());
    srv.s.server->clearCallLog();
    MessageBoxRecorder cajas;
    f->bCierreRecClick();
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
    EXPECT_EQ(cajas.boxes()[0].text, u"Debe indicar al menos un repartidor"_s);
    EXPECT_EQ(srv.llamadas(u"CierreRecogidasManual"_s), 0);
}
