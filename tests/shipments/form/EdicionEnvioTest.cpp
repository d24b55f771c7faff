/*
 * Presses the edit, delete, cancel and refresh commands of the shipment form against a demo server
 * and judges them by message boxes, table states, enabled buttons and the server's call log. The
 * fixture seeds its own shipments, logs in and opens one through AbreEnvio, after which commands
 * are pressed by button name. A MessageBoxRecorder has to exist before a command that asks
 * something, since it gives the answer. Tests that look at server calls clear the log after
 * opening, so that the loading does not count. Session record and tables are global, so every case
 * gets a new fixture.
 */
#include "shipments/form/EdicionEnvio.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/AperturaEnvios.h"
#include "shipments/form/TfEnvios.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QDate>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// The messages are compared whole, so a change of wording in the form has to be repeated here.
const QString rsProvisional = u"Este envío se ha generado de forma provisional, no puede editarse"_s;
const QString rsSinPermisoModificar = u"El usuario no tiene permisos para modificar este envío"_s;
const QString rsIngresos = u"Este envío tiene al menos un ingreso, validación o pago asociado"_s;
const QString rsModifDest = u"Recuerde que el envío ya ha sido modificado anteriormente por el destinatario"_s;
const QString rsEliminar = u"¿Desea eliminar el registro activo?"_s;

// Shipments of branch 000001 dated yesterday besides the demo's (of 2024): 2001 plain, 2002 with a
// customer settlement row, 2004 with a collection and changed by its recipient before.
QString edicionEnvioSemilla()
{
    // Worked out at run time so that the shipments stay within the days allowed for deletion
    // whenever the tests run; the demo's older ones fall outside.
    const QString ayer = QDate::currentDate().addDays(-1).toString(u"yyyy-MM-dd") + u"T00:00:00";
    QString semilla;
    // Each shipment is one line of tab-separated field=value pairs ending in a line feed. Only
    // 0000002004 gets B_MODIF_DEST=1 appended, which later produces the notice about the
    // recipient's change.
    for (const char* albaran : {"0000002001", "0000002002", "0000002004"})
        semilla += u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN="_s + QString::fromLatin1(albaran)
                   + u"\tD_FECHA="_s + ayer
                   + u"\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tV_COD_CLI=00001\tV_NOM_ORI=Cliente de demostración"
                     "\tV_NOM_DES=Destino\tV_POB_DES=Valdemora\tV_CP_DES=28001\tI_DOC=0\tI_PAQ=1\tI_BUL=1\tF_PESO_ORI=2"
                     "\tB_ANULADO=0\tV_COD_USU_ALTA=DEMO"_s
                   + (QByteArray(albaran) == "0000002004" ? u"\tB_MODIF_DEST=1"_s : QString()) + u'\n';
    // Both rows point to their shipment by charging branch, origin branch and number. The first
    // makes the price of 0000002002 count as closed, the second is the collection reported when
    // 0000002004 is edited.
    semilla += u"row\tLIQ_CLI\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000002002\n"
               "row\tCONS_ENV_AUX\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000002004\tI_ID=1\tV_TIPO=I\tF_IMPORTE=20\n"_s;
    return semilla;
}

