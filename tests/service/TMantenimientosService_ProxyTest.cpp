/*
 * Calls the service proxy as a client would and checks what goes into the request, in which order
 * and as which wire kind, and what the reply leaves in the caller's variables. Some tests script
 * the reply with answerWith, which takes the place of a server; others let the request run through
 * an invoker into the fake, whose logs tell what arrived. Proxy, fixture and the one hand-written
 * request share a message and a channel, so requestValues and requestHeader speak of the latest
 * request and have to be read, or copied, before the next call.
 */
#include "service/TMantenimientosService_Proxy.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "service/CoMantenimientosService.h"
#include "service/EnvGarantiasActuStructArray.h"
#include "service/EnvPartesCoberturaDocStructArray.h"
#include "service/EnviosNoImpStructArray.h"
#include "service/Int64Array.h"
#include "service/IntegerArray.h"
#include "service/MantenimientosServiceSkeleton.h"
#include "service/TMantenimientosService_Invoker.h"
#include "service/TablaStructArray.h"
#include "tests/service/LoopbackFixture.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The server end of the few methods these tests send to a server.
class FakeMantenimientos final : public MantenimientosServiceSkeleton {
public:
    // One entry per served call, in order of arrival; a request answered by a script leaves no
    // trace here.
    QStringList calls;
    QStringList tablaNames;

    // Changes both in-outs so that a test can see them travel back. Both arrays must be present,
    // and arrVersion needs a slot for each incoming row, because versions are set by index and not
    // appended. One row CLIENTES with version 0 comes back as two rows and the single version
    // 9000.
    std::optional<QByteArray> ActualizaTabla(std::optional<TablaStructArray>& arrTabla, std::optional<Int64Array>& arrVersion) override
    {
        calls.append(u"ActualizaTabla"_s);
        for (int i = 0; i < arrTabla->Count(); ++i) {
            tablaNames.append(arrTabla->ItemAt(i)->strTabla);
            arrTabla->ItemAt(i)->boTodosRegistros = true;
            arrVersion->SetItemAt(i, 9000 + i);
        }
        // Added after the loop, so the new row gets no version, no boTodosRegistros and no entry
        // in tablaNames.
        arrTabla->AddNew().strTabla = u"SIS_SINC_BORRADOS_CLIENTES"_s;
        return QByteArray("stream");
    }

    std::optional<QByteArray> TraeRegAddSQL(const QString& Tabla, const std::optional<remoting::StringArray>& NomParams,
                                            const std::optional<remoting::VariantArray>& ValorParams, const QString& AddSQL) override
    {
        // An absent array is logged as -1 and an empty one as 0, which keeps the two cases apart
        // in the log text.
        calls.append(u"TraeRegAddSQL %1 %2 %3 %4"_s.arg(Tabla).arg(NomParams ? NomParams->Count() : -1).arg(ValorParams ? ValorParams->Count() : -1).arg(AddSQL));
        return QByteArray("rows");
    }
};

// Fixture with the fake already served and a proxy made by the public factory, so the tests go
// through the interface and not the concrete proxy class.
class TMantenimientosService_ProxyTest : public LoopbackTest {
protected:
    void SetUp() override
    {
        LoopbackTest::SetUp();
        serve(std::make_shared<TMantenimientosService_Invoker>(service));
        proxy = CoMantenimientosService::Create(message, channel);
    }

    // Shared with the invoker, so a test can look into the same object that handled the request.
    std::shared_ptr<FakeMantenimientos> service = std::make_shared<FakeMantenimientos>();
    std::shared_ptr<IMantenimientosService> proxy;
};

} // namespace

