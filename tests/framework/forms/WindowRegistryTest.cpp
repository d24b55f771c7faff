/*
 * Checks how the registry creates, reuses and frees windows by class and instance name, and how it
 * keeps the check mark of the action that opened them in step. An opening goes from the registered
 * factory through the prepare hook to a shown window, which instance then finds by name. ProbeForm
 * counts its own creations and live objects, so a test can tell reuse from a new window and a
 * freed one from a hidden one. Modeless windows return at once, while modal ones block until a
 * queued call accepts them.
 */
#include "framework/forms/WindowRegistry.h"

#include "framework/forms/TfFormBase.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>

#include <gtest/gtest.h>

#include <memory>

namespace {

// created counts every construction and alive the objects that exist now. Both are shared by all
// the tests, so a window left over from one would show in the next.
class ProbeForm : public TfFormBase {
public:
    static inline int created = 0;
    static inline int alive = 0;
    ProbeForm() { ++created; ++alive; }
    ~ProbeForm() override { --alive; }
    QString Modo;
};

// With an empty instance name the window is found under its class name, TfProbe.
WindowRegistry::Opening opening(const QString& instanceName = {}, OpeningKind kind = OpeningKind::Modeless, QAction* action = nullptr)
{
    WindowRegistry::Opening o;
    o.windowClass = QStringLiteral("TfProbe");
    o.instanceName = instanceName;
    o.kind = kind;
    o.action = action;
    return o;
}

class WindowRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only created starts again here; alive has to come back to 0 by itself, which TearDown
        // checks.
        ProbeForm::created = 0;
        registration = registry.registerWindow(QStringLiteral("TfProbe"), [] { return new ProbeForm; });
        action.setCheckable(true);
        other.setCheckable(true);
    }
    void TearDown() override
    {
        // These are the names the fixture's tests open windows under. A name with no window gives
        // null, and deleting null does nothing.
        for (const char* name : {"TfProbe", "fProbeA", "fProbeB"})
            delete registry.instance(QString::fromLatin1(name));
        EXPECT_EQ(ProbeForm::alive, 0);
    }
    // Accepts the modal window the opening is about to show.
    void acceptWhenShown(const QString& name)
    {
        // Opening a modal window blocks the caller, so the accept is queued beforehand and runs
        // inside the dialog's own event loop. The name is captured by value because this method
        // has returned by then.
        QTimer::singleShot(0, [this, name] {
            TfFormBase* form = registry.instance(name);
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->isModal());
            EXPECT_TRUE(action.isChecked());
            form->accept();
        });
    }

    // Declared before the registration, so the registration is destroyed while the registry still
    // exists.
    WindowRegistry registry;
    core::Registration registration;
    QAction action;
    QAction other;
};

TEST_F(WindowRegistryTest, AModelessWindowKeepsOneInstanceWhileOpen)
{
    WindowRegistry::Opening first = opening({}, OpeningKind::Modeless, &action);
    first.nomMenu = QStringLiteral("bbtnEnviosAge");
    first.captionMenu = QStringLiteral("Envíos");
    // The cast holds because the registered factory makes nothing but ProbeForm.
    first.prepare = [](TfFormBase& form) { static_cast<ProbeForm&>(form).Modo = QStringLiteral("moMant"); };
    // A modeless opening does not wait for a result and returns 0.
    EXPECT_EQ(registry.open(first), 0);
    TfFormBase* form = registry.instance(QStringLiteral("TfProbe"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->creado());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->NomMenu(), QStringLiteral("bbtnEnviosAge"));
    EXPECT_EQ(form->CaptionMenu(), QStringLiteral("Envíos"));
    EXPECT_EQ(static_cast<ProbeForm*>(form)->Modo, QStringLiteral("moMant"));
    EXPECT_TRUE(action.isChecked());

    // A second action sharing the instance reuses it and takes its own properties.
    first.action = &other;
    first.nomMenu = QStringLiteral("bbtnEnviosCli");
    first.prepare = [](TfFormBase& form) { static_cast<ProbeForm&>(form).Modo = QStringLiteral("moCons"); };
    registry.open(first);
    EXPECT_EQ(registry.instance(QStringLiteral("TfProbe")), form);
    EXPECT_EQ(ProbeForm::created, 1);
    EXPECT_EQ(form->NomMenu(), QStringLiteral("bbtnEnviosCli"));
    EXPECT_EQ(static_cast<ProbeForm*>(form)->Modo, QStringLiteral("moCons"));

    // Closing frees it, unchecks both actions and empties the instance.
    form->close();
    // Closing only schedules the delete; delivering the event here makes the checks below see the
    // freed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(registry.instance(QStringLiteral("TfProbe")), nullptr);
    EXPECT_FALSE(action.isChecked());
    EXPECT_FALSE(other.isChecked());
    EXPECT_EQ(ProbeForm::alive, 0);
}

