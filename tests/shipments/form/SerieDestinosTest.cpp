/*
 * Follows a pickup with several destinations as it becomes a series of shipments, one for the
 * pickup's main destination and one for each row of tbEnvDestinos. Most tests press the form's
 * buttons and then compare three places: the form, the procedure calls logged by the demo server,
 * and the tables the server holds. Saving or cancelling handles the shipment shown and moves on to
 * the next destination, so the order of presses decides which one is affected. The last part runs
 * the series alone on a page over local tables, without the whole form.
 */
#include "shipments/form/SerieDestinos.h"

#include "platform/remoting/DataParameterArray.h"
#include "framework/forms/CampoCodigo.h"
#include "platform/widgets/DataLink.h"
#include "tests/shipments/DocumentosAdjuntos.h"
#include "tests/shipments/EnvioRecogida.h"
#include "tests/shipments/form/CamposEnvioSolos.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QSet>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// The main destination has no row here. While it is shown the cursor stays on whichever row it
// was, so a test that reads the current row must also know, from DestinosMultiples or the counter,
// whether that row is the one on screen.
MemTable& destinos()
{
    return fcdmMantenimientos->tbEnvDestinos;
}

QString contador(const EnvioRecogida& f)
{
    return f.control<QLabel>(u"lbEnvDestinos"_s)->text();
}

// The input of that name in a procedure's logged call; empty when absent.
QString entrada(const QString& llamada, const QString& nombre)
{
    // A logged call is the procedure's name and its inputs separated by semicolons, each as
    // name=Type:value. The result keeps the type, as in "Integer:1", and everything after the
    // first equals sign, so a value may contain that sign but not a semicolon.
    for (const QString& p : llamada.split(u';'))
        if (p.section(u'=', 0, 0) == nombre)
            return p.section(u'=', 1);
    return {};
}

} // namespace

TEST(SerieDestinos, APickupWithTwoDestinationsGivesThreeLinkedShipmentsAndOnlyTheLastAsksForThePickupsState)
{
    MessageBoxRecorder cajas;
    EnvioRecogida f(TModoApertura::moaRecDestinos);
    ASSERT_TRUE(f.activo);
    SerieDestinos& serie = f.form->Serie();
    EXPECT_FALSE(serie.EsUltimoDestino());

    // The first save makes the shipment of the pickup itself; the destination rows are untouched,
    // so two remain and the first of them comes up next.
    ASSERT_TRUE(f.pulsa(u"tbtnGrabarEnvio"_s));
    EXPECT_TRUE(serie.PrincipalGenerado());
    EXPECT_TRUE(f.form->DestinosMultiples()) << "once the pickup's own shipment exists the panel shows the destinations";
    EXPECT_FALSE(serie.EsUltimoDestino()) << "two destinations are left";
    EXPECT_TRUE(f.envios().value(u"V_ALBARAN"_s).isEmpty()) << "the next shipment starts from the values as entered";
    EXPECT_EQ(destinos().value(u"I_ID"_s).toInt(), 1);
    EXPECT_EQ(contador(f), u"2/3"_s) << "the main destination is 1 and still counts";
    // The press itself is accepted, so pulsa gives true, but the position must not change: going
    // back would show a destination whose shipment already exists.
    EXPECT_TRUE(f.pulsa(u"bAnteriorDestino"_s));
    EXPECT_EQ(contador(f), u"2/3"_s) << "the main destination's shipment is saved: nothing before the first row";
    EXPECT_TRUE(f.form->DestinosMultiples());

    // This save uses destination 1 and its row leaves the table, so the current row becomes
    // destination 2.
    ASSERT_TRUE(f.pulsa(u"tbtnGrabarEnvio"_s));
    EXPECT_TRUE(serie.EsUltimoDestino()) << "one destination is left";
    EXPECT_EQ(destinos().recordCount(), 1);
    EXPECT_EQ(destinos().value(u"I_ID"_s).toInt(), 2);

    ASSERT_TRUE(f.pulsa(u"tbtnGrabarEnvio"_s));
    EXPECT_EQ(f.form->result(), QDialog::Accepted) << "the series is complete";
    EXPECT_FALSE(f.form->DestinosMultiples());
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();

    const QStringList enlaces = f.enlaces();
    ASSERT_EQ(enlaces.size(), 3) << enlaces.join(u'\n').toStdString();
    // The expected calls in order. The pickup's own link has no iIdRecDestino, for which entrada
    // gives an empty text, and bAddEstRecGenEnv is true only in the last call, so the pickup gets
    // its state once, when the whole series exists.
    const struct {
        const char* procedimiento;
        const char* destino;
        const char* estado;
    } esperados[] = {
        {"PA_ASIGNA_ENVIO_RECOGIDA", "", "Boolean:False"},
        {"PA_ASIGNA_ENVIO_REC_DESTINO", "Integer:1", "Boolean:False"},
        {"PA_ASIGNA_ENVIO_REC_DESTINO", "Integer:2", "Boolean:True"},
    };
    const QStringList codigos = f.envios22();
    ASSERT_EQ(codigos.size(), 3);
    EXPECT_EQ(QSet<QString>(codigos.begin(), codigos.end()).size(), 3) << "three shipments";
    const QString nombres[] = {u"Distribuciones Sur"_s, u"Talleres Norte"_s, u"Librería Centro"_s};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(enlaces[i].startsWith(QString::fromLatin1(esperados[i].procedimiento) + u';'));
        EXPECT_EQ(entrada(enlaces[i], u"iIdRecDestino"_s), QString::fromLatin1(esperados[i].destino));
        EXPECT_EQ(entrada(enlaces[i], u"bAddEstRecGenEnv"_s), QString::fromLatin1(esperados[i].estado));
        // The links as the server stored them.
        const QList<core::Variant> clave{codigos[i].left(6), codigos[i].mid(6, 6), codigos[i].mid(12)};
        const auto envio = [&](const char* campo) {
            return f.valorServidor(u"ENVIOS"_s, u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN"_s, clave, QString::fromLatin1(campo));
        };
        EXPECT_EQ(envio("V_COD_REC_ASOC").toString(), recogidaDemo);
        EXPECT_EQ(envio("V_NOM_DES").toString(), nombres[i]) << "each shipment goes to its own destination";
        // Position 0 is the pickup's own shipment, which has no row in REC_DESTINOS; its link is
        // checked on RECOGIDAS after the loop. For the others the position equals the
        // destination's I_ID.
        if (i > 0) {
            EXPECT_EQ(envio("I_ID_REC_DESTINO_ASOC").toInt(), i);
            EXPECT_EQ(f.valorServidor(u"REC_DESTINOS"_s, u"V_COD_REC;I_ID"_s, {recogidaDemo, i}, u"V_COD_ENV"_s).toString(), codigos[i]);
            // locate moves the cursor to the row that the next check reads, so the order of these
            // two lines matters.
            EXPECT_TRUE(fcdmMantenimientos->tbRecDestinos.locate(u"V_COD_REC;I_ID"_s, {recogidaDemo, i}));
            EXPECT_EQ(fcdmMantenimientos->tbRecDestinos.value(u"V_COD_ENV"_s).toString(), codigos[i]) << "the pickup form's copy";
        }
    }
    EXPECT_EQ(f.valorServidor(u"RECOGIDAS"_s, u"V_COD"_s, {recogidaDemo}, u"V_COD_ENV"_s).toString(), codigos[0]);
    EXPECT_EQ(fcdmMantenimientos->tbRecogidas.value(u"V_COD_ENV"_s).toString(), codigos[0]);
    const std::unique_ptr<MemTable> estados = f.filasRecogida(u"REC_ESTADOS"_s);
    ASSERT_EQ(estados->recordCount(), 1) << "the state for generated shipments, once";
    EXPECT_EQ(estados->value(u"V_COD_TIPO_EST"_s).toString(), u"GEN"_s);
}

