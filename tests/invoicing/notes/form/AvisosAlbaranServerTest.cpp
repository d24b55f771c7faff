// A delivery note's notices on the demo server: set in the two notices dialogs of the note being
// edited, they travel in its bridge line with the service's save, are stored as the note's notices
// row and come back with the service.
#include "invoicing/notes/form/AvisosAlbaran.h"

#include "data/ManejaTeclado.h"
#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/ComandosFormulario.h"
#include "invoicing/notes/bridge/PuenteAlbaran.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/form/TfAlbaranes.h"
#include "invoicing/notes/form/TfAlbaranesAvisosDes.h"
#include "invoicing/notes/form/TfAlbaranesAvisosRem.h"
#include "invoicing/notes/routines/appAlbaranes.h"
#include "invoicing/routines/appServicios.h"
#include "invoicing/services/ServicioMostrado.h"
#include "invoicing/services/TfServicios.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SessionValues.h"
#include "tests/support/SincFactuEnDemo.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using facturacion::AlbaranMostrado;
using testsupport::Entrada;

namespace {

// In the window shown: the boxes toggled by Space, the lists typed over, then Esc at once.
void avisosAlbaranServidorRellena(DialogoAvisos& w, const QStringList& casillas, const QString& moviles, const QString& emails)
{
    for (const QString& nombre : casillas) {
        widgets::CheckBox* c = w.casilla(nombre);
        ASSERT_NE(c, nullptr) << nombre.toStdString();
        const bool antes = c->isChecked();
        QTest::keyClick(c, Qt::Key_Space);
        ASSERT_NE(c->isChecked(), antes) << nombre.toStdString();
    }
    for (const auto& [lista, texto] : {std::pair{w.cdbeMoviles, moviles}, std::pair{w.cdbeDirEmails, emails}}) {
        if (texto.isEmpty())
            continue;
        ASSERT_TRUE(lista->isEnabled());
        // The platform may hand the activation back to the form behind: typing needs the window's.
        QApplication::setActiveWindow(&w);
        lista->setFocus();
        ASSERT_TRUE(lista->hasFocus());
        lista->selectAll();
        QTest::keyClicks(lista, texto);
    }
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

} // namespace

// Line 001 of the department's demo service 0000043, whose note has notices to both sides: the note
// edited, both dialogs changed by keys (stored boxes unticked, others ticked, lists typed over),
// F12, then the service's save. The server then holds the notices on the note's row, and the service read
// again brings them in its bridge line, where the note's sender dialog shows them read-only.
TEST(AvisosAlbaranServer, TheNoticesTravelInTheBridgeLineAndComeBackWithTheService)
{
    const testsupport::SessionValues sesion;
    testsupport::SincFactuEnDemo o(Entrada::Departamento);
    ASSERT_TRUE(o.conectado);
    ManejaTeclado teclado;
    TfcdmSincFactu& s = *o.sincFactu;
    QPointer<TfServicios> servicios = TfFormBase::Nuevo<TfServicios>();
    servicios->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(servicios));
    servicios->Servicio().setPuedeEditar(true);
    const auto muestraServicio = [&] {
        servicios->meServicio->setFocus();
        servicios->meServicio->clear();
        QTest::keyClicks(servicios->meServicio, u"43"_s);
        QTest::keyClick(servicios->meServicio, Qt::Key_Return);
        ASSERT_EQ(s.tbServicios.value(u"V_COD"_s).toString(), u"0000043"_s);
    };
    const auto lineaPuente = [&s]() -> MemTable& {
        MemTable& linea = s.tbServPuente;
        for (linea.first(); !linea.eof() && linea.value(u"V_SUBALBARAN"_s).toString() != u"001"; linea.next()) {
        }
        EXPECT_FALSE(linea.eof());
        return linea;
    };
    muestraServicio();
    ASSERT_TRUE(servicios->Comandos().pulsa(u"tbtnEditar"_s));
    MemTable& linea = lineaPuente();
    ASSERT_FALSE(linea.eof());
    // As the national lines' "Editar" hands the line to the note.
    linea.edit();
    linea.setValue(u"B_MODIFICADO"_s, true);

