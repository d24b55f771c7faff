// The delivery-note form on the invoicing module's tables opened locally, its check given: a new
// note on the bridge line, F12 accepted or refused by the check, Esc cancelling while editing and
// closing otherwise, and the key help and title strips the user reads.
#include "invoicing/notes/form/TfAlbaranes.h"

#include "data/ManejaTeclado.h"
#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/ComandosFormulario.h"
#include "invoicing/notes/bridge/PuenteAlbaran.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/form/PaginaAlbaran.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using facturacion::AlbaranMostrado;

namespace {

// The form shown on a new bridge line 0000042/001 of customer 00001, able to edit.
struct AlbaranesSinServidor {
    AlbaranesSinServidor()
    {
        fcdmSincFactu = &sincFactu;
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodCliente = u"00001"_s;
        SesionActiva.TipoLogin = LoginKind::Customer;
        for (MemTable* t : sincFactu.tables())
            t->setFetchEnabled(false);
        MemTable& linea = sincFactu.tbServPuente;
        AbreTablaVacia(linea);
        linea.append();
        linea.setValue(u"V_ALBARAN"_s, u"0000042"_s);
        linea.setValue(u"V_SUBALBARAN"_s, u"001"_s);
        linea.setValue(u"V_COD_CLI"_s, u"00001"_s);
        form = TfFormBase::Nuevo<TfAlbaranes>();
        form->setComprueba([this](const MemTable&) {
            ++comprobaciones;
            return codigo;
        });
        form->setModoDatos(AlbaranMostrado::TModoDatos::modEdicion);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        // The right "LE", and the toolbar's rules again through the model's mode.
        form->Albaran().setPuedeEditar(true);
        form->Albaran().setModoDatos(AlbaranMostrado::TModoDatos::modInsercion);
        form->Comandos().pulsa(u"tbtnNuevo"_s);
    }
    ~AlbaranesSinServidor()
    {
        delete form;
        fcdmSincFactu = nullptr;
    }
    void tecla(Qt::Key k) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, k); }

    DataModules dm;
    ManejaTeclado teclado;
    TfcdmSincFactu sincFactu{dm.client};
    QPointer<TfAlbaranes> form;
    int codigo = 0;
    int comprobaciones = 0;
};

} // namespace

// F12 runs the check: code 0 copies the note into the line and closes with OK; another code shows
// its text, keeps the note in editing and leaves the line as it was.
TEST(TfAlbaranesTest, F12SavesThroughTheCheck)
{
    for (const int codigo : {0, 7}) {
        SCOPED_TRACE(codigo);
        MessageBoxRecorder mensajes;
        AlbaranesSinServidor a;
        a.codigo = codigo;
        ASSERT_TRUE(a.form->Albaran().Editando());
        EXPECT_EQ(a.form->meAlbaran->text(), u"0000042"_s);
        EXPECT_EQ(a.sincFactu.tbAlbaranes.value(u"V_TRANSITO"_s).toString(), u"P"_s);
        a.tecla(Qt::Key_F12);
        EXPECT_EQ(a.comprobaciones, 1);
        if (codigo == 0) {
            EXPECT_EQ(a.form->result(), QDialog::Accepted);
            EXPECT_FALSE(a.form->isVisible());
            EXPECT_EQ(a.sincFactu.tbServPuente.value(u"V_TRANSITO"_s).toString(), u"P"_s);
            EXPECT_TRUE(mensajes.texts().isEmpty());
        } else {
            EXPECT_TRUE(a.form->isVisible());
            EXPECT_TRUE(a.form->Albaran().Editando());
            EXPECT_TRUE(a.sincFactu.tbServPuente.value(u"V_TRANSITO"_s).isNull());
            EXPECT_EQ(mensajes.texts().size(), 1);
        }
    }
}

// Esc while editing cancels the new note and closes; Esc while showing closes.
TEST(TfAlbaranesTest, EscCancelsWhileEditingAndClosesOtherwise)
{
    {
        AlbaranesSinServidor a;
        a.tecla(Qt::Key_Escape);
        EXPECT_FALSE(a.form->isVisible());
        EXPECT_EQ(a.form->result(), QDialog::Rejected);
        EXPECT_FALSE(TablaConFila(a.sincFactu.tbAlbaranes));
    }
    {
        AlbaranesSinServidor a;
        a.form->Albaran().setPuedeEditar(false);
        a.form->Comandos().pulsa(u"tbtnCancelar"_s);
        EXPECT_FALSE(a.form->isVisible());
        a.form->show();
        ASSERT_FALSE(a.form->Albaran().Editando());
        a.tecla(Qt::Key_Escape);
        EXPECT_FALSE(a.form->isVisible());
    }
}

