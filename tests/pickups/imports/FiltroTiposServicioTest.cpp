// The service types a customer's or department's import defaults may use: the final customers'
// excluded types, then the customer's own, each quoted; nothing for a branch user.
#include "pickups/imports/PaginaValoresDefectoAut.h"

#include "platform/dataset/MemTable.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// A table of V_COD_TIPO_SERV rows; none leaves it closed.
std::unique_ptr<MemTable> tiposServicio(const std::optional<QStringList>& codigos)
{
    auto t = std::make_unique<MemTable>();
    t->addField(dataset::Field(u"V_COD_TIPO_SERV"_s, dataset::FieldType::String, 3));
    if (!codigos)
        return t;
    t->open();
    for (const QString& c : *codigos) {
        t->append();
        t->setValue(u"V_COD_TIPO_SERV"_s, c);
        t->post();
    }
    return t;
}

struct CasoFiltro {
    const char* name;
    bool cliente;
    std::optional<QStringList> excluidos;
    std::optional<QStringList> propios;
    QString filtro;
};

} // namespace

TEST(FiltroTiposServicio, BuildsTheCustomersConditionFromItsTwoTables)
{
    const std::nullopt_t cerrada = std::nullopt;
    const CasoFiltro casos[] = {
        {"branch user with both tables", false, QStringList{u"24"_s}, QStringList{u"10"_s}, QString()},
        {"customer, both closed", true, cerrada, cerrada, QString()},
        {"customer, both empty", true, QStringList{}, QStringList{}, QString()},
        {"one excluded", true, QStringList{u"24"_s}, cerrada, u"(V_COD <> '24')"_s},
        {"two excluded", true, QStringList{u"24"_s, u"48"_s}, QStringList{}, u"(V_COD <> '24' and V_COD <> '48')"_s},
        {"own types only", true, cerrada, QStringList{u"10"_s, u"20"_s}, u"(V_COD = '10' or V_COD = '20')"_s},
        {"both", true, QStringList{u"24"_s}, QStringList{u"10"_s, u"20"_s},
         u"(V_COD <> '24') and (V_COD = '10' or V_COD = '20')"_s},
        {"quotes doubled", true, QStringList{u"A'B"_s}, QStringList{u"'"_s}, u"(V_COD <> 'A''B') and (V_COD = '''')"_s},
    };
    for (const CasoFiltro& caso : casos) {
        const std::unique_ptr<MemTable> excluidos = tiposServicio(caso.excluidos);
        const std::unique_ptr<MemTable> propios = tiposServicio(caso.propios);
        EXPECT_EQ(recogidas::PaginaValoresDefectoAut::FiltroTiposServicio(caso.cliente, excluidos.get(), propios.get()), caso.filtro)
            << caso.name;
    }
    // No tables at all (no data module yet).
    EXPECT_EQ(recogidas::PaginaValoresDefectoAut::FiltroTiposServicio(true, nullptr, nullptr), QString());
}
