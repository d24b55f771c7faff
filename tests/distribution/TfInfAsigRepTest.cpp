// The courier assignment offscreen against the stand-in on the demo: labels typed as a scanner
// does (text, then Enter), the sounds played, the error windows and boxes shown, what the server
// received and what the lists show afterwards.

#include "distribution/assignment/TfInfAsigRep.h"

#include "distribution/assignment/ModeloInfAsigRep.h"
#include "distribution/assignment/PaginaAsignacionRep.h"
#include "distribution/assignment/PaginaEstadoRep.h"
#include "distribution/assignment/PaginaFiltroAsigRep.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/assignment/TfAsigRepManual.h"
#include "shipments/routines/TfEnvTrazBulSinLec.h"
#include "base/appGlobales.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"
#include "platform/os/TReproduccionSonidoWav.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/EnvErrorRecorder.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Beside the demo's day at the counter (0000000911 of three parcels in transit, 0000000912
// assigned, 0000000913 received at the distribution centre, 0000000914 blocked): a delivered one
// (0000000931), one of a customer that takes no partial deliveries (0000000932, two parcels) and
// one of 120 parcels (0000000933).
const char* const kFilasAsigRep =
    "row\tCLIENTES\tV_COD_AGE=000001\tV_COD=00031\tV_NOM=Sin entregas parciales\tB_PERMITE_ENTREGA_PARCIAL=0\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000931\tD_FECHA=today\tD_FEC_ENTR=today\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tI_BUL=1\tV_CP_DES=28001\tB_REC_DEL_DES=0\tB_MODIF_DEST=0\n"
    "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000931\tI_ID=1\tV_COD_TIPO_EST=ENT\tB_ULT=1\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000932\tD_FECHA=today\tD_FEC_ENTR=today\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tV_COD_CLI=00031\tI_BUL=2\tV_CP_DES=28002\tB_REC_DEL_DES=0\tB_MODIF_DEST=0\n"
    "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000932\tI_ID=1\tV_COD_TIPO_EST=TRA\tB_ULT=1\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000933\tD_FECHA=today\tD_FEC_ENTR=today\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tI_BUL=120\tV_CP_DES=28003\tB_REC_DEL_DES=0\tB_MODIF_DEST=0\n"
    "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000933\tI_ID=1\tV_COD_TIPO_EST=TRA\tB_ULT=1\n";

// A label is 24 digits: six of branch, ten of delivery note, three of parcel and five of postcode.
// ("0000000911", "001") gives 000001000000091100128001. Nothing is padded here, so the arguments
// must come in full width or the label gets the wrong length.
QString etiquetaAsigRep(const char* albaran, const char* bulto, const char* cp = "28001")
{
    return u"000001"_s + QString::fromLatin1(albaran) + QString::fromLatin1(bulto) + QString::fromLatin1(cp);
}

// The openings of the shipment form asked for while it lives.
class AbridorAsigRep : public AbridorEnvios {
public:
    // The object registers itself while it is constructed, so it has to exist before the action
    // that asks for an opening.
    AbridorAsigRep() : m_registro(core::registerOne<AbridorEnvios*>(this)) {}
    void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura, const QString& Pestana) override
    {
        // One text per opening, its parts joined by slashes, such as
        // 000001/000001/0000000913/tsEnvio. The opening mode is dropped, so a test cannot tell one
        // mode from another.
        aperturas.append(AgeCargo + u'/' + AgeOri + u'/' + Albaran + u'/' + Pestana);
    }
    QWidget* FormularioEnvios() const override { return nullptr; }
    QStringList aperturas;

private:
    // Declared after aperturas and so destroyed before it: the registration ends while the list
    // that AbreEnvio fills still exists.
    core::Registration m_registro;
};

