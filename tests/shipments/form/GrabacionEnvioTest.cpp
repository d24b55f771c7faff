/*
 * Drives the saving of a shipment, its proof of delivery and its documents against a test server,
 * then checks what the server received and stored and what the tables and message boxes show.
 * Grabacion opens a form with a filled shipment, ConDocumentos attaches files to it, and
 * GrabacionSola builds the save on local tables without the form. The form's tables live in the
 * global fcdmMantenimientos, and the server's call log is where requests are counted and read. The
 * shipment is saved before its documents are transferred, because they take the note that the save
 * assigns.
 */
#include "shipments/form/GrabacionEnvio.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "base/FicherosLocales.h"
#include "base/gorbSistema.h"
#include "platform/widgets/DataLink.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/TextEdit.h"
#include "tests/shipments/NuevoEnvio.h"
#include "framework/forms/TfProcesando.h"
#include "platform/widgets/TextEdit.h"
#include "service/TablaStructArray.h"
#include "platform/core/Exception.h"
#include "shipments/form/CabeceraEnvio.h"
#include "shipments/form/PaginaCargos.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/PaginaEstados.h"
#include "shipments/form/PaginaGarantias.h"
#include "shipments/form/PaginaPartesCobertura.h"
#include "tests/shipments/form/ContextoPaginaSola.h"
#include "shipments/routines/THiloTransfiereEnvDoc.h"
#include "tests/shipments/DocumentosAdjuntos.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ServerTestClient.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <optional>

using namespace shipmentstest;
using dataset::MemTable;
using servertest::ServerTestClient;
using Modo = TfEnvios::TModoDatos;

namespace {

// What a branch user's new shipment of rellena() sends: the data file's 128 inputs in order.
const char* const llamadaBase =
    "vCodAgeCargo=String:000001;vCodAgeOri=String:000001;vAlbaran=Null;"
    "dFecha=DateTime:2026-12-17T00:00:00.000;vCodAgeDes=String:000002;vCodTipoServ=String:24;"
    "vCodCli=String:00001;vCodCliDep=String:DEP1;vNomOri=String:Cliente de demostración;"
    "vTipoViaOri=Null;vDirOri=Null;vNumOri=Null;vPisoOri=Null;vPobOri=String:Valdemora;"
    "vCPOri=String:28001;vCodProOri=Null;vTlfOri=Null;vNomDes=String:Talleres Norte;vTipoViaDes=Null;"
    "vDirDes=String:Avenida del Puerto;vNumDes=Null;vPisoDes=Null;vPobDes=String:Barcelona;"
    "vCPDes=String:08001;vCodProDes=Null;vTlfDes=Null;iDoc=Integer:0;iPaq=Integer:2;"
    "fPesoOri=Double:3.5;fAltoOri=Double:0;fAnchoOri=Double:0;fLargoOri=Double:0;"
    "fPesoVolpes=Double:0;fAltoVolpes=Double:0;fAnchoVolpes=Double:0;fLargoVolpes=Double:0;"
    "fReembolso=Double:12.5;fReembolsoAnterior=Double:0;fValor=Double:0;fAnticipo=Double:0;"
    "fAnticipoAnterior=Double:0;fCobCli=Double:0;fCobCliAnterior=Double:0;fPorteDebAnterior=Double:0;"
    "vObs=Null;dFecEntr=Null;bSabado=Boolean:False;bRetorno=Boolean:False;bGestOri=Boolean:False;"
    "bGestDes=Boolean:False;bAnulado=Boolean:False;bAcuse=Boolean:False;bTecleDes=Boolean:False;"
    "vCodRep=Null;vCodUsuGraba=String:DEMO;vCodCliGraba=Unassigned;vCodCliDepGraba=Unassigned;"
    "vCodAgeGraba=Unassigned;vRef=String:R-1;vRef2=String:R-2;vRef3=Null;vAsociadoRet=Null;"
    "vTipoAsoc=Null;vCodSalRuta=Null;fBaseImp=Double:0;fImpuesto=Double:0;bValidado=Boolean:True;"
    "bCliente=Boolean:False;bPorteDebCli=Boolean:False;bInsert=Boolean:True;"
    "bImportacion=Boolean:False;iAgrupaEnviosImp=Integer:0;vRemMoviles=Null;vRemDirEmails=Null;"
    "bRemSmsAlta=Boolean:False;bRemEmailAlta=Boolean:False;bRemSmsEntrega=Boolean:False;"
    "bRemEmailEntrega=Boolean:False;bRemSmsInci=Boolean:False;bRemEmailInci=Boolean:False;"
    "bRemSmsResInci=Boolean:False;bRemEmailResInci=Boolean:False;bRemSmsRep=Boolean:False;"
    "bRemEmailRep=Boolean:False;bRemSmsRecDel=Boolean:False;bRemEmailRecDel=Boolean:False;"
    "bRemSmsTransito=Boolean:False;bRemEmailTransito=Boolean:False;vDesMoviles=String:600000001;"
    "vDesDirEmails=Null;bDesSmsAlta=Boolean:False;bDesEmailAlta=Boolean:False;"
    "bDesSmsInci=Boolean:False;bDesEmailInci=Boolean:False;bDesSmsResInci=Boolean:False;"
    "bDesEmailResInci=Boolean:False;bDesSmsRep=Boolean:False;bDesEmailRep=Boolean:False;"
    "bDesSmsRecDel=Boolean:False;bDesEmailRecDel=Boolean:False;bDesSmsTransito=Boolean:False;"
    "bDesEmailTransito=Boolean:False;bSinConexion=Boolean:False;vTipoEnvOld=String:;"
    "bModoVal=Boolean:False;vPersContacto=Null;bProvisional=Boolean:False;bGenDesdeRec=Boolean:False;"
    "vCodPais=String:;bRegNoImp=Boolean:False;bGenServPreimpreso=Boolean:False;vCampo1=Null;"
    "vCampo2=Null;vCampo3=Null;vCampo4=Null;bCampo5=Boolean:False;vFranjaHoraria=String: ;"
    "sdHoraEnvIni=Null;sdHoraEnvFin=Null;bPagoDUAImp=Boolean:False;bPagoImpDes=Boolean:False;"
    "bWebService=Boolean:False;bConsolidaRegNoImp=Boolean:False;vCodRecAsoc=Null;vPinDni=String:;"
    "bDesEmailEntrega=Boolean:True;bEnvRevision=Boolean:False;bAlmacen=Boolean:False;";

// Derives the expected call of a case from llamadaBase. An entry replaces the one with the same
// name in place, so the order of the inputs is kept. The whole name before the '=' is compared: a
// change to fReembolso leaves fReembolsoAnterior alone. A name missing from the base list fails
// the test instead of being added.
QStringList conCambios(const QStringList& cambios)
{
    // The text ends in ';', so empty parts are skipped; otherwise a blank last entry would take
    // part in the comparison.
    QStringList llamada = QString::fromUtf8(llamadaBase).split(u';', Qt::SkipEmptyParts);
    for (const QString& cambio : cambios) {
        const QString nombre = cambio.section(u'=', 0, 0);
        const auto it = std::find_if(llamada.begin(), llamada.end(), [&](const QString& e) { return e.section(u'=', 0, 0) == nombre; });
        EXPECT_NE(it, llamada.end()) << nombre.toStdString();
        if (it != llamada.end())
            *it = cambio;
    }
    return llamada;
}

// A shipment of branch 000001 entered (or the demo's 0000001001 edited) with every value the save
// reads set, the server's session of the login kind the form's.
struct Grabacion : NuevoEnvio {
    // The row is filled last, after the server's session has been switched to the login kind of
    // the form. activo turns false if that login fails, which is why the tests assert it before
    // they go on.
    explicit Grabacion(Login login = Login::Staff, Modo modo = Modo::modInsercion) : NuevoEnvio(login, modo)
    {
        if (!form)
            return;
        if (login != Login::Staff)
            activo = activo && entraComo(login);
        rellena();
    }
    // The server's session becomes the demo's customer or department.
    bool entraComo(Login login)
    {
        std::optional<QByteArray> perfil;
        QString codAge, codCli, cod, nom, cr, version, url, error;
        int days = 0, duration = 0;
        bool demo = false;
        // The client id is renewed before the login, as in the proof of delivery test, so that the
        // new login isn't made under the id the form was opened with.
        clienttest::renewClientId(s.d->client);
        ILoginService& service = *s.d->client.ServicioLogin();
        // Anything but Customer takes the department's login below. Its customer 00001 and
        // department DEP1 are the pair that rellena() writes into the shipment, so the session can
        // see what it saves.
        if (login == Login::Customer)
            return service.LoginCli(u"000001"_s, u"00001"_s, u"demo"_s, false, QString(), QString(), perfil, codAge, cod, nom, cr, version, url,
                                    days, duration, demo, error);
        return service.LoginDep(u"000001"_s, u"00001"_s, u"DEP1"_s, u"demo"_s, false, QString(), QString(), perfil, codAge, codCli, cod, nom,
                                cr, version, url, days, duration, demo, error);
    }
    // Gives the save known values to read, the ones llamadaBase lists. Notices and references are
    // put in editing first because three of the values belong to those tables and not to the
    // shipment's row.
    void rellena()
    {
        editaAvisosYReferencias();
        fcdmMantenimientos->tbEnvRef.setValue(u"V_REF_2"_s, u"R-2"_s);
        fcdmMantenimientos->tbEnvAvisos.setValue(u"V_DES_MOVILES"_s, u"600000001"_s);
        fcdmMantenimientos->tbEnvAvisos.setValue(u"B_DES_ENTREGA_EMAIL"_s, true);
        MemTable& e = envios();
        // F_PORTE_DEB is 99 although the base call carries fPorteDebAnterior=Double:0. An amount
        // in the row becomes a previous amount only once GuardaValoresPrevios has run, which the
        // edited cases do and the new ones don't.
        const QList<std::pair<QString, core::Variant>> valores{
            {u"D_FECHA"_s, core::Variant(core::DateTime::fromDate(QDate(2026, 12, 17)))},
            {u"V_COD_AGE_DES"_s, u"000002"_s},
            {u"V_COD_TIPO_SERV"_s, u"24"_s},
            {u"V_COD_CLI"_s, u"00001"_s},
            {u"V_COD_CLI_DEP"_s, u"DEP1"_s},
            {u"V_NOM_ORI"_s, u"Cliente de demostración"_s},
            {u"V_CP_ORI"_s, u"28001"_s},
            {u"V_POB_ORI"_s, u"Valdemora"_s},
            {u"V_NOM_DES"_s, u"Talleres Norte"_s},
            {u"V_DIR_DES"_s, u"Avenida del Puerto"_s},
            {u"V_CP_DES"_s, u"08001"_s},
            {u"V_POB_DES"_s, u"Barcelona"_s},
            {u"I_DOC"_s, 0},
            {u"I_PAQ"_s, 2},
            {u"F_PESO_ORI"_s, 3.5},
            {u"F_REEMBOLSO"_s, 12.5},
            {u"F_PORTE_DEB"_s, 99.0},
            {u"V_REF"_s, u"R-1"_s},
        };
        for (const auto& [campo, valor] : valores)
            e.setValue(campo, valor);
        // The demo's stored row lacks some of the required amounts and flags.
        completaRequeridos();
    }
    // The save's call as the server received it, one "name=Kind:value" a line.
    QStringList llamada() const
    {
        // The first PA_GRABA_ENVIO entry of the log is returned, so after a second save this still
        // gives the first one. mid(1) drops the procedure's name and leaves the inputs in the
        // order they were sent. With no such call the list is empty.
        for (const auto& e : s.server->callLog())
            if (e.method == u"ExecuteCommandEx" && e.detail.startsWith(u"PA_GRABA_ENVIO;"))
                return e.detail.split(u';').mid(1);
        return {};
    }
    // Counts the saves that reached the server, accepted or not: a refused service type followed
    // by its alternative gives 2.
    int grabaciones() const
    {
        int n = 0;
        for (const auto& e : s.server->callLog())
            n += e.method == u"ExecuteCommandEx" && e.detail.startsWith(u"PA_GRABA_ENVIO;");
        return n;
    }
    // Shows the shipment of that key as the server holds it.
    bool recarga(const QString& albaran, const QString& ageOri = u"000001"_s)
    {
        // Pending edits are cancelled first, so what is read afterwards is the server's row and
        // not what the test typed. The result is false when no shipment has that key, which is how
        // the tests show that nothing was stored.
        envios().cancel();
        form->MuestraEnvio(TClaveEnvio{u"000001"_s, ageOri, albaran}, false);
        return envios().isActive() && !envios().isEmpty();
    }
};

} // namespace

