#include "bench/ShipmentBenchState.h"

#include "tests/support/OnDemoServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace {

using namespace Qt::Literals::StringLiterals;

// The shipment row as the form would save it, without the remarks each save changes and the row
// version each save raises.
std::string savedRow()
{
    const dataset::MemTable& e = fcdmMantenimientos->tbEnvios;
    QStringList row;
    for (const dataset::Field& f : e.fields())
        if (f.name() != u"V_OBS" && !f.name().startsWith(u"RV_"))
            row.append(f.name() + u'=' + e.value(f.name()).toString());
    return row.join(u' ').toStdString();
}

} // namespace

TEST(ShipmentBenchStateTest, EverySaveRunStartsFromTheSameShipmentWhateverRanBefore)
{
    testsupport::OnDemoServer demo;
    ASSERT_TRUE(demo.loggedIn);
    CargasEnvio cargas(demo.d->client, demo.d->mantenimientos, demo.d->consultas);
    cargas.setSelector([](dataset::MemTable&) -> std::optional<TClaveEnvio> { throw std::runtime_error("more than one shipment"); });
    TfEnvios form;
    form.Crea();
    // The first save stores what the demo row lacks (its parcel count); every later run starts
    // from the row as it left it.
    bench::resetBenchShipmentForSave(cargas, form);
    ASSERT_NO_THROW(bench::saveBenchShipment(form, u"Primera"_s));
    bench::resetBenchShipmentForSave(cargas, form);
    const std::string start = savedRow();

    const struct {
        const char* before;
        std::function<void()> run;
    } cases[] = {
        {"a load", [&] { bench::loadBenchShipment(cargas); }},
        {"two loads", [&] { bench::loadBenchShipment(cargas); bench::loadBenchShipment(cargas); }},
        {"a save", [&] { bench::saveBenchShipment(form, u"Otra"_s); }},
        {"a load after a save", [&] { bench::saveBenchShipment(form, u"Otra más"_s); bench::loadBenchShipment(cargas); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        c.run();
        bench::resetBenchShipmentForSave(cargas, form);
        EXPECT_EQ(savedRow(), start);
        EXPECT_NO_THROW(bench::saveBenchShipment(form, u"Prueba"_s));
    }
}
