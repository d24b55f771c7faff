// A delivery note deleted from its form on the demo server: the services form
// shows the service, the note form deletes the note's bridge line, and the
// service's save deletes the note.
#include "invoicing/notes/form/TfAlbaranes.h"

#include "data/ManejaTeclado.h"
#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/ComandosFormulario.h"
#include "invoicing/notes/bridge/PuenteAlbaran.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/routines/appAlbaranes.h"
#include "invoicing/services/ServicioMostrado.h"
#include "invoicing/services/TfServicios.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SincFactuEnDemo.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using facturacion::AlbaranMostrado;
using testsupport::Entrada;

// Line 001 of a demo service: "Borrar" in the note form (Yes), then the service's save. The
// customer, whose profile holds "BorraAlbaran", deletes the note on the server with nothing said
// but the question; the department's save is refused, its note stays, and the refusal is shown.
TEST(BorradoAlbaranServer, TheServicesSaveDeletesTheNoteItsFormDeleted)
{
    struct Caso {
        const char* nombre;
        Entrada entrada;
        const char* numero;
        bool borrada;
    };
    const Caso casos[] = {{"customer", Entrada::Cliente, "42", true}, {"department", Entrada::Departamento, "43", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString servicio = QString::fromLatin1(c.numero).rightJustified(7, u'0');
        testsupport::SincFactuEnDemo o(c.entrada);
        ASSERT_TRUE(o.conectado);
        facturacion::TraeAlbaran(servicio, u"001"_s);
        ASSERT_EQ(o.sincFactu->tbAlbaranes.recordCount(), 1);
        ManejaTeclado teclado;
        TfcdmSincFactu& s = *o.sincFactu;
        QPointer<TfServicios> servicios = TfFormBase::Nuevo<TfServicios>();
        servicios->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(servicios));
        servicios->Servicio().setPuedeEditar(true);
        servicios->meServicio->setFocus();
        QTest::keyClicks(servicios->meServicio, QString::fromLatin1(c.numero));
        QTest::keyClick(servicios->meServicio, Qt::Key_Return);
        ASSERT_EQ(s.tbServicios.value(u"V_COD"_s).toString(), servicio);
        ASSERT_TRUE(servicios->Comandos().pulsa(u"tbtnEditar"_s));
        MemTable& linea = s.tbServPuente;
        for (linea.first(); !linea.eof() && linea.value(u"V_SUBALBARAN"_s).toString() != u"001"; linea.next()) {
        }
        ASSERT_FALSE(linea.eof());
        const int lineas = linea.recordCount();

        // The note form shown on the line's note, not editing it.
        QPointer<TfAlbaranes> nota = TfFormBase::Nuevo<TfAlbaranes>();
        nota->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(nota));
        if (nota->Albaran().Editando())
            nota->Comandos().pulsa(u"tbtnCancelar"_s);
        facturacion::CargaAlbaranDesdeServPuente(linea, s.tbAlbaranes, s.tbAlbAvisos);
        nota->Albaran().setPuedeEditar(true);
        nota->Albaran().setPuedeBorrar(true);
        nota->Albaran().setModoDatos(AlbaranMostrado::TModoDatos::modEdicion);
        {
            MessageBoxRecorder cajas(QMessageBox::Ok);
            cajas.queue(QMessageBox::Yes);
            ASSERT_TRUE(nota->Comandos().pulsa(u"tbtnBorrar"_s));
            EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea eliminar el registro activo?"_s});
        }
        EXPECT_EQ(linea.recordCount(), lineas - 1);
        EXPECT_EQ(servicios->Servicio().ListaBorrServPuente().Count(), 1);
        delete nota;

        o.server->clearCallLog();
        QStringList mensajes;
        {
            MessageBoxRecorder cajas(QMessageBox::Ok);
            servicios->Comandos().pulsa(u"tbtnGrabar"_s);
            mensajes = cajas.texts();
        }
        EXPECT_TRUE(o.llamadas().contains(u"SincFactuService.GrabaServicio"_s)) << o.llamadas().join(u' ').toStdString();
        EXPECT_EQ(mensajes.isEmpty(), c.borrada) << mensajes.join(u'|').toStdString();
        facturacion::TraeAlbaran(servicio, u"001"_s);
        EXPECT_EQ(s.tbAlbaranes.recordCount(), c.borrada ? 0 : 1) << "the note on the server";
        delete servicios;
    }
}
