/*
 * Checks the invoices report against the demo server, from the filter to the printed pages. A
 * fixture logs in, turns a filter into a query fragment through the model and applies it, after
 * which the detail tables follow the current row of the invoice list. Printing goes through
 * separate tables, filled one invoice at a time by key, and takes its rows from the marks and the
 * grid's own filter. The tables belong to the data module behind the global fcdmSincFactu, so only
 * one fixture should be alive at a time, and any walk over a table moves the cursor that its
 * details depend on.
 */
#include "invoicing/reports/ImpresionInfFacturas.h"
#include "invoicing/reports/ModeloInfFacturas.h"

#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/gorbInformes.h"
#include "platform/core/Exception.h"
#include "platform/dataset/GridFilter.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/SincFactuEnDemo.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextoImpreso.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>

using namespace Qt::Literals::StringLiterals;
using namespace facturacion;
using testsupport::Entrada;

namespace {

// The demo's invoices of the last ten days as the report fetches them for one login.
struct InfFacturasEnDemo {
    // The semilla text adds rows to the demo's data before anything is read. The view gets the
    // invoice number and series as columns because a grid filter can only be set on a column the
    // view has.
    explicit InfFacturasEnDemo(Entrada entrada, const QString& semilla = {}) : demo(entrada, {}, semilla), modelo(*fcdmSincFactu)
    {
        EXPECT_TRUE(demo.conectado);
        vista.setTable(&modelo.Facturas());
        vista.addColumn(u"grdInfBaseI_NUM"_s, u"I_NUM"_s, u"Nº de factura"_s);
        vista.addColumn(u"grdInfBaseV_SERIE"_s, u"V_SERIE"_s, u"Serie"_s);
    }
    // Starts from a blank filter each time, so settings do not pile up between calls, then puts
    // the last ten days and lets ajusta change whatever it likes, dates included. A failed ASSERT
    // here leaves only this helper, not the test that called it.
    void aplica(const std::function<void(FiltroInfFacturas&)>& ajusta = {})
    {
        FiltroInfFacturas& f = modelo.Filtro();
        f = {};
        f.desde = QDate::currentDate().addDays(-10);
        f.hasta = QDate::currentDate();
        if (ajusta)
            ajusta(f);
        const QueryFragment c = modelo.Consulta();
        ASSERT_TRUE(c.isValid());
        modelo.Aplica(c);
    }
    // "serie-número" of each row the table shows.
    static QStringList facturas(dataset::MemTable& t, const QString& num = u"I_NUM"_s, const QString& serie = u"V_SERIE"_s)
    {
        QStringList out;
        // A closed table counts as an empty list, so a query that never opened it shows up as a
        // plain mismatch. The walk ends past the last row; a caller that needs the details of one
        // invoice has to locate it afterwards.
        if (!t.isActive())
            return out;
        for (t.first(); !t.eof(); t.next())
            out.append(t.value(serie).toString() + u'-' + t.value(num).toString());
        return out;
    }
    // Reads the delivery notes of whichever invoice is current, so the caller positions the
    // invoice table first. It leaves the notes' cursor at the end.
    QStringList albaranes()
    {
        QStringList out;
        dataset::MemTable& t = fcdmSincFactu->tbInfFactAlbaranes;
        for (t.first(); !t.eof(); t.next())
            out.append(t.value(u"V_ALBARAN"_s).toString() + u'/' + t.value(u"V_SUBALBARAN"_s).toString());
        return out;
    }
    // Takes the "serie-número" form that facturas() gives. The marks are set in the table's order
    // whatever the order of claves, and a key that matches no row is ignored.
    void marca(const QStringList& claves)
    {
        dataset::MemTable& t = modelo.Facturas();
        for (t.first(); !t.eof(); t.next())
            if (claves.contains(t.value(u"V_SERIE"_s).toString() + u'-' + t.value(u"I_NUM"_s).toString()))
                EscribeSinRegistrar(t, {u"CB_MARCAR"_s}, {core::Variant(true)});
    }

