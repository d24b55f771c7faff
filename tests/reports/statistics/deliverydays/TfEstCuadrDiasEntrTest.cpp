// The delivery-days pivot over the real HTTP channel on a fixture: its quoted texts, F5 for the
// row dimensions with the shipments, parcels and each row's share by delivery days, "Porcentaje"
// off hiding the shares alone, the user's own customers whatever the charge list, and the
// refusals in order.
#include "reports/statistics/deliverydays/TfEstCuadrDiasEntr.h"

#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "data/TfClientDataModule.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/PivotField.h"
#include "platform/widgets/PivotGrid.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/statistics/deliverydays/PaginasInfEstDiasEntrega.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QLocale>
#include <QtCore/QUuid>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// March 2026 between the demo's branches: days 1, 3, 1 (local), 4, none (not delivered), 1 and 2.
const char* const kEnviosCuadrDiasEntr = R"(row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009201	D_FECHA=2026-03-02T00:00:00	D_FEC_ENTR=2026-03-03T11:00:00	V_COD_AGE_DES=000002	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	V_COD_CLI=00001	I_BUL=1	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009202	D_FECHA=2026-03-02T00:00:00	D_FEC_ENTR=2026-03-05T18:00:00	V_COD_AGE_DES=000002	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	V_COD_CLI=00002	I_BUL=2	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009203	D_FECHA=2026-03-03T00:00:00	D_FEC_ENTR=2026-03-04T09:00:00	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=48	V_TIPO_ENV=L	V_COD_CLI=00001	I_BUL=3	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000009204	D_FECHA=2026-03-03T00:00:00	D_FEC_ENTR=2026-03-07T10:00:00	V_COD_AGE_DES=000012	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	V_COD_CLI=00003	I_BUL=4	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000009205	D_FECHA=2026-03-04T00:00:00	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	V_TIPO_ENV=R	V_COD_CLI=00003	I_BUL=5	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000012	V_COD_AGE_ORI=000012	V_ALBARAN=0000009206	D_FECHA=2026-03-05T00:00:00	D_FEC_ENTR=2026-03-06T10:00:00	V_COD_AGE_DES=000012	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	I_BUL=6	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000012	V_COD_AGE_ORI=000012	V_ALBARAN=0000009207	D_FECHA=2026-03-05T00:00:00	D_FEC_ENTR=2026-03-07T10:00:00	V_COD_AGE_DES=000012	V_COD_TIPO_SERV=48	V_TIPO_ENV=N	I_BUL=7	B_ANULADO=0
)";

// The shares are compared as text such as "50,00 %", so the decimal comma must not depend on the
// machine running the test.
struct LocaleCuadrDiasEntr {
    LocaleCuadrDiasEntr() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    ~LocaleCuadrDiasEntr() { QLocale::setDefault(antes); }
    // Filled before the constructor body runs, so it holds the default locale from before the
    // change, and the destructor can put it back.
    const QLocale antes;
};

// Builds everything a test needs to press F5: a server with the fixture, a logged-in client, the
// session data and the shown form with its dates.
struct VentanaCuadrDiasEntr {
    // The order counts: login first, then the session and the profile row, and only then the form,
    // which is created with all of them in place.
    VentanaCuadrDiasEntr() : o(QString::fromUtf8(kEnviosCuadrDiasEntr), true)
    {
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tip, v, url, e;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        // The client gets a fresh identifier before its first call, so each window logs in as a
        // different one.
        o.d->client.Message->setClientId(QUuid::createUuid());
        // EXPECT is used because ASSERT returns from the function, which a constructor doesn't
        // allow. The many variables only receive the output of the login; just the error text is
        // used, to explain a failure.
        EXPECT_TRUE(o.d->client.ServicioLogin()->Login(u"ADM01"_s, u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false,
                                                       QString(), perfil, cod, nom, age, cr, tip, multi, v, url, dias, duracion, demo, e))
            << e.toStdString();
        SesionActiva.CodUsuario = u"ADM01"_s;
        // This is the branch whose customers the "Clientes age. usuario" rows show. In the fixture
        // it is charged for shipments 9201 to 9203.
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.TipoUsuario = u"3"_s;
        // The row carries the same menu name that the form is given below. The two must be changed
        // together.
        DataModules::openLocal(o.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnEstCuadrDiasEntr"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        form.reset(TfFormBase::Nuevo<TfEstCuadrDiasEntr>());
        form->setNomMenu(u"bbtnEstCuadrDiasEntr"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The week covers the whole fixture, whose shipments are dated from 2 to 5 March, so no
        // date condition drops a row.
        form->Fechas()->cdeDesde->setDate(core::DateTime::fromDate(QDate(2026, 3, 2)));
        form->Fechas()->cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 3, 9)));
    }
    // The enum value is used directly as the button index, so the enum and the radio group must
    // keep the same order. The handler is called as a plain function, so the results can be read
    // as soon as it returns.
    void aplica(FilasDiasEntr filas)
    {
        form->Datos()->rgFilas->setItemIndex(int(filas));
        form->bbtnAplicarFiltroClick();
    }
    // "row|column=cell" of every value cell, totals left out.
    QStringList celdas() const
    {
        widgets::PivotGrid* p = form->pgrdbEstBase();
        QStringList out;
        for (int r = 0; r < p->rowCount(); ++r)
            for (int c = 0; c < p->columnCount(); ++c)
                if (!p->isTotalRow(r) && !p->isTotalColumn(c) && !p->cellText(r, c).isEmpty())
                    out << p->rowText(r) + u'|' + p->columnText(c) + u'=' + p->cellText(r, c);
        return out;
    }

    // Members are destroyed from the last to the first: the form goes while the server, the
    // session guard and the locale still exist. Moving the form up would break that.
    LocaleCuadrDiasEntr locale;
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfEstCuadrDiasEntr> form;
};

} // namespace

