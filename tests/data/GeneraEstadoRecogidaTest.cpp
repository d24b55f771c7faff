/*
 * Checks that each result code gives its own text and one message box that agrees with it. Only 0
 * reports a finished process; 2 is a partial success shown as information, while 1 and codes
 * without a text of their own, negative ones included, are errors with the critical icon.
 */
#include "data/GeneraEstadoRecogida.h"

#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(GeneraEstadoRecogida, EachPickupsCodeShowsWhatWasRecordedAndARefusalIsNoFinishedProcess)
{
    const struct {
        int codigo;
        QString titulo;
        QString texto;
        QMessageBox::Icon icono;
    } casos[] = {
        {0, u"Información"_s, u"Proceso finalizado"_s, QMessageBox::Information},
        {1, u"Error"_s, u"No se ha asignado el repartidor ni grabado el estado de la recogida"_s, QMessageBox::Critical},
        {2, u"Información"_s, u"Se ha asignado el repartidor, pero no se ha grabado el estado de la recogida"_s, QMessageBox::Information},
        {7, u"Error"_s, u"Error desconocido (7)"_s, QMessageBox::Critical},
        {-1, u"Error"_s, u"Error desconocido (-1)"_s, QMessageBox::Critical},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(TextoGeneraEstadoRecogida(c.codigo), c.texto);
        // A new recorder for each code, so the count of one covers this call alone.
        MessageBoxRecorder cajas;
        MuestraGeneraEstadoRecogida(c.codigo);
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes().first().title, c.titulo);
        EXPECT_EQ(cajas.boxes().first().text, c.texto);
        EXPECT_EQ(cajas.boxes().first().icon, c.icono);
    }
}
