/*
 * Tests the free routines that tell whether a service is invoiced, set the parameters of its four
 * tables, load and show it, and open its form. The routines reach their tables through the global
 * fcdmSincFactu and the user through the global SesionActiva, so a test first builds ConServicios
 * and sets the session fields it relies on. The form is replaced by one that writes each call into
 * a static list, and the tests compare that list to check both the calls and their order.
 */
#include "invoicing/routines/appServicios.h"

#include "data/TfcdmSincFactu.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/TfFormBase.h"
#include "invoicing/routines/VentanaServicios.h"
#include "tests/support/DataModulesSupport.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

struct ConServicios {
    ConServicios() { fcdmSincFactu = &sincFactu; }
    // The destructor body runs before the members are destroyed, so the global never points at a
    // dead module.
    ~ConServicios() { fcdmSincFactu = nullptr; }

    // Must stay declared before sincFactu, which is constructed from its client.
    DataModules d;
    TfcdmSincFactu sincFactu{d.client};
};

QString parametro(const MemTable& tabla, const QString& nombre)
{
    for (const MemTable::Param& p : tabla.params())
        if (p.name == nombre)
            return p.value.toString();
    // A marker instead of an empty string, so that a parameter that does not exist cannot pass for
    // one sent empty.
    return u"(none)"_s;
}

// A services form that notes what the routines asked of it.
class ServiciosAnotados : public TfFormBase, public VentanaServicios {
public:
    // Static because the registry creates the form and a modal one is freed before the test reads
    // the notes. It outlives forms and tests alike, so it is cleared before each checked call.
    static inline QStringList notas;

    void setModoApertura(TModoAperturaServ modo) override { notas.append(u"modo "_s + nombreDe(modo)); }
    void MuestraCodigoServicio(const QString& codigo) override { notas.append(u"número "_s + codigo); }
    void RellenaNombres() override { notas.append(u"nombres"_s); }
    void LimpiaNombres() override { notas.append(u"sin nombres"_s); }
    void EstadoNavegacion() override { notas.append(u"navegación"_s); }
    void CancelaServicio() override { notas.append(u"cancela"_s); }
};

} // namespace

