#pragma once

#include "data/ModuleHandlers.h"
#include "data/AbridorDialogosSesion.h"
#include "data/TitulosCampos.h"
#include "data/TfClientDataModule.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/BinMessage.h"
#include "base/AppCom.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "framework/forms/appFicherosLocales.h"
#include "service/RegistraClasesServicio.h"
#include "session/FinProceso.h"
#include "session/AbridorDialogosLogin.h"
#include "session/TfLogin.h"
#include "session/TfMainClient.h"
#include "tests/support/SessionGuard.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtCore/QUuid>
#include <QtWidgets/QLineEdit>

#include <QtWidgets/QApplication>

#include <memory>
#include <optional>
#include <tuple>

namespace sessiontest {

using namespace Qt::Literals::StringLiterals;

// The password and verification dialogs, answering what the test sets.
class AbridorDialogosLoginFalso final : public AbridorDialogosLogin {
public:
    QString PideNuevaPassword(const QString& OldPass) override
    {
        oldPasses.append(OldPass);
        return nuevaPassword;
    }
    QString PideCodigoVerificacion() override
    {
        ++codigosPedidos;
        return codigo;
    }

    QString nuevaPassword;
    QString codigo;
    QStringList oldPasses;
    int codigosPedidos = 0;
};

// The short-login and reconnection dialogs of the data layer, counting what was asked.
class AbridorDialogosSesionContador final : public AbridorDialogosSesion {
public:
    bool MuestraReconexion() override
    {
        ++reconexiones;
        return false;
    }
    bool MuestraLoginSimple() override
    {
        ++loginsSimples;
        return false;
    }
    int reconexiones = 0;
    int loginsSimples = 0;
};

// Puts back what the login and the set-up write besides the session record of SessionGuard.
class LoginValuesGuard {
public:
    LoginValuesGuard() = default;
    ~LoginValuesGuard()
    {
        QApplication::setApplicationDisplayName(m_displayName);
        std::tie(TituloCampo1, TituloCampo2, TituloCampo3, TituloCampo4, TituloCampo5, TituloReferencia, TituloObservaciones) = m_titulos;
    }
    LoginValuesGuard(const LoginValuesGuard&) = delete;
    LoginValuesGuard& operator=(const LoginValuesGuard&) = delete;

private:
    QString m_displayName = QApplication::applicationDisplayName();
    std::tuple<QString, QString, QString, QString, QString, QString, QString> m_titulos{
        TituloCampo1, TituloCampo2, TituloCampo3, TituloCampo4, TituloCampo5, TituloReferencia, TituloObservaciones};
};

// A working folder, the demo server (or a seeded one), the client data module and the recorded
// ends of the process; everything global is put back afterwards.
struct Session {
    explicit Session(const testsupport::VeldaServer::Options& options = demo())
        : lockDir(), lockEnv("VELDA_LOCK_DIR", lockDir.path()), server(options)
    {
        RegistraClasesServicio();
        RegistraExcepciones();
        setDirectorioAplicacion(dir.path());
        modulo = std::make_unique<TfClientDataModule>();
        handlers += core::registerOne<AbridorDialogosSesion*>(&sessionDialogs);
        handlers += core::registerOne(ProcessEnd{[this](int code) { dataExits.append(code); }});
        setFinProceso([this](int code) { exits.append(code); });
        loginRegistration = core::registerOne<AbridorDialogosLogin*>(&loginDialogs);
    }
    ~Session()
    {
        TfMainClient::setAlCrearLogin({});
        loginRegistration.withdraw();
        setFinProceso({});
        main.reset();
        modulo.reset();
        LiberaSesionUnica();
        setDirectorioAplicacion(QString());
        DesregistraClasesServicio();
    }

    // The demo with its session data (second branch and user, towns, streets, cached lookups).
    static testsupport::VeldaServer::Options demo() { return seeded(QString()); }
    static testsupport::VeldaServer::Options seeded(const QString& seed, const QStringList& arguments = {})
    {
        testsupport::VeldaServer::Options o;
        o.demo = true;
        o.seed = seed;
        o.arguments = QStringList{u"--demo-lookups"_s} + arguments;
        return o;
    }

    // A login window shown as the main window shows it, with the host of the test server.
    std::unique_ptr<TfLogin> login()
    {
        std::unique_ptr<TfLogin> w(TfFormBase::Nuevo<TfLogin>());
        w->show();
        w->edHost->setText(server.baseUrl());
        return w;
    }
    static void fill(TfLogin& w, const QString& usuario, const QString& password)
    {
        w.edUsuario->setText(usuario);
        w.edPassword->setText(password);
    }

    // The main window whose login window presses "Conectar" with these credentials.
    TfMainClient& mainWindow(const QString& usuario = u"DEMO"_s, const QString& password = u"demo"_s)
    {
        const QString host = server.baseUrl();
        TfMainClient::setAlCrearLogin([host, usuario, password](TfLogin& w) {
            QTimer::singleShot(0, &w, [&w, host, usuario, password] {
                w.edHost->setText(host);
                fill(w, usuario, password);
                w.bOkClick();
            });
        });
        main.reset(TfFormBase::Nuevo<TfMainClient>());
        return *main;
    }

    // The client goes on under a new client id, so that another login opens a session of its own.
    void renewClientId() { modulo->Message->setClientId(QUuid::createUuid()); }

    QStringList calls() const
    {
        QStringList out;
        for (const auto& e : server.callLog())
            out.append(e.service + u'.' + e.method);
        return out;
    }

    SessionGuard guard;
    LoginValuesGuard loginValues;
    testsupport::TempDir dir;
    testsupport::TempDir lockDir;
    testsupport::ScopedEnv lockEnv;
    testsupport::VeldaServer server;
    AbridorDialogosLoginFalso loginDialogs;
    AbridorDialogosSesionContador sessionDialogs;
    std::unique_ptr<TfClientDataModule> modulo;
    std::unique_ptr<TfMainClient> main;
    QList<int> exits;
    QList<int> dataExits;
    core::Registrations handlers;
    core::Registration loginRegistration;
};

// Shipments saved offline, one per delivery note, charged and taken in at 000001: the file of a
// login's folder as an earlier session left it. Both postcodes and a parcel: what the server's
// shipment save requires of every row.
inline void EscribeEnviosLocales(const QString& fichero, const QStringList& albaranes)
{
    dataset::MemTable t;
    t.setObjectName(u"tbEnviosLocal"_s);
    for (const QString& campo :
         {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"V_COD_TIPO_SERV"_s, u"V_CP_ORI"_s, u"V_CP_DES"_s})
        t.addField(dataset::Field(campo, dataset::FieldType::String, 10));
    t.addField(dataset::Field(u"I_PAQ"_s, dataset::FieldType::Integer));
    t.open();
    for (const QString& albaran : albaranes) {
        t.append();
        t.setValue(0, u"000001"_s);
        t.setValue(1, u"000001"_s);
        t.setValue(2, albaran);
        t.setValue(3, u"24"_s);
        t.setValue(4, u"28001"_s);
        t.setValue(5, u"08001"_s);
        t.setValue(6, 1);
        t.post();
    }
    QDir().mkpath(QFileInfo(fichero).path());
    dataset::TableStream::saveFile(t, fichero);
}

} // namespace sessiontest
