// The delivery-note form on the invoicing module's tables opened locally, its check given: a new
// note on the bridge line, F12 accepted or refused by the check, Esc cancelling while editing and
// closing otherwise, and the key help and title strips the user reads.
#include "invoicing/notes/form/TfAlbaranes.h"

#include "data/ManejaTeclado.h"
#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PistasPanel.h"
#include "invoicing/notes/bridge/PuenteAlbaran.h"
#include "invoicing/notes/form/PaginasDatosAlbaran.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/form/PaginaAlbaran.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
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

// The window's caption and the two title strips with their picture.
TEST(TfAlbaranesTest, TheCaptionAndTitleStripsAreTheSystems)
{
    AlbaranesSinServidor a;
    EXPECT_EQ(a.form->windowTitle(), u"Mantenimiento de albaranes"_s);
    for (const char16_t* titulo : {facturacion::PaginaAlbaran::TituloOrigen, facturacion::PaginaAlbaran::TituloDestino}) {
        auto* caja = a.form->findChild<widgets::PaintBox*>(QString::fromUtf16(titulo));
        ASSERT_NE(caja, nullptr);
        EXPECT_EQ(caja->property("imagen").toInt(), 8);
    }
}

// The key help the user reads on each box: the general text on the header, the two sides and the
// note's data; a box with its own key its text first; the flags "[Espacio] Marcar/Desmarcar"; the
// remarks their own text alone; the number boxes and the custom fields none.
TEST(TfAlbaranesTest, EachBoxHasTheSystemsKeyHelp)
{
    const QString g = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const QString marca = u"[Espacio] Marcar/Desmarcar, "_s + g;
    const QString dirHab = u"[F3] Cargar dirección habitual, [F4] Grabar dirección habitual, "_s + g;
    const std::pair<QString, QString> casos[]{
        {u"cdbdeFecha"_s, u"[F3] Buscar fecha, "_s + g},
        {u"bebdCodCli"_s, u"[F3] Buscar cliente, "_s + g},
        {u"bebdCodCliDep"_s, u"[F3] Buscar departamento, "_s + g},
        {u"bebdCodRep"_s, u"[F3] Buscar repartidor, "_s + g},
        {u"bebdCodRuta"_s, u"[F3] Buscar ruta, "_s + g},
        {u"bebdCodArti"_s, u"[F3] Buscar servicio, "_s + g},
        {u"bebdCodSalRuta"_s, u"[F3] Buscar salida ruta, "_s + g},
        {u"bebdNomOri"_s, dirHab},
        {u"bebdNomDes"_s, dirHab},
        {u"bebdPobOri"_s, u"[F3] Buscar población, "_s + g},
        {u"bebdPobDes"_s, u"[F3] Buscar población, "_s + g},
        {u"bebdDirOri"_s, u"[F3] Buscar dirección, "_s + g},
        {u"bebdDirDes"_s, u"[F3] Buscar dirección, "_s + g},
        {u"bebdCodAgeOri"_s, u"[F3] Buscar agencia, "_s + g},
        {u"bebdCodAgeDes"_s, u"[F3] Buscar agencia, "_s + g},
        {u"bebdCodPais"_s, u"[F3] Buscar país, "_s + g},
        {u"chbdbFactManRep"_s, marca},
        {u"chbdbAcuse"_s, marca},
        {u"chbdbRetorno"_s, marca},
        {u"chbdbSabado"_s, marca},
        {u"chbdbGestOri"_s, marca},
        {u"chbdbGestDes"_s, marca},
        {u"chbdbFactAnticipo"_s, marca},
        {u"chbdbManipulacion"_s, marca},
        {u"mdbObs"_s, u"[F7] Valorar, [F12] Aceptar, [Esc] Cancelar"_s},
        {u"icbdbTransito"_s, g},
        {u"cdbeRef"_s, g},
        {u"cdbeEmail"_s, g},
        {u"cdbeTlfMovil"_s, g},
        {u"cdbePersContacto"_s, g},
        {u"cdbeTlfOri"_s, g},
        {u"bebdCPOri"_s, g},
        {u"cdbeTipoViaDes"_s, g},
        {u"cdbeNumDes"_s, g},
        {u"cdbePisoDes"_s, g},
        {u"cdbeDoc"_s, g},
        {u"cedbPesoReal"_s, g},
        {u"cedbReembolso"_s, g},
        {u"chbHorario"_s, g},
        {u"icbdbFranjaHoraria"_s, g},
        {u"meAlbaran"_s, QString()},
        {u"meSubAlbaran"_s, QString()},
        {u"cdbeCampo1"_s, QString()},
        {u"chbdbCampo5"_s, QString()},
    };
    AlbaranesSinServidor a;
    for (const auto& [nombre, ayuda] : casos) {
        QWidget* w = a.form->findChild<QWidget*>(nombre);
        ASSERT_NE(w, nullptr) << nombre.toStdString();
        EXPECT_EQ(a.form->AyudaTeclado(w), ayuda) << nombre.toStdString();
    }
}