// The service test (number and series) and the line test differ in the original; both read "or".
TEST(appServicios, InvoicedWithAnInvoiceNumberOrASeries)
{
    struct Case {
        core::Variant num;
        core::Variant serie;
        bool facturado;
    };
    // Zero, null and the empty string all count as "no invoice"; one real value on either side is
    // enough, as in 7 with a null series.
    const Case cases[] = {
        {0, u""_s, false},
        {1234, u""_s, true},
        {0, u"A"_s, true},
        {1234, u"A"_s, true},
        {core::Variant::null(), core::Variant::null(), false},
        {core::Variant::null(), u"B"_s, true},
        {7, core::Variant::null(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num.toString().toStdString() + "/" + c.serie.toString().toStdString());
        EXPECT_EQ(EstaFacturado(c.num, c.serie), c.facturado);
    }
}

TEST(appServicios, AnyInvoicedBridgeLineLeavesTheCurrentOne)
{
    ConServicios c;
    MemTable& puente = c.sincFactu.tbServPuente;
    auto linea = [](const char* sub, int num, const char* serie) {
        return dataset::FieldValues{{u"V_ALBARAN"_s, u"0000042"_s}, {u"V_SUBALBARAN"_s, QString::fromLatin1(sub)},
                                    {u"I_NUM_FACT"_s, num}, {u"V_SERIE_FACT"_s, QString::fromLatin1(serie)}};
    };
    DataModules::openLocal(puente, {linea("001", 0, ""), linea("002", 0, "")});
    EXPECT_FALSE(AlgunaLineaFacturada(puente));
    EXPECT_FALSE(EstaFacturado(puente));
    DataModules::openLocal(puente, {linea("001", 0, ""), linea("002", 0, "A"), linea("003", 0, "")});
    puente.setRecNo(3);
    EXPECT_TRUE(AlgunaLineaFacturada(puente));
    EXPECT_EQ(puente.recNo(), 3);
    EXPECT_FALSE(EstaFacturado(puente));
    puente.setRecNo(2);
    EXPECT_TRUE(EstaFacturado(puente));
    // A closed table answers false instead of failing.
    puente.close();
    EXPECT_FALSE(AlgunaLineaFacturada(puente));
}

TEST(appServicios, TheHeaderSendsABlankForEachEmptyValueAndTheLinesTheirValues)
{
    ConServicios c;
    TfcdmSincFactu& s = c.sincFactu;
    SesionActiva.TipoLogin = LoginKind::Branch;
    SesionActiva.CodAgencia = u"000001"_s;
    SesionActiva.TipoUsuario = u"1"_s;
    // Customer and department are emptied on purpose, to see them sent as a single space.
    SesionActiva.CodCliente.clear();
    SesionActiva.CodDepartamento.clear();
    AsignaParamsServicios(u"0000042"_s);
    EXPECT_EQ(parametro(s.tbServicios, u"V_COD_SERV"_s), u"0000042"_s);
    EXPECT_EQ(parametro(s.tbServicios, u"V_COD_AGE"_s), u"000001"_s);
    EXPECT_EQ(parametro(s.tbServicios, u"V_TIPO_USU"_s), u"1"_s);
    EXPECT_EQ(parametro(s.tbServicios, u"V_COD_CLI"_s), u" "_s);
    EXPECT_EQ(parametro(s.tbServicios, u"V_COD_CLI_DEP"_s), u" "_s);
    AsignaParamsServicios(QString());
    EXPECT_EQ(parametro(s.tbServicios, u"V_COD_SERV"_s), u" "_s);

    // The three line routines share one signature, which lets them sit in one list beside the
    // table each of them fills. Here an empty number stays empty, where the header's routine turns
    // it into a space.
    for (auto [asigna, tabla] : {std::pair{&AsignaParamsServUrb, &s.tbServUrb}, std::pair{&AsignaParamsServPuente, &s.tbServPuente},
                                 std::pair{&AsignaParamsServArtiConformeCli, &s.tbServArtiConformeCli}}) {
        SCOPED_TRACE(tabla->objectName().toStdString());
        asigna(QString());
        EXPECT_EQ(parametro(*tabla, u"V_COD_SERV"_s), QString());
        EXPECT_EQ(parametro(*tabla, u"V_COD_AGE"_s), u"000001"_s);
    }
}

// Without a number the four tables open empty, no request is made, and the form shows no
// service: the tables closed, the name boxes emptied.
TEST(appServicios, NoNumberShowsAnEmptyForm)
{
    ConServicios c;
    TfcdmSincFactu& s = c.sincFactu;
    SesionActiva.CodAgencia = u"000001"_s;
    CargaServicioCompleto(QString());
    // Checked after loading: open, without rows, and with their controls enabled again for the
    // grids bound to them.
    for (MemTable* t : {&s.tbServicios, &s.tbServUrb, &s.tbServPuente, &s.tbServArtiConformeCli}) {
        EXPECT_TRUE(t->isActive()) << t->objectName().toStdString();
        EXPECT_TRUE(t->isEmpty()) << t->objectName().toStdString();
        EXPECT_FALSE(t->controlsDisabled()) << t->objectName().toStdString();
    }

    ServiciosAnotados::notas.clear();
    ServiciosAnotados form;
    // The tables are still open from the load above, so finding them closed below is the work of
    // this call.
    MuestraServicio(form, QString(), true);
    EXPECT_EQ(ServiciosAnotados::notas, (QStringList{u"número "_s, u"sin nombres"_s}));
    for (MemTable* t : {&s.tbServicios, &s.tbServUrb, &s.tbServPuente, &s.tbServArtiConformeCli})
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
}

// The form opens with the main window's "Servicios" entry; opening it again drops what the open
// one holds first. The modal modes return the form's result.
TEST(appServicios, AbreServiciosCancelsTheOpenFormAndOpensItByMode)
{
    ConServicios c;
    SesionActiva.CodAgencia = u"000001"_s;
    EXPECT_EQ(AbreServicios(QString(), TModoAperturaServ::moaServicio), 0) << "nothing while no window is registered";

    // Names only the entry bbtnServicios and gives an empty text for others; the caption checked
    // below comes from here.
    const core::Registration menu = core::registerOne(AccesoMenuPrincipal{
        {}, [](const QString& item) { return item == u"bbtnServicios" ? u"Servicios"_s : QString(); }, {}});
    const core::Registration ventana = RegistroVentanas::global().registra(u"TfServicios"_s, [] { return new ServiciosAnotados; });
    ServiciosAnotados::notas.clear();
    // A non-modal opening returns 0 as well, so the result alone does not tell it from the
    // unregistered case; the instance in the registry does.
    EXPECT_EQ(AbreServicios(QString(), TModoAperturaServ::moaServicio), 0);
    TfFormBase* abierta = RegistroVentanas::global().instancia(u"TfServicios"_s);
    ASSERT_NE(abierta, nullptr);
    EXPECT_TRUE(abierta->isVisible());
    EXPECT_EQ(abierta->NomMenu(), u"bbtnServicios"_s);
    EXPECT_EQ(abierta->CaptionMenu(), u"Servicios"_s);
    // The mode must reach the form before the service is shown, and there is no "cancela" because
    // no form was open yet.
    EXPECT_EQ(ServiciosAnotados::notas, (QStringList{u"modo moaServicio"_s, u"número "_s, u"sin nombres"_s}));

    struct Modal {
        TModoAperturaServ modo;
        QStringList notas;
    };
    // The order of the cases matters. The first one finds the non-modal form still open and so
    // begins with "cancela"; the second finds none, because the modal form before it was freed. A
    // new service shows no number at all.
    const Modal modales[] = {
        {TModoAperturaServ::moaNuevoServicio, {u"cancela"_s, u"modo moaNuevoServicio"_s}},
        {TModoAperturaServ::moaEditaServicio, {u"modo moaEditaServicio"_s, u"número "_s, u"sin nombres"_s}},
    };
    for (const Modal& m : modales) {
        SCOPED_TRACE(nombreDe(m.modo).toStdString());
        ServiciosAnotados::notas.clear();
        // Queued before the call because a modal opening blocks: the timer fires inside the
        // dialog's own event loop and closes it. The 7 differs from Rejected (0) and Accepted (1),
        // so it can only come from this done().
        QTimer::singleShot(0, [] {
            if (auto* form = qobject_cast<TfFormBase*>(QApplication::activeModalWidget()))
                form->done(7);
        });
        EXPECT_EQ(AbreServicios(QString(), m.modo), 7);
        EXPECT_EQ(ServiciosAnotados::notas, m.notas);
        EXPECT_EQ(RegistroVentanas::global().instancia(u"TfServicios"_s), nullptr) << "a modal form is freed";
    }
}