// Two in-out arrays sit in the middle of this parameter list, with plain in-parameters behind
// them. The request must keep the declared order and not move the in-outs to the end.
TEST_F(TMantenimientosService_ProxyTest, InParametersThatFollowTheInOutsAreWrittenInDeclarationOrder)
{
    std::optional<IntegerArray> actuBorr = IntegerArray();
    actuBorr->AddValue(5);
    actuBorr->AddValue(6);
    std::optional<EnvPartesCoberturaDocStructArray> docBorr = EnvPartesCoberturaDocStructArray();
    std::optional<EnvGarantiasActuStructArray> actu = EnvGarantiasActuStructArray();
    std::optional<EnvPartesCoberturaDocStructArray> doc = EnvPartesCoberturaDocStructArray();
    doc->AddNew().strGuidDoc = u"guid"_s;
    // Address of the array inside the optional, kept to tell a refill of the same object from a
    // replacement.
    const EnvPartesCoberturaDocStructArray* docObject = &*doc;
    std::optional<remoting::StringArray> medidas = remoting::StringArray();
    medidas->AddValue(u"M1"_s);
    // Start values that the reply does not contain, so the 0 and 77 found later can only have come
    // from it.
    int codError = 99, idOut = 99;
    core::DateTime alta, altaResol, altaMotivo, altaResolRecurso, altaNoti;
    bool notificado = false;

    // The reply carries the in-outs first (actu null, doc empty) and then the eight outs as
    // declared: two integers, five dates and a boolean. The method returns nothing, so no result
    // value leads the list.
    answerWith({value(Array, QCborValue(nullptr)), value(Array, QCborArray()), value(Integer, 0), value(Integer, 77),
                value(DateTime, 45000.25), value(DateTime, 45000.5), value(DateTime, 45000.75), value(DateTime, 45001.0),
                value(DateTime, 45001.25), value(Boolean, true)});
    proxy->GrabaEnvGarantia(u"028"_s, u"029"_s, u"0000012345"_s, -3, core::Variant(u"030"_s), core::Variant(7), core::Variant::null(),
                            core::Variant(u"P"_s), core::Variant(u"U01"_s), true, core::Variant(), core::Variant(u"texto"_s),
                            core::Variant(u"U02"_s), false, core::Variant(), core::Variant(), core::Variant(), false, core::Variant(),
                            core::Variant(), core::Variant(), actuBorr, docBorr, actu, doc, u"aviso"_s, 12.5, true, 3.25, u"U03"_s,
                            medidas, std::nullopt, true, u"A"_s, codError, idOut, alta, altaResol, altaMotivo, altaResolRecurso,
                            altaNoti, notificado);

    // A default-constructed variant travels as undefined, while Variant::null() travels as null;
    // the request below contains both.
    const QCborValue undefinedVariant = value(Variant, QCborValue(QCborSimpleType::Undefined));
    // The request holds 34 values; the in-outs are the 24th and 25th, and the eight outs are not
    // sent. A plain string goes as Ansi, but a string inside a variant is Wide and wrapped in a
    // second tag. A record starts with its type name, followed by its fields, including those
    // still at their defaults. An absent array is a null and an empty one an empty list.
    const QCborArray expected{
        value(Ansi, u"028"_s), value(Ansi, u"029"_s), value(Ansi, u"0000012345"_s), value(Integer, -3),
        value(Variant, value(Wide, u"030"_s)), value(Variant, value(Integer, 7)), value(Variant, QCborValue(nullptr)),
        value(Variant, value(Wide, u"P"_s)), value(Variant, value(Wide, u"U01"_s)), value(Boolean, true), undefinedVariant,
        value(Variant, value(Wide, u"texto"_s)), value(Variant, value(Wide, u"U02"_s)), value(Boolean, false), undefinedVariant,
        undefinedVariant, undefinedVariant, value(Boolean, false), undefinedVariant, undefinedVariant, undefinedVariant,
        value(Array, QCborArray{value(Integer, 5), value(Integer, 6)}), value(Array, QCborArray()),
        // the two in-outs, then the remaining in-parameters
        value(Array, QCborArray()),
        value(Array, QCborArray{value(Record, QCborArray{u"EnvPartesCoberturaDocStruct"_s, value(DateTime, 0.0), value(Integer, 0),
                                                         value(Integer, 0), value(Ansi, QString()), value(Ansi, QString()),
                                                         value(Ansi, u"guid"_s), value(Ansi, QString())})}),
        value(Ansi, u"aviso"_s), value(Double, 12.5), value(Boolean, true),
        value(Double, 3.25), value(Ansi, u"U03"_s), value(Array, QCborArray{value(Ansi, u"M1"_s)}), value(Array, QCborValue(nullptr)),
        value(Boolean, true), value(Ansi, u"A"_s)};
    EXPECT_EQ(requestValues(), expected);
    EXPECT_EQ(requestHeader(), (QCborArray{u"Velda"_s, u"MantenimientosService"_s, u"GrabaEnvGarantia"_s}));

    // A null array in the reply clears the optional, whereas the empty array sent for doc keeps it
    // engaged with no rows.
    EXPECT_FALSE(actu) << "the reply's null in-out";
    ASSERT_TRUE(doc);
    EXPECT_EQ(&*doc, docObject) << "refilled in place";
    EXPECT_EQ(doc->Count(), 0);
    EXPECT_EQ(codError, 0);
    EXPECT_EQ(idOut, 77);
    EXPECT_EQ(alta, core::DateTime(45000.25));
    EXPECT_EQ(altaNoti, core::DateTime(45001.25));
    EXPECT_TRUE(notificado);
}

