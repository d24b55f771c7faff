/*
 * Drives the window that reads parcel labels at a reading point and keeps count of the parcels of
 * the current shipment. A label passed to `Lectura::lee` either updates the counters and the
 * destination labels or opens an error window, empties the destination and leaves the counters
 * alone. The counters belong to a sequence of readings, so the rows of the first test depend on
 * their order. The second test opens a new window for each login and checks which reading points
 * it may use and whether it may read labels.
 */
#include "shipments/windows/TfEnvTrazLeerBultos.h"

#include "framework/forms/CampoCodigo.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "tests/shipments/VentanasLectura.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using shipmentstest::Login;

namespace {

using Lectura = shipmentstest::VentanaLectura<TfEnvTrazLeerBultos>;

// A shipment of the "PK" labels: charge branch 000000, a delivery note beginning with 7.
const QString envioPK = u"row\tENVIOS\tV_COD_AGE_CARGO=000000\tV_COD_AGE_ORI=000000\tV_ALBARAN=7123456789\tV_COD_AGE_DES=000001"
                        "\tI_BUL=1\tV_COD_RUTA_DIS=RN\tV_DES_RUTA_DIS=Norte\n"
                        "row\tCONS_PUNTO_LECT\tV_COD=PLC\tV_DES=Punto del cliente\tV_COD_AGE=000001\tB_ACTIVO=1\tV_COD_CLI=CLI1\tV_TIPO=O\tB_SOLO_ADMIN=0\n"
                        "row\tCONS_PUNTO_LECT\tV_COD=PLA\tV_DES=Solo administración\tV_COD_AGE=000001\tB_ACTIVO=1\tB_SOLO_ADMIN=1\tV_TIPO=O\n"_s;

// Builds the 24-character label of one parcel: charge branch 000001, delivery note 0000000001, the
// three-digit parcel number and a fixed tail. `etiqueta("002")` gives 000001000000000100228001.
// The argument must have three digits, or the characters after it shift.
QString etiqueta(const char* bulto)
{
    return u"0000010000000001"_s + QString::fromLatin1(bulto) + u"28001"_s;
}

// The three counters in the order parcels of the shipment, parcels read, parcels left. The last
// two add up to the first, as in 3, 1, 2 after one of three parcels.
QStringList contadores(const TfEnvTrazLeerBultos& f)
{
    return {f.lbTB->text(), f.lbL->text(), f.lbR->text()};
}

// Destination branch, route and zone as shown. All three are empty after a failed reading, which
// is how the operator sees that the label gave no destination.
QStringList destino(const TfEnvTrazLeerBultos& f)
{
    return {f.lbAgeDestino->text(), f.lbRutaDist->text(), f.lbZona->text()};
}

} // namespace

