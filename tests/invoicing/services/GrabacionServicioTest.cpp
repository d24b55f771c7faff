// What the services form does with GrabaServicio's answer: the server's stamps (the zero date
// ignored), the new urban lines' ids, creation times and GUIDs written without logging, the
// completing user kept or cleared by "Completo", every change log cleared.
#include "invoicing/services/GrabacionServicio.h"

#include "invoicing/services/ServicioMostrado.h"
#include "tests/invoicing/services/ContextoServicioSinHost.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using facturacion::SalidaGrabaServicio;
using facturacion::ServicioMostrado;
namespace grabacion = facturacion::grabacionservicio;

namespace {

// Builds one line of the server's answer: id is the one the line was sent with, idOut the one it
// should take. The date is a real one, so dereferencing the result of fromParts is valid.
ServUrbFactuStruct lineaGrabacionServicioTest(int id, int idOut, const QString& guid)
{
    ServUrbFactuStruct r;
    r.intId = id;
    r.intIdOut = idOut;
    r.dtFecHoraAltaOut = *core::DateTime::fromParts(2026, 12, 31, 9, 30);
    r.strGuidOut = guid;
    return r;
}

} // namespace

TEST(GrabacionServicioTest, ANewServiceTakesTheServersIdsStampsAndGuidsWithNothingLeftToSend)
{
    ContextoPaginaSinHost<ServicioMostrado> s;
    TablasServicioSinHost& t = s.locales;
    // Not complete and yet with a completing user: the contradiction lets the test see the user
    // being cleared.
    FilaServicioSinHost(t.servicios, {{u"V_COD"_s, u"0012345"_s}, {u"B_COMPLETO"_s, false}, {u"V_COD_USU_COMPLETO"_s, u"ANA"_s}});
    // The first two lines take the ids -1 and -2 from the new-record handler; the third sets 7 and
    // so plays a line that was saved earlier.
    FilaServicioSinHost(t.servUrb, {{u"V_COD_SERV"_s, u"0012345"_s}});
    FilaServicioSinHost(t.servUrb, {{u"V_COD_SERV"_s, u"0012345"_s}});
    FilaServicioSinHost(t.servUrb, {{u"V_COD_SERV"_s, u"0012345"_s}, {u"I_ID"_s, 7}});
    FilaServicioSinHost(t.servPuente, {{u"V_SUBALBARAN"_s, u"001"_s}});
    s.modelo.setModoDatos(modServInsercion);

    SalidaGrabaServicio salida;
    salida.resultado = true;
    salida.fecHoraAlta = *core::DateTime::fromParts(2026, 12, 31, 9, 0);
    // Zero dates stand for stamps the server did not set; writing them would show a false time in
    // the form.
    salida.fecHoraAsigRep = core::DateTime(0.0);
    salida.fecHoraCompleto = core::DateTime(0.0);
    salida.servUrb.emplace();
    salida.servUrb->AddValue(std::make_unique<ServUrbFactuStruct>(lineaGrabacionServicioTest(-2, 102, u"{B}"_s)));
    salida.servUrb->AddValue(std::make_unique<ServUrbFactuStruct>(lineaGrabacionServicioTest(-1, 101, u"{A}"_s)));
    salida.servUrb->AddValue(std::make_unique<ServUrbFactuStruct>(lineaGrabacionServicioTest(7, 999, u"{X}"_s)));
    grabacion::AplicaResultadoGrabaServicio(s.modelo, salida, u"000001"_s, u"PEPE"_s);

    EXPECT_EQ(t.servicios.value(u"D_FEC_HORA_ALTA"_s).toDateTime(), salida.fecHoraAlta);
    EXPECT_TRUE(t.servicios.value(u"D_FEC_HORA_ASIG_REP"_s).isEmpty()) << "the zero date is no time";
    EXPECT_TRUE(t.servicios.value(u"V_COD_USU_COMPLETO"_s).toString().isEmpty()) << "not complete";
    QStringList lineas;
    for (t.servUrb.first(); !t.servUrb.eof(); t.servUrb.next())
        lineas << u"%1 %2 %3"_s.arg(t.servUrb.value(u"I_ID"_s).toInt())
                      .arg(t.servUrb.value(u"U_GUID"_s).toString())
                      .arg(t.servUrb.value(u"B_MODIFICADO"_s).toBool());
    // Sorted as text to make the check independent of the table's order, which puts 101 and 102
    // before 7. The two spaces in "7  0" are its empty GUID, and the final 0 says that
    // B_MODIFICADO was reset, also on the line that kept its id.
    lineas.sort();
    EXPECT_EQ(lineas, (QStringList{u"101 {A} 0"_s, u"102 {B} 0"_s, u"7  0"_s}));
    EXPECT_FALSE(t.servPuente.value(u"B_NUEVO"_s).toBool());
    for (MemTable* tabla : {&t.servicios, &t.servUrb, &t.servPuente}) {
        SCOPED_TRACE(tabla->objectName().toStdString());
        EXPECT_FALSE(tabla->hasChanges());
    }
    // The test does not set these parameters itself: the service number has to come from the
    // header row and the agency from the call's argument.
    for (MemTable* detalle : {&t.servUrb, &t.servPuente}) {
        EXPECT_EQ(detalle->param(u"V_COD_SERV"_s)->toString(), u"0012345"_s);
        EXPECT_EQ(detalle->param(u"V_COD_AGE"_s)->toString(), u"000001"_s);
    }
}