TEST(SerieDestinos, ACancelSkipsTheShownShipmentAndThenNoShipmentAsksForThePickupsState)
{
    // In the first case the pickup's own shipment is skipped and both destinations are linked; in
    // the second, destination 1 is skipped and only 2 is linked. In both the last step is a save,
    // so the form ends as accepted.
    const struct {
        int cancelado; // the shipment of the series skipped (0 the pickup's own)
        QStringList destinosEnlazados;
    } casos[] = {{0, {u"1"_s, u"2"_s}}, {1, {u"2"_s}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cancelado);
        MessageBoxRecorder cajas;
        EnvioRecogida f(TModoApertura::moaInfRecDestinos);
        ASSERT_TRUE(f.activo);
        SerieDestinos& serie = f.form->Serie();
        for (int i = 0; i < 3; ++i) {
            if (i == c.cancelado) {
                serie.CancelaEnvio();
            } else {
                ASSERT_TRUE(f.pulsa(u"tbtnGrabarEnvio"_s));
            }
            // Holds in both cases: cancelling the pickup's own shipment also counts as having
            // dealt with it, and the series goes on to the destinations.
            if (i == 0) {
                EXPECT_TRUE(serie.PrincipalGenerado());
            }
        }
        // Once a shipment has been skipped this stays set to the end. It is why even the last link
        // sends bAddEstRecGenEnv as false and why REC_ESTADOS stays empty.
        EXPECT_TRUE(serie.EnvioSerieOmitido());
        EXPECT_EQ(f.form->result(), QDialog::Accepted);
        QStringList enlazados;
        for (const QString& e : f.enlaces()) {
            EXPECT_EQ(entrada(e, u"bAddEstRecGenEnv"_s), u"Boolean:False"_s) << e.toStdString();
            if (e.startsWith(u"PA_ASIGNA_ENVIO_REC_DESTINO;"))
                enlazados.append(entrada(e, u"iIdRecDestino"_s).section(u':', 1));
        }
        EXPECT_EQ(enlazados, c.destinosEnlazados);
        EXPECT_TRUE(f.filasRecogida(u"REC_ESTADOS"_s)->isEmpty());
    }
}

TEST(SerieDestinos, CancellingTheLastShipmentEndsTheModalFormWithCancel)
{
    // With a single destination the series has two steps. The first is saved and the second
    // cancelled, and the form's result follows the last step: Rejected, even though one shipment
    // was stored and linked.
    EnvioRecogida f(TModoApertura::moaContRepRecDest, {destinosDemo().first()});
    ASSERT_TRUE(f.activo);
    ASSERT_TRUE(f.pulsa(u"tbtnGrabarEnvio"_s));
    ASSERT_TRUE(f.form->Serie().EsUltimoDestino());
    f.form->Serie().CancelaEnvio();
    EXPECT_EQ(f.form->result(), QDialog::Rejected);
    EXPECT_FALSE(f.form->DestinosMultiples());
    EXPECT_EQ(f.enlaces().size(), 1) << "only the pickup's own shipment was linked";
}