TEST(GrabacionEnvio, TheCallIsTheGoldenListByLoginOpeningModeAndDestinations)
{
    // The saving party; a customer's new shipment is marked as entered by the customer.
    const QStringList cliente{u"vCodUsuGraba=Unassigned"_s, u"vCodCliGraba=String:00001"_s, u"vCodAgeGraba=String:000001"_s};
    const QStringList nuevoCliente = cliente + QStringList{u"bCliente=Boolean:True"_s};
    // An edit knows its note beforehand, and sends country and time band as Null where a new
    // shipment sends an empty text and a blank.
    const QStringList edicion{u"vAlbaran=String:0000001001"_s, u"fReembolsoAnterior=Double:20"_s, u"fPorteDebAnterior=Double:99"_s,
                              u"bValidado=Boolean:False"_s, u"bInsert=Boolean:False"_s, u"vCodPais=Null"_s, u"vFranjaHoraria=Null"_s,
                              u"vTipoEnvOld=String:N"_s};
    // The recipient, its amounts and notices from the destination row; the sender, the sizes and
    // the second reference still the shipment's.
    const QStringList destinos{u"vCodAgeDes=String:000001"_s, u"vCodTipoServ=String:48"_s, u"vNomDes=String:Destino Uno"_s,
                               u"vDirDes=Null"_s, u"vPobDes=Null"_s, u"vCPDes=String:28002"_s, u"iPaq=Integer:1"_s,
                               u"fPesoOri=Double:0"_s, u"fReembolso=Double:5"_s, u"vRef=Null"_s, u"vDesMoviles=Null"_s,
                               u"bDesSmsAlta=Boolean:True"_s, u"bDesEmailEntrega=Boolean:False"_s, u"vCodPais=String:"_s,
                               u"vFranjaHoraria=String: "_s};
    struct Case {
        const char* what;
        Login login;
        Modo modo;
        bool destinos;
        QStringList cambios;
    };
    // The order in which the lists are joined matters when two of them name the same input.
    // edicion has vCodPais=Null and destinos has vCodPais=String:, and conCambios lets the later
    // one win, so destinos has to come last.
    const QList<Case> cases{
        {"branch user, new", Login::Staff, Modo::modInsercion, false, {}},
        {"customer, new", Login::Customer, Modo::modInsercion, false, nuevoCliente},
        {"department, new", Login::Department, Modo::modInsercion, false, nuevoCliente + QStringList{u"vCodCliDepGraba=String:DEP1"_s}},
        {"branch user, edited", Login::Staff, Modo::modEdicion, false, edicion},
        {"customer, edited", Login::Customer, Modo::modEdicion, false, edicion + cliente},
        {"branch user, new with destinations", Login::Staff, Modo::modInsercion, true, destinos},
        {"department, edited with destinations", Login::Department, Modo::modEdicion, true,
         edicion + cliente + QStringList{u"vCodCliDepGraba=String:DEP1"_s} + destinos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A form and server of its own for each case: llamada() takes the first save in the log,
        // which would otherwise be an earlier case's.
        Grabacion f(c.login, c.modo);
        ASSERT_TRUE(f.activo);
        if (c.modo == Modo::modEdicion) {
            // Loaded with 20 of cash on delivery (and 99 carriage forward), then typed 12.5.
            f.envios().setValue(u"F_REEMBOLSO"_s, 20.0);
            f.envios().setValue(u"V_TIPO_ENV"_s, u"N"_s);
            // Takes the amounts now in the row as the previous ones, 20 and 99. Called after the
            // next line instead, it would record 12.5 and the call would carry
            // fReembolsoAnterior=Double:12.5.
            f.form->Grabacion().GuardaValoresPrevios();
            f.envios().setValue(u"F_REEMBOLSO"_s, 12.5);
        }
        // The destination row replaces the recipient of the shipment: postcode 28002 and 5 of cash
        // on delivery go out instead of 08001 and 12.5. Street and town, which this row lacks, are
        // sent as Null and not filled in from the shipment.
        if (c.destinos)
            f.destinosExtra({{{u"I_ID"_s, -1}, {u"V_NOM"_s, u"Destino Uno"_s}, {u"V_CP"_s, u"28002"_s}, {u"V_COD_AGE"_s, u"000001"_s},
                              {u"V_COD_TIPO_SERV"_s, u"48"_s}, {u"I_PAQ"_s, 1}, {u"F_REEMBOLSO"_s, 5.0}, {u"B_DES_ALTA_SMS"_s, true}}});
        // In place before the save, so that a message box is recorded and answered instead of
        // waiting for a click. Its text is printed if the save fails.
        MessageBoxRecorder cajas;
        EXPECT_TRUE(f.form->Grabacion().GrabaEnvio(false)) << cajas.texts().join(u'|').toStdString();
        // Joined by line breaks so that a mismatch is reported input by input instead of as one
        // very long line.
        EXPECT_EQ(f.llamada().join(u'\n').toStdString(), conCambios(c.cambios).join(u'\n').toStdString());
        // The '=' belongs to the searched text: fPorteDebAnterior and bPorteDebCli are in the call
        // and must not match.
        EXPECT_FALSE(f.llamada().join(u';').contains(u"PorteDeb="_s)) << "the carriage forward is the server's";
    }
}

TEST(GrabacionEnvio, ASavedShipmentComesBackWithTheServersNoteGuidAndTimeAndAnEditKeepsIt)
{
    Grabacion f;
    ASSERT_TRUE(f.activo);
    MessageBoxRecorder cajas;
    ASSERT_TRUE(f.form->Grabacion().GrabaEnvio(false)) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(cajas.texts(), QStringList());
    const QString albaran = f.campo(u"V_ALBARAN"_s);
    const QString guid = f.campo(u"U_GUID"_s);
    // The first new shipment on a fresh server gets this note. The check for 0000001005 at the end
    // of the test relies on it, as that would be the note of a second one.
    EXPECT_EQ(albaran, u"0000001004"_s) << "the branch's next note";
    EXPECT_TRUE(QRegularExpression(u"^\\{[0-9A-F-]{36}\\}$"_s).match(guid).hasMatch()) << guid.toStdString();
    EXPECT_FALSE(f.envios().value(u"D_FEC_HORA_ALTA"_s).isEmpty());
    EXPECT_EQ(f.campo(u"V_TIPO_ENV"_s), u"N"_s);
    EXPECT_EQ(f.envios().state(), MemTable::State::Browse);
    // A change still pending in one of the three would look like a new edit by the user and be
    // taken up by the next save.
    for (MemTable* t : {&f.envios(), &fcdmMantenimientos->tbEnvAvisos, &fcdmMantenimientos->tbEnvRef})
        EXPECT_FALSE(t->hasChanges()) << t->objectName().toStdString();
    EXPECT_EQ(f.form->Cabecera().meAlbaran->text(), albaran);
    EXPECT_EQ(f.form->ModoApertura(), TModoApertura::moaEnvio);

    // Until here the values could be those the client kept in memory. The reload fetches the row
    // again, so the checks below are about what was stored.
    ASSERT_TRUE(f.recarga(albaran));
    EXPECT_EQ(f.campo(u"U_GUID"_s), guid);
    EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Talleres Norte"_s);
    EXPECT_EQ(f.campo(u"I_BUL"_s), u"2"_s);
    EXPECT_EQ(fcdmMantenimientos->tbEnvRef.value(u"V_REF_2"_s).toString(), u"R-2"_s);
    EXPECT_EQ(fcdmMantenimientos->tbEnvAvisos.value(u"V_DES_MOVILES"_s).toString(), u"600000001"_s);

    // The save left the row in Browse, so the data mode is set to edition and the row put back in
    // Edit before a value is typed. The insertion flag of the call follows the data mode.
    f.form->setModoDatos(Modo::modEdicion);
    f.envios().edit();
    f.envios().setValue(u"V_NOM_DES"_s, u"Talleres Sur"_s);
    ASSERT_TRUE(f.form->Grabacion().GrabaEnvio(false)) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(f.campo(u"V_ALBARAN"_s), albaran);
    EXPECT_EQ(f.grabaciones(), 2);
    ASSERT_TRUE(f.recarga(albaran));
    EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Talleres Sur"_s);
    EXPECT_EQ(f.campo(u"U_GUID"_s), guid);
    EXPECT_FALSE(f.recarga(u"0000001005"_s)) << "an edit stores no second shipment";
}

namespace {

// What a bound editor shows: its text, its check mark or its chosen item.
QString grabacionMostrado(QWidget* w)
{
    if (auto* linea = qobject_cast<QLineEdit*>(w))
        return linea->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        return memo->toPlainText();
    // The base class covers check boxes and other checkable buttons alike. A widget of a kind not
    // handled here gives an empty text before and after the reload, so a new class of editor needs
    // its own branch to be compared.
    if (auto* marca = qobject_cast<QAbstractButton*>(w))
        return marca->isChecked() ? u"1"_s : u"0"_s;
    if (auto* lista = qobject_cast<QComboBox*>(w))
        return lista->currentText();
    return {};
}

} // namespace

TEST(GrabacionEnvio, AfterTheWriteBackEveryEditorOfTheShipmentShowsTheSavedRow)
{
    for (const Modo modo : {Modo::modInsercion, Modo::modEdicion}) {
        SCOPED_TRACE(modo == Modo::modInsercion ? "new" : "edited");
        Grabacion f(Login::Staff, modo);
        ASSERT_TRUE(f.activo);
        MessageBoxRecorder cajas;
        ASSERT_TRUE(f.form->Grabacion().GrabaEnvio(false)) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(f.form->Cabecera().medbAlbaran->text(), f.campo(u"V_ALBARAN"_s)) << "the server's note";
        int enlazados = 0;
        for (QWidget* w : f.form->findChildren<QWidget*>()) {
            auto* editor = dynamic_cast<widgets::Editor*>(w);
            // Editors are chosen by the table they are linked to, so those of the notices or
            // references are passed over. isBound is asked before the link is used.
            if (!editor || !editor->isBound() || editor->dataLink()->table() != &f.envios())
                continue;
            ++enlazados;
            SCOPED_TRACE(w->objectName().toStdString() + " " + editor->dataLink()->fieldName().toStdString());
            // Taken before the reload. Afterwards the editor shows the field whatever it showed
            // before, and there would be nothing left to compare with.
            const QString antes = grabacionMostrado(w);
            // Read again: a stale editor shows something else than its field now.
            Q_EMIT editor->dataLink()->reload();
            EXPECT_EQ(antes, grabacionMostrado(w));
        }
        // Keeps the loop from passing with nothing compared, as it would if the editors had lost
        // their links to the shipment's table.
        EXPECT_GT(enlazados, 50);
    }
}

TEST(GrabacionEnvio, ARefusalShowsItsTextAndKeepsTheEntriesInEditingWithNothingStored)
{
    struct Case {
        const char* what;
        QList<std::pair<QString, core::Variant>> valores;
        const char* texto;
        const char* foco = nullptr; // the refused field's editor, which takes the focus
    };
    // Each case spoils a single value of the shipment that rellena() completed, so the message can
    // be traced to it. The last one also needs the 12.5 of cash on delivery set there: the rule
    // refuses it for the international service.
    const QList<Case> cases{
        {"a note of other than 10 digits", {{u"V_ALBARAN"_s, u"123"_s}}, "El nº de albarán ha de tener 10 dígitos"},
        {"a note in use", {{u"V_ALBARAN"_s, u"0000001001"_s}}, "El nº de albarán indicado ya se encuentra en uso"},
        {"no destination postcode", {{u"V_CP_DES"_s, QString()}}, "El código postal destino es nulo o no válido"},
        {"no origin postcode", {{u"V_CP_ORI"_s, core::Variant::null()}}, "El código postal origen es nulo o no válido"},
        {"no parcel", {{u"I_PAQ"_s, 0}}, "El envío ha de tener mínimo 1 bulto", "cdbePaq"},
        {"an admission rule", {{u"V_COD_TIPO_SERV"_s, u"INT"_s}},
         "Error en la admisión del envío\n\nSin reembolso en envíos internacionales"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grabacion f;
        ASSERT_TRUE(f.activo);
        // The admission rules as the session opens them at login.
        fcdmConsultas->tbConsVarGenNoAdmisionEnvios.open();
        for (const auto& [campo, valor] : c.valores)
            f.envios().setValue(campo, valor);
        MessageBoxRecorder cajas;
        EXPECT_FALSE(f.form->Grabacion().GrabaEnvio(false));
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
        EXPECT_EQ(cajas.boxes()[0].icon, QMessageBox::Critical);
        // Compared by its beginning, so a message that continues after the expected part still
        // matches.
        EXPECT_TRUE(cajas.boxes()[0].text.startsWith(QString::fromUtf8(c.texto))) << cajas.boxes()[0].text.toStdString();
        if (c.foco) {
            // focusWidget() is the form's own record of which child was given the focus, so it can
            // be read even when the window isn't the active one, as may happen in a test run.
            const QWidget* foco = f.form->focusWidget();
            EXPECT_EQ(foco ? foco->objectName() : QString(), QString::fromLatin1(c.foco));
        }
        // Both tables have to be in editing again, so that the user can correct the value and save
        // once more without typing the rest anew.
        EXPECT_EQ(f.envios().state(), MemTable::State::Edit);
        EXPECT_EQ(fcdmMantenimientos->tbEnvRef.state(), MemTable::State::Edit);
        EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Talleres Norte"_s);
        // Last on purpose: recarga() cancels the edit whose state and values the checks above look
        // at.
        EXPECT_FALSE(f.recarga(u"0000001004"_s));
    }
}

TEST(GrabacionEnvio, ARefusedServiceTypeOffersTheAlternativeAndSavesWithItOnYes)
{
    for (const bool acepta : {true, false}) {
        SCOPED_TRACE(acepta ? "yes" : "no");
        Grabacion f;
        ASSERT_TRUE(f.activo);
        // Opened before the save because the question it asks has to name the alternative service
        // together with its description. Tables that are already open are left as they are.
        for (MemTable* t : {&fcdmConsultas->tbConsVarGen, &fcdmConsultas->tbConsTipoServ})
            if (!t->isActive())
                t->open();
        // Service 10 is not delivered on Saturdays; the demo names 24 as the alternative.
        f.envios().setValue(u"V_COD_TIPO_SERV"_s, u"10"_s);
        f.envios().setValue(u"B_SABADO"_s, true);
        // The recorder answers the question with this button. On Yes the row changes to service 24
        // and a second request is sent; on No the save ends after the refused request, with
        // service 10 still in the row.
        MessageBoxRecorder cajas(acepta ? QMessageBox::Yes : QMessageBox::No);
        EXPECT_EQ(f.form->Grabacion().GrabaEnvio(false), acepta);
        ASSERT_EQ(cajas.boxes().size(), 1) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(cajas.boxes()[0].title, u"Confirmación"_s);
        EXPECT_TRUE(cajas.boxes()[0].text.contains(u"24 - Entrega en 24 horas"_s)) << cajas.boxes()[0].text.toStdString();
        EXPECT_EQ(f.campo(u"V_COD_TIPO_SERV"_s), acepta ? u"24"_s : u"10"_s);
        EXPECT_EQ(f.grabaciones(), acepta ? 2 : 1);
        EXPECT_EQ(f.recarga(u"0000001004"_s), acepta);
    }
}

TEST(GrabacionEnvio, AReplyLostAfterTheRequestLeftIsNotSentAgainAndTheEntriesStay)
{
    // Two ways to lose the reply. A paused server takes up the request only when it runs again,
    // while a dropped reply belongs to a request already served. The client can't tell either from
    // a request that never arrived, so sending it again could store the shipment twice.
    for (const bool parado : {false, true}) {
        SCOPED_TRACE(parado ? "the server stopped during the save" : "the reply cut after the server saved");
        Grabacion f;
        ASSERT_TRUE(f.activo);
        // A stopped server is given up on after the workstation's limit.
        QDir().mkpath(DirectorioAplicacion() + u"ini"_s);
        QFile ini(FicheroConfiguracionLocal());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Conexion]\r\nSegundosSinRespuesta=3\r\n");
        ini.close();
        // Writing the file doesn't change a channel already in use, so the limit is applied to it
        // after each write. The file is closed first so that its contents can be read back: 3
        // seconds for the fault, 30 for the reloads after it.
        AplicaConfiguracionLocalCanal(*fClientDataModule->canalHTTP);
        MessageBoxRecorder cajas;
        f.form->Campos();
        {
            // Lives in this block so that the pause ends when the block does, after the save has
            // given up. Only then can the waiting request be served, which the wait further down
            // depends on.
            std::optional<testsupport::VeldaServer::Paused> pausa;
            if (parado)
                pausa.emplace(*f.s.server);
            else
                f.s.server->dropNext(testsupport::VeldaServer::Drop::Served);
            EXPECT_FALSE(f.form->Grabacion().GrabaTablasEnvio(false));
        }
        ASSERT_EQ(cajas.boxes().size(), 1) << cajas.texts().join(u'|').toStdString();
        EXPECT_TRUE(cajas.boxes()[0].text.contains(u"no se sabe si se ha grabado"_s)) << cajas.boxes()[0].text.toStdString();
        EXPECT_EQ(f.envios().state(), MemTable::State::Edit);
        EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Talleres Norte"_s);
        // The request that left is served once the server runs: once, never sent again.
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.grabaciones() > 0; }, 10000));
        // The reloads under the default limit: a slow answer of a loaded machine is no stopped server.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[Conexion]\r\nSegundosSinRespuesta=30\r\n");
        ini.close();
        AplicaConfiguracionLocalCanal(*fClientDataModule->canalHTTP);
        // The server notes the call when it takes it and commits a little later.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.recarga(u"0000001004"_s); }, 20000));
        // Counted once the shipment has been seen on the server, so a repeated request sent in the
        // meantime would show as 2. The absence of note 0000001005 confirms the same from the
        // stored data.
        EXPECT_EQ(f.grabaciones(), 1) << "never sent twice";
        EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Talleres Norte"_s);
        EXPECT_FALSE(f.recarga(u"0000001005"_s));
    }
}