    // The order of these three members matters: demo is built first because modelo is constructed
    // from *fcdmSincFactu, and vista goes last because it shows a table of modelo. They are
    // destroyed the other way round, so the view goes before the table it shows.
    testsupport::SincFactuEnDemo demo;
    ModeloInfFacturas modelo;
    widgets::GridTableView vista;
};

} // namespace

// A customer reads its own invoices of both series and types, a department its department's;
// series, type and numbers narrow them; the details follow the current invoice, without the
// zero lines of a customer that does not print them.
TEST(InfFacturasServidor, EachLoginSeesItsOwnInvoicesWithTheirDetails)
{
    {
        // The inner block ends this login, its model and its view before the department's fixture
        // is built below; both work through the same global data module.
        InfFacturasEnDemo c(Entrada::Cliente);
        c.aplica();
        EXPECT_EQ(InfFacturasEnDemo::facturas(c.modelo.Facturas()), (QStringList{u"A-15"_s, u"A-16"_s, u"B-3"_s}));
        // Listing the invoices has left the cursor at the end, so A-15 is made current again
        // before its details are read.
        ASSERT_TRUE(c.modelo.Facturas().locate(u"I_NUM"_s, core::Variant(15)));
        EXPECT_EQ(c.albaranes(), (QStringList{u"0000042/002"_s, u"0000042/003"_s}));
        dataset::MemTable& articulos = fcdmSincFactu->tbInfFactAlbArticulos;
        // For the same reason the note 002 is located after albaranes() has walked the notes; the
        // articles then follow that note.
        ASSERT_TRUE(fcdmSincFactu->tbInfFactAlbaranes.locate(u"V_SUBALBARAN"_s, u"002"_s));
        EXPECT_EQ(articulos.recordCount(), 1) << "the zero line of URB is left out";
        EXPECT_EQ(fcdmSincFactu->tbInfFactVencimientos.recordCount(), 1);
        ASSERT_EQ(fcdmSincFactu->tbInfFactAlbPorcImp.recordCount(), 1);
        EXPECT_DOUBLE_EQ(fcdmSincFactu->tbInfFactAlbPorcImp.value(u"F_BASE_IMP"_s).toDouble(), 35);
        struct Caso {
            const char* nombre;
            std::function<void(FiltroInfFacturas&)> ajusta;
            QStringList esperadas;
        };
        // The number case also shows that the limits compare as numbers: as text "15" sorts before
        // "4" and nothing could lie between them, yet 4 to 15 gives A-15 and leaves out B-3 and
        // A-16. Reversed dates are still a valid query, which simply finds no invoice.
        const Caso casos[] = {
            {"serie B", [](FiltroInfFacturas& f) { f.serie = u"B"_s; }, {u"B-3"_s}},
            {"rectificativas", [](FiltroInfFacturas& f) { f.tipo = TipoInfFacturas::Rectificativa; }, {u"A-16"_s}},
            {"normales", [](FiltroInfFacturas& f) { f.tipo = TipoInfFacturas::Normal; }, {u"A-15"_s, u"B-3"_s}},
            {"números", [](FiltroInfFacturas& f) { f.numDesde = u"4"_s; f.numHasta = u"15"_s; }, {u"A-15"_s}},
            {"fechas al revés", [](FiltroInfFacturas& f) { std::swap(f.desde, f.hasta); }, {}},
        };
        for (const Caso& caso : casos) {
            c.aplica(caso.ajusta);
            EXPECT_EQ(InfFacturasEnDemo::facturas(c.modelo.Facturas()), caso.esperadas) << caso.nombre;
        }
    }
    InfFacturasEnDemo d(Entrada::Departamento);
    d.aplica();
    // The customer's list above holds A-16 too; the department's login narrows it to that one
    // invoice and to its single delivery note.
    EXPECT_EQ(InfFacturasEnDemo::facturas(d.modelo.Facturas()), QStringList{u"A-16"_s});
    EXPECT_EQ(d.albaranes(), QStringList{u"0000043/001"_s});
}