TEST(SerieDestinos, ADestinationAddedInTheFormIsRecordedFirstAndLinkedByTheStoredIdentifier)
{
    MessageBoxRecorder cajas;
    EnvioRecogida f(TModoApertura::moaRecDestinos, {destinosDemo().first()});
    ASSERT_TRUE(f.activo);
    ASSERT_TRUE(f.pulsa(u"tbtnGrabarEnvio"_s)) << "the pickup's own shipment";
    ASSERT_TRUE(f.form->DestinosMultiples());
    ASSERT_TRUE(f.form->Serie().EsUltimoDestino());
    ASSERT_TRUE(f.pulsa(u"bNuevoDestino"_s));
    MemTable& d = destinos();
    // A destination created in the form has a negative I_ID until the server gives it a real one,
    // which is how it is told apart from rows that came with the pickup.
    EXPECT_LT(d.value(u"I_ID"_s).toInt(), 0);
    EXPECT_FALSE(f.form->Serie().EsUltimoDestino()) << "another destination follows";
    // The three are the main destination, already saved but still counted, the demo's destination
    // and the new row.
    EXPECT_EQ(contador(f), u"3/3"_s);
    // The values are chosen for the conversions checked below: a start time of midnight, an end
    // time with seconds, and a time band that is neither M nor T.
    const QList<std::pair<QString, core::Variant>> valores{
        {u"V_NOM"_s, u"Ferretería Nueva"_s},
        {u"V_CP"_s, u"28003"_s},
        {u"I_PAQ"_s, 1},
        {u"I_BUL"_s, 1},
        {u"SD_HORA_ENV_INI"_s, core::Variant(*core::DateTime::fromParts(1899, 12, 30, 0, 0))},
        {u"SD_HORA_ENV_FIN"_s, core::Variant(*core::DateTime::fromParts(1899, 12, 30, 13, 45, 20))},
        {u"V_FRANJA_HORARIA"_s, u"X"_s},
    };
    for (const auto& [campo, valor] : valores)
        d.setValue(campo, valor);
    // Clears the calls of the first save, so the list read below starts with those of the new
    // destination.
    f.s.server->clearCallLog();
    ASSERT_TRUE(f.pulsa(u"tbtnGrabarEnvio"_s));
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();

    const QStringList enlaces = f.enlaces();
    // The destination must be recorded before it is linked, because the link needs the identifier
    // the server assigns while recording.
    ASSERT_EQ(enlaces.size(), 2) << enlaces.join(u'\n').toStdString();
    ASSERT_TRUE(enlaces[0].startsWith(u"PA_GRABA_REC_DESTINOS;"));
    // The name is followed by one semicolon for each input, so the count of semicolons is the
    // count of inputs.
    EXPECT_EQ(enlaces[0].count(u';'), 50) << "fifty inputs";
    EXPECT_TRUE(entrada(enlaces[0], u"iId"_s).startsWith(u"Integer:-"));
    EXPECT_EQ(entrada(enlaces[0], u"vCodRec"_s), u"String:"_s + recogidaDemo);
    EXPECT_EQ(entrada(enlaces[0], u"vNom"_s), u"String:Ferretería Nueva"_s);
    EXPECT_EQ(entrada(enlaces[0], u"sdHoraConcIni"_s), u"Null"_s) << "00:00 is no agreed time";
    // 1 January 1900, 13:45, without its seconds.
    ASSERT_TRUE(entrada(enlaces[0], u"sdHoraConcFin"_s).startsWith(u"Double:"));
    // Times travel as days, with the time of day as a fraction: 13:45 is 825 minutes, and 825 /
    // 1440 added to the whole part 2 gives about 2.5729. The 20 seconds would add about 0.00023,
    // well above the tolerance, so they must be gone. mid(7) skips "Double:".
    EXPECT_NEAR(entrada(enlaces[0], u"sdHoraConcFin"_s).mid(7).toDouble(), 2 + (13 * 60 + 45) / 1440.0, 1e-9);
    EXPECT_EQ(entrada(enlaces[0], u"vFranjaHoraria"_s), u"String: "_s);
    // An input left blank in the form is an empty text here, while vObs, a column never filled,
    // goes as null; the two must not be mixed up.
    EXPECT_EQ(entrada(enlaces[0], u"vDesMoviles"_s), u"String:"_s);
    EXPECT_EQ(entrada(enlaces[0], u"bBorrar"_s), u"Boolean:False"_s);
    EXPECT_EQ(entrada(enlaces[0], u"vObs"_s), u"Null"_s) << "an empty column is sent as stored";
    ASSERT_TRUE(enlaces[1].startsWith(u"PA_ASIGNA_ENVIO_REC_DESTINO;"));
    // The pickup already had destinations 1 and 2 on the server, so the new one becomes 3 and the
    // link uses that number instead of the negative one.
    EXPECT_EQ(entrada(enlaces[1], u"iIdRecDestino"_s), u"Integer:3"_s) << "the pickup's next identifier";
    EXPECT_EQ(entrada(enlaces[1], u"bAddEstRecGenEnv"_s), u"Boolean:False"_s);

    const QString codigo = f.envios22().value(0);
    EXPECT_EQ(f.valorServidor(u"REC_DESTINOS"_s, u"V_COD_REC;I_ID"_s, {recogidaDemo, 3}, u"V_COD_ENV"_s).toString(), codigo);
    EXPECT_EQ(f.valorServidor(u"REC_DESTINOS"_s, u"V_COD_REC;I_ID"_s, {recogidaDemo, 3}, u"V_NOM"_s).toString(), u"Ferretería Nueva"_s);
    MemTable& copia = fcdmMantenimientos->tbRecDestinos;
    ASSERT_TRUE(copia.locate(u"V_COD_REC;I_ID"_s, {recogidaDemo, 3})) << "the pickup form shows the new destination";
    EXPECT_EQ(copia.value(u"V_NOM"_s).toString(), u"Ferretería Nueva"_s);
    EXPECT_EQ(copia.value(u"V_COD_ENV"_s).toString(), codigo);
    // The new row was saved and left the table. The cursor returns to destination 1, which was
    // passed over when the new one was added and is now the last.
    EXPECT_TRUE(f.form->Serie().EsUltimoDestino()) << "the demo's destination is left";
    EXPECT_EQ(d.value(u"I_ID"_s).toInt(), 1);
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
}

