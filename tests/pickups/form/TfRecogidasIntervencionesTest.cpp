/*
 * Drives the intervention and resolution dialogs through the pickup form's own commands against a
 * demo server, then checks the tables and the server's call log. A handler for the dialog is set
 * up before the command is pressed and runs while that press is still under way, so what follows
 * the press sees the finished result. The tables live in global data modules that the form, the
 * dialogs and the tests share, so the current row left by one step decides what the next one
 * reads.
 */
#include "pickups/form/TfRecogidasIntervenciones.h"

#include "data/TfcdmConsultas.h"
#include "masterdata/RegistraMaestros.h"
#include "pickups/form/PaginaIntervenciones.h"
#include "pickups/form/TfRecogidasResoluciones.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "tests/pickups/ContextoRecogidaSinHost.h"
#include "tests/pickups/RecogidasEnDemo.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/EligeEnLista.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The demo form of the manager DEMO on the demo pickup with an intervention under follow-up.
struct SolicitudesEnDemo : RecogidasEnDemo {
    // The session flag is set before the form opens, so the form is built for a manager. A failed
    // opening leaves form null, which is why each test asserts it before using the fixture.
    SolicitudesEnDemo()
    {
        SesionActiva.GestSolicitudAC = true;
        // The general variables, as the login loads them.
        fcdmConsultas->tbConsVarGen.open();
        form = abre(u"0000000954"_s, false);
        if (form)
            form->Intervenciones().Muestra();
        // Drops the calls made by the login and the opening, so procedimientos() reports only what
        // the test itself causes.
        s.server->clearCallLog();
    }
    // Keeps the stored procedure calls in call order and ignores the other server methods. The log
    // is not emptied between presses, so counts add up over a test.
    QStringList procedimientos() const
    {
        QStringList out;
        for (const auto& e : s.server->callLog())
            if (e.method == u"ExecuteCommandEx")
                out.append(e.detail);
        return out;
    }
    // Joins each box as title|text, for example "Error|El tipo de resolución no existe", so one
    // comparison covers the number, order and wording of the boxes.
    static QStringList textos(const MessageBoxRecorder& cajas)
    {
        QStringList out;
        for (const MessageBoxRecorder::Box& b : cajas.boxes())
            out.append(b.title + u'|' + b.text);
        return out;
    }
    // Sets every item, not just the named ones: a step absent from the list ends up unchecked. A
    // description that matches no item is silently ignored.
    static void marca(TfRecogidasIntervenciones& w, const QStringList& descripciones)
    {
        for (int i = 0; i < w.clbGestiones->count(); ++i)
            w.clbGestiones->item(i)->setCheckState(descripciones.contains(w.clbGestiones->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }
    // Writes each row as intervention:kind, such as "2:LLA", so a row belonging to another
    // intervention makes the comparison fail.
    QStringList tipos() const
    {
        QStringList out;
        const dataset::MemTable& t = fcdmMantenimientos->tbRecIntervTipoGestion;
        for (int i = 0; i < t.recordCount(); ++i)
            out.append(t.valueAt(i, t.fieldIndex(u"I_ID_REC_INTERV"_s)).toString() + u':'
                       + t.valueAt(i, t.fieldIndex(u"V_COD_TIPO_GESTION"_s)).toString());
        return out;
    }

    // Constructed before the constructor's body changes the session, and destroyed after cajas but
    // before the base.
    const testsupport::SesionActivaGuard sesion;
    TfRecogidas* form = nullptr;
    // Exists before the form opens, so boxes shown during setup are answered Yes and recorded too;
    // tests that compare texts clear it first.
    MessageBoxRecorder cajas{QMessageBox::Yes};
};

} // namespace

TEST(TfRecogidasIntervenciones, ARequestIsAskedWithItsStepsAndItsEditSendsTheUncheckedOnes)
{
    SolicitudesEnDemo f;
    ASSERT_TRUE(f.s.loggedIn && f.form);
    // Boxes raised by this press are dropped by the clear below, leaving the dialog's refusal as
    // the only text compared later.
    ASSERT_TRUE(f.form->Comandos().pulsa(u"tbtnRealizadaIntervencion"_s));
    dataset::MemTable& t = fcdmMantenimientos->tbRecIntervenciones;

    // A new one: the reasons and steps of pickups, "Otras gestiones" with its text.
    f.cajas.clear();
    // Shows that the handler ran; if the dialog never appeared, the expectations inside it would
    // be skipped without a failure.
    bool vista = false;
    alMostrarse<TfRecogidasIntervenciones>([&](TfRecogidasIntervenciones& w) {
        vista = true;
        EXPECT_EQ(w.windowTitle(), u"Solicitud de intervención"_s);
        EXPECT_EQ(w.rgMotivo->title(), u" Motivo de la incidencia "_s);
        QStringList motivos;
        for (QAbstractButton* b : w.motivos->buttons())
            motivos.append(b->text());
        EXPECT_EQ(motivos, (QStringList{u"Retraso en la recogida"_s, u"Mercancía dañada"_s})) << "no reason of shipments only";
        QStringList pasos;
        for (int i = 0; i < w.clbGestiones->count(); ++i)
            pasos.append(w.clbGestiones->item(i)->text());
        EXPECT_EQ(pasos, (QStringList{u"Llamada al cliente"_s, u"Correo al cliente"_s, u"Otras gestiones"_s}));
        EXPECT_TRUE(w.bAcepta->isEnabled() && w.rgMotivo->isEnabled() && w.pnDatosIntervencion->isEnabled());
        // Index 1 is "Mercancía dañada" by the order just checked, and the new row must carry that
        // reason.
        w.motivos->buttons()[1]->click();
        w.memObs->setPlainText(u"Llega rota"_s);
        // None checked: refused, the dialog stays.
        w.bAcepta->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(SolicitudesEnDemo::textos(f.cajas), QStringList{u"Error|Debe indicar alguna gestión previa realizada"_s});
        EXPECT_FALSE(w.memGestionesOtras->isEnabled());
        SolicitudesEnDemo::marca(w, {u"Llamada al cliente"_s, u"Otras gestiones"_s});
        EXPECT_TRUE(w.memGestionesOtras->isEnabled());
        // Only possible after the check above, since the text box is enabled by "Otras gestiones".
        w.memGestionesOtras->setPlainText(u"Visita"_s);
        w.bAcepta->click();
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_TRUE(f.form->Comandos().pulsa(u"tbtnNuevaIntervencion"_s));
    EXPECT_TRUE(vista);
    // The demo pickup's one intervention plus the new one, which is also the current row and has
    // number 2.
    ASSERT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.value(u"I_ID"_s).toInt(), 2);
    EXPECT_EQ(t.value(u"V_ESTADO"_s).toString() + u'|' + t.value(u"V_DES_TIPO_MOTIVO"_s).toString() + u'|' + t.value(u"V_COD_USU_ALTA"_s).toString(),
              u"A|Mercancía dañada|DEMO"_s);
    // The new row must not remain as a pending local edit once the server has taken it.
    EXPECT_FALSE(t.hasChanges());
    EXPECT_EQ(f.tipos(), (QStringList{u"2:LLA"_s, u"2:OTR"_s}));
    EXPECT_FALSE(fcdmMantenimientos->tbRecIntervTipoGestion.hasChanges());

    // Its edit: unchecking both kinds sends both; the list is rebuilt from the checked one.
    alMostrarse<TfRecogidasIntervenciones>([&](TfRecogidasIntervenciones& w) {
        EXPECT_EQ(w.memGestionesOtras->toPlainText(), u"Visita"_s);
        // Checks one step and unchecks the two stored ones, so 2:LLA and 2:OTR must give way to
        // 2:COR.
        SolicitudesEnDemo::marca(w, {u"Correo al cliente"_s});
        EXPECT_TRUE(w.memGestionesOtras->toPlainText().isEmpty()) << "unchecking the other steps empties their text";
        w.bAcepta->click();
    });
    ASSERT_TRUE(f.form->Comandos().pulsa(u"tbtnEditarIntervencion"_s));
    EXPECT_EQ(f.tipos(), QStringList{u"2:COR"_s});
    // Reloads from the server, so the checks below no longer read what the dialog left in memory.
    // The row is located again before filtering because the kinds follow the current intervention.
    f.form->Intervenciones().CargaIntervencionesRecogida();
    ASSERT_TRUE(t.locate(u"I_ID"_s, {core::Variant(2)}));
    f.form->Intervenciones().FiltraTiposGestionIntervencion();
    EXPECT_EQ(f.tipos(), QStringList{u"2:COR"_s}) << "as the server stored them";
    EXPECT_TRUE(t.value(u"V_GESTIONES_OTRAS"_s).isEmpty());
}

TEST(TfRecogidasIntervenciones, AChangedReasonShowsWhoChangedItAndWhen)
{
    // March 9th, 2024 must read 09/03/24: day first, two-digit year. The text comes from a static
    // function, so no form or session is needed.
    const core::Variant cuando(*core::DateTime::fromParts(2024, 3, 9, 14, 5));
    EXPECT_EQ(TfRecogidasIntervenciones::TextoMotivoModificado(cuando, u"Retraso en la recogida"_s, u"Ana Gil"_s),
              u"El día 09/03/24 14:05 fue modificado el motivo original \"Retraso en la recogida\" por el usuario \"Ana Gil\""_s);
}

TEST(TfRecogidasResoluciones, AResolutionNeedsAKnownTypeForItsTextAndSendsItsSixInputs)
{
    SolicitudesEnDemo f;
    ASSERT_TRUE(f.s.loggedIn && f.form);
    dataset::MemTable& r = fcdmMantenimientos->tbRecIntervResoluciones;
    ASSERT_EQ(r.recordCount(), 1);
    alMostrarse<TfRecogidasResoluciones>([&](TfRecogidasResoluciones& w) {
        EXPECT_EQ(w.windowTitle(), u"Resolución de intervención"_s);
        EXPECT_EQ(w.AyudaTeclado(w.cdbeCodTipoResol),
                  u"[F3] Buscar tipo resolución, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
        // A failed ASSERT here leaves only the lambda; the test body still continues after the
        // press.
        ASSERT_TRUE(w.bAcepta->isEnabled());
        w.memResolucion->setPlainText(u"Recogida reprogramada"_s);
        // An empty code, one that is not offered for interventions and an unknown one all get the
        // same refusal, because the text entered above makes a valid type necessary.
        for (const char* tipo : {"", "ENV", "ZZZ"}) {
            SCOPED_TRACE(tipo);
            f.cajas.clear();
            w.cdbeCodTipoResol->setText(QString::fromLatin1(tipo));
            w.bAcepta->click();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(SolicitudesEnDemo::textos(f.cajas), QStringList{u"Error|El tipo de resolución no existe"_s});
        }
        // The three refusals happen in the client, before any procedure is called.
        EXPECT_TRUE(f.procedimientos().isEmpty());
        w.cdbeCodTipoResol->setText(u"SOL"_s);
        w.bAcepta->click();
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_TRUE(f.form->Comandos().pulsa(u"tbtnNuevaResolucion"_s));
    const QStringList llamadas = f.procedimientos();
    ASSERT_EQ(llamadas.size(), 1);
    // The whole string is compared, so a renamed, retyped or reordered input fails. iId is 0 for a
    // new resolution, while the resulting row is expected to have number 2.
    EXPECT_EQ(llamadas[0], u"PA_GRABA_INTERV_RESOLUCION_RECOGIDA;vCodRec=String:0000000954;iIdRecInterv=Integer:1;iId=Integer:0;"
                           "vResolucion=String:Recogida reprogramada;vCodUsuGraba=String:DEMO;vCodTipoResol=String:SOL"_s);
    ASSERT_EQ(r.recordCount(), 2);
    EXPECT_EQ(r.value(u"I_ID"_s).toInt(), 2);
    EXPECT_EQ(r.value(u"V_DES_TIPO_RESOL"_s).toString() + u'|' + r.value(u"V_COD_USU_ALTA"_s).toString(), u"Solucionada|DEMO"_s);
    EXPECT_FALSE(r.hasChanges());
    // Storing a resolution also moves its intervention to state S, without leaving that row with a
    // pending change.
    EXPECT_EQ(fcdmMantenimientos->tbRecIntervenciones.value(u"V_ESTADO"_s).toString(), u"S"_s);
    EXPECT_FALSE(fcdmMantenimientos->tbRecIntervenciones.hasChanges());

    // A resolution without text goes without a type.
    alMostrarse<TfRecogidasResoluciones>([](TfRecogidasResoluciones& w) { w.bAcepta->click(); });
    ASSERT_TRUE(f.form->Comandos().pulsa(u"tbtnNuevaResolucion"_s));
    // The log still holds the first resolution's call, so two means that this press sent exactly
    // one.
    EXPECT_EQ(f.procedimientos().size(), 2);
    EXPECT_EQ(r.recordCount(), 3);
}

// F3 on the type's code: the registered list of the resolution types of interventions ("T" and
// "I"), sorted by description; the type chosen with its description. A typed code is looked up on
// leaving it: one of shipments only is none.
TEST(TfRecogidasResoluciones, F3OnTheTypeChoosesItFromTheResolutionTypesList)
{
    SolicitudesEnDemo f;
    ASSERT_TRUE(f.s.loggedIn && f.form);
    // Kept in a named object until the end of the test, since the F3 look-up inside the dialog
    // needs the registered lists.
    const core::Registrations listas = RegistraMaestros();
    // Declared outside the handler because the list's title and codes are checked after the dialog
    // has closed; a null pointer then means the handler never got that far.
    std::shared_ptr<testsupport::ListaMostrada> lista;
    alMostrarse<TfRecogidasResoluciones>([&](TfRecogidasResoluciones& w) {
        w.cdbeCodTipoResol->setFocus();
        // The choice is prepared before the key, because the list opens and closes within the key
        // press and the fields are read right after it.
        lista = testsupport::eligeEnLista(u"SOL"_s);
        QTest::keyClick(w.cdbeCodTipoResol, Qt::Key_F3);
        EXPECT_EQ(w.cdbeCodTipoResol->text(), u"SOL"_s);
        EXPECT_EQ(w.cdbeDesTipoResol->text(), u"Solucionada"_s);
        EXPECT_FALSE(fcdmConsultas->tbConsTipoResoluciones.isFiltered()) << "the list's filter is put back";

        // Active again, as the window system makes it when the list over it closes.
        w.activateWindow();
        // Focus events reach only an active window, and the look-up below depends on the field
        // losing focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.cdbeCodTipoResol->setFocus();
        w.cdbeCodTipoResol->setText(u"ENV"_s);
        // Moving the focus triggers the look-up; ENV is not among the types for interventions, so
        // both the code and the description are emptied.
        w.memResolucion->setFocus();
        EXPECT_TRUE(w.cdbeCodTipoResol->text().isEmpty());
        EXPECT_TRUE(w.cdbeDesTipoResol->text().isEmpty());
    });
    ASSERT_TRUE(f.form->Comandos().pulsa(u"tbtnNuevaResolucion"_s));
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->titulo, u"Consulta de tipos de resoluciones"_s);
    // ENV is missing here, which agrees with its being cleared when typed.
    EXPECT_EQ(lista->codigos, (QStringList{u"AVI"_s, u"SOL"_s}));
    // Choosing and looking up types stores nothing, as the handler never presses the accept
    // button.
    EXPECT_TRUE(f.procedimientos().isEmpty());
}