// The transit list of a national or international note offers its three kinds and shows the
// note's; a local one offers "Local" alone. "Buscar albarán" says what it does; the buttons without
// an action yet are shown disabled, saying so.
TEST(TfAlbaranesTest, TheTransitListAndTheButtonsSayWhatTheyDo)
{
    AlbaranesSinServidor a;
    widgets::ImageComboBox& transito = *a.form->PaginaGeneral().icbdbTransito;
    const auto descripciones = [&transito] {
        QStringList d;
        for (const widgets::ImageComboBox::Item& i : transito.items())
            d << i.value.toString() + u' ' + i.description;
        return d;
    };
    EXPECT_EQ(descripciones(), (QStringList{u"P Envío"_s, u"R Recogida"_s, u"I Interciudad"_s}));
    EXPECT_EQ(transito.currentText(), u"Envío"_s);
    a.sincFactu.tbAlbaranes.setValue(u"V_TRANSITO"_s, u"R"_s);
    EXPECT_EQ(transito.currentText(), u"Recogida"_s);
    a.form->Comandos().pulsa(u"tbtnCancelar"_s);
    // Shown again on no note (the edit it presses finds none), on a local line.
    a.sincFactu.tbServPuente.setValue(u"V_SUBALBARAN"_s, u"000"_s);
    a.form->setModoDatos(AlbaranMostrado::TModoDatos::modEdicion);
    a.form->show();
    a.form->Albaran().setPuedeEditar(true);
    a.form->Albaran().setModoDatos(AlbaranMostrado::TModoDatos::modEdicion);
    ASSERT_TRUE(a.form->Comandos().pulsa(u"tbtnNuevoUrbano"_s));
    EXPECT_EQ(descripciones(), (QStringList{u"U Local"_s}));
    EXPECT_EQ(transito.currentText(), u"Local"_s);

    auto* buscar = a.form->findChild<QPushButton*>(u"bBuscarAlbaran"_s);
    ASSERT_NE(buscar, nullptr);
    EXPECT_EQ(buscar->text(), u"Buscar albarán"_s);
    EXPECT_EQ(buscar->toolTip(), u"Buscar albarán"_s);
    auto* refresca = a.form->findChild<QPushButton*>(u"bRefrescaTodo"_s);
    ASSERT_NE(refresca, nullptr);
    EXPECT_FALSE(refresca->isEnabled());
    EXPECT_EQ(refresca->toolTip(), u"Refrescar todo (todavía no refresca nada)"_s);
    // A local note keeps no notices: its notices buttons are disabled.
    for (const auto& [nombre, hint] : {std::pair{u"tbtnAvisosRem"_s, u"Avisos al remitente"_s},
                                       std::pair{u"tbtnAvisosDes"_s, u"Avisos al destinatario"_s}}) {
        QAction* boton = a.form->PaginaGeneral().Boton(nombre);
        ASSERT_NE(boton, nullptr);
        EXPECT_FALSE(boton->isEnabled()) << nombre.toStdString();
        EXPECT_EQ(boton->toolTip(), hint);
    }
}