TEST(GrabacionEnvio, AReturnGetsItsReturnNoteAndLosingItDeletesTheRow)
{
    Grabacion f;
    ASSERT_TRUE(f.activo);
    MemTable& devolucion = fcdmMantenimientos->tbEnvAlbDev;
    f.envios().setValue(u"B_RETORNO"_s, true);
    MessageBoxRecorder cajas;
    ASSERT_TRUE(f.form->Grabacion().GrabaEnvio(false)) << cajas.texts().join(u'|').toStdString();
    // Saving with B_RETORNO set adds one row that ties the shipment's note to a return note of 10
    // digits. The row's date is still null at this point.
    ASSERT_EQ(devolucion.recordCount(), 1);
    EXPECT_EQ(devolucion.value(u"V_ALBARAN"_s).toString(), f.campo(u"V_ALBARAN"_s));
    EXPECT_EQ(devolucion.value(u"V_ALBARAN_DEV"_s).toString().size(), 10);
    EXPECT_TRUE(devolucion.value(u"D_FECHA"_s).isNull());
    EXPECT_FALSE(devolucion.hasChanges()) << "the server stored it";

    f.form->setModoDatos(Modo::modEdicion);
    f.envios().edit();
    f.envios().setValue(u"B_RETORNO"_s, false);
    ASSERT_TRUE(f.form->Grabacion().GrabaEnvio(false));
    // With the flag cleared the save removes the return row. No change may be left pending
    // afterwards, or the deletion would be sent again with the next save.
    EXPECT_TRUE(devolucion.isEmpty());
    EXPECT_FALSE(devolucion.hasChanges());
    // Saved again without an edit in between: the flag is off and there is no return row to
    // delete, which has to count as success.
    ASSERT_TRUE(f.form->Grabacion().GrabaEnvio(false)) << "an empty table stays as it is";
    EXPECT_TRUE(devolucion.isEmpty());
}

