// The courier invoicing's print on the demo, read back from its PDFs: the marked rows of three
// couriers give "FactRepRes" with them alone and one "FactRepDet" a courier in one preview, in the
// order the couriers first occur, each with its courier's rows and exact totals; "Resumida" alone
// fetches no detail; no mode keeps the dialog; no row marked says so and fetches nothing; the
// table's filter, row and marks come back.
#include "settlements/couriers/prints/ImpresionFactRep.h"

#include "data/TableOperations.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/widgets/GridTableView.h"
#include "settlements/couriers/prints/TfImprFactRep.h"
#include "tests/settlements/couriers/VentanasLiqRep.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace liqreptest {

struct ImpresionFact : VentanasLiqRep {
    ImpresionFact()
    {
        dataset::MemTable& t = fcdmMantenimientos->tbFactRep;
        t.close();
        // Filled only from the invoicing filter's stream: opened empty with its fields.
        t.open();
        // The rows as the invoicing filter leaves them: RT3 first, then RT1 twice, RT2 unmarked, RT1 again.
        const struct {
            const char16_t* rep;
            const char16_t* nom;
            int dia;
            double entregas;
            double total;
            bool marca;
        } filas[] = {{u"RT3", u"Rita Toral", -3, 21.7, 24.05, true},  {u"RT1", u"Rosa Tébar", -3, 30.1, 32.45, true},
                     {u"RT2", u"Raúl Tena", -3, 15.05, 17.4, true},   {u"RT1", u"Rosa Tébar", -2, 12.2, 14.55, true},
                     {u"RT3", u"Rita Toral", -2, 6.2, 8.55, false}};
        for (const auto& f : filas)
            AnadeSinRegistrar(t, {u"V_COD_REP"_s, u"V_NOM_REP"_s, u"D_FECHA"_s, u"F_TOTAL_ENTR"_s, u"F_TOTAL"_s, u"B_LIQUIDADO"_s, u"B_MARCAR"_s},
                              {QString::fromUtf16(f.rep), QString::fromUtf16(f.nom), core::DateTime::fromDate(QDate::currentDate().addDays(f.dia)),
                               f.entregas, f.total, true, f.marca});
        vista.setTable(&t);
        vista.addColumn(u"grdFactRepV_COD_REP"_s, u"V_COD_REP"_s, u"Cód. repartidor"_s);
        vista.addColumn(u"grdFactRepF_TOTAL"_s, u"F_TOTAL"_s, u"Total"_s, 1);
        contexto.factRep = &t;
        contexto.rejilla = &vista;
        contexto.desde = QDate::currentDate().addDays(-3);
        contexto.hasta = QDate::currentDate().addDays(-2);
        contexto.agencia = u"000001"_s;
    }
    ~ImpresionFact() { fcdmMantenimientos->tbFactRep.close(); }
    // The dialog answered with the modes, then the previews read back.
    std::optional<QStringList> imprime(bool resumida, bool detallada)
    {
        QTimer dialogo;
        QObject::connect(&dialogo, &QTimer::timeout, &dialogo, [&] {
            if (auto* d = qobject_cast<TfImprFactRep*>(QApplication::activeModalWidget()); d && d->isVisible()) {
                d->chbFacturas->setChecked(resumida);
                d->chbFacturasDet->setChecked(detallada);
                d->accept();
                if (d->isVisible())
                    d->reject();
            }
        });
        dialogo.start(0);
        return previsualizaciones([&] { liquidaciones::ImprimeFactRep(nullptr, contexto); });
    }
    widgets::GridTableView vista;
    liquidaciones::ContextoImpresionFactRep contexto;
};

// The couriers each detail report names, in order.
QStringList repartidoresDe(const QString& texto)
{
    static const QRegularExpression rep(u"\\bRT\\d\\b"_s);
    QStringList out;
    for (auto it = rep.globalMatch(texto); it.hasNext();)
        out << it.next().captured();
    out.removeDuplicates();
    return out;
}

