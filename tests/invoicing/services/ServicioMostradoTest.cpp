// The shown service's rules that need no window: its number, the bridge lines' next sub-number, a
// service with an invoiced line and the lines the delete hooks list for the server.
#include "invoicing/services/ServicioMostrado.h"

#include "tests/invoicing/services/ContextoServicioSinHost.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using facturacion::ServicioMostrado;

// A typed number is trimmed and filled with zeros on the left up to seven digits, so " 42 " and
// "0000042" name the same service. A counter's value gets the same form but can fail: 12345 gives
// "0012345", 9'999'999 is the last that fits, and 10'000'000, which would need an eighth digit,
// gives no number, as does a negative value.
TEST(ServicioMostradoTest, TypedNumbersAndCounterValuesBecomeSevenDigits)
{
    struct Caso {
        const char* escrito;
        const char* numero;
    };
    for (const Caso& c : {Caso{"42", "0000042"}, Caso{" 42 ", "0000042"}, Caso{"1234567", "1234567"}, Caso{"0000042", "0000042"}}) {
        SCOPED_TRACE(c.escrito);
        EXPECT_EQ(ServicioMostrado::NumeroConCeros(QString::fromLatin1(c.escrito)), QString::fromLatin1(c.numero));
    }
    EXPECT_EQ(ServicioMostrado::NumeroDeContador(12345), u"0012345"_s);
    EXPECT_EQ(ServicioMostrado::NumeroDeContador(9'999'999), u"9999999"_s);
    EXPECT_EQ(ServicioMostrado::NumeroDeContador(10'000'000), std::nullopt);
    EXPECT_EQ(ServicioMostrado::NumeroDeContador(-1), std::nullopt);
}

// The next sub-number is the highest numeric one plus one, whatever the order of the lines: of
// "004", "A01" and "002" the highest is 4, since "A01" is no number, so "005" follows. Without
// lines it starts at "001"; after "999" there is none, as a fourth digit would be needed.
TEST(ServicioMostradoTest, TheNextSubNumberFollowsTheHighestNumericOneAndStopsAt999)
{
    struct Caso {
        QStringList lineas;
        std::optional<QString> siguiente;
    };
    const Caso casos[]{
        {{}, u"001"_s},
        {{u"001"_s, u"004"_s}, u"005"_s},
        {{u"004"_s, u"A01"_s, u"002"_s}, u"005"_s},
        {{u"998"_s}, u"999"_s},
        {{u"999"_s}, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lineas.join(u',').toStdString());
        ContextoPaginaSinHost<ServicioMostrado> s;
        for (const QString& sub : c.lineas)
            FilaServicioSinHost(s.locales.servPuente, {{u"V_SUBALBARAN"_s, sub}});
        // The lines are in the table before the highest is worked out, and SiguienteSubalbaran is
        // asked afterwards.
        s.modelo.CalculaUltimoSubalbaran();
        EXPECT_EQ(s.modelo.SiguienteSubalbaran(), c.siguiente);
    }
}

TEST(ServicioMostradoTest, ALineInvoicedByItsNumberOrItsSeriesBlocksTheServicesDeletion)
{
    struct Caso {
        core::Variant numero;
        core::Variant serie;
        bool facturada;
    };
    // A zero number with an empty series counts as not invoiced, and so do two null values; either
    // one filled in is enough to block.
    const Caso casos[]{{core::Variant(0), core::Variant(QString()), false},
                       {core::Variant(7), core::Variant(QString()), true},
                       {core::Variant(0), core::Variant(u"A"_s), true},
                       {core::Variant(7), core::Variant(u"A"_s), true},
                       {core::Variant(), core::Variant(), false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero.toString().toStdString() + "/" + c.serie.toString().toStdString());
        ContextoPaginaSinHost<ServicioMostrado> s;
        FilaServicioSinHost(s.locales.servPuente, {{u"V_SUBALBARAN"_s, u"001"_s}});
        FilaServicioSinHost(s.locales.servPuente, {{u"V_SUBALBARAN"_s, u"002"_s}, {u"I_NUM_FACT"_s, c.numero}, {u"V_SERIE_FACT"_s, c.serie}});
        // The cursor stands on 001, which has no invoice, while the invoice data is on 002. The
        // check has to look past the current row and then leave the cursor where it was, or the
        // grid's selection would move under the user.
        s.locales.servPuente.first();
        EXPECT_EQ(s.modelo.ConLineaFacturada(), c.facturada);
        EXPECT_EQ(s.locales.servPuente.value(u"V_SUBALBARAN"_s).toString(), u"001"_s);
    }
}

TEST(ServicioMostradoTest, OnlySavedLinesAreListedForTheServer)
{
    ContextoPaginaSinHost<ServicioMostrado> s;
    ServicioMostrado& m = s.modelo;
    // Of the urban lines, the one with an I_ID is listed and the one without is not. Of the bridge
    // lines, 001 with B_NUEVO set to false is listed and 002, which does not set it, is not.
    FilaServicioSinHost(s.locales.servUrb, {{u"I_ID"_s, 15}});
    FilaServicioSinHost(s.locales.servUrb, {});
    FilaServicioSinHost(s.locales.servPuente, {{u"V_SUBALBARAN"_s, u"001"_s}, {u"B_NUEVO"_s, false}});
    FilaServicioSinHost(s.locales.servPuente, {{u"V_SUBALBARAN"_s, u"002"_s}});
    // Each hook takes the row its table stands on, so the loop moves the cursor through both
    // tables, passing saved and unsaved lines alike.
    for (dataset::MemTable* t : {&s.locales.servUrb, &s.locales.servPuente})
        for (t->first(); !t->eof(); t->next())
            (t == &s.locales.servUrb) ? m.AnotaBorradoServUrb(*t) : m.AnotaBorradoServPuente(*t);
    ASSERT_EQ(m.ListaBorrServUrb().Count(), 1);
    EXPECT_EQ(m.ListaBorrServUrb().ItemAt(0), 15);
    ASSERT_EQ(m.ListaBorrServPuente().Count(), 1);
    EXPECT_EQ(m.ListaBorrServPuente().ItemAt(0), u"001"_s);
    m.VaciaListasBorrado();
    EXPECT_EQ(m.ListaBorrServUrb().Count() + m.ListaBorrServPuente().Count(), 0);
}