TEST(GrabacionEnvio, AnEditThatWouldLoseSightOfTheShipmentIsRefusedAndKeepsItsTables)
{
    // The server writes no row the session could not see afterwards: moving its shipment to
    // another department is a change the department may not make (3).
    Grabacion f(Login::Department, Modo::modEdicion);
    ASSERT_TRUE(f.activo);
    // The session belongs to DEP1, so this single change would take the shipment out of its sight.
    f.envios().setValue(u"V_COD_CLI_DEP"_s, u"DEP2"_s);
    MessageBoxRecorder cajas;
    EXPECT_FALSE(f.form->Grabacion().GrabaEnvio(false)) << "the shipment was not saved";
    EXPECT_EQ(cajas.texts(), QStringList{u"El usuario no tiene suficientes permisos para emprender esta acción"_s});
    // After the refusal the shipment has to remain loaded, so that the form doesn't end up empty
    // over a save that never took place.
    EXPECT_TRUE(f.envios().isActive() && !f.envios().isEmpty());
}

TEST(GrabacionEnvio, AProofOfDeliveryGivesTheInformationCodeAndKeepsItsCreationTimeOnAnEdit)
{
    Grabacion f(Login::Staff, Modo::modEdicion);
    ASSERT_TRUE(f.activo);
    // The shipment asks for an acknowledgement.
    f.envios().setValue(u"B_ACUSE"_s, true);
    MessageBoxRecorder cajas;
    // Saved first so that the server already holds the acknowledgement flag when the proof
    // arrives. The information code 2 expected further down depends on it.
    ASSERT_TRUE(f.form->Grabacion().GrabaEnvio(false)) << cajas.texts().join(u'|').toStdString();
    // The shipment is delivered by another branch: its proof is the administrator's.
    clienttest::renewClientId(f.s.d->client);
    ASSERT_TRUE(clienttest::loginDemo(f.s.d->client, nullptr, nullptr, u"ADM01"_s));
    // The server's session and the client's SesionActiva are set separately and have to agree. The
    // call is expected to carry vCodUsuGraba=String:ADM01, which comes from the client's side.
    SesionActiva.CodUsuario = u"ADM01"_s;
    SesionActiva.TipoUsuario = u"3"_s;

    MemTable& pod = fcdmMantenimientos->tbEnvPOD;
    pod.setReadOnly(false);
    // append() needs an open table that accepts changes, so the read-only mark is lifted and the
    // table opened empty unless it is open already.
    if (!pod.isActive())
        AbreTablaVacia(pod);
    f.form->setModoDatos(Modo::modInsercion);
    pod.append();
    for (const QString& c : {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s})
        pod.setValue(c, f.envios().value(c));
    // An hour before now, so the delivery lies in the past whenever the test runs.
    pod.setValue(u"D_FEC_HORA_ENTR"_s, core::DateTime::fromQDateTime(QDateTime::currentDateTime().addSecs(-3600)));
    pod.setValue(u"V_DNI"_s, u"12345678Z"_s);

    // No receiver: refused, the proof back in editing.
    int info = -1;
    EXPECT_FALSE(f.form->Grabacion().GrabaPODEnvio(info));
    // info went in as -1, so the 0 shows that GrabaPODEnvio resets it on a refusal too, instead of
    // leaving the caller's value.
    EXPECT_EQ(info, 0);
    EXPECT_EQ(cajas.texts().value(0), u"El nombre del receptor debe tener un valor"_s);
    EXPECT_EQ(pod.state(), MemTable::State::Edit);

    cajas.clear();
    // The refusal left the same row in Edit, so the missing name can be added to it directly and
    // the save repeated without another append().
    pod.setValue(u"V_NOM"_s, u"Juan Receptor"_s);
    EXPECT_TRUE(f.form->Grabacion().GrabaPODEnvio(info));
    EXPECT_EQ(info, 2) << "the acknowledgement service";
    EXPECT_EQ(cajas.texts(), QStringList());
    const core::Variant alta = pod.value(u"D_FEC_HORA_ALTA"_s);
    EXPECT_FALSE(alta.isEmpty());
    EXPECT_FALSE(pod.hasChanges());
    // Walks the whole log and keeps the last match, so a call made by an earlier attempt would not
    // be the one compared.
    const QString llamada = f.s.server->callLog().isEmpty() ? QString() : [&] {
        QString ultima;
        for (const auto& e : f.s.server->callLog())
            if (e.detail.startsWith(u"PA_GRABA_POD_ENVIO;"))
                ultima = e.detail;
        return ultima;
    }();
    // The delivery time depends on the clock, so a fixed mark replaces it before the comparison;
    // section(';', 1) drops the procedure's name. dFecHoraAlta goes out as Unassigned, so the
    // creation time kept in alta was not among the values sent.
    EXPECT_EQ(llamada.section(u';', 1).replace(QRegularExpression(u"dFecHoraEntr=DateTime:[^;]*"_s), u"dFecHoraEntr=DateTime:…"_s),
              u"vCodAgeCargo=String:000001;vCodAgeOri=String:000001;vAlbaran=String:0000001001;vNom=String:Juan Receptor;"
              "vDNI=String:12345678Z;dFecHoraEntr=DateTime:…;vObs=Null;vCodUsuGraba=String:ADM01;vCodAgeGraba=String:;"
              "vCodRepGraba=String:;bSobreescribe=Boolean:True;dFecHoraAlta=Unassigned;bEntregaParcial=Boolean:False;"
              "vTipoEntr=String: ;vLatitud=String:0;vLongitud=String:0;iBulEntr=String:0"_s);

    // An edit once the shipment is delivered: the state error 7 stays silent, the creation time
    // stays.
    f.form->setModoDatos(Modo::modEdicion);
    // The receiver, the delivery time and the key stay in the row; the remark is the one thing
    // edited. The creation time is compared at the end with the value kept from the first save.
    pod.edit();
    pod.setValue(u"V_OBS"_s, u"En portería"_s);
    info = -1;
    EXPECT_TRUE(f.form->Grabacion().GrabaPODEnvio(info));
    EXPECT_EQ(info, 2);
    EXPECT_EQ(cajas.texts(), QStringList());
    EXPECT_EQ(pod.value(u"D_FEC_HORA_ALTA"_s), alta);
}

