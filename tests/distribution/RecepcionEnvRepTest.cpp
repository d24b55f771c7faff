/*
 * Checks how marking or unmarking a shipment's reception travels from the call to the procedure
 * and back to the row on screen. Two tests look at the pieces alone: the parameters sent, and the
 * decision whether a row goes, changes state or changes date. The others run RecibeEnvio on a
 * fixture whose callbacks stand for the table, the applied filter, the delivered state, the
 * procedure and the service offer. The fixture's fields set the answers and collect the calls, so
 * a test changes a field and calls again on the same object.
 */
#include "distribution/closing/RecepcionEnvRep.h"

#include "data/EjecutaServidor.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using Fecha = CambioFilaRecepcion::Fecha;

// Writes each parameter as name=kind, with :value when there is one, so a single string comparison
// covers names, kinds, values and order.
QString textoEntradaRecep(const remoting::DataParameterArray& entrada)
{
    QStringList partes;
    for (int i = 0; i < entrada.Count(); ++i) {
        const remoting::DataParameter* p = entrada.ItemAt(i);
        QString parte = p->Name + u'=' + core::kindName(p->Value.kind());
        // An empty string doesn't count as empty here and still gets its colon ("vObs=String:"),
        // while a null or unassigned value shows its kind alone ("dFecRecep=Null"). That keeps the
        // three ways of sending nothing apart.
        if (!p->Value.isEmpty())
            parte += u':' + p->Value.toString();
        partes << parte;
    }
    return partes.join(u';');
}

FiltroInfRecepEnvRep filtroRecep(ThreeWay recibido, bool todosEstados = true, const QStringList& estados = {})
{
    FiltroInfRecepEnvRep f;
    f.recibido = recibido;
    f.todosEstados = todosEstados;
    f.estados = estados;
    return f;
}

// The list of two shipments the couriers took out, a procedure that answers as told and notes
// what it was sent, and the services offered.
struct RecepcionSinServidor {
    RecepcionSinServidor()
    {
        SesionActiva.CodUsuario = u"DEMO"_s;
        // Neither row has a reception date, and they differ in origin and albarán, so a test can
        // tell which one was found.
        DataModules::openLocal(tabla(), {{{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s},
                                          {u"V_ALBARAN"_s, u"0000008011"_s}, {u"V_COD_TIPO_EST"_s, u"REP"_s}},
                                         {{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000002"_s},
                                          {u"V_ALBARAN"_s, u"0000008012"_s}, {u"V_COD_TIPO_EST"_s, u"REP"_s}}});
        // As fetched from the server.
        tabla().clearChanges();
    }
    dataset::MemTable& tabla() { return d.consultas.tbInfRecepEnvRep; }
    // The callbacks capture this, so the fixture has to outlive the returned object. They read the
    // fields when called, which lets a test change the filter or the error codes after building
    // it.
    RecepcionEnvRep parte()
    {
        return RecepcionEnvRep({[this]() -> dataset::MemTable& { return tabla(); },
                                [this]() -> const FiltroInfRecepEnvRep& { return aplicado; }, [this] { return estEntregado; },
                                [this](const QString& p, remoting::DataParameterArray entrada) {
                                    // The call is noted before the answer is built, so refused
                                    // calls are recorded too.
                                    llamadas << p + u';' + textoEntradaRecep(entrada);
                                    remoting::DataParameterArray salida;
                                    AnadeParametro(salida, u"iCodError"_s, error);
                                    AnadeParametro(salida, u"iCodErrorEstado"_s, errorEstado);
                                    AnadeParametro(salida, u"iCodInfoEstado"_s, infoEstado);
                                    // The origin returned is 000002 for whatever shipment was
                                    // asked, which shows whether the caller uses it or keeps the
                                    // origin it already had.
                                    AnadeParametro(salida, u"vCodAgeOriOut"_s, u"000002"_s);
                                    return salida;
                                },
                                [this](const QString& c, const QString& o, const QString& a, int tipo) {
                                    servicios << u"%1/%2/%3:%4"_s.arg(c, o, a).arg(tipo);
                                }});
    }
    // Gives state/date, "REP/" for a row without a date and "-" when the albarán is no longer
    // listed. A successful locate also moves the table's current row.
    QString fila(const char* albaran)
    {
        if (!tabla().locate(u"V_ALBARAN"_s, core::Variant(QString::fromLatin1(albaran))))
            return u"-"_s;
        const core::Variant fecha = tabla().value(u"D_FEC_RECEP"_s);
        return tabla().value(u"V_COD_TIPO_EST"_s).toString() + u'/' + (fecha.isEmpty() ? QString() : fecha.toDateTime().date().toString(Qt::ISODate));
    }

    // Declared first, so it is built before the constructor body sets the user and destroyed after
    // the data modules.
    testsupport::SesionActivaGuard sesion;
    DataModules d;
    FiltroInfRecepEnvRep aplicado = filtroRecep(ThreeWay::All);
    std::optional<QString> estEntregado = u"ENT"_s;
    int error = 0, errorEstado = 0, infoEstado = 0;
    QStringList llamadas, servicios;
};

const core::DateTime kHoyRecep = core::DateTime::fromDate(QDate(2026, 12, 20));

} // namespace