// The demo server with those shipments, the shipments folder registered, an advanced
// administrator's session record (so that "Borrar" is enabled) of a branch user with the "LE" right.
struct EdicionEnvioFixture {
    // Set in the body, when the login done by s is already over and can no longer overwrite it.
    EdicionEnvioFixture() : s(edicionEnvioSemilla()) { SesionActiva.AdminAvanzado = true; }
    TfEnvios* formulario() const { return EnviosRegistrados::formulario(); }
    // For a mode shown modally this returns only when the form's run has ended, so whoever wants
    // to act on the form must have queued that beforehand.
    TfEnvios* abre(const QString& albaran, TModoApertura modo = TModoApertura::moaEnvio, const QString& pestana = u"tsEnvio"_s)
    {
        AbreEnvio(u"000001"_s, u"000001"_s, albaran, modo, pestana);
        return formulario();
    }
    MemTable& envios() const { return fcdmMantenimientos->tbEnvios; }
    // Needs an open form, as the pointer from formulario() is used without a test.
    bool pulsa(const QString& boton) const { return formulario()->Comandos().pulsa(boton); }
    // The server's session becomes the demo customer's, whatever the session record says.
    bool entraComoCliente()
    {
        std::optional<QByteArray> perfil;
        QString codAge, cod, nom, cr, version, url, error;
        int days = 0, duration = 0;
        bool demo = false;
        // Only the server learns of the customer. What LoginCli hands back is dropped and
        // SesionActiva stays as it was, so the form goes on behaving as for staff.
        clienttest::renewClientId(s.d->client);
        return s.d->client.ServicioLogin()->LoginCli(u"000001"_s, u"00001"_s, u"demo"_s, false, QString(), QString(), perfil, codAge, cod,
                                                     nom, cr, version, url, days, duration, demo, error);
    }
    // Collects the details of the permission requests in call order, so the list also tells how
    // often the server was asked.
    QStringList permisos() const
    {
        QStringList out;
        for (const auto& e : s.server->callLog())
            if (e.method == u"PermisoModificarEnvio")
                out.append(e.detail);
        return out;
    }
    bool llamado(const QString& metodo) const
    {
        for (const auto& e : s.server->callLog())
            if (e.method == metodo)
                return true;
        return false;
    }

    // The order of these members matters: the session guard is built first and destroyed last,
    // around everything that touches the session record, and registrados needs the client inside
    // s.
    testsupport::SesionActivaGuard sesion;
    OnDemoServer s;
    EnviosRegistrados registrados{s.d->client};
};

} // namespace

