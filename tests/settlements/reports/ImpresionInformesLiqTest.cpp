// A print of the settlement reports on local tables, with the request and the preview replaced: the
// eight templates bind their tables' columns and the memos the window sets; the summary of a branch
// without data prints one line a side with every amount 0 and leaves the agencies lookup as it was
// (filter, filtered state, after-scroll handler); the detailed reports fetch, index and preview in
// their order and put every index and filter back, also when the server fails.
#include "settlements/reports/settlement/ImpresionInformesLiq.h"

#include "base/appGlobales.h"
#include "data/TfClientDataModule.h"
#include "framework/forms/gorbInformes.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "tests/support/DataModulesSupport.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;
using dataset::MemTable;

namespace {

// A template is found in the source tree by the report's key. The expectation does not stop the
// caller: if the file cannot be opened, the test is marked as failed and goes on with an empty
// array.
QByteArray plantilla(const QString& clave)
{
    QFile f(QStringLiteral(VELDA_SOURCE_DIR "/server/reports/") + clave + u".fr3");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << clave.toStdString();
    return f.readAll();
}

// The data sources of the catalogue by name ("dsConsLiqDetCli" → "tbConsLiqDetCli") and each
// table's columns.
struct Catalogo {
    // Reads both catalogues as tab-separated text. In the tables file the eighth column, the data
    // source, becomes the key and the second, the table, its value. Lines starting with # and
    // lines with too few columns are skipped, which also drops the empty piece after a last line
    // break.
    Catalogo()
    {
        QFile tablas(QStringLiteral(VELDA_SOURCE_DIR "/data/catalogues/datamodule_tables.tsv"));
        EXPECT_TRUE(tablas.open(QIODevice::ReadOnly));
        for (const QByteArray& linea : tablas.readAll().split('\n')) {
            const QList<QByteArray> c = linea.split('\t');
            if (c.size() > 7 && !linea.startsWith('#'))
                tablaDe.insert(QString::fromLatin1(c[7]), QString::fromLatin1(c[1]));
        }
        // Here the second column is the table and the third starts with the column's name;
        // whatever follows its first blank is cut off. The sets gather the names of each table
        // over many lines.
        QFile columnas(QStringLiteral(VELDA_SOURCE_DIR "/data/catalogues/datamodule_columns.tsv"));
        EXPECT_TRUE(columnas.open(QIODevice::ReadOnly));
        for (const QByteArray& linea : columnas.readAll().split('\n')) {
            const QList<QByteArray> c = linea.split('\t');
            if (c.size() > 2 && !linea.startsWith('#'))
                columnasDe[QString::fromLatin1(c[1])].insert(QString::fromLatin1(c[2].split(' ').value(0)));
        }
    }
    QHash<QString, QString> tablaDe;
    QHash<QString, QSet<QString>> columnasDe;
};

// Every text the preview of a report would show, page after page; the report's own data sets
// are the tables of the template's data sources.
struct Previsualizaciones {
    // Takes the place of the preview window: it builds the report as far as its prepared pages and
    // keeps their texts for the tests. It runs in the middle of a print, so it sees indexes that
    // are gone once the print ends.
    void operator()(const InformeLiq& informe)
    {
        // Noted before anything can fail, so the report on which the failure falls is counted too.
        claves << informe.clave;
        const QByteArray xml = plantilla(informe.clave);
        // Captures the name without its frx prefix, so frxdsConsLiqDetCli gives dsConsLiqDetCli,
        // the form in which the catalogue lists its data sources.
        static const QRegularExpression fuente(u"DataSetName=\"frx(ds\\w+)\""_s);
        TTablasRep tablas;
        // A template may name the same data set on several bands; this set lets each table into
        // the engine once.
        QSet<QString> vistas;
        for (auto it = fuente.globalMatch(QString::fromUtf8(xml)); it.hasNext();) {
            const QString ds = it.next().captured(1);
            if (!vistas.contains(ds)) {
                vistas.insert(ds);
                tablas.append({ds, fcdmConsultas->findTable(catalogo.tablaDe.value(ds))});
            }
        }
        // The order matters: the engine is made with its tables, then gets the template, and the
        // separator and memo texts are set on that loaded template before prepare() turns it into
        // pages.
        CreaMotorInformes(tablas);
        MotorInformes().loadTemplate(xml);
        // Fixes the comma so that the texts sought by the tests, such as "0,00" and "100,01", do
        // not hang on the locale of the machine.
        MotorInformes().setDecimalSeparator(u","_s);
        for (const auto& [memo, texto] : informe.memos)
            AsignaTextoInforme(memo, texto);
        // The index each table is read by while it prints.
        QStringList indices;
        // Read just before the pages are prepared. A report with two tables gives both indexes
        // joined by a bar, so two empty ones read "|".
        for (const TablaInformeLiq& t : informe.tablas)
            indices << fcdmConsultas->findTable(t.tabla)->indexFieldNames();
        indicesVistos << indices.join(u'|');
        MotorInformes().prepare();
        QStringList todo;
        for (int i = 0; i < MotorInformes().preparedPages().pageCount(); ++i)
            todo += MotorInformes().preparedPages().pageTexts(i);
        textos << todo.join(u'\n');
        // falla counts previews from one: with 3, the third report is recorded in full and then
        // the print breaks off. Left empty, it never throws.
        if (falla && claves.size() == *falla)
            throw std::runtime_error("the server failed");
    }
    Catalogo catalogo;
    QStringList claves, textos, indicesVistos;
    std::optional<int> falla;
};

// The setting for a print without a server: local tables, a context whose callbacks point back at
// this object, and a record of what was requested and previewed. The callbacks capture this, so an
// instance must stay where it was built and not be copied or moved.
struct ImpresionLocal {
    ImpresionLocal()
    {
        // The session is global state, set anew by each instance. Its branch is the one named "Sin
        // datos", a name the tests can then look for in the printed text.
        SesionActiva.CodAgencia = u"000003"_s;
        DataModules::openLocal(dm.consultas.tbConsAgencias,
                               {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Central"_s}, {u"B_ACTIVA"_s, true}},
                                {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Norte"_s}, {u"B_ACTIVA"_s, true}},
                                {{u"V_COD"_s, u"000003"_s}, {u"V_NOM"_s, u"Sin datos"_s}, {u"B_ACTIVA"_s, true}}});
        contexto.tabla = [this](const QString& nombre) { return dm.consultas.findTable(nombre); };
        contexto.agencias = &dm.consultas.tbConsAgencias;
        contexto.agencia = u"000003"_s;
        // The tests expect this same 0 back as the I_DEC_MON parameter of the tables that take
        // one.
        contexto.decimalesMoneda = 0;
        // Stands for the request to the server. It keeps the SQL asked for each table and opens
        // the table with the rows prepared in filas; a table without an entry there opens empty,
        // which is how a branch without data arises.
        contexto.trae = [this](const QList<TMaestroDetalle>& peticion) {
            QStringList entradas;
            for (const TMaestroDetalle& e : peticion) {
                entradas << e.Tabla->objectName();
                textos.insert(e.Tabla->objectName(), e.AddSQL);
                DataModules::openLocal(*e.Tabla, filas.value(e.Tabla->objectName()));
            }
            // One entry a call, with its tables joined by commas, so the length of the list is the
            // number of requests made.
            peticiones << entradas.join(u',');
        };
        contexto.imprime = [this](const InformeLiq& i) { previas(i); };
    }
    // A whole month whose fee period, 12 of 2026, agrees with its dates. The branch is that of the
    // context; a test that wants another has to change both.
    FiltroInformesLiq filtro(bool resumido) const
    {
        FiltroInformesLiq f;
        f.rango.desde = QDate(2026, 12, 1);
        f.rango.hasta = QDate(2026, 12, 31);
        f.mes = u"12"_s;
        f.anno = u"2026"_s;
        f.resumido = resumido;
        f.resumenAgencias = resumido;
        f.agencia = u"000003"_s;
        return f;
    }

    // Declared before the context because the context holds a pointer to one of its tables;
    // members are destroyed in reverse, so the tables outlive what refers to them.
    DataModules dm;
    ContextoImpresionLiq contexto;
    Previsualizaciones previas;
    // Rows by table name. They are read when the request is made, so a test must fill them before
    // it starts the print.
    QHash<QString, QList<dataset::FieldValues>> filas;
    QStringList peticiones;
    QHash<QString, QString> textos;
};

} // namespace

TEST(PlantillasLiq, EachTemplateBindsItsTablesColumnsAndTheMemosTheWindowSets)
{
    Catalogo catalogo;
    FiltroInformesLiq todos;
    todos.rango.desde = QDate(2026, 12, 1);
    todos.rango.hasta = QDate(2026, 12, 31);
    todos.mes = u"12"_s;
    todos.anno = u"2026"_s;
    todos.resumido = false;
    todos.detalles.fill(true);
    todos.agencia = u"000001"_s;
    // Two plans from one filter, since a plan is either detailed or summary: seven reports with
    // every box checked, then the single summary, eight in all.
    QList<InformeLiq> informes = Planifica(todos).informes;
    todos.resumido = true;
    todos.resumenAgencias = true;
    informes += Planifica(todos).informes;
    ASSERT_EQ(informes.size(), 8);
    // Matches a field inside a memo's text, such as [frxdsConsLiqDetCli."V_ALBARAN"]. The first
    // capture is the whole data set name, the second the same without frx, for the catalogue, and
    // the third the column.
    static const QRegularExpression campo(u"\\[(frx(ds\\w+))\\.\"([A-Z0-9_]+)\"\\]"_s);
    for (const InformeLiq& informe : informes) {
        SCOPED_TRACE(informe.clave.toStdString());
        const QByteArray xml = plantilla(informe.clave);
        QXmlStreamReader lector(xml);
        QSet<QString> memos;
        QSet<QString> tablas;
        while (!lector.atEnd()) {
            // readNext() advances the reader and must run on every turn, so it comes first in the
            // condition; anything that is not the start of a memo is then passed over.
            if (lector.readNext() != QXmlStreamReader::StartElement || lector.name() != u"TfrxMemoView")
                continue;
            memos.insert(lector.attributes().value(u"Name"_s).toString());
            for (auto it = campo.globalMatch(lector.attributes().value(u"Text"_s).toString()); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QString tabla = catalogo.tablaDe.value(m.captured(2));
                // Without a table there are no columns to check against, so a data source missing
                // from the catalogue ends the test here.
                ASSERT_FALSE(tabla.isEmpty()) << m.captured(1).toStdString();
                tablas.insert(tabla);
                EXPECT_TRUE(catalogo.columnasDe.value(tabla).contains(m.captured(3))) << tabla.toStdString() << "." << m.captured(3).toStdString();
            }
        }
        // atEnd() is true after a parse error as well, so the loop also ends on a broken template;
        // only this check tells it from one read to its end.
        ASSERT_FALSE(lector.hasError()) << lector.errorString().toStdString();
        for (const auto& [memo, texto] : informe.memos)
            EXPECT_TRUE(memos.contains(memo)) << memo.toStdString();
        // Every table the report fetches is printed.
        for (const TablaInformeLiq& t : informe.tablas)
            EXPECT_TRUE(tablas.contains(t.tabla)) << t.tabla.toStdString();
    }
}

TEST(ImpresionInformesLiq, TheSummaryOfABranchWithoutDataPrintsZeroLinesAndPutsTheLookupBack)
{
    ImpresionLocal p;
    MemTable& agencias = p.dm.consultas.tbConsAgencias;
    int desplazamientos = 0;
    // A count that grows only while this handler is the one installed, so it can show later that
    // the print gave it back.
    agencias.setAfterScroll([&desplazamientos](MemTable&) { ++desplazamientos; });
    // Hides Central and leaves Norte and "Sin datos" in view, a state that differs both from an
    // unfiltered lookup and from one narrowed to the session's branch.
    agencias.setFilter(u"V_COD <> '000001'"_s);
    agencias.setFiltered(true);
    const PlanInformesLiq plan = Planifica(p.filtro(true));
    ImprimeInformesLiq(plan, p.contexto);

    // A single entry: the four tables travel in one request, in the order of the plan.
    EXPECT_EQ(p.peticiones, QStringList{u"tbConsLiqResCli,tbConsLiqResProve,tbConsLiqResDesgImpCli,tbConsLiqResDesgImpProve"_s});
    EXPECT_EQ(p.textos.value(u"tbConsLiqResCli"_s), plan.informes[0].tablas[0].texto);
    EXPECT_EQ(p.dm.consultas.tbConsLiqResProve.param(u"I_DEC_MON"_s)->toInt(), 0);
    ASSERT_EQ(p.previas.claves, QStringList{u"LiqResAge"_s});
    const QString& texto = p.previas.textos.first();
    EXPECT_TRUE(texto.contains(u"Sin datos"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"01/12/26"_s) && texto.contains(u"31/12/26"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Norte"_s)) << "the session branch alone";
    // Six amounts on the customer side, seven on the provider side (its withholding too), and the
    // two tax lines: percentage and total.
    EXPECT_EQ(texto.count(u"0,00"_s), 6 + 7 + 2 + 2) << texto.toStdString();
    // The filters come off first so that a row hidden by them would be counted. One row each means
    // that the zero line was added once and not repeated.
    for (MemTable* t : {&p.dm.consultas.tbConsLiqResCli, &p.dm.consultas.tbConsLiqResProve, &p.dm.consultas.tbConsLiqResDesgImpCli,
                        &p.dm.consultas.tbConsLiqResDesgImpProve}) {
        t->setFiltered(false);
        EXPECT_EQ(t->recordCount(), 1) << t->objectName().toStdString();
    }
    // The summary leaves its indexes on the tables, unlike the detailed reports, which clear
    // theirs.
    EXPECT_EQ(p.dm.consultas.tbConsLiqResCli.indexFieldNames(), u"V_COD_AGE_CARGO"_s);
    EXPECT_EQ(p.dm.consultas.tbConsLiqResProve.indexFieldNames(), u"V_COD_AGE_COBRA"_s);

    // The lookup as it was: its filter and handler, every branch it showed before.
    EXPECT_EQ(agencias.filter(), u"V_COD <> '000001'"_s);
    EXPECT_TRUE(agencias.isFiltered());
    EXPECT_EQ(agencias.recordCount(), 2);
    // A marker filter. While the summary prints, moving through the lookup filters this table by
    // branch; if that handler were still there, the moves below would overwrite the marker.
    p.dm.consultas.tbConsLiqResCli.setFilter(u"V_COD = 'x'"_s);
    const int antes = desplazamientos;
    agencias.first();
    agencias.next();
    EXPECT_GT(desplazamientos, antes);
    EXPECT_EQ(p.dm.consultas.tbConsLiqResCli.filter(), u"V_COD = 'x'"_s) << "the report's own handler is gone";
}

TEST(ImpresionInformesLiq, ASummaryTheServerRefusesLeavesTheLookupAsItWas)
{
    ImpresionLocal p;
    MemTable& agencias = p.dm.consultas.tbConsAgencias;
    int desplazamientos = 0;
    agencias.setAfterScroll([&desplazamientos](MemTable&) { ++desplazamientos; });
    // Replaces the working request with one that fails, so the error comes after the print has
    // begun but before any preview.
    p.contexto.trae = [](const QList<TMaestroDetalle>&) { throw std::runtime_error("the server failed"); };
    EXPECT_THROW(ImprimeInformesLiq(Planifica(p.filtro(true)), p.contexto), std::runtime_error);
    EXPECT_TRUE(p.previas.claves.isEmpty());
    // Here the lookup began with no filter, so being restored means unfiltered, with an empty
    // filter text and its three rows in view.
    EXPECT_FALSE(agencias.isFiltered());
    EXPECT_EQ(agencias.filter(), QString());
    EXPECT_EQ(agencias.recordCount(), 3);
    const int antes = desplazamientos;
    agencias.last();
    EXPECT_GT(desplazamientos, antes) << "its own handler";
}

TEST(ImpresionInformesLiq, TheSummaryKeepsTheRowsTheServerGaveAndFiltersEachSideToItsBranch)
{
    ImpresionLocal p;
    // The branch printed is now Central, in the context and in the filter, while the session stays
    // on 000003.
    p.contexto.agencia = u"000001"_s;
    // Only the customer side gets a row. V_COD_AGE_CARGO holds the branch by which that side is
    // filtered; the other three tables open empty.
    p.filas.insert(u"tbConsLiqResCli"_s, {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Central"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s},
                                           {u"F_TOTAL_ENV"_s, 100.01}, {u"F_TOTAL_INC"_s, 2.5}}});
    FiltroInformesLiq f = p.filtro(true);
    f.agencia = u"000001"_s;
    ImprimeInformesLiq(Planifica(f), p.contexto);
    const QString& texto = p.previas.textos.value(0);
    EXPECT_TRUE(texto.contains(u"100,01"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"2,50"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Sin datos"_s));
    // Counted without the filter, so that a zero row added for some other branch would not stay
    // hidden.
    p.dm.consultas.tbConsLiqResCli.setFiltered(false);
    EXPECT_EQ(p.dm.consultas.tbConsLiqResCli.recordCount(), 1) << "no zero row beside the server's";
    EXPECT_EQ(p.dm.consultas.tbConsLiqResProve.recordCount(), 1) << "the zero row of the side without one";
}

TEST(ImpresionInformesLiq, TheDetailedReportsPreviewInTheirOrderAndPutTheirIndexesBack)
{
    const struct {
        const char* nombre;
        std::optional<int> falla; // the preview after which the server fails
        QStringList claves;
    } casos[] = {
        {"all", std::nullopt,
         {u"LiqDetAgeCli"_s, u"LiqDetAgePro"_s, u"LiqDetCobPag"_s, u"LiqDetCarCli"_s, u"LiqDetCarPro"_s, u"LiqCanonCli"_s, u"LiqCanonPro"_s}},
        {"failing on the third", 3, {u"LiqDetAgeCli"_s, u"LiqDetAgePro"_s, u"LiqDetCobPag"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ImpresionLocal p;
        p.previas.falla = c.falla;
        TfcdmConsultas& q = p.dm.consultas;
        // The charges and fees tables come filtered and indexed as another window left them.
        for (MemTable* t : {&q.tbConsCargosLiq, &q.tbConsLiqCanones, &q.tbConsLiqDetCli}) {
            // A condition that holds for every row, so no data disappears and only the filtered
            // flag tells whether the print has touched the table.
            t->setFilter(u"1 = 1"_s);
            t->setFiltered(true);
        }
        FiltroInformesLiq f = p.filtro(false);
        f.detalles.fill(true);
        const PlanInformesLiq plan = Planifica(f);
        // Fetched one by one by their "AddSQL", locally here.
        for (MemTable* t : {&q.tbConsLiqDetCli, &q.tbConsLiqDetProve, &q.tbConsLiqDetProveAgrupada, &q.tbConsCargosLiq, &q.tbConsLiqCanones})
            t->setFetchEnabled(false);
        if (c.falla) {
            EXPECT_THROW(ImprimeInformesLiq(plan, p.contexto), std::runtime_error);
        } else {
            ImprimeInformesLiq(plan, p.contexto);
        }
        EXPECT_EQ(p.previas.claves, c.claves);
        // Collections and payments alone use the shared request; the other tables are fetched one
        // by one. It is the third report, and its request goes out before its preview, so the
        // failing case expects the same single entry.
        EXPECT_EQ(p.peticiones, QStringList{u"tbConsLiqDetCobros,tbConsLiqDetPagos"_s});
        if (!c.falla) {
            EXPECT_EQ(p.previas.indicesVistos,
                      (QStringList{u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN"_s,
                                   u"V_COD_AGE_COBRA;V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN;V_TRANSITO|"
                                   "V_COD_AGE_COBRA_PROVE;V_ID_AGRUPACION;V_COD_AGE_CARGO_PROVE;V_COD_AGE_ORI_PROVE;V_ALBARAN_PROVE"_s,
                                   u"|"_s, u"V_COD_AGE_SOP;V_COD"_s, u"V_COD_AGE_CARGA;V_COD"_s, u"V_COD_AGE"_s, u"V_COD_AGE"_s}));
            // Both fees reports set this parameter on the same table, so what remains is the
            // statement of the last one, the seventh.
            EXPECT_EQ(q.tbConsLiqCanones.param(u"AddSQL"_s)->toString(), plan.informes[6].tablas[0].texto);
            EXPECT_FALSE(q.tbConsLiqCanones.param(u"I_DEC_MON"_s).has_value()) << "the fees take no currency decimals";
            EXPECT_EQ(q.tbConsLiqDetCli.param(u"I_DEC_MON"_s)->toInt(), 0);
            // The memos of the customer side and of the fees.
            EXPECT_TRUE(p.previas.textos[0].contains(u"01/12/26"_s)) << p.previas.textos[0].toStdString();
            EXPECT_TRUE(p.previas.textos[5].contains(u"2026"_s)) << p.previas.textos[5].toStdString();
        }
        // Checked in both cases: the index is taken off even when the preview throws, and the
        // tables the failing run never reached have none either.
        for (MemTable* t : {&q.tbConsLiqDetCli, &q.tbConsLiqDetProve, &q.tbConsLiqDetProveAgrupada, &q.tbConsLiqDetCobros,
                            &q.tbConsCargosLiq, &q.tbConsLiqCanones})
            EXPECT_EQ(t->indexFieldNames(), QString()) << t->objectName().toStdString();
        // Those printed are unfiltered; those a failure stopped before are left as they were.
        EXPECT_EQ(q.tbConsCargosLiq.isFiltered(), c.falla.has_value());
        // The charges and fees belong to the fourth to seventh reports, so a failure on the third
        // comes before any of them and the filter set above is still on.
        EXPECT_EQ(q.tbConsLiqCanones.isFiltered(), c.falla.has_value());
    }
}
