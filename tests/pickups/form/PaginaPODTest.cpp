/*
 * Tests the proof of collection page and the editor that cuts and stores the scanned receipt.
 * Alone among other tabs, the page is checked for captions, rules and the locking done while
 * editing. In the demo session a test presses Editar, writes into the proof table, presses Grabar
 * and compares the message boxes and the logged procedure call with what is expected. Receipts
 * travel by separate service calls identified by the pickup's guid, and are read back from the
 * server to see what was really stored.
 */
#include "pickups/form/PaginaPOD.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "pickups/form/PaginaEstados.h"
#include "pickups/form/TfEditorPODRec.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "service/IMantenimientosService.h"
#include "tests/pickups/ContextoRecogidaSinHost.h"
#include "tests/pickups/RecogidasEnDemo.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/StoredImage.h"

#include <QtCore/QBuffer>
#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using recogidas::PaginaPOD;

namespace {

// The proof page alone among two other tabs, the header's enabling and the focus noted.
struct PODSola : ContextoRecogidaSinHost {
    // edCompEntr is the answer given when the page asks for the permission of that name. Any other
    // name, and the default, gives no value, as when nothing has been set for the user.
    explicit PODSola(std::optional<bool> edCompEntr = std::nullopt)
    {
        // The page sits between two other tabs, so the locking is seen to reach those before it
        // and those after it.
        otra = new QWidget(&paginas);
        paginas.addTab(otra, u"Recogida"_s);
        // The first two callbacks write into this fixture through its address, so it must not be
        // copied or moved. The third keeps its own copy of the answer, since the constructor's
        // parameter is gone by the time the page asks.
        pagina = new PaginaPOD(contexto,
                               {[this](bool h) { cabecera = h; }, [this] { ++enfoques; },
                                [edCompEntr](const QString& n) { return n == u"EdCompEntr" ? edCompEntr : std::nullopt; }},
                               &paginas);
        pagina->AnadeA(paginas);
        paginas.addTab(new QWidget(&paginas), u"Estados"_s);
        pagina->Crea(comandos);
    }
    QWidget* otra = nullptr;
    PaginaPOD* pagina = nullptr;
    // Holds the last value the page sent for the header. It starts enabled, as for a form that is
    // not being edited.
    bool cabecera = true;
    // Counts how many times the page asked for the focus to go back to the code edit.
    int enfoques = 0;
};

// The demo form on a pickup's proof tab, the server's call log cleared.
struct PODEnDemo : RecogidasEnDemo {
    // Can be called again to load the pickup afresh from the server. The log is cleared after
    // changing tab, so it starts with what the test does next.
    TfRecogidas* abrePOD(const QString& codigo)
    {
        TfRecogidas* form = abre(codigo, false);
        if (!form)
            return nullptr;
        form->Pestanas().setCurrentWidget(&form->POD());
        s.server->clearCallLog();
        return form;
    }
    bool pulsa(TfRecogidas& form, const char16_t* boton) { return form.Comandos().pulsa(QString::fromUtf16(boton)); }
    // Keeps only the stored procedures run, each as the text of its name and parameters, in the
    // order in which they were called.
    QStringList procedimientos() const
    {
        QStringList out;
        for (const auto& e : s.server->callLog())
            if (e.method == u"ExecuteCommandEx")
                out.append(e.detail);
        return out;
    }
    // The receipt the stand-in keeps for the pickup; empty when none.
    QByteArray comprobante(const QString& guid, bool* permCambiar = nullptr) const
    {
        // Both flags are filled in by the call. The result is empty when there is no receipt and
        // also when the call brings no bytes, so a test that needs to tell these apart has to look
        // further.
        bool existe = false;
        bool perm = false;
        const std::optional<QByteArray> bytes = fClientDataModule->ServicioMantenimientos()->ConsPODRecogida(guid, existe, perm);
        if (permCambiar)
            *permCambiar = perm;
        return existe && bytes ? *bytes : QByteArray();
    }
};

// Joins title and text, so one comparison covers both and a failure prints the whole box.
QString textoCaja(const MessageBoxRecorder::Box& b)
{
    return b.title + u'|' + b.text;
}

QStringList textosCajas(const MessageBoxRecorder& cajas)
{
    QStringList out;
    for (const MessageBoxRecorder::Box& b : cajas.boxes())
        out.append(textoCaja(b));
    return out;
}

// A plain picture whose bytes depend only on its size. The receipt test relies on this when it
// encodes the same size again to compare it with the stored one.
QByteArray jpeg(const QSize& tamanno)
{
    QImage imagen(tamanno, QImage::Format_RGB32);
    // A new QImage has undefined pixels; without the fill the bytes could change from one call to
    // the next.
    imagen.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "JPEG");
    return bytes;
}

} // namespace

