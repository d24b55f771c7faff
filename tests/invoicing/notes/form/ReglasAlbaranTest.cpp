/*
 * Checks the rules applied while a delivery note is entered: its defaults, the time window against
 * the time band, the country box, the swap of sides and the refusal once invoiced. Rules that just
 * compute an answer are run through tables of inputs and expected results. Rules that read or
 * write a note work on the row NotaReglas leaves in insertion, and the test then reads the fields
 * back or looks at the recorded message boxes. Each such case builds its own NotaReglas, so no
 * value carries over from one case to the next.
 */
#include "invoicing/notes/form/ReglasAlbaran.h"

#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <map>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;
using namespace facturacion;

namespace {

// The invoicing module with a note row being inserted.
struct NotaReglas {
    // The members are built before this body runs, so the global pointer receives a complete
    // module. The table has to be open before append() can start the row the tests write to.
    NotaReglas()
    {
        fcdmSincFactu = &s;
        AbreTablaVacia(s.tbAlbaranes);
        s.tbAlbaranes.append();
    }
    // A destructor's body runs before its members are destroyed, so the global is already null
    // when the module goes away.
    ~NotaReglas() { fcdmSincFactu = nullptr; }

    // Declared before s, which is built from d.client and destroyed first.
    DataModules d;
    TfcdmSincFactu s{d.client};
};

} // namespace

TEST(ReglasAlbaran, ANewNoteTakesItsDefaultsFromItsKindAndTheGeneralVariables)
{
    struct Caso {
        const char* subalbaran;
        const char* rutaPrevia;
        bool conVariables;
        const char* transito;
        const char* portes;
        const char* ruta;
        const char* salida;
    };
    const Caso casos[] = {
        {"001", "", true, "P", "P", "R01", "2"},
        {"000", "", true, "U", "", "R01", "2"},
        {"001", "R09", true, "P", "P", "R09", "2"},  // a route already filled stays
        {"000", "R09", true, "U", "", "R09", "2"},
        {"002", "", false, "P", "P", "", ""},         // no variables: empty
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.subalbaran) + " " + c.rutaPrevia);
        NotaReglas n;
        MemTable& nota = n.s.tbAlbaranes;
        nota.setValue(u"V_COD_RUTA"_s, QString::fromLatin1(c.rutaPrevia));
        // A value no case expects: "2" or an empty text afterwards proves that the exit is
        // overwritten, even where the route already filled stays.
        nota.setValue(u"V_COD_SAL_RUTA"_s, u"9"_s);
        const std::map<QString, QString> variables{{u"CodRutaDef"_s, u"R01"_s}, {u"SalRutaDef"_s, u"2"_s}};
        InicializaAlbaran(nota, QString::fromLatin1(c.subalbaran), [&](const QString& nombre) {
            // An unknown name, or a case without variables, answers an empty string; count() comes
            // first because at() throws on a missing key.
            return c.conVariables && variables.count(nombre) ? variables.at(nombre) : QString();
        });
        EXPECT_EQ(nota.value(u"V_TRANSITO"_s).toString(), QString::fromLatin1(c.transito));
        EXPECT_EQ(nota.value(u"V_PORTES"_s).toString(), QString::fromLatin1(c.portes));
        EXPECT_EQ(nota.value(u"V_COD_RUTA"_s).toString(), QString::fromLatin1(c.ruta));
        EXPECT_EQ(nota.value(u"V_COD_SAL_RUTA"_s).toString(), QString::fromLatin1(c.salida));
        EXPECT_EQ(nota.value(u"D_FECHA"_s).toDateTime(), core::DateTime::today());
    }
}

