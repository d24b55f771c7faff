/*
 * Drives the service controls of a pickup page and checks the edited row behind them together with
 * the enabled state, text and colour of the widgets. The fixture opens small local lookup tables,
 * edita puts a row into editing, and a typed code then makes the page look it up and adjust other
 * fields and controls. The tests depend on that order: lookups first, then the row, then the
 * typing. The table-driven tests build a new fixture for each case, so one case's row and widgets
 * never reach the next, while the session settings they use live in the global SesionActiva.
 */
#include "pickups/form/ServicioRecogida.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "pickups/form/PaginaRecogida.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/ImageComboBox.h"
#include "tests/pickups/PaginaRecogidaEditada.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using recogidas::PaginaRecogida;
using recogidas::ServicioRecogida;
using V = core::Variant;

namespace {

// The pickup tab alone over local lookups of service types, route exits, countries and branches,
// and a pickup row being edited.
struct ServicioSolo : PaginaRecogidaEditada {
    // The lookups are opened here, before a test types anything, because the page resolves typed
    // codes against these tables. The service types are chosen so that each differs from plain
    // type 24 in one or two respects, which lets a case show which column caused an effect.
    ServicioSolo()
    {
        TfcdmConsultas& c = dm.consultas;
        // Four bools follow one another, in the order active, international, return, time band, so
        // a swapped pair would still compile. Type 10, with true, false, false, true and M, is
        // active, allows a time band and brings route exit M.
        const auto tipo = [](const QString& codigo, const QString& des, bool activo, bool internacional, bool retorno, bool franja,
                             const QString& salida) {
            return dataset::FieldValues{{u"V_COD"_s, codigo},           {u"V_DES"_s, des},       {u"B_ACTIVO"_s, activo},
                                        {u"B_INTERNACIONAL"_s, internacional}, {u"B_RETORNO"_s, retorno}, {u"B_FRANJA_HORARIA"_s, franja},
                                        {u"V_COD_SAL_RUTA"_s, salida}};
        };
        DataModules::openLocal(c.tbConsTipoServ, {tipo(u"24"_s, u"Entrega en 24 horas"_s, true, false, false, false, {}),
                                                  tipo(u"10"_s, u"Entrega antes de las 10"_s, true, false, false, true, u"M"_s),
                                                  tipo(u"RET"_s, u"Retorno al remitente"_s, true, false, true, false, {}),
                                                  tipo(u"INT"_s, u"Internacional"_s, true, true, false, false, u"I"_s),
                                                  tipo(u"OLD"_s, u"Servicio retirado"_s, false, false, false, true, {})});
        // No service type refers to exit T. A row that starts with T and still has it after a type
        // was typed shows that the type left the exit alone.
        DataModules::openLocal(c.tbConsSalRuta, {{{u"V_COD"_s, u"M"_s}, {u"V_DES"_s, u"Salida de mañana"_s}},
                                                 {{u"V_COD"_s, u"I"_s}, {u"V_DES"_s, u"Salida internacional"_s}},
                                                 {{u"V_COD"_s, u"T"_s}, {u"V_DES"_s, u"Salida de tarde"_s}}});
        // Spain has no V_COD_AGE_DIST, which makes it the country without a distributing branch,
        // while Portugal names branch 000002, present in the branches table below.
        DataModules::openLocal(c.tbConsPaises, {{{u"V_COD"_s, u"PT"_s}, {u"V_NOM"_s, u"Portugal"_s}, {u"V_COD_AGE_DIST"_s, u"000002"_s}},
                                                {{u"V_COD"_s, u"ES"_s}, {u"V_NOM"_s, u"España"_s}}});
        DataModules::openLocal(c.tbConsAgencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Agencia de demostración"_s}},
                                                  {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Agencia Norte"_s}}});
        DataModules::openLocal(c.tbConsVehiculos, {{{u"V_COD"_s, u"FUR"_s}, {u"V_DES"_s, u"Furgoneta"_s}}});
        servicio = &pagina->Servicio();
    }
    // Starts an edit from a default row plus the fields a test passes in valores. The defaults
    // matter to the expectations: country PT, province 28, destination branch 000001 and time band
    // M are there so that a test can see them kept or emptied.
    void edita(const QList<std::pair<QString, V>>& valores)
    {
        editaCon({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_DES"_s, u"000001"_s},
                  {u"V_COD_PRO_DES"_s, u"28"_s}, {u"V_COD_PAIS"_s, u"PT"_s}, {u"V_FRANJA_HORARIA"_s, u"M"_s}},
                 valores);
        pagina->HabilitaEdicion(true);
    }
    // Points into the page and owns nothing, so it is valid only as long as the page is.
    ServicioRecogida* servicio = nullptr;
};

} // namespace

TEST(ServicioRecogida, TheServiceTypeImposesCountryReturnRouteExitAndTimeBand)
{
    // The expected state after typing tipo. An empty nombreSalida means that the name of the exit
    // is not compared, not that it must be empty.
    struct Caso {
        const char* nombre;
        QString tipo;
        bool pais;
        QString codPais, provincia, salida, nombreSalida;
        bool retorno, retornoHabilitado;
    };
    // INT keeps PT, empties province 28 and replaces exit T by its own I. OLD differs from 24 in
    // one point: both leave the country box disabled, but 24 empties the country and OLD leaves PT
    // in place, because an inactive type is not applied.
    const QList<Caso> casos{
        {"a national type empties the country", u"24"_s, false, {}, u"28"_s, u"T"_s, {}, false, true},
        {"an international type keeps the country and empties the province", u"INT"_s, true, u"PT"_s, {}, u"I"_s,
         u"Salida internacional"_s, false, true},
        {"a return type ticks and greys Retorno", u"RET"_s, false, {}, u"28"_s, u"T"_s, {}, true, false},
        {"a type with a route exit sets it", u"10"_s, false, {}, u"28"_s, u"M"_s, u"Salida de mañana"_s, false, true},
        {"a withdrawn type is no type", u"OLD"_s, false, u"PT"_s, u"28"_s, u"T"_s, {}, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServicioSolo p;
        // Exit T differs from the exits of types 10 and INT, so both replacing it and keeping it
        // can be seen.
        p.edita({{u"V_COD_SAL_RUTA"_s, u"T"_s}});
        // The second argument is the code before the change and the third the code typed.
        p.teclea(u"bebdCodTipoServ"_s, {}, c.tipo);
        // A withdrawn code does not stay in the row: typing OLD leaves the field empty.
        EXPECT_EQ(p.valor(u"V_COD_TIPO_SERV"_s), c.tipo == u"OLD" ? QString() : c.tipo);
        EXPECT_EQ(p.control<widgets::ButtonEdit>(u"bebdCodPais"_s)->isEnabled(), c.pais);
        EXPECT_EQ(p.valor(u"V_COD_PAIS"_s), c.codPais);
        EXPECT_EQ(p.valor(u"V_COD_PRO_DES"_s), c.provincia);
        EXPECT_EQ(p.valor(u"V_COD_SAL_RUTA"_s), c.salida);
        if (!c.nombreSalida.isEmpty()) {
            EXPECT_EQ(p.control(u"edCodSalRuta"_s)->text(), c.nombreSalida);
        }
        EXPECT_EQ(p.recogida.Recogidas().value(u"B_RETORNO"_s).toBool(), c.retorno);
        EXPECT_EQ(p.control<QCheckBox>(u"chbdbRetorno"_s)->isEnabled(), c.retornoHabilitado);
        // The lookup is left unfiltered.
        EXPECT_FALSE(p.dm.consultas.tbConsTipoServ.isFiltered());
    }
    // Another type after a return type unlocks the box and leaves it ticked.
    ServicioSolo p;
    p.edita({});
    p.teclea(u"bebdCodTipoServ"_s, {}, u"RET"_s);
    // RET is passed as the previous code because the line above has just put it in the row. The
    // change from a return type to an ordinary one is what this part is about.
    p.teclea(u"bebdCodTipoServ"_s, u"RET"_s, u"24"_s);
    EXPECT_TRUE(p.control<QCheckBox>(u"chbdbRetorno"_s)->isEnabled());
    EXPECT_TRUE(p.recogida.Recogidas().value(u"B_RETORNO"_s).toBool());
}

// A branch login needs only the type's permission, a customer login needs the type's and the
// customer's. When the band is not allowed, the box and its label are disabled and the band in the
// row is reset.
TEST(ServicioRecogida, ABranchUserMayChooseATimeBandWheneverTheTypeAllowsOneACustomerOnlyWhenItsCustomerDoesToo)
{
    struct Caso {
        const char* nombre;
        quint8 login;
        bool cliente;
        QString tipo;
        bool habilitada;
        QString franja;
    };
    // The reset value is a single space, not an empty string. The last case has the customer flag
    // set and is still refused, since type 24 has no band.
    const QList<Caso> casos{
        {"branch user, type with band", LoginKind::Branch, false, u"10"_s, true, u"M"_s},
        {"customer allowed, type with band", LoginKind::Customer, true, u"10"_s, true, u"M"_s},
        {"customer not allowed: reset", LoginKind::Customer, false, u"10"_s, false, u" "_s},
        {"branch user, type without band: reset", LoginKind::Branch, true, u"24"_s, false, u" "_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServicioSolo p;
        // The login kind is global session state, set before the edit starts so that the page
        // works out the permission for the right kind of user.
        SesionActiva.TipoLogin = c.login;
        p.edita({});
        // The customer's permission is set directly here, without a customer row; the last test of
        // this file obtains it from the customers table.
        p.servicio->setFranjaHorariaCliente(c.cliente);
        p.teclea(u"bebdCodTipoServ"_s, {}, c.tipo);
        EXPECT_EQ(p.control<widgets::ImageComboBox>(u"icbdbFranjaHoraria"_s)->isEnabled(), c.habilitada);
        EXPECT_EQ(p.control<QLabel>(u"lbFranjaHoraria"_s)->isEnabled(), c.habilitada);
        // The row began with M, so M means the band was kept and a space means it was reset.
        EXPECT_EQ(p.valor(u"V_FRANJA_HORARIA"_s), c.franja);
    }
    // Comparing the joined pairs as a list fixes the order of the choices as well as their texts.
    // The first one stores a space and shows no text, matching the reset value.
    QStringList textos;
    for (const auto& [valor, texto] : ServicioRecogida::Franjas())
        textos.append(valor + u'=' + texto);
    EXPECT_EQ(textos, (QStringList{u" ="_s, u"M=Mañana"_s, u"T=Tarde"_s}));
}

// A known country decides the destination branch, even when that means emptying it; a code that is
// not found, or an emptied one, clears the country but leaves the branch alone.
TEST(ServicioRecogida, ACountryWithADistributingBranchSetsTheDestinationBranchAnUnknownOrEmptiedOneKeepsIt)
{
    struct Caso {
        const char* nombre;
        QString antes, tecleado, pais, agencia, nombreAgencia;
    };
    // PT brings its branch 000002 and that branch's name. ES is found but has no branch, so both
    // go empty. ZZ is not found, so the country is emptied and 000001 remains.
    const QList<Caso> casos{
        {"Portugal: its branch", u"ES"_s, u"PT"_s, u"PT"_s, u"000002"_s, u"Agencia Norte"_s},
        {"Spain has none: emptied", u"PT"_s, u"ES"_s, u"ES"_s, QString(), QString()},
        {"unknown: the branch stays", u"PT"_s, u"ZZ"_s, QString(), u"000001"_s, u"(antes)"_s},
        {"emptied: the branch stays", u"PT"_s, QString(), QString(), u"000001"_s, u"(antes)"_s},
        {"unchanged: nothing", u"PT"_s, u"PT"_s, u"PT"_s, u"000001"_s, u"(antes)"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServicioSolo p;
        // The international type is the one under which the country box is enabled, as the first
        // test shows.
        p.edita({{u"V_COD_TIPO_SERV"_s, u"INT"_s}});
        // No lookup row has this text, so finding it afterwards proves that the name was not
        // written again, not even with the name of the same branch.
        p.control(u"edCodAgeDes"_s)->setText(u"(antes)"_s);
        p.teclea(u"bebdCodPais"_s, c.antes, c.tecleado);
        EXPECT_EQ(p.valor(u"V_COD_PAIS"_s), c.pais);
        EXPECT_EQ(p.valor(u"V_COD_AGE_DES"_s), c.agencia);
        EXPECT_EQ(p.control(u"edCodAgeDes"_s)->text(), c.nombreAgencia);
    }
}

TEST(ServicioRecogida, TheRouteExitAndTheVehicleAreLookedUpWhenChanged)
{
    ServicioSolo p;
    p.edita({});
    p.teclea(u"bebdCodVeh"_s, {}, u"FUR"_s);
    EXPECT_EQ(p.valor(u"V_COD_VEH"_s), u"FUR"_s);
    EXPECT_EQ(p.control(u"edCodVeh"_s)->text(), u"Furgoneta"_s);
    // A code that is not in the table is emptied from the row, and the name of the previous
    // vehicle goes with it, so Furgoneta cannot remain beside an empty code.
    p.teclea(u"bebdCodVeh"_s, {}, u"XXX"_s);
    EXPECT_EQ(p.valor(u"V_COD_VEH"_s), QString());
    EXPECT_EQ(p.control(u"edCodVeh"_s)->text(), QString());
    p.teclea(u"bebdCodSalRuta"_s, {}, u"T"_s);
    EXPECT_EQ(p.control(u"edCodSalRuta"_s)->text(), u"Salida de tarde"_s);
}

TEST(ServicioRecogida, BaseAndTaxGiveTheCarriageForwardAndSetAmountsAndFlagsArePaintedRed)
{
    for (const QString& salida : {u"cedbBaseImp"_s, u"cedbImpuesto"_s}) {
        SCOPED_TRACE(salida.toStdString());
        ServicioSolo p;
        SesionActiva.DecimalesMoneda = 2;
        p.edita({{u"F_BASE_IMP"_s, 10.0}, {u"F_IMPUESTO"_s, 2.10}});
        // The signal is emitted by hand in place of moving the focus out of the box. Leaving
        // either amount must recompute the total, hence the loop over both.
        Q_EMIT p.control<widgets::CurrencyEdit>(salida)->exited();
        // 10.00 plus 2.10 gives 12.10. The tolerance is needed because 2.10 and 12.10 have no
        // exact binary form.
        EXPECT_NEAR(p.recogida.Recogidas().value(u"F_PORTE_DEB"_s).toDouble(), 12.10, 1e-9);
        // The total is derived from the other two amounts, so its box stays disabled even while
        // the row is edited.
        EXPECT_FALSE(p.control<widgets::CurrencyEdit>(u"cedbPorteDeb"_s)->isEnabled());
    }
    ServicioSolo p;
    p.edita({});
    const QColor rojo(Qt::red);
    // The amounts are changed in the row and not in the boxes, so the colour has to follow the
    // data. With -5 the box turns red, as a negative amount counts as set, and with 0 it loses the
    // colour again.
    for (const auto& [importe, campo] : {std::pair{u"cedbAnticipo"_s, u"F_ANTICIPO"_s}, {u"cedbValor"_s, u"F_VALOR"_s},
                                         {u"cedbReembolso"_s, u"F_REEMBOLSO"_s}, {u"cedbPorteDeb"_s, u"F_PORTE_DEB"_s},
                                         {u"cedbCobCli"_s, u"F_COB_CLI"_s}}) {
        SCOPED_TRACE(importe.toStdString());
        auto* e = p.control<widgets::CurrencyEdit>(importe);
        p.recogida.Recogidas().setValue(campo, -5.0);
        EXPECT_EQ(e->palette().color(QPalette::Active, QPalette::Text), rojo);
        p.recogida.Recogidas().setValue(campo, 0.0);
        EXPECT_NE(e->palette().color(QPalette::Active, QPalette::Text), rojo);
    }
    // The colour is read from WindowText here, the palette role a check box draws its label with,
    // whereas the amount boxes above use Text.
    for (const QString& marca : {u"chbdbAcuse"_s, u"chbdbRetorno"_s, u"chbdbGestOri"_s, u"chbdbGestDes"_s, u"chbdbAutKm"_s, u"chbdbSabado"_s}) {
        SCOPED_TRACE(marca.toStdString());
        auto* c = p.control<QCheckBox>(marca);
        c->setChecked(true);
        EXPECT_EQ(c->palette().color(QPalette::Active, QPalette::WindowText), rojo);
        c->setChecked(false);
        EXPECT_NE(c->palette().color(QPalette::Active, QPalette::WindowText), rojo);
    }
}

// ConfiguraFranjaHoraria derives both permissions from the codes already in the row, without
// anything being typed. The login is a customer's, so the band is enabled only when both hold.
TEST(ServicioRecogida, TheTimeBandPermissionsComeFromThePickupsCustomerAndServiceType)
{
    struct Caso {
        const char* nombre;
        bool franjaCliente;
        QString tipo;
        bool cliente, servicio, habilitada;
    };
    const QList<Caso> casos{
        {"both allow", true, u"10"_s, true, true, true},
        {"the customer does not: a customer login may not", false, u"10"_s, false, true, false},
        {"the type does not", true, u"24"_s, true, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServicioSolo p;
        SesionActiva.TipoLogin = LoginKind::Customer;
        // The customer is identified by branch and code together; 000001 and 00001 match the
        // branch in edita's default row and the V_COD_CLI passed below.
        DataModules::openLocal(p.dm.mantenimientos.tbClientes,
                               {{{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD"_s, u"00001"_s}, {u"B_FRANJA_HORARIA"_s, c.franjaCliente}}});
        p.edita({{u"V_COD_CLI"_s, u"00001"_s}, {u"V_COD_TIPO_SERV"_s, c.tipo}});
        p.servicio->ConfiguraFranjaHoraria();
        // The two permissions are checked apart from the enabled state, so a refusal can be traced
        // to its source: in the second case only the customer's is false, in the third only the
        // type's.
        EXPECT_EQ(p.servicio->FranjaHorariaCliente(), c.cliente);
        EXPECT_EQ(p.servicio->FranjaHorariaTipoServ(), c.servicio);
        EXPECT_EQ(p.control<widgets::ImageComboBox>(u"icbdbFranjaHoraria"_s)->isEnabled(), c.habilitada);
        EXPECT_EQ(p.valor(u"V_FRANJA_HORARIA"_s), c.habilitada ? u"M"_s : u" "_s);
    }
}