TEST(RecepcionEnvRep, LasOnceEntradasEnSuOrden)
{
    testsupport::SesionActivaGuard sesion;
    SesionActiva.CodUsuario = u"DEMO"_s;
    // The expected date text goes through the same Variant conversion as the sent one, so the test
    // doesn't depend on the format.
    const QString hoy = core::Variant(kHoyRecep).toString();
    RecepcionEnvRep::Datos marca{u"Sin novedad"_s, kHoyRecep, true, true};
    EXPECT_EQ(textoEntradaRecep(RecepcionEnvRep::Entrada(u"000001"_s, u"000001"_s, u"0000008011"_s, false, marca, u"ENT"_s)).toStdString(),
              QString(u"vAgeCar=String:000001;vAgeOri=String:000001;vAlbaran=String:0000008011;vObs=String:Sin novedad;dFecRecep=DateTime:"_s
               + hoy + u";vCodEst=String:ENT;vCodUsuGraba=String:DEMO;bEntregado=Boolean:True;bMarcarDesmarcar=Integer:1;"
                       "bImpDig=Boolean:False;bBuscaPorCargoAlbaran=Boolean:False"_s)
                  .toStdString());
    // Taking the mark back by short code, without "EstEntregado": the state goes without a value.
    RecepcionEnvRep::Datos desmarca{QString(), std::nullopt, false, false};
    EXPECT_EQ(textoEntradaRecep(RecepcionEnvRep::Entrada(u"000001"_s, QString(), u"0000008011"_s, true, desmarca, std::nullopt)).toStdString(),
              u"vAgeCar=String:000001;vAgeOri=String:;vAlbaran=String:0000008011;vObs=String:;dFecRecep=Null;vCodEst=Unassigned;"
              "vCodUsuGraba=String:DEMO;bEntregado=Boolean:False;bMarcarDesmarcar=Integer:0;bImpDig=Boolean:False;"
              "bBuscaPorCargoAlbaran=Boolean:True"_s.toStdString());
}