namespace {

// A new shipment of Grabacion to which documents are attached.
struct ConDocumentos : Grabacion {
    // The attachments need both form and server, so they are created only once the base has a
    // form. Otherwise documentos stays empty, and adjunta() or guardado() may not be called; the
    // tests assert activo first.
    ConDocumentos()
    {
        if (form)
            documentos.emplace(*form, *s.server);
    }
    QString adjunta(const QString& nombre, qint64 size, const QByteArray& bytes = {})
    {
        return documentos->adjunta(nombre, size, bytes);
    }
    QString guardado(const QString& guid) const { return documentos->guardado(guid); }
    QStringList metodosDocumentos() const
    {
        // Lists the names of the document calls once each, in the order they first appear. A file
        // sent in many pieces still gives a single TransfiereFraccionDocumento, so the result
        // shows which steps ran and not how often.
        QStringList out;
        for (const auto& e : s.server->callLog())
            if (e.method.contains(u"EnvDoc"_s) || e.method == u"TransfiereFraccionDocumento")
                out.append(e.method);
        out.removeDuplicates();
        return out;
    }
    // The documents rows: "I_ID>0;V_NOM_FIC;V_ALBARAN" of each.
    QStringList filas() const
    {
        // A row counts as saved once its I_ID is above zero, the id the server gave it. The rows
        // are read by index, so the current row stays where it is and a deleteRecord() that
        // follows in a test hits the expected document.
        MemTable& doc = fcdmMantenimientos->tbEnvDoc;
        QStringList out;
        for (int i = 0; i < doc.recordCount(); ++i)
            out.append(QStringList{doc.valueAt(i, doc.fieldIndex(u"I_ID"_s)).toInt() > 0 ? u"saved"_s : u"new"_s,
                                   doc.valueAt(i, doc.fieldIndex(u"V_NOM_FIC"_s)).toString(),
                                   doc.valueAt(i, doc.fieldIndex(u"V_ALBARAN"_s)).toString()}
                           .join(u';'));
        return out;
    }