// The window's caption, its key help and the two title strips with their picture.
TEST(TfAlbaranesTest, TheCaptionKeyHelpAndTitleStripsAreTheSystems)
{
    AlbaranesSinServidor a;
    EXPECT_EQ(a.form->windowTitle(), u"Mantenimiento de albaranes"_s);
    EXPECT_EQ(a.form->AyudaTeclado(a.form->meAlbaran), u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    EXPECT_EQ(a.form->AyudaTeclado(a.form->meSubAlbaran), a.form->AyudaTeclado(a.form->meAlbaran));
    for (const char16_t* titulo : {facturacion::PaginaAlbaran::TituloOrigen, facturacion::PaginaAlbaran::TituloDestino}) {
        auto* caja = a.form->findChild<widgets::PaintBox*>(QString::fromUtf16(titulo));
        ASSERT_NE(caja, nullptr);
        EXPECT_EQ(caja->property("imagen").toInt(), 8);
    }
}

// "Borrar" on a stored note, asked first: Yes deletes the bridge line it came from (the service's
// save deletes the note) and closes the note, the window saying nothing more; No keeps both; an
// invoiced note is refused with its text and keeps its line.
TEST(TfAlbaranesTest, DeleteTakesTheBridgeLineOnlyAfterYesAndNotForAnInvoicedNote)
{
    struct Caso {
        const char* nombre;
        QMessageBox::StandardButton respuesta;
        int numFact;
        QStringList mensajes; // after the question
        bool borrada;
    };
    const Caso casos[] = {
        {"Yes", QMessageBox::Yes, 0, {}, true},
        {"No", QMessageBox::No, 0, {}, false},
        {"invoiced", QMessageBox::Yes, 15, {u"No se puede borrar este albarán porque está facturado"_s}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AlbaranesSinServidor a;
        // Shown, not edited: the new note dropped, the line stored and its note loaded.
        a.form->Albaran().setPuedeEditar(false);
        a.form->Comandos().pulsa(u"tbtnCancelar"_s);
        a.form->show();
        MemTable& linea = a.sincFactu.tbServPuente;
        linea.setValue(u"B_NUEVO"_s, false);
        linea.post();
        facturacion::CopiaServPuenteAAlbaran(linea, a.sincFactu.tbAlbaranes, a.sincFactu.tbAlbAvisos);
        a.sincFactu.tbAlbaranes.edit();
        a.sincFactu.tbAlbaranes.setValue(u"I_NUM_FACT"_s, c.numFact);
        a.sincFactu.tbAlbaranes.post();
        a.form->Albaran().setPuedeEditar(true);
        a.form->Albaran().setPuedeBorrar(true);
        a.form->Albaran().setModoDatos(AlbaranMostrado::TModoDatos::modEdicion);
        ASSERT_FALSE(a.form->Albaran().Editando());

        MessageBoxRecorder cajas(QMessageBox::Ok);
        cajas.queue(c.respuesta);
        ASSERT_TRUE(a.form->Comandos().pulsa(u"tbtnBorrar"_s));
        ASSERT_FALSE(cajas.boxes().isEmpty());
        EXPECT_EQ(cajas.boxes()[0].title, u"Confirmación"_s);
        EXPECT_EQ(cajas.boxes()[0].text, u"¿Desea eliminar el registro activo?"_s);
        EXPECT_EQ(cajas.texts().mid(1), c.mensajes) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(linea.recordCount(), c.borrada ? 0 : 1);
        EXPECT_EQ(TablaConFila(a.sincFactu.tbAlbaranes), !c.borrada);
        EXPECT_TRUE(a.form->isVisible());
        EXPECT_FALSE(a.form->Albaran().Editando());
    }
}

// A transit change from "P" to "R" while entering swaps the sender's and the recipient's data;
// from "P" to "I" keeps them.
TEST(TfAlbaranesTest, PToRSwapsTheSidesAndPToIKeepsThem)
{
    struct Caso {
        const char* transito;
        bool intercambia;
    };
    for (const Caso& c : {Caso{"R", true}, Caso{"I", false}}) {
        SCOPED_TRACE(c.transito);
        AlbaranesSinServidor a;
        MemTable& nota = a.sincFactu.tbAlbaranes;
        ASSERT_EQ(nota.value(u"V_TRANSITO"_s).toString(), u"P"_s);
        nota.setValue(u"V_NOM_ORI"_s, u"Remitente"_s);
        nota.setValue(u"V_DIR_DES"_s, u"Calle del destinatario"_s);
        widgets::ImageComboBox& transito = *a.form->PaginaGeneral().icbdbTransito;
        transito.setItems({{u"P"_s, u"Envío"_s}, {u"R"_s, QString()}, {u"I"_s, QString()}});
        transito.setValue(QString::fromLatin1(c.transito));
        Q_EMIT transito.changed();
        EXPECT_EQ(nota.value(u"V_NOM_DES"_s).toString(), c.intercambia ? u"Remitente"_s : QString());
        EXPECT_EQ(nota.value(u"V_DIR_ORI"_s).toString(), c.intercambia ? u"Calle del destinatario"_s : QString());
        EXPECT_EQ(nota.value(u"V_NOM_ORI"_s).toString(), c.intercambia ? QString() : u"Remitente"_s);
    }
}
