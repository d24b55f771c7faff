/*
 * Exercises the registry that creates windows by class name, finds them by instance name and keeps
 * the action that opened them checked while they are open. A factory is registered first, an
 * Apertura then describes the opening, and abre creates or reuses the window, prepares it and
 * shows it. The probe form counts constructions and living objects, which lets the tests tell a
 * reused window from a new one and a freed window from a hidden one. Deletion after a close is
 * deferred, so the modeless tests deliver the pending delete events before they look at the
 * result.
 */
#include "framework/forms/RegistroVentanas.h"

#include "framework/forms/TfFormBase.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Stands in for a real window. Both counters are static because the registry makes the objects
// through a factory and the tests need totals over them.
class ProbeForm : public TfFormBase {
public:
    static inline int created = 0;
    // Not reset by SetUp: TearDown expects it back at zero, so a window leaked by one test is
    // reported there.
    static inline int alive = 0;
    ProbeForm() { ++created; ++alive; }
    ~ProbeForm() override { --alive; }
    QString Modo;
};

// With the default empty instance name the window is found under its class name, TfProbe, which is
// how the tests look it up.
RegistroVentanas::Apertura apertura(const QString& nombreInstancia = {}, TipoApertura kind = TipoApertura::NoModal, QAction* action = nullptr)
{
    RegistroVentanas::Apertura o;
    o.clase = QStringLiteral("TfProbe");
    o.instancia = nombreInstancia;
    o.tipo = kind;
    o.accion = action;
    return o;
}

class RegistroVentanasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProbeForm::created = 0;
        // The returned Registration is held as a member so that it lasts for the whole test; one
        // test withdraws it to see the class disappear.
        registrada = ventanas.registra(QStringLiteral("TfProbe"), [] { return new ProbeForm; });
        // A QAction that is not checkable ignores setChecked, so without this the checks on
        // isChecked would prove nothing.
        action.setCheckable(true);
        other.setCheckable(true);
    }
    void TearDown() override
    {
        // Frees what a test left open or hidden, under the three instance names used in this
        // fixture. It runs while the registry still exists, and deleting the null pointer of a
        // name without a window does nothing.
        for (const char* name : {"TfProbe", "fProbeA", "fProbeB"})
            delete ventanas.instancia(QString::fromLatin1(name));
        EXPECT_EQ(ProbeForm::alive, 0);
    }
    // Accepts the modal window the opening is about to show.
    void acceptWhenShown(const QString& name)
    {
        // Opening a modal window blocks inside abre, so the acceptance must be queued beforehand.
        // The zero timer fires once the dialog's own event loop runs, when the window is already
        // shown and the action checked.
        QTimer::singleShot(0, [this, name] {
            TfFormBase* form = ventanas.instancia(name);
            // A failed ASSERT leaves just this lambda, not the test that queued it.
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->isModal());
            EXPECT_TRUE(action.isChecked());
            form->accept();
        });
    }

    RegistroVentanas ventanas;
    core::Registration registrada;
    QAction action;
    QAction other;
};

