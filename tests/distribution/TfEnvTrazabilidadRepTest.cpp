/*
 * Tests label reading at two depths. The static calls CompruebaLectura and EntradaLectura are run
 * alone against tables of cases, the first giving a refusal or nothing, the second the inputs for
 * the server. The other tests drive a real window through AsignacionRapida, which types a label,
 * presses Return and keeps what came of it: the server's call log, the bytes of each sound and the
 * error windows. Both depths compare a reading with the same text, built by golden. The session
 * globals are shared state, so a case must set them before it builds inputs or opens the window.
 */
#include "distribution/assignment/TfEnvTrazabilidadRep.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/FormulariosLista.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"
#include "platform/os/TReproduccionSonidoWav.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "tests/shipments/EnvErrorRecorder.h"
#include "tests/support/ListaPrueba.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QDate>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using Opciones = TfEnvTrazabilidadRep::Opciones;

// The inputs as the stand-in's call log writes them: name=kind:value, joined by ";".
QString textoEntradaTrazaRep(const remoting::DataParameterArray& entrada)
{
    // The procedure's name goes in as the first part, so the join puts it before the inputs with
    // the same ";" and lecturas can pick these entries out by that prefix.
    QStringList partes{u"PA_LECTURA_REP"_s};
    for (int i = 0; i < entrada.Count(); ++i) {
        const remoting::DataParameter* p = entrada.ItemAt(i);
        QString parte = p->Name + u'=' + core::kindName(p->Value.kind());
        // An empty variant gives only its kind, as in "dFecEntr=Null". An empty string is not an
        // empty variant and keeps its colon, as in "vAgeOri=String:".
        if (!p->Value.isEmpty())
            parte += u':' + p->Value.toString();
        partes << parte;
    }
    return partes.join(u';');
}

// Only the parcel, the courier, the date and the three switches vary; the other inputs are fixed
// for branch 000001, shipment 0000000911 and user DEMO. The date comes with its kind, "Null" or
// "DateTime:...", because %3 stands right after the equals sign. The order of the twelve inputs
// counts, as the whole text is compared.
QString golden(const QString& bulto, const QString& rep, const QString& fecha, const char* flags)
{
    return u"PA_LECTURA_REP;vAgeCar=String:000001;vAgeOri=String:;vAlbaran=String:0000000911;vBulto=String:%1;vAgeDes=String:000001;"
           "vCodRep=String:%2;vCodUsuAlta=String:DEMO;dFecEntr=%3;%4;bBuscaPorCargoAlbaran=Boolean:True"_s
        .arg(bulto, rep, fecha, QString::fromLatin1(flags));
}

// The 24 characters are read by position: 000001 is the branch, 0000000911 the shipment and 002
// the parcel. The last five, 28001, reach none of the inputs.
const QString kEtiqueta911Bulto2 = u"000001000000091100228001"_s;

} // namespace

// CompruebaLectura needs no window, session or server, so the rules on date and length are tried
// here by themselves. It returns nothing when the reading may go on, otherwise option 5 with code
// 1 for the date or 2 for the label's length. The date is checked first: "123" with a ticked empty
// date gives 1, not 2. Being 24 long is not the only way to pass, since the PK label has 23
// characters.
TEST(TfEnvTrazabilidadRepTest, LasComprobacionesPreviasNoEnvianNada)
{
    const core::DateTime hoy = core::DateTime::fromDate(QDate(2026, 12, 20));
    const struct {
        const char* que;
        QString texto;
        bool cambiaFecha;
        std::optional<core::DateTime> fecha;
        int codigo; // option 5's code; 0: the read goes to the server
    } casos[] = {
        {"a 24-character label", kEtiqueta911Bulto2, false, std::nullopt, 0},
        {"a ticked empty date", kEtiqueta911Bulto2, true, std::nullopt, 1},
        {"a ticked empty date before a bad label", u"123"_s, true, std::nullopt, 1},
        {"a ticked date", kEtiqueta911Bulto2, true, hoy, 0},
        {"an empty date unticked", kEtiqueta911Bulto2, false, hoy, 0},
        {"20 characters", kEtiqueta911Bulto2.left(20), false, std::nullopt, 2},
        {"an empty text", QString(), false, std::nullopt, 2},
        {"a 23-character PK label", u"PK0000000001234567890AU"_s, false, std::nullopt, 0},
        {"28 characters", kEtiqueta911Bulto2 + u"0000"_s, false, std::nullopt, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        Opciones o;
        o.CambiaFechaEnt = c.cambiaFecha;
        o.NuevaFechaEnt = c.fecha;
        const auto r = TfEnvTrazabilidadRep::CompruebaLectura(c.texto, o);
        if (c.codigo == 0) {
            EXPECT_FALSE(r.has_value());
        } else {
            // The assertion has to come before the two lines that read through r, because an
            // optional without a value must not be dereferenced.
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->OpcionError, 5);
            EXPECT_EQ(r->Error, c.codigo);
        }
    }
}

