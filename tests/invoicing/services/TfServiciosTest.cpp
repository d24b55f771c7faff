// The services form on the invoicing module's tables opened locally and a server of its own: Enter
// on the empty number box starts a new service from the counter (one past seven digits is refused
// and nothing is entered), F12 saves it and writes back the server's answer, and a refused save
// keeps the service in edit.
#include "invoicing/services/TfServicios.h"

#include "data/ManejaTeclado.h"
#include "framework/forms/ComandosFormulario.h"
#include "data/TfcdmSincFactu.h"
#include "invoicing/services/CabeceraServicio.h"
#include "invoicing/services/ServicioMostrado.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/ServerExceptionRegistry.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using facturacion::SalidaGrabaServicio;

namespace {

// Fixture that stands in for the server with two callbacks. The tests steer the answers through
// contador, rechazo and respuesta and read back what was sent from envios and modos. The members
// are initialised before the constructor body runs, so the callbacks can use them as soon as the
// form exists.
struct ServiciosSinServidor {
    ServiciosSinServidor()
    {
        // The global points at a member of this fixture, so it is set before the form is created
        // and cleared again in the destructor. The session's branch and customer are also in place
        // first; the new service later shows customer 00001.
        fcdmSincFactu = &sincFactu;
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodCliente = u"00001"_s;
        SesionActiva.TipoLogin = LoginKind::Customer;
        // Fetching is switched off in the module's tables before the form is created, so that
        // opening one does not go to a server.
        for (MemTable* t : sincFactu.tables())
            t->setFetchEnabled(false);
        form = TfFormBase::Nuevo<TfServicios>();
        // The first callback gives the next service number or throws the server's refusal, the
        // second takes the save. Both capture this and read the members when called, so a test can
        // change contador, rechazo or respuesta after the form is built.
        form->setServidor({[this] {
                               if (!rechazo.isEmpty())
                                   throw remoting::UnregisteredServerException(u"ServerError"_s, rechazo);
                               return contador;
                           },
                           [this](const facturacion::ServicioMostrado& s) {
                               ++envios;
                               // The mode is noted at the moment of sending, because the form may
                               // have left insertion by the time the test looks.
                               modos << s.ModoDatos();
                               return respuesta;
                           }});
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        form->Servicio().setPuedeEditar(true);
        // The branch's defaults, as the show step fetched them.
        DataModules::openLocal(sincFactu.tbConsVarGen,
                               {{{u"V_NOM"_s, u"PrioridadDef"_s}, {u"V_VALOR"_s, u"N"_s}}, {{u"V_NOM"_s, u"VehiculoDef"_s}, {u"V_VALOR"_s, u"MOT"_s}}});
    }
    ~ServiciosSinServidor()
    {
        // The form goes first: it works on the tables of sincFactu and its callbacks point into
        // this fixture, and both must still exist while it is destroyed.
        delete form;
        fcdmSincFactu = nullptr;
    }
    void intro()
    {
        form->meServicio->setFocus();
        QTest::keyClick(form->meServicio, Qt::Key_Return);
    }

    DataModules dm;
    ManejaTeclado teclado;
    // Built from dm.client, so dm has to stay declared above it; the reverse order of destruction
    // then also removes sincFactu before dm.
    TfcdmSincFactu sincFactu{dm.client};
    TfServicios* form = nullptr;
    // Shown padded with zeros to seven digits: 12345 becomes 0012345.
    qint64 contador = 12345;
    QString rechazo; // the server's refusal of the draw; empty: none
    int envios = 0;
    QList<TModoDatosServ> modos;
    SalidaGrabaServicio respuesta;
};

} // namespace