TEST_F(RegistroVentanasTest, AModelessWindowKeepsOneInstanceWhileOpen)
{
    RegistroVentanas::Apertura first = apertura({}, TipoApertura::NoModal, &action);
    first.nomMenu = QStringLiteral("bbtnEnviosAge");
    first.captionMenu = QStringLiteral("Envíos");
    // The cast holds because the factory registered for TfProbe makes ProbeForm objects.
    first.prepara = [](TfFormBase& form) { static_cast<ProbeForm&>(form).Modo = QStringLiteral("moMant"); };
    // A modeless opening returns 0 at once; a modal one returns the dialog's result.
    EXPECT_EQ(ventanas.abre(first), 0);
    TfFormBase* form = ventanas.instancia(QStringLiteral("TfProbe"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->creado());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->NomMenu(), QStringLiteral("bbtnEnviosAge"));
    EXPECT_EQ(form->CaptionMenu(), QStringLiteral("Envíos"));
    EXPECT_EQ(static_cast<ProbeForm*>(form)->Modo, QStringLiteral("moMant"));
    EXPECT_TRUE(action.isChecked());

    // A second action sharing the instance reuses it and takes its own properties.
    first.accion = &other;
    first.nomMenu = QStringLiteral("bbtnEnviosCli");
    first.prepara = [](TfFormBase& form) { static_cast<ProbeForm&>(form).Modo = QStringLiteral("moCons"); };
    ventanas.abre(first);
    // The same pointer and a creation count still at 1 show that the open window was reused, while
    // the menu name and Modo below show that prepara and the properties were applied again.
    EXPECT_EQ(ventanas.instancia(QStringLiteral("TfProbe")), form);
    EXPECT_EQ(ProbeForm::created, 1);
    EXPECT_EQ(form->NomMenu(), QStringLiteral("bbtnEnviosCli"));
    EXPECT_EQ(static_cast<ProbeForm*>(form)->Modo, QStringLiteral("moCons"));

    // Closing frees it, unchecks both actions and empties the instance.
    form->close();
    // No event loop runs in the test, so the deferred delete left by close has to be delivered by
    // hand; until then the object would still be alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ventanas.instancia(QStringLiteral("TfProbe")), nullptr);
    EXPECT_FALSE(action.isChecked());
    EXPECT_FALSE(other.isChecked());
    EXPECT_EQ(ProbeForm::alive, 0);
}

TEST_F(RegistroVentanasTest, InstanceNamesKeepSeveralWindowsOfOneClass)
{
    ventanas.abre(apertura(QStringLiteral("fProbeA")));
    ventanas.abre(apertura(QStringLiteral("fProbeB")));
    // The repeated name finds the first window again, so three openings create two windows.
    ventanas.abre(apertura(QStringLiteral("fProbeA")));
    EXPECT_EQ(ProbeForm::created, 2);
    EXPECT_NE(ventanas.instancia(QStringLiteral("fProbeA")), ventanas.instancia(QStringLiteral("fProbeB")));
}

TEST_F(RegistroVentanasTest, ModalKindsStartEachRunOnANewInstanceAndEndFreed)
{
    for (const TipoApertura kind : {TipoApertura::Modal, TipoApertura::ModalLiberada}) {
        SCOPED_TRACE(int(kind));
        // Restarted for each kind, so the count of 2 below means one new window for each of the
        // two runs.
        ProbeForm::created = 0;
        for (int run = 0; run < 2; ++run) {
            // Must come before abre, which does not return until the window is closed.
            acceptWhenShown(QStringLiteral("TfProbe"));
            EXPECT_EQ(ventanas.abre(apertura({}, kind, &action)), int(QDialog::Accepted));
            EXPECT_EQ(ventanas.instancia(QStringLiteral("TfProbe")), nullptr);
            EXPECT_EQ(ProbeForm::alive, 0);
            EXPECT_FALSE(action.isChecked());
        }
        EXPECT_EQ(ProbeForm::created, 2);
    }
}

TEST_F(RegistroVentanasTest, AWindowKeptWhenClosedIsReusedHidden)
{
    // Registers the same class again, now with the flag that keeps a closed window. The fixture's
    // registration is still in place, and the checks after close show that the later one applies.
    const core::Registration kept = ventanas.registra(QStringLiteral("TfProbe"), [] { return new ProbeForm; }, true);
    TfFormBase* hidden = ventanas.asegura(QStringLiteral("TfProbe"));
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(ventanas.asegura(QStringLiteral("TfProbe")), hidden);
    ventanas.abre(apertura({}, TipoApertura::NoModal, &action));
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_TRUE(action.isChecked());
    hidden->close();
    // Delivers any pending delete, so finding the same pointer afterwards proves that the window
    // was kept and not merely waiting to be freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ventanas.instancia(QStringLiteral("TfProbe")), hidden);
    EXPECT_FALSE(action.isChecked()) << "closing unchecks the action of a window kept hidden";
    ventanas.abre(apertura({}, TipoApertura::NoModal, &action));
    EXPECT_TRUE(action.isChecked()) << "and the next opening checks it again";
}

