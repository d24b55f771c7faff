/*
 * Checks the functions that turn the result codes of a delivery closing, a reintroduction to
 * delivery and a return into texts, and into the panel shown after a read. Data runs from the
 * procedure's output parameters to TResultadoCierre, and from a result through PanelCierre,
 * PanelReintroduccion or PanelDevolucion to a TPanelLectura, whose colour, sound, texts and flags
 * are compared. The first two tests fix the wording of the messages; the panel tests fix the field
 * where a message lands and what else the panel shows. All input is built in the tests themselves.
 */
#include "distribution/closing/LecturasCierre.h"

#include "data/EjecutaServidor.h"
#include "platform/remoting/DataParameterArray.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Color = TPanelLectura::Color;
using Sonido = TPanelLectura::Sonido;

namespace {

// The first sixteen characters, 000123 and 0000456789, are the two values that LaDevolucion passes
// separately. PanelCierre shows the string whole in EnvioLeido.
const QString kLeidoLecturas = u"000123000045678901001000"_s;

// CodError is not set here, and tests that leave it alone expect the success panel, so its default
// has to mean no error. Route and parking date are both filled, which lets a test see which one a
// panel picks: the green one shows R01 Centro, the red one 21/12/2026.
TResultadoCierre cierreCorrectoLecturas()
{
    TResultadoCierre r;
    r.CodRuta = u"R01"_s;
    r.DesRuta = u"Centro"_s;
    r.FechaEstacionar = u"21/12/2026"_s;
    return r;
}

} // namespace

// Codes 1 to 14 have a text of their own; 15 and -2 stand for the rest and get a general message
// that ends in the number. The second argument is the package read, which shows up in the text of
// code 14: 003 gives "El bulto leído 003 no existe".
TEST(LecturasCierre, TextosDeLosCodigosDelCierre)
{
    const struct {
        int codigo;
        QString texto;
    } casos[] = {
        {1, u"Error: No ha indicado un número de envío correcto"_s},
        {2, u"Error: Configuración incorrecta"_s},
        {3, u"Error: Envío no encontrado"_s},
        {4, u"Error: No se ha podido generar la incidencia"_s},
        {5, u"Error: No se ha podido cambiar el estado del envío"_s},
        {6, u"Error: No se ha configurado un punto de lectura como cierre"_s},
        {7, u"Error: No se ha podido generar la traza"_s},
        {8, u"Error: No se ha podido resolver la incidencia"_s},
        {9, u"Error: No se ha podido realizar el cierre."_s},
        {10, u"Error: Estado no válido."_s},
        {11, u"Error: Envío en estado pendiente de realizar"_s},
        {12, u"Error: No existe punto de lectura configurado para la agencia como destino."_s},
        {13, u"Error: El envío leído no pertenece a la agencia de destino."_s},
        {14, u"Error: El bulto leído 003 no existe"_s},
        {15, u"No se ha podido realizar el cierre. \n\n15"_s},
        {-2, u"No se ha podido realizar el cierre. \n\n-2"_s},
    };
    // The code is streamed so that a failure names its row, as the loop sets no trace.
    for (const auto& c : casos)
        EXPECT_EQ(TextoErrorCierreReparto(c.codigo, u"003"_s), c.texto) << c.codigo;
}

// The same number means different things in each operation. Code 4 is an incident that could not
// be generated when closing, a missing warehouse read point when reintroducing and a missing read
// point in a return, so the texts cannot share one table.
TEST(LecturasCierre, TextosDeReintroduccionMarcaYDevolucion)
{
    const struct {
        int codigo;
        QString texto;
    } reintroduccion[] = {
        {1, u"Error: No ha indicado un número de envío correcto"_s},
        {2, u"Error: Configuración incorrecta"_s},
        {3, u"Error: Envío no encontrado"_s},
        {4, u"Error: No se ha configurado un punto de lectura como almacén."_s},
        {5, u"Error: No se ha podido resolver la incidencia"_s},
        {6, u"Error: No se ha podido reintroducir a reparto."_s},
        {7, u"Error: No se ha podido generar la traza"_s},
        {8, u"CONCERTADO PARA OTRA FECHA"_s},
        {9, u"No se ha podido realizar el cierre. \n\n9"_s},
    };
    for (const auto& c : reintroduccion)
        EXPECT_EQ(TextoErrorReintroduccion(c.codigo), c.texto) << c.codigo;

    EXPECT_EQ(TextoErrorMarcaRepCerrado(1), u"Error: Ya está marcado como cerrado"_s);
    EXPECT_EQ(TextoErrorMarcaRepCerrado(2), u"Error: No tiene permisos para marcar el repartidor como cerrado."_s);
    // 5 stands for a code without its own text: the number is appended to the general message.
    EXPECT_EQ(TextoErrorMarcaRepCerrado(5), u"Error: No se ha podido marcar como cerrado. 5"_s);

    const struct {
        int codigo;
        QString texto;
    } devolucion[] = {
        {1, u"El envío no existe"_s},
        {2, u"Falta configuración de variables generales"_s},
        {3, u"Error desconocido"_s},
        {4, u"Error punto de lectura no configurado"_s},
        {5, u"Error no controlado"_s},
        {7, u"La devolución ya esta creada"_s},
        {8, u"No es para devolver"_s},
        {42, u"Error desconocido"_s},
    };
    for (const auto& c : devolucion)
        EXPECT_EQ(TextoErrorDevolucionServicio(c.codigo, 0), c.texto) << c.codigo;
    // Code 6 is missing from the table above because its text has a variable tail. The prefix is
    // fixed and the wording after it is left open; the size check is what rejects a bare prefix,
    // which startsWith alone would accept.
    EXPECT_TRUE(TextoErrorDevolucionServicio(6, 1).startsWith(u"Error al grabar la traza del envío generado: "_s));
    EXPECT_GT(TextoErrorDevolucionServicio(6, 1).size(), u"Error al grabar la traza del envío generado: "_s.size());
}