// Editing the fragment or a print table's parameters reads nothing of another customer: the
// rights hold on the server, and a print table takes only the fragment of one invoice.
TEST(InfFacturasServidor, ACustomerReadsNothingMoreByEditingItsFragment)
{
    InfFacturasEnDemo c(Entrada::Cliente);
    dataset::MemTable& facturas = c.modelo.Facturas();
    // The fragments ask for another customer by code, for every customer through an always true
    // OR, and for no condition at all.
    for (const QString& fragmento : {u" where F.V_COD_CLI = '00002'"_s, u" where 1 = 1 or F.V_COD_CLI <> ''"_s, QString()}) {
        // The table is closed while its parameter changes, so that open() sends the new fragment
        // instead of showing rows already read.
        facturas.close();
        facturas.setParam(u"AddSQL"_s, fragmento);
        facturas.open();
        QStringList clientes;
        for (facturas.first(); !facturas.eof(); facturas.next())
            clientes.append(facturas.value(u"V_COD_CLI"_s).toString());
        // The customer's own rows are allowed and taken out; whatever is left belongs to somebody
        // else. An answer without rows passes as well.
        clientes.removeAll(u"00001"_s);
        EXPECT_TRUE(clientes.isEmpty()) << fragmento.toStdString();
    }
    ImpresionInfFacturas impresion(c.modelo, c.vista);
    const ModoInfFacturas ambas{false, true, true};
    // A-17 is not among the invoices this customer lists. Asking for it by key, with both the
    // summary and the detailed print ticked, must leave the three print tables without rows.
    impresion.PreparaImpresion({17, u"A"_s, u"N"_s, u"01"_s}, ambas, true);
    EXPECT_EQ(fcdmSincFactu->tbInfFacturasImpr.recordCount(), 0);
    EXPECT_EQ(fcdmSincFactu->tbInfFacturasDetImpr.recordCount(), 0);
    EXPECT_EQ(fcdmSincFactu->tbInfFactDetAlbaranesImpr.recordCount(), 0);
    dataset::MemTable& impr = fcdmSincFactu->tbInfFacturasImpr;
    impr.close();
    impr.setParam(u"AddSQL"_s, u" where 1 = 1"_s);
    // The print table does not answer a general condition with fewer rows: opening it fails with
    // an exception.
    EXPECT_THROW(impr.open(), core::Exception);
}

// "Configurado para el cliente" follows each customer's configuration: the demo customer prints
// its detailed invoice only; "Seleccionar impresión" prints what is ticked.
TEST(InfFacturasServidor, ThePrintTablesFollowTheCustomersConfiguration)
{
    InfFacturasEnDemo c(Entrada::Cliente);
    ImpresionInfFacturas impresion(c.modelo, c.vista);
    const ClaveFactura quince{15, u"A"_s, u"N"_s, u"01"_s};
    // A default ModoInfFacturas means "Configurado para el cliente". The summary table therefore
    // stays empty and only the detailed one gets the invoice.
    impresion.PreparaImpresion(quince, ModoInfFacturas{}, true);
    EXPECT_EQ(fcdmSincFactu->tbInfFacturasImpr.recordCount(), 0);
    ASSERT_EQ(fcdmSincFactu->tbInfFacturasDetImpr.recordCount(), 1);
    // The helper is reused on delivery notes by passing the note's number in the place of the
    // series and the subnumber in that of the invoice number, which gives "0000042-002".
    EXPECT_EQ(InfFacturasEnDemo::facturas(fcdmSincFactu->tbInfFactDetAlbaranesImpr, u"V_SUBALBARAN"_s, u"V_ALBARAN"_s),
              (QStringList{u"0000042-002"_s, u"0000042-003"_s}));
    // The first flag off means "Seleccionar impresión"; the second ticks the summary and the third
    // the detailed invoice. The same invoice now fills the summary table that stayed empty before.
    impresion.PreparaImpresion(quince, ModoInfFacturas{false, true, false}, true);
    ASSERT_EQ(fcdmSincFactu->tbInfFacturasImpr.recordCount(), 1);
    EXPECT_EQ(fcdmSincFactu->tbInfFacturasImpr.value(u"V_RAZ_SOC_EMISOR"_s).toString(), u"Velda Facturación S.L."_s);
    EXPECT_EQ(fcdmSincFactu->tbConsConfFactura.recordCount(), 1);
    EXPECT_EQ(fcdmSincFactu->tbInfFactVencimientosImpr.recordCount(), 1);
    EXPECT_EQ(fcdmSincFactu->tbInfFactAlbArticulosImpr.recordCount(), 2) << "NAC and INT, the zero URB left out";
}