TEST(RecepcionEnvRep, LaFilaSegunRecibidoYElEstadoEntregado)
{
    const QString ent = u"ENT"_s;
    // With the list filtered by No, a marked shipment no longer belongs and its row goes; with All
    // it stays and gets the date. A state list of REP alone drops a row that turns ENT, but with
    // no delivered state known there is nothing to compare and the row stays. The date is touched
    // only under All, and only if the row remains.
    const struct {
        const char* que;
        FiltroInfRecepEnvRep aplicado;
        bool pasar, marcar;
        std::optional<QString> estEntregado;
        CambioFilaRecepcion esperado;
    } casos[] = {
        {"Todos, Marcar: dated, delivered", filtroRecep(ThreeWay::All), true, true, ent, {false, ent, Fecha::Pone}},
        {"Todos, Desmarcar: the date cleared", filtroRecep(ThreeWay::All), false, false, ent, {false, QString(), Fecha::Quita}},
        {"No, Marcar: leaves the list", filtroRecep(ThreeWay::No), true, true, ent, {true, ent, Fecha::Deja}},
        {"No, Desmarcar: stays", filtroRecep(ThreeWay::No), false, false, ent, {false, QString(), Fecha::Deja}},
        {"Sí, Desmarcar: leaves the list", filtroRecep(ThreeWay::Yes), false, false, ent, {true, QString(), Fecha::Deja}},
        {"Sí, Marcar: stays", filtroRecep(ThreeWay::Yes), true, true, ent, {false, ent, Fecha::Deja}},
        {"a chosen state list without the delivered one", filtroRecep(ThreeWay::All, false, {u"REP"_s}), true, true, ent,
         {true, QString(), Fecha::Deja}},
        {"a chosen state list with it", filtroRecep(ThreeWay::All, false, {u"REP"_s, ent}), true, true, ent, {false, ent, Fecha::Pone}},
        {"no EstEntregado: the state kept", filtroRecep(ThreeWay::All, false, {u"REP"_s}), true, true, std::nullopt,
         {false, QString(), Fecha::Pone}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const CambioFilaRecepcion r = CambioFilaTrasRecepcion(c.aplicado, c.pasar, c.marcar, c.estEntregado);
        EXPECT_EQ(r.Borra, c.esperado.Borra);
        EXPECT_EQ(r.Estado, c.esperado.Estado);
        EXPECT_EQ(r.FechaRecep, c.esperado.FechaRecep);
    }
}

TEST(RecepcionEnvRep, UnaRecepcionCambiaSuFilaYUnEnvioFueraDeLaListaNoSeEnvia)
{
    RecepcionSinServidor r;
    RecepcionEnvRep parte = r.parte();
    const RecepcionEnvRep::Datos marca{QString(), kHoyRecep, true, true};
    // A shipment not found in the list returns false before the procedure is called, which the
    // empty llamadas below confirms.
    EXPECT_FALSE(parte.RecibeEnvio(u"000001"_s, u"000001"_s, u"0000009999"_s, false, marca));
    EXPECT_FALSE(parte.RecibeEnvio(u"000001"_s, u"000002"_s, u"0000008011"_s, false, marca)) << "another origin is another shipment";
    EXPECT_TRUE(r.llamadas.isEmpty());

    EXPECT_TRUE(parte.RecibeEnvio(u"000001"_s, u"000001"_s, u"0000008011"_s, false, marca));
    ASSERT_EQ(r.llamadas.size(), 1);
    // Only the start is compared, since the full parameter list has its own test above.
    EXPECT_TRUE(r.llamadas[0].startsWith(u"PA_RECEP_ENV_REP;vAgeCar=String:000001;vAgeOri=String:000001;vAlbaran=String:0000008011;"_s));
    EXPECT_EQ(r.fila("0000008011"), u"ENT/2026-12-20"_s);
    EXPECT_FALSE(r.tabla().hasChanges()) << "nothing to send";

    // The filter changes under an object already built, and the next call has to see it. The short
    // code search finds 0000008012 without an origin; marking it under No removes the row, leaving
    // one.
    r.aplicado = filtroRecep(ThreeWay::No);
    EXPECT_TRUE(parte.RecibeEnvio(u"000001"_s, QString(), u"0000008012"_s, true, marca));
    EXPECT_EQ(r.fila("0000008012"), u"-"_s);
    EXPECT_EQ(r.tabla().recordCount(), 1);
}

TEST(RecepcionEnvRep, LosCodigosDelServidorSeMuestranYNoCambianLaFila)
{
    RecepcionSinServidor r;
    MessageBoxRecorder cajas;
    RecepcionEnvRep parte = r.parte();
    const RecepcionEnvRep::Datos marca{QString(), kHoyRecep, true, true};
    const struct {
        int error, errorEstado;
        QString texto;
    } casos[] = {
        {1, 0, u"El usuario no existe"_s},
        {2, 0, u"El envío no existe o el usuario no tiene suficientes permisos para emprender esta acción."_s},
        {3, 0, u"Fecha de recepción no válida."_s},
        {4, 0, u"Ya se ha marcado la recepción de ese envío, por lo que no se puede volver a marcar."_s},
        {5, 0, u"Esa recepción no ha sido marcada anteriormente, por lo que no se puede desmarcar."_s},
        {6, 0, u"Error durante el proceso de marcado/desmarcado."_s},
        {0, 7, u"El envío ya se encuentra en estado entregado"_s},
    };
    // An answer that would offer a service on success, so the empty servicios at the end proves
    // that the refusal stopped it.
    r.infoEstado = 1;
    for (const auto& c : casos) {
        // The trace number joins both codes: 300 is error 3, and 7 is state error 7 with no
        // general error.
        SCOPED_TRACE(c.error * 100 + c.errorEstado);
        // Emptied on each round, so the checks below see just this case's box.
        cajas.clear();
        r.error = c.error;
        r.errorEstado = c.errorEstado;
        EXPECT_FALSE(parte.RecibeEnvio(u"000001"_s, u"000001"_s, u"0000008011"_s, false, marca));
        EXPECT_EQ(cajas.texts(), QStringList{c.texto});
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes().front().title, u"Error"_s);
        // The row must keep REP and no date after each refusal, which also lets the next case use
        // the same shipment.
        EXPECT_EQ(r.fila("0000008011"), u"REP/"_s);
    }
    EXPECT_TRUE(r.servicios.isEmpty()) << "no service after a refusal";
}

TEST(RecepcionEnvRep, ElServicioAsociadoDeCadaTipoConElOrigenDevueltoPorCodigoCorto)
{
    RecepcionSinServidor r;
    RecepcionEnvRep parte = r.parte();
    const RecepcionEnvRep::Datos marca{QString(), kHoyRecep, false, true};
    // Both shipments are marked again for each type, which needs their rows to stay listed; the
    // fixture's All filter with all states keeps them.
    for (int tipo : {1, 2, 3, 4}) {
        r.infoEstado = tipo;
        EXPECT_TRUE(parte.RecibeEnvio(u"000001"_s, QString(), u"0000008012"_s, true, marca));
        EXPECT_TRUE(parte.RecibeEnvio(u"000001"_s, u"000001"_s, u"0000008011"_s, false, marca));
    }
    // Each type gives two entries, short code first. That one had no origin and takes the returned
    // 000002, while the full code keeps its own 000001 though the procedure answered 000002 there
    // too.
    EXPECT_EQ(r.servicios, (QStringList{u"000001/000002/0000008012:1"_s, u"000001/000001/0000008011:1"_s, u"000001/000002/0000008012:2"_s,
                                        u"000001/000001/0000008011:2"_s, u"000001/000002/0000008012:3"_s, u"000001/000001/0000008011:3"_s,
                                        u"000001/000002/0000008012:4"_s, u"000001/000001/0000008011:4"_s}));
}