    // The server's documents of the shipment, as the demo user reads them.
    std::unique_ptr<MemTable> documentosServidor() const
    {
        // A client with a login of its own asks the server, so the rows are the stored ones and
        // not the form's copy. The branches of the key are fixed at 000001; the note is read from
        // the shipment's row, so the shipment has to be saved before.
        ServerTestClient client(*s.server);
        if (!client.loginUser(u"DEMO"_s, u"demo"_s).ok)
            return std::make_unique<MemTable>();
        TablaStructArray peticion;
        peticion.AddValue(std::make_unique<TablaStruct>(
            servertest::request(u"ENV_DOC"_s, {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s},
                                {u"000001"_s, u"000001"_s, campo(u"V_ALBARAN"_s)})));
        return servertest::loadTable(client.mantenimientos->GetDataTablas(peticion), u"ENV_DOC"_s);
    }
    // The detail of the last GrabaEnvDoc: key, removed ids and new GUIDs.
    QStringList grabaEnvDoc() const
    {
        // Later entries overwrite earlier ones, which leaves the last call. Its detail has five
        // parts: 0 to 2 are the key, 3 the removed ids and 4 the new GUIDs.
        QStringList ultima;
        for (const auto& e : s.server->callLog())
            if (e.method == u"GrabaEnvDoc")
                ultima = e.detail.split(u';');
        return ultima;
    }

