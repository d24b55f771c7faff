#include "reports/traceability/finalclient/TfInfTrazEnvCli.h"

#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/TextEdit.h"
#include "reports/traceability/finalclient/PaginasInfTrazEnvCli.h"
#include "shipments/routines/TfEnvTrazBulSinLec.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/EnvErrorRecorder.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

QString etiquetaTraz(const char* albaran, const char* bulto, const char* cp = "28001")
{
    return u"000001"_s + QString::fromLatin1(albaran) + QString::fromLatin1(bulto) + QString::fromLatin1(cp);
}

// The report on the demo, the login's right on its menu entry, the sounds on; applied once.
struct InformeTrazEnvCli {
    explicit InformeTrazEnvCli(const QString& derecho = u"LE"_s, const QString& tipo = u"1"_s) : s(QString(), true)
    {
        SesionActiva.TipoUsuario = tipo;
        SesionActiva.SonidosActivos = false;
        dataset::MemTable& perfiles = s.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnInfTrazEnvCli"_s}, {u"V_TIPO"_s, derecho}}}, true);
        fcdmConsultas->tbInfTrazEnvCli.close();
        w.reset(TfFormBase::Nuevo<TfInfTrazEnvCli>());
        w->setNomMenu(u"bbtnInfTrazEnvCli"_s);
        w->setCaptionMenu(u"Trazabilidad de envíos de cliente final"_s);
        w->show();
        w->bbtnAplicarFiltroClick();
    }
    // "note read pending" of the listed rows, in note order.
    QStringList filas() const
    {
        QStringList out;
        dataset::MemTable& t = w->Tabla();
        for (t.first(); !t.eof(); t.next())
            out << t.value(u"V_ALBARAN"_s).toString().right(4) + u' ' + t.value(u"I_LEIDOS"_s).toString() + u' '
                       + t.value(u"I_PENDIENTES"_s).toString();
        std::sort(out.begin(), out.end());
        return out;
    }
    void punto(const QString& codigo) const { w->Lecturas().beCodPuntoLect->setText(codigo); }
    void lee(const QString& etiqueta) const
    {
        widgets::TextEdit& e = *w->Lecturas().meEnvio;
        e.setFocus();
        e.setText(etiqueta);
        QTest::keyClick(&e, Qt::Key_Return);
    }
    bool fila(const char* albaran) const { return w->Tabla().locate(u"V_ALBARAN"_s, core::Variant(QString::fromLatin1(albaran))); }

    testsupport::SesionActivaGuard guarda;
    testsupport::OnDemoServer s;
    std::unique_ptr<TfInfTrazEnvCli> w;
};

} // namespace

// A label read at the point counts the parcel; the last pending one takes the row out under "Con
// lect. pendientes"; the edit is emptied for the next label.
TEST(TfInfTrazEnvCliTest, ALabelReadAtThePointTakesAShipmentReadInFullOutOfTheGrid)
{
    InformeTrazEnvCli i;
    EXPECT_EQ(i.filas(), (QStringList{u"0561 1 2"_s, u"0562 0 1"_s, u"0563 0 2"_s, u"0564 0 2"_s}));
    i.punto(u"PL0001"_s);
    i.lee(etiquetaTraz("0000000562", "001"));
    EXPECT_EQ(i.filas(), (QStringList{u"0561 1 2"_s, u"0563 0 2"_s, u"0564 0 2"_s}));
    EXPECT_TRUE(i.w->Lecturas().meEnvio->text().isEmpty());
}

