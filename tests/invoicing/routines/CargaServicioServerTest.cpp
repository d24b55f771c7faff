// A service loaded into the invoicing module from the demo server, as each kind of login sees it.
#include "invoicing/routines/appServicios.h"

#include "data/TfcdmSincFactu.h"
#include "tests/support/SincFactuEnDemo.h"

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

using testsupport::Entrada;
using ServiciosEnDemo = testsupport::SincFactuEnDemo;


QStringList columna(MemTable& tabla, const QString& campo)
{
    QStringList valores;
    for (tabla.first(); !tabla.eof(); tabla.next())
        valores.append(tabla.value(campo).toString());
    return valores;
}

} // namespace

// The rows each login may read, in one request of the invoicing service; a number it may not see
// loads nothing.
TEST(CargaServicioServer, OneRequestLoadsTheServiceTheLoginMaySee)
{
    struct Caso {
        const char* nombre;
        Entrada entrada;
        const char* codigo;
        std::array<int, 4> filas; // header, urban lines, bridge lines, units
    };
    const Caso casos[] = {
        {"customer, own service", Entrada::Cliente, "0000042", {1, 5, 3, 2}},
        {"customer, another's", Entrada::Cliente, "0000051", {0, 0, 0, 0}},
        {"department, its own", Entrada::Departamento, "0000043", {1, 1, 1, 0}},
        {"department, the customer's", Entrada::Departamento, "0000042", {0, 0, 0, 0}},
        {"branch user", Entrada::Sucursal, "0000051", {1, 1, 1, 1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServiciosEnDemo o(c.entrada);
        ASSERT_TRUE(o.conectado);
        o.server->clearCallLog();
        CargaServicioCompleto(QString::fromLatin1(c.codigo));
        EXPECT_EQ(o.llamadas(), QStringList{u"SincFactuService.GetDataTablas"_s});
        TfcdmSincFactu& s = *o.sincFactu;
        int i = 0;
        for (MemTable* t : {&s.tbServicios, &s.tbServUrb, &s.tbServPuente, &s.tbServArtiConformeCli}) {
            EXPECT_TRUE(t->isActive()) << t->objectName().toStdString();
            EXPECT_EQ(t->recordCount(), c.filas[size_t(i++)]) << t->objectName().toStdString();
            EXPECT_FALSE(t->controlsDisabled());
        }
    }
}

// The loaded service keeps its time windows, the urban lines show their states and the bridge
// lines carry their branches and invoices.
TEST(CargaServicioServer, TheLoadedServiceShowsItsLinesStatesAndBranches)
{
    ServiciosEnDemo o(Entrada::Cliente);
    ASSERT_TRUE(o.conectado);
    CargaServicioCompleto(u"0000042"_s);
    TfcdmSincFactu& s = *o.sincFactu;
    ASSERT_EQ(s.tbServicios.recordCount(), 1);
    EXPECT_EQ(s.tbServicios.value(u"V_COD"_s).toString(), u"0000042"_s);
    EXPECT_EQ(s.tbServicios.value(u"SD_HORA_INI_MANN"_s), core::Variant(*core::DateTime::fromParts(1900, 1, 1, 9, 0)));
    EXPECT_EQ(s.tbServicios.value(u"V_COD_CLI"_s).toString(), u"00001"_s);

    EXPECT_EQ(columna(s.tbServUrb, u"I_ID"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(columna(s.tbServUrb, u"CV_ESTADO"_s),
              (QStringList{u"Completado"_s, u"Incidencia"_s, u"Aceptado por repartidor"_s, u"Pendiente"_s, u"En curso"_s}));

    EXPECT_EQ(columna(s.tbServPuente, u"V_SUBALBARAN"_s), (QStringList{u"001"_s, u"002"_s, u"003"_s}));
    s.tbServPuente.first();
    EXPECT_FALSE(EstaFacturado(s.tbServPuente));
    EXPECT_TRUE(AlgunaLineaFacturada(s.tbServPuente)) << "the second line is invoiced";
    EXPECT_EQ(columna(s.tbServPuente, u"V_COD_AGE_DES"_s), (QStringList{u"000002"_s, u"000002"_s, u"000002"_s}));
    EXPECT_EQ(columna(s.tbServArtiConformeCli, u"V_COD_ARTI"_s).size(), 2);
}