TEST(TfServiciosTest, EnterOnTheEmptyBoxStartsANewServiceFromTheCounterAndF12SavesIt)
{
    ServiciosSinServidor p;
    MessageBoxRecorder cajas;
    p.intro();
    facturacion::ServicioMostrado& s = p.form->Servicio();
    // Fatal, since the checks below read the row that the draw should have entered. The recorded
    // box texts are printed to tell why a draw was refused.
    ASSERT_TRUE(s.Editando()) << cajas.texts().join(u'\n').toStdString();
    EXPECT_EQ(p.form->meServicio->text(), u"0012345"_s);
    EXPECT_EQ(s.Valor(u"V_COD"_s), u"0012345"_s);
    EXPECT_EQ(s.Valor(u"V_COD_CLI"_s), u"00001"_s);
    EXPECT_EQ(s.Valor(u"V_COD_PRIOR"_s), u"N"_s);
    EXPECT_EQ(s.Valor(u"V_COD_VEH"_s), u"MOT"_s);
    EXPECT_EQ(p.sincFactu.tbServicios.value(u"D_FECHA"_s).toDateTime(), core::DateTime::today());
    EXPECT_EQ(s.ModoDatos(), modServInsercion);

    // Set between the draw and F12; the save callback copies respuesta only when F12 reaches it.
    p.respuesta.resultado = true;
    p.respuesta.fecHoraAlta = *core::DateTime::fromParts(2026, 12, 31, 10, 0);
    // F12 is sent to whichever widget has the focus, so the focus is first moved from the number
    // box into the header, as when a user fills in the service.
    p.form->Cabecera().cdeFecha->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    EXPECT_EQ(p.envios, 1) << cajas.texts().join(u'\n').toStdString();
    EXPECT_EQ(p.modos, QList<TModoDatosServ>{modServInsercion});
    EXPECT_FALSE(s.Editando());
    EXPECT_EQ(p.form->meServicio->text(), u"0012345"_s);
    EXPECT_EQ(s.Valor(u"V_COD"_s), u"0012345"_s);
    // After an accepted save the row must count as stored. Pending changes here would mean the
    // answer was written back as a new local edit.
    EXPECT_FALSE(p.sincFactu.tbServicios.hasChanges());
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'\n').toStdString();
}

// Covers both ways a draw can fail. In the first case the callback returns 10000000, the first
// number with eight digits, and the form itself refuses it under the title Error. In the second it
// throws before returning 12345, and the message arrives under the title Información. Either way
// no row may remain and the box stays empty.
TEST(TfServiciosTest, ACounterPastSevenDigitsIsRefusedAndNothingIsEntered)
{
    const struct {
        const char* nombre;
        qint64 contador;
        const char* rechazo; // the server refuses the draw itself
        const char* titulo;  // the box's: the form's own refusal, or a server message as every command shows one
    } casos[] = {
        {"a number past seven digits", 10'000'000, "", "Error"},
        {"the server's refusal", 12345, "El contador de albaranes ha superado el mayor número de servicio (9999999)", "Información"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ServiciosSinServidor p;
        p.contador = caso.contador;
        p.rechazo = QString::fromUtf8(caso.rechazo);
        MessageBoxRecorder cajas;
        p.intro();
        EXPECT_FALSE(p.form->Servicio().Editando());
        EXPECT_FALSE(p.form->Servicio().ConFila());
        EXPECT_FALSE(p.sincFactu.tbServicios.hasChanges());
        EXPECT_TRUE(p.form->meServicio->text().isEmpty());
        EXPECT_FALSE(p.form->Cabecera().isEnabled()) << "the form browses";
        // Fatal, because the next lines index the first box.
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, QString::fromUtf8(caso.titulo));
        EXPECT_TRUE(cajas.boxes()[0].text.contains(u"9999999"_s)) << cajas.boxes()[0].text.toStdString();
        EXPECT_EQ(p.envios, 0);
    }
}