TEST_F(WindowRegistryTest, InstanceNamesKeepSeveralWindowsOfOneClass)
{
    registry.open(opening(QStringLiteral("fProbeA")));
    registry.open(opening(QStringLiteral("fProbeB")));
    // The third opening finds fProbeA still open and reuses it, so three openings create two
    // windows.
    registry.open(opening(QStringLiteral("fProbeA")));
    EXPECT_EQ(ProbeForm::created, 2);
    EXPECT_NE(registry.instance(QStringLiteral("fProbeA")), registry.instance(QStringLiteral("fProbeB")));
}

TEST_F(WindowRegistryTest, ModalKindsStartEachRunOnANewInstanceAndEndFreed)
{
    for (const OpeningKind kind : {OpeningKind::Modal, OpeningKind::ModalFreed}) {
        SCOPED_TRACE(int(kind));
        // SetUp runs once for the whole test, so the count starts again for each kind.
        ProbeForm::created = 0;
        for (int run = 0; run < 2; ++run) {
            acceptWhenShown(QStringLiteral("TfProbe"));
            EXPECT_EQ(registry.open(opening({}, kind, &action)), int(QDialog::Accepted));
            // The instance must be gone as soon as open returns, with no events delivered in
            // between, so the second run has to create another window.
            EXPECT_EQ(registry.instance(QStringLiteral("TfProbe")), nullptr);
            EXPECT_EQ(ProbeForm::alive, 0);
            EXPECT_FALSE(action.isChecked());
        }
        EXPECT_EQ(ProbeForm::created, 2);
    }
}

TEST_F(WindowRegistryTest, AWindowKeptWhenClosedIsReusedHidden)
{
    // The same class is registered again, now with the flag that keeps its window when closed.
    // This registration ends with the test body, before TearDown deletes the hidden window.
    const core::Registration kept = registry.registerWindow(QStringLiteral("TfProbe"), [] { return new ProbeForm; }, true);
    // ensure creates the window without showing it, and a second call returns the same one.
    TfFormBase* hidden = registry.ensure(QStringLiteral("TfProbe"));
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(registry.ensure(QStringLiteral("TfProbe")), hidden);
    registry.open(opening({}, OpeningKind::Modeless, &action));
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_TRUE(action.isChecked());
    hidden->close();
    // A delete scheduled by the close would run here, so finding the same window afterwards proves
    // that it was kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(registry.instance(QStringLiteral("TfProbe")), hidden);
    EXPECT_FALSE(action.isChecked()) << "closing unchecks the action of a window kept hidden";
    registry.open(opening({}, OpeningKind::Modeless, &action));
    EXPECT_TRUE(action.isChecked()) << "and the next opening checks it again";
}

TEST_F(WindowRegistryTest, TheEndOfTheSessionFreesOpenAndHiddenWindows)
{
    const core::Registration kept = registry.registerWindow(QStringLiteral("TfProbe"), [] { return new ProbeForm; }, true);
    registry.open(opening({}, OpeningKind::Modeless, &action));
    registry.instance(QStringLiteral("TfProbe"))->close();
    registry.open(opening(QStringLiteral("fProbeA"), OpeningKind::Modeless, &other));
    // One window is hidden after its close and one is shown, and both are still alive.
    ASSERT_EQ(ProbeForm::alive, 2);
    registry.freeWindows();
    // No events are delivered first, so freeWindows must delete at once instead of scheduling it.
    EXPECT_EQ(ProbeForm::alive, 0) << "the hidden window is freed with the shown one";
    EXPECT_EQ(registry.instance(QStringLiteral("TfProbe")), nullptr);
    EXPECT_FALSE(other.isChecked());
}

TEST_F(WindowRegistryTest, AnUnregisteredClassOpensNothing)
{
    EXPECT_FALSE(registry.isRegistered(QStringLiteral("TfNadie")));
    registration.withdraw();
    EXPECT_FALSE(registry.isRegistered(QStringLiteral("TfProbe")));
    action.setChecked(false);
    // The 0 is also what a modeless opening returns, so the missing instance and the unchecked
    // action are what show that nothing opened.
    EXPECT_EQ(registry.open(opening({}, OpeningKind::Modeless, &action)), 0);
    EXPECT_EQ(registry.instance(QStringLiteral("TfProbe")), nullptr);
    EXPECT_FALSE(action.isChecked());
}

// A registry that goes first (a window library's test, the end of the program) leaves its windows
// to end without it.
TEST(WindowRegistryEndTest, AWindowThatOutlivesItsRegistryEndsWithoutIt)
{
    QAction action;
    action.setCheckable(true);
    // Declared outside the block so that the window outlives the registry created inside it.
    std::unique_ptr<TfFormBase> form;
    {
        WindowRegistry registry;
        const core::Registration registration = registry.registerWindow(QStringLiteral("TfProbe"), [] { return new ProbeForm; });
        registry.open(opening({}, OpeningKind::Modeless, &action));
        // The pointer takes over the window. At the end of the block the registration goes first
        // and then the registry, with the window still open.
        form.reset(registry.instance(QStringLiteral("TfProbe")));
        ASSERT_NE(form, nullptr);
    }
    // The window's own ending must not reach for the registry, which no longer exists.
    form.reset();
    EXPECT_EQ(ProbeForm::alive, 0);
    EXPECT_TRUE(action.isChecked()) << "no registry is left to uncheck it";
}

} // namespace