TEST(PaginaPOD, TheTabsCaptionsAreTheSystemsOwn)
{
    PODSola p;
    const std::pair<const char*, const char*> botones[] = {
        {"tbtnEditarPOD", "Editar"},
        {"tbtnRefrescarPOD", "Refrescar"},
        {"tbtnGrabarPOD", "Grabar"},
        {"tbtnCancelarPOD", "Cancelar"},
        {"tbtnVerPOD", "Ver POD"},
        {"tbtnGrabarComp", "Grabar comprobante"},
        {"tbtnBorrarComp", "Borrar comprobante"},
        {"tbtnMapPOD", "Ver ubicación de la recogida"},
    };
    for (const auto& [nombre, caption] : botones) {
        SCOPED_TRACE(nombre);
        QAction* b = p.pagina->Boton(QString::fromLatin1(nombre));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromUtf8(caption));
    }
    const std::pair<const char*, const char*> campos[] = {
        {"cdbeNomPOD", "Nombre"}, {"cdbeDNIPOD", "D.N.I."}, {"cdbdeFecRecPOD", "Fecha recogida"},
        {"teBDHoraRecPOD", "Hora entrega"}, {"mdbObsPOD", "Obs."},
    };
    for (const auto& [nombre, caption] : campos) {
        SCOPED_TRACE(nombre);
        QWidget* campo = p.pagina->findChild<QWidget*>(QString::fromLatin1(nombre));
        ASSERT_NE(campo, nullptr);
        // The caption is reached through the layout that pairs it with its field, so a label with
        // the right text beside the wrong field would fail.
        auto* filas = qobject_cast<QFormLayout*>(campo->parentWidget()->layout());
        ASSERT_NE(filas, nullptr);
        auto* etiqueta = qobject_cast<QLabel*>(filas->labelForField(campo));
        ASSERT_NE(etiqueta, nullptr);
        EXPECT_EQ(etiqueta->text(), QString::fromUtf8(caption));
    }
    EXPECT_EQ(p.pagina->RecogidoPOD().text(), u"Cambiar a estado recogido al añadir el POD"_s);
    // The ampersand marks the keyboard shortcut and is part of the caption compared.
    EXPECT_EQ(p.pagina->Caption(), u"Com&probante"_s);
    TfEditorPODRec editor;
    EXPECT_EQ(editor.windowTitle(), u"Editor de comprobante"_s);
    EXPECT_EQ(editor.lbArea->text(), u"Selecciona el área correspondiente al comprobante"_s);
    EXPECT_EQ(editor.bbtnCargarComp->text(), u"Cargar imagen"_s);
    // The picture has to fit within 240 by 320 and keep its proportions. The width is the limit
    // here: 240 / 1600 is 0.15, and 1200 × 0.15 is 180.
    EXPECT_EQ(editor.TamannoAjustado(1600, 1200), QSize(240, 180));
}

TEST(PaginaPOD, EditingLocksTheHeaderAndEveryOtherTabUntilCancelled)
{
    PODSola p;
    p.recogida.setPermisos(true, false);
    p.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}});
    // Opened without rows: the editing mode and its rules are tried here without any proof stored.
    DataModules::openLocal(p.dm.mantenimientos.tbRecPod);
    p.paginas.setCurrentWidget(p.pagina);
    // Enters edit mode and then leaves it on the same page, so the second pass also shows that
    // everything locked by the first is released.
    for (const bool edicion : {true, false}) {
        SCOPED_TRACE(edicion);
        p.pagina->ModoEdicionPOD(edicion);
        EXPECT_EQ(p.cabecera, !edicion);
        // During the edit only the proof's own tab stays enabled, which keeps the user from
        // leaving with a proof half written. Afterwards all of them are enabled.
        for (int i = 0; i < p.paginas.count(); ++i)
            EXPECT_EQ(p.paginas.isTabEnabled(i), !edicion || p.paginas.widget(i) == p.pagina) << i;
        // Save and cancel are the exact opposite of the other proof buttons: only one of the two
        // groups is enabled at a time.
        EXPECT_EQ(p.pagina->Regla(u"tbtnGrabarPOD"_s), std::optional(edicion));
        EXPECT_EQ(p.pagina->Regla(u"tbtnCancelarPOD"_s), std::optional(edicion));
        EXPECT_EQ(p.pagina->Regla(u"tbtnEditarPOD"_s), std::optional(!edicion));
        for (const char* b : {"tbtnRefrescarPOD", "tbtnVerPOD", "tbtnGrabarComp", "tbtnBorrarComp"})
            EXPECT_EQ(p.pagina->Regla(QString::fromLatin1(b)), std::optional(!edicion)) << b;
    }
    // The count covers both passes, so going into edit mode must not have asked for the focus.
    EXPECT_EQ(p.enfoques, 1) << "the code edit takes the focus when the edit ends";
}

