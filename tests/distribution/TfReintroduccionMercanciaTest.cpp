#include "distribution/closing/TfReintroduccionMercancia.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

TEST(TfReintroduccionMercanciaTest, TitulosYRangoDeFechasOcultoDeHoyAManana)
{
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    ASSERT_TRUE(o.loggedIn);
    MessageBoxRecorder cajas;
    const std::unique_ptr<TfReintroduccionMercancia> w(TfFormBase::Nuevo<TfReintroduccionMercancia>());
    w->show();
    EXPECT_EQ(w->windowTitle(), u"Reintroducción de mercancía a reparto"_s);
    QStringList titulos;
    for (const widgets::GridColumn* c : w->grdInfBase()->columns())
        titulos << c->caption();
    EXPECT_EQ(titulos, (QStringList{u"Cargo"_s, u"Origen"_s, u"Albarán"_s, u"Referencia"_s, u"Referencia 2"_s, u"Referencia 3"_s,
                                    u"Cód. agencia destino"_s, u"Nom. agencia destino"_s, u"F.Estacionamiento"_s, u"F. Concertada"_s,
                                    u"Cód.Cliente"_s, u"Cliente"_s, u"Destinatario"_s, u"Dirección"_s, u"C.Postal"_s, u"Población"_s,
                                    u"Reetiquetar"_s}));
    EXPECT_FALSE(w->grdInfBase()->columnByField(u"V_COD_AGE_ORI"_s)->isVisible());
    QStringList fechas;
    for (int i = 0; i < w->cbbFechas->count(); ++i)
        fechas << w->cbbFechas->itemText(i);
    EXPECT_EQ(fechas, (QStringList{u"Concertada"_s, u"Documentación"_s, u"Alta últ. estado"_s, u"Alta últ. incidencia"_s,
                                   u"Alta últ. actuación"_s, QString()}));
    EXPECT_EQ(w->cbbFechas->currentIndex(), 0);
    EXPECT_FALSE(w->cbbFechas->isVisible());
    ASSERT_TRUE(w->cdeDesde->date() && w->cdeHasta->date());
    EXPECT_EQ(w->cdeDesde->date()->date(), QDate::currentDate());
    EXPECT_EQ(w->cdeHasta->date()->date(), QDate::currentDate().addDays(1));
    for (const QLabel* l : {w->lbEnvioLeido, w->lbReintroduccion, w->lbMensaje, w->lbMensajeError})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
}