// The session's captions of the custom fields, the reference and the remarks.
TEST(TfAlbaranesTest, TheCustomFieldsTakeTheSessionsCaptions)
{
    const TTitulosEnvio antes = SesionActiva.TitulosEnvio;
    SesionActiva.TitulosEnvio.Campo1 = u"Pedido"_s;
    SesionActiva.TitulosEnvio.Campo4 = u"Notas internas"_s;
    SesionActiva.TitulosEnvio.Campo5 = u"Urgente"_s;
    SesionActiva.TitulosEnvio.RefEtiqueta = u"Su ref."_s;
    SesionActiva.TitulosEnvio.ObsEtiqueta = u"Observ."_s;
    const auto restaura = qScopeGuard([&antes] { SesionActiva.TitulosEnvio = antes; });
    AlbaranesSinServidor a;
    const std::pair<QString, QString> casos[]{{u"lbCampo1"_s, u"Pedido"_s}, {u"lbCampo4"_s, u"Notas internas"_s},
                                              {u"chbdbCampo5"_s, u"Urgente"_s}, {u"lbRef"_s, u"Su ref."_s},
                                              {u"lbObs"_s, u"Observ."_s}};
    for (const auto& [nombre, caption] : casos) {
        QWidget* w = a.form->findChild<QWidget*>(nombre);
        ASSERT_NE(w, nullptr) << nombre.toStdString();
        EXPECT_EQ(w->property("text").toString(), caption);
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
        transito.setValue(QString::fromLatin1(c.transito));
        Q_EMIT transito.changed();
        EXPECT_EQ(nota.value(u"V_NOM_DES"_s).toString(), c.intercambia ? u"Remitente"_s : QString());
        EXPECT_EQ(nota.value(u"V_DIR_ORI"_s).toString(), c.intercambia ? u"Calle del destinatario"_s : QString());
        EXPECT_EQ(nota.value(u"V_NOM_ORI"_s).toString(), c.intercambia ? QString() : u"Remitente"_s);
    }
}

// On the shown form, in Spanish: weights and sizes with two decimals and no unit, amounts in the
// session's currency, each with the decimal comma, whatever the form's number conventions give.
TEST(TfAlbaranesTest, WeightsAndAmountsShowTheDecimalComma)
{
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const auto restaura = qScopeGuard([&antes] { QLocale::setDefault(antes); });
    AlbaranesSinServidor a;
    MemTable& nota = a.sincFactu.tbAlbaranes;
    const std::tuple<QString, QString, double, QString> casos[]{
        {u"cedbPesoReal"_s, u"F_PESO_REAL"_s, 12.5, u"12,50"_s},   {u"cedbPesoVol"_s, u"F_PESO_VOL"_s, 0.25, u"0,25"_s},
        {u"cedbPesoFact"_s, u"F_PESO_FACT"_s, 3, u"3,00"_s},       {u"cedbAlto"_s, u"F_ALTO"_s, 10.5, u"10,50"_s},
        {u"cedbAncho"_s, u"F_ANCHO"_s, 1.25, u"1,25"_s},           {u"cedbLargo"_s, u"F_LARGO"_s, 2, u"2,00"_s},
        {u"cedbReembolso"_s, u"F_REEMBOLSO"_s, 8.45, u"8,45 €"_s}, {u"cedbValor"_s, u"F_VALOR"_s, 100, u"100,00 €"_s},
        {u"cedbCobCli"_s, u"F_COB_CLI"_s, 0.5, u"0,50 €"_s},       {u"cedbAnticipo"_s, u"F_ANTICIPO"_s, 7.1, u"7,10 €"_s},
        {u"cedbBaseImp"_s, u"F_BASE_IMP"_s, 20, u"20,00 €"_s},     {u"cedbTotal"_s, u"F_TOTAL"_s, 24.2, u"24,20 €"_s}};
    for (const auto& [nombre, campo, valor, texto] : casos) {
        nota.setValue(campo, valor);
        auto* e = a.form->findChild<QLineEdit*>(nombre);
        ASSERT_NE(e, nullptr) << nombre.toStdString();
        EXPECT_EQ(e->text(), texto) << nombre.toStdString();
    }
}