TEST(SerieDestinos, TheTimeBandAndTheAgreedTimesTravelAsThePickupTakesThem)
{
    EnvioRecogida f(TModoApertura::moaRecDestinos);
    ASSERT_TRUE(f.activo);
    MemTable& d = destinos();
    // Only M and T are sent as they are. An empty column, an unknown letter and a blank all become
    // one space, so the procedure receives a text and not a null.
    const struct {
        const char* franja; // null for an empty column
        const char* enviada;
    } franjas[] = {{"M", "M"}, {"T", "T"}, {nullptr, " "}, {"X", " "}, {" ", " "}};
    for (const auto& c : franjas) {
        SCOPED_TRACE(c.enviada);
        d.edit();
        d.setValue(u"V_FRANJA_HORARIA"_s, c.franja ? core::Variant(QString::fromLatin1(c.franja)) : core::Variant::null());
        // The value is asked for directly, as the series would supply it for an input of that
        // name, so nothing is saved or sent in this test.
        EXPECT_EQ(f.form->Serie().ValorFormulario(u"FranjaHoraria", {}).toString(), QString::fromLatin1(c.enviada));
    }
    // No time and midnight both give null. One minute past midnight is the smallest time that
    // counts, 2 + 1/1440, and 09:30 gives 2 + 570/1440.
    const struct {
        std::optional<std::pair<int, int>> hora;
        std::optional<double> enviada;
    } horas[] = {{std::nullopt, std::nullopt}, {std::pair{0, 0}, std::nullopt}, {std::pair{0, 1}, 2 + 1 / 1440.0}, {std::pair{9, 30}, 2 + 570 / 1440.0}};
    for (const auto& c : horas) {
        SCOPED_TRACE(c.hora ? c.hora->first * 100 + c.hora->second : -1);
        // The row is still in edit from the loop above, which is what lets these values be set
        // without calling edit again.
        d.setValue(u"SD_HORA_ENV_INI"_s, c.hora ? core::Variant(*core::DateTime::fromParts(1899, 12, 30, c.hora->first, c.hora->second))
                                               : core::Variant::null());
        const core::Variant v = f.form->Serie().ValorFormulario(u"HoraConcIni", {});
        if (!c.enviada)
            EXPECT_TRUE(v.isNull());
        else
            EXPECT_DOUBLE_EQ(v.toDouble(), *c.enviada);
    }
}

TEST(SerieDestinos, ARefusedLinkIsSaidTheShipmentStaysSavedAndTheSeriesGoesOn)
{
    MessageBoxRecorder cajas;
    EnvioRecogida f(TModoApertura::moaRecDestinos);
    ASSERT_TRUE(f.activo);
    // The form is given a code that matches no pickup on the server. The shipment can still be
    // saved, but its link comes back with error 2.
    f.form->setCodRecogida(u"R999999999"_s);
    ASSERT_TRUE(f.pulsa(u"tbtnGrabarEnvio"_s));
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes().first().title, u"Error"_s);
    EXPECT_EQ(cajas.boxes().first().text, u"El envío se ha grabado, pero no se ha podido asociar a la recogida (error 2)"_s);
    EXPECT_TRUE(f.form->Serie().PrincipalGenerado());
    EXPECT_TRUE(f.form->DestinosMultiples());
    // The local pickup row gets its shipment code only after a link succeeds, so it must stay
    // empty here.
    EXPECT_TRUE(fcdmMantenimientos->tbRecogidas.value(u"V_COD_ENV"_s).isEmpty()) << "no link is shown";
    const QString codigo = f.envios22().value(0);
    EXPECT_TRUE(f.valorServidor(u"ENVIOS"_s, u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN"_s, {codigo.left(6), codigo.mid(6, 6), codigo.mid(12)},
                                u"V_COD_REC_ASOC"_s)
                    .isEmpty())
        << "the shipment is stored, unlinked";

    cajas.clear();
    // The second save goes through a destination, whose link is a different procedure; hence the
    // other message for the same error number.
    ASSERT_TRUE(f.pulsa(u"tbtnGrabarEnvio"_s));
    ASSERT_EQ(cajas.texts().size(), 1);
    EXPECT_EQ(cajas.texts().first(), u"El envío se ha grabado, pero no se ha podido asociar al destino de la recogida (error 2)"_s);
    // The count falls from 2 to 1 in spite of the refused link. If the row stayed, another save
    // would make a second shipment for the same destination.
    EXPECT_EQ(destinos().recordCount(), 1) << "the destination's shipment exists";
}

TEST(SerieDestinos, TheKilometresReminderShowsOnceForEachShipment)
{
    MessageBoxRecorder cajas;
    EnvioRecogida f(TModoApertura::moaRecDestinos, {destinosDemo().first()});
    ASSERT_TRUE(f.activo);
    // Starts the series again with the reminder switched on; the mode used to open the form is
    // unchanged.
    f.form->Serie().Inicia(true);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(f.pulsa(u"tbtnGrabarEnvio"_s));
        // QStringList(i, text) is a list of i equal texts, so there must be one box after the
        // first save and two after the second: one more for each shipment and no other message.
        EXPECT_EQ(cajas.texts(), QStringList(i, u"Recuerde generar el cargo de kilómetros correspondiente a este envío"_s));
    }
}

