#include "framework/forms/TfProcesando.h"

#include <gtest/gtest.h>

TEST(MensajesProceso, HoldsTheEightyEightMessagesByIndex)
{
    EXPECT_EQ(MensajesProcesoCount(), 88);
    EXPECT_EQ(MensajeProceso(0), QStringLiteral("Grabando envíos"));
    EXPECT_EQ(MensajeProceso(87), QStringLiteral("Generando facturas"));
    EXPECT_EQ(MensajeProceso(79), QString());
    EXPECT_EQ(MensajeProceso(-1), QString());
    EXPECT_EQ(MensajeProceso(88), QString());
}