// Runs the in-outs through the real invoker and the fake: the server has to see the caller's rows,
// and the caller has to see the server's changes in the arrays it already holds.
TEST_F(TMantenimientosService_ProxyTest, InOutArraysTravelBothWaysAndAreRefilledInPlace)
{
    std::optional<TablaStructArray> tablas = TablaStructArray();
    TablaStruct& clientes = tablas->AddNew();
    clientes.strTabla = u"CLIENTES"_s;
    clientes.strTablaVersion = u"RV_VERSION_CLIENTES"_s;
    std::optional<Int64Array> versiones = Int64Array();
    // The slot that the fake overwrites; it belongs to the row CLIENTES by position.
    versiones->AddValue(0);
    const TablaStructArray* tablasObject = &*tablas;
    const Int64Array* versionesObject = &*versiones;

    EXPECT_EQ(proxy->ActualizaTabla(tablas, versiones), QByteArray("stream"));

    EXPECT_EQ(service->tablaNames, QStringList{u"CLIENTES"_s}) << "in-outs are not cleared before the call";
    // These are the values as sent: the boolean of the row is still false here, although the
    // server has set it to true by now. The three arrays of the row were never touched and go as
    // null.
    const QCborArray values = requestValues();
    ASSERT_EQ(values.size(), 2);
    // TablaStruct's fields in case-insensitive alphabetical order.
    EXPECT_EQ(values.at(0), value(Array, QCborArray{value(Record, QCborArray{u"TablaStruct"_s, value(Array, QCborValue(nullptr)),
                                                                             value(Array, QCborValue(nullptr)),
                                                                             value(Array, QCborValue(nullptr)), value(Boolean, false),
                                                                             value(Ansi, QString()), value(Ansi, u"CLIENTES"_s),
                                                                             value(Ansi, u"RV_VERSION_CLIENTES"_s)})}));
    EXPECT_EQ(values.at(1), value(Array, QCborArray{value(Int64, 0)}));
    // The function result leads the reply and the in-outs follow in declaration order.
    EXPECT_EQ(kinds(replyValues()), (QList<qint64>{Binary, Array, Array}));

    ASSERT_TRUE(tablas);
    ASSERT_TRUE(versiones);
    // A caller may hold pointers to the arrays across the call, since the reply is read into the
    // same objects.
    EXPECT_EQ(&*tablas, tablasObject);
    EXPECT_EQ(&*versiones, versionesObject);
    // The row added by the server has arrived as well, so a refill may change the number of rows.
    ASSERT_EQ(tablas->Count(), 2);
    EXPECT_EQ(tablas->ItemAt(0)->strTabla, u"CLIENTES"_s);
    EXPECT_TRUE(tablas->ItemAt(0)->boTodosRegistros);
    EXPECT_EQ(tablas->ItemAt(1)->strTabla, u"SIS_SINC_BORRADOS_CLIENTES"_s);
    EXPECT_EQ(versiones->ItemAt(0), 9000);
}

