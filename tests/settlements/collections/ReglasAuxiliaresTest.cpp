// The rules of one shipment's collection row: the kinds' letters, captions and amounts; what
// leaving each date writes (its user, or the data it carries and, for the deposit, the
// validation); who may change the row by user type, shipment type and dates; which groups an
// edit enables; and what a save refuses.
#include "settlements/collections/maintenance/ReglasAuxiliares.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

TEST(ReglasAuxiliares, KindsByItemAndLetter)
{
    const struct {
        int tipo;
        char letra;
        const char* caption;
        const char* importe;
    } casos[] = {{0, 'R', "Reembolso", "F_REEMBOLSO"},
                 {1, 'P', "Porte Debido", "F_PORTE_DEB"},
                 {2, 'A', "Anticipo", "F_ANTICIPO"},
                 {3, 'C', "Cobro Cuenta Cliente", "F_COB_CLI"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(LetraTipoAux(c.tipo), QChar::fromLatin1(c.letra));
        EXPECT_EQ(TipoDeLetraAux(QChar::fromLatin1(c.letra)), c.tipo);
        EXPECT_EQ(CaptionTipoAux(c.tipo), QString::fromUtf8(c.caption));
        EXPECT_EQ(CampoImporteAux(c.tipo), QString::fromLatin1(c.importe));
    }
    // Any other letter is the customer-account collection's, as the window reads it.
    EXPECT_EQ(TipoDeLetraAux(u'X'), 3);
    EXPECT_EQ(TipoDeLetraAux(u'r'), 3);
}

TEST(ReglasAuxiliares, LeavingADateFillsItsUserOrEmptiesWhatItCarries)
{
    const core::Variant nulo = core::Variant::null();
    const core::Variant cero(0);
    const struct {
        const char* name;
        FechaAux fecha;
        bool llena;
        bool usuarioVacio;
        const char* recordado;
        QList<CampoAux> escritos;
    } casos[] = {
        {"DepositFilledTakesTheSession", FechaAux::Ingreso, true, true, "", {{u"V_COD_USU_ING"_s, core::Variant(u"ADM01"_s)}}},
        {"DepositFilledTakesTheRemembered", FechaAux::Ingreso, true, true, "DEMO", {{u"V_COD_USU_ING"_s, core::Variant(u"DEMO"_s)}}},
        {"DepositFilledKeepsItsUser", FechaAux::Ingreso, true, false, "DEMO", {}},
        {"ValidationFilled", FechaAux::Validacion, true, true, "", {{u"V_COD_USU_VAL"_s, core::Variant(u"ADM01"_s)}}},
        {"PaymentFilledTakesTheRemembered", FechaAux::Pago, true, true, "CR01", {{u"V_COD_USU_PAGO"_s, core::Variant(u"CR01"_s)}}},
        // Clearing the deposit also clears the validation, its user and remarks.
        {"DepositEmptied", FechaAux::Ingreso, false, false, "DEMO",
         {{u"I_ID_BAN_ING"_s, cero}, {u"V_OBS_ING"_s, nulo}, {u"V_COD_USU_ING"_s, nulo}, {u"D_FEC_VAL"_s, nulo},
          {u"V_COD_USU_VAL"_s, nulo}, {u"V_OBS_VAL"_s, nulo}}},
        {"ValidationEmptied", FechaAux::Validacion, false, false, "", {{u"V_COD_USU_VAL"_s, nulo}, {u"V_OBS_VAL"_s, nulo}}},
        {"PaymentEmptied", FechaAux::Pago, false, true, "",
         {{u"I_ID_BAN_PAGO"_s, cero}, {u"V_OBS_PAGO"_s, nulo}, {u"V_COD_USU_PAGO"_s, nulo}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SalidaFechaAux(c.fecha, c.llena, c.usuarioVacio, QString::fromLatin1(c.recordado), u"ADM01"_s), c.escritos);
    }
}

TEST(ReglasAuxiliares, WhoMayChangeTheRowByUserType)
{
    const struct {
        const char* tipoUsuario;
        bool cargado;
        const char* tipoEnvio;
        bool validado;
        bool pagado;
        bool puede;
    } casos[] = {
        // An agency user keeps a local shipment's row whatever its dates.
        {"1", true, "L", true, true, true},
        // A regional or national shipment's only while neither validated nor paid.
        {"1", true, "R", false, false, true},
        {"1", true, "R", true, false, false},
        {"1", true, "N", false, true, false},
        {"1", true, "N", true, true, false},
        // Without a shipment nothing is judged.
        {"1", false, "N", true, true, true},
        // The regional centre and the administrators always.
        {"2", true, "N", true, true, true},
        {"3", true, "R", true, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipoUsuario << ' ' << c.tipoEnvio << ' ' << c.validado << c.pagado);
        EXPECT_EQ(PuedeModificarAux(QString::fromLatin1(c.tipoUsuario), c.cargado, QString::fromLatin1(c.tipoEnvio), c.validado, c.pagado),
                  c.puede);
    }
}

TEST(ReglasAuxiliares, TheGroupsAnEditEnables)
{
    const struct {
        bool todos;
        bool sinFechaIngreso;
        bool agencia;
        GruposAux grupos;
    } casos[] = {
        {true, false, false, {true, true, true, true}},
        // An agency user never types the deposit date.
        {true, true, true, {true, false, true, true}},
        {false, true, true, {true, false, false, false}},
        {false, false, true, {false, false, false, false}},
        {false, true, false, {true, true, false, false}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.todos << c.sinFechaIngreso << c.agencia);
        EXPECT_EQ(HabilitaDatosAux(c.todos, c.sinFechaIngreso, c.agencia), c.grupos);
    }
}

TEST(ReglasAuxiliares, SaveNeedsTheDepositBeforeTheValidationAndTheBanks)
{
    const QString fecha = u"La fecha no es válida"_s;
    const QString ingreso = u"Debe elegir un banco para realizar correctamente el ingreso"_s;
    const QString pago = u"Debe elegir un banco para realizar correctamente el pago"_s;
    const struct {
        bool ingreso, validacion, pago, bancoIngreso, bancoPago;
        std::optional<ErrorGrabacionAux> error;
    } casos[] = {
        {false, false, false, false, false, std::nullopt},
        {true, true, true, true, true, std::nullopt},
        {true, false, false, true, false, std::nullopt},
        {false, true, false, true, false, ErrorGrabacionAux{u"Información"_s, fecha, FechaAux::Ingreso}},
        {false, true, true, false, false, ErrorGrabacionAux{u"Información"_s, fecha, FechaAux::Ingreso}},
        {true, false, false, false, false, ErrorGrabacionAux{u"Error"_s, ingreso, FechaAux::Ingreso}},
        {true, true, true, true, false, ErrorGrabacionAux{u"Error"_s, pago, FechaAux::Pago}},
        // A payment alone is judged by its own bank.
        {false, false, true, false, true, std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.ingreso << c.validacion << c.pago << c.bancoIngreso << c.bancoPago);
        EXPECT_EQ(CompruebaGrabacionAux(c.ingreso, c.validacion, c.pago, c.bancoIngreso, c.bancoPago), c.error);
    }
}

TEST(ReglasAuxiliares, UndoingThePaymentClearsEveryPaymentField)
{
    QStringList campos;
    for (const CampoAux& c : BorradoPagoAux()) {
        campos << c.campo;
        if (c.campo == u"I_ID_BAN_PAGO")
            EXPECT_EQ(c.valor.toInt(), 0);
        else if (c.campo == u"B_PAGADO_REMITENTE")
            EXPECT_FALSE(c.valor.toBool());
        else
            EXPECT_TRUE(c.valor.isNull()) << c.campo.toStdString();
    }
    EXPECT_EQ(campos, (QStringList{u"D_FEC_PAGO"_s, u"D_FEC_VEN"_s, u"I_ID_PAGO"_s, u"V_OBS_PAGO"_s, u"V_COD_USU_PAGO"_s, u"V_NUM_DOC"_s,
                                   u"V_COD_CLI_PAGO"_s, u"I_ID_BAN_PAGO"_s, u"B_PAGADO_REMITENTE"_s}));
}

} // namespace
