// The services window on the demo server: a save the server refuses is told once, in the words
// the server gives the user, whatever its detail says, and the note stays.
#include "invoicing/services/TfServicios.h"

#include "data/ManejaTeclado.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/ComandosFormulario.h"
#include "invoicing/notes/routines/appAlbaranes.h"
#include "invoicing/services/PaginaNacionales.h"
#include "invoicing/services/ServicioMostrado.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SincFactuEnDemo.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using testsupport::Entrada;

TEST(TfServiciosServer, ARefusedSaveIsToldOnceInTheServersWordsForTheUser)
{
    struct Caso {
        const char* nombre;
        Entrada entrada;
        const char* numero;
        bool borraNota; // the bridge line 001 deleted, else the reference changed
        const char* mensaje;
    };
    // The same refusal to delete is tried from a department and from a branch profile, each with
    // its own service; the middle case changes a field and so gets the message about changes.
    const Caso casos[] = {
        {"a department's note deleted without BorraAlbaran", Entrada::Departamento, "43", true, "No tiene permiso para borrar albaranes"},
        {"a branch profile without the services window's LE", Entrada::Sucursal, "42", false, "No tiene permiso para realizar estos cambios"},
        {"a branch profile's note deleted without BorraAlbaran", Entrada::Sucursal, "42", true, "No tiene permiso para borrar albaranes"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // "43" becomes "0000043", the form in which the table holds the number that is typed short
        // further down.
        const QString servicio = QString::fromLatin1(c.numero).rightJustified(7, u'0');
        // A new session for each case, as each one logs in with its own kind of profile.
        testsupport::SincFactuEnDemo o(c.entrada);
        ASSERT_TRUE(o.conectado);
        ManejaTeclado teclado;
        TfcdmSincFactu& s = *o.sincFactu;
        // A QPointer turns null if the form is destroyed on its own, and the delete at the end is
        // then harmless.
        QPointer<TfServicios> servicios = TfFormBase::Nuevo<TfServicios>();
        servicios->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(servicios));
        // The form's own rules would not offer the change: the server's refusal is what is tried.
        servicios->Servicio().setPuedeEditar(true);
        servicios->meServicio->setFocus();
        QTest::keyClicks(servicios->meServicio, QString::fromLatin1(c.numero));
        // Return loads the service, and the ASSERT on its number stops the case before it could
        // edit another one.
        QTest::keyClick(servicios->meServicio, Qt::Key_Return);
        ASSERT_EQ(s.tbServicios.value(u"V_COD"_s).toString(), servicio);
        ASSERT_TRUE(servicios->Comandos().pulsa(u"tbtnEditar"_s));
        if (c.borraNota) {
            MemTable& linea = s.tbServPuente;
            for (linea.first(); !linea.eof() && linea.value(u"V_SUBALBARAN"_s).toString() != u"001"; linea.next()) {
            }
            ASSERT_FALSE(linea.eof());
            // Answers Yes to the question before deleting. It lives in this block alone, so its
            // boxes are not counted with those of the save.
            MessageBoxRecorder cajas(QMessageBox::Yes);
            ASSERT_TRUE(servicios->Comandos().pulsa(QString::fromUtf16(facturacion::PaginaNacionales::BorrarServPuente)));
            // The deletion has to be noted for the server before saving; otherwise the save would
            // have nothing to be refused for.
            ASSERT_EQ(servicios->Servicio().ListaBorrServPuente().Count(), 1) << cajas.texts().join(u'|').toStdString();
        } else {
            s.tbServicios.setValue(u"V_REF"_s, u"Cambiada"_s);
        }

        // Cleared after the edit, so that a GrabaServicio in the log can come from the save alone.
        o.server->clearCallLog();
        MessageBoxRecorder cajas(QMessageBox::Ok);
        servicios->Comandos().pulsa(u"tbtnGrabar"_s);
        EXPECT_TRUE(o.llamadas().contains(u"SincFactuService.GrabaServicio"_s)) << o.llamadas().join(u' ').toStdString();
        // Exactly one box: a second one, with the server's detail for instance, would make the
        // case fail.
        ASSERT_EQ(cajas.boxes().size(), 1) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(cajas.boxes()[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(cajas.boxes()[0].title, u"Información"_s);
        // Asks for the note again after the refusal; one record means the save that was turned
        // down did not delete it.
        facturacion::TraeAlbaran(servicio, u"001"_s);
        EXPECT_EQ(s.tbAlbaranes.recordCount(), 1) << "the note on the server";
        delete servicios;
    }
}