// A shipment of more parcels offers those still to read at the point; the window closes after
// the last, and every reading made counts on the row ("Todos" without validation keeps it listed).
TEST(TfInfTrazEnvCliTest, TheRemainingParcelsAreReadInTheirWindowAndCountedOnTheRow)
{
    const struct {
        const char* nombre;
        QStringList leidos; // read in the remaining-parcels window
        int lecturas;
        const char* fila;
    } casos[] = {
        {"the last one read there", {u"003"_s}, 2, "0561 3 0"},
        {"closed by Esc", {}, 1, "0561 2 1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        InformeTrazEnvCli i;
        i.punto(u"PL0001"_s);
        i.w->Otros().rgLecturas->setItemIndex(int(LecturasInfTrazEnvCli::Todos));
        i.w->Lecturas().chbValidarEnvio->setChecked(false);
        i.w->bbtnAplicarFiltroClick();
        QStringList listados;
        int lecturas = -1;
        bool cerrada = false;
        alMostrarse<TfEnvTrazBulSinLec>([&](TfEnvTrazBulSinLec& f) {
            listados = f.Bultos();
            for (const QString& b : c.leidos) {
                f.meEnvio->setText(etiquetaTraz("0000000561", b.toLatin1().constData()));
                QTest::keyClick(f.meEnvio, Qt::Key_Return);
            }
            cerrada = !f.isVisible();
            lecturas = f.Lecturas;
        });
        i.lee(etiquetaTraz("0000000561", "002"));
        EXPECT_EQ(listados, QStringList{u"003"_s});
        EXPECT_EQ(cerrada, !c.leidos.isEmpty());
        EXPECT_EQ(lecturas, c.lecturas);
        EXPECT_TRUE(i.filas().contains(QString::fromLatin1(c.fila))) << i.filas().join(u',').toStdString();
    }
}

// A double click reads the row's parcel "001"; the window then lists the parcels not read at
// that point ("002" and "003" of 0561, whose "001" was read there already).
TEST(TfInfTrazEnvCliTest, ADoubleClickReadsTheFirstParcelAndOffersTheRest)
{
    InformeTrazEnvCli i;
    i.punto(u"PL0001"_s);
    ASSERT_TRUE(i.fila("0000000561"));
    QStringList listados;
    alMostrarse<TfEnvTrazBulSinLec>([&](TfEnvTrazBulSinLec& f) {
        listados = f.Bultos();
        EXPECT_EQ(f.PuntoLect, u"PL0001"_s);
        EXPECT_TRUE(f.Validar);
        for (const char* b : {"002", "003"}) {
            f.meEnvio->setText(etiquetaTraz("0000000561", b));
            QTest::keyClick(f.meEnvio, Qt::Key_Return);
        }
    });
    i.w->grdInfBaseCellDblClick();
    EXPECT_EQ(listados, (QStringList{u"002"_s, u"003"_s}));
    EXPECT_FALSE(i.fila("0000000561"));
}

// Bad inputs read nothing: no point, a shipment not listed, a text that is no label; a login
// without "LE" cannot scan nor double-click.
TEST(TfInfTrazEnvCliTest, WithoutAPointOrAListedShipmentNothingIsRead)
{
    const QStringList todas{u"0561 1 2"_s, u"0562 0 1"_s, u"0563 0 2"_s, u"0564 0 2"_s};
    {
        InformeTrazEnvCli i;
        MessageBoxRecorder cajas;
        i.lee(etiquetaTraz("0000000562", "001"));
        EXPECT_EQ(cajas.texts(), QStringList{u"El código del punto de lectura viene vacío."_s});
        EXPECT_EQ(i.filas(), todas);
    }
    for (const QString& texto : {etiquetaTraz("0000009999", "001"), etiquetaTraz("0000000562", "001").left(23), u"00000100000005620A128001"_s}) {
        SCOPED_TRACE(texto.toStdString());
        InformeTrazEnvCli i;
        i.punto(u"PL0001"_s);
        EnvErrorRecorder errores;
        i.lee(texto);
        ASSERT_EQ(errores.vistas.size(), 1);
        EXPECT_EQ(errores.vistas.at(0).texto, u"El envío no existe"_s);
        EXPECT_EQ(i.filas(), todas);
    }
    {
        InformeTrazEnvCli i(u"SL"_s);
        i.punto(u"PL0001"_s);
        EXPECT_FALSE(i.w->Lecturas().meEnvio->isEnabled());
        ASSERT_TRUE(i.fila("0000000562"));
        i.w->grdInfBaseCellDblClick();
        EXPECT_EQ(i.filas(), todas);
    }
}

// The row's fate once its last pending parcels are read, by "Lecturas", the validation and
// "Validados"; while parcels are pending the counts always follow.
TEST(TfInfTrazEnvCliTest, TheRowsFatePerReadingsAndValidation)
{
    using L = LecturasInfTrazEnvCli;
    using V = ValidadosInfTrazEnvCli;
    const struct {
        int leidos, bultos, n;
        L lecturas;
        bool validar;
        V validados;
        FilaTrazEnvCli destino;
    } casos[] = {
        {0, 3, 1, L::ConPendientes, true, V::NoValidados, FilaTrazEnvCli::Cuenta},
        {1, 3, 1, L::Todos, false, V::Todos, FilaTrazEnvCli::Cuenta},
        {0, 1, 1, L::ConPendientes, true, V::NoValidados, FilaTrazEnvCli::Sale},
        {0, 1, 1, L::ConPendientes, false, V::Todos, FilaTrazEnvCli::Sale},
        {1, 3, 2, L::Todos, true, V::NoValidados, FilaTrazEnvCli::Sale},
        {1, 3, 2, L::Todos, true, V::Validados, FilaTrazEnvCli::Cuenta},
        {1, 3, 2, L::Todos, true, V::Todos, FilaTrazEnvCli::Cuenta},
        {1, 3, 2, L::Todos, false, V::NoValidados, FilaTrazEnvCli::Cuenta},
        {3, 3, 1, L::SinPendientes, true, V::Todos, FilaTrazEnvCli::Queda},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DestinoFilaTrazEnvCli(c.leidos, c.bultos, c.n, c.lecturas, c.validar, c.validados), c.destino)
            << c.leidos << '/' << c.bultos << " +" << c.n << " lecturas " << int(c.lecturas) << " validar " << c.validar << " validados "
            << int(c.validados);
}

// The window profile keeps the codes of a list whose box is unchecked: the report opened again
// checks them, and only them.
TEST(TfInfTrazEnvCliTest, TheProfileKeepsTheCheckedCodesOfEachList)
{
    InformeTrazEnvCli r;
    PaginaListaTrazEnvCli& origen = r.w->Lista(0);
    ASSERT_GE(origen.chlbLista()->itemCount(), 3);
    origen.chbTodas()->setChecked(false);
    MarcaListaChequeo(*origen.chlbLista(), false);
    origen.chlbLista()->setItemChecked(0, true);
    origen.chlbLista()->setItemChecked(2, true);
    r.w->miGrabaPreferenciasClick();
    r.w.reset();

    r.w.reset(TfFormBase::Nuevo<TfInfTrazEnvCli>());
    PaginaListaTrazEnvCli& otra = r.w->Lista(0);
    EXPECT_FALSE(otra.chbTodas()->isChecked());
    QList<bool> marcados;
    for (int i = 0; i < otra.chlbLista()->itemCount(); ++i)
        marcados.append(otra.chlbLista()->isItemChecked(i));
    QList<bool> esperados(otra.chlbLista()->itemCount(), false);
    esperados[0] = esperados[2] = true;
    EXPECT_EQ(marcados, esperados);
    EXPECT_TRUE(r.w->Lista(1).chbTodas()->isChecked()) << "a list under its box keeps every item";
    for (int i = 0; i < r.w->Lista(1).chlbLista()->itemCount(); ++i)
        EXPECT_TRUE(r.w->Lista(1).chlbLista()->isItemChecked(i));
}