TEST(TfEstCuadrDiasEntrTest, TheQuotedCaptions)
{
    VentanaCuadrDiasEntr v;
    TfEstCuadrDiasEntr& f = *v.form;
    const PaginaDatosCuadrDiasEntr& d = *f.Datos();
    // Seen and expected texts side by side. The ampersands belong to the tab texts, as they mark
    // the shortcut letter, so they are compared too.
    const struct {
        QString visto;
        const char* esperado;
    } textos[] = {
        {f.windowTitle(), "Cuadrante estadístico de envíos por días de entrega"},
        {f.pcRangoAgencias->tabText(0), "&Datos a mostrar"},
        {f.pcRangoAgencias->tabText(1), "&Cargo"},
        {f.pcRangoAgencias->tabText(2), "&Origen"},
        {f.pcRangoAgencias->tabText(3), "Desti&no"},
        {f.pcRangoAgencias->tabText(4), "&Tipo servicio"},
        {d.rgFilas->title(), " Filas "},
        {d.rgFilas->button(0)->text(), "Agencias cargo"},
        {d.rgFilas->button(1)->text(), "Agencias origen"},
        {d.rgFilas->button(2)->text(), "Agencias destino"},
        {d.rgFilas->button(3)->text(), "Clientes age. usuario"},
        {d.rgFilas->button(4)->text(), "Fecha entrega"},
        {d.findChild<QGroupBox*>(u"gbDatos"_s)->title(), " Datos a mostrar "},
        {d.chbBultos->text(), "Suma bultos"},
        {d.chbEnvios->text(), "Nº envíos"},
        {d.chbPorc->text(), "Porcentaje"},
        {d.Tipos().chbLocal->text(), "Local"},
        {f.pgrdbEstBaseV_FILAS->caption(), "Filas"},
        {f.pgrdbEstBaseI_DIAS_ENTR->caption(), "Dias entrega"},
        {f.pgrdbEstBaseI_BUL->caption(), "Bultos"},
        {f.pgrdbEstBaseI_ENVIOS->caption(), "Envíos"},
        {f.pgrdbEstBaseF_PORC->caption(), "Porcentaje"},
    };
    for (const auto& t : textos)
        EXPECT_EQ(t.visto, QString::fromUtf8(t.esperado));
    // All three figures start ticked, which the F5 test relies on when it reads shares without
    // ticking anything.
    EXPECT_TRUE(d.chbBultos->isChecked() && d.chbEnvios->isChecked() && d.chbPorc->isChecked());
    EXPECT_EQ(f.pcRangoAgencias->currentIndex(), 0);
}