TEST(PaginaPOD, TheMapButtonWantsAStoredPositionThatIsNeitherEmptyNorZeroNorNull)
{
    struct Caso {
        const char* latitud;
        const char* longitud;
        bool habilitado;
    };
    // The rule looks at the text and not at the number: "0.0" counts as a position while "0" does
    // not. The word null is refused in either case of letters, and one bad coordinate is enough to
    // disable the button.
    const Caso casos[] = {
        {"40.4168", "-3.7038", true}, {"0.0", "0.0", true},   {"0", "-3.7038", false},
        {"40.4168", "null", false},   {"NULL", "0.0", false}, {"", "-3.7038", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.latitud) + " " + c.longitud);
        PODSola p;
        DataModules::openLocal(p.dm.mantenimientos.tbRecPod, {{{u"V_COD_REC"_s, u"0000000001"_s},
                                                               {u"V_LATITUD"_s, QString::fromLatin1(c.latitud)},
                                                               {u"V_LONGITUD"_s, QString::fromLatin1(c.longitud)}}});
        p.pagina->HabilitaMapaPOD();
        EXPECT_EQ(p.pagina->Regla(u"tbtnMapPOD"_s), std::optional(c.habilitado));
    }
    // An open table without a row has no position to show, so the rule must be false and not
    // missing.
    PODSola sinFila;
    DataModules::openLocal(sinFila.dm.mantenimientos.tbRecPod);
    sinFila.pagina->HabilitaMapaPOD();
    EXPECT_EQ(sinFila.pagina->Regla(u"tbtnMapPOD"_s), std::optional(false));
}

TEST(PaginaPOD, AnotherBranchsPickupWithoutEdCompEntrGetsNoReactionFromTheReceiptButtons)
{
    // Built with no answer for EdCompEntr, which together with the foreign origin branch 000002
    // below leaves the user without the right to touch the receipt.
    PODSola p;
    p.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_ORI"_s, u"000002"_s}, {u"U_GUID"_s, u"{0C2B6E0E-1A1B-4C1D-9E1F-000000000001}"_s}});
    // Leaving edit mode turns the receipt buttons' rules on. The presses below therefore do run,
    // and it is the commands themselves that end without a word.
    p.pagina->ModoEdicionPOD(false);
    MessageBoxRecorder cajas;
    for (const char* b : {"tbtnGrabarComp", "tbtnBorrarComp"})
        EXPECT_TRUE(p.comandos.pulsa(QString::fromLatin1(b))) << b;
    EXPECT_TRUE(cajas.boxes().isEmpty()) << textosCajas(cajas).join(u'\n').toStdString();
}