// A new note is typed from its date to its remarks by Enter alone: the header, the sender, the
// recipient and the note's data in that order, past the boxes its article leaves disabled.
TEST(TfAlbaranesTest, EnterWalksTheWholeNoteInTypingOrder)
{
    const QStringList orden{
        u"cdbdeFecha"_s,      u"bebdCodCli"_s,     u"bebdCodCliDep"_s,        u"icbdbTransito"_s,   u"bebdCodArti"_s,    u"bebdCodRuta"_s,
        u"bebdCodRep"_s,      u"cdbeRef"_s,        u"cdbeEmail"_s,            u"cdbeTlfMovil"_s,    u"cdbePersContacto"_s,
        u"bebdNomOri"_s,      u"cdbeTlfOri"_s,     u"bebdCPOri"_s,            u"bebdPobOri"_s,      u"cdbeTipoViaOri"_s, u"bebdDirOri"_s,
        u"cdbeNumOri"_s,      u"cdbePisoOri"_s,    u"bebdCodAgeOri"_s,        u"bebdNomDes"_s,      u"cdbeTlfDes"_s,     u"bebdCPDes"_s,
        u"bebdPobDes"_s,      u"cdbeTipoViaDes"_s, u"bebdDirDes"_s,           u"cdbeNumDes"_s,      u"cdbePisoDes"_s,    u"bebdCodAgeDes"_s,
        u"cdbeDoc"_s,         u"cdbePaq"_s,        u"cdbeBul"_s,              u"cedbPesoReal"_s,    u"cedbPesoVol"_s,    u"cedbPesoFact"_s,
        u"cedbAlto"_s,        u"cedbAncho"_s,      u"cedbLargo"_s,            u"cedbCobCli"_s,      u"cedbReembolso"_s,  u"cedbValor"_s,
        u"cedbAnticipo"_s,    u"icbdbPortes"_s,    u"icbdbCargosAduaneros"_s, u"chbdbFactManRep"_s, u"chbdbAcuse"_s,     u"chbdbRetorno"_s,
        u"chbdbSabado"_s,     u"chbdbGestOri"_s,   u"chbdbGestDes"_s,         u"chbdbFactAnticipo"_s, u"chbdbManipulacion"_s, u"mdbObs"_s};
    AlbaranesSinServidor a;
    QStringList recorrido;
    for (qsizetype i = 0; i < orden.size(); ++i) {
        QWidget* f = QApplication::focusWidget();
        // The date's editor is the line inside its box.
        while (f && f->objectName().isEmpty())
            f = f->parentWidget();
        recorrido << (f ? f->objectName() : QString());
        a.tecla(Qt::Key_Return);
    }
    EXPECT_EQ(recorrido, orden);
}