TEST(TfEstCuadrDiasEntrTest, F5CountsEachRowsShipmentsParcelsAndShareByDeliveryDays)
{
    VentanaCuadrDiasEntr v;
    TfEstCuadrDiasEntr& f = *v.form;
    // Created after the window, so it records only what the test itself causes.
    MessageBoxRecorder cajas;
    v.aplica(FilasDiasEntr::AgenciasCargo);
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
    // Stops the test here, since the lines below use the pointer.
    ASSERT_NE(f.TablaActual(), nullptr);
    EXPECT_EQ(f.TablaActual()->logicalName(), u"EST_CUADR_DIAS_ENTR_AGE_CAR"_s);
    const QStringList celdas = v.celdas();
    // Keeps the cells of one row and cuts each down to its value: "000001|3=2" gives "2". The bar
    // in the prefix makes the row code match whole.
    const auto de = [&](const QString& fila) {
        QStringList out;
        for (const QString& c : celdas)
            if (c.startsWith(fila + u'|'))
                out << c.mid(c.indexOf(u'=') + 1);
        return out;
    };
    // 000001: one shipment delivered in 1 day (1 parcel), one in 3 (2 parcels): half the row each.
    EXPECT_EQ(de(u"000001"_s).count(u"50,00 %"_s), 2) << celdas.join(u' ').toStdString();
    // The two parcels of shipment 9202. The local shipment 9203 is not in the result: with it, the
    // day 1 column would hold two of three shipments and the shares would not be halves.
    EXPECT_TRUE(de(u"000001"_s).contains(u"2"_s)) << celdas.join(u' ').toStdString();
    // Branch 000012 has one shipment of 6 parcels in 1 day and one of 7 in 2 days. Equal halves
    // show that the share counts shipments; by parcels they would be 6 and 7 of 13.
    EXPECT_EQ(de(u"000012"_s).count(u"50,00 %"_s), 2) << celdas.join(u' ').toStdString();

    // "Porcentaje" off hides the shares alone.
    f.Datos()->chbPorc->setChecked(false);
    // The filter is applied again after the change, and the checks below look at the result of
    // that second run.
    v.aplica(FilasDiasEntr::AgenciasCargo);
    EXPECT_FALSE(f.pgrdbEstBaseF_PORC->isVisible());
    EXPECT_TRUE(f.pgrdbEstBaseI_BUL->isVisible() && f.pgrdbEstBaseI_ENVIOS->isVisible());
    // Looks at the cells too, not just at the field's flag: no percentage may remain in the grid.
    EXPECT_FALSE(v.celdas().join(u' ').contains(u'%'));

    // The user's own customers: the charge list has no say.
    f.Cargo()->chbTodas()->setChecked(false);
    // With "all" off and nothing ticked, the agency rows would be refused for lack of a charge
    // branch. Here the run must go through.
    MarcaListaChequeo(*f.Cargo()->chlbLista(), false);
    v.aplica(FilasDiasEntr::ClientesAgeUsuario);
    // The recorder has not been cleared since the start, so this covers all three runs.
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
    EXPECT_FALSE(f.Cargo()->chlbLista()->isEnabled());
    EXPECT_EQ(f.TablaActual()->logicalName(), u"EST_CUADR_DIAS_ENTR_CLI"_s);
    QStringList clientes;
    // Reads the fetched table instead of the grid, to see the customer codes and days as they
    // came.
    for (f.TablaActual()->first(); !f.TablaActual()->eof(); f.TablaActual()->next())
        clientes << f.TablaActual()->value(u"V_COD_CLI"_s).toString() + u':' + f.TablaActual()->value(u"I_DIAS_ENTR"_s).toString();
    // Customer 00003 is missing because its shipments are charged to 000002. The order is by days
    // and then customer, as the query asks.
    EXPECT_EQ(clientes, (QStringList{u"00001:1"_s, u"00002:3"_s}));
}

TEST(TfEstCuadrDiasEntrTest, TheRefusalsComeInOrderWithNothingFetched)
{
    VentanaCuadrDiasEntr v;
    TfEstCuadrDiasEntr& f = *v.form;
    MessageBoxRecorder cajas;
    // With no figure selected the run must end at its first check, although the dates and lists
    // are valid.
    f.Datos()->chbBultos->setChecked(false);
    f.Datos()->chbEnvios->setChecked(false);
    f.Datos()->chbPorc->setChecked(false);
    v.aplica(FilasDiasEntr::AgenciasDestino);
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar al menos un dato a mostrar(bultos, envíos o porcentaje)."_s});
    EXPECT_EQ(f.TablaActual()->logicalName(), u"EST_CUADR_DIAS_ENTR_AGE_DES"_s) << "bound to the new rows' table as it stands";
    // The table is assigned but not open, so the refusal came before any data was asked for.
    EXPECT_FALSE(f.TablaActual()->isActive());
    // Without this the message of the first run would still be in the list compared below.
    cajas.clear();
    // One figure is enough to get past the first check and reach the dates and the service types.
    f.Datos()->chbEnvios->setChecked(true);
    f.Fechas()->cdeDesde->setDate(std::nullopt);
    f.TipoServ()->chbTodas()->setChecked(false);
    MarcaListaChequeo(*f.TipoServ()->chlbLista(), false);
    v.aplica(FilasDiasEntr::AgenciasDestino);
    QStringList vistas;
    // Titles are included this time, because the two messages differ in kind: the date is
    // information and the service type an error.
    for (const MessageBoxRecorder::Box& b : cajas.boxes())
        vistas << b.title + u": "_s + b.text;
    EXPECT_EQ(vistas, (QStringList{u"Información: Debe indicar un rango de fechas"_s, u"Error: Debe indicar al menos un tipo de servicio"_s}));
    // Still closed after the second refusal, so neither run fetched anything.
    EXPECT_FALSE(f.TablaActual()->isActive());
}