TEST(SerieDestinos, TheNavigationPostsMovesAndCountsAndAHiddenButtonDoesNothing)
{
    MessageBoxRecorder cajas;
    EnvioRecogida f(TModoApertura::moaRecDestinos);
    ASSERT_TRUE(f.activo);
    // The first destination being edited.
    MemTable& d = destinos();
    // The row is left in edit with an unposted name, so the moves below must post it themselves or
    // the change would be lost.
    d.edit();
    f.form->PestanaEnvio().MuestraDestinosMultiples(true);
    d.setValue(u"V_NOM"_s, u"Talleres Norte S.L."_s);
    // The main destination shown leaves the rows' cursor where it was.
    const struct {
        const char* boton;
        int id;
        const char* contador;
    } pasos[] = {{"bSiguienteDestino", 2, "3/3"}, {"bPrimeroDestino", 2, "1/3"}, {"bUltimoDestino", 2, "3/3"},
                 {"bAnteriorDestino", 1, "2/3"}};
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.boton);
        ASSERT_TRUE(f.pulsa(QString::fromLatin1(p.boton)));
        EXPECT_EQ(d.value(u"I_ID"_s).toInt(), p.id);
        EXPECT_EQ(contador(f), QString::fromLatin1(p.contador));
    }
    EXPECT_EQ(d.value(u"V_NOM"_s).toString(), u"Talleres Norte S.L."_s) << "the edit was posted";
    // The last press left the cursor on row 1. A disabled button makes pulsa return false, and the
    // row must still be 1 after it.
    f.control<QPushButton>(u"bUltimoDestino"_s)->setEnabled(false);
    EXPECT_FALSE(f.pulsa(u"bUltimoDestino"_s));
    EXPECT_EQ(d.value(u"I_ID"_s).toInt(), 1);
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
}

TEST(SerieDestinos, AnEditedShipmentOfTheSeriesKeepsItsRowAndIsStillLinkedAndItsDestinationRemoved)
{
    MessageBoxRecorder cajas;
    // The form opens on an existing shipment in edit mode, so the saves change that shipment and
    // do not create others.
    EnvioRecogida f(TModoApertura::moaRecDestinos, destinosDemo(), 1, TfEnvios::TModoDatos::modEdicion);
    ASSERT_TRUE(f.activo);
    ASSERT_EQ(f.campo(u"V_ALBARAN"_s), u"0000001001"_s);
    f.envios().setValue(u"V_OBS"_s, u"Editado"_s);
    ASSERT_TRUE(f.pulsa(u"tbtnGrabarEnvio"_s));
    // The first save links the shipment to the pickup and the second links it to destination 1.
    // Both calls carry the same 22-character code, and V_OBS keeps what was typed, whereas in a
    // series of new shipments the starting values come back after each save.
    ASSERT_TRUE(f.pulsa(u"tbtnGrabarEnvio"_s));
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(f.campo(u"V_ALBARAN"_s), u"0000001001"_s) << "no output written back, no template restored";
    EXPECT_EQ(f.campo(u"V_OBS"_s), u"Editado"_s);
    const QStringList enlaces = f.enlaces();
    ASSERT_EQ(enlaces.size(), 2);
    EXPECT_TRUE(enlaces[0].startsWith(u"PA_ASIGNA_ENVIO_RECOGIDA;vCodEnvio=String:0000010000010000001001;"));
    EXPECT_TRUE(enlaces[1].startsWith(u"PA_ASIGNA_ENVIO_REC_DESTINO;vCodEnvio=String:0000010000010000001001;"));
    EXPECT_EQ(destinos().recordCount(), 1);
    EXPECT_EQ(destinos().value(u"I_ID"_s).toInt(), 2);
}

TEST(SerieDestinos, TheNextDestinationTakesTypedCodesOnceThePreviousShipmentIsSaved)
{
    MessageBoxRecorder cajas;
    EnvioRecogida f(TModoApertura::moaRecDestinos);
    ASSERT_TRUE(f.activo);
    // Saving the pickup's own shipment brings destination 1 onto the screen. That row must already
    // accept edits, since typing a code looks it up and writes the result into the row.
    ASSERT_TRUE(f.pulsa(u"tbtnGrabarEnvio"_s));
    ASSERT_TRUE(f.form->DestinosMultiples());
    cajas.clear();
    // The first destination shows after the move that posted the last one: its lookups write it.
    f.teclea(u"bebdCodTipoServDestinos"_s, u"INT"_s);
    EXPECT_EQ(destinos().value(u"V_COD_TIPO_SERV"_s).toString(), u"INT"_s);
    // And so does the next one, reached by the navigation.
    ASSERT_TRUE(f.pulsa(u"bSiguienteDestino"_s));
    EXPECT_EQ(destinos().value(u"I_ID"_s).toInt(), 2);
    f.teclea(u"bebdCodTipoServDestinos"_s, u"INT"_s);
    EXPECT_EQ(destinos().value(u"V_COD_TIPO_SERV"_s).toString(), u"INT"_s);
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
}