// Three marked invoices print in one preview, in the list's order, each summary before its
// detailed invoice with its delivery notes in order; an unmarked one and one hidden by the grid's
// filter row are left out.
TEST(InfFacturasServidor, TheMarkedInvoicesPrintInOnePreviewInOrder)
{
    // A default constructed QLocale copies the current default, which the guard puts back on every
    // way out, the skip below included. Spanish is set so that amounts print with a decimal comma
    // whatever machine runs the test.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const auto restaura = qScopeGuard([&] { QLocale::setDefault(anterior); });
    InfFacturasEnDemo c(Entrada::Cliente);
    c.aplica();
    // The keys are given out of order on purpose: the print has to follow the list, A-15, A-16,
    // B-3, and not the order of marking.
    c.marca({u"B-3"_s, u"A-15"_s, u"A-16"_s});
    ImpresionInfFacturas impresion(c.modelo, c.vista);
    // With neither kind of print ticked nothing is prepared, even though three invoices are
    // marked.
    EXPECT_EQ(impresion.Prepara(ModoInfFacturas{false, false, false}), 0);
    testsupport::TempDir dir;
    const std::optional<QString> texto = testsupport::textoImpreso(QDir(dir.path()).filePath(u"facturas.pdf"_s),
                                                                   [&] { impresion.Imprime(ModoInfFacturas{false, true, true}); });
    if (!texto)
        GTEST_SKIP() << "pdftotext no está instalado";
    const QStringList orden{u"Factura A-15"_s, u"Factura detallada A-15"_s, u"Albarán 0000042/002"_s, u"Albarán 0000042/003"_s,
                            u"Factura A-16"_s, u"Factura detallada A-16"_s, u"Albarán 0000043/001"_s, u"Factura B-3"_s,
                            u"Factura detallada B-3"_s, u"Albarán 0000042/001"_s};
    // Each search starts after the previous find, so the texts must appear in this very order and
    // not merely somewhere. A text that is missing does not move the start, and the ones after it
    // are still checked.
    qsizetype desde = 0;
    for (const QString& visto : orden) {
        const qsizetype en = texto->indexOf(visto, desde);
        EXPECT_GE(en, 0) << visto.toStdString() << "\n" << texto->toStdString();
        if (en >= 0)
            desde = en + visto.size();
    }
    testsupport::esperaEnTexto(*texto, {u"Velda Facturación S.L."_s, u"Total: 42,35"_s}, {u"42.35"_s});
    // Three invoices, each with one page of summary and one of detail. They are counted on the
    // shared engine, which shows that all of them went into the same preview.
    EXPECT_EQ(MotorInformes().preparedPages().pageCount(), 6);

    // Under "Configurado para el cliente" only the detailed invoices; the filter row leaves 3 out.
    c.vista.setColumnFilter(c.vista.columnByField(u"V_SERIE"_s), dataset::GridFilterCondition::Operator::Equal, u"A"_s);
    // B-3 is still marked, but the filter on series A hides it, so A-15 and A-16 are the two
    // prepared.
    EXPECT_EQ(impresion.Prepara(ModoInfFacturas{}), 2);
    // The screen list and the print share this table, so preparing must not leave a filter on it
    // that would hide invoices from the user.
    EXPECT_FALSE(c.modelo.Facturas().isFiltered());
}