    QPointer<TfAlbaranes> nota = TfFormBase::Nuevo<TfAlbaranes>();
    nota->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(nota));
    if (nota->Albaran().Editando())
        nota->Comandos().pulsa(u"tbtnCancelar"_s);
    nota->show();
    facturacion::CargaAlbaranDesdeServPuente(linea, s.tbAlbaranes, s.tbAlbAvisos);
    nota->MuestraNumeroAlbaran(u"0000043"_s, u"001"_s);
    nota->Albaran().setPuedeEditar(true);
    nota->Albaran().setModoDatos(AlbaranMostrado::TModoDatos::modEdicion);
    ASSERT_TRUE(nota->Comandos().pulsa(u"tbtnEditar"_s));
    ASSERT_TRUE(nota->Albaran().Editando());
    {
        MessageBoxRecorder cajas(QMessageBox::Ok);
        alMostrarse<TfAlbaranesAvisosRem>([](TfAlbaranesAvisosRem& w) {
            avisosAlbaranServidorRellena(w, {u"chbdbAltaSms"_s, u"chbdbInciSms"_s, u"chbdbRepartoEmail"_s}, u"600000001;600000002"_s,
                                         u"rem@velda.es"_s);
        });
        ASSERT_TRUE(nota->Comandos().pulsa(u"tbtnAvisosRem"_s));
        alMostrarse<TfAlbaranesAvisosDes>([](TfAlbaranesAvisosDes& w) {
            avisosAlbaranServidorRellena(w, {u"chbdbRepartoSms"_s, u"chbdbInciSms"_s}, u"600000003"_s, QString());
        });
        ASSERT_TRUE(nota->Comandos().pulsa(u"tbtnAvisosDes"_s));
        QTest::keyClick(nota, Qt::Key_F12);
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(nota->result(), QDialog::Accepted);
    delete nota;
    EXPECT_EQ(linea.value(u"V_REM_MOVILES"_s).toString(), u"600000001;600000002"_s) << "copied into the bridge line";

    {
        MessageBoxRecorder cajas(QMessageBox::Ok);
        o.server->clearCallLog();
        ASSERT_TRUE(servicios->Comandos().pulsa(u"tbtnGrabar"_s));
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
        EXPECT_TRUE(o.llamadas().contains(u"SincFactuService.GrabaServicio"_s)) << o.llamadas().join(u' ').toStdString();
    }

    // What the server stored, then what the service read again brings.
    const QStringList marcadas{u"B_REM_ENTREGA_EMAIL"_s, u"B_REM_INCI_SMS"_s, u"B_REM_REP_EMAIL"_s, u"B_DES_ALTA_EMAIL"_s, u"B_DES_INCI_SMS"_s};
    const std::pair<QString, QString> listas[]{{u"V_REM_MOVILES"_s, u"600000001;600000002"_s},
                                               {u"V_REM_DIR_EMAILS"_s, u"rem@velda.es"_s},
                                               {u"V_DES_MOVILES"_s, u"600000003"_s},
                                               {u"V_DES_DIR_EMAILS"_s, u"taller@hermanosgil.es"_s}};
    const auto compara = [&](const MemTable& t) {
        for (const dataset::Field& f : t.fields())
            if (f.name().startsWith(u"B_REM_") || f.name().startsWith(u"B_DES_")) {
                EXPECT_EQ(t.value(f.name()).toBool(), marcadas.contains(f.name())) << f.name().toStdString();
            }
        for (const auto& [campo, valor] : listas)
            EXPECT_EQ(t.value(campo).toString().toStdString(), valor.toStdString()) << campo.toStdString();
    };
    facturacion::TraeAlbaran(u"0000043"_s, u"001"_s);
    ASSERT_EQ(s.tbAlbAvisos.recordCount(), 1);
    {
        SCOPED_TRACE("the note's notices row on the server");
        compara(s.tbAlbAvisos);
    }
    muestraServicio();
    MemTable& leida = lineaPuente();
    ASSERT_FALSE(leida.eof());
    {
        SCOPED_TRACE("the bridge line read again");
        compara(leida);
    }

    // Reopened, the note shows them.
    nota = TfFormBase::Nuevo<TfAlbaranes>();
    nota->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(nota));
    if (nota->Albaran().Editando())
        nota->Comandos().pulsa(u"tbtnCancelar"_s);
    nota->show();
    facturacion::CargaAlbaranDesdeServPuente(leida, s.tbAlbaranes, s.tbAlbAvisos);
    nota->MuestraNumeroAlbaran(u"0000043"_s, u"001"_s);
    nota->MuestraAlbaranCargado();
    QStringList vista;
    alMostrarse<TfAlbaranesAvisosRem>([&vista](TfAlbaranesAvisosRem& w) {
        vista << (w.pnDatos->isEnabled() ? u"editable"_s : u"read-only"_s);
        for (widgets::CheckBox* c : w.pnDatos->findChildren<widgets::CheckBox*>())
            if (c->isChecked())
                vista << c->objectName();
        vista << w.cdbeMoviles->text() << w.cdbeDirEmails->text();
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    ASSERT_TRUE(nota->Comandos().pulsa(u"tbtnAvisosRem"_s));
    EXPECT_EQ(vista, (QStringList{u"read-only"_s, u"chbdbEntregaEmail"_s, u"chbdbInciSms"_s, u"chbdbRepartoEmail"_s, u"600000001;600000002"_s,
                                  u"rem@velda.es"_s}));
    delete nota;
    delete servicios;
}
