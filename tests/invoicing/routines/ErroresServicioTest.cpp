/*
 * Checks three functions that turn a numeric save error into a Spanish text, one row of expected
 * texts per function. A text's position in its row gives its code, so the loop asks for code 1 and
 * compares it with element 0. The same loop then tries codes outside the row and expects the
 * shared unknown text.
 */
#include "invoicing/routines/ErroresServicio.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

struct TablaErrores {
    const char* nombre;
    std::function<QString(int)> texto;
    QList<QString> textos; // codes 1, 2, 3...
};

} // namespace

// Every listed code of the three tables, in order; the codes around them read "Error desconocido".
TEST(ErroresServicio, EachCodeGivesItsTextAndTheOthersAreUnknown)
{
    // Order is the contract here: a text inserted in the middle shifts the code expected for all
    // those after it. The tables number independently, so u"La fecha no es válida" is code 4 in
    // the first and code 7 in the third.
    const TablaErrores tablas[] = {
        {"TextoErrorGrabaServicio", TextoErrorGrabaServicio,
         {u"El cliente no existe o está inactivo"_s, u"El departamento no pertenece al cliente"_s,
          u"El cliente open no existe o está inactivo"_s, u"La fecha no es válida"_s,
          u"El tipo de servicio no existe o está inactivo"_s, u"El vehículo no existe"_s, u"El repartidor no existe"_s,
          u"El usuario no existe"_s, u"El cliente está dado de baja"_s,
          u"El cliente no permite indicar el departamento en blanco"_s, u"El cliente está bloqueado por devolución"_s,
          u"La prioridad no existe"_s}},
        {"TextoErrorGrabaServUrb", TextoErrorGrabaServUrb,
         {u"El servicio no existe"_s, u"El cliente no existe"_s, u"El repartidor no existe o está inactivo"_s}},
        {"TextoErrorGrabaAlbaran", TextoErrorGrabaAlbaran,
         {u"El cliente no existe o está inactivo"_s, u"El departamento no pertenece al cliente"_s, u"El repartidor no existe"_s,
          u"El cliente está dado de baja"_s, u"La ruta no existe"_s,
          u"El servicio no existe o no es de tipo nacional/internacional"_s, u"La fecha no es válida"_s,
          u"El cliente no permite indicar el departamento en blanco"_s, u"El cliente está bloqueado por devolución"_s,
          u"La salida ruta no existe"_s, u"La agencia de origen no existe"_s, u"La agencia de destino no existe"_s,
          u"El país no existe"_s, u"El servicio no permite indicar franja horaria"_s,
          u"El servicio no permite indicar horario concertado"_s}},
    };
    for (const TablaErrores& t : tablas) {
        SCOPED_TRACE(t.nombre);
        for (int codigo = 1; codigo <= int(t.textos.size()); ++codigo)
            EXPECT_EQ(t.texto(codigo), t.textos[codigo - 1]) << codigo;
        // The upper bound follows the list: with three texts the second table is asked for -1, 0,
        // 4 and 999.
        for (int otro : {-1, 0, int(t.textos.size()) + 1, 999})
            EXPECT_EQ(t.texto(otro), u"Error desconocido"_s) << otro;
    }
}
