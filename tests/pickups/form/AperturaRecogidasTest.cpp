/*
 * Opens the pickup form in each of its modes and checks which instance appears, how it is shown
 * and what happens to a form already open. Two helpers stand in for the surroundings: one
 * registers a main window with its two menu actions, the other looks at a modal form from inside
 * its event loop and closes it. Each test first frees the form its support class made, so that the
 * instance found later comes from AbreRecogidas. Deferred deletions are flushed by hand where a
 * check depends on the form being gone.
 */
#include "pickups/form/AperturaRecogidas.h"

#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RasgosModoAperturaRecogidas.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "tests/pickups/FormularioRecogidasSolo.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The main window's two pickup actions, checkable, behind the main-menu access.
struct AccionesRecogidas {
    // Registers lambdas that hold this object's address, so it must stay in place while the
    // registration lasts. Both actions are checkable because the opening shows the form's state by
    // checking one; any other action name gives null.
    AccionesRecogidas()
    {
        for (QAction* a : {&recogidas, &tralvo})
            a->setCheckable(true);
        acceso = core::registerOne(AccesoMenuPrincipal{[this](const QString& n) -> QAction* {
                                                           return n == u"acRecogidas" ? &recogidas : n == u"acRecTralvo" ? &tralvo : nullptr;
                                                       },
                                                       [](const QString&) { return u"Recogidas"_s; },
                                                       [this]() -> QWidget* { return &principal; }});
    }
    QWidget principal;
    QAction recogidas;
    QAction tralvo;
    // Declared last and so destroyed first: the access is withdrawn before the window and the
    // actions it points to are gone.
    core::Registration acceso;
};

// What a modal opening showed: the form on top while it ran, closed from inside.
struct VistoModal {
    // Must be called before a modal opening, which blocks until the form closes. The timer fires
    // in that form's event loop, notes what is on screen and rejects the form. If something else
    // is on top, the texts stay empty and the expectations fail.
    void espera()
    {
        QTimer::singleShot(0, [this] {
            if (auto* f = qobject_cast<TfRecogidas*>(QApplication::activeModalWidget())) {
                // The names are copied before reject(), since the form may be freed before the
                // test looks at them.
                modal = f->objectName();
                instancia = f;
                pestana = f->Pestanas().currentWidget()->objectName();
                f->reject();
            }
        });
    }
    QString modal;
    QPointer<TfRecogidas> instancia;
    QString pestana;
};

} // namespace