TEST_F(RegistroVentanasTest, TheEndOfTheSessionFreesOpenAndHiddenWindows)
{
    const core::Registration kept = ventanas.registra(QStringLiteral("TfProbe"), [] { return new ProbeForm; }, true);
    ventanas.abre(apertura({}, TipoApertura::NoModal, &action));
    ventanas.instancia(QStringLiteral("TfProbe"))->close();
    ventanas.abre(apertura(QStringLiteral("fProbeA"), TipoApertura::NoModal, &other));
    // One hidden window under TfProbe and one visible under fProbeA.
    ASSERT_EQ(ProbeForm::alive, 2);
    ventanas.liberaVentanas();
    EXPECT_EQ(ProbeForm::alive, 0) << "the hidden window is freed with the shown one";
    EXPECT_EQ(ventanas.instancia(QStringLiteral("TfProbe")), nullptr);
    EXPECT_FALSE(other.isChecked());
}

// An opening that found nothing to show frees its window unshown and leaves the action
// unchecked, modal or not; one that found it shows it.
TEST_F(RegistroVentanasTest, AWindowWithNothingToShowIsFreedUnshown)
{
    for (TipoApertura tipo : {TipoApertura::NoModal, TipoApertura::Modal}) {
        SCOPED_TRACE(int(tipo));
        RegistroVentanas::Apertura o = apertura({}, tipo, &action);
        bool preparada = false;
        o.prepara = [&preparada](TfFormBase&) { preparada = true; };
        // Returning false means there is nothing to show. In the modal case nobody is queued to
        // accept the window, so showing it would leave abre blocked.
        o.muestra = [](TfFormBase&) { return false; };
        EXPECT_EQ(ventanas.abre(o), 0);
        // The preparation runs even when the window ends up not being shown.
        EXPECT_TRUE(preparada);
        EXPECT_EQ(ventanas.instancia(QStringLiteral("TfProbe")), nullptr);
        EXPECT_EQ(ProbeForm::alive, 0);
        EXPECT_FALSE(action.isChecked());
    }
    RegistroVentanas::Apertura o = apertura({}, TipoApertura::NoModal, &action);
    o.muestra = [](TfFormBase&) { return true; };
    ventanas.abre(o);
    TfFormBase* form = ventanas.instancia(QStringLiteral("TfProbe"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(action.isChecked());
}

TEST_F(RegistroVentanasTest, AnUnregisteredClassOpensNothing)
{
    EXPECT_FALSE(ventanas.estaRegistrada(QStringLiteral("TfNadie")));
    registrada.withdraw();
    EXPECT_FALSE(ventanas.estaRegistrada(QStringLiteral("TfProbe")));
    action.setChecked(false);
    // With the factory withdrawn, abre returns 0, creates nothing and leaves the action as it was.
    EXPECT_EQ(ventanas.abre(apertura({}, TipoApertura::NoModal, &action)), 0);
    EXPECT_EQ(ventanas.instancia(QStringLiteral("TfProbe")), nullptr);
    EXPECT_FALSE(action.isChecked());
}

// A ventanas that goes first (a window library's test, the end of the program) leaves its windows
// to end without it.
TEST(RegistroVentanasFinTest, AWindowThatOutlivesItsRegistryEndsWithoutIt)
{
    // Declared outside the inner block so that its state can still be read after the registry has
    // gone.
    QAction action;
    action.setCheckable(true);
    std::unique_ptr<TfFormBase> form;
    {
        RegistroVentanas ventanas;
        const core::Registration registrada = ventanas.registra(QStringLiteral("TfProbe"), [] { return new ProbeForm; });
        ventanas.abre(apertura({}, TipoApertura::NoModal, &action));
        // The unique_ptr takes over the window, which lets it survive the end of the block and be
        // deleted afterwards.
        form.reset(ventanas.instancia(QStringLiteral("TfProbe")));
        ASSERT_NE(form, nullptr);
    }
    form.reset();
    EXPECT_EQ(ProbeForm::alive, 0);
    EXPECT_TRUE(action.isChecked()) << "no ventanas is left to uncheck it";
}

} // namespace
