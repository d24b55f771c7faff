/*
 * Tests how the client module fetches several related tables in a single call, and how it prepares
 * paged and filtered requests. Fixture joins the module to a small HTTP server, whose dispatcher
 * hands each message to FakeConsultas. That service writes the request tree down as text and
 * answers with the tables it was given. A test therefore fills the service with hold, makes the
 * call, and then compares both the text and the tables. The paging test only inspects prepared
 * requests and uses no server.
 */
#include "data/FilteredRemoteAdapter.h"
#include "data/PagedRemoteAdapter.h"
#include "data/TfClientDataModule.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/TableStream.h"
#include "service/RegistraClasesServicio.h"
#include "service/TablaStructArray.h"
#include "tests/support/ClientModuleSupport.h"

#include <gtest/gtest.h>

using namespace clienttest;
using dataset::MemTable;

namespace {

// Declared ahead because the two overloads call each other: a request prints its details, which
// are again an array of requests.
QString dump(const TablaStructArray& requests);

// Writes a request as NAME[param=value,...|extra SQL](details). Empty parts are left out: TC with
// I_ID=3 and no details gives TC[I_ID=3], and a table with extra SQL alone gives TD[| and 1=1].
QString dump(const TablaStruct& r)
{
    QString out = r.strTabla;
    QStringList params;
    // The names array may be absent, which prints like an empty one. The values are read by the
    // same index, so both arrays must be equally long.
    if (const remoting::StringArray* names = r.arrParams.peek())
        for (int i = 0; i < names->Count(); ++i)
            params.append(names->ItemAt(i) + u'=' + r.arrValores.peek()->ItemAt(i).toString());
    if (!params.isEmpty() || !r.strAddSQL.isEmpty())
        out += u'[' + params.join(u',') + (r.strAddSQL.isEmpty() ? QString() : u'|' + r.strAddSQL) + u']';
    if (r.arrTablasDet.peek() && r.arrTablasDet.peek()->Count() > 0)
        out += u'(' + dump(*r.arrTablasDet.peek()) + u')';
    return out;
}

QString dump(const TablaStructArray& requests)
{
    QStringList items;
    for (int i = 0; i < requests.Count(); ++i)
        items.append(dump(*requests.ItemAt(i)));
    return items.join(u',');
}

// "ConsultasService" answering the multi-table fetches with the tables it holds, noting the
// request tree it was sent.
class FakeConsultas final : public remoting::ServiceInvoker {
public:
    QString serviceName() const override { return u"ConsultasService"_s; }
    void invoke(remoting::BinMessage& msg) override
    {
        // Taken from the request before the reply is begun in the same message object.
        method = msg.methodName();
        std::optional<TablaStructArray> tablas;
        msg.readArray("arrTablas"_L1, tablas);
        msg.finishReading();
        // A missing array is noted as "null", which keeps it apart from an empty array, noted as
        // an empty text.
        tree = tablas ? dump(*tablas) : u"null"_s;
        // The reply holds whatever hold was given, whatever was asked for. A requested table that
        // is not held is simply missing from the reply, as TD is in the first test.
        QList<const MemTable*> list;
        for (const auto& t : tables)
            list.append(t.get());
        msg.initializeReply();
        msg.writeBinary("Result"_L1, dataset::TableStream::write(list, {}));
        msg.finalizeMessage();
    }
    // Prepares one dataset of the reply. The text of each row is made from name and id, so id 2 of
    // TA reads "TA2".
    void hold(const QString& name, const QList<int>& ids)
    {
        auto t = std::make_shared<MemTable>();
        t->setLogicalName(name);
        t->setFields(dataset::FieldDefParser::parse(u"I_ID i K; V_TXT t20"_s));
        // The rows stand for data already on the server, so they are not recorded as changes.
        t->setLogChanges(false);
        t->open();
        for (int id : ids)
            t->insertRows({dataset::FieldValues{{u"I_ID"_s, id}, {u"V_TXT"_s, QString(name + QString::number(id))}}}, false);
        tables.append(t);
    }