// The method name is spelled with a final SQL by the proxy and Sql by the adapter. Both requests
// must land in the same server method with the same values.
TEST_F(TMantenimientosService_ProxyTest, TheAdaptersSpellingAndTheInterfacesReachOneMethod)
{
    std::optional<remoting::StringArray> names = remoting::StringArray();
    std::optional<remoting::VariantArray> values = remoting::VariantArray();
    EXPECT_EQ(proxy->TraeRegAddSQL(u"RUTAS_DIARIAS"_s, names, values, u" where V_COD = '1'"_s), QByteArray("rows"));
    EXPECT_EQ(requestHeader(), (QCborArray{u"Velda"_s, u"MantenimientosService"_s, u"TraeRegAddSQL"_s}));
    // Copied now, because the request written by hand below becomes the latest one.
    const QCborArray viaProxy = requestValues();

    // What the extra-filter adapter sends.
    message->initializeRequest(u"Velda", u"MantenimientosService", u"TraeRegAddSql", channel.get());
    message->writeAnsiString("Tabla"_L1, u"RUTAS_DIARIAS"_s);
    message->writeArray("NomParams"_L1, names);
    message->writeArray("ValorParams"_L1, values);
    message->writeAnsiString("AddSQL"_L1, u" where V_COD = '1'"_s);
    message->finalizeMessage();
    // The message is request and reply in turn: it must be finalized before it is dispatched, and
    // afterwards Result is read from the same object.
    channel->dispatch(*message);
    std::optional<QByteArray> rows;
    message->readBinary("Result"_L1, rows);
    message->finishReading();
    message->unsetAttributes();
    message->releaseBody();

    EXPECT_EQ(rows, QByteArray("rows"));
    EXPECT_EQ(requestHeader(), (QCborArray{u"Velda"_s, u"MantenimientosService"_s, u"TraeRegAddSql"_s}));
    EXPECT_EQ(requestValues(), viaProxy);
    // Two identical entries, one per spelling. Both arrays were present but empty, hence 0 0, and
    // the double space comes from the blank that begins the filter text.
    EXPECT_EQ(service->calls, QStringList(2, u"TraeRegAddSQL RUTAS_DIARIAS 0 0  where V_COD = '1'"_s));
}

// Covers dates as in-parameters, a date as function result, and methods that send no values at
// all.
TEST_F(TMantenimientosService_ProxyTest, DatesBeforeTheBranchAndDateTimeResults)
{
    std::optional<EnviosNoImpStructArray> noMod = EnviosNoImpStructArray();
    int afectados = -1, codError = -1, mod = -1, noModCount = -1;
    // Four integers and then the array, in the order of the out-parameters. Their values differ
    // from the initial -1, so an out that was not filled would show.
    answerWith({value(Integer, 3), value(Integer, 0), value(Integer, 2), value(Integer, 1), value(Array, QCborArray())});
    proxy->CambiaFechaEnvios(u"3F2504E0-4F89-11D3-9A0C-0305E82C3301"_s, core::DateTime(45001), core::DateTime(45000.5), u"028"_s, u""_s,
                             u"030"_s, u"24"_s, u"0000000001"_s, u"0000000099"_s, u""_s, u""_s, u"C1,C2"_s, true, afectados, codError,
                             mod, noModCount, noMod);
    // Thirteen in-parameters and nothing else: noMod is a pure out, so it is missing from the
    // request even though the caller passes a present array, unlike the in-outs of
    // GrabaEnvGarantia.
    EXPECT_EQ(requestValues(),
              (QCborArray{value(Ansi, u"3F2504E0-4F89-11D3-9A0C-0305E82C3301"_s), value(DateTime, 45001.0), value(DateTime, 45000.5),
                          value(Ansi, u"028"_s), value(Ansi, u""_s), value(Ansi, u"030"_s), value(Ansi, u"24"_s),
                          value(Ansi, u"0000000001"_s), value(Ansi, u"0000000099"_s), value(Ansi, u""_s), value(Ansi, u""_s),
                          value(Ansi, u"C1,C2"_s), value(Boolean, true)}));
    EXPECT_EQ(afectados, 3);
    EXPECT_EQ(noModCount, 1);
    ASSERT_TRUE(noMod);
    EXPECT_EQ(noMod->Count(), 0);

    // For a function without parameters the result is the only value in the reply.
    answerWith({value(DateTime, 45123.75)});
    EXPECT_EQ(proxy->SincFechaHora(), core::DateTime(45123.75));
    EXPECT_TRUE(requestValues().isEmpty());
    EXPECT_EQ(requestHeader().at(2).toString(), u"SincFechaHora"_s);

    int duration = 0;
    answerWith({value(Integer, 1800)});
    proxy->TiempoSesion(duration);
    // An out-parameter alone leaves the request as empty as having no parameters.
    EXPECT_TRUE(requestValues().isEmpty());
    EXPECT_EQ(duration, 1800);
}