// The parking date arrives as text and is kept as that text, 21/12/2026, with no conversion to a
// date.
TEST(LecturasCierre, LasSalidasDelProcedimientoSeLeenPorNombre)
{
    remoting::DataParameterArray salida;
    AnadeParametro(salida, u"ICODERROROUT"_s, 0);
    AnadeParametro(salida, u"bCerradoOut"_s, true);
    // False between two true flags, so reading a neighbour's value into Estacionar would fail the
    // check.
    AnadeParametro(salida, u"bEstacionarOut"_s, false);
    AnadeParametro(salida, u"bImprimeEtiquetaOut"_s, true);
    AnadeParametro(salida, u"vCodRutaDisOut"_s, u"R01"_s);
    AnadeParametro(salida, u"vDesRutaDisOut"_s, u"Centro"_s);
    AnadeParametro(salida, u"vEstacionarOut"_s, u"21/12/2026"_s);
    const TResultadoCierre r = TResultadoCierre::DeSalida(salida);
    EXPECT_EQ(r.CodError, 0);
    EXPECT_TRUE(r.Cerrado);
    EXPECT_FALSE(r.Estacionar);
    EXPECT_TRUE(r.ImprimeEtiqueta);
    EXPECT_EQ(r.CodRuta, u"R01"_s);
    EXPECT_EQ(r.DesRuta, u"Centro"_s);
    EXPECT_EQ(r.FechaEstacionar, u"21/12/2026"_s);
}

TEST(LecturasCierre, UnCierreCorrectoReintroduceOEstaciona)
{
    // Estacionar keeps its default, which selects the green panel with the route after "RD:". Tipo
    // is an instruction here, REINTRODUCIR, where PanelReintroduccion reports a finished step,
    // REINTRODUCIDO.
    TResultadoCierre reparto = cierreCorrectoLecturas();
    TPanelLectura p = PanelCierre(reparto, kLeidoLecturas, u"001"_s);
    EXPECT_EQ(p.Suena, Sonido::Ok);
    EXPECT_EQ(p.EnvioLeido, kLeidoLecturas);
    EXPECT_EQ(p.Fondo, Color::Verde);
    EXPECT_EQ(p.Tipo, u"REINTRODUCIR A REPARTO"_s);
    EXPECT_EQ(p.Mensaje, u"RD: R01 Centro"_s);
    EXPECT_TRUE(p.MensajeError.isEmpty());
    EXPECT_TRUE(p.Refresca);
    EXPECT_FALSE(p.MuestraImprimir);

    // Parked, already read and with new delivery data: all three show together.
    TResultadoCierre aparcado = cierreCorrectoLecturas();
    aparcado.Estacionar = true;
    // Does not turn the read into a failure: it adds the already-read message in MensajeError, and
    // the panel still asks for a refresh.
    aparcado.Cerrado = true;
    // Has two effects: the address change suffix on EnvioLeido, and MuestraImprimir, which stayed
    // false in the panel above.
    aparcado.ImprimeEtiqueta = true;
    p = PanelCierre(aparcado, kLeidoLecturas, u"001"_s);
    EXPECT_EQ(p.Fondo, Color::Rojo);
    EXPECT_EQ(p.Tipo, u"ESTACIONAR"_s);
    EXPECT_EQ(p.Mensaje, u"FECHA:21/12/2026"_s);
    EXPECT_EQ(p.MensajeError, u"El bulto ya ha sido leído"_s);
    EXPECT_EQ(p.EnvioLeido, kLeidoLecturas + u" - Cambio de dirección"_s);
    EXPECT_TRUE(p.MuestraImprimir);
    EXPECT_TRUE(p.Recuerda);
    EXPECT_TRUE(p.Refresca);
}