    std::optional<DocumentosAdjuntos> documentos;
};

// Bytes that differ from one piece to the next.
QByteArray bytesDePrueba(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // A period of 253 doesn't divide the usual block sizes. With 256, two blocks of 1024 bytes
    // would be identical and a swap would leave the hash unchanged; here the second block starts
    // at value 12 instead of 0.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i % 253);
    return bytes;
}

QByteArray sha256(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

} // namespace

TEST(GrabacionEnvio, TheSaveUploadsTheNewDocumentsAndTheRowsTakeTheServersIdsAndKey)
{
    ConDocumentos f;
    ASSERT_TRUE(f.activo);
    // Attached with real contents and not just a size, because the file stored by the server is
    // compared with the local copy by hash.
    const QString guid = f.adjunta(u"albarán firmado.pdf"_s, 0, bytesDePrueba(1'200'000));
    MessageBoxRecorder cajas;
    ASSERT_TRUE(f.form->Grabacion().GrabaEnvio(false)) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(cajas.texts(), QStringList());
    const QString albaran = f.campo(u"V_ALBARAN"_s);
    EXPECT_EQ(f.filas(), QStringList{u"saved;albarán firmado.pdf;"_s + albaran});
    EXPECT_FALSE(fcdmMantenimientos->tbEnvDoc.value(u"D_FEC_HORA_ALTA"_s).isEmpty());
    EXPECT_EQ(f.metodosDocumentos(), (QStringList{u"GrabaEnvDoc"_s, u"TransfiereFraccionDocumento"_s}));
    EXPECT_EQ(sha256(f.guardado(guid)), sha256(FicheroDocumentoLocal(QDir(f.documentos->carpeta).filePath(guid), u"albarán firmado.pdf"_s)));
    EXPECT_FALSE(fProcesando) << "the progress window is closed";

    // Saved again with no new document: nothing to report.
    f.s.server->clearCallLog();
    f.form->setModoDatos(Modo::modEdicion);
    f.envios().edit();
    ASSERT_TRUE(f.form->Grabacion().GrabaEnvio(false)) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(f.metodosDocumentos(), QStringList());

    // The saved document removed: the next save reports it, and the server drops it with its file.
    fcdmMantenimientos->tbEnvDoc.deleteRecord();
    // Deleting the row only notes the removal. The server hears of it with the next save, after
    // which the list has to be empty, or the same removal would be reported twice.
    ASSERT_EQ(f.form->Documentos().DocumentosBorrados().size(), 1);
    f.envios().edit();
    ASSERT_TRUE(f.form->Grabacion().GrabaEnvio(false)) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(f.metodosDocumentos(), QStringList{u"GrabaEnvDoc"_s});
    EXPECT_TRUE(f.form->Documentos().DocumentosBorrados().isEmpty());
    EXPECT_FALSE(QFile::exists(f.guardado(guid)));
    EXPECT_FALSE(fProcesando);
}

TEST(GrabacionEnvio, NewDocumentsOfMoreThanFiftyMegabytesInAllAreRefusedAndStayNew)
{
    struct Caso {
        const char* porque;
        qint64 segundo;
        QStringList cajas;
        QStringList metodos;
    };
    // The sizes are added up over the new documents: 30,000,000 + 21,300,000 is refused and
    // 30,000,000 + 21,200,000 is still accepted, although no single file is near the limit. The
    // accepted total is 50 times 1,024,000 bytes.
    const QList<Caso> casos{
        {"51,300,000 bytes", 21'300'000,
         {u"El conjunto de documentos nuevos a subir sobrepasa el límite de 50MB por subida"_s}, {}},
        {"exactly 51,200,000 bytes", 21'200'000, {}, {u"GrabaEnvDoc"_s, u"TransfiereFraccionDocumento"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        ConDocumentos f;
        ASSERT_TRUE(f.activo);
        f.adjunta(u"uno.pdf"_s, 30'000'000);
        f.adjunta(u"dos.pdf"_s, c.segundo);
        MessageBoxRecorder cajas;
        // The documents come after the shipment, so going over their limit doesn't turn the result
        // of the save into a failure.
        ASSERT_TRUE(f.form->Grabacion().GrabaEnvio(false)) << "the shipment is saved all the same";
        EXPECT_EQ(cajas.texts(), c.cajas);
        if (!c.cajas.isEmpty()) {
            EXPECT_EQ(cajas.boxes().value(0).title, u"Error"_s);
        }
        EXPECT_EQ(f.metodosDocumentos(), c.metodos);
        const QString estado = c.cajas.isEmpty() ? u"saved;"_s : u"new;"_s;
        // A new document carries the provisional note 0 until it is transferred, and takes the
        // shipment's note then. Refused ones therefore keep 0, though the shipment itself already
        // has its note.
        const QString clave = c.cajas.isEmpty() ? f.campo(u"V_ALBARAN"_s) : u"0"_s;
        EXPECT_EQ(f.filas(), (QStringList{estado + u"uno.pdf;"_s + clave, estado + u"dos.pdf;"_s + clave}));
    }
}

TEST(GrabacionEnvio, DocumentsTheWorkerCouldNotSendArePurgedAndNamed)
{
    ConDocumentos f;
    ASSERT_TRUE(f.activo);
    const QString uno = f.adjunta(u"uno.pdf"_s, 10);
    f.adjunta(u"dos.jpg"_s, 10);
    // The form's session is already open, so the refused login is that of the upload. GrabaEnvDoc
    // has registered both documents by then, no piece can follow, and BorraEnvDocNoTransferidos
    // takes the registrations back.
    f.s.server->refuseLogins(1);
    MessageBoxRecorder cajas;
    ASSERT_TRUE(f.form->Grabacion().GrabaEnvio(false));
    EXPECT_EQ(cajas.texts(), QStringList{u"Los siguientes documentos no se han podido transferir al servidor, por favor inténtelo de "
                                         u"nuevo:\n\n - \"uno.pdf\"\n - \"dos.jpg\""_s});
    EXPECT_EQ(cajas.boxes().value(0).title, u"Información"_s);
    EXPECT_EQ(f.metodosDocumentos(), (QStringList{u"GrabaEnvDoc"_s, u"BorraEnvDocNoTransferidos"_s}));
    EXPECT_EQ(f.filas(), QStringList()) << "their rows leave the table";
    // Rows that leave because their upload failed must not be noted like deletions by the user, or
    // the next save would report documents the server has already dropped.
    EXPECT_TRUE(f.form->Documentos().DocumentosBorrados().isEmpty()) << "not taken for the user's removals";
    EXPECT_FALSE(QFile::exists(f.guardado(uno)));

    // The server holds none of them.
    f.s.server->resetFaults();
    EXPECT_TRUE(f.documentosServidor()->isEmpty());
}

TEST(GrabacionEnvio, ARefusedSaveOfTheDocumentsIsSaidAndKeepsTheRemovalsAndTheNewRowsForTheNextTransfer)
{
    ConDocumentos f;
    ASSERT_TRUE(f.activo);
    f.adjunta(u"uno.pdf"_s, 10);
    MessageBoxRecorder cajas;
    ASSERT_TRUE(f.form->Grabacion().GrabaEnvio(false)) << cajas.texts().join(u'|').toStdString();
    const QString albaran = f.campo(u"V_ALBARAN"_s);
    fcdmMantenimientos->tbEnvDoc.deleteRecord();
    f.adjunta(u"dos.pdf"_s, 20);
    // The starting point for both refusals: uno.pdf, saved and then deleted, waits as a removal,
    // and dos.pdf waits as a new row. The transfers below are called directly, which lets a case
    // give a note other than the shipment's.
    ASSERT_EQ(f.form->Documentos().DocumentosBorrados().size(), 1);

    const struct {
        const char* porque;
        int codigo;
        QString albaran;
    } casos[] = {{"an injected refusal", 3, albaran}, {"an unknown shipment", 1, u"9999999999"_s}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.porque);
        cajas.clear();
        f.s.server->clearCallLog();
        // Code 3 has to be asked for. Code 1 is the server's own answer to a note it doesn't hold,
        // so that case injects nothing.
        if (c.codigo == 3)
            f.s.server->control(u"refuse-envdoc 3"_s);
        f.form->Documentos().TransfiereDocumentos(u"000001"_s, u"000001"_s, 0, c.albaran);
        ASSERT_EQ(cajas.texts().size(), 1);
        EXPECT_EQ(cajas.boxes().value(0).title, u"Error"_s);
        EXPECT_TRUE(cajas.texts().value(0).contains(QString::number(c.codigo))) << cajas.texts().value(0).toStdString();
        // GrabaEnvDoc goes before the first piece, so its refusal ends the transfer there.
        // Removals and new rows are settled only after it succeeds, which is why both are still
        // waiting.
        EXPECT_EQ(f.metodosDocumentos(), QStringList{u"GrabaEnvDoc"_s}) << "nothing is uploaded";
        EXPECT_EQ(f.form->Documentos().DocumentosBorrados().size(), 1) << "the removal is kept";
        EXPECT_EQ(f.filas(), QStringList{u"new;dos.pdf;0"_s});
    }

    // The next transfer sends both.
    cajas.clear();
    // Nothing is edited before this call: what the two refusals left waiting is enough for it to
    // send the removal and the new document together.
    f.form->Documentos().TransfiereDocumentos(u"000001"_s, u"000001"_s, 0, albaran);
    EXPECT_EQ(cajas.texts(), QStringList());
    EXPECT_TRUE(f.form->Documentos().DocumentosBorrados().isEmpty());
    EXPECT_EQ(f.filas(), QStringList{u"saved;dos.pdf;"_s + albaran});
}

TEST(GrabacionEnvio, ASecondFileThatDoesNotArriveLosesItsRowAndIsTheOnlyOneNamed)
{
    const struct {
        const char* porque;
        bool rechazaPieza; // else its local copy is gone
    } casos[] = {{"its piece is refused", true}, {"its local copy is missing", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.porque);
        ConDocumentos f;
        ASSERT_TRUE(f.activo);
        const QString uno = f.adjunta(u"uno.pdf"_s, 0, bytesDePrueba(1'500'000));
        const QString dos = f.adjunta(u"dos.jpg"_s, 10);
        // Pieces are counted across files. The 1,500,000 bytes of uno.pdf take numbers 1 and 2, so
        // refusing number 3 hits dos.jpg and spares the first file.
        if (c.rechazaPieza)
            f.s.server->control(u"refuse-piece 3"_s); // uno.pdf goes in two pieces
        else
            ASSERT_TRUE(QFile::remove(f.documentos->local(dos, u"dos.jpg"_s)));
        MessageBoxRecorder cajas;
        ASSERT_TRUE(f.form->Grabacion().GrabaEnvio(false));
        EXPECT_EQ(cajas.texts(), QStringList{u"Los siguientes documentos no se han podido transferir al servidor, por favor inténtelo de "
                                             u"nuevo:\n\n - \"dos.jpg\""_s});
        EXPECT_EQ(cajas.boxes().value(0).title, u"Información"_s);
        const QString albaran = f.campo(u"V_ALBARAN"_s);
        // One failed file doesn't undo the other: uno.pdf keeps its row, with its id and the
        // shipment's note, while the row of dos.jpg is gone.
        EXPECT_EQ(f.filas(), QStringList{u"saved;uno.pdf;"_s + albaran});
        EXPECT_FALSE(fcdmMantenimientos->tbEnvDoc.value(u"D_FEC_HORA_ALTA"_s).isEmpty());
        EXPECT_EQ(sha256sum(f.guardado(uno)), sha256sum(f.documentos->local(uno, u"uno.pdf"_s)));
        EXPECT_FALSE(sha256sum(f.guardado(uno)).isEmpty());
        EXPECT_FALSE(QFile::exists(f.guardado(dos)));
    }
}

TEST(GrabacionEnvio, ATransferOfRemovalsAloneOpensNoProgressWindow)
{
    ConDocumentos f;
    ASSERT_TRUE(f.activo);
    f.adjunta(u"uno.pdf"_s, 10);
    MessageBoxRecorder cajas;
    {
        // Counts the progress windows opened while it exists. The block ends it before the removal
        // is tried, so the second counter starts from zero.
        VentanasProgreso progreso;
        ASSERT_TRUE(f.form->Grabacion().GrabaEnvio(false));
        EXPECT_EQ(progreso.abiertas, 1) << "an upload shows it";
    }
    // From here on there is one removal and no new document. A single GrabaEnvDoc settles that,
    // with no piece to send and so no progress to show.
    fcdmMantenimientos->tbEnvDoc.deleteRecord();
    f.s.server->clearCallLog();
    VentanasProgreso progreso;
    f.form->Documentos().TransfiereDocumentos(f.campo(u"V_COD_AGE_CARGO"_s), f.campo(u"V_COD_AGE_ORI"_s), 0, f.campo(u"V_ALBARAN"_s));
    EXPECT_EQ(progreso.abiertas, 0);
    EXPECT_EQ(f.metodosDocumentos(), QStringList{u"GrabaEnvDoc"_s});
    EXPECT_TRUE(f.form->Documentos().DocumentosBorrados().isEmpty());
    EXPECT_EQ(cajas.texts(), QStringList());

    // Neither new nor removed documents: no call.
    f.s.server->clearCallLog();
    f.form->Documentos().TransfiereDocumentos(f.campo(u"V_COD_AGE_CARGO"_s), f.campo(u"V_COD_AGE_ORI"_s), 0, f.campo(u"V_ALBARAN"_s));
    EXPECT_EQ(f.metodosDocumentos(), QStringList());
}

TEST(GrabacionEnvio, ATransferForADestinationSendsItsRemovalsOnlyAndStampsTheNewDocumentsWithIt)
{
    ConDocumentos f;
    ASSERT_TRUE(f.activo);
    f.adjunta(u"propio.pdf"_s, 10);
    f.adjunta(u"del dos.pdf"_s, 10);
    MessageBoxRecorder cajas;
    ASSERT_TRUE(f.form->Grabacion().GrabaEnvio(false));
    // The saved documents removed: the first of the main destination, the second of destination 2.
    MemTable& doc = fcdmMantenimientos->tbEnvDoc;
    ASSERT_EQ(doc.recordCount(), 2);
    doc.first();
    const int idPropio = doc.value(u"I_ID"_s).toInt();
    doc.deleteRecord();
    // Deleting the first row makes the next one current, so the second id is read without moving.
    const int idDos = doc.value(u"I_ID"_s).toInt();
    // Written without recording a change, so the row looks as though it had been loaded for
    // destination 2. It has to come before the deletion, because the removal is noted together
    // with the destination the row has at that moment.
    EscribeSinRegistrar(doc, {u"I_ID_ENV_DES"_s}, {2});
    doc.deleteRecord();
    ASSERT_EQ(f.form->Documentos().DocumentosBorrados().size(), 2);
    const QString nuevo = f.adjunta(u"nuevo.pdf"_s, 10);

    // The third argument is the destination. Of the two waiting removals it selects the one noted
    // with 2; the new document is sent as well and is stored with destination 2.
    f.form->Documentos().TransfiereDocumentos(f.campo(u"V_COD_AGE_CARGO"_s), f.campo(u"V_COD_AGE_ORI"_s), 2, f.campo(u"V_ALBARAN"_s));
    EXPECT_EQ(cajas.texts(), QStringList());
    const QStringList llamada = f.grabaEnvDoc();
    ASSERT_EQ(llamada.size(), 5);
    EXPECT_EQ(llamada[3], QString::number(idDos)) << "only destination 2's removal";
    // Case is ignored because the hexadecimal digits of a GUID mean the same in capitals and small
    // letters.
    EXPECT_EQ(llamada[4].compare(nuevo, Qt::CaseInsensitive), 0) << "the new document";
    ASSERT_EQ(f.form->Documentos().DocumentosBorrados().size(), 1);
    EXPECT_EQ(f.form->Documentos().DocumentosBorrados().first().intId, idPropio) << "the main destination's removal waits for its transfer";

    const std::unique_ptr<MemTable> servidor = f.documentosServidor();
    QStringList filas;
    for (servidor->first(); !servidor->eof(); servidor->next())
        filas.append(servidor->value(u"V_NOM_FIC"_s).toString() + u';' + servidor->value(u"I_ID_ENV_DES"_s).toString());
    // Sorted so that the order in which the server returns the rows doesn't matter. propio.pdf is
    // still there with destination 0 because its removal wasn't sent, and del dos.pdf is gone.
    filas.sort();
    EXPECT_EQ(filas, (QStringList{u"nuevo.pdf;2"_s, u"propio.pdf;0"_s}));
}

namespace {

// The save alone on local tables: the pages it reads built on a page context without the host,
// the form's display steps and the other parts' call-backs left out.
struct GrabacionSola : ContextoPaginaSola {
    GrabacionSola()
    {
        // Set before the pages are built, so that a page reading the login kind during its
        // construction finds a branch's.
        SesionActiva.TipoLogin = LoginKind::Branch;
        // The call-backs do nothing, as there is no form to answer them. The page is linked to the
        // tables straight away, so its editors follow the rows the test adds later.
        envioPagina =
            crea<envios::PaginaEnvio>(envios::PaginaEnvio::Contexto{[] { return QString(); }, [] {}, [] {}, [](const QString&) {}, [] {}, [] {}});
        envioPagina->EnlazaTablas();
        estados = crea<envios::PaginaEstados>(envios::PaginaEstados::Contexto{});
        cargos = crea<envios::PaginaCargos>(envios::PaginaCargos::Contexto{[] {}});
        partes = crea<envios::PaginaPartesCobertura>(
            envios::PaginaPartesCobertura::Contexto{[](const QString&) { return std::optional<bool>(); }, [] {}});
        garantias = crea<envios::PaginaGarantias>();
        // Built after the pages because it is given them one by one, and takes the documentation
        // part from envioPagina.
        grabacion.emplace(contexto, PresentacionEnvio{},
                          GrabacionEnvio::Controles{*envioPagina, *estados, *cargos, envioPagina->Documentacion(), *partes, *garantias, refresca},
                          GrabacionEnvio::Contexto{});
    }

    envios::PaginaEnvio* envioPagina = nullptr;
    envios::PaginaEstados* estados = nullptr;
    envios::PaginaCargos* cargos = nullptr;
    envios::PaginaPartesCobertura* partes = nullptr;
    envios::PaginaGarantias* garantias = nullptr;
    QPushButton refresca;
    // Declared last and so destroyed first, while the button it was given still exists. It is
    // optional because the pages it needs are created in the constructor's body.
    std::optional<GrabacionEnvio> grabacion;
};

} // namespace

TEST(GrabacionEnvio, AloneTheFormsInputsFollowTheOpeningAndDataModesAndThePreviousAmounts)
{
    GrabacionSola g;
    g.muestraEnvio({u"F_REEMBOLSO"_s, u"F_ANTICIPO"_s, u"F_COB_CLI"_s, u"F_PORTE_DEB"_s, u"V_TIPO_ENV"_s},
                   {20.0, 1.5, 3.0, 99.0, u"R"_s});
    DataModules::openLocal(g.dm.mantenimientos.tbEnvDatosAdicionales, {{{u"B_ENV_REVISION"_s, true}, {u"B_ALMACEN"_s, false}}});
    // The kilometres are taken from this editor's text and not from one of the fields set above,
    // so they are put in by hand.
    g.envioPagina->edKmsCanDes()->setText(u"12"_s);
    // The boxes as the user left them on a new shipment, the opposite of the stored flags.
    g.envioPagina->chbdbEnvRevision()->setChecked(false);
    g.envioPagina->chbdbAlmacen()->setChecked(true);
    GrabacionEnvio& s = *g.grabacion;
    const auto valor = [&](const char16_t* nombre, bool provisional = false) { return s.ValorFormulario(QStringView(nombre), provisional); };

    s.GuardaValoresPrevios();
    EXPECT_EQ(valor(u"ReembolsoAnterior").toDouble(), 20.0);
    EXPECT_EQ(valor(u"AnticipoAnterior").toDouble(), 1.5);
    EXPECT_EQ(valor(u"CobCliAnterior").toDouble(), 3.0);
    EXPECT_EQ(valor(u"PorteDebAnterior").toDouble(), 99.0);
    EXPECT_EQ(s.KmsCanDesAnterior(), u"12"_s);
    // Forgetting gives zeros and not nulls: 0.0 for the amounts and the text 0 for the kilometres.
    // A new shipment sends those zeros as its previous amounts.
    s.OlvidaValoresPrevios();
    EXPECT_EQ(valor(u"ReembolsoAnterior").toDouble(), 0.0);
    EXPECT_EQ(valor(u"PorteDebAnterior").toDouble(), 0.0);
    EXPECT_EQ(s.KmsCanDesAnterior(), u"0"_s);
    // Provisional depends on the argument of the lookup, not on what the row holds.
    EXPECT_TRUE(valor(u"Provisional", true).toBool());
    EXPECT_FALSE(valor(u"Provisional").toBool());

    struct Caso {
        const char* que;
        TModoApertura apertura;
        Modo datos;
        bool insercion, validacion, desdeRecogida, noImportado;
        QString tipoAnterior;
        bool revision, almacen;
    };
    // The insertion flag follows the data mode, and the previous type is R on an edit and empty on
    // an insertion. Revision and warehouse flags change source with it: false and true from the
    // boxes when new, true and false from the stored row when edited. The other flags are told
    // apart by the opening mode.
    const Caso casos[] = {
        {"new", TModoApertura::moaEnvio, Modo::modInsercion, true, false, false, false, QString(), false, true},
        {"edited", TModoApertura::moaEnvio, Modo::modEdicion, false, false, false, false, u"R"_s, true, false},
        {"validation", TModoApertura::moaValEnv, Modo::modEdicion, false, true, false, false, u"R"_s, true, false},
        {"carriage-forward validation", TModoApertura::moaValPorDeb, Modo::modEdicion, false, true, false, false, u"R"_s, true, false},
        {"from a pickup", TModoApertura::moaRec, Modo::modInsercion, true, false, true, false, QString(), false, true},
        {"a pickup's destinations", TModoApertura::moaRecDestinos, Modo::modInsercion, true, false, true, false, QString(), false, true},
        {"a repeated pickup's destination", TModoApertura::moaContRepRecDest, Modo::modInsercion, true, false, true, false, QString(), false,
         true},
        {"not imported", TModoApertura::moaRegNoImp, Modo::modEdicion, false, false, false, true, u"R"_s, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Both modes are set for each case, because the object is shared and would otherwise keep
        // the mode of the case before.
        g.envio.setModoApertura(c.apertura);
        g.envio.setModoDatos(c.datos);
        EXPECT_EQ(valor(u"Insercion").toBool(), c.insercion);
        EXPECT_EQ(valor(u"ModoValidacion").toBool(), c.validacion);
        EXPECT_EQ(valor(u"DesdeRecogida").toBool(), c.desdeRecogida);
        EXPECT_EQ(valor(u"RegistroNoImportado").toBool(), c.noImportado);
        EXPECT_EQ(valor(u"TipoEnvAnterior").toString(), c.tipoAnterior);
        EXPECT_EQ(valor(u"EnvioEnRevision").toBool(), c.revision) << "checked on a new shipment, stored on an edited one";
        EXPECT_EQ(valor(u"Almacen").toBool(), c.almacen);
    }
    // An unknown name throws instead of giving an empty value, so a misspelt input is noticed at
    // once and not sent as if it had no value.
    EXPECT_THROW(valor(u"Inexistente"), core::Exception);
}