    QString method;
    QString tree;
    QList<std::shared_ptr<MemTable>> tables;
};

struct Fixture {
    Fixture()
        : http([this](const testsupport::MiniHttpServer::Request& request) {
            // Each HTTP request body is one service message, and the dispatcher's answer goes back
            // as the body of the response.
            testsupport::MiniHttpServer::Response response;
            response.body = dispatcher.dispatch(request.body);
            return response;
        })
    {
        // The request classes are registered before any message can be read, and the destructor
        // unregisters them.
        RegistraClasesServicio();
        dispatcher.registerService(consultas);
        module.canalHTTP->setTargetUrl(http.url());
    }
    ~Fixture() { DesregistraClasesServicio(); }

    // Makes a closed client table with the same two fields that hold gives its datasets, so that
    // the rows received fit.
    std::unique_ptr<MemTable> table(const QString& component, const QString& logicalName)
    {
        auto t = std::make_unique<MemTable>();
        t->setObjectName(component);
        t->setLogicalName(logicalName);
        t->setFields(dataset::FieldDefParser::parse(u"I_ID i K; V_TXT t20"_s));
        return t;
    }

    ModuleGuard guard;
    std::shared_ptr<FakeConsultas> consultas = std::make_shared<FakeConsultas>();
    // Declared before http because the server's handler uses it: the server is destroyed first and
    // cannot call a dispatcher that is already gone.
    remoting::ServiceDispatcher dispatcher;
    testsupport::MiniHttpServer http;
    TfClientDataModule module;
};

QList<int> ids(MemTable& t)
{
    QList<int> out;
    for (int i = 0; i < t.recordCount(); ++i)
        out.append(t.valueAt(i, t.fieldIndex(u"I_ID"_s)).toInt());
    return out;
}

} // namespace