TEST(GrabacionServicioTest, CompleteKeepsOrTakesTheCompletingUserAndAnEditKeepsItsStamps)
{
    struct Caso {
        bool completo;
        const char* antes;
        const char* despues;
    };
    // PEPE is the user passed to the call. A complete service without a user takes him, one that
    // has ANA keeps her, and one that is not complete ends with none.
    for (const Caso& c : {Caso{true, "", "PEPE"}, Caso{true, "ANA", "ANA"}, Caso{false, "ANA", ""}}) {
        SCOPED_TRACE(testing::Message() << c.completo << c.antes);
        ContextoPaginaSinHost<ServicioMostrado> s;
        MemTable& cabecera = s.locales.servicios;
        FilaServicioSinHost(cabecera, {{u"V_COD"_s, u"0000042"_s},
                                       {u"B_COMPLETO"_s, c.completo},
                                       {u"V_COD_USU_COMPLETO"_s, QString::fromLatin1(c.antes)}});
        s.modelo.setModoDatos(modServEdicion);
        // Neither line list is filled, so this also covers an answer that carries only the header.
        SalidaGrabaServicio salida;
        salida.resultado = true;
        // The answer does bring a creation time, but in edit mode the header must not take it; the
        // field is checked to be still empty.
        salida.fecHoraAlta = *core::DateTime::fromParts(2026, 12, 31, 9, 0);
        grabacion::AplicaResultadoGrabaServicio(s.modelo, salida, u"000001"_s, u"PEPE"_s);
        EXPECT_EQ(cabecera.value(u"V_COD_USU_COMPLETO"_s).toString(), QString::fromLatin1(c.despues));
        EXPECT_TRUE(cabecera.value(u"D_FEC_HORA_ALTA"_s).isEmpty());
        EXPECT_FALSE(cabecera.hasChanges());
    }
}

TEST(GrabacionServicioTest, ARefusedSaveShowsTheHeadersTheFirstUrbanLinesAndTheFirstBridgeLinesErrorAtMost)
{
    struct Caso {
        int cabecera;
        QList<int> urbanas, puente;
        QStringList mensajes;
    };
    // Each level reads its own table of texts and 0 means no error. In the first case header code
    // 1 gives its text, the urban codes 0, 2, 3 stop at 2 and the bridge code 4 gives the third
    // message. In the second case 15 is reported and the 6 behind it is not. An unlisted code such
    // as 99 still yields a message, while all zeros yield an empty list.
    const Caso casos[]{
        {1, {0, 2, 3}, {4}, {u"El cliente no existe o está inactivo"_s, u"El cliente no existe"_s, u"El cliente está dado de baja"_s}},
        {0, {0, 0}, {0, 15, 6}, {u"El servicio no permite indicar horario concertado"_s}},
        {12, {}, {}, {u"La prioridad no existe"_s}},
        {0, {99}, {}, {u"Error desconocido"_s}},
        {0, {0}, {0}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cabecera);
        SalidaGrabaServicio salida;
        salida.codError = c.cabecera;
        // Created even when the case has no lines, so an empty list is tested as well as a filled
        // one.
        salida.servUrb.emplace();
        for (int i = 0; i < c.urbanas.size(); ++i) {
            ServUrbFactuStruct r = lineaGrabacionServicioTest(-1 - i, 0, QString());
            r.intCodErrorOut = c.urbanas[i];
            salida.servUrb->AddValue(std::make_unique<ServUrbFactuStruct>(r));
        }
        salida.servPuente.emplace();
        for (const int codigo : c.puente) {
            auto r = std::make_unique<ServPuenteFactuStruct>();
            r->intCodErrorOut = codigo;
            salida.servPuente->AddValue(std::move(r));
        }
        EXPECT_EQ(grabacion::MensajesErrorGrabaServicio(salida), c.mensajes);
    }
}
