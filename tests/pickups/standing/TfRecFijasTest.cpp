/*
 * Drives the standing-pickup form through its toolbar commands and real key presses, then reads
 * the outcome from the dataset row, the toolbar actions and the widgets. Each test builds its own
 * fixture, which prepares the session flag, the main-window access and the profile table, and only
 * then creates the form. Rows come either from muestra, which shows a given one, or from Nuevo on
 * a table opened locally. Tests that send keys activate the window first, since a key goes to
 * whatever has the focus.
 */
#include "pickups/standing/TfRecFijas.h"

#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/appDirecciones.h"
#include "pickups/standing/CabeceraRecFija.h"
#include "pickups/standing/DireccionesRecFija.h"
#include "pickups/standing/EdicionRecFija.h"
#include "pickups/standing/PanelCodigoRecFija.h"
#include "pickups/standing/RecFijaMostrada.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/TextEdit.h"
#include "tests/pickups/standing/RecFijaSinHost.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/Teclado.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtCore/QLocale>
#include <QtCore/QTime>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The whole form on the local data modules, without a server: a profile row of the window's entry
// with the right given, the main window's action and the main window itself.
struct FormularioRecFijasSolo : RecFijaSinHost {
    // An empty derecho means no profile row at all, which is a different case from a row with a
    // right other than LE. The mode picks the action's name and is then given both to the form and
    // to the fixture's base.
    explicit FormularioRecFijasSolo(const QString& derecho = u"LE"_s, TModoAperturaRecFijas modo = moaRecFija)
    {
        SesionActiva.AgenciaCanaliza = true;
        accion.setObjectName(modo == moaTralvoFijo ? u"acTralvoFijos"_s : u"acRecFijas"_s);
        accion.setCheckable(true);
        accion.setChecked(true);
        // The lookup knows just the one action and returns null for other names. The lambdas hold
        // this, so the fixture must stay where it was built.
        acceso = core::registerOne(AccesoMenuPrincipal{[this](const QString& n) { return n == accion.objectName() ? &accion : nullptr; },
                                                       [](const QString&) { return u"Mantenimiento recogidas fijas"_s; },
                                                       [this]() -> QWidget* { return &principal; }});
        MemTable& perfiles = dm.client.tbPerfiles;
        DataModules::openLocal(perfiles);
        if (!derecho.isEmpty())
            perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnRecFijas"_s}, {u"V_TIPO"_s, derecho}}}, true);
        TfFormBase::setTablaPerfiles(&perfiles);
        DataModules::openLocal(dm.mantenimientos.tbCliDirHab);
        form = TfFormBase::Nuevo<TfRecFijas>();
        // The same name as V_NOM_MENU in the profile row, in both modes, so the right is found for
        // moaTralvoFijo too although its action has another name.
        form->setNomMenu(u"bbtnRecFijas"_s);
        form->setModoApertura(modo);
        setModo(modo);
    }
    ~FormularioRecFijasSolo()
    {
        // A test may have closed the form already. The QPointer is null once the form is deleted,
        // and deleting null does nothing. The form goes here, before the members and the data
        // modules it works on.
        delete form.data();
        // The table belongs to this fixture, but the pointer is set on TfFormBase and would
        // outlive it, so it is cleared for the next test.
        TfFormBase::setTablaPerfiles(nullptr);
    }
    // Missing, hidden and disabled all give false, so a false result does not tell which of them
    // it was.
    bool habilitado(const char16_t* nombre) const
    {
        const auto* a = qobject_cast<QAction*>(form->Comandos().boton(QString::fromUtf16(nombre)));
        return a && a->isEnabled() && a->isVisible();
    }
    bool pulsa(const char16_t* nombre) { return form->Comandos().pulsa(QString::fromUtf16(nombre)); }

    QAction accion;
    QWidget principal;
    // Declared after accion and principal, so it is destroyed before the two objects its lambdas
    // point to.
    core::Registration acceso;
    QPointer<TfRecFijas> form;
};

} // namespace

