#pragma once

#include "data/ListFormInterface.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "shipments/form/AperturaEnvios.h"
#include "shipments/RegistraEnvios.h"
#include "shipments/form/TfEnvios.h"
#include "tests/support/ListaPrueba.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/SesionActivaGuard.h"
#include "shipments/form/PaginaEnvio.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace shipmentstest {

using dataset::MemTable;

// Branches 000007 and 000012 (active) and 000013 (closed) beside the demo's two.
inline const QString agenciasExtra = u"row\tCONS_AGENCIAS\tV_COD=000007\tV_NOM=Agencia Siete\tB_ACTIVA=1\tV_TLF=910700700\tV_FAX=910700701\n"
                              u"row\tCONS_AGENCIAS\tV_COD=000012\tV_NOM=Agencia Doce\tB_ACTIVA=1\n"
                              u"row\tCONS_AGENCIAS\tV_COD=000013\tV_NOM=Agencia cerrada\tB_ACTIVA=0\n"_s;

// The demo server, the shipments folder registered and the demo's shipment 0000001001 shown,
// then a new shipment of branch 000001 being entered in its tab (or the shown one edited).
struct NuevoEnvio {
    // canaliza: the login branch channels by address; interciudades: the customer login may enter
    // inter-city shipments (its sender lookups); semilla: more rows for the server.
    explicit NuevoEnvio(Login login = Login::Staff, TfEnvios::TModoDatos modo = TfEnvios::TModoDatos::modInsercion,
                        const QStringList& tiposCliente = {}, bool canaliza = false, bool interciudades = false,
                        const QString& semilla = {})
        : s(agenciasExtra + semilla, true)
    {
        SesionActiva.AgenciaCanaliza = canaliza;
        SesionActiva.PermiteEnvioInt = interciudades && login != Login::Staff;
        acEnvios.setObjectName(u"acEnvios"_s);
        acEnvios.setCheckable(true);
        acceso = core::registerOne(AccesoMenuPrincipal{[this](const QString& n) { return n == u"acEnvios" ? &acEnvios : nullptr; },
                                                       [](const QString&) { return u"Envíos"_s; },
                                                       [this]() -> QWidget* { return &principal; }});
        registros = RegistraEnvios();
        MemTable& perfiles = s.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnEnviosAge"_s}, {u"V_TIPO"_s, u"LE"_s}},
                             {{u"V_NOM_MENU"_s, u"bbtnEnviosCli"_s}, {u"V_TIPO"_s, u"LE"_s}}},
                            true);
        if (login != Login::Staff) {
            SesionActiva.TipoLogin = login == Login::Customer ? LoginKind::Customer : LoginKind::Department;
            SesionActiva.TipoUsuario = login == Login::Customer ? u"4"_s : u"5"_s;
            SesionActiva.CodCliente = u"00001"_s;
            SesionActiva.CodDepartamento = login == Login::Department ? u"DEP1"_s : QString();
            MemTable& av = s.d->client.tbPerfilesAv;
            DataModules::openLocal(av);
            av.insertRows({{{u"V_NOM"_s, u"PesEnvios"_s}, {u"V_VALOR"_s, u"True"_s}}}, true);
            MemTable& propios = fcdmMantenimientos->tbCliTipoServ;
            propios.close();
            propios.setReadOnly(false);
            DataModules::openLocal(propios);
            QList<dataset::FieldValues> filas;
            for (const QString& t : tiposCliente)
                filas.append({{u"V_COD_TIPO_SERV"_s, t}, {u"V_COD_ZONA"_s, u"Z1"_s}});
            propios.insertRows(filas, true);
        }
        // The branch's customer tables as the session opens them.
        const auto blanco = [](const QString& v) { return v.isEmpty() ? u" "_s : v; };
        for (MemTable* t : {&fcdmMantenimientos->tbClientes, &fcdmMantenimientos->tbCliDep, &fcdmMantenimientos->tbCliDirHab}) {
            t->close();
            t->setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
            t->setParam(u"V_TIPO_USU"_s, SesionActiva.TipoUsuario);
            t->setParam(u"V_COD_CLI"_s, blanco(SesionActiva.CodCliente));
        }
        fcdmMantenimientos->tbCliDep.setParam(u"V_COD_CLI_DEP"_s, blanco(SesionActiva.CodDepartamento));
        AbreEnvio(u"000001"_s, u"000001"_s, u"0000001001"_s, TModoApertura::moaEnvio, u"tsEnvio"_s);
        form = qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s));
        if (!form)
            return;
        MemTable& e = envios();
        e.setReadOnly(false);
        fcdmMantenimientos->tbEnvAvisos.setReadOnly(false);
        if (modo == TfEnvios::TModoDatos::modInsercion) {
            e.append();
            e.setValue(u"V_COD_AGE_CARGO"_s, u"000001"_s);
            e.setValue(u"V_COD_AGE_ORI"_s, u"000001"_s);
            // As "Nuevo" does: the shown shipment's kilometres go.
            form->findChild<QLineEdit*>(u"edKmsCanDes"_s)->setText(u"0"_s);
        } else {
            e.edit();
        }
        form->setModoDatos(modo);
        form->ActivaEdicionEnvio(true);
        form->activateWindow();
        activo = QTest::qWaitForWindowActive(form);
    }
    ~NuevoEnvio()
    {
        if (form) {
            envios().cancel();
            fcdmMantenimientos->tbEnvAvisos.cancel();
            delete form;
        }
        registros = {};
    }

    MemTable& envios() const { return fcdmMantenimientos->tbEnvios; }
    QString campo(const QString& nombre) const { return envios().value(nombre).toString(); }
    template <class T = QWidget>
    T* control(const QString& nombre) const
    {
        return form->findChild<T*>(nombre);
    }
    QString texto(const QString& nombre) const { return control<QLineEdit>(nombre)->text(); }

    // Types into an edit of the form and leaves it for the reference edit shown, as the user does.
    void teclea(const QString& nombre, const QString& texto)
    {
        auto* editor = control<QLineEdit>(nombre);
        ASSERT_NE(editor, nullptr) << nombre.toStdString();
        // A message box closed gives the window back as the window manager would.
        if (QApplication::activeWindow() != form) {
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        }
        editor->setFocus(Qt::TabFocusReason);
        editor->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, texto);
        QWidget* referencia = control(u"cdbeRef"_s);
        if (!referencia->isVisible())
            referencia = control(u"cdbeRefDestinos"_s);
        referencia->setFocus(Qt::TabFocusReason);
    }
    // Registers the list of a class: the chooser decides what it returns.
    void lista(const QString& clase, MemTable& tabla, std::function<bool(MemTable&)> elige)
    {
        listas += RegistraFormularioLista(
            clase, [&tabla, elige] { return std::unique_ptr<ListFormInterface>(new ListaPrueba(&tabla, elige)); });
    }
    // The extra destinations of a pickup, the first one being edited in the destination panel.
    void destinosExtra(const QList<dataset::FieldValues>& filas)
    {
        MemTable& d = fcdmMantenimientos->tbEnvDestinos;
        d.close();
        d.setReadOnly(false);
        DataModules::openLocal(d);
        d.insertRows(filas, true);
        d.first();
        d.edit();
        form->PestanaEnvio().MuestraDestinosMultiples(true);
    }
    // The notices and references rows, as a new shipment or an edit prepares them.
    static void editaAvisosYReferencias()
    {
        for (MemTable* t : {&fcdmMantenimientos->tbEnvAvisos, &fcdmMantenimientos->tbEnvRef}) {
            t->setReadOnly(false);
            if (!t->isActive())
                AbreTablaVacia(*t);
            if (t->isEmpty())
                t->append();
            else
                t->edit();
        }
    }
    // The required amounts and flags of the shipment row that hold nothing become 0 and false.
    void completaRequeridos() const
    {
        MemTable& e = envios();
        for (const dataset::Field& campo : e.fields())
            if (campo.isRequired() && campo.type() != dataset::FieldType::String && e.value(campo.name()).isEmpty())
                e.setValue(campo.name(), campo.type() == dataset::FieldType::Boolean ? core::Variant(false) : core::Variant(0));
    }
    void pulsaBoton(const QString& nombre)
    {
        auto* editor = control<widgets::ButtonEdit>(nombre);
        editor->setFocus(Qt::TabFocusReason);
        editor->clickButton(0);
    }

    testsupport::SesionActivaGuard sesion;
    OnDemoServer s;
    QWidget principal;
    QAction acEnvios;
    core::Registration acceso;
    core::Registrations registros;
    core::Registrations listas;
    TfEnvios* form = nullptr;
    bool activo = false;
};

} // namespace shipmentstest