TEST(SerieDestinos, EachShipmentOfTheSeriesTakesTheDocumentsOfItsDestination)
{
    MessageBoxRecorder cajas;
    EnvioRecogida f(TModoApertura::moaRecDestinos);
    ASSERT_TRUE(f.activo);
    DocumentosAdjuntos documentos(*f.form, *f.s.server);
    // The second argument is the file's size in bytes and the last is the destination it belongs
    // to, 0 being the main one. The sizes 3, 4 and 5 differ so that a file stored under the wrong
    // document is noticed.
    const QStringList guids{documentos.adjunta(u"propio.pdf"_s, 3, {}, 0), documentos.adjunta(u"uno.pdf"_s, 4, {}, 1),
                            documentos.adjunta(u"dos.pdf"_s, 5, {}, 2)};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(f.pulsa(u"tbtnGrabarEnvio"_s)) << i;
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();

    // Each shipment's documents as the server holds them, and their files.
    const QStringList codigos = f.envios22();
    ASSERT_EQ(codigos.size(), 3);
    const std::unique_ptr<MemTable> guardados = f.filas(u"ENV_DOC"_s);
    QStringList filas;
    for (guardados->first(); !guardados->eof(); guardados->next())
        filas.append(QStringList{guardados->value(u"V_COD_AGE_CARGO"_s).toString() + guardados->value(u"V_COD_AGE_ORI"_s).toString()
                                     + guardados->value(u"V_ALBARAN"_s).toString(),
                                 guardados->value(u"I_ID_ENV_DES"_s).toString(), guardados->value(u"V_NOM_FIC"_s).toString()}
                         .join(u';'));
    // Both lists are sorted before they are compared, so the test does not depend on the order in
    // which the server keeps its rows.
    filas.sort();
    // Each shipment must hold one document only, its own. A document saved with every shipment
    // would add rows here and fail the comparison.
    QStringList esperadas{codigos[0] + u";0;propio.pdf"_s, codigos[1] + u";1;uno.pdf"_s, codigos[2] + u";2;dos.pdf"_s};
    esperadas.sort();
    EXPECT_EQ(filas, esperadas);
    const QString nombresFicheros[] = {u"propio.pdf"_s, u"uno.pdf"_s, u"dos.pdf"_s};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(QFileInfo(documentos.guardado(guids[i])).size(), 3 + i) << i;
        // Besides the size, the hash of the stored file must equal that of the local one, which
        // shows that the contents arrived whole.
        EXPECT_EQ(sha256sum(documentos.guardado(guids[i])), sha256sum(documentos.local(guids[i], nombresFicheros[i]))) << i;
    }
}

namespace {

// The demo's two destinations and a third one.
QList<dataset::FieldValues> tresDestinos()
{
    QList<dataset::FieldValues> filas = destinosDemo();
    // The third row has the service type "OLD", which is not active, so its description can be
    // tested as well as its place in the count.
    filas.append({{u"I_ID"_s, 3}, {u"V_NOM"_s, u"Ferretería Sol"_s}, {u"V_CP"_s, u"28003"_s}, {u"I_PAQ"_s, 1}, {u"I_BUL"_s, 1},
                  {u"V_COD_TIPO_SERV"_s, u"OLD"_s}});
    return filas;
}

// The documents the grid shows, by file name.
QString documentosMostrados()
{
    MemTable& doc = fcdmMantenimientos->tbEnvDoc;
    QStringList nombres;
    // Rows are read by index and the cursor is not moved, so asking for the names does not change
    // which document is current in the form.
    for (int i = 0; i < doc.recordCount(); ++i)
        nombres.append(doc.valueAt(i, doc.fieldIndex(u"V_NOM_FIC"_s)).toString());
    return nombres.join(u',');
}

} // namespace

TEST(SerieDestinos, TheCounterNumbersTheMainDestinationOneAndEachRowByItsCreationAlsoAfterADelete)
{
    MessageBoxRecorder cajas;
    EnvioRecogida f(TModoApertura::moaInfRecDestinos, tresDestinos());
    ASSERT_TRUE(f.activo);
    DocumentosAdjuntos documentos(*f.form, *f.s.server);
    for (int destino = 0; destino <= 3; ++destino)
        documentos.adjunta(u"doc"_s + QString::number(destino) + u".pdf"_s, 1, {}, destino);
    // As the preparation leaves it: the first row in edit, the main destination shown.
    destinos().edit();
    // The main destination shown is the starting point of the walk below: four destinations in
    // all, of which three are rows.
    f.form->PestanaEnvio().MuestraDestinosMultiples(false);
    EXPECT_EQ(f.form->Serie().NumDestinos(), 4);
    EXPECT_EQ(contador(f), u"1/4"_s);
    EXPECT_EQ(documentosMostrados(), u"doc0.pdf"_s);

    // The walk covers both ends on purpose: next at 4/4 and previous at 1/4 are accepted but
    // change nothing. Going previous from 2/4 reaches the main destination, which is a change of
    // panel and not of row.
    const struct {
        const char* boton;
        const char* contador;
        int destino; // the I_ID shown, 0 the main destination
    } pasos[] = {
        {"bSiguienteDestino", "2/4", 1}, {"bSiguienteDestino", "3/4", 2}, {"bSiguienteDestino", "4/4", 3},
        {"bSiguienteDestino", "4/4", 3}, {"bAnteriorDestino", "3/4", 2},  {"bAnteriorDestino", "2/4", 1},
        {"bAnteriorDestino", "1/4", 0},  {"bAnteriorDestino", "1/4", 0},  {"bUltimoDestino", "4/4", 3},
        {"bPrimeroDestino", "1/4", 0},   {"bAnteriorDestino", "1/4", 0},  {"bSiguienteDestino", "2/4", 1},
        {"bSiguienteDestino", "3/4", 2},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(std::string(p.boton) + " " + p.contador);
        ASSERT_TRUE(f.pulsa(QString::fromLatin1(p.boton)));
        EXPECT_EQ(contador(f), QString::fromLatin1(p.contador));
        EXPECT_EQ(f.form->DestinosMultiples(), p.destino != 0);
        if (p.destino != 0) {
            EXPECT_EQ(destinos().value(u"I_ID"_s).toInt(), p.destino);
            EXPECT_EQ(destinos().state(), MemTable::State::Edit) << "the row shown is editable";
        }
        EXPECT_EQ(documentosMostrados(), u"doc"_s + QString::number(p.destino) + u".pdf"_s) << "the documents follow the destination";
    }

    // The row numbered 3 leaves: the others keep their numbers against the same total.
    destinos().cancel();
    destinos().deleteRecord();
    // From 2/4 the next step shows 4/4, and the way back goes from 4/4 to 2/4: number 3 belonged
    // to the deleted row and is not given to another, and the total does not shrink.
    const struct {
        const char* boton;
        const char* contador;
        int destino;
    } trasBorrar[] = {{"bPrimeroDestino", "1/4", 0}, {"bSiguienteDestino", "2/4", 1}, {"bSiguienteDestino", "4/4", 3},
                      {"bAnteriorDestino", "2/4", 1}};
    for (const auto& p : trasBorrar) {
        SCOPED_TRACE(std::string(p.boton) + " " + p.contador);
        ASSERT_TRUE(f.pulsa(QString::fromLatin1(p.boton)));
        EXPECT_EQ(contador(f), QString::fromLatin1(p.contador));
        if (p.destino != 0) {
            EXPECT_EQ(destinos().value(u"I_ID"_s).toInt(), p.destino);
        }
    }
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
}