TEST(TraeMaestroDetalle, OneRequestTreeDepthFirstAndEveryTableFilled)
{
    Fixture f;
    auto a1 = f.table(u"tbA1"_s, u"TA"_s);
    auto b = f.table(u"tbB"_s, u"TB"_s);
    // Shares the logical name TA with tbA1 on purpose: requests and datasets are matched by that
    // name, which makes the two tables indistinguishable there.
    auto a2 = f.table(u"tbA2"_s, u"TA"_s);
    auto c = f.table(u"tbC"_s, u"TC"_s);
    auto d = f.table(u"tbD"_s, u"TD"_s);
    a1->setParam(u"V_COD"_s, 7);
    a1->setParam(u"V_AGE"_s, u"000001"_s);
    c->setParam(u"I_ID"_s, 3);
    f.consultas->hold(u"TA"_s, {1, 2});
    f.consultas->hold(u"TB"_s, {5});
    f.consultas->hold(u"TC"_s, {3});

    // The two handlers add different amounts, so the total tells which ran: 11 means each ran
    // once, 1 or 10 that one is missing, 22 that both ran twice.
    int opened = 0;
    d->setBeforeOpen([&](MemTable&) { ++opened; });
    d->setAfterOpen([&](MemTable&) { opened += 10; });
    int changes = 0;
    b->setFieldChangeHandler(u"V_TXT"_s, [&](MemTable&, const dataset::Field&) { ++changes; });
    // Lets tbB open without asking the server. Its row 99 must disappear in the fetch, which the
    // later comparison with id 5 alone proves.
    b->setFetchEnabled(false);
    b->open(); // an open table is closed first
    b->insertRows({dataset::FieldValues{{u"I_ID"_s, 99}}}, false);

    // The order counts: a master stands before its details. tbC names tbA2 as its master, yet the
    // tree shows it under tbA1's request, because the search goes by logical name.
    f.module.TraeMaestroDetalle({{a1.get(), nullptr, u" and I_ID < 5"_s},
                                 {b.get(), a1.get(), QString()},
                                 {a2.get(), nullptr, QString()},
                                 {c.get(), a2.get(), QString()},
                                 {d.get(), c.get(), u" and 1=1"_s}},
                                ServiceKind::ConsultasService);
    EXPECT_EQ(f.consultas->method, u"GetDataTablas"_s);
    // TC hangs under the first TA met depth first; TD under TC: three levels.
    EXPECT_EQ(f.consultas->tree, u"TA[V_COD=7,V_AGE=000001| and I_ID < 5](TB,TC[I_ID=3](TD[| and 1=1])),TA"_s);

    EXPECT_EQ(ids(*a1), (QList<int>{1, 2}));
    // The reply holds one TA dataset, and both tables with that name are filled from it.
    EXPECT_EQ(ids(*a2), (QList<int>{1, 2}));
    EXPECT_EQ(ids(*b), QList<int>{5});
    EXPECT_EQ(ids(*c), QList<int>{3});
    EXPECT_TRUE(d->isActive()) << "no dataset: open and empty";
    EXPECT_TRUE(d->isEmpty());
    EXPECT_EQ(opened, 11) << "with its open handlers run";
    // Fetching is on for all five afterwards, even for tbB, which went in with it switched off:
    // the earlier setting is not kept.
    for (MemTable* t : {a1.get(), b.get(), a2.get(), c.get(), d.get()})
        EXPECT_TRUE(t->fetchEnabled()) << t->objectName().toStdString();
    // Loading rows must not look like typing, so the field handler stays silent during the fetch
    // and answers again to the edit below.
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(b->fieldChangeHandler(u"V_TXT"_s)) << "the field handlers are back";
    b->edit();
    b->setValue(u"V_TXT"_s, u"x"_s);
    EXPECT_EQ(changes, 1);
    b->cancel();

    // The flag alone chooses the server method; with false the call is the same as an ordinary
    // fetch.
    f.module.TraeMaestroDetalleAddSQL({{a1.get(), nullptr, QString()}}, true, ServiceKind::ConsultasService);
    EXPECT_EQ(f.consultas->method, u"GetDataTablasEnviosDetCargoAlbaran"_s);
    f.module.TraeMaestroDetalleAddSQL({{a1.get(), nullptr, QString()}}, false, ServiceKind::ConsultasService);
    EXPECT_EQ(f.consultas->method, u"GetDataTablas"_s);
}

TEST(TraeMaestroDetalle, RefusedBeforeAnyCall)
{
    Fixture f;
    auto a = f.table(u"tbA"_s, u"TA"_s);
    auto b = f.table(u"tbB"_s, u"TB"_s);
    // Fetching is off just long enough to open the table without a request, which leaves an open
    // table with fetching on.
    a->setFetchEnabled(false);
    a->open();
    a->setFetchEnabled(true);
    // The master comes after its detail: nothing to hang under.
    EXPECT_THROW(f.module.TraeMaestroDetalle({{b.get(), a.get(), QString()}, {a.get(), nullptr, QString()}}, ServiceKind::ConsultasService),
                 dataset::DatasetError);
    // A single table without a master is a valid list, so it is the service kind that causes this
    // refusal.
    EXPECT_THROW(f.module.TraeMaestroDetalle({{a.get(), nullptr, QString()}}, ServiceKind::ImpExpService), dataset::DatasetError);
    // With the flag set, the special method is refused for these two services.
    EXPECT_THROW(f.module.TraeMaestroDetalleAddSQL({{a.get(), nullptr, QString()}}, true, ServiceKind::ReportsService),
                 dataset::DatasetError);
    EXPECT_THROW(f.module.TraeMaestroDetalleAddSQL({{a.get(), nullptr, QString()}}, true, ServiceKind::SincFactuService),
                 dataset::DatasetError);
    // The refusals come before any work: no request was sent, and the table that was open has not
    // been closed.
    EXPECT_EQ(f.http.requestCount(), 0);
    EXPECT_TRUE(a->isActive());
}