// The window on the demo with the login's right on its menu entry, the sounds played noted.
struct VentanaAsigRep {
    // Sounds and rights are put in place before the form is created, and the form is shown last.
    // derecho becomes V_TIPO of the profile row; "LE" leaves the label field enabled and "SL" does
    // not, as the test of the rights shows.
    explicit VentanaAsigRep(const QString& derecho = u"LE"_s) : o(QString::fromUtf8(kFilasAsigRep), true)
    {
        // The two files hold different bytes, which is how a test tells from played which of the
        // sounds was sent.
        SesionActiva.FicheroSonidoOk = o.dir.write(u"res/Ok.wav"_s, QByteArray("RIFF-ok"));
        SesionActiva.FicheroSonidoError = o.dir.write(u"res/Error.wav"_s, QByteArray("RIFF-error"));
        SesionActiva.SonidosActivos = true;
        // The sink keeps a pointer to this struct, so a VentanaAsigRep must stay where it was
        // built and not be copied or moved.
        sonidos = core::registerOne(os::SoundSink{[this](const QByteArray& wav) { played.append(wav); }});
        dataset::MemTable& perfiles = o.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        // The row names the same menu entry that setNomMenu gives the form below; the two texts
        // have to be changed together.
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnInfAsigRep"_s}, {u"V_TIPO"_s, derecho}}}, true);
        form.reset(new TfInfAsigRep);
        form->setNomMenu(u"bbtnInfAsigRep"_s);
        form->setCaptionMenu(u"Asignación de repartidores"_s);
        form->Crea();
        form->show();
        // EXPECT and not ASSERT, since the fatal form returns from the function and GoogleTest
        // does not allow that in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    distribucion::PaginaAsignacionRep& pagina() const { return form->Asignacion(); }
    // F5 on the window.
    void aplica() { QTest::keyClick(form.get(), Qt::Key_F5); }
    // Leaves played with the sounds of this read alone. The error list and the server's call log
    // are not cleared, so they grow over the life of the window and a test with several reads sees
    // the sum.
    void lee(const QString& texto)
    {
        played.clear();
        pagina().meEnvio->setFocus();
        // The text goes in at once, without a key event per digit; Return is the one key the field
        // receives.
        pagina().meEnvio->setText(texto);
        QTest::keyClick(pagina().meEnvio, Qt::Key_Return);
    }
    // The delivery notes' last three digits of a list, in its order.
    static QStringList albaranes(dataset::MemTable& t)
    {
        // A closed or empty table gives an empty list, so a caller that must tell the two apart
        // has to ask isActive() itself.
        QStringList out;
        if (!t.isActive() || t.isEmpty())
            return out;
        // The walk moves the table's current row, so the row is marked and restored. Without that,
        // reading the list would spoil later checks on which row is current. Rows hidden by the
        // table's filter are not visited.
        const auto marca = t.bookmark();
        for (t.first(); !t.eof(); t.next())
            out << t.value(u"V_ALBARAN"_s).toString().right(3);
        t.gotoBookmark(marca);
        return out;
    }
    QStringList asignables() const { return albaranes(form->Modelo().Asignable()); }
    QStringList asignaciones() const
    {
        // Picks the assignment calls out of the whole log by the stored procedure's name at the
        // start of the detail. The result is in calling order and counts from the start of the
        // server, not from the last read.
        QStringList out;
        for (const auto& e : o.server->callLog())
            if (e.method == u"ExecuteCommandEx" && e.detail.startsWith(u"PA_ASIGNA_REP_ENVIO"_s))
                out.append(e.detail);
        return out;
    }

    // Members are destroyed in reverse order: the form goes first, while the error recorder, the
    // sound registration, played and the server still exist, and the session guard goes last. Keep
    // form at the end when adding members.
    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o;
    QList<QByteArray> played;
    core::Registration sonidos;
    EnvErrorRecorder errores;
    std::unique_ptr<TfInfAsigRep> form;
};

// Follows one good read from the request sent to the server to the lists, the focus and the row in
// memory.
TEST(TfInfAsigRepTest, ALabelAssignsTheCourierAndItsRowLeavesTheUnassignedList)
{
    VentanaAsigRep v;
    ASSERT_TRUE(v.o.loggedIn);
    v.aplica();
    // 0000000912, already assigned, and 0000000931, delivered, are in neither list; the blocked
    // 0000000914 is in the second one.
    ASSERT_EQ(v.asignables(), (QStringList{u"911"_s, u"913"_s, u"932"_s, u"933"_s}));
    EXPECT_EQ(VentanaAsigRep::albaranes(v.form->Modelo().NoAsignable()), QStringList{u"914"_s});
    // Row 0 is 0000000911, the one about to leave the list. Standing on it gives the later check
    // of the current row its meaning: the focus has to pass to 0000000913.
    v.form->grdInfBase()->setFocusedRow(0);
    v.pagina().beCodRep->setText(u"REP01"_s);
    v.lee(etiquetaAsigRep("0000000911", "001"));
    ASSERT_EQ(v.asignaciones().size(), 1);
    // The parcel 001 comes from digits 17 to 19 of the label and the courier from the field.
    // vCodPto is Unassigned because readings are off; with them on it carries the reading point.
    EXPECT_EQ(v.asignaciones()[0], u"PA_ASIGNA_REP_ENVIO;vAgeCar=String:000001;vAgeOri=String:000001;vAlbaran=String:0000000911;"
                                   "vBulto=String:001;vAgeDes=String:000001;vCodRep=String:REP01;vCodPto=Unassigned;"
                                   "vCodUsuAlta=String:DEMO;vCodRepAlta=Null;vCodAgeAlta=Null;dFecEntr=Unassigned;"
                                   "dFecHoraAsigRep=Unassigned;bBuscaPorCargoAlbaran=Boolean:False;bAsigRepManual=Boolean:True;"
                                   "iProceso=Integer:0;bAsigRecAsoc=Boolean:True"_s);
    EXPECT_EQ(v.played, QList<QByteArray>{"RIFF-ok"});
    EXPECT_EQ(v.asignables(), (QStringList{u"913"_s, u"932"_s, u"933"_s}));
    EXPECT_EQ(v.form->Modelo().Asignable().value(u"V_ALBARAN"_s).toString(), u"0000000913"_s);
    EXPECT_TRUE(v.pagina().meEnvio->text().isEmpty());
    EXPECT_TRUE(v.pagina().meEnvio->hasFocus());
    EXPECT_TRUE(v.errores.vistas.isEmpty());
    // The row edited in memory: every state shows it with the courier and the assigned state.
    dataset::MemTable& t = v.form->Modelo().Asignable();
    // The assigned row is still in the table and is merely hidden by the filter, so the filter has
    // to come off before locate can find it. From here on the lists of this window are no longer
    // the filtered ones.
    t.setFiltered(false);
    ASSERT_TRUE(t.locate(u"V_ALBARAN"_s, {core::Variant(u"0000000911"_s)}));
    EXPECT_EQ(t.value(u"V_COD_REP"_s).toString(), u"REP01"_s);
    EXPECT_EQ(t.value(u"V_COD_TIPO_EST"_s).toString(), u"REP"_s);
}

// Each case gets a window and server of its own, so counts of errors and assignments start from
// zero and no refusal can influence the next one.
TEST(TfInfAsigRepTest, ARefusedReadSoundsShowsItsTextAndLeavesTheRow)
{
    // The cases are refused at different stages: on the length before any call, on the lookup of
    // the shipment, or after the assignment request was sent. asignacion separates the last stage
    // from the others.
    const struct {
        const char* nombre;
        QString texto;
        const char* punto; // the reading point typed with readings on; none: readings off
        bool asignacion;   // whether the assignment reached the server
        QString error;
    } casos[] = {
        {"twenty characters", u"00000100000009110012"_s, nullptr, false, u"El número de dígitos es incorrecto. Debe indicar 24 dígitos."_s},
        {"an unknown shipment", etiquetaAsigRep("0000009999", "001"), nullptr, false, u"El envío no existe"_s},
        {"another branch's label", u"000002000000092100128001"_s, nullptr, false, u"El envío no existe"_s},
        {"letters in a label", u"00000100000009A100128001"_s, nullptr, false, u"El envío no existe"_s},
        {"a state that takes no courier", etiquetaAsigRep("0000000931", "001"), nullptr, true,
         u"El envío se encuentra en un estado que no permite la asignación de repartidor"_s},
        // The courier is given, but the reading is refused: the row stays unassigned.
        {"an unknown reading point", etiquetaAsigRep("0000000913", "001"), "PL0999", true,
         u"El código del punto de lectura no existe o está inactivo."_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        VentanaAsigRep v;
        v.aplica();
        // Taken after F5 and before the read, so that comparing it afterwards shows that the
        // refusal moved no row.
        const QStringList antes = v.asignables();
        // Error windows appear with this box ticked; otherwise a refusal gives the sound alone,
        // which the next test covers.
        v.pagina().chbMostrarErrores->setChecked(true);
        v.pagina().beCodRep->setText(u"REP01"_s);
        if (c.punto) {
            v.pagina().chbLecturas->setChecked(true);
            v.pagina().beCodPuntoLect->setText(QString::fromLatin1(c.punto));
        }
        // Counted after the set-up and F5, so a difference can come from the read alone.
        const qsizetype llamadas = v.o.server->callLog().size();
        v.lee(c.texto);
        EXPECT_EQ(v.played, QList<QByteArray>{"RIFF-error"});
        ASSERT_EQ(v.errores.vistas.size(), 1);
        EXPECT_EQ(v.errores.vistas[0].texto, c.error);
        EXPECT_EQ(v.errores.vistas[0].nomMenu, u"bbtnInfAsigRep"_s);
        EXPECT_EQ(v.asignaciones().size(), c.asignacion ? 1 : 0);
        EXPECT_EQ(v.asignables(), antes);
        EXPECT_TRUE(v.pagina().meEnvio->text().isEmpty());
        // The window's focus, whichever window is active after the error window.
        EXPECT_EQ(v.form->focusWidget(), v.pagina().meEnvio);
        // The label of twenty digits is turned down by its length, without a single call to the
        // server. The other cases have 24 characters, letters included, and may call it.
        if (c.texto.size() != 24) {
            EXPECT_EQ(v.o.server->callLog().size(), llamadas);
        }
    }
}

// The same unknown shipment as in the test above, with the box for error messages left alone.
TEST(TfInfAsigRepTest, WithoutTheErrorMessagesARefusalOnlySounds)
{
    VentanaAsigRep v;
    v.aplica();
    v.lee(etiquetaAsigRep("0000009999", "001"));
    EXPECT_EQ(v.played, QList<QByteArray>{"RIFF-error"});
    EXPECT_TRUE(v.errores.vistas.isEmpty());
}

// 0000000932 has two parcels and a customer whose B_PERMITE_ENTREGA_PARCIAL is 0. Reading parcel
// 001 assigns the shipment all the same, so the box is a reminder and not a refusal: the sound is
// the good one and the row leaves the list.
TEST(TfInfAsigRepTest, ACustomerWithoutPartialDeliveriesGetsTheNoteAndTheOkSound)
{
    VentanaAsigRep v;
    MessageBoxRecorder cajas;
    v.aplica();
    v.pagina().beCodRep->setText(u"REP01"_s);
    v.lee(etiquetaAsigRep("0000000932", "001", "28002"));
    EXPECT_EQ(cajas.texts(), QStringList{u"El cliente no permite entregas parciales, recuerda trazar todos los bultos restantes para "
                                         "sacarlo a reparto"_s});
    // Stops the test here if no box was shown, because the next line indexes the first one.
    ASSERT_FALSE(cajas.boxes().isEmpty());
    EXPECT_EQ(cajas.boxes()[0].title, u"Información"_s);
    EXPECT_EQ(v.played, QList<QByteArray>{"RIFF-ok"});
    EXPECT_FALSE(v.asignables().contains(u"932"_s));
}

// The type is changed between two reads in the same window, so a value taken once when the window
// opens would fail on the second pass. The test looks at the parameters of the lookup and not at
// the outcome of the read.
TEST(TfInfAsigRepTest, TheLookupCarriesTheSessionsUserType)
{
    VentanaAsigRep v;
    v.aplica();
    for (const QString& tipo : {u"1"_s, u"2"_s}) {
        SesionActiva.TipoUsuario = tipo;
        v.lee(etiquetaAsigRep("0000000911", "001"));
        const dataset::MemTable& envio = fcdmMantenimientos->tbConsEnvio;
        // A parameter that was not set becomes an empty text and shows up as a plain mismatch.
        EXPECT_EQ(envio.param(u"V_TIPO_USU"_s).value_or(core::Variant()).toString(), tipo);
        EXPECT_EQ(envio.param(u"V_COD_AGE_USU"_s).value_or(core::Variant()).toString(), u"000001"_s);
    }
}

// 0000000911 has three parcels. The label reads 001, so the window of remaining parcels must offer
// 002 and 003.
TEST(TfInfAsigRepTest, WithReadingsTheRemainingParcelsAreOfferedAndReadThere)
{
    VentanaAsigRep v;
    v.aplica();
    distribucion::PaginaAsignacionRep& p = v.pagina();
    p.chbLecturas->setChecked(true);
    p.beCodPuntoLect->setText(u"PL0001"_s);
    p.beCodRep->setText(u"REP01"_s);
    QStringList listados;
    // Starting values that the window cannot produce by succeeding: if the callback below did not
    // run, the checks after the read would fail.
    int lecturas = -1;
    bool cerrada = false;
    // Has to be set before the read, because the window opens while v.lee is still running. The
    // callback fills the locals by reference and they are checked once the read has returned.
    alMostrarse<TfEnvTrazBulSinLec>([&](TfEnvTrazBulSinLec& f) {
        listados = f.Bultos();
        EXPECT_EQ(f.PuntoLect, u"PL0001"_s);
        EXPECT_FALSE(f.Validar);
        for (const char* bulto : {"002", "003"}) {
            f.meEnvio->setText(etiquetaAsigRep("0000000911", bulto));
            QTest::keyClick(f.meEnvio, Qt::Key_Return);
        }
        // Looked at right after the last parcel: the window closes by itself when nothing remains
        // to be read.
        cerrada = !f.isVisible();
        lecturas = f.Lecturas;
    });
    v.lee(etiquetaAsigRep("0000000911", "001"));
    EXPECT_EQ(listados, (QStringList{u"002"_s, u"003"_s}));
    EXPECT_TRUE(cerrada);
    EXPECT_EQ(lecturas, 2);
    EXPECT_TRUE(v.asignaciones().at(0).contains(u"vCodPto=String:PL0001;"_s)) << v.asignaciones().at(0).toStdString();
    EXPECT_TRUE(p.meEnvio->text().isEmpty());
}

TEST(TfInfAsigRepTest, AHundredAndTwentyParcelsAreAllListedInThreeDigits)
{
    VentanaAsigRep v;
    v.aplica();
    v.pagina().chbLecturas->setChecked(true);
    v.pagina().beCodPuntoLect->setText(u"PL0001"_s);
    QStringList listados;
    alMostrarse<TfEnvTrazBulSinLec>([&](TfEnvTrazBulSinLec& f) { listados = f.Bultos(); });
    v.lee(etiquetaAsigRep("0000000933", "001", "28003"));
    // 120 parcels less the one read leave 119. The size is asserted first because first() and
    // last() need a list that is not empty.
    ASSERT_EQ(listados.size(), 119);
    EXPECT_EQ(listados.first(), u"002"_s);
    EXPECT_EQ(listados.last(), u"120"_s);
}

// The window of remaining parcels belongs to 0000000911, but the label typed there is that of
// 0000000913. It must come back to the page and be handled as a read of its own, with the same
// courier, so both rows leave the list.
TEST(TfInfAsigRepTest, AnotherShipmentsLabelReadAmongTheRemainingParcelsIsAssignedNext)
{
    VentanaAsigRep v;
    v.aplica();
    v.pagina().chbLecturas->setChecked(true);
    v.pagina().beCodPuntoLect->setText(u"PL0001"_s);
    v.pagina().beCodRep->setText(u"REP02"_s);
    alMostrarse<TfEnvTrazBulSinLec>([&](TfEnvTrazBulSinLec& f) {
        f.meEnvio->setText(etiquetaAsigRep("0000000913", "001"));
        QTest::keyClick(f.meEnvio, Qt::Key_Return);
    });
    v.lee(etiquetaAsigRep("0000000911", "001"));
    // Asserted before index 1 is used below; the order of the log also shows that the second
    // shipment was assigned after the first.
    ASSERT_EQ(v.asignaciones().size(), 2);
    EXPECT_TRUE(v.asignaciones()[1].contains(u"vAlbaran=String:0000000913;vBulto=String:001;"_s)) << v.asignaciones()[1].toStdString();
    EXPECT_EQ(v.asignables(), (QStringList{u"932"_s, u"933"_s}));
    EXPECT_TRUE(v.pagina().meEnvio->text().isEmpty());
}

// The same call, AsignacionManual, has two results depending on the model's manual switch. The
// test makes it once with the switch off and once with it on, on the same row.
TEST(TfInfAsigRepTest, ADoubleClickOpensTheShipmentOrInManualModeAssignsItsFirstParcel)
{
    VentanaAsigRep v;
    AbridorAsigRep abridor;
    v.aplica();
    v.pagina().beCodRep->setText(u"REP01"_s);
    // Row 1 is 0000000913, since the list starts with 0000000911.
    v.form->grdInfBase()->setFocusedRow(1);
    v.form->AsignacionManual(*v.form->grdInfBase());
    EXPECT_EQ(abridor.aperturas, QStringList{u"000001/000001/0000000913/tsEnvio"_s});
    EXPECT_TRUE(v.asignaciones().isEmpty());

    // The callback is set before the command is pressed, as the dialog opens during that press.
    // Space toggles the check box the way a user would do it.
    alMostrarse<TfAsigRepManual>([](TfAsigRepManual& d) {
        EXPECT_FALSE(d.chbManual->isChecked());
        QTest::keyClick(d.chbManual, Qt::Key_Space);
        d.bAcepta->click();
    });
    v.form->Comandos().pulsa(u"bbtnAsigRepManual"_s);
    ASSERT_TRUE(v.form->Modelo().Manual());
    v.form->grdInfBase()->setFocusedRow(1);
    v.form->AsignacionManual(*v.form->grdInfBase());
    ASSERT_EQ(v.asignaciones().size(), 1);
    // No label was read, so the parcel is 001 and the rest comes from the row and the courier
    // field.
    EXPECT_TRUE(v.asignaciones()[0].contains(u"vAlbaran=String:0000000913;vBulto=String:001;vAgeDes=String:000001;vCodRep=String:REP01;"_s))
        << v.asignaciones()[0].toStdString();
    EXPECT_EQ(v.asignables(), (QStringList{u"911"_s, u"932"_s, u"933"_s}));
    // Still the opening from before the switch: in manual mode the double click does not open the
    // form as well.
    EXPECT_EQ(abridor.aperturas.size(), 1);

    // "Cancelar" leaves the switch as it was.
    alMostrarse<TfAsigRepManual>([](TfAsigRepManual& d) {
        EXPECT_TRUE(d.chbManual->isChecked());
        d.chbManual->setChecked(false);
        d.bCancela->click();
    });
    v.form->Comandos().pulsa(u"bbtnAsigRepManual"_s);
    EXPECT_TRUE(v.form->Modelo().Manual());
}

// Each right gets its own window. "SL" disables the label field and takes writing from the model,
// yet the manual assignment command stays enabled under both.
TEST(TfInfAsigRepTest, TheRightDecidesTheLabelFieldAndTheRouteSheetsWaitForTheirWindow)
{
    for (const QString& derecho : {u"LE"_s, u"SL"_s}) {
        SCOPED_TRACE(derecho.toStdString());
        VentanaAsigRep v(derecho);
        EXPECT_EQ(v.pagina().meEnvio->isEnabled(), derecho == u"LE");
        EXPECT_EQ(v.form->Modelo().Escritura(), derecho == u"LE");
        // The demo's "InfAsiRepCamFec" reads false: the date change is offered.
        EXPECT_FALSE(v.pagina().chbCambiarFecha->isHidden());
        EXPECT_FALSE(v.form->Otros().action(u"bbtnHojasRutasRep"_s)->isEnabled());
        EXPECT_TRUE(v.form->Otros().action(u"bbtnAsigRepManual"_s)->isEnabled());
        // The command is refused by name too, not just greyed out on the bar.
        EXPECT_FALSE(v.form->Comandos().pulsa(u"bbtnHojasRutasRep"_s));
    }
}

// Entry 2 is the list of service types, as the message confirms. Unticking its box for all leaves
// none chosen, so F5 stops at the message and the table, not opened before, stays closed.
TEST(TfInfAsigRepTest, AnEmptyChoiceOfAListFetchesNothing)
{
    VentanaAsigRep v;
    MessageBoxRecorder cajas;
    distribucion::PaginaListaAsigRep& servicios = *v.form->Listas().at(2);
    servicios.chbTodas()->setChecked(false);
    v.aplica();
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar al menos un tipo de servicio"_s});
    EXPECT_FALSE(v.form->Modelo().Asignable().isActive());
}

} // namespace