// 1,200 invoices of one day list with every one's delivery note and due date: past 500 the
// details go by the invoices' fragment, which the server evaluates at any number of invoices.
TEST(InfFacturasServidor, ManyInvoicesComeWithAllTheirDetails)
{
    QString semilla;
    // Invoices C-1001 to C-2200, each with one article line on a delivery note of its own and one
    // due date. The note's number is padded to seven digits: i = 1 gives 0900001 and i = 1200
    // gives 0901200. Eight days ago falls within the ten days that aplica() asks for.
    for (int i = 1; i <= 1200; ++i) {
        const QString clave = u"V_COD_AGE=000001\tI_NUM_FACT=%1\tV_SERIE_FACT=C\tV_TIPO_FACT=N\tV_COD_CONF_FACT=01"_s.arg(1000 + i);
        semilla += u"row\tFACTURAS\t%1\tD_FECHA=today-8\tV_COD_CLI=00001\tF_PORC_REC=0\tF_PORC_DESC=0\tF_BRUTO=1\tF_RECARGO=0"
                   "\tF_DESCUENTO=0\tF_PORC_RET=0\tF_RETENCION=0\tF_BASE_IMP=1\tF_IMPUESTO=0.21\tF_TOTAL=1.21"
                   "\tF_PORC_CARBURANTE=0\tF_CARBURANTE=0\tF_PRECIO_CARBURANTE=0\n"_s.arg(clave)
                   + u"row\tFACT_ALB_ARTICULOS\t%1\tV_ALBARAN=%2\tV_SUBALBARAN=001\tV_COD_ARTI=NAC\tF_UNIDADES=1\tF_PRECIO=1"
                     "\tF_PORC_DESC=0\tF_PORC_IMP=21\tF_BRUTO=1\tF_RECARGO=0\tF_DESCUENTO=0\tF_BASE_IMP=1\tF_IMPUESTO=0.21\tF_TOTAL=1.21\n"_s
                         .arg(clave, u"%1"_s.arg(900000 + i, 7, 10, QChar(u'0')))
                   + u"row\tFACT_VENCIMIENTOS\t%1\tI_ID=1\tI_NUM_COBRO=1\tF_IMPORTE=1.21\tD_FEC_VENC=today+20\n"_s.arg(clave);
    }
    InfFacturasEnDemo c(Entrada::Cliente, semilla);
    // The series keeps the demo's own invoices, of series A and B, out of the counts.
    c.aplica([](FiltroInfFacturas& f) { f.serie = u"C"_s; });
    EXPECT_EQ(c.modelo.Facturas().recordCount(), 1200);
    TfcdmSincFactu& m = *fcdmSincFactu;
    for (dataset::MemTable* t : {&m.tbInfFactAlbaranes, &m.tbInfFactAlbArticulos, &m.tbInfFactAlbPorcImp, &m.tbInfFactVencimientos}) {
        // While linked, a detail table counts only the rows of the current invoice, which here is
        // one. Without the link it shows all it has loaded, so a detail lost for any of the 1,200
        // invoices shows in the count.
        t->clearMasterLink();
        EXPECT_EQ(t->recordCount(), 1200) << t->objectName().toStdString();
    }
}

