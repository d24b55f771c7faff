// The charge save's inputs from the row and the login, and its outputs back into the row.
#include "settlements/charges/GrabacionCargo.h"

#include "base/appGlobales.h"
#include "data/EjecutaServidor.h"
#include "tests/support/DataModulesSupport.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using TM = TModoAperturaCargos;

namespace {

// Compared as a whole list, so a renamed, missing, added or moved input fails. The order counts as
// much as the names.
const QStringList nombresGrabaCargo{
    u"vCod"_s,          u"vAgeCarga"_s,    u"vAgeSop"_s,       u"vTipoCargo"_s,  u"fPrecioRep"_s,    u"fPrecioSop"_s,
    u"fUnidades"_s,     u"dFecha"_s,       u"vCodEnvio"_s,     u"vObs"_s,        u"bReclam"_s,       u"bAnulado"_s,
    u"vDesReclam"_s,    u"vDesResol"_s,    u"vCodUsuReclam"_s, u"vCodUsuResol"_s, u"vCodUsuAlta"_s,  u"vCodCliAlta"_s,
    u"vCodCliDepAlta"_s, u"vCodAgeAlta"_s, u"vCodRecog"_s,     u"vCodRep"_s,     u"vCodAgeRep"_s};

// A local charges table with one appended row filled in. "m" must stay declared before "c":
// members are initialised in that order, and "c" refers to a table inside "m".
struct FilaCargo {
    DataModules m;
    MemTable& c = m.mantenimientos.tbCargos;
    FilaCargo()
    {
        // The table has to be open before a row can be appended to it.
        DataModules::openLocal(c);
        c.append();
        c.setValue(u"V_COD"_s, u"0000000042"_s);
        c.setValue(u"V_COD_AGE_CARGA"_s, u"000001"_s);
        c.setValue(u"V_COD_AGE_SOP"_s, u"000002"_s);
        c.setValue(u"V_COD_TIPO_CAR"_s, u"A1"_s);
        // 12.5, 10.25 and 3 are exact in binary, so the tests can compare the doubles for
        // equality.
        c.setValue(u"F_PRECIO_REP"_s, 12.5);
        c.setValue(u"F_PRECIO_SOP"_s, 10.25);
        c.setValue(u"F_UNIDADES"_s, 3.0);
        c.setValue(u"V_COD_ENVIO"_s, u"0000010000020000000007"_s);
        c.setValue(u"V_OBS"_s, u"Caja rota"_s);
        c.setValue(u"V_COD_REP"_s, u"R0001"_s);
        c.setValue(u"V_COD_AGE_REP"_s, u"000002"_s);
    }
};

// Reads the names by position, so the result shows the order in which the parameters were added.
QStringList nombres(const remoting::DataParameterArray& p)
{
    QStringList n;
    for (int i = 0; i < p.Count(); ++i)
        n.append(p.ItemAt(i)->Name);
    return n;
}

core::Variant valor(const remoting::DataParameterArray& p, const QString& nombre)
{
    return ValorParametro(p, nombre);
}

} // namespace