// A stored bridge line opened for editing shows its note whole: its transit among the three kinds
// (not an empty list), and its boxes editing.
TEST(TfAlbaranesTest, AnEditedLineShowsItsTransit)
{
    for (const auto& [transito, texto] : {std::pair{u"P"_s, u"Envío"_s}, std::pair{u"R"_s, u"Recogida"_s}, std::pair{u"I"_s, u"Interciudad"_s}}) {
        SCOPED_TRACE(transito.toStdString());
        AlbaranesSinServidor a;
        a.form->Albaran().setPuedeEditar(false);
        a.form->Comandos().pulsa(u"tbtnCancelar"_s);
        MemTable& linea = a.sincFactu.tbServPuente;
        linea.setValue(u"B_NUEVO"_s, false);
        linea.setValue(u"V_TRANSITO"_s, transito);
        linea.setValue(u"V_NOM_DES"_s, u"Talleres Norte"_s);
        linea.post();
        facturacion::CopiaServPuenteAAlbaran(linea, a.sincFactu.tbAlbaranes, a.sincFactu.tbAlbAvisos);
        a.form->setModoDatos(AlbaranMostrado::TModoDatos::modEdicion);
        a.form->show();
        a.form->Albaran().setPuedeEditar(true);
        a.form->Albaran().setModoDatos(AlbaranMostrado::TModoDatos::modEdicion);
        // As a form opened on the line has it: no list until one is shown.
        a.form->PaginaGeneral().icbdbTransito->setItems({});
        ASSERT_TRUE(a.form->Comandos().pulsa(u"tbtnEditar"_s));
        ASSERT_TRUE(a.form->Albaran().Editando());
        EXPECT_EQ(a.form->PaginaGeneral().icbdbTransito->currentText(), texto);
        EXPECT_EQ(a.form->findChild<QLineEdit*>(u"bebdNomDes"_s)->text(), u"Talleres Norte"_s);
        EXPECT_EQ(a.form->meAlbaran->text(), u"0000042"_s);
    }
}

// A side's branch typed gives its name and its hint (phone and fax) on its label and boxes; an
// unknown branch neither.
TEST(TfAlbaranesTest, ABranchTypedShowsItsNameAndHint)
{
    AlbaranesSinServidor a;
    DataModules::openLocal(a.dm.consultas.tbConsAgencias,
                           {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Agencia de demostración"_s}, {u"V_TLF"_s, u"910000100"_s},
                             {u"V_FAX"_s, u"910000101"_s}},
                            {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Agencia Norte"_s}, {u"V_TLF"_s, u"910000200"_s}}});
    const struct {
        CampoCodigo* campo;
        QString codigo, nombre, pista;
    } casos[]{
        {a.form->PaginaGeneral().AgenciaOrigen, u"000001"_s, u"Agencia de demostración"_s, u"Tlf. 910000100\rFax 910000101"_s},
        {a.form->PaginaGeneral().AgenciaDestino, u"000002"_s, u"Agencia Norte"_s, u"Tlf. 910000200\rFax "_s},
        {a.form->PaginaGeneral().AgenciaDestino, u"000099"_s, QString(), QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        widgets::ButtonEdit* e = c.campo->codigo();
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, c.codigo);
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(c.campo->descripcion()->text(), c.nombre);
        for (QWidget* w : c.campo->controles())
            EXPECT_EQ(w->toolTip(), PistasPanel::TextoMostrado(c.pista)) << w->objectName().toStdString();
    }
    EXPECT_EQ(a.form->Albaran().AyudaAgenciaOrigen, u"Tlf. 910000100\rFax 910000101"_s);
}

// The last box of "Datos del albarán", the country an international article enables: Enter and
// Down go back to the note's first box, past the page control's tab bar and the toolbar; Up comes
// back to the country.
TEST(TfAlbaranesTest, EnterAndDownFromTheCountryPassTheTabBar)
{
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Down}) {
        SCOPED_TRACE(int(tecla));
        AlbaranesSinServidor a;
        QWidget* pais = a.form->PaginaDatos().Pais->codigo();
        pais->setEnabled(true);
        pais->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), pais);
        a.tecla(tecla);
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(qobject_cast<QTabBar*>(f), nullptr) << "the tab bar of " << f->parentWidget()->objectName().toStdString();
        EXPECT_NE(f, pais);
        // The other pages wait behind their tabs: the walk starts again at the date, inside its box.
        while (f && f->objectName().isEmpty())
            f = f->parentWidget();
        EXPECT_EQ(f ? f->objectName() : QString(), u"cdbdeFecha"_s);
        a.tecla(Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), pais);
    }
}