TEST(TfEnvTrazabilidadRepTest, LasDoceEntradasSegunLosInterruptores)
{
    testsupport::SesionActivaGuard sesion;
    // EntradaLectura is handed only the label and the options. The user and the destination branch
    // in its result come from these globals, so they are set before the first case.
    SesionActiva.CodAgencia = u"000001"_s;
    SesionActiva.CodUsuario = u"DEMO"_s;
    const core::DateTime dia = core::DateTime::fromDate(QDate(2026, 12, 22));
    // The expected date text goes through the same Variant conversion as the input, so the case
    // does not depend on how a date is written out.
    const QString fecha = u"DateTime:"_s + core::Variant(dia).toString();
    // Each row's options are the courier, the three switches in the order of the expected text,
    // the date's tick and the date. With all three switches on, parcel 002 is sent as 001; with
    // the assignment alone or none it stays 002. The last two rows differ only in the tick, which
    // decides whether the date is sent or Null.
    const struct {
        const char* que;
        Opciones opciones;
        QString esperado;
    } casos[] = {
        {"all parcels: any parcel's label sends 001", {u"REP01"_s, true, true, true, false, std::nullopt},
         golden(u"001"_s, u"REP01"_s, u"Null"_s, "bAsignaRep=Boolean:True;bCambiaRepAsignado=Boolean:True;bLeerTodos=Boolean:True")},
        {"one parcel: the label's number", {u"REP01"_s, false, false, false, false, std::nullopt},
         golden(u"002"_s, u"REP01"_s, u"Null"_s, "bAsignaRep=Boolean:False;bCambiaRepAsignado=Boolean:False;bLeerTodos=Boolean:False")},
        {"an empty courier goes empty", {QString(), true, false, false, false, std::nullopt},
         golden(u"002"_s, QString(), u"Null"_s, "bAsignaRep=Boolean:True;bCambiaRepAsignado=Boolean:False;bLeerTodos=Boolean:False")},
        {"a new date while ticked", {u"REP02"_s, true, true, true, true, dia},
         golden(u"001"_s, u"REP02"_s, fecha, "bAsignaRep=Boolean:True;bCambiaRepAsignado=Boolean:True;bLeerTodos=Boolean:True")},
        {"a shown date unticked goes null", {u"REP02"_s, true, true, true, false, dia},
         golden(u"001"_s, u"REP02"_s, u"Null"_s, "bAsignaRep=Boolean:True;bCambiaRepAsignado=Boolean:True;bLeerTodos=Boolean:True")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Both sides become std::string so that a failure prints readable text.
        EXPECT_EQ(textoEntradaTrazaRep(TfEnvTrazabilidadRep::EntradaLectura(kEtiqueta911Bulto2, c.opciones)).toStdString(),
                  c.esperado.toStdString());
    }
}

namespace {

// The window on the demo server with its lookups, the login's right on its menu entry, the sounds
// played and the error windows noted.
struct AsignacionRapida {
    // The body runs once all the members below exist, so the demo server is already there when the
    // files and rows are added. The order inside matters too: the sounds, the right and the
    // couriers are in place before abre builds the window. "LE" leaves the label field enabled,
    // and another right can be passed to see it disabled.
    explicit AsignacionRapida(const QString& derecho = u"LE"_s)
    {
        // The two files hold different bytes, which is how a test tells the good sound from the
        // error one in played.
        SesionActiva.FicheroSonidoOk = o.dir.write(u"res/Ok.wav"_s, QByteArray("RIFF-ok"));
        SesionActiva.FicheroSonidoError = o.dir.write(u"res/Error.wav"_s, QByteArray("RIFF-error"));
        SesionActiva.SonidosActivos = true;
        dataset::MemTable& perfiles = o.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        // The row's menu name must equal the one abre gives the form, as the right belongs to that
        // menu entry.
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnEnvTrazabilidadRep"_s}, {u"V_TIPO"_s, derecho}}}, true);
        // The branch's couriers, as the session loads them.
        dataset::MemTable& repartidores = fcdmMantenimientos->tbRepartidores;
        repartidores.setParam(u"V_COD_AGE"_s, u"000001"_s);
        repartidores.open();
        abre();
    }
    // Can be called again to start afresh over the current tables. The new form is built before
    // reset deletes the previous one, so both exist for a moment.
    void abre()
    {
        form.reset(TfFormBase::Nuevo<TfEnvTrazabilidadRep>());
        // The menu name and caption are set before show. The caption comes back as the window's
        // title, and the menu name is the one reported with each error.
        form->setNomMenu(u"bbtnEnvTrazabilidadRep"_s);
        form->setCaptionMenu(u"Asignación rápida repartidor"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Return at the end starts the reading. The sounds are cleared first, so played holds those of
    // the last reading only, while the call log keeps growing over the test.
    void lee(const QString& texto)
    {
        played.clear();
        form->meEnvio->setFocus();
        QTest::keyClicks(form->meEnvio, texto);
        QTest::keyClick(form->meEnvio, Qt::Key_Return);
    }
    // Gives every reading sent since the server started, in the log's order, leaving out other
    // procedures and methods. A label refused by the window adds nothing here.
    QStringList lecturas() const
    {
        QStringList out;
        for (const auto& e : o.server->callLog())
            if (e.method == u"ExecuteCommandEx" && e.detail.startsWith(u"PA_LECTURA_REP;"))
                out.append(e.detail);
        return out;
    }

    // The order of these members matters, since they are destroyed from last to first. The form
    // goes before the recorders and the server it works with, and the sound sink goes before
    // played and alSonar, which its lambda uses through this.
    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o{QString(), true};
    QList<QByteArray> played;
    // Run as each sound plays: the read has ended, the field is not focused again yet.
    std::function<void()> alSonar;
    core::Registration sounds = core::registerOne(os::SoundSink{[this](const QByteArray& wav) {
        // The sound is noted before alSonar runs, so the callback already finds it in played.
        played.append(wav);
        if (alSonar)
            alSonar();
    }});
    EnvErrorRecorder errores;
    std::unique_ptr<TfEnvTrazabilidadRep> form;
};

} // namespace

// Follows one good reading from the keyboard to the server and back, then repeats it. The options
// are left as the window opens, which also shows its defaults: all three switches go as True and
// parcel 002 is therefore sent as 001.
TEST(TfEnvTrazabilidadRepTest, UnaLecturaAsignaElRepartidorYSuenaBien)
{
    AsignacionRapida a;
    ASSERT_TRUE(a.o.loggedIn);
    TfEnvTrazabilidadRep& f = *a.form;
    EXPECT_EQ(f.windowTitle(), u"Asignación rápida repartidor"_s);
    EXPECT_TRUE(f.meEnvio->isEnabled());
    EXPECT_FALSE(f.cdeNuevaFechaEnt->isEnabled());
    f.chbCambiaFechaEnt->setChecked(true);
    EXPECT_TRUE(f.cdeNuevaFechaEnt->isEnabled());
    // The tick is taken off again so that the reading below sends a Null date. Left on, the empty
    // date would stop it before the server.
    f.chbCambiaFechaEnt->setChecked(false);
    EXPECT_EQ(f.AyudaTeclado(f.meEnvio), u"[Intro] Realizar lectura, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    EXPECT_EQ(f.AyudaTeclado(f.chbLeerBultos),
              u"[Espacio] Marcar/Desmarcar, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    EXPECT_EQ(f.AyudaTeclado(f.bCerrar), u"[Intro, Esc] Cerrar"_s);

    f.beCodRep->setFocus();
    // The code is typed rather than set, and lee then moves the focus away; the courier's name is
    // looked for after that.
    QTest::keyClicks(f.beCodRep, u"REP01"_s);
    a.lee(kEtiqueta911Bulto2);
    EXPECT_EQ(f.edCodRep->text(), u"Repartidor Uno"_s);
    ASSERT_EQ(a.lecturas().size(), 1);
    EXPECT_EQ(a.lecturas().front().toStdString(),
              golden(u"001"_s, u"REP01"_s, u"Null"_s, "bAsignaRep=Boolean:True;bCambiaRepAsignado=Boolean:True;bLeerTodos=Boolean:True")
                  .toStdString());
    ASSERT_EQ(a.errores.vistas.size(), 0) << a.errores.vistas.value(0).texto.toStdString();
    EXPECT_EQ(a.played, QList<QByteArray>{"RIFF-ok"});
    EXPECT_TRUE(a.errores.vistas.isEmpty());
    EXPECT_TRUE(f.meEnvio->text().isEmpty());
    // The field is empty and focused again, so the next label can be read without touching
    // anything else.
    EXPECT_TRUE(f.meEnvio->hasFocus());

    // The same label again is a second reading: the window keeps nothing.
    a.lee(kEtiqueta911Bulto2);
    EXPECT_EQ(a.lecturas().size(), 2);
    EXPECT_EQ(a.played, QList<QByteArray>{"RIFF-ok"});
}

// Runs the refusals made by the window and those of the server through the same checks: one error
// sound, one error window with its text, and an emptied field. The first two labels never leave
// the window. The other three have 24 characters, so they pass the length check, letters included,
// and only the server finds that there is no such shipment.
TEST(TfEnvTrazabilidadRepTest, LosFallosSuenanYMuestranSuTextoSalvoSinMensajes)
{
    AsignacionRapida a;
    ASSERT_TRUE(a.o.loggedIn);
    TfEnvTrazabilidadRep& f = *a.form;
    f.beCodRep->setText(u"REP01"_s);
    const struct {
        const char* que;
        QString etiqueta;
        bool fechaVacia;
        int llamadas; // readings sent
        QString texto;
    } casos[] = {
        {"a ticked empty date", kEtiqueta911Bulto2, true, 0, u"La fecha de entrega no es válida"_s},
        {"a 20-character label", kEtiqueta911Bulto2.left(20), false, 0,
         u"El número de dígitos es incorrecto. Debe indicar 24 dígitos."_s},
        {"letters in the label", u"00000100000009ABC0228001"_s, false, 1, u"El envío no existe"_s},
        {"another branch's label", u"000002000000092100128001"_s, false, 1, u"El envío no existe"_s},
        {"an unknown shipment", u"000001000000099900128001"_s, false, 1, u"El envío no existe"_s},
    };
    // The call log is never cleared, so the expected count is a running total: 0, 0, 1, 2 and 3
    // after the five cases.
    int enviadas = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        a.errores.vistas.clear();
        // No date is ever entered in this test, so ticking the box is enough to make the date an
        // empty one.
        f.chbCambiaFechaEnt->setChecked(c.fechaVacia);
        a.lee(c.etiqueta);
        enviadas += c.llamadas;
        EXPECT_EQ(a.lecturas().size(), enviadas);
        EXPECT_EQ(a.played, QList<QByteArray>{"RIFF-error"});
        ASSERT_EQ(a.errores.vistas.size(), 1);
        EXPECT_EQ(a.errores.vistas[0].operacion, TOperacionEnvError::TrazaRep);
        EXPECT_EQ(a.errores.vistas[0].texto, c.texto);
        EXPECT_EQ(a.errores.vistas[0].nomMenu, u"bbtnEnvTrazabilidadRep"_s);
        EXPECT_TRUE(f.meEnvio->text().isEmpty());
    }

    // Without "Mostrar mensajes de error" a failure only sounds.
    f.chbCambiaFechaEnt->setChecked(false);
    f.chbMensaje->setChecked(false);
    a.errores.vistas.clear();
    // The 20-character label is one that showed its text in the table above, so the missing window
    // can only come from the box just unticked.
    a.lee(kEtiqueta911Bulto2.left(20));
    EXPECT_EQ(a.played, QList<QByteArray>{"RIFF-error"});
    EXPECT_TRUE(a.errores.vistas.isEmpty());
}

// Checks that F3 lists the couriers of the session's branch even when the shared query table was
// left open on another one, and that the chosen row fills both the code and the name.
TEST(TfEnvTrazabilidadRepTest, F3EligeEntreLosRepartidoresDeLaAgenciaBajoSuEntradaDeMenu)
{
    AsignacionRapida a;
    ASSERT_TRUE(a.o.loggedIn);
    // Another branch's couriers fetched before the window opens again.
    dataset::MemTable& consulta = fcdmConsultas->tbConsRepartidores;
    consulta.setParam(u"V_COD_AGE"_s, u"000002"_s);
    consulta.open();
    // The window is opened again with the table already on branch 000002. If F3 used the table as
    // found, the list would not be REP01 and REP02.
    a.abre();
    // The list is freed once chosen from: what it was opened with is noted while it shows.
    ListaPrueba* abierta = nullptr;
    bool mostrada = false;
    QString menu, titulo;
    QStringList listados;
    // The factory stands in for the real list form under its registered name. Its inner callback
    // runs while the list is showing; it takes abierta by reference because the pointer is
    // assigned only after the list has been built.
    const core::Registration lista = RegistraFormularioLista(u"TfManConsRepartidores"_s, [&] {
        auto l = std::make_unique<ListaPrueba>(&consulta, [&](dataset::MemTable& t) {
            mostrada = true;
            menu = abierta->NomMenu;
            titulo = abierta->CaptionMenu;
            for (t.first(); !t.eof(); t.next())
                listados << t.value(u"V_COD"_s).toString();
            // The cursor is left on REP02, the second row, so a code merely taken from the first
            // one would be noticed.
            return t.locate(u"V_COD"_s, core::Variant(u"REP02"_s));
        });
        // Ownership passes to the caller on the next line. This plain pointer may be followed only
        // inside the callback, while the list is alive.
        abierta = l.get();
        return std::unique_ptr<ListFormInterface>(std::move(l));
    });
    TfEnvTrazabilidadRep& f = *a.form;
    f.beCodRep->setFocus();
    QTest::keyClick(f.beCodRep, Qt::Key_F3);
    ASSERT_TRUE(mostrada);
    // The list carries its own menu entry and title, not those of the window that opened it.
    EXPECT_EQ(menu, u"bbtnRepartidores"_s);
    EXPECT_EQ(titulo, u"Repartidores"_s);
    EXPECT_EQ(listados, (QStringList{u"REP01"_s, u"REP02"_s})) << "the branch's active couriers";
    EXPECT_EQ(f.beCodRep->text(), u"REP02"_s);
    EXPECT_EQ(f.edCodRep->text(), u"Repartidor Dos"_s);
}

TEST(TfEnvTrazabilidadRepTest, IntroPasaElFocoAlSiguienteControlAntesDeLeer)
{
    AsignacionRapida a;
    ASSERT_TRUE(a.o.loggedIn);
    TfEnvTrazabilidadRep& f = *a.form;
    QString foco;
    // The sound is the one moment when the focus can be seen between Return and the end of the
    // reading. By the time lee returns, it is back on the label field.
    a.alSonar = [&] { foco = f.focusWidget() ? f.focusWidget()->objectName() : QString(); };
    // One label is accepted and the other refused for its length, so the focus is checked on both
    // paths. Only the first is sent, hence the single reading at the end.
    for (const QString& etiqueta : {kEtiqueta911Bulto2, kEtiqueta911Bulto2.left(20)}) {
        SCOPED_TRACE(etiqueta.toStdString());
        // Without this, a second reading that made no sound would pass on the name left by the
        // first.
        foco.clear();
        a.lee(etiqueta);
        EXPECT_EQ(foco, u"bCerrar"_s) << "the control after the field while the read runs";
        EXPECT_EQ(f.focusWidget(), f.meEnvio);
    }
    EXPECT_EQ(a.lecturas().size(), 1);
}

TEST(TfEnvTrazabilidadRepTest, SinDerechoDeEscrituraNoSeLee)
{
    // "SL" replaces the default "LE" before the window opens. The label field comes up disabled,
    // so no reading can be started from it.
    AsignacionRapida a(u"SL"_s);
    ASSERT_TRUE(a.o.loggedIn);
    EXPECT_FALSE(a.form->meEnvio->isEnabled());
}