TEST(PaginaPODEnDemo, TheProofSavesWithItsFourteenInputsUnlessAnIncidentWantsANameOrAnIdentityNumber)
{
    struct Caso {
        const char* porque;
        const char* codigo;
        const char* nombre;
        const char* dni;
        const char* mensaje; // nullptr: saved
    };
    // Pickup 0000000805 has no incidents, so nobody needs to be named. 0000000806 has one that
    // asks for a name or an identity number, and either of them is enough.
    const Caso casos[] = {
        {"no incidents: empty name and number", "0000000805", "", "", nullptr},
        {"an incident of a type that wants one", "0000000806", "", "", "Información|Hay incidencias que requieren nombre o DNI en el POD de la recogida"},
        {"the name is enough", "0000000806", "Ana Ruiz", "", nullptr},
        {"the number is enough", "0000000806", "", "12345678Z", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // A new session for every case. Two of the cases save a proof for 0000000806, and the
        // second would otherwise find the first one's row and not start in Insert.
        PODEnDemo f;
        ASSERT_TRUE(f.s.loggedIn);
        TfRecogidas* form = f.abrePOD(QString::fromLatin1(c.codigo));
        ASSERT_TRUE(form);
        ASSERT_TRUE(f.pulsa(*form, PaginaPOD::Editar));
        dataset::MemTable& pod = form->Recogida().Pod();
        // No proof is stored yet for the pickup, so editing has to add a row.
        ASSERT_EQ(pod.state(), dataset::MemTable::State::Insert);
        EXPECT_TRUE(form->POD().EditandoPOD());
        // An empty field stays null, as an edit left empty leaves it.
        if (*c.nombre)
            pod.setValue(u"V_NOM"_s, QString::fromUtf8(c.nombre));
        if (*c.dni)
            pod.setValue(u"V_DNI"_s, QString::fromLatin1(c.dni));
        pod.setValue(u"D_FEC_HORA_REC"_s, core::DateTime::fromQDateTime(QDateTime(QDate::currentDate(), QTime(0, 5))));
        pod.setValue(u"V_OBS"_s, u"Entregado en mano"_s);
        MessageBoxRecorder cajas;
        ASSERT_TRUE(f.pulsa(*form, PaginaPOD::Grabar));
        // The refusal comes before anything is sent: the message is shown, no procedure is run,
        // and the user can complete the proof and press again.
        if (c.mensaje) {
            EXPECT_EQ(textosCajas(cajas), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_TRUE(f.procedimientos().isEmpty());
            EXPECT_TRUE(form->POD().EditandoPOD()) << "the proof stays in edit";
            continue;
        }
        EXPECT_TRUE(cajas.boxes().isEmpty()) << textosCajas(cajas).join(u'\n').toStdString();
        // Writes a value as the log does: a filled text is "String:Ana Ruiz", while an empty one
        // is a bare "Null" because its field was never set.
        const auto texto = [](const char* t) { return *t ? u"String:"_s + QString::fromUtf8(t) : u"Null"_s; };
        const QString fecha = QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u"T00:05:00.000"_s;
        // The procedures are joined, so one call too many fails as well as a wrong parameter. The
        // recording time goes out unassigned, for the server to fill in, and the position goes out
        // as two zeros.
        EXPECT_EQ(f.procedimientos().join(u'\n').toStdString(),
                  (u"PA_GRABA_POD_RECOGIDA;vCodRec=String:%1;vNom=%2;vDNI=%3;dFecHoraRec=DateTime:%4;"
                              "vObs=String:Entregado en mano;vCodUsuGraba=String:DEMO;vCodAgeGraba=String:;vCodRepGraba=String:;"
                              "bGrabaEst=Boolean:False;bSobreescribe=Boolean:True;dFecHoraAlta=Unassigned;vLatitud=String:0;"
                              "vLongitud=String:0;vTipoRec=String:"_s.arg(QString::fromLatin1(c.codigo), texto(c.nombre), texto(c.dni), fecha))
                      .toStdString());
        EXPECT_FALSE(form->POD().EditandoPOD());
        // The values that come back are merged into the row without leaving it in edit or as a
        // change to send.
        EXPECT_EQ(pod.state(), dataset::MemTable::State::Browse);
        EXPECT_FALSE(pod.value(u"D_FEC_HORA_ALTA"_s).isEmpty()) << "the recording time came back";
        EXPECT_FALSE(pod.hasChanges());
        // Stored as sent, with no position and the session as who recorded it.
        form = f.abrePOD(QString::fromLatin1(c.codigo));
        ASSERT_TRUE(form);
        const dataset::MemTable& guardado = form->Recogida().Pod();
        ASSERT_EQ(guardado.recordCount(), 1);
        // A name or number that was never set reads back as an empty text, which equals the empty
        // string of the case.
        EXPECT_EQ(guardado.value(u"V_NOM"_s).toString(), QString::fromUtf8(c.nombre));
        EXPECT_EQ(guardado.value(u"V_DNI"_s).toString(), QString::fromLatin1(c.dni));
        EXPECT_EQ(guardado.value(u"V_COD_USU_ALTA"_s).toString(), u"DEMO"_s);
        // The zero sent for the latitude is not kept as a position: it comes back empty.
        EXPECT_TRUE(guardado.value(u"V_LATITUD"_s).isEmpty());
    }
}

// The proof and the collected state go in one call but can end differently. A state that is
// refused must be told to the user without undoing the proof or holding the page in edit.
TEST(PaginaPODEnDemo, TheCollectedStateGoesWithTheProofAndAStateErrorShowsAfterItIsSaved)
{
    PODEnDemo f;
    ASSERT_TRUE(f.s.loggedIn);
    // The first proof records the final collected state; the second cannot add it again.
    const QStringList esperados[] = {{}, {u"Error|El usuario no puede añadir ningún estado estando la recogida en un estado final"_s}};
    // The same pickup is saved twice in one session. The first round leaves it in a final state,
    // which is what makes the state of the second round fail.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        TfRecogidas* form = f.abrePOD(u"0000000805"_s);
        ASSERT_TRUE(form);
        ASSERT_TRUE(f.pulsa(*form, PaginaPOD::Editar));
        form->Recogida().Pod().setValue(u"V_NOM"_s, u"Luis Gil"_s);
        // This box is what turns bGrabaEst into True in the procedure's parameters.
        form->POD().RecogidoPOD().setChecked(true);
        MessageBoxRecorder cajas;
        ASSERT_TRUE(f.pulsa(*form, PaginaPOD::Grabar));
        EXPECT_EQ(textosCajas(cajas), esperados[vez]);
        // The log is cleared each time the pickup is opened, so one call is expected in each round
        // and not two in the second.
        ASSERT_EQ(f.procedimientos().size(), 1);
        EXPECT_TRUE(f.procedimientos()[0].contains(u";bGrabaEst=Boolean:True;"_s));
        EXPECT_FALSE(form->POD().EditandoPOD()) << "saved either way";
    }
    TfRecogidas* form = f.abrePOD(u"0000000805"_s);
    ASSERT_TRUE(form);
    form->Pestanas().setCurrentWidget(&form->Estados());
    dataset::MemTable& estados = *form->Recogida().Tabla(FuenteRecogida::Estados);
    // B_ULT marks the pickup's latest state, so the cursor goes to that row before its type is
    // read.
    ASSERT_TRUE(estados.locate(u"B_ULT"_s, core::Variant(true)));
    EXPECT_EQ(estados.value(u"V_COD_TIPO_EST"_s).toString(), u"REA"_s);
    // Counted after both rounds: the refused state of the second one must not have left a row.
    EXPECT_EQ(estados.recordCount(), 2);
}

TEST(PaginaPODEnDemo, TheReceiptsDayLimitAndMissingReceiptAreSaidAndAForgedPermissionChangesNothing)
{
    PODEnDemo f;
    ASSERT_TRUE(f.s.loggedIn);
    TfRecogidas* form = f.abrePOD(u"0000000805"_s);
    ASSERT_TRUE(form);
    // The receipt calls identify the pickup by this guid and not by its code, so an empty one
    // would make the rest of the test meaningless.
    const QString guid = form->Recogida().Valor(u"U_GUID"_s);
    ASSERT_FALSE(guid.isEmpty());
    {
        // The block ends this recorder's life before the next one is created. Yes lets the
        // deletion pass its question and reach the check for a missing receipt.
        MessageBoxRecorder cajas(QMessageBox::Yes);
        ASSERT_TRUE(f.pulsa(*form, PaginaPOD::BorrarComp));
        EXPECT_EQ(textosCajas(cajas), (QStringList{u"Confirmación|¿Desea borrar el comprobante digitalizado?"_s,
                                                   u"Información|El comprobante digitalizado de la recogida no existe"_s}));
    }
    // Starts at a value the checks do not expect, so the 0 can only have come from the call. The
    // same is done before each of the later calls.
    int codigo = -1;
    fClientDataModule->ServicioMantenimientos()->GrabaImgComprobanteRec(guid, jpeg({240, 320}), codigo);
    ASSERT_EQ(codigo, 0);
    // Stored long ago: past the days allowed, unless the profile says otherwise.
    f.s.server->control(u"row\tREC_DIG_IMAGEN\tV_COD_REC=0000000805\tD_FEC_HORA_GRABA=2020-01-02T10:00:00"_s);
    // Starts as true, so the false checked below must have been brought by the answer.
    bool permCambiar = true;
    EXPECT_FALSE(f.comprobante(guid, &permCambiar).isEmpty());
    EXPECT_FALSE(permCambiar);
    {
        MessageBoxRecorder cajas;
        // The limit is told at once, as the only box, before any picture is asked for.
        ASSERT_TRUE(f.pulsa(*form, PaginaPOD::GrabarComp));
        EXPECT_EQ(textosCajas(cajas), QStringList{u"Información|Se ha superado el límite de días para grabar el comprobante de la recogida"_s});
    }
    // Another origin branch: the server refuses whatever the client says it may.
    f.s.server->control(u"row\tRECOGIDAS\tV_COD=0000000805\tV_COD_AGE_ORI=000002"_s);
    codigo = -1;
    // Calls the service directly, past the page's own checks, and claims with true that the change
    // is allowed. The answer 2 shows that the server decides by the branch and not by that claim.
    fClientDataModule->ServicioMantenimientos()->BorraImgComprobanteRec(guid, true, codigo);
    EXPECT_EQ(codigo, 2);
    codigo = -1;
    // A picture of another size, so if it had replaced the receipt the comparison of bytes below
    // would show it.
    fClientDataModule->ServicioMantenimientos()->GrabaImgComprobanteRec(guid, jpeg({10, 10}), codigo);
    EXPECT_EQ(codigo, 2);
    EXPECT_EQ(f.comprobante(guid), jpeg({240, 320})) << "the receipt stayed";
    bool noted = false;
    // The 1 after the guid is the claimed permission as the server logged it: the claim did
    // arrive, and was refused all the same.
    for (const auto& e : f.s.server->callLog())
        noted |= e.method == u"BorraImgComprobanteRec" && e.detail == guid + u";1"_s;
    EXPECT_TRUE(noted);
}

TEST(PaginaPODEnDemo, TheProofImageIsFittedInto240By320AsTheStandInReceivesIt)
{
    PODEnDemo f;
    ASSERT_TRUE(f.s.loggedIn);
    TfRecogidas* form = f.abre(u"0000000805"_s, false);
    ASSERT_TRUE(form);
    const QString guid = form->Recogida().Valor(u"U_GUID"_s);
    testsupport::TempDir dir;
    // One quarter of the picture is red, so a cut taken from the wrong place gives different
    // contents and not just another stretch of white.
    const auto escaneo = [&dir](const QSize& tamanno, const QString& nombre) {
        QImage imagen(tamanno, QImage::Format_RGB32);
        imagen.fill(Qt::white);
        // The painter is a temporary and finishes at the end of this statement, before the picture
        // is saved.
        QPainter(&imagen).fillRect(QRect(QPoint(), tamanno / 2), Qt::red);
        const QString fichero = dir.file(nombre);
        EXPECT_TRUE(imagen.save(fichero, "JPEG", 95));
        return fichero;
    };
    struct Caso {
        const char* porque;
        QSize escaneo;
        QPoint desde;
        QPoint hasta; // the same as desde: no drag
        const char* identify;
    };
    // The larger scale that still fits 240 by 320 is used. 120 × 80 can double, to 240 × 160; for
    // 600 × 1600 the height is the limit, 320 / 1600 is 0.2, and the result is 120 × 320.
    const Caso casos[] = {
        {"1600 × 1200 accepted at once", {1600, 1200}, {}, {}, "JPEG 240x180"},
        {"a cut of 120 × 80 is enlarged", {400, 300}, {10, 20}, {130, 100}, "JPEG 240x160"},
        {"the same cut dragged the other way", {400, 300}, {130, 100}, {10, 20}, "JPEG 240x160"},
        {"a cut of 600 × 1600 is reduced", {800, 1800}, {100, 100}, {700, 1700}, "JPEG 120x320"},
    };
    QList<QByteArray> guardados;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // Each case opens an editor of its own and stores over the receipt of the case before, so
        // the stored bytes are read before the next case starts.
        std::unique_ptr<TfEditorPODRec> w(TfFormBase::Nuevo<TfEditorPODRec>());
        w->setGuidRec(guid);
        w->show();
        // The window has to be on screen before the simulated mouse events are sent to it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // There is nothing to accept until a picture has been loaded.
        EXPECT_FALSE(w->bAcepta->isEnabled());
        ASSERT_TRUE(w->CargaImagen(escaneo(c.escaneo, u"escaneo.jpg"_s)));
        // Without a drag the whole picture stays selected. With one, the points are used as pixels
        // of the picture: from (10, 20) to (130, 100) is a cut of 120 × 80.
        if (c.desde != c.hasta) {
            QTest::mousePress(w->imgSelector, Qt::LeftButton, {}, c.desde);
            QTest::mouseMove(w->imgSelector, c.hasta);
            QTest::mouseRelease(w->imgSelector, Qt::LeftButton, {}, c.hasta);
        }
        MessageBoxRecorder cajas;
        QTest::mouseClick(w->bAcepta, Qt::LeftButton);
        EXPECT_EQ(textosCajas(cajas), QStringList{u"Información|El comprobante digitalizado de la recogida ha sido grabado"_s});
        EXPECT_FALSE(w->isVisible());
        guardados.append(f.comprobante(guid));
        EXPECT_EQ(testsupport::identify(guardados.last()), QString::fromLatin1(c.identify));
    }
    // The corners are put in order before cutting, so the direction of the drag leaves no trace in
    // the file.
    EXPECT_EQ(guardados[1], guardados[2]) << "a reversed drag gives the same bytes";
}