// arrError looks like an array by its prefix but is a string out-parameter. The test also pins
// down what outs hold after a failed call.
TEST_F(TMantenimientosService_ProxyTest, StringParametersWhoseNamesSuggestOtherTypesTravelAsStrings)
{
    QString arrError = u"old"_s;
    int codError = -1, proces = -1, fall = -1;
    answerWith({value(Ansi, u"sin recogidas fijas"_s), value(Integer, 2), value(Integer, 10), value(Integer, 1)});
    proxy->GenRecDesdeRecFijas(u"U01"_s, u"028"_s, core::DateTime(45000), false, arrError, codError, proces, fall);
    EXPECT_EQ(requestValues(), (QCborArray{value(Ansi, u"U01"_s), value(Ansi, u"028"_s), value(DateTime, 45000.0), value(Boolean, false)}));
    EXPECT_EQ(arrError, u"sin recogidas fijas"_s);
    EXPECT_EQ(codError, 2);

    // A string out is emptied before the request, so a failure leaves it empty.
    arrError = u"old"_s;
    // The scripted reply now carries an exception, which the proxy raises on the client as
    // UnregisteredServerException.
    answer = [](const QByteArray&) { return remoting::BinMessage::exceptionReply(u"EServer"_s, u"caido"_s); };
    EXPECT_THROW(proxy->GenRecDesdeRecFijas(u"U01"_s, u"028"_s, core::DateTime(45000), false, arrError, codError, proces, fall),
                 remoting::UnregisteredServerException);
    EXPECT_TRUE(arrError.isEmpty());
    // Still the 2 of the first call: integers are not reset before the request, so after an
    // exception they may hold old results.
    EXPECT_EQ(codError, 2) << "plain values are left";

    int codErrorOut = 0, codErrorPOD = 0, codErrorEstPOD = 0;
    bool resuelta = false, actualizaPOD = false;
    core::Variant id, codTipo, desTipo, alta, idActu, codTipoActu, desTipoActu, codAgeAct, nomAgeAct, resIncAbiertas;
    // Without a script the request goes to the served fake again, which does not override this
    // method, so the call fails on the server side.
    answer = nullptr;
    EXPECT_THROW(proxy->GrabaIncidenciaRecogida(u"0000000007"_s, u"I01"_s, u"obs"_s, core::Variant(), u"Ana Pérez"_s, u"12345678Z"_s,
                                                u"028"_s, false, core::DateTime(), codErrorOut, id, codTipo, desTipo, alta, resuelta,
                                                idActu, codTipoActu, desTipoActu, codAgeAct, nomAgeAct, codErrorPOD, actualizaPOD,
                                                codErrorEstPOD, resIncAbiertas),
                 remoting::UnregisteredServerException)
        << "the fake does not serve it";
    // The request was written in full before the failure: nine in-parameters, and none of the
    // fifteen outs that follow them.
    EXPECT_EQ(kinds(requestValues()), (QList<qint64>{Ansi, Ansi, Ansi, Variant, Ansi, Ansi, Ansi, Boolean, DateTime}));
    // The accented letter survives the trip through the Ansi kind.
    EXPECT_EQ(requestValues().at(4), value(Ansi, u"Ana Pérez"_s));
}

// The third constructor argument replaces the service name in the header, so one interface can
// address two registrations on the same dispatcher.
TEST_F(TMantenimientosService_ProxyTest, AProxyWithAServiceNameOverrideSendsThatName)
{
    auto other = std::make_shared<FakeMantenimientos>();
    dispatcher.registerService(u"MantenimientosServiceBis"_s, std::make_shared<TMantenimientosService_Invoker>(other));
    TMantenimientosService_Proxy bis(message, channel, u"MantenimientosServiceBis"_s);
    EXPECT_EQ(bis.TraeRegAddSQL(u"T"_s, std::nullopt, std::nullopt, QString()), QByteArray("rows"));
    EXPECT_EQ(requestHeader(), (QCborArray{u"Velda"_s, u"MantenimientosServiceBis"_s, u"TraeRegAddSQL"_s}));
    // Both arrays were absent, hence -1 twice, and the empty filter leaves the trailing blank.
    EXPECT_EQ(other->calls, QStringList{u"TraeRegAddSQL T -1 -1 "_s});
    // The fake under the default name must see nothing, which shows that the name alone picks the
    // target.
    EXPECT_TRUE(service->calls.isEmpty());
}