TEST(TfEnvTrazLeerBultosTest, EachParcelOfAShipmentCountsAndAFailedReadingLeavesTheCountersAsTheyWere)
{
    Lectura l(u"bbtnLeerBultos"_s, Login::Staff, u"LE"_s, envioPK);
    ASSERT_TRUE(l.o.loggedIn);
    TfEnvTrazLeerBultos& f = *l.form;
    l.muestra();
    EXPECT_EQ(contadores(f), (QStringList{u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_TRUE(f.meEnvio->isEnabled());
    EXPECT_EQ(f.AyudaTeclado(f.beCodPuntoLect), u"[F3] Buscar pto. de lectura , [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    EXPECT_EQ(f.AyudaTeclado(f.meEnvio), u"[Intro] Leer bulto, [Esc] Cerrar"_s);
    // A valid reading point has to be in place before the first label. The last part of this test
    // puts PL0 there instead, and the same kind of label is then refused.
    f.beCodPuntoLect->setText(u"PL1"_s);

    // The rows form one sequence. Two parcels bring the counters to 3, 2, 1, the 14-character
    // label fails without touching them, and parcel 003 completes the shipment with 3, 3, 0. The
    // "PK" label then yields note 7123456789, a different shipment with one parcel, so the count
    // starts again at 1, 1, 0.
    const struct {
        QString codigo;
        QStringList cuentas;
        QStringList destino;
        QList<QByteArray> sonido;
        int errores;
    } lecturas[] = {
        {etiqueta("001"), {u"3"_s, u"1"_s, u"2"_s}, {u"Central"_s, u"RD1 Centro"_s, u"Z1"_s}, {"RIFF-ok"}, 0},
        {etiqueta("002"), {u"3"_s, u"2"_s, u"1"_s}, {u"Central"_s, u"RD1 Centro"_s, u"Z1"_s}, {"RIFF-ok"}, 0},
        {u"00000100000000"_s, {u"3"_s, u"2"_s, u"1"_s}, {QString(), QString(), QString()}, {"RIFF-error"}, 1},
        {etiqueta("003"), {u"3"_s, u"3"_s, u"0"_s}, {u"Central"_s, u"RD1 Centro"_s, u"Z1"_s}, {"RIFF-ok"}, 0},
        // "PK" + 20 characters + "U": delivery note "7" and characters 7 to 15, charge branch 000000.
        {u"PKABCD1234567894567890U"_s, {u"1"_s, u"1"_s, u"0"_s}, {u"Central"_s, u"RN Norte"_s, QString()}, {"RIFF-ok"}, 0},
    };
    for (const auto& c : lecturas) {
        SCOPED_TRACE(c.codigo.toStdString());
        // Sounds and error windows are judged for each label, whereas the counters are
        // deliberately carried over from the row before.
        l.o.played.clear();
        l.errores.vistas.clear();
        Lectura::lee(*f.meEnvio, c.codigo);
        EXPECT_EQ(contadores(f), c.cuentas);
        EXPECT_EQ(destino(f), c.destino);
        EXPECT_EQ(l.o.played, c.sonido);
        EXPECT_EQ(l.errores.vistas.size(), c.errores) << (l.errores.vistas.isEmpty() ? std::string() : l.errores.vistas[0].texto.toStdString() + " " + std::to_string(l.errores.vistas[0].error));
        EXPECT_TRUE(f.meEnvio->text().isEmpty()) << "the next label is scanned at once";
    }
    // The last call logged must be the route lookup of the "PK" label. It shows the note and
    // charge branch taken out of the label, not the raw text that was scanned.
    const QStringList llamadas = l.o.procedureCalls();
    EXPECT_TRUE(llamadas.last().startsWith(u"PA_CONSULTA_RUTA_DESTINO;vCodAgeCargo=String:000000;vAlbaran=String:7123456789"_s))
        << llamadas.last().toStdString();

    // A refused reading point: the error window of the reading, the labels empty.
    f.beCodPuntoLect->setText(u"PL0"_s);
    // Label 001 is valid, so only the reading point can cause the one error expected here. The
    // counters stay at 1, 1, 0 from the "PK" shipment, since a refused label does not switch to
    // its own shipment.
    l.errores.vistas.clear();
    Lectura::lee(*f.meEnvio, etiqueta("001"));
    ASSERT_EQ(l.errores.vistas.size(), 1);
    EXPECT_EQ(l.errores.vistas[0].operacion, TOperacionEnvError::Traza);
    EXPECT_EQ(l.errores.vistas[0].nomMenu, u"bbtnLeerBultos"_s);
    EXPECT_EQ(destino(f), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(contadores(f), (QStringList{u"1"_s, u"1"_s, u"0"_s}));

    // Without checking the shipment there are no messages either.
    f.chbExistenciaEnvio->click();
    // Unticking the existence check both clears and locks the message box. Ticking it again
    // unlocks the box, and nothing is asserted about whether its tick comes back.
    EXPECT_FALSE(f.chbMensaje->isChecked());
    EXPECT_FALSE(f.chbMensaje->isEnabled());
    f.chbExistenciaEnvio->click();
    EXPECT_TRUE(f.chbMensaje->isEnabled());
}

TEST(TfEnvTrazLeerBultosTest, EachLoginSeesItsOwnReadingPointsAndTheLabelNeedsTheWriteRight)
{
    // Each row ties a login to the filter it must produce and to the points that pass it. User
    // type 3 has no condition on B_SOLO_ADMIN and therefore also finds PLA. The customer's filter
    // asks for its own code, CLI1, which leaves only PLC.
    const struct {
        Login login;
        const char* tipoUsuario;
        const char* derecho;
        const char* filtro;
        bool existencia;
        QStringList puntos; // those a lookup finds
    } casos[] = {
        {Login::Staff, "1", "LE",
         "V_COD_AGE = '000001' and B_ACTIVO = True and (V_COD_CLI is null or V_COD_CLI = '') and B_SOLO_ADMIN = False and V_TIPO <> 'A' "
         "and V_TIPO <> 'C'",
         true, {u"PL1"_s}},
        {Login::Staff, "3", "SL",
         "V_COD_AGE = '000001' and B_ACTIVO = True and (V_COD_CLI is null or V_COD_CLI = '') and V_TIPO <> 'A' and V_TIPO <> 'C'", true,
         {u"PL1"_s, u"PLA"_s}},
        {Login::Customer, "4", "LE",
         "V_COD_AGE = '000001' and B_ACTIVO = True and V_COD_CLI = 'CLI1' and B_SOLO_ADMIN = False and V_TIPO <> 'A' and V_TIPO <> 'C'",
         false, {u"PLC"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filtro);
        Lectura l(u"bbtnLeerBultos"_s, c.login, QString::fromLatin1(c.derecho), envioPK);
        ASSERT_TRUE(l.o.loggedIn);
        // The user type is overwritten after the login and before the window is shown, so the
        // filter and the visible controls are worked out from the value of the row.
        SesionActiva.TipoUsuario = QString::fromLatin1(c.tipoUsuario);
        TfEnvTrazLeerBultos& f = *l.form;
        l.muestra();
        EXPECT_EQ(TfEnvTrazLeerBultos::FiltroPuntosLectura(), QString::fromLatin1(c.filtro));
        EXPECT_EQ(f.chbExistenciaEnvio->isVisible(), c.existencia);
        // The row with right SL can still look up reading points, but its label field is disabled.
        // Only LE allows reading.
        EXPECT_EQ(f.meEnvio->isEnabled(), QLatin1String(c.derecho) == u"LE");
        for (const QString& punto : {u"PL1"_s, u"PLC"_s, u"PLA"_s, u"PL0"_s}) {
            // Empties the stored content before each code, so that the point accepted in the
            // previous round cannot influence this lookup.
            f.setStrContenido(QString());
            f.beCodPuntoLect->setText(punto);
            // Setting the text does not move the focus, so the lookup's exit step is called
            // directly. It empties the field when the code is not among the points the login may
            // use, and the next check reads that. PL0 is found by none of the logins.
            f.PuntoLectura().Exit();
            EXPECT_EQ(!f.beCodPuntoLect->text().isEmpty(), c.puntos.contains(punto)) << punto.toStdString();
        }
    }
}