TEST(TfRecFijas, EscWhileEditingCancelsTheEditAndASecondEscClosesTheWindowUncheckingItsAction)
{
    FormularioRecFijasSolo s;
    ASSERT_TRUE(testsupport::activaVentana(*s.form));
    s.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_OBS"_s, u"antes"_s}});
    ASSERT_TRUE(s.pulsa(EdicionRecFija::Editar));
    ASSERT_TRUE(s.recfija.Tabla().state() == MemTable::State::Edit);
    // Gives the first Esc a change to discard: V_OBS must return from después to antes.
    s.recfija.Tabla().setValue(u"V_OBS"_s, u"después"_s);
    MessageBoxRecorder cajas;
    testsupport::pulsa(Qt::Key_Escape);
    EXPECT_FALSE(s.form->RecFija().Editando());
    EXPECT_EQ(s.valor(u"V_OBS"_s), u"antes"_s);
    EXPECT_TRUE(s.form->isVisible());
    EXPECT_TRUE(s.accion.isChecked());
    // Activated again so that the second Esc reaches the form wherever the focus went when the
    // edit was cancelled.
    ASSERT_TRUE(testsupport::activaVentana(*s.form));
    testsupport::pulsa(Qt::Key_Escape);
    // Closing may delete the form or only hide it, and both count as closed. The null test comes
    // first because the pointer is used after it.
    EXPECT_TRUE(s.form.isNull() || !s.form->isVisible());
    EXPECT_FALSE(s.accion.isChecked());
    // Neither discarding the change nor closing the window put a question to the user.
    EXPECT_TRUE(cajas.texts().isEmpty());
}

TEST(TfRecFijas, F12SavesAndAFailedSaveKeepsTheWindowEditing)
{
    FormularioRecFijasSolo s;
    ASSERT_TRUE(testsupport::activaVentana(*s.form));
    s.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}});
    ASSERT_TRUE(s.pulsa(EdicionRecFija::Editar));
    // No server answers: the save fails, the row and the state kept.
    MessageBoxRecorder cajas;
    // Which message the failed save shows is not checked, only that the edit is still open
    // afterwards.
    testsupport::pulsa(Qt::Key_F12);
    EXPECT_TRUE(s.form->RecFija().Editando());
    EXPECT_EQ(s.recfija.Tabla().state(), MemTable::State::Edit);
}

TEST(TfRecFijas, ACodeTypedAndLeftIsPaddedToTenDigitsAndClosesTheRowShown)
{
    FormularioRecFijasSolo s;
    ASSERT_TRUE(testsupport::activaVentana(*s.form));
    s.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}});
    widgets::TextEdit* codigo = s.form->PanelCodigo().meCod;
    codigo->setText(u"0000000001"_s);
    // The edit and the form's stored content both start at the code shown, so the 123 typed next
    // is a change when the edit is left.
    s.form->setStrContenido(codigo->text());
    testsupport::reescribe(*codigo, u"123"_s);
    testsupport::pulsa(Qt::Key_Tab);
    // The three digits get seven zeros in front. The code is no longer the one of the row on show,
    // so the dataset is closed rather than left with the old pickup.
    EXPECT_EQ(codigo->text(), u"0000000123"_s);
    EXPECT_FALSE(s.recfija.Tabla().isActive());
}

TEST(TfRecFijas, OnlyTheRightLEGivesNewEditAndDeleteAndOnlyWithARowTheyAct)
{
    // SL and the missing row must behave alike: the three writing commands are off, while
    // Refrescar stays on.
    const struct {
        const char* nombre;
        QString derecho;
        bool escribe;
    } casos[] = {{"LE", u"LE"_s, true}, {"SL", u"SL"_s, false}, {"no profile row", QString(), false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        FormularioRecFijasSolo s(c.derecho);
        s.form->show();
        for (const char16_t* n : {EdicionRecFija::Nuevo, EdicionRecFija::Editar, EdicionRecFija::Borrar})
            EXPECT_EQ(s.habilitado(n), c.escribe);
        EXPECT_TRUE(s.habilitado(EdicionRecFija::Refrescar));
        // Grabar and Cancelar are off even with LE, because no edit is under way yet.
        EXPECT_FALSE(s.habilitado(EdicionRecFija::Grabar));
        EXPECT_FALSE(s.habilitado(EdicionRecFija::Cancelar));
        if (c.escribe) {
            // The table is open but empty, so Editar is enabled by the right and still finds
            // nothing to edit.
            DataModules::openLocal(s.recfija.Tabla());
            s.pulsa(EdicionRecFija::Editar);
            EXPECT_FALSE(s.form->RecFija().Editando()) << "without a row Editar does nothing";
        }
    }
}

TEST(TfRecFijas, TheTitleAndTheNoticeButtonsFollowTheMode)
{
    for (const TModoAperturaRecFijas modo : {moaRecFija, moaTralvoFijo}) {
        SCOPED_TRACE(modo);
        FormularioRecFijasSolo s(u"LE"_s, modo);
        s.form->show();
        EXPECT_EQ(s.form->windowTitle(), modo == moaRecFija ? u"Mantenimiento de recogidas fijas"_s : u"Mantenimiento de tralvo fijos"_s);
        for (const char16_t* n : {TfRecFijas::AvisosRem, TfRecFijas::AvisosDes}) {
            const auto* a = qobject_cast<QAction*>(s.form->Comandos().boton(QString::fromUtf16(n)));
            // The notice actions exist in both modes and are only hidden in moaTralvoFijo, so a
            // null here is a failure in either.
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->isVisible(), modo == moaRecFija);
        }
        // isVisibleTo looks at the widgets between the button and the form, so it does not depend
        // on the form itself being on screen.
        EXPECT_EQ(s.form->Direcciones().Control(u"bAvisosRem"_s)->isVisibleTo(s.form), modo == moaRecFija);
        DataModules::openLocal(s.recfija.Tabla());
        MessageBoxRecorder cajas;
        ASSERT_TRUE(s.pulsa(EdicionRecFija::Nuevo));
        EXPECT_EQ(cajas.texts(), QStringList());
        // Nuevo sets the flag in the new row from the mode: true for moaTralvoFijo, false for
        // moaRecFija.
        EXPECT_EQ(s.recfija.Tabla().value(u"B_REC_PROG_WEB"_s).toBool(), modo == moaTralvoFijo);
        // With moaRecFija the expression is false whatever the control's state, so the check binds
        // only moaTralvoFijo, where the service type must be disabled.
        EXPECT_FALSE(s.form->Cabecera().Control(u"bebdCodTipoServ"_s)->isEnabled() && modo == moaTralvoFijo);
        EXPECT_EQ(s.form->Direcciones().Control(u"bebdNomDes"_s)->isEnabled(), modo == moaRecFija);
    }
}