// Loading a picture must start the selection again. A mark kept from the first one would cut the
// second at a place nobody chose.
TEST(PaginaPODEnDemo, ASecondPictureIsSelectedWholeWhateverTheFirstMark)
{
    testsupport::TempDir dir;
    std::unique_ptr<TfEditorPODRec> w(TfFormBase::Nuevo<TfEditorPODRec>());
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // The width is part of the file name, so the second picture does not overwrite the first.
    const auto escaneo = [&dir](const QSize& tamanno) {
        QImage imagen(tamanno, QImage::Format_RGB32);
        imagen.fill(Qt::white);
        const QString fichero = dir.file(u"escaneo %1.jpg"_s.arg(tamanno.width()));
        EXPECT_TRUE(imagen.save(fichero, "JPEG"));
        return fichero;
    };
    ASSERT_TRUE(w->CargaImagen(escaneo({400, 300})));
    QTest::mousePress(w->imgSelector, Qt::LeftButton, {}, {10, 10});
    QTest::mouseMove(w->imgSelector, {50, 40});
    QTest::mouseRelease(w->imgSelector, Qt::LeftButton, {}, {50, 40});
    // The size is the difference between the two points, 50 - 10 by 40 - 10, with the end point
    // itself left out.
    EXPECT_EQ(w->Seleccion(), QRect(10, 10, 40, 30));
    ASSERT_TRUE(w->CargaImagen(escaneo({200, 100})));
    EXPECT_EQ(w->Seleccion(), QRect(0, 0, 200, 100));
    // Small pictures are enlarged as well: 240 / 200 is 1.2, and 100 × 1.2 is 120.
    EXPECT_EQ(w->TamannoAjustado(200, 100), QSize(240, 120));
}