TEST(AperturaRecogidas, EachModeOpensItsInstanceShownAsItsTraitsSayOnItsStepsTab)
{
    using M = RasgosModoAperturaRecogidas::Muestra;
    // Walks the modes by number, so it relies on them being consecutive between the first and the
    // last one named here.
    for (int modo = moaRecRecogida; modo <= moaRecDevAsoc; ++modo) {
        const auto m = static_cast<TModoAperturaRecogidas>(modo);
        SCOPED_TRACE(nombreDe(m).toStdString());
        // Built anew for each mode, so that no form or checked action is carried over from the
        // previous one.
        FormularioRecogidasSolo s({LoginKind::Branch, u"3"_s, u"LE"_s, {}, true});
        delete s.form.data();
        AccionesRecogidas acciones;
        const RasgosModoAperturaRecogidas& r = Rasgos(m);
        VistoModal visto;
        // Queued just for the modal kinds. The others return at once, and the test inspects their
        // form directly.
        if (r.muestra == M::Modal || r.muestra == M::ModalSobrePrincipal || r.muestra == M::ModalAparte)
            visto.espera();
        AbreRecogidas({}, modo, u"tsRecogida"_s, 0);
        TfRecogidas* f = AperturaRecogidas::Instancia(m);
        // The tralvo trait is looked at first, so it wins over the second instance when choosing
        // the name.
        const QString instancia = r.tralvo                                                           ? u"TfRecogidasTralvo"_s
                                  : r.instancia == RasgosModoAperturaRecogidas::Instancia::Segunda ? u"TfRecogidasSegunda"_s
                                                                                                   : u"TfRecogidas"_s;
        EXPECT_EQ(AperturaRecogidas::NombreInstancia(m), instancia);
        QAction& accion = r.tralvo ? acciones.tralvo : acciones.recogidas;
        switch (r.muestra) {
        case M::NoModal:
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(f->isVisible());
            EXPECT_FALSE(f->isModal());
            EXPECT_TRUE(accion.isChecked());
            EXPECT_EQ(f->ModoApertura(), m);
            // The opening asked for tsRecogida, but a mode whose step is an incident or a charge
            // must land on that step's tab instead.
            if (r.pasoMuestra == RasgosModoAperturaRecogidas::PasoMuestra::Incidencia)
                EXPECT_EQ(f->Pestanas().currentWidget()->objectName(), u"tsIncidencias"_s);
            else if (r.pasoMuestra == RasgosModoAperturaRecogidas::PasoMuestra::Cargos)
                EXPECT_EQ(f->Pestanas().currentWidget()->objectName(), u"tsCargos"_s);
            else
                EXPECT_EQ(f->Pestanas().currentWidget()->objectName(), u"tsRecogida"_s);
            EXPECT_EQ(f->NomMenu(), u"bbtnRecogidas"_s);
            f->close();
            // close() leaves the form to be deleted later, and no event loop runs here to do it.
            // Sending the deferred deletions now lets the action's uncheck be tested straight
            // away.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(accion.isChecked());
            break;
        case M::Modal:
        case M::ModalSobrePrincipal:
        case M::ModalAparte:
            EXPECT_EQ(visto.modal, u"fRecogidas"_s);
            EXPECT_EQ(visto.pestana, u"tsRecogida"_s);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // A modal form is gone once it has been closed, so asking for the instance must give
            // null and not a dangling pointer.
            EXPECT_EQ(AperturaRecogidas::Instancia(m), nullptr);
            break;
        case M::Oculta:
            ASSERT_NE(f, nullptr);
            EXPECT_FALSE(f->isVisible());
            EXPECT_EQ(f->ModoApertura(), m);
            // A hidden form is not closed by anyone, so it is freed here before the next mode.
            delete f;
            break;
        }
    }
}

TEST(AperturaRecogidas, AnUnknownTabNameKeepsTheDesignedPageAndAKnownOneIsShown)
{
    FormularioRecogidasSolo s;
    delete s.form.data();
    AccionesRecogidas acciones;
    // Both names are tried in order, and the second opening finds the form of the first still
    // there. With no edit pending it goes ahead without a question, so no recorder is needed.
    for (const auto& [nombre, actual] : {std::pair{u"tsNoExiste"_s, u"tsRecogida"_s}, std::pair{u"tsEstados"_s, u"tsEstados"_s}}) {
        AbreRecogidas({}, moaRecRecogida, nombre, 0);
        TfRecogidas* f = AperturaRecogidas::Instancia(moaRecRecogida);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Pestanas().currentWidget()->objectName(), actual);
    }
    delete AperturaRecogidas::Instancia(moaRecRecogida);
}

