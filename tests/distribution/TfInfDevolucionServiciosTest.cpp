#include "distribution/TfInfDevolucionServicios.h"

#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

TEST(TfInfDevolucionServiciosTest, TitulosDeLaVentanaYDeSuRejilla)
{
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    ASSERT_TRUE(o.loggedIn);
    MessageBoxRecorder cajas;
    const std::unique_ptr<TfInfDevolucionServicios> w(TfFormBase::Nuevo<TfInfDevolucionServicios>());
    w->show();
    EXPECT_EQ(w->windowTitle(), u"Informe de devolución de servicios"_s);
    QStringList titulos;
    for (const widgets::GridColumn* c : w->grdInfBase()->columns())
        titulos << c->caption();
    EXPECT_EQ(titulos, (QStringList{u"Agencia cargo"_s, u"Agencia origen"_s, u"Albarán"_s, u"Código estado"_s, u"Descripción estado"_s,
                                    u"Código tipo actuación"_s, u"Tipo actuación"_s, u"Referencia"_s, u"Referencia 2"_s, u"Referencia 3"_s,
                                    u"Fecha estacionamiento"_s, u"Cód. agencia destino"_s, u"Nom. agencia destino"_s, u"Código cliente"_s,
                                    u"Cliente"_s, u"Destinatario"_s, u"Dirección destinatario"_s, u"Código postal destinatario"_s,
                                    u"Población destinatario"_s, u"Fecha/hora estado"_s}));
    EXPECT_FALSE(w->bImprimir->isVisible());
    for (const QLabel* l : {w->lbEnvioLeido, w->lbDevolucion, w->lbMensaje, w->lbMensajeError})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
}
