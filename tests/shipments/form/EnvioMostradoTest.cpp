/*
 * Exercises EnvioMostrado against tables opened locally and filled by hand. Each test builds its
 * own DataModules and gives EnvioMostrado the mantenimientos and consultas modules, so rows
 * written to the tables are what the object reads back. The key, the loaded flag and the record of
 * the last save follow tbEnvios and tbEnvDestinos, the delivered states follow tbConsVarGen. The
 * modules are declared before the object so that they outlive it.
 */
#include "shipments/form/EnvioMostrado.h"

#include "data/TableOperations.h"
#include "base/gorbFormatos.h"
#include "platform/core/DateTime.h"
#include "tests/support/DataModulesSupport.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The key parts differ from each other, so a key built with the two branches swapped would fail
// the comparison. destino is the branch on the shipment's own row.
void anadeEnvio(MemTable& envios, const QString& destino)
{
    DataModules::openLocal(envios);
    // Fields and values are paired by position: a field added to the first list needs its value at
    // the same place in the second.
    AnadeSinRegistrar(envios, {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"V_POB_ORI"_s, u"V_POB_DES"_s, u"V_COD_AGE_DES"_s},
                      {u"000001"_s, u"000002"_s, u"0000000007"_s, u"Valdemora"_s, u"Soria"_s, destino});
}

} // namespace

TEST(EnvioMostrado, TheKeyIsTheShipmentRowsAndEmptyWithoutOne)
{
    DataModules dm;
    EnvioMostrado envio(dm.mantenimientos, dm.consultas);
    EXPECT_FALSE(envio.Cargado());
    EXPECT_EQ(envio.Clave(), TClaveEnvio{});
    anadeEnvio(dm.mantenimientos.tbEnvios, u"000003"_s);
    EXPECT_TRUE(envio.Cargado());
    EXPECT_EQ(envio.Clave(), (TClaveEnvio{u"000001"_s, u"000002"_s, u"0000000007"_s}));
}

TEST(EnvioMostrado, AModeSignalsOnlyWhenItChanges)
{
    DataModules dm;
    EnvioMostrado envio(dm.mantenimientos, dm.consultas);
    QSignalSpy modos(&envio, &EnvioMostrado::modoCambiado);
    const struct {
        const char* what;
        std::function<void()> cambia;
        int senales;
    } casos[] = {
        {"the same data mode", [&] { envio.setModoDatos(EnvioMostrado::TModoDatos::modEdicion); }, 0},
        {"insertion", [&] { envio.setModoDatos(EnvioMostrado::TModoDatos::modInsercion); }, 1},
        {"an opening mode", [&] { envio.setModoApertura(TModoApertura::moaEnvAcuse); }, 1},
        {"the same opening mode", [&] { envio.setModoApertura(TModoApertura::moaEnvAcuse); }, 0},
        {"editing", [&] { envio.setEditando(true); }, 1},
        {"cancelled", [&] { envio.setAnulado(true); }, 1},
        {"cancelled again", [&] { envio.setAnulado(true); }, 0},
    };
    // The steps share one object and build on each other. The repeated moaEnvAcuse expects 0
    // signals because the step before it set that mode, and the first step expects 0 because a new
    // EnvioMostrado is already in modEdicion.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        modos.clear();
        c.cambia();
        EXPECT_EQ(modos.count(), c.senales);
    }
    EXPECT_EQ(envio.ModoDatos(), EnvioMostrado::TModoDatos::modInsercion);
    EXPECT_EQ(envio.ModoApertura(), TModoApertura::moaEnvAcuse);
    EXPECT_TRUE(envio.Editando());
    EXPECT_TRUE(envio.Anulado());
}

TEST(EnvioMostrado, TheShipmentSavedLastTakesTheExtraDestinationsBranchWithSeveralDestinations)
{
    DataModules dm;
    EnvioMostrado envio(dm.mantenimientos, dm.consultas);
    anadeEnvio(dm.mantenimientos.tbEnvios, u"000003"_s);
    MemTable& destinos = dm.mantenimientos.tbEnvDestinos;
    DataModules::openLocal(destinos);
    // 000009 here against 000003 on the shipment tells which table the saved branch was read from.
    // The row is present for both saves, so the flag for several destinations alone makes the
    // difference.
    AnadeSinRegistrar(destinos, {u"V_COD_AGE"_s}, {u"000009"_s});

    envio.RecuerdaGuardado(u"ALT"_s);
    EXPECT_TRUE(envio.Guardado().Guardado);
    EXPECT_EQ(envio.Guardado().Albaran, u"0000000007"_s);
    EXPECT_EQ(envio.Guardado().PobOri, u"Valdemora"_s);
    EXPECT_EQ(envio.Guardado().Estado, u"ALT"_s);
    EXPECT_EQ(envio.Guardado().CodAgeDes, u"000003"_s) << "one destination: the shipment's own";

    envio.setDestinosMultiples(true);
    envio.RecuerdaGuardado(u"ALT"_s);
    EXPECT_EQ(envio.Guardado().CodAgeDes, u"000009"_s);

    envio.LimpiaGuardado();
    EXPECT_FALSE(envio.Guardado().Guardado);
    EXPECT_TRUE(envio.Guardado().Albaran.isEmpty());
}

TEST(EnvioMostrado, TheDeliveredStatesAreTheGeneralVariablesReadAgainEachTime)
{
    DataModules dm;
    EnvioMostrado envio(dm.mantenimientos, dm.consultas);
    MemTable& variables = dm.consultas.tbConsVarGen;
    envio.LeeEstadosEntregado();
    EXPECT_EQ(envio.EstadosEntregado(), QStringList({QString(), QString(), QString()})) << "no variables";
    EXPECT_TRUE(envio.VariableGeneral(u"EstEntregado"_s).isEmpty());
    const auto fila = [](const QString& nombre, const QString& valor) { return dataset::FieldValues{{u"V_NOM"_s, nombre}, {u"V_VALOR"_s, valor}}; };
    // The rows come in another order than the result: EstEntrRepPar is first here, yet ERP lands
    // in third place, and the absent EstEntrRep leaves the second empty.
    DataModules::openLocal(variables, {fila(u"EstEntrRepPar"_s, u"ERP"_s), fila(u"EstEntregado"_s, u"ENT"_s), fila(u"CodAgeCentral"_s, u"000001"_s)});
    envio.LeeEstadosEntregado();
    EXPECT_EQ(envio.EstadosEntregado(), QStringList({u"ENT"_s, QString(), u"ERP"_s})) << "in their order, a missing one empty";
    EXPECT_EQ(envio.VariableGeneral(u"CodAgeCentral"_s), u"000001"_s);
    // Opening with a single row replaces the three from before, so ENT and ERP have to vanish from
    // the list.
    DataModules::openLocal(variables, {fila(u"EstEntrRep"_s, u"ER"_s)});
    envio.LeeEstadosEntregado();
    EXPECT_EQ(envio.EstadosEntregado(), QStringList({QString(), u"ER"_s, QString()})) << "nothing kept from the earlier read";
}