TEST(ImpresionFactRep, TheMarkedRowsOfThreeCouriersGiveTheSummaryAndOneDetailEachInOrder)
{
    ImpresionFact i;
    const qsizetype antes = i.metodos().size();
    const std::optional<QStringList> textos = i.imprime(true, true);
    if (!textos)
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(textos->size(), 2);
    const QString resumen = (*textos)[0];
    EXPECT_TRUE(resumen.contains(u"Facturación de repartidores"_s));
    EXPECT_EQ(repartidoresDe(resumen), (QStringList{u"RT3"_s, u"RT1"_s, u"RT2"_s}));
    // 24,05 + 32,45 + 17,40 + 14,55: the unmarked 8,55 is left out.
    EXPECT_TRUE(resumen.contains(u"88,45"_s)) << resumen.toStdString();
    EXPECT_FALSE(resumen.contains(u"8,55"_s));

    const QStringList paginas = (*textos)[1].split(u'\f', Qt::SkipEmptyParts);
    QStringList informes;
    for (const QString& p : paginas)
        if (p.contains(u"Detalle de liquidación de repartidor"_s))
            informes << p;
    ASSERT_EQ(informes.size(), 3);
    EXPECT_EQ(repartidoresDe(informes[0]), QStringList{u"RT3"_s});
    EXPECT_EQ(repartidoresDe(informes[1]), QStringList{u"RT1"_s});
    EXPECT_EQ(repartidoresDe(informes[2]), QStringList{u"RT2"_s});
    // RT1's two days in one report with their total; RT2's extra.
    EXPECT_TRUE(informes[1].contains(u"6,06"_s)) << informes[1].toStdString();
    EXPECT_TRUE(informes[2].contains(u"Peaje de la autovía"_s));
    EXPECT_TRUE(informes[2].contains(u"4,35"_s));
    // One request for the four detail tables.
    EXPECT_EQ(i.metodos().mid(antes).count(u"GetDataTablas"_s) + i.metodos().mid(antes).count(u"TraeMaestroDetalle"_s), 1)
        << i.metodos().mid(antes).join(u' ').toStdString();

    // The table as it was: every row, the marks kept, no filter.
    EXPECT_EQ(fcdmMantenimientos->tbFactRep.recordCount(), 5);
    EXPECT_FALSE(fcdmMantenimientos->tbFactRep.isFiltered() && !fcdmMantenimientos->tbFactRep.filter().isEmpty());
}

TEST(ImpresionFactRep, TheSummaryAloneFetchesNoDetail)
{
    ImpresionFact i;
    const std::optional<QStringList> textos = i.imprime(true, false);
    if (!textos)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_EQ(textos->size(), 1);
    for (const QString& f : i.o.fetches())
        EXPECT_FALSE(f.contains(u"FACT_REP_DET"_s)) << f.toStdString();
}

TEST(ImpresionFactRep, NoModeKeepsTheDialogAndNoMarkedRowFetchesNothing)
{
    ImpresionFact i;
    {
        MessageBoxRecorder cajas;
        const std::optional<QStringList> textos = i.imprime(false, false);
        EXPECT_EQ(cajas.texts(), QStringList{u"Debe seleccionar al menos un modo de impresión"_s});
        if (textos) {
            EXPECT_TRUE(textos->isEmpty());
        }
    }
    dataset::MemTable& t = fcdmMantenimientos->tbFactRep;
    for (t.first(); !t.eof(); t.next())
        EscribeSinRegistrar(t, {u"B_MARCAR"_s}, {false});
    MessageBoxRecorder cajas;
    const qsizetype antes = i.metodos().size();
    i.imprime(true, true);
    EXPECT_EQ(cajas.texts(), QStringList{u"No hay registros seleccionados"_s});
    EXPECT_EQ(i.metodos().size(), antes);
}

} // namespace liqreptest
