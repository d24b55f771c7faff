/*
 * Checks the rules that run when a destination field is left: service type, country, route exit
 * and branch, plus the sums of parcels and amounts. Tests with "Alone" in their name use
 * CamposEnvioSolos, the page and its rules over local tables; the others drive the whole form
 * through NuevoEnvio and find controls by name. Either way the result is read from the table row
 * and, for codes, often from the description beside them. The shipment's own destination and an
 * extra one follow the same rules but live in different tables, so several tests also check that
 * the other row stays as it was.
 */
#include "shipments/form/CamposDestinoEnvio.h"

#include "data/TfcdmConsultas.h"
#include "framework/forms/CampoCodigo.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/CamposEnvio.h"
#include "shipments/form/PaginaDatosEnvio.h"
#include "tests/shipments/NuevoEnvio.h"
#include "tests/shipments/form/CamposEnvioSolos.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// Reads the colour group the widget is in at this moment, so a disabled widget is judged by its
// disabled colour.
bool rojo(const QWidget* w, QPalette::ColorRole papel)
{
    return w->palette().color(papel) == QColor(Qt::red);
}

} // namespace

// One form goes through all the steps, each starting from what the step before left: the country
// can be typed only because INT has opened it.
TEST(CamposDestinoEnvio, TheServiceTypeSetsCountryReturnAndRouteExit)
{
    NuevoEnvio f;
    ASSERT_TRUE(f.activo);
    MemTable& e = f.envios();
    auto* pais = f.control(u"bebdCodPais"_s);
    auto* retorno = f.control<QCheckBox>(u"chbdbRetorno"_s);

    // International: the country opens, the province and the kilometres go.
    e.setValue(u"V_COD_PRO_DES"_s, u"28"_s);
    // Any value other than zero will do; it shows that the international type resets the
    // kilometres instead of finding them at zero.
    f.control<QLineEdit>(u"edKmsCanDes"_s)->setText(u"35"_s);
    f.teclea(u"bebdCodTipoServ"_s, u"INT"_s);
    EXPECT_EQ(f.texto(u"edCodTipoServ"_s), u"Internacional"_s);
    EXPECT_TRUE(pais->isEnabled());
    EXPECT_TRUE(f.campo(u"V_COD_PRO_DES"_s).isEmpty());
    EXPECT_EQ(f.texto(u"edKmsCanDes"_s), u"0"_s);
    EXPECT_EQ(f.campo(u"V_COD_SAL_RUTA"_s), u"I"_s);

    // The country's distributing branch becomes the destination branch; an unknown country
    // leaves it.
    f.teclea(u"bebdCodPais"_s, u"PT"_s);
    EXPECT_EQ(f.texto(u"edCodPais"_s), u"Portugal"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000002"_s);
    EXPECT_EQ(f.texto(u"edCodAgeDes"_s), u"Agencia Norte"_s);
    f.teclea(u"bebdCodPais"_s, u"ZZ"_s);
    EXPECT_TRUE(f.campo(u"V_COD_PAIS"_s).isEmpty());
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000002"_s);
    // The branch is 000002 from the step with PT, so 000001 here proves that a known country
    // replaces a branch already set.
    f.teclea(u"bebdCodPais"_s, u"FR"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000001"_s);

    // A domestic type closes and empties the country.
    f.teclea(u"bebdCodTipoServ"_s, u"24"_s);
    EXPECT_FALSE(pais->isEnabled());
    EXPECT_TRUE(f.campo(u"V_COD_PAIS"_s).isEmpty());
    EXPECT_TRUE(f.texto(u"edCodPais"_s).isEmpty());

    // A type with return forces and locks the tick; another type unlocks it and keeps it.
    f.teclea(u"bebdCodTipoServ"_s, u"RET"_s);
    EXPECT_TRUE(e.value(u"B_RETORNO"_s).toBool());
    EXPECT_FALSE(retorno->isEnabled());
    f.teclea(u"bebdCodTipoServ"_s, u"48"_s);
    EXPECT_TRUE(retorno->isEnabled());
    EXPECT_TRUE(e.value(u"B_RETORNO"_s).toBool());

    // A route exit typed is checked against its list.
    f.teclea(u"bebdCodSalRuta"_s, u"T"_s);
    EXPECT_EQ(f.texto(u"edCodSalRuta"_s), u"Salida de tarde"_s);
    // X is not in the list, so the T stored before is emptied and not kept.
    f.teclea(u"bebdCodSalRuta"_s, u"X"_s);
    EXPECT_TRUE(f.campo(u"V_COD_SAL_RUTA"_s).isEmpty());

    // No type: the country closes.
    f.teclea(u"bebdCodTipoServ"_s, QString());
    EXPECT_FALSE(pais->isEnabled());
}

TEST(CamposDestinoEnvio, ServiceTypesOutsideTheCustomersListOrInactiveAreRefused)
{
    // The customer's list given to the form holds 24 and OLD. So 48 is refused for being outside
    // it, while OLD is in it and is refused for being inactive. Staff are not held to the list,
    // which is why 48 passes for them.
    const struct {
        const char* nombre;
        Login login;
        const char* tipo;
        bool aceptado;
    } casos[] = {
        {"staff any active", Login::Staff, "48", true},
        {"staff inactive", Login::Staff, "OLD", false},
        {"customer in list", Login::Customer, "24", true},
        {"customer outside list", Login::Customer, "48", false},
        {"customer inactive in list", Login::Customer, "OLD", false},
        {"department outside list", Login::Department, "48", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoEnvio f(c.login, TfEnvios::TModoDatos::modInsercion, {u"24"_s, u"OLD"_s});
        ASSERT_TRUE(f.activo);
        f.teclea(u"bebdCodTipoServ"_s, QString::fromLatin1(c.tipo));
        // A refused code is not kept for correction: both the field and its description end up
        // empty.
        EXPECT_EQ(f.campo(u"V_COD_TIPO_SERV"_s), c.aceptado ? QString::fromLatin1(c.tipo) : QString());
        EXPECT_EQ(f.texto(u"edCodTipoServ"_s).isEmpty(), !c.aceptado);
        // The table is shared through the data module, so a filter left on would hide service
        // types from the next lookup.
        EXPECT_FALSE(fcdmConsultas->tbConsTipoServ.isFiltered()) << "the lookup's filter is undone";
    }
}

TEST(CamposDestinoEnvio, SeveralDestinationsKeepTheirOwnServiceTypeCountryAndRouteExit)
{
    NuevoEnvio f;
    ASSERT_TRUE(f.activo);
    // The extra destinations have a table of their own, with shorter field names: the branch is
    // V_COD_AGE here and V_COD_AGE_DES in the shipment.
    MemTable& d = fcdmMantenimientos->tbEnvDestinos;
    f.destinosExtra({{{u"I_ID"_s, -1}}});
    f.teclea(u"bebdCodTipoServDestinos"_s, u"INT"_s);
    EXPECT_EQ(d.value(u"V_COD_TIPO_SERV"_s).toString(), u"INT"_s);
    EXPECT_EQ(d.value(u"V_COD_SAL_RUTA"_s).toString(), u"I"_s);
    EXPECT_TRUE(f.campo(u"V_COD_TIPO_SERV"_s).isEmpty()) << "the shipment's own type is untouched";
    f.teclea(u"bebdCodPaisDestinos"_s, u"AD"_s);
    EXPECT_EQ(d.value(u"V_COD_PAIS"_s).toString(), u"AD"_s);
    EXPECT_EQ(d.value(u"V_COD_AGE"_s).toString(), u"000002"_s);
    f.teclea(u"bebdCodSalRutaDestinos"_s, u"T"_s);
    EXPECT_EQ(d.value(u"V_COD_SAL_RUTA"_s).toString(), u"T"_s);
    f.teclea(u"bebdCodAgeDesDestinos"_s, u"7"_s);
    EXPECT_EQ(d.value(u"V_COD_AGE"_s).toString(), u"000007"_s);
    // Returns the page to a single destination and drops the unposted changes of the row, so that
    // no open edit is left when the form goes.
    f.form->PestanaEnvio().MuestraDestinosMultiples(false);
    d.cancel();
}

TEST(CamposDestinoEnvio, ParcelsAndCarriageForwardAreSummedAndAmountsNeedingAttentionAreRed)
{
    NuevoEnvio f;
    ASSERT_TRUE(f.activo);
    MemTable& e = f.envios();
    CamposEnvio& campos = f.form->Campos();

    e.setValue(u"I_DOC"_s, 2);
    e.setValue(u"I_PAQ"_s, 3);
    // Setting a field does not leave its edit, so the exit is called by hand. Documents and
    // parcels share the handler, which is told which edit was left; the total is 2 + 3 = 5.
    campos.Destino().cdbeDocExit(f.control<widgets::TextEdit>(u"cdbeDoc"_s));
    EXPECT_EQ(e.value(u"I_BUL"_s).toInt(), 5);
    // With the field null and the edit empty, the handler first stores 0 for the edit left and
    // then sums 2 + 0 = 2, so the total does not become null.
    e.setValue(u"I_PAQ"_s, core::Variant::null());
    f.control<QLineEdit>(u"cdbePaq"_s)->clear();
    campos.Destino().cdbeDocExit(f.control<widgets::TextEdit>(u"cdbePaq"_s));
    EXPECT_EQ(e.value(u"I_PAQ"_s).toInt(), 0);
    EXPECT_EQ(e.value(u"I_BUL"_s).toInt(), 2);

    e.setValue(u"F_BASE_IMP"_s, 10.0);
    e.setValue(u"F_IMPUESTO"_s, 2.1);
    campos.Destino().cedbImpuestoExit();
    EXPECT_EQ(e.value(u"F_PORTE_DEB"_s).toDouble(), 12.1);
    // In binary floating point 0.1 + 0.2 is not 0.3, and EXPECT_EQ compares exactly, so this
    // passes only if the sum is rounded before it is stored.
    e.setValue(u"F_BASE_IMP"_s, 0.1);
    e.setValue(u"F_IMPUESTO"_s, 0.2);
    campos.Destino().cedbImpuestoExit();
    EXPECT_EQ(e.value(u"F_PORTE_DEB"_s).toDouble(), 0.3) << "rounded, not 0.30000000000000004";

    auto* reembolso = f.control(u"cedbReembolso"_s);
    // A negative amount calls for attention as much as a positive one, while 0.001 counts as zero.
    // The last value checks that the red returns after having been removed.
    for (const auto& [valor, atencion] : {std::pair{-5.0, true}, {5.0, true}, {0.0, false}, {0.001, false}, {7.0, true}}) {
        SCOPED_TRACE(valor);
        // No handler is called here: the change of the field alone must recolour the box.
        e.setValue(u"F_REEMBOLSO"_s, valor);
        EXPECT_EQ(rojo(reembolso, QPalette::Text), atencion);
        // Without attention a box disabled while browsing keeps the disabled text colour.
        if (!atencion) {
            EXPECT_EQ(reembolso->palette().color(QPalette::Disabled, QPalette::Text),
                      QApplication::palette(reembolso).color(QPalette::Disabled, QPalette::Text));
        }
    }
    auto* acuse = f.control<QCheckBox>(u"chbdbAcuse"_s);
    e.setValue(u"B_ACUSE"_s, true);
    EXPECT_TRUE(rojo(acuse, QPalette::WindowText));
    e.setValue(u"B_ACUSE"_s, false);
    EXPECT_FALSE(rojo(acuse, QPalette::WindowText));
}


TEST(CamposDestinoEnvio, AloneABranchTypedIsPaddedLookedUpAmongTheActiveOnesAndWrittenToTheDestinationShown)
{
    // The shipment starts with destination branch 000002, so an empty result means that the code
    // was cleared and not merely left unset. Branch 9 exists but is closed, and it ends exactly
    // like 8, which does not exist.
    const struct {
        const char* nombre;
        bool destinos;
        const char* tecleado;
        const char* guardado;
        const char* descripcion;
    } casos[] = {
        {"padded", false, "7", "000007", "Agencia Siete"},
        {"unknown", false, "8", "", ""},
        {"closed", false, "9", "", ""},
        {"extra destination", true, "2", "000002", "Agencia Dos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        CamposEnvioSolos f;
        if (c.destinos)
            f.destinoExtra({{u"I_ID"_s, -1}});
        // The flag picks the field of the extra destination or that of the shipment; the row and
        // the field name checked below follow the same flag.
        CampoCodigo& campo = f.pagina->CampoAgenciaDestino(c.destinos);
        CamposEnvioSolos::teclea(campo.codigo(), QString::fromLatin1(c.tecleado));
        const MemTable& fila = c.destinos ? f.destinos() : f.envios();
        EXPECT_EQ(fila.value(c.destinos ? u"V_COD_AGE"_s : u"V_COD_AGE_DES"_s).toString(), QString::fromLatin1(c.guardado));
        EXPECT_EQ(campo.descripcion()->text(), QString::fromLatin1(c.descripcion));
        if (c.destinos) {
            EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000002"_s) << "the shipment's own destination stays";
        }
        // A changed branch asks for the customs payments again; its hint is its phone.
        EXPECT_EQ(f.llamadas, *c.guardado ? QStringList{u"pagos aduana"_s} : QStringList());
        EXPECT_EQ(f.campos.HintAgeDes().isEmpty(), !*c.guardado);
    }
}

TEST(CamposDestinoEnvio, AloneAnInternationalServiceTypeOpensTheCountryAndTakesItsRouteExitAndTimeWindow)
{
    CamposEnvioSolos f;
    // INT carries the international mark, a route exit and a time window; RET has only the return
    // mark, so moving from one to the other must undo what INT brought.
    DataModules::openLocal(f.dm.consultas.tbConsTipoServ,
                           {{{u"V_COD"_s, u"INT"_s}, {u"V_DES"_s, u"Internacional"_s}, {u"B_ACTIVO"_s, true}, {u"B_INTERNACIONAL"_s, true},
                             {u"V_COD_SAL_RUTA"_s, u"I"_s}, {u"B_FRANJA_HORARIA"_s, true}},
                            {{u"V_COD"_s, u"RET"_s}, {u"V_DES"_s, u"Con retorno"_s}, {u"B_ACTIVO"_s, true}, {u"B_RETORNO"_s, true}}});
    DataModules::openLocal(f.dm.consultas.tbConsSalRuta, {{{u"V_COD"_s, u"I"_s}, {u"V_DES"_s, u"Internacional"_s}}});
    f.envios().setValue(u"V_COD_PRO_DES"_s, u"28"_s);
    f.pagina->edKmsCanDes()->setText(u"35"_s);
    CampoCodigo& pais = f.pagina->CampoPais(false);

    CamposEnvioSolos::teclea(f.pagina->CampoTipoServicio(false).codigo(), u"INT"_s);
    EXPECT_EQ(f.campo(u"V_COD_TIPO_SERV"_s), u"INT"_s);
    EXPECT_EQ(f.campo(u"V_COD_SAL_RUTA"_s), u"I"_s);
    EXPECT_EQ(f.pagina->CampoSalidaRuta(false).descripcion()->text(), u"Internacional"_s);
    EXPECT_TRUE(pais.codigo()->isEnabled());
    EXPECT_TRUE(f.campo(u"V_COD_PRO_DES"_s).isEmpty());
    EXPECT_EQ(f.pagina->edKmsCanDes()->text(), u"0"_s);
    EXPECT_TRUE(f.campos.FranjaServicio());
    EXPECT_FALSE(f.campos.HorarioServicio());
    EXPECT_TRUE(f.pagina->Datos().icbdbFranjaHoraria(false)->isEnabled()) << "a branch login takes the type's time window";

    // A type with return locks the tick on; the country closes and empties.
    f.envios().setValue(u"V_COD_PAIS"_s, u"PT"_s);
    CamposEnvioSolos::teclea(f.pagina->CampoTipoServicio(false).codigo(), u"RET"_s);
    EXPECT_TRUE(f.envios().value(u"B_RETORNO"_s).toBool());
    EXPECT_FALSE(f.pagina->Datos().chbdbRetorno(false)->isEnabled());
    EXPECT_FALSE(pais.codigo()->isEnabled());
    EXPECT_TRUE(f.campo(u"V_COD_PAIS"_s).isEmpty());
    EXPECT_FALSE(f.campos.FranjaServicio());
    // No time window is stored as a single space, not as an empty text.
    EXPECT_EQ(f.campo(u"V_FRANJA_HORARIA"_s), u" "_s);
}

TEST(CamposDestinoEnvio, AloneTheExtraDestinationsParcelsAndCarriageForwardAreSummedOnItsOwnRow)
{
    CamposEnvioSolos f;
    f.destinoExtra({{u"I_ID"_s, -1}, {u"I_DOC"_s, 2}, {u"I_PAQ"_s, 4}, {u"F_BASE_IMP"_s, 0.1}, {u"F_IMPUESTO"_s, 0.2}});
    // The shipment's own totals differ from every sum expected below, so a write to the wrong row
    // would show.
    f.envios().setValue(u"I_BUL"_s, 9);
    f.envios().setValue(u"F_PORTE_DEB"_s, 5.0);
    envios::PaginaDatosEnvio& datos = f.pagina->Datos();
    // Emitting the signal stands for the user leaving the edit; the rules answer because the
    // fixture has connected them. The total is 2 + 4 = 6.
    Q_EMIT datos.cdbePaq(true)->exited();
    EXPECT_EQ(f.destinos().value(u"I_BUL"_s).toInt(), 6);
    // An emptied count is a zero.
    datos.cdbeDoc(true)->clear();
    // The cleared count is stored as 0, so the total becomes 0 + 4 = 4.
    Q_EMIT datos.cdbeDoc(true)->exited();
    EXPECT_EQ(f.destinos().value(u"I_DOC"_s).toInt(), 0);
    EXPECT_EQ(f.destinos().value(u"I_BUL"_s).toInt(), 4);
    Q_EMIT datos.cedbImpuesto(true)->exited();
    EXPECT_DOUBLE_EQ(f.destinos().value(u"F_PORTE_DEB"_s).toDouble(), 0.3);
    EXPECT_EQ(f.envios().value(u"I_BUL"_s).toInt(), 9) << "the shipment's own row is untouched";
    EXPECT_DOUBLE_EQ(f.envios().value(u"F_PORTE_DEB"_s).toDouble(), 5.0);
}