// The answer carries five codes: 6 for the service, 0, 3 and 1 in servUrb, and 13 in servPuente.
// Exactly three boxes are expected, in a fixed order, so a change to the order in which the codes
// are gathered fails here too.
TEST(TfServiciosTest, ARefusedSaveShowsAtMostThreeErrorsAndStaysInEdit)
{
    ServiciosSinServidor p;
    MessageBoxRecorder cajas;
    p.intro();
    ASSERT_TRUE(p.form->Servicio().Editando());
    p.respuesta.resultado = false;
    p.respuesta.codError = 6;
    // The list is absent until emplaced, so this must come before the first AddValue. Each element
    // is handed over by moving its unique_ptr; servPuente instead makes its own element and
    // returns a reference to it.
    p.respuesta.servUrb.emplace();
    for (const int codigo : {0, 3, 1}) {
        auto r = std::make_unique<ServUrbFactuStruct>();
        r->intCodErrorOut = codigo;
        p.respuesta.servUrb->AddValue(std::move(r));
    }
    p.respuesta.servPuente.emplace();
    p.respuesta.servPuente->AddNew().intCodErrorOut = 13;
    p.form->Cabecera().cdeFecha->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    EXPECT_EQ(p.envios, 1) << cajas.texts().join(u'\n').toStdString();
    EXPECT_EQ(cajas.texts(), (QStringList{u"El vehículo no existe"_s, u"El repartidor no existe o está inactivo"_s, u"El país no existe"_s}));
    for (const MessageBoxRecorder::Box& b : cajas.boxes())
        EXPECT_EQ(b.title, u"Error"_s);
    EXPECT_TRUE(p.form->Servicio().Editando());
    // The table is checked as well as the service's own flag. The state expected is Edit, not
    // Insert, even though the service is a new one that was never stored.
    EXPECT_EQ(p.sincFactu.tbServicios.state(), MemTable::State::Edit);
}

TEST(TfServiciosTest, TheCaptionsHintsAndKeyHelpAreTheSystemsOwn)
{
    ServiciosSinServidor p;
    TfServicios& f = *p.form;
    EXPECT_EQ(f.windowTitle(), u"Mantenimiento de servicios"_s);
    EXPECT_EQ(f.bBuscarServicio->text(), u"Buscar servicio"_s);
    EXPECT_EQ(f.bRefrescarTodo->text(), u"Refrescar todo"_s);
    const std::pair<const char16_t*, QString> hints[]{{TfServicios::Nuevo, u"Nuevo"_s},         {TfServicios::Editar, u"Editar"_s},
                                                      {TfServicios::Borrar, u"Borrar"_s},       {TfServicios::Refrescar, u"Refrescar"_s},
                                                      {TfServicios::Grabar, u"Grabar"_s},       {TfServicios::Cancelar, u"Cancelar"_s},
                                                      {TfServicios::DatosEntrega, u"Ver datos de entrega"_s}};
    for (const auto& [nombre, hint] : hints) {
        const auto* a = qobject_cast<const QAction*>(f.Comandos().boton(QString::fromUtf16(nombre)));
        // The cast gives null both for an unknown command name and for a command that is not a
        // QAction, so either stops the test before the hint is read.
        ASSERT_NE(a, nullptr) << hint.toStdString();
        EXPECT_EQ(a->toolTip(), hint);
    }
    // Shared tail of the header's key help. A field with a lookup or a key of its own puts that in
    // front, as cdeFecha does with F3, while edRef shows the tail alone. The notes and the grid
    // have separate texts.
    const QString cabecera = u"[F6] Añadir serv. urbano, [F8] Local, [F9] Envío, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const std::pair<QString, QString> ayudas[]{
        {u"meServicio"_s, u"[Intro] Abrir / Nuevo servicio, [F3] Buscar servicio, [Esc] Cerrar"_s},
        {u"edRef"_s, cabecera},
        {u"cdeFecha"_s, u"[F3] Buscar fecha, "_s + cabecera},
        {u"bebdCodCliDep"_s, u"[F3] Buscar departamento, "_s + cabecera},
        {u"bebdCodVeh"_s, u"[F3] Buscar vehículo, "_s + cabecera},
        {u"bebdCodPrior"_s, u"[F3] Buscar prioridad, "_s + cabecera},
        {u"bebdCodRep"_s, u"[F3] Buscar repartidor, "_s + cabecera},
        {u"chkCompleto"_s, u"[Espacio] Marcar/Desmarcar, "_s + cabecera},
        {u"mmObs"_s, u"[F8] Local, [F9] Envío, [F12] Aceptar, [Esc] Cancelar"_s},
        {u"grdLocales"_s, u"[+] Nuevo, [Intro] Edita, [Supr] Borrar, [F12] Aceptar, [Esc] Cancelar"_s},
    };
    for (const auto& [nombre, ayuda] : ayudas) {
        SCOPED_TRACE(nombre.toStdString());
        // Controls are found by object name, so renaming one on the form breaks this table even if
        // the help text is unchanged.
        const QObject* control = f.findChild<QObject*>(nombre);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(f.AyudaTeclado(control), ayuda);
    }
}