TEST(TraeMaestroDetalle, PagedAndFilteredRequestsFromTheTablesParameters)
{
    ModuleGuard guard;
    TfClientDataModule module;
    PagedRemoteAdapter paged(module.rsComunicaciones);
    FilteredRemoteAdapter filtered(module.rsComunicaciones);
    EXPECT_EQ(paged.method(), u"TraeRegPaginacion"_s);
    EXPECT_EQ(filtered.method(), u"TraeRegAddSql"_s);

    MemTable table;
    table.setObjectName(u"tbTablonAnun"_s);
    table.setLogicalName(u"TABLON_ANUN"_s);
    // The values 9 and 4 are decoys that differ from the expected row count and page, so a request
    // built from these parameters would show. They also stand between the others to test that the
    // remaining order is kept.
    table.setParams({{u"V_COD_AGE"_s, u"000001"_s}, {u"NReg"_s, 9}, {u"AddSQL"_s, u" and B_ACTIVO = 1"_s}, {u"NPag"_s, 4},
                     {u"V_TIPO"_s, 2}});
    table.setFetcher(&paged);
    // The table's tag holds its current page, so the request asks for page 3 and not for the 4
    // among the parameters.
    table.setTag(3);
    module.PreparaPaginacion(table);
    EXPECT_EQ(paged.request().Tabla, u"TABLON_ANUN"_s);
    // The page size is 50 whatever the NReg parameter says.
    EXPECT_EQ(paged.request().NReg, 50);
    EXPECT_EQ(paged.request().NPag, 3);
    EXPECT_EQ(paged.request().AddSQL, u" and B_ACTIVO = 1"_s);
    ASSERT_EQ(paged.request().NomParams.Count(), 2) << "NReg and NPag never reach the names";
    EXPECT_EQ(paged.request().NomParams.ItemAt(0), u"V_COD_AGE"_s);
    EXPECT_EQ(paged.request().NomParams.ItemAt(1), u"V_TIPO"_s);
    EXPECT_EQ(paged.request().ValorParams.ItemAt(1).toInt(), 2);
    module.PrimeraPagina(table);
    // Going to the first page resets both places that hold the number: the tag and the prepared
    // request.
    EXPECT_EQ(table.tag(), 0);
    EXPECT_EQ(paged.request().NPag, 0);

    table.setParams({{u"V_COD_AGE"_s, u"000001"_s}, {u"NReg"_s, 9}});
    // The same adapter is used again without an AddSQL parameter, so the filter of the previous
    // request must be cleared and not carried over.
    module.PreparaPaginacion(table);
    EXPECT_TRUE(paged.request().AddSQL.isEmpty());

    table.setFetcher(&filtered);
    table.setParams({{u"AddSQL"_s, u" and X = 'a'"_s}, {u"NReg"_s, 9}, {u"V_COD_AGE"_s, u"000001"_s}});
    module.PreparaAddSQLAlAbrir(table);
    EXPECT_EQ(filtered.request().Tabla, u"TABLON_ANUN"_s);
    EXPECT_EQ(filtered.request().AddSQL, u" and X = 'a'"_s);
    // Only AddSQL is taken out here. NReg has no special meaning for a filtered request and
    // travels as an ordinary parameter, so two names remain.
    ASSERT_EQ(filtered.request().NomParams.Count(), 2);
    EXPECT_EQ(filtered.request().NomParams.ItemAt(0), u"NReg"_s);

    // The table now has the filtered adapter, and preparing a page for it is an error, not a
    // silent no-op.
    EXPECT_THROW(module.PreparaPaginacion(table), dataset::DatasetError) << "not a paged table";
    MemTable local;
    // A table with no adapter at all is treated differently: asking for its next page neither
    // throws nor opens it.
    module.SiguientePagina(local);
    EXPECT_FALSE(local.isActive());
}