// A refused proof is told as the pickup routines tell their refusals: titled "Error", with the
// information icon; the proof stays in edit.
TEST(PaginaPODEnDemo, ARefusedProofIsToldWithTheInformationIcon)
{
    PODEnDemo f;
    ASSERT_TRUE(f.s.loggedIn);
    TfRecogidas* form = f.abrePOD(u"0000000805"_s);
    ASSERT_TRUE(form);
    ASSERT_TRUE(f.pulsa(*form, PaginaPOD::Editar));
    dataset::MemTable& pod = form->Recogida().Pod();
    pod.setValue(u"V_NOM"_s, u"Ana Ruiz"_s);
    // Two days ahead: the server refuses the date (code 1).
    pod.setValue(u"D_FEC_HORA_REC"_s, core::DateTime::fromQDateTime(QDateTime(QDate::currentDate().addDays(2), QTime(10, 0))));
    MessageBoxRecorder cajas;
    // The command counts as run although the server refuses the proof; the box and the edit mode
    // are what tell the refusal.
    ASSERT_TRUE(f.pulsa(*form, PaginaPOD::Grabar));
    // Stops here if the number of boxes is wrong, because the icon is read from the first one
    // below.
    ASSERT_EQ(cajas.boxes().size(), 1) << textosCajas(cajas).join(u'\n').toStdString();
    EXPECT_EQ(textosCajas(cajas), QStringList{u"Error|La fecha no es válida"_s});
    EXPECT_EQ(cajas.boxes()[0].icon, QMessageBox::Information);
    EXPECT_TRUE(form->POD().EditandoPOD());
}