// The time window and the time band exclude each other; the article decides what is offered.
TEST(ReglasAlbaran, TheAgreedTimeWindowAndTheTimeBandExcludeEachOther)
{
    struct Caso {
        bool marcado, permiteHorario, permiteFranja;
        HabilitacionHorario esperada;
    };
    // The first result needs the box checked and the window allowed, the second the box unchecked
    // and the band allowed. So {true, false, true} gives {false, false}: a checked box holds the
    // band back even when the article has no window.
    const Caso casos[] = {
        {true, true, true, {true, false}},   {false, true, true, {false, true}},  {true, false, true, {false, false}},
        {false, true, false, {false, false}}, {true, true, false, {true, false}}, {false, false, false, {false, false}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ReglaHorario(c.marcado, c.permiteHorario, c.permiteFranja), c.esperada)
            << c.marcado << c.permiteHorario << c.permiteFranja;

    // Fills both sides at once, so that each block below can tell which one was cleared and which
    // was kept.
    const auto prepara = [](MemTable& nota) {
        nota.setValue(u"V_FRANJA_HORARIA"_s, u"M"_s);
        nota.setValue(u"SD_HORA_ALB_INI"_s, *core::DateTime::fromParts(1900, 1, 1, 9, 0));
        nota.setValue(u"SD_HORA_ALB_FIN"_s, *core::DateTime::fromParts(1900, 1, 1, 13, 30));
    };
    {
        SCOPED_TRACE("checked while inserting: the band blanks");
        NotaReglas n;
        MemTable& nota = n.s.tbAlbaranes;
        prepara(nota);
        AplicaHorario(nota, ReglaHorario(true, true, true));
        // The cleared band is a single space, neither empty nor null.
        EXPECT_EQ(nota.value(u"V_FRANJA_HORARIA"_s).toString(), u" "_s);
        EXPECT_FALSE(nota.value(u"SD_HORA_ALB_INI"_s).isNull());
    }
    {
        SCOPED_TRACE("unchecked while inserting: the times become null");
        NotaReglas n;
        MemTable& nota = n.s.tbAlbaranes;
        prepara(nota);
        AplicaHorario(nota, ReglaHorario(false, true, true));
        EXPECT_EQ(nota.value(u"V_FRANJA_HORARIA"_s).toString(), u"M"_s);
        EXPECT_TRUE(nota.value(u"SD_HORA_ALB_INI"_s).isNull());
        EXPECT_TRUE(nota.value(u"SD_HORA_ALB_FIN"_s).isNull());
    }
    {
        SCOPED_TRACE("a note only shown keeps both");
        NotaReglas n;
        MemTable& nota = n.s.tbAlbaranes;
        prepara(nota);
        nota.setValue(u"V_ALBARAN"_s, u"0000001"_s);
        nota.setValue(u"V_SUBALBARAN"_s, u"001"_s);
        // post() takes the row out of insertion; from then on even a rule that offers neither side
        // leaves the stored values alone.
        nota.post();
        AplicaHorario(nota, ReglaHorario(false, false, false));
        EXPECT_EQ(nota.value(u"V_FRANJA_HORARIA"_s).toString(), u"M"_s);
        EXPECT_FALSE(nota.value(u"SD_HORA_ALB_INI"_s).isNull());
    }
}

TEST(ReglasAlbaran, OnlyAnInternationalArticleEnablesTheCountry)
{
    NotaReglas n;
    DataModules::openLocal(n.s.tbConsArticulos, {{{u"V_COD"_s, u"INT"_s}, {u"I_TIPO"_s, 4}}, {{u"V_COD"_s, u"NAC"_s}, {u"I_TIPO"_s, 1}}});
    // "XXX" is not in the table and "" is no code: an article that isn't found leaves the country
    // disabled, as NAC does with its type 1.
    const std::pair<const char*, bool> casos[] = {{"INT", true}, {"NAC", false}, {"XXX", false}, {"", false}};
    for (const auto& [codigo, habilitado] : casos)
        EXPECT_EQ(PaisHabilitado(n.s.tbConsArticulos, QString::fromLatin1(codigo)), habilitado) << codigo;
}

TEST(ReglasAlbaran, OnlyAChangeBetweenPAndRSwapsTheSides)
{
    // Both ends of the change count: going from an empty transit to "R" swaps nothing, nor does
    // choosing "P" again.
    const std::tuple<const char*, const char*, bool> casos[] = {
        {"P", "R", true}, {"R", "P", true}, {"P", "I", false}, {"I", "P", false}, {"R", "I", false}, {"P", "P", false}, {"", "R", false},
    };
    for (const auto& [anterior, nuevo, intercambia] : casos)
        EXPECT_EQ(IntercambiaAlCambiarTransito(QString::fromLatin1(anterior), QString::fromLatin1(nuevo)), intercambia) << anterior << nuevo;
}

// Invoiced with an invoice number or a series: the message in an "Información" box.
TEST(ReglasAlbaran, AnInvoicedNoteIsNeitherChangedNorDeleted)
{
    const std::tuple<int, const char*, bool> casos[] = {{0, "", false}, {0, "A", true}, {7, "", true}, {7, "A", true}};
    for (const auto& [num, serie, facturado] : casos) {
        for (const auto* mensaje : {MensajeModificarFacturado, MensajeBorrarFacturado}) {
            SCOPED_TRACE(std::to_string(num) + serie);
            NotaReglas n;
            n.s.tbAlbaranes.setValue(u"I_NUM_FACT"_s, num);
            n.s.tbAlbaranes.setValue(u"V_SERIE_FACT"_s, QString::fromLatin1(serie));
            // Created before the call and anew on each pass, so the count below covers this one
            // check.
            MessageBoxRecorder cajas;
            EXPECT_EQ(CompruebaNoFacturado(n.s.tbAlbaranes, QString::fromUtf16(mensaje)), !facturado);
            // An ASSERT, because boxes()[0] is read next and must exist.
            ASSERT_EQ(cajas.boxes().size(), facturado ? 1 : 0);
            if (facturado) {
                EXPECT_EQ(cajas.boxes()[0].title, u"Información"_s);
                EXPECT_EQ(cajas.boxes()[0].text, QString::fromUtf16(mensaje));
                EXPECT_EQ(cajas.boxes()[0].icon, QMessageBox::Information);
            }
        }
    }
    // The loop compares each message with its own constant and would accept any wording; these two
    // lines fix the text the user reads.
    EXPECT_EQ(QString::fromUtf16(MensajeModificarFacturado), u"No se puede modificar este albarán porque está facturado"_s);
    EXPECT_EQ(QString::fromUtf16(MensajeBorrarFacturado), u"No se puede borrar este albarán porque está facturado"_s);
}