TEST(SerieDestinos, ANewDestinationIsTheLastNumberWhileInsertedAndKeepsIt)
{
    MessageBoxRecorder cajas;
    EnvioRecogida f(TModoApertura::moaRecDestinos);
    ASSERT_TRUE(f.activo);
    EXPECT_EQ(contador(f), u"1/3"_s);
    ASSERT_TRUE(f.pulsa(u"bNuevoDestino"_s));
    EXPECT_EQ(destinos().state(), MemTable::State::Insert);
    EXPECT_TRUE(f.form->DestinosMultiples());
    // The row is not posted yet but already counts, so the total goes from 3 to 4 and the new row
    // takes the last number.
    EXPECT_EQ(contador(f), u"4/4"_s);
    destinos().setValue(u"V_NOM"_s, u"Ferretería Nueva"_s);
    // Leaving the row posts it. The previous destination is the demo's second one, number 3 of 4,
    // and the new row must still be found at the end afterwards.
    ASSERT_TRUE(f.pulsa(u"bAnteriorDestino"_s)) << "posts the new row";
    EXPECT_EQ(contador(f), u"3/4"_s);
    ASSERT_TRUE(f.pulsa(u"bUltimoDestino"_s));
    EXPECT_EQ(destinos().value(u"V_NOM"_s).toString(), u"Ferretería Nueva"_s);
    EXPECT_EQ(contador(f), u"4/4"_s);
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
}

TEST(SerieDestinos, TheDescriptionsAreThoseOfTheDestinationShownAndAnInactiveServiceTypeHasNone)
{
    MessageBoxRecorder cajas;
    EnvioRecogida f(TModoApertura::moaInfRecDestinos, tresDestinos());
    ASSERT_TRUE(f.activo);
    const auto descripcion = [&f](const char* nombre) { return f.texto(QString::fromLatin1(nombre)); };
    ASSERT_TRUE(f.pulsa(u"bSiguienteDestino"_s));
    EXPECT_EQ(descripcion("edCodTipoServDestinos"), u"Entrega en 24 horas"_s);
    // The description from the destination before must be cleared and not left standing beside a
    // code that has none; the step back then has to fill it again.
    ASSERT_TRUE(f.pulsa(u"bUltimoDestino"_s));
    EXPECT_EQ(descripcion("edCodTipoServDestinos"), QString()) << "OLD is not active";
    ASSERT_TRUE(f.pulsa(u"bAnteriorDestino"_s));
    EXPECT_EQ(descripcion("edCodTipoServDestinos"), u"Entrega en 24 horas"_s);

    // The second set's editors are bound to the destination rows, each to its field.
    const QStringList nombres{
        u"bebdNomDesDestinos"_s,    u"cdbeTlfDesDestinos"_s,      u"bebdCPDesDestinos"_s,     u"bebdPobDesDestinos"_s,  u"bebdDirDesDestinos"_s,
        u"cdbeTipoViaDesDestinos"_s, u"cdbeNumDesDestinos"_s,     u"cdbePisoDesDestinos"_s,   u"bebdCodAgeDesDestinos"_s, u"bebdCodPaisDestinos"_s,
        u"mdbObsDestinos"_s,        u"bebdCodTipoServDestinos"_s, u"cdbeRefDestinos"_s,       u"cdbePaqDestinos"_s,     u"cedbPesoOriDestinos"_s,
        u"cedbReembolsoDestinos"_s, u"chbdbAcuseDestinos"_s,      u"chbdbRetornoDestinos"_s,  u"chbdbSabadoDestinos"_s, u"cdbeCampo1Destinos"_s,
        u"cdbeCampo2Destinos"_s,    u"cdbeCampo3Destinos"_s,      u"mdbCampo4Destinos"_s,     u"bebdCodSalRutaDestinos"_s,
        u"icbdbFranjaHorariaDestinos"_s};
    EXPECT_EQ(nombres.size(), 25);
    for (const QString& n : nombres) {
        SCOPED_TRACE(n.toStdString());
        // The widget is found by its object name and then cast to its Editor side. The cast gives
        // null both when no widget has that name and when it is not an editor, so one check covers
        // the two.
        auto* editor = dynamic_cast<widgets::Editor*>(f.form->findChild<QWidget*>(n));
        ASSERT_TRUE(editor);
        ASSERT_TRUE(editor->isBound());
        EXPECT_EQ(editor->dataLink()->table(), &destinos());
    }
    // Types into one of the editors to show that the binding also writes: the text must reach
    // V_NUM of the current row.
    f.teclea(u"cdbeNumDesDestinos"_s, u"3º"_s);
    EXPECT_EQ(destinos().value(u"V_NUM"_s).toString(), u"3º"_s);
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
}