TEST(TfRecFijas, EveryControlCarriesItsKeyHelpExactly)
{
    FormularioRecFijasSolo s;
    s.form->show();
    // The common ending. A control with keys of its own names them in front of it, while meCod and
    // mdbObs have a text that does not use it.
    const QString e = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const std::pair<const char*, QString> casos[]{
        {"meCod", u"[F3] Buscar recogida, [Intro] Abrir recogida, [Abajo] Siguiente, [Arriba] Anterior"_s},
        {"bebdCodAgeCargo", u"[F3] Buscar agencia, "_s + e},
        {"bebdCodAgeOri", u"[F3] Buscar agencia, "_s + e},
        {"bebdCodCli", u"[F3] Buscar cliente, "_s + e},
        {"bebdCodCliDep", u"[F3] Buscar departamento, "_s + e},
        {"bebdCodTipoServ", u"[F3] Buscar tipo servicio, "_s + e},
        {"cdbdeFecIni", u"[F3] Buscar fecha, "_s + e},
        {"cdbdeFecFin", u"[F3] Buscar fecha, "_s + e},
        {"cdbteHoraRecIni", e},
        {"bebdPobOri", u"[F3] Buscar población, "_s + e},
        {"bebdDirDes", u"[F3] Buscar dirección, "_s + e},
        {"bebdCodPais", u"[F3] Buscar país, "_s + e},
        {"bebdCodVeh", u"[F3] Buscar vehículo, "_s + e},
        {"bebdNomOri", u"[F3] Cargar dirección habitual, [F4] Grabar dirección habitual, "_s + e},
        {"bebdNomDes", u"[F3] Cargar dirección habitual, [F4] Grabar dirección habitual, "_s + e},
        {"cdbeTlfOri", e},
        {"chbdbLun", e},
        {"mdbObsDes", e},
        {"cedbPeso", e},
        {"mdbObs", u"[Esc] Cerrar"_s},
    };
    for (const auto& [nombre, texto] : casos) {
        // The search goes down through all the form's descendants, so it does not matter which
        // panel holds the control.
        QWidget* control = s.form->findChild<QWidget*>(QString::fromLatin1(nombre));
        ASSERT_NE(control, nullptr) << nombre;
        EXPECT_EQ(s.form->AyudaTeclado(control), texto) << nombre;
    }
}