// An invoice's taxes sum its lines by rate, one row per rate, whether the details go by the
// invoices' keys or, past 500 invoices, by their fragment; another invoice's lines at the same
// rate add nothing to it.
TEST(InfFacturasServidor, TheTaxesSumTheInvoicesLinesByRate)
{
    // Writes the seed rows of one invoice of series D and of its lines, given as pairs of rate and
    // base. The amounts on the invoice row itself are fixed and do not add up to its lines, so the
    // expected taxes can only come from the lines.
    const auto factura = [](int num, const QString& fecha, const QList<std::pair<int, int>>& lineas) {
        const QString clave = u"V_COD_AGE=000001\tI_NUM_FACT=%1\tV_SERIE_FACT=D\tV_TIPO_FACT=N\tV_COD_CONF_FACT=01"_s.arg(num);
        QString filas = u"row\tFACTURAS\t%1\tD_FECHA=%2\tV_COD_CLI=00001\tF_PORC_REC=0\tF_PORC_DESC=0\tF_BRUTO=1\tF_RECARGO=0"
                        "\tF_DESCUENTO=0\tF_PORC_RET=0\tF_RETENCION=0\tF_BASE_IMP=1\tF_IMPUESTO=0\tF_TOTAL=1"
                        "\tF_PORC_CARBURANTE=0\tF_CARBURANTE=0\tF_PRECIO_CARBURANTE=0\n"_s.arg(clave, fecha);
        for (qsizetype i = 0; i < lineas.size(); ++i) {
            const auto [porcentaje, base] = lineas[i];
            // The first arg() fills %1 and %2 in one step; each later call fills the lowest number
            // still left, so the calls must keep the order from %3 to %7. A line of base 10 at 21%
            // gets a tax of 2.1 and a total of 12.1. The subnote has one digit after its two
            // zeros, enough for the few lines used here.
            filas += u"row\tFACT_ALB_ARTICULOS\t%1\tV_ALBARAN=%2\tV_SUBALBARAN=00%3\tV_COD_ARTI=NAC\tF_UNIDADES=1\tF_PRECIO=%4"
                     "\tF_PORC_DESC=0\tF_PORC_IMP=%5\tF_BRUTO=%4\tF_RECARGO=0\tF_DESCUENTO=0\tF_BASE_IMP=%4\tF_IMPUESTO=%6\tF_TOTAL=%7\n"_s
                         .arg(clave, u"%1"_s.arg(800000 + num, 7, 10, QChar(u'0')))
                         .arg(i + 1)
                         .arg(base)
                         .arg(porcentaje)
                         .arg(base * porcentaje / 100.0)
                         .arg(base + base * porcentaje / 100.0);
        }
        return filas;
    };
    struct Caso {
        const char* nombre;
        int masFacturas;
    };
    // Two extra invoices make 4 in the list and 600 make 602, one on each side of the 500 where
    // the way of asking for details changes. The expected taxes are the same for both.
    for (const Caso& caso : {Caso{"by the invoices' keys", 2}, Caso{"by the invoices' fragment", 600}}) {
        // Invoice 1 has two lines at 21%, of 10 and 5, with a line at 10% between them, so its sum
        // has to group rows that are not adjacent.
        QString semilla = factura(1, u"today-3"_s, {{21, 10}, {10, 4}, {21, 5}});
        semilla += factura(2, u"today-3"_s, {{21, 100}});
        // Thirty days old and so outside the range. Its base of 1000 at 10% would be plain to see
        // if it were added to the first invoice's base of 4 at the same rate.
        semilla += factura(3, u"today-30"_s, {{10, 1000}});
        // The numbers start at 10, clear of the three invoices above. Each has a single line at
        // 4%, and so a single tax row.
        for (int i = 0; i < caso.masFacturas; ++i)
            semilla += factura(10 + i, u"today-4"_s, {{4, 1}});
        InfFacturasEnDemo c(Entrada::Cliente, semilla);
        c.aplica([](FiltroInfFacturas& f) { f.serie = u"D"_s; });
        ASSERT_EQ(c.modelo.Facturas().recordCount(), 2 + caso.masFacturas) << caso.nombre;
        dataset::MemTable& impuestos = fcdmSincFactu->tbInfFactAlbPorcImp;
        impuestos.clearMasterLink();
        // Two rows for invoice 1, at 21% and 10%, one for invoice 2 and one for each extra
        // invoice: 5 rows in the first case and 603 in the second.
        EXPECT_EQ(impuestos.recordCount(), 3 + caso.masFacturas) << caso.nombre;
        QStringList deLaPrimera;
        for (impuestos.first(); !impuestos.eof(); impuestos.next())
            if (impuestos.value(u"I_NUM_FACT"_s).toInt() == 1)
                deLaPrimera.append(u"%1%: %2 + %3 = %4"_s.arg(impuestos.value(u"F_PORC_IMP"_s).toDouble())
                                       .arg(impuestos.value(u"F_BASE_IMP"_s).toDouble())
                                       .arg(impuestos.value(u"F_IMPUESTO"_s).toDouble())
                                       .arg(impuestos.value(u"F_TOTAL"_s).toDouble()));
        // The order of the rates is not part of what is checked, so the rows are sorted before
        // they are compared.
        deLaPrimera.sort();
        EXPECT_EQ(deLaPrimera, (QStringList{u"10%: 4 + 0.4 = 4.4"_s, u"21%: 15 + 3.15 = 18.15"_s})) << caso.nombre;
    }
}