namespace {

// The series alone on the shipment page and its field rules over local tables, in a pickup
// destinations mode with two extra destinations: the display steps asked are noted.
struct SerieDestinosSola : CamposEnvioSolos {
    SerieDestinosSola()
    {
        envio.setModoApertura(TModoApertura::moaRecDestinos);
        // The identifiers 11 and 12 differ from the rows' positions on purpose: the counter has to
        // show 2/3 and 3/3 for them, so it cannot be using I_ID as the number.
        DataModules::openLocal(destinos(), {{{u"I_ID"_s, 11}, {u"V_NOM"_s, u"Uno"_s}}, {{u"I_ID"_s, 12}, {u"V_NOM"_s, u"Dos"_s}}});
        PresentacionEnvio presentacion;
        // Only this display step is supplied; it notes each request in pasos, so a test can tell
        // how many times a move asks for it.
        presentacion.calculaKmsDestino = [this] { pasos.append(u"kms"_s); };
        // The series works on the fixture's page and fields and takes the rest as functions. Here
        // they give a fixed pickup code and plain answers, so neither a form nor a pickup has to
        // exist.
        serie = std::make_unique<SerieDestinos>(contexto, std::move(presentacion),
                                                SerieDestinos::Controles{*pagina, pagina->Documentacion(), campos},
                                                SerieDestinos::Contexto{[] { return u"REC1"_s; }, [] { return false; },
                                                                        [] { return QString(); }, [](const QString&) {}});
        serie->Conecta();
        // False starts the series without the kilometres reminder.
        serie->Inicia(false);
    }
    QString contador() const { return pagina->findChild<QLabel*>(u"lbEnvDestinos"_s)->text(); }

    QStringList pasos;
    // Declared last so that it is destroyed first, while the page, the fields and the list it uses
    // still exist.
    std::unique_ptr<SerieDestinos> serie;
};

} // namespace

TEST(SerieDestinos, AloneItCountsAndMovesAmongTheDestinationsAndANewOneStartsEmpty)
{
    SerieDestinosSola f;
    EXPECT_EQ(f.serie->NumDestinos(), 3);
    EXPECT_FALSE(f.serie->EsUltimoDestino());
    for (const char* b : {"bPrimeroDestino", "bAnteriorDestino", "bSiguienteDestino", "bUltimoDestino", "bNuevoDestino"})
        EXPECT_FALSE(f.pagina->findChild<QPushButton*>(QString::fromLatin1(b))->isHidden()) << b;
    EXPECT_EQ(f.contador(), u"1/3"_s);
    // The name is that of the table's current row, which is not always the destination shown: when
    // the main one comes up after "Uno" or "Dos" the cursor stays there, and only multiples and
    // the 1/3 tell the difference.
    const struct {
        const char* boton;
        bool multiples;
        const char* nombre;
        const char* contador;
    } pasos[] = {{"bSiguienteDestino", true, "Uno", "2/3"}, {"bSiguienteDestino", true, "Dos", "3/3"},
                 {"bAnteriorDestino", true, "Uno", "2/3"}, {"bAnteriorDestino", false, "Uno", "1/3"},
                 {"bUltimoDestino", true, "Dos", "3/3"}, {"bPrimeroDestino", false, "Dos", "1/3"}};
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.boton);
        f.pasos.clear();
        ASSERT_TRUE(f.comandos.pulsa(QString::fromLatin1(p.boton)));
        EXPECT_EQ(f.envio.DestinosMultiples(), p.multiples);
        EXPECT_EQ(f.destinos().value(u"V_NOM"_s).toString(), QString::fromLatin1(p.nombre));
        EXPECT_EQ(f.contador(), QString::fromLatin1(p.contador));
        // The list is emptied before each press, so this demands exactly one request per move,
        // also when the move ends on the main destination.
        EXPECT_EQ(f.pasos, QStringList{u"kms"_s});
    }
    const envios::PaginaEnvio& e = *f.pagina;
    const QList<QLineEdit*> descripciones{e.CampoPais(true).descripcion(), e.CampoAgenciaDestino(true).descripcion(),
                                          e.BloqueDestino(true).codPoblacion, e.CampoTipoServicio(true).descripcion(),
                                          e.CampoSalidaRuta(true).descripcion()};
    // A text is put in each description by hand, so finding them empty after the press proves that
    // starting a new destination clears them and that they were not merely empty from before.
    for (QLineEdit* d : descripciones)
        d->setText(u"Anterior"_s);
    ASSERT_TRUE(f.comandos.pulsa(u"bNuevoDestino"_s));
    EXPECT_EQ(f.destinos().state(), MemTable::State::Insert);
    // The total includes the row still being inserted: two posted rows, this one and the main
    // destination.
    EXPECT_EQ(f.serie->NumDestinos(), 4);
    EXPECT_EQ(f.contador(), u"4/4"_s) << "a row being appended is the last";
    for (QLineEdit* d : descripciones)
        EXPECT_TRUE(d->text().isEmpty()) << d->objectName().toStdString();
}