// The 23 inputs in their order; the code empty for a new charge; the creator fields by login kind,
// unassigned where a kind has none.
TEST(GrabacionCargo, InputsInOrderWithTheCreatorOfEachLoginKind)
{
    FilaCargo f;
    // The login and mode to try, followed by the values expected for the code and for the four
    // creator fields.
    struct Caso {
        const char* nombre;
        cargos::Autor autor;
        TM modo;
        core::Variant cod, usuario, cliente, departamento, agencia;
    };
    // An unassigned value, which is not the same as the empty text expected as the code of a new
    // charge.
    const core::Variant nada;
    // The first login has every field filled, yet its customer, department and branch must stay
    // out because staff are recorded by user alone. The customer likewise brings U01 and D1, and
    // neither may appear. In the department case the consulting mode still sends the row's code;
    // the insertion mode is the one that empties it.
    const Caso casos[] = {
        {"staff, new charge", {LoginKind::Branch, u"U01"_s, u"00042"_s, u"D1"_s, u"000001"_s}, TM::moacInsercion, QString(), u"U01"_s, nada,
         nada, nada},
        {"staff, edit", {LoginKind::Branch, u"U01"_s, {}, {}, u"000001"_s}, TM::moacEdicion, u"0000000042"_s, u"U01"_s, nada, nada, nada},
        {"customer", {LoginKind::Customer, u"U01"_s, u"00042"_s, u"D1"_s, u"000001"_s}, TM::moacInsercion, QString(), nada, u"00042"_s, nada,
         u"000001"_s},
        {"department", {LoginKind::Department, {}, u"00042"_s, u"D1"_s, u"000001"_s}, TM::moacConsulta, u"0000000042"_s, nada, u"00042"_s,
         u"D1"_s, u"000001"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const remoting::DataParameterArray e = cargos::EntradasGrabaCargo(f.c, c.modo, c.autor);
        EXPECT_EQ(nombres(e), nombresGrabaCargo);
        EXPECT_EQ(valor(e, u"vCod"_s), c.cod);
        // Checked apart from the value: a new charge must send a code that is empty but present.
        EXPECT_FALSE(valor(e, u"vCod"_s).isUnassigned());
        // Claim, resolution and creation all take the same user, so a login without staff rights
        // to that field leaves all three unassigned.
        for (const QString& n : {u"vCodUsuReclam"_s, u"vCodUsuResol"_s, u"vCodUsuAlta"_s})
            EXPECT_EQ(valor(e, n), c.usuario) << n.toStdString();
        EXPECT_EQ(valor(e, u"vCodCliAlta"_s), c.cliente);
        EXPECT_EQ(valor(e, u"vCodCliDepAlta"_s), c.departamento);
        EXPECT_EQ(valor(e, u"vCodAgeAlta"_s), c.agencia);
        EXPECT_EQ(valor(e, u"vAgeCarga"_s).toString(), u"000001"_s);
        EXPECT_EQ(valor(e, u"fPrecioSop"_s).toDouble(), 10.25);
        EXPECT_EQ(valor(e, u"vCodEnvio"_s).toString(), u"0000010000020000000007"_s);
        EXPECT_EQ(valor(e, u"vCodAgeRep"_s).toString(), u"000002"_s);
    }
    // Cancelling sends just the code and the resolving user. The customer login carries U01, but
    // it must not be passed on as the resolving user.
    const remoting::DataParameterArray anula = cargos::EntradasAnulaCargo(f.c, {LoginKind::Customer, u"U01"_s, {}, {}, {}});
    EXPECT_EQ(nombres(anula), (QStringList{u"vCod"_s, u"vCodUsuResol"_s}));
    EXPECT_EQ(valor(anula, u"vCod"_s).toString(), u"0000000042"_s);
    EXPECT_TRUE(valor(anula, u"vCodUsuResol"_s).isUnassigned());
}

// Zero is the one success; a negative code fails as a positive one does.
TEST(GrabacionCargo, EveryNonZeroCodeIsAFailure)
{
    // The last pair has the parameter present with no value in it, which reads as 0 and therefore
    // as success.
    for (const auto& [codigo, esperado] : {std::pair{core::Variant(0), 0}, std::pair{core::Variant(7), 7}, std::pair{core::Variant(-3), -3},
                                           std::pair{core::Variant(), 0}}) {
        remoting::DataParameterArray s;
        AnadeParametro(s, u"iCodError"_s, codigo);
        EXPECT_EQ(cargos::CodigoError(s), esperado);
    }
}

// The outputs into the row, each only when given; a charge not cancelled ends without resolution
// user and time whatever it had.
TEST(GrabacionCargo, OutputsIntoTheRow)
{
    // Both passes share this row, so each one sets the cancelled flag, the resolving user and the
    // time again before applying the outputs; otherwise the second would start from the first
    // one's results.
    FilaCargo f;
    const core::DateTime hora = *core::DateTime::fromParts(2026, 12, 31, 10, 30);
    for (const bool anulado : {false, true}) {
        SCOPED_TRACE(anulado ? "cancelled" : "not cancelled");
        f.c.setValue(u"B_ANULADO"_s, anulado);
        f.c.setValue(u"V_COD_USU_RESOL"_s, u"OLD"_s);
        f.c.setValue(u"D_FEC_HORA_RESOL"_s, hora);
        // Built anew in each pass, so the outputs are not added a second time to the same list.
        remoting::DataParameterArray s;
        AnadeParametro(s, u"iCodError"_s, 0);
        AnadeParametro(s, u"vCodOut"_s, u"0000000099"_s);
        AnadeParametro(s, u"vTipoOut"_s, u"A"_s);
        AnadeParametro(s, u"fPrecioRepOut"_s, 13.0);
        AnadeParametro(s, u"fPrecioSopOut"_s, 11.0);
        AnadeParametro(s, u"dFecHoraAlta"_s, hora);
        // Given, but null: the claim's user must then stay empty even though a user is passed to
        // AplicaSalidas.
        AnadeParametro(s, u"dFecHoraReclam"_s, core::Variant::null());
        AnadeParametro(s, u"dFecHoraResol"_s, hora);
        // The resolution time is in the outputs in both passes, so the row's flag decides what
        // happens to it. Not cancelled, OLD and the time are both cleared; cancelled, OLD gives
        // way to U01 and the time stays.
        cargos::AplicaSalidas(f.c, s, u"U01"_s);
        EXPECT_EQ(f.c.value(u"V_COD"_s).toString(), u"0000000099"_s);
        EXPECT_EQ(f.c.value(u"V_TIPO"_s).toString(), u"A"_s);
        EXPECT_EQ(f.c.value(u"F_PRECIO_REP"_s).toDouble(), 13.0);
        EXPECT_EQ(f.c.value(u"F_PRECIO_SOP"_s).toDouble(), 11.0);
        EXPECT_EQ(f.c.value(u"D_FEC_HORA_ALTA"_s), core::Variant(hora));
        EXPECT_TRUE(f.c.value(u"V_COD_USU_RECLAM"_s).isEmpty()); // no claim time given
        EXPECT_EQ(f.c.value(u"V_COD_USU_RESOL"_s).toString(), anulado ? u"U01"_s : QString());
        EXPECT_EQ(f.c.value(u"D_FEC_HORA_RESOL"_s).isEmpty(), !anulado);
    }
}
