#pragma once

#include "SampleForm.h"
#include "data/AppComCanales.h"
#include "data/ManejaTeclado.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/AppCom.h"
#include "framework/forms/TfEdBase.h"
#include "framework/forms/TfEdDetBase.h"
#include "platform/widgets/BarManager.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/TextEdit.h"
#include "service/ILoginService.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/VeldaServer.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// The demo stand-in server with the maintenance data module logged in as its administrator (whom
// the server lets change branches), and the branch table "AGENCIAS" (codes 000001 to 000003) on
// the module's standard adapter.
struct AgenciasEnServidor {
    struct Registro {
        Registro()
        {
            RegistraClasesServicio();
            RegistraExcepciones();
        }
        ~Registro() { DesregistraClasesServicio(); }
    };

    AgenciasEnServidor()
    {
        testsupport::VeldaServer::Options o;
        o.demo = true;
        o.seed = QStringLiteral("row\tAGENCIAS\tV_COD=000002\tV_NOM=Norte\n"
                                "row\tAGENCIAS\tV_COD=000003\tV_NOM=Sur\n");
        server = std::make_unique<testsupport::VeldaServer>(o);
        client = std::make_unique<TfClientDataModule>();
        mantenimientos = std::make_unique<TfcdmMantenimientos>(*client);
        client->canalHTTP->setTargetUrl(server->binUrl());
        CanalPrincipal();
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tipo, v, url, error;
        bool multi = false, demo = false;
        int days = 0, duration = 0;
        loggedIn = client->ServicioLogin()->Login(QStringLiteral("ADM01"), QStringLiteral("demo"), QStringLiteral("CLIENT"),
                                                  false, QStringLiteral("PC-TEST"), QStringLiteral("127.0.0.1"), false,
                                                  QString(), perfil, cod, nom, age, cr, tipo, multi, v, url, days, duration,
                                                  demo, error);
        tbAgencias.setObjectName(QStringLiteral("tbAgencias"));
        tbAgencias.setLogicalName(QStringLiteral("AGENCIAS"));
        tbAgencias.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t6 KR; V_NOM t50; V_COD_CR t6; B_PROPIA b")));
        tbAgencias.setFetcher(&mantenimientos->rdaMantenimientos);
        tbAgencias.open();
        tbAgencias.setIndexFieldNames(QStringLiteral("V_COD"));
        tbAgencias.first();
        server->clearCallLog();
    }
    ~AgenciasEnServidor() { tbAgencias.close(); }

    // The service methods called since the fixture was made, as "Service.Method".
    QStringList llamadas() const
    {
        QStringList out;
        for (const auto& e : server->callLog())
            out.append(e.service + QLatin1Char('.') + e.method);
        return out;
    }
    // The branch names the server holds, by code.
    QString nombreEnServidor(const QString& codigo)
    {
        dataset::MemTable t;
        t.setLogicalName(QStringLiteral("AGENCIAS"));
        t.setFields(tbAgencias.declaredFields());
        t.setFetcher(&mantenimientos->rdaMantenimientos);
        t.open();
        return t.locate(QStringLiteral("V_COD"), codigo) ? t.value(QStringLiteral("V_NOM")).toString() : QStringLiteral("<none>");
    }

    Registro registro;
    std::unique_ptr<testsupport::VeldaServer> server;
    std::unique_ptr<TfClientDataModule> client;
    std::unique_ptr<TfcdmMantenimientos> mantenimientos;
    dataset::MemTable tbAgencias;
    bool loggedIn = false;
};

// An edit dialog as the feature windows write them: the code panel on V_COD and a name editor.
template <class Base>
class TfEdAgencia : public Base {
public:
    explicit TfEdAgencia(QWidget* parent = nullptr) : Base(parent)
    {
        this->setObjectName(QStringLiteral("fEdAgencia"));
        edNombre = new widgets::TextEdit(this->pnDatos());
        edNombre->setObjectName(QStringLiteral("edNombre"));
        auto* layout = new QVBoxLayout(this->pnDatos());
        layout->addWidget(edNombre);
        this->dsDADataSource()->bind(this->cdbeCodigo(), QStringLiteral("V_COD"));
        this->dsDADataSource()->bind(edNombre, QStringLiteral("V_NOM"));
    }

    widgets::TextEdit* edNombre;
};

// Staff login with the window's profile row "LE" unless a test says otherwise; the keyboard
// conventions installed.
class EditFormsTest : public FormsTest {
protected:
    EditFormsTest() { addRight(QStringLiteral("mnAgencias"), QStringLiteral("LE")); }

    // Opens the dialog as its opener does, window-modal so the test can drive it.
    template <class Form>
    std::unique_ptr<Form> abre(dataset::MemTable& tabla, TModoDatos modo)
    {
        std::unique_ptr<Form> form(TfFormBase::Nuevo<Form>());
        form->setNomMenu(QStringLiteral("mnAgencias"));
        form->dsDADataSource()->setTable(&tabla);
        form->setModo(modo);
        if (modo == TModoDatos::moInsercion)
            tabla.append();
        else if (modo == TModoDatos::moEdicion)
            tabla.edit();
        form->open();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }

    // Types into the editor as the user does: the text stays in the editor until it is left.
    static void teclea(widgets::TextEdit* editor, const QString& texto)
    {
        // A message box answered before leaves the window to be activated again.
        editor->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor->window()));
        editor->setFocus(Qt::OtherFocusReason);
        editor->selectAll();
        QTest::keyClicks(editor, texto);
    }
    static void pulsa(QWidget* form, Qt::Key key)
    {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, key);
    }
    static QList<QMessageBox::StandardButton> botones(const MessageBoxRecorder::Box& box)
    {
        QList<QMessageBox::StandardButton> out = box.buttons;
        std::sort(out.begin(), out.end());
        return out;
    }

    // The keyboard conventions, for tests without a client data module (which installs its own).
    void instalaTeclado() { teclado = std::make_unique<ManejaTeclado>(); }

    std::unique_ptr<ManejaTeclado> teclado;
};

// The edit dialogs on the stand-in server.
class EditFormsServerTest : public EditFormsTest {
protected:
    void SetUp() override { ASSERT_TRUE(s.loggedIn); }

    AgenciasEnServidor s;
};