TEST(TfRecFijas, ClosingGivesTheDropDownsToTheMainWindowAndPutsTheUsualAddressesFilterBack)
{
    FormularioRecFijasSolo s;
    MemTable& dirHab = s.dm.mantenimientos.tbCliDirHab;
    // Set before Nuevo, so that there is an earlier filter to give back at closing.
    dirHab.setFilter(u"V_COD_CLI = '00007'"_s);
    dirHab.setFiltered(true);
    ASSERT_TRUE(testsupport::activaVentana(*s.form));
    DataModules::openLocal(s.recfija.Tabla());
    ASSERT_TRUE(s.pulsa(EdicionRecFija::Nuevo));
    for (const RejillaBusqueda* b : {&BusquedaDirHabituales, &BusquedaPoblaciones, &BusquedaCalles, &BusquedaPoblacionesCP, &BusquedaCallesCP})
        ASSERT_TRUE(b->rejilla) << "Nuevo prepares the sender's drop-downs";
    // Filters the same table for the form's client, so that closing has something to undo.
    s.form->Direcciones().Bloques()->FiltraDirHabCliente();
    s.form->close();
    for (const RejillaBusqueda* b : {&BusquedaDirHabituales, &BusquedaPoblaciones, &BusquedaCalles, &BusquedaPoblacionesCP, &BusquedaCallesCP}) {
        ASSERT_TRUE(b->rejilla) << "never freed";
        // Qt deletes children with their parent, so a grid still under the form would go with it.
        // The search objects are shared beyond one form, and their grids must therefore hang from
        // the main window.
        EXPECT_EQ(b->rejilla->parentWidget(), &s.principal);
    }
    EXPECT_EQ(dirHab.filter(), u"V_COD_CLI = '00007'"_s);
    EXPECT_TRUE(dirHab.isFiltered());
}

TEST(TfRecFijas, TheWindowsTypedByKeysGoToTheRowAsTimesOfDay)
{
    FormularioRecFijasSolo s;
    ASSERT_TRUE(testsupport::activaVentana(*s.form));
    DataModules::openLocal(s.recfija.Tabla());
    ASSERT_TRUE(s.pulsa(EdicionRecFija::Nuevo));
    QWidget* inicio = s.form->Cabecera().Control(u"cdbteHoraRecIni"_s);
    inicio->setFocus(Qt::TabFocusReason);
    // Typed without the colon: 0930 is read as 09:30. Return then moves on, which the focus check
    // confirms before 1300 is typed into the end field.
    testsupport::escribe(u"0930"_s);
    testsupport::pulsa(Qt::Key_Return);
    EXPECT_EQ(testsupport::foco(), u"cdbteHoraRecFin"_s);
    testsupport::escribe(u"1300"_s);
    testsupport::pulsa(Qt::Key_Return);
    // Only the time is compared; the date part of the stored value is not looked at.
    EXPECT_EQ(s.recfija.Tabla().value(u"SD_HORA_REC_INI"_s).toDateTime().time().toString(u"hh:mm"_s), u"09:30"_s);
    EXPECT_EQ(s.recfija.Tabla().value(u"SD_HORA_REC_FIN"_s).toDateTime().time().toString(u"hh:mm"_s), u"13:00"_s);
    EXPECT_TRUE(s.recfija.Tabla().value(u"SD_HORA_REC_INI_TARDE"_s).isNull()) << "an afternoon left alone stays empty";
}

// A loaded row: the weight in the real format of the pickup form, not as money; a window the row
// keeps null shows empty, not midnight.
TEST(TfRecFijas, TheWeightShowsAsARealAndAnEmptyWindowShowsNothing)
{
    FormularioRecFijasSolo s;
    ASSERT_TRUE(testsupport::activaVentana(*s.form));
    // Times are fractions of a day: 09:30 is 34200000 ms, and divided by 86400000 that gives about
    // 0.3958. The end is 0.0, a real midnight, while the two afternoon columns are left out and so
    // stay null.
    s.muestra({{u"V_COD"_s, u"0000000001"_s},
               {u"V_COD_AGE_CARGO"_s, u"000001"_s},
               {u"F_PESO"_s, 12.5},
               {u"F_ANTICIPO"_s, 3.0},
               {u"SD_HORA_REC_INI"_s, core::DateTime(QTime(9, 30).msecsSinceStartOfDay() / 86400000.0)},
               {u"SD_HORA_REC_FIN"_s, core::DateTime(0.0)}});
    const auto texto = [&s](const QString& nombre) {
        auto* e = qobject_cast<QAbstractSpinBox*>(s.form->findChild<QWidget*>(nombre));
        if (e)
            return e->text().trimmed();
        auto* l = s.form->findChild<QLineEdit*>(nombre);
        return l ? l->text().trimmed() : u"<none>"_s;
    };
    // Built with the default locale, so the decimal sign follows the machine running the test.
    EXPECT_EQ(texto(u"cedbPeso"_s), QLocale().toString(12.5, 'f', 2));
    EXPECT_TRUE(texto(u"cedbAnticipo"_s).endsWith(u"€"_s)) << "the amounts keep the money format";
    EXPECT_EQ(texto(u"cdbteHoraRecIni"_s), u"09:30"_s);
    EXPECT_EQ(texto(u"cdbteHoraRecFin"_s), u"00:00"_s) << "midnight held is shown";
    EXPECT_EQ(texto(u"cdbteHoraRecIniTarde"_s), QString());
    EXPECT_EQ(texto(u"cdbteHoraRecFinTarde"_s), QString());
}
