/*
 * Exercises the incident-resolution dialog over an entity of three states: what it shows, when it
 * records and how the selection moves. The fixture fills the general variables first and then
 * shows the dialog over them. A chosen radio button leads through a variable's name to a stored
 * code, and that code reaches the fixture's callback when the dialog records by itself. The
 * callback's answer then decides whether the dialog closes.
 */
#include "framework/forms/TfResolvIncBase.h"

#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The dialog over a second kind of record with three states, over local general variables; the
// states it records at once are kept, and the recording accepts as told.
struct TfResolvIncBaseOtraEntidad {
    TfResolvIncBaseOtraEntidad()
    {
        // Variable names lead to state codes: EstHecha holds HEC and EstOtraVez holds OTR. The
        // rows are in place before the dialog is built.
        MemTable& vg = d.consultas.tbConsVarGen;
        DataModules::openLocal(vg);
        vg.setReadOnly(false);
        for (const auto& [nombre, valor] : {std::pair{u"EstHecha"_s, u"HEC"_s}, std::pair{u"EstOtraVez"_s, u"OTR"_s}}) {
            vg.append();
            vg.setValue(u"V_NOM"_s, nombre);
            vg.setValue(u"V_VALOR"_s, valor);
            vg.post();
        }
        vg.setReadOnly(true);
        // Each state gives a caption, the variable that holds its code and a flag that comes back
        // from CambiaFecha. The first has an empty variable name and stands for no change, so
        // accepting it records nothing.
        w.reset(TfFormBase::Nuevo<TfResolvIncBase>(EntidadResolucion{u" Nuevo estado para la cosa "_s,
                                                                     {{u"Sin cambio de estado"_s, QString(), false},
                                                                      {u"Hecha"_s, u"EstHecha"_s, false},
                                                                      {u"Otra vez"_s, u"EstOtraVez"_s, true}},
                                                                     u"¿Seguro?"_s,
                                                                     [this](const QString& estado) {
                                                                         grabados.append(estado);
                                                                         return acepta;
                                                                     }}));
        w->show();
    }

    // Declared before w, like the members the callback uses, so the dialog is destroyed first and
    // never outlives the tables or the list.
    DataModules d;
    QStringList grabados;
    bool acepta = true;
    std::unique_ptr<TfResolvIncBase> w;
};

} // namespace

TEST(TfResolvIncBaseTest, OffersTheEntitysStatesAndAsksItsQuestionOnACancel)
{
    TfResolvIncBaseOtraEntidad f;
    EXPECT_EQ(f.w->windowTitle(), u"Resolución de incidencia"_s);
    EXPECT_EQ(f.w->rgEstados->title(), u" Nuevo estado para la cosa "_s);
    QStringList captions;
    for (const QRadioButton* b : f.w->rgEstados->findChildren<QRadioButton*>())
        captions.append(b->text());
    EXPECT_EQ(captions, (QStringList{u"Sin cambio de estado"_s, u"Hecha"_s, u"Otra vez"_s}));
    EXPECT_EQ(f.w->Estado(), 0);

    // Boxes get No unless another answer is queued: the first cancel leaves the dialog open, and
    // the second takes the queued Yes and closes it.
    MessageBoxRecorder boxes{QMessageBox::No};
    f.w->bCerrar->click();
    EXPECT_TRUE(f.w->isVisible());
    boxes.queue(QMessageBox::Yes);
    f.w->bCerrar->click();
    EXPECT_FALSE(f.w->isVisible());
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes()[0].title + u'|' + boxes.boxes()[0].text, u"Confirmación|¿Seguro?"_s);
    EXPECT_TRUE(f.grabados.isEmpty());
}

TEST(TfResolvIncBaseTest, AStateIsRecordedThroughTheEntityOnlyWhenTheDialogRecordsItself)
{
    struct Caso {
        const char* porque;
        bool grabaDatosServidor;
        bool acepta; // the entity's answer
        int item;
        QStringList grabados;
        bool cierra;
    };
    const Caso casos[] = {
        {"the caller records it", true, false, 2, {}, true},
        {"recorded at once", false, true, 2, {u"OTR"_s}, true},
        {"a refusal keeps the dialog open", false, false, 1, {u"HEC"_s}, false},
        {"no state: nothing to record", false, false, 0, {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        TfResolvIncBaseOtraEntidad f;
        // The callback reads acepta when it is called, so setting it after the dialog is built
        // still takes effect.
        f.acepta = c.acepta;
        f.w->setGrabaDatosServidor(c.grabaDatosServidor);
        f.w->setEstado(c.item);
        f.w->bAcepta->click();
        EXPECT_EQ(f.grabados, c.grabados);
        EXPECT_EQ(f.w->isVisible(), !c.cierra);
        EXPECT_EQ(f.w->CambiaEstado(), c.item != 0);
        // Item 1 gives HEC, item 2 gives OTR and item 0 a null string, whether or not the dialog
        // recorded the state itself.
        EXPECT_EQ(f.w->NuevoEstado(), c.item == 0 ? QString() : c.item == 1 ? u"HEC"_s : u"OTR"_s);
        // Only the third state was built with its flag set.
        EXPECT_EQ(f.w->CambiaFecha(), c.item == 2);
    }
}

TEST(TfResolvIncBaseTest, TheArrowsWalkTheStatesAndLeaveTheGroupPastTheEnds)
{
    TfResolvIncBaseOtraEntidad f;
    f.w->activateWindow();
    // QApplication::focusWidget is null while no window of the program is active, so the focus
    // checks below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.w.get()));
    auto* primero = f.w->rgEstados->findChild<QRadioButton*>(u"rbEstado0"_s);
    ASSERT_TRUE(primero);
    const struct {
        const char* what;
        bool forward;
        int estado;
        const char* foco;
    } pasos[] = {
        {"down to the second", true, 1, "rbEstado1"},
        {"down to the last", true, 2, "rbEstado2"},
        {"past the last: out of the group", true, 2, nullptr},
    };
    // Follows the focus from button to button. The last step names no focus, so this stays on
    // rbEstado2 and the call after the loop goes back from state 2 to state 1.
    QWidget* actual = primero;
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.what);
        f.w->SeleccionaSiguiente(actual, p.forward, true);
        EXPECT_EQ(f.w->Estado(), p.estado);
        if (p.foco) {
            ASSERT_TRUE(QApplication::focusWidget());
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(p.foco));
            actual = QApplication::focusWidget();
        }
    }
    f.w->SeleccionaSiguiente(actual, false, true);
    EXPECT_EQ(f.w->Estado(), 1) << "up chooses the previous";
}