TEST(AperturaRecogidas, ReopeningAsksBeforeDroppingAnEditAndNoKeepsTheFormOnScreen)
{
    FormularioRecogidasSolo s;
    delete s.form.data();
    AccionesRecogidas acciones;
    AbreRecogidas({}, moaRecRecogida, u"tsRecogida"_s, 0);
    QPointer<TfRecogidas> f = AperturaRecogidas::Instancia(moaRecRecogida);
    ASSERT_TRUE(f);
    dataset::MemTable& r = f->Recogida().Recogidas();
    r.close();
    // Opens the table locally and gives it one row, so that an edit can be started without a
    // server. The row is added unlogged: the edit below is the single pending change.
    DataModules::openLocal(r);
    AnadeSinRegistrar(r, {u"V_COD"_s, u"V_OBS"_s}, {u"0000000001"_s, u"antes"_s});
    f->HabilitaEdicion(true);
    r.edit();
    r.setValue(u"V_OBS"_s, u"después"_s);
    {
        MessageBoxRecorder cajas(QMessageBox::No);
        AbreRecogidas({}, moaRecRecogida, u"tsRecogida"_s, 0);
        // No must leave everything as it was: the same form, still editing, as the next two checks
        // confirm.
        EXPECT_EQ(cajas.texts(), QStringList{u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s});
    }
    EXPECT_EQ(AperturaRecogidas::Instancia(moaRecRecogida), f.data());
    EXPECT_TRUE(f->Recogida().Editando());
    {
        MessageBoxRecorder cajas(QMessageBox::Yes);
        AbreRecogidas({}, moaRecRecogida, u"tsRecogida"_s, 0);
        EXPECT_EQ(cajas.texts().size(), 1);
    }
    // The tracked pointer turns null when the form is freed, which tells a real replacement from
    // the old form being used again. A plain address could not prove it, because the new form may
    // be given the same one.
    EXPECT_TRUE(f.isNull());
    TfRecogidas* nuevo = AperturaRecogidas::Instancia(moaRecRecogida);
    ASSERT_NE(nuevo, nullptr);
    EXPECT_FALSE(nuevo->Recogida().Editando());
    delete nuevo;
}

// A new pickup and a wrongly generated occurrence take a form of their own: the one on screen is
// neither freed nor closed, and its edit is asked about first (No: nothing opens).
TEST(AperturaRecogidas, TheModesOfAFormApartLeaveTheOpenFormOnScreen)
{
    FormularioRecogidasSolo s;
    delete s.form.data();
    AccionesRecogidas acciones;
    AbreRecogidas({}, moaRecRecogida, u"tsRecogida"_s, 0);
    QPointer<TfRecogidas> f = AperturaRecogidas::Instancia(moaRecRecogida);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->isVisible());
    // One mode for a new pickup and two for the wrongly generated occurrence. Each is modal, so a
    // fresh watcher is queued each time to close it.
    for (const TModoAperturaRecogidas modo : {moaRecAddRecogida, moaInfRecNoGen, moaBusqRecNoGen}) {
        SCOPED_TRACE(int(modo));
        VistoModal visto;
        visto.espera();
        AbreRecogidas({}, modo, u"tsRecogida"_s, 0);
        // Frees the modal form just closed, so the checks below also show that this cleanup did
        // not reach the form underneath.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(visto.modal, u"fRecogidas"_s);
        ASSERT_FALSE(f.isNull());
        EXPECT_EQ(AperturaRecogidas::Instancia(moaRecRecogida), f.data());
        EXPECT_TRUE(f->isVisible());
    }
    dataset::MemTable& r = f->Recogida().Recogidas();
    r.close();
    DataModules::openLocal(r);
    AnadeSinRegistrar(r, {u"V_COD"_s, u"V_OBS"_s}, {u"0000000001"_s, u"antes"_s});
    f->HabilitaEdicion(true);
    r.edit();
    r.setValue(u"V_OBS"_s, u"después"_s);
    {
        MessageBoxRecorder cajas(QMessageBox::No);
        AbreRecogidas({}, moaRecAddRecogida, u"tsRecogida"_s, 0);
        EXPECT_EQ(cajas.texts(), QStringList{u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s});
    }
    // No watcher is queued for this opening because the No stops it before a form is made, so the
    // mode has no instance.
    EXPECT_EQ(AperturaRecogidas::Instancia(moaRecAddRecogida), nullptr);
    EXPECT_TRUE(f->Recogida().Editando());
    EXPECT_TRUE(f->isVisible());
    // Ends the edit before the form is freed, leaving no change pending.
    r.cancel();
    delete f.data();
}
