// The invoicing module's fetches and saves through the demo server.
#include "data/TfcdmSincFactu.h"

#include "data/TableOperations.h"
#include "tests/support/SincFactuEnDemo.h"

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

// The counter's value as the branch's counters fetched again give it; -1 when not there.
qint64 valor(testsupport::SincFactuEnDemo& o, const QString& contador)
{
    MemTable& t = o.sincFactu->tbContadores;
    t.close();
    t.setParam(u"V_COD_AGE"_s, u"000001"_s);
    t.open();
    return t.locate(u"V_NOM"_s, {core::Variant(contador)}) ? t.value(u"I_VALOR"_s).toInt64() : -1;
}

// The invoicing service's own calls.
QStringList llamadas(const testsupport::SincFactuEnDemo& o)
{
    QStringList out;
    for (const QString& llamada : o.llamadas())
        if (llamada.startsWith(u"SincFactuService."))
            out.append(llamada.mid(17));
    return out;
}

} // namespace

// The branch's counters are read through the invoicing service, a customer's only the one that
// numbers its services; a cancelled change goes back to the fetched value and sends nothing.
TEST(TfcdmSincFactuServer, TheBranchsCountersAreReadAndACancelledChangeSendsNothing)
{
    testsupport::SincFactuEnDemo o(testsupport::Entrada::Sucursal);
    ASSERT_TRUE(o.conectado);
    MemTable& t = o.sincFactu->tbContadores;
    EXPECT_EQ(valor(o, u"ALBARANES"_s), 12344);
    ASSERT_EQ(valor(o, u"FACTURAS"_s), 15);
    t.edit();
    t.setValue(u"I_VALOR"_s, qint64(99));
    CancelaTabla(t);
    EXPECT_EQ(t.value(u"I_VALOR"_s).toInt64(), 15);
    EXPECT_FALSE(t.hasChanges());
    EXPECT_TRUE(llamadas(o).contains(u"GetData"_s)) << llamadas(o).join(u',').toStdString();
    EXPECT_FALSE(llamadas(o).contains(u"UpdateData"_s));

    testsupport::SincFactuEnDemo c(testsupport::Entrada::Cliente);
    ASSERT_TRUE(c.conectado);
    EXPECT_EQ(valor(c, u"ALBARANES"_s), 12344);
    EXPECT_EQ(c.sincFactu->tbContadores.recordCount(), 1);
}

// The services search asks "TraeRegAddSQL" with its fragment and the table's other parameters.
TEST(TfcdmSincFactuServer, TheServicesSearchFetchesThroughTheExtraFilterMethod)
{
    testsupport::SincFactuEnDemo o(testsupport::Entrada::Cliente);
    ASSERT_TRUE(o.conectado);
    MemTable& t = o.sincFactu->tbConsServicios;
    t.setParam(u"AddSQL"_s, QString());
    t.open();
    EXPECT_EQ(llamadas(o), QStringList{u"TraeRegAddSQL"_s});
    QStringList codigos;
    for (t.first(); !t.eof(); t.next())
        codigos.append(t.value(u"V_COD"_s).toString());
    EXPECT_TRUE(codigos.contains(u"0000042"_s)) << codigos.join(u',').toStdString();
    EXPECT_FALSE(codigos.contains(u"0000051"_s)) << "another customer's service";
}