TEST(EdicionEnvio, EditarRefusesProvisionalShipmentsAndThoseTheUserMayNotChange)
{
    // Provisional alters the shipment, while OtraAgencia leaves it alone and moves the session to
    // another branch.
    enum class Prepara { Nada, Provisional, OtraAgencia };
    struct Caso {
        const char* name;
        const char* albaran;
        Prepara prepara;
        TModoApertura modo;
        bool edita;
        QStringList mensajes;
    };
    // The validating modes let a user of another branch edit, which moaEnvio refuses. Where two
    // messages are expected their order counts: the collection first, then the recipient's change.
    const Caso casos[] = {
        {"a shipment of the user's branch", "0000002001", Prepara::Nada, TModoApertura::moaEnvio, true, {}},
        {"provisional, for an administrator too", "0000002001", Prepara::Provisional, TModoApertura::moaEnvio, false, {rsProvisional}},
        {"of another branch", "0000002001", Prepara::OtraAgencia, TModoApertura::moaEnvio, false, {rsSinPermisoModificar}},
        {"of another branch, validating", "0000002001", Prepara::OtraAgencia, TModoApertura::moaValEnv, true, {}},
        {"of another branch, validating carriage forward", "0000002004", Prepara::OtraAgencia, TModoApertura::moaValPorDeb, true,
         {rsIngresos, rsModifDest}},
        {"with a collection, changed by its recipient", "0000002004", Prepara::Nada, TModoApertura::moaEnvio, true, {rsIngresos, rsModifDest}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EdicionEnvioFixture f;
        ASSERT_TRUE(f.s.loggedIn);
        TfEnvios* form = f.abre(QString::fromLatin1(c.albaran));
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(f.envios().recordCount(), 1);
        form->setModoApertura(c.modo);
        if (c.prepara == Prepara::Provisional) {
            // The user type is changed as well, to show that being an administrator does not lift
            // this refusal.
            SesionActiva.TipoUsuario = u"3"_s;
            // A blank destination branch makes the shipment provisional. It is written without
            // being recorded as a change, so the row does not look edited before the command runs.
            EscribeSinRegistrar(f.envios(), {u"V_COD_AGE_DES"_s}, {core::Variant(u" "_s)});
        } else if (c.prepara == Prepara::OtraAgencia) {
            SesionActiva.CodAgencia = u"000009"_s;
        }
        // Shown on purpose: finding it hidden afterwards proves that the command hides it, also
        // when the edit is refused.
        form->Cabecera().lbAlbaran->show();
        MessageBoxRecorder cajas;
        ASSERT_TRUE(f.pulsa(u"tbtnEditarEnvio"_s));
        EXPECT_EQ(cajas.texts(), c.mensajes);
        for (const MessageBoxRecorder::Box& b : cajas.boxes())
            EXPECT_EQ(b.title, u"Información"_s);
        EXPECT_FALSE(form->Cabecera().lbAlbaran->isVisibleTo(form));
        // Compared with c.edita, so a refused edit must leave the state and both buttons below as
        // they are outside an edit.
        EXPECT_EQ(f.envios().state() == MemTable::State::Edit, c.edita);
        EXPECT_EQ(form->Boton(u"tbtnGrabarEnvio"_s)->isEnabled(), c.edita);
        EXPECT_EQ(form->Boton(u"tbtnCancelarEnvio"_s)->isEnabled(), c.edita);
        if (c.edita) {
            EXPECT_EQ(form->ModoDatos(), TfEnvios::TModoDatos::modEdicion);
            // The notices and references must open for editing together with the shipment. Only
            // leaving Browse is required, which accepts Insert as well as Edit.
            for (MemTable* t : {&fcdmMantenimientos->tbEnvAvisos, &fcdmMantenimientos->tbEnvRef})
                EXPECT_NE(t->state(), MemTable::State::Browse) << t->objectName().toStdString();
        }
        // True for the rows without preparation and for the validating ones. False for the
        // provisional shipment and for another branch's in moaEnvio, both turned down before the
        // collections are queried.
        EXPECT_EQ(fcdmConsultas->tbConsEnvAux.isActive(), c.prepara != Prepara::Provisional && (c.edita || c.prepara == Prepara::Nada))
            << "the collections are asked for once the right to change is there";
        // Ends the edit before the fixture goes. The result is ignored because after a refusal the
        // button is disabled.
        f.pulsa(u"tbtnCancelarEnvio"_s);
    }
}

TEST(EdicionEnvio, BorrarDeletesOnlyWhatTheServerAllows)
{
    const QString noPermiso = u"El usuario no tiene permiso para borrar este envío"_s;
    struct Caso {
        const char* name;
        const char* albaran;
        bool comoCliente; // the server's session is the customer's, which may not delete
        QMessageBox::StandardButton respuesta;
        QString mensaje;
        // False only when the user answers No; each refusal by right, date or price comes after
        // the server has been asked.
        bool preguntaServidor;
        bool borrado;
    };
    const Caso casos[] = {
        {"allowed", "0000002001", false, QMessageBox::Yes, QString(), true, true},
        {"not confirmed", "0000002001", false, QMessageBox::No, QString(), false, false},
        {"the server's session may not delete", "0000002001", true, QMessageBox::Yes, noPermiso, true, false},
        {"older than the days allowed", "0000001001", false, QMessageBox::Yes, u"La fecha está fuera del rango permitido"_s, true, false},
        {"its price is closed", "0000002002", false, QMessageBox::Yes, u"No se puede borrar el envío porque su precio está cerrado"_s, true,
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EdicionEnvioFixture f;
        ASSERT_TRUE(f.s.loggedIn);
        const QString albaran = QString::fromLatin1(c.albaran);
        TfEnvios* form = f.abre(albaran);
        ASSERT_NE(form, nullptr);
        // The customer logs in after the form has loaded the shipment as staff, so the form still
        // offers the command and the refusal comes from the server.
        if (c.comoCliente) {
            ASSERT_TRUE(f.entraComoCliente());
        }
        // Drops the calls made by opening and by the second login, leaving those of the delete
        // command.
        f.s.server->clearCallLog();
        MessageBoxRecorder cajas;
        // Answers the confirmation, which is the first box; a refusal would follow as a second
        // one.
        cajas.queue(c.respuesta);
        ASSERT_TRUE(f.pulsa(u"tbtnBorrarEnvio"_s));
        ASSERT_FALSE(cajas.boxes().isEmpty());
        EXPECT_EQ(cajas.boxes().first().title, u"Confirmación"_s);
        EXPECT_EQ(cajas.boxes().first().text, rsEliminar);
        // Leaves the confirmation out, so what remains is the refusal or nothing.
        QStringList despues = cajas.texts().mid(1);
        EXPECT_EQ(despues, c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje});
        if (cajas.boxes().size() > 1) {
            EXPECT_EQ(cajas.boxes().last().title, u"Información"_s);
        }
        // The logged detail begins with both branches and the number, for instance
        // "000001;000001;0000002001;1;1". A single entry also means that the server was asked
        // once.
        EXPECT_EQ(f.permisos(), c.preguntaServidor ? QStringList{u"000001;000001;"_s + albaran + u";1;1"_s} : QStringList());
        if (c.borrado) {
            EXPECT_EQ(form->ModoDatos(), TfEnvios::TModoDatos::modBorrado);
            EXPECT_FALSE(f.envios().isActive()) << "the form's tables close";
            EXPECT_TRUE(form->Cabecera().meAlbaran->text().isEmpty());
        } else {
            ASSERT_EQ(f.envios().recordCount(), 1);
            // A refused delete may not leave the row marked as deleted, or a later save would
            // carry it to the server.
            EXPECT_FALSE(f.envios().hasChanges());
            EXPECT_EQ(form->Cabecera().meAlbaran->text(), albaran);
        }
        // What the server holds now.
        const CargasEnvio::Resultado r = form->Cargas().CargaEnvio({u"000001"_s, u"000001"_s, albaran}, false);
        EXPECT_EQ(r.encontrado, !c.borrado);
    }
}

TEST(EdicionEnvio, BorrarAnInsertionNotYetSavedOnlyCancelsIt)
{
    EdicionEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios* form = f.abre(u"0000002001"_s);
    ASSERT_NE(form, nullptr);
    // Adds a new row beside the loaded shipment, so that there is something to go back to once the
    // insertion is dropped.
    f.envios().append();
    f.envios().setValue(u"V_COD_AGE_CARGO"_s, u"000001"_s);
    // append changes only the state of the table, so the form has to be told separately that it is
    // inserting.
    form->setModoDatos(TfEnvios::TModoDatos::modInsercion);
    f.s.server->clearCallLog();
    MessageBoxRecorder cajas(QMessageBox::Yes);
    ASSERT_TRUE(f.pulsa(u"tbtnBorrarEnvio"_s));
    EXPECT_EQ(cajas.texts(), QStringList{rsEliminar});
    // The server has never seen the new row, so neither the permission nor the deletion may be
    // requested.
    EXPECT_TRUE(f.s.server->callLog().isEmpty()) << "no server call";
    EXPECT_EQ(f.envios().state(), MemTable::State::Browse);
    // Of the two rows only the loaded one is left, and the header must show its number again.
    ASSERT_EQ(f.envios().recordCount(), 1);
    EXPECT_EQ(f.envios().value(u"V_ALBARAN"_s).toString(), u"0000002001"_s);
    EXPECT_EQ(form->Cabecera().meAlbaran->text(), u"0000002001"_s);
    EXPECT_FALSE(form->Boton(u"tbtnCancelarEnvio"_s)->isEnabled());
}

TEST(EdicionEnvio, CancelarFollowsTheOpeningMode)
{
    // VuelveEnvio keeps the form on the shipment, Cierra closes the tables along with the form,
    // and TerminaModal ends the run with the tables still open.
    enum class Fin { VuelveEnvio, Cierra, TerminaModal };
    struct Caso {
        TModoApertura modo;
        // Separates the two moaRec rows: with it the cancel closes the form, without it the cancel
        // ends the modal run.
        bool autorizaKm;
        Fin fin;
    };
    const Caso casos[] = {
        {TModoApertura::moaEnvio, false, Fin::VuelveEnvio},       {TModoApertura::moaIncidencia, false, Fin::VuelveEnvio},
        {TModoApertura::moaEnvAcuse, false, Fin::VuelveEnvio},    {TModoApertura::moaCargo, false, Fin::VuelveEnvio},
        {TModoApertura::moaValEnv, false, Fin::Cierra},           {TModoApertura::moaValPorDeb, false, Fin::Cierra},
        {TModoApertura::moaRegNoImp, false, Fin::Cierra},         {TModoApertura::moaRecEnvioAsoc, false, Fin::Cierra},
        {TModoApertura::moaRec, true, Fin::Cierra},               {TModoApertura::moaRec, false, Fin::TerminaModal},
        {TModoApertura::moaInfRec, false, Fin::TerminaModal},     {TModoApertura::moaEnvAcuseOut, false, Fin::TerminaModal},
        {TModoApertura::moaEnvRecanalizadoOut, false, Fin::TerminaModal},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(NombresEnum<TModoApertura>::nombres[int(c.modo)].toString().toStdString() + (c.autorizaKm ? " with km" : ""));
        EdicionEnvioFixture f;
        ASSERT_TRUE(f.s.loggedIn);
        // Edits the shown shipment, changes its recipient and cancels.
        bool visibleTrasCancelar = true;
        QString destinatario;
        // Run either directly or from the timer. It notes the visibility and the recipient right
        // after the cancel, before anything else can change them. An ASSERT inside leaves only the
        // lambda.
        const auto editaYCancela = [&](TfEnvios& form) {
            form.setRecogidaAutorizaKm(c.autorizaKm);
            auto* kms = form.findChild<QLineEdit*>(u"edKmsCanDes"_s);
            if (f.envios().state() == MemTable::State::Browse) {
                // Put there before the edit begins, so 12 is the value to be restored once the 99
                // typed during the edit is cancelled.
                kms->setText(u"12"_s);
                ASSERT_TRUE(form.Comandos().pulsa(u"tbtnEditarEnvio"_s));
            }
            // The modes that prepare a shipment by themselves open on a new one.
            ASSERT_TRUE(f.envios().state() == MemTable::State::Edit || f.envios().state() == MemTable::State::Insert);
            f.envios().setValue(u"V_NOM_DES"_s, u"Otro"_s);
            kms->setText(u"99"_s);
            ASSERT_TRUE(form.Comandos().pulsa(u"tbtnCancelarEnvio"_s));
            visibleTrasCancelar = form.isVisible();
            // When the cancel has closed the tables there is no row to read, and destinatario
            // stays empty.
            if (f.envios().isActive())
                destinatario = f.envios().value(u"V_NOM_DES"_s).toString();
        };
        // Taken from the traits of the mode, because the expected ending does not tell whether the
        // opening blocks.
        const bool modal = Rasgos(c.modo).muestra == RasgosModoAperturaEnvios::Muestra::Modal;
        // Proves that the steps were run; otherwise a modal form that never appeared would go
        // unnoticed.
        bool corrio = false;
        // The timer must be queued before abre, which does not return while the modal form is up;
        // it fires in the event loop started by that form.
        if (modal)
            QTimer::singleShot(0, [&] {
                auto* form = qobject_cast<TfEnvios*>(QApplication::activeModalWidget());
                ASSERT_NE(form, nullptr);
                corrio = true;
                editaYCancela(*form);
                // A form still up would keep the test waiting.
                if (form->isVisible())
                    form->done(QDialog::Accepted);
            });
        TfEnvios* form = f.abre(u"0000002001"_s, c.modo);
        if (!modal) {
            ASSERT_NE(form, nullptr);
            corrio = true;
            editaYCancela(*form);
        }
        ASSERT_TRUE(corrio);
        // Both conditions are needed: a form run modally is not expected to stay up, even if its
        // mode goes back to the shipment.
        EXPECT_EQ(visibleTrasCancelar, c.fin == Fin::VuelveEnvio && Rasgos(c.modo).muestra == RasgosModoAperturaEnvios::Muestra::NoModal);
        switch (c.fin) {
        case Fin::VuelveEnvio:
            ASSERT_NE(form, nullptr);
            // The cancel also resets the opening mode: a form opened as moaIncidencia or moaCargo
            // ends in moaEnvio.
            EXPECT_EQ(form->ModoApertura(), TModoApertura::moaEnvio);
            EXPECT_EQ(f.envios().state(), MemTable::State::Browse);
            EXPECT_EQ(destinatario, u"Destino"_s);
            EXPECT_FALSE(f.envios().hasChanges());
            EXPECT_EQ(form->Cabecera().meAlbaran->text(), u"0000002001"_s);
            EXPECT_TRUE(form->Boton(u"tbtnEditarEnvio"_s)->isEnabled());
            EXPECT_EQ(form->findChild<QLineEdit*>(u"edKmsCanDes"_s)->text(), u"12"_s) << "the kilometres shown before the edit";
            break;
        case Fin::Cierra:
            EXPECT_FALSE(f.envios().isActive()) << "closed through the form's close handler";
            break;
        case Fin::TerminaModal:
            EXPECT_TRUE(f.envios().isActive()) << "the modal run ends without the close handler";
            // These modes open on a new shipment of their own: the cancel drops it.
            EXPECT_NE(destinatario, u"Otro"_s);
            EXPECT_FALSE(f.envios().hasChanges());
            break;
        }
    }
}

TEST(EdicionEnvio, RefrescarReloadsByTheKeyEditsAndClosesWhenNothingIsFound)
{
    struct Caso {
        const char* albaran;
        bool encontrado;
    };
    // The first number exists in the demo data and the second nowhere. Neither is the shipment
    // loaded at the start, so a reload of the old key would be noticed.
    for (const Caso& c : {Caso{"0000001002", true}, Caso{"0000009999", false}}) {
        SCOPED_TRACE(c.albaran);
        EdicionEnvioFixture f;
        ASSERT_TRUE(f.s.loggedIn);
        TfEnvios* form = f.abre(u"0000002001"_s);
        ASSERT_NE(form, nullptr);
        // Made visible by hand so that its being hidden afterwards is the work of the command.
        form->Cabecera().medbAlbaran->show();
        // The number in the header is the key for the reload, not that of the loaded row, which is
        // still 0000002001.
        form->Cabecera().meAlbaran->setText(QString::fromLatin1(c.albaran));
        f.s.server->clearCallLog();
        ASSERT_TRUE(f.pulsa(u"tbtnRefrescarEnvio"_s));
        EXPECT_FALSE(form->Cabecera().medbAlbaran->isVisibleTo(form));
        if (c.encontrado) {
            ASSERT_EQ(f.envios().recordCount(), 1);
            EXPECT_EQ(f.envios().value(u"V_ALBARAN"_s).toString(), u"0000001002"_s);
            EXPECT_EQ(form->Cabecera().meAlbaran->text(), u"0000001002"_s);
        } else {
            EXPECT_FALSE(f.envios().isActive()) << "the form's tables close";
            // The notices have to close too, or those of 0000002001 would stay behind without
            // their shipment.
            EXPECT_FALSE(fcdmMantenimientos->tbEnvAvisos.isActive());
            EXPECT_TRUE(form->Cabecera().meAlbaran->text().isEmpty());
        }
    }
}

TEST(EdicionEnvio, RefrescarEstadosReloadsTheStates)
{
    EdicionEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // Opened on the states page so that the states are loaded together with the form.
    TfEnvios* form = f.abre(u"0000001001"_s, TModoApertura::moaEnvio, u"tsEstados"_s);
    ASSERT_NE(form, nullptr);
    MemTable& estados = fcdmMantenimientos->tbEnvEstados;
    ASSERT_TRUE(estados.isActive());
    const int filas = estados.recordCount();
    // With no rows at the start, the later comparison of counts would prove nothing.
    ASSERT_GT(filas, 0);
    // Closed by hand, so the rows counted after the command can only come from a new load.
    estados.close();
    f.s.server->clearCallLog();
    ASSERT_TRUE(f.pulsa(u"tbtnRefrescarEstados"_s));
    EXPECT_EQ(estados.recordCount(), filas);
    // One fetch means that the states alone were loaded again, without the shipment or its other
    // tables.
    EXPECT_EQ(f.s.fetches().size(), 1);
}