TEST(LecturasCierre, UnCierreRechazadoSuenaYNoRefresca)
{
    // Names the TPanelLectura field that must hold the error text: Caja, Tipo or, for Error,
    // MensajeError. The choice depends on the code, so 2 goes to Caja, 14 to Tipo and 1 to
    // MensajeError.
    enum class Donde { Caja, Tipo, Error };
    const struct {
        int codigo;
        Donde donde;
    } casos[] = {{1, Donde::Error}, {2, Donde::Caja}, {3, Donde::Error}, {6, Donde::Caja}, {12, Donde::Error},
                 {13, Donde::Caja}, {14, Donde::Tipo}, {-1, Donde::Error}};
    for (const auto& c : casos) {
        // The result keeps its route and parking date, so the empty Mensaje checked below shows
        // that an error code outranks them.
        TResultadoCierre r = cierreCorrectoLecturas();
        r.CodError = c.codigo;
        const TPanelLectura p = PanelCierre(r, kLeidoLecturas, u"003"_s);
        const QString texto = TextoErrorCierreReparto(c.codigo, u"003"_s);
        EXPECT_EQ(p.Suena, Sonido::Error) << c.codigo;
        EXPECT_FALSE(p.Refresca) << c.codigo;
        EXPECT_EQ(p.Fondo, Color::Fondo) << c.codigo;
        EXPECT_TRUE(p.EnvioLeido.isEmpty() && p.Mensaje.isEmpty()) << c.codigo;
        // Together the three comparisons require the text in the expected field and empty strings
        // in the other two. For code 14 that means Tipo holds it while Caja and MensajeError stay
        // empty.
        EXPECT_EQ(p.Caja, c.donde == Donde::Caja ? texto : QString()) << c.codigo;
        EXPECT_EQ(p.Tipo, c.donde == Donde::Tipo ? texto : QString()) << c.codigo;
        EXPECT_EQ(p.MensajeError, c.donde == Donde::Error ? texto : QString()) << c.codigo;
    }
    // The loop compares with TextoErrorCierreReparto and would not notice a wrong text shared by
    // both sides, so the literal is checked once. It also shows the package number 003 reaching
    // the message.
    TResultadoCierre r;
    r.CodError = 14;
    EXPECT_EQ(PanelCierre(r, kLeidoLecturas, u"003"_s).Tipo, u"Error: El bulto leído 003 no existe"_s);
}

TEST(LecturasCierre, LaReintroduccion)
{
    TResultadoCierre bien = cierreCorrectoLecturas();
    // A package read before still counts as a success: Ok sound, green panel, row removed and list
    // refreshed, with the already-read message added.
    bien.Cerrado = true;
    TPanelLectura p = PanelReintroduccion(bien, kLeidoLecturas);
    EXPECT_EQ(p.Suena, Sonido::Ok);
    EXPECT_EQ(p.Tipo, u"REINTRODUCIDO A REPARTO"_s);
    EXPECT_EQ(p.Mensaje, u"RD: R01 Centro"_s);
    EXPECT_EQ(p.MensajeError, u"El bulto ya ha sido leído"_s);
    EXPECT_EQ(p.Fondo, Color::Verde);
    EXPECT_TRUE(p.QuitaFila && p.Refresca);

    // Refused and parked: the date in red, the message below it.
    TResultadoCierre aparcado = cierreCorrectoLecturas();
    // Code 8 is an error that still has a date to show. CodError brings the error sound and the
    // message, while Estacionar brings the red colour, the title and the date line.
    aparcado.CodError = 8;
    aparcado.Estacionar = true;
    p = PanelReintroduccion(aparcado, kLeidoLecturas);
    EXPECT_EQ(p.Suena, Sonido::Error);
    EXPECT_EQ(p.Fondo, Color::Rojo);
    EXPECT_EQ(p.Tipo, u"ESTACIONAR"_s);
    EXPECT_EQ(p.Mensaje, u"FECHA:21/12/2026"_s);
    EXPECT_EQ(p.MensajeError, u"CONCERTADO PARA OTRA FECHA"_s);
    // Fails if either flag is set: a refusal leaves both the row and the list as they are.
    EXPECT_FALSE(p.QuitaFila || p.Refresca);

    // These two codes put their text in Caja, where code 8 above uses MensajeError.
    for (int codigo : {4, 6}) {
        TResultadoCierre r;
        r.CodError = codigo;
        p = PanelReintroduccion(r, kLeidoLecturas);
        EXPECT_EQ(p.Caja, TextoErrorReintroduccion(codigo)) << codigo;
        EXPECT_TRUE(p.MensajeError.isEmpty()) << codigo;
    }
}

TEST(LecturasCierre, LaDevolucion)
{
    TResultadoDevolucion hecha;
    hecha.AgeCargo = u"000900"_s;
    hecha.AgeOri = u"000900"_s;
    hecha.Albaran = u"0000000077"_s;
    // The title joins 000900 and 0000000077 into 0009000000000077, and Mensaje joins the two
    // arguments in the same way, so the leading zeros of the parts must be kept.
    TPanelLectura p = PanelDevolucion(hecha, u"000123"_s, u"0000456789"_s);
    EXPECT_EQ(p.Tipo, u"DEVOLUCIÓN: 0009000000000077"_s);
    EXPECT_EQ(p.Mensaje, u"Envío Original: 0001230000456789"_s);
    EXPECT_EQ(p.Fondo, Color::Verde);
    EXPECT_TRUE(p.MuestraImprimir && p.Recuerda && p.ImprimeYa && p.Refresca);
    // A successful return makes no sound, unlike the Ok of the other two panels.
    EXPECT_EQ(p.Suena, Sonido::Ninguno);

    // Already created: shown and printed alike, the list not refreshed.
    TResultadoDevolucion existe = hecha;
    // An error by its number, yet displayed and printed like a success. The copy of hecha supplies
    // the codes that the title needs.
    existe.CodError = 7;
    TPanelLectura q = PanelDevolucion(existe, u"000123"_s, u"0000456789"_s);
    EXPECT_EQ(q.Tipo, p.Tipo);
    EXPECT_EQ(q.Mensaje, p.Mensaje);
    EXPECT_TRUE(q.ImprimeYa);
    EXPECT_FALSE(q.Refresca);

    TResultadoDevolucion rechazo;
    rechazo.CodError = 8;
    // With no FechaEstacionar the panel is still red and titled ESTACIONAR, but Mensaje stays
    // empty instead of showing a bare "FECHA:".
    rechazo.Estacionar = true;
    q = PanelDevolucion(rechazo, u"000123"_s, u"0000456789"_s);
    EXPECT_EQ(q.Suena, Sonido::Error);
    EXPECT_EQ(q.MensajeError, u"No es para devolver"_s);
    EXPECT_EQ(q.Fondo, Color::Rojo);
    EXPECT_EQ(q.Tipo, u"ESTACIONAR"_s);
    EXPECT_TRUE(q.Mensaje.isEmpty());
    EXPECT_FALSE(q.ImprimeYa || q.Refresca || q.MuestraImprimir);
    // The same refusal, now with a date: this alone makes the line appear.
    rechazo.FechaEstacionar = u"22/12/2026"_s;
    EXPECT_EQ(PanelDevolucion(rechazo, u"000123"_s, u"0000456789"_s).Mensaje, u"FECHA:22/12/2026"_s);

    TResultadoDevolucion admision;
    // A second error code, separate from CodError, which keeps its default here. When it is set
    // the outcome goes to CajaInformacion, without a title and without immediate printing.
    admision.CodErrorEnv = 3;
    q = PanelDevolucion(admision, u"000123"_s, u"0000456789"_s);
    EXPECT_FALSE(q.CajaInformacion.isEmpty());
    EXPECT_TRUE(q.Tipo.isEmpty());
    EXPECT_FALSE(q.ImprimeYa);
}

TEST(LecturasCierre, ResumenYFiltroDeImpresion)
{
    // 1234.5 comes out as 1234,5: a decimal comma, no thousands separator and no padding to two
    // decimals. Lines end in \r\n up to the last figure and in \n before the question, and the
    // comparison is exact.
    EXPECT_EQ(PreguntaRepartidorCerrado(1234.5, 2, 1),
              u"Resumen del Reparto: \r\n\r\nReembolso: 1234,5 €\r\nAcuse: 2\r\nRetorno: 1\n\n¿Desea marcar el repartidor como cerrado?"_s);
    // The apostrophe in O'N is doubled to 'O''N', as SQL needs; a single one would end the string
    // literal early.
    EXPECT_EQ(FiltroInformeCierre({u"R1"_s, u"O'N"_s}, u"1"_s, u"000123"_s),
              u"V_COD_REP in ('R1','O''N') and V_COD_AGE_DES = '000123'"_s);
    // The second argument decides on the agency condition: "1" adds V_COD_AGE_DES, while "3"
    // leaves it out although the agency is passed as well.
    EXPECT_EQ(FiltroInformeCierre({u"R1"_s}, u"3"_s, u"000123"_s), u"V_COD_REP in ('R1')"_s);
}
