#include "pickups/form/TfRecogidas.h"

#include "base/appGlobales.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PistasPanel.h"
#include "pickups/form/CabeceraRecogida.h"
#include "pickups/form/PaginaFormularioRecogida.h"
#include "pickups/form/PaginaRecogida.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/TextEdit.h"
#include "tests/pickups/FormularioRecogidasSolo.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/MueveRaton.h"
#include "tests/support/Teclado.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolTip>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Perfil = FormularioRecogidasSolo::Perfil;

namespace {

QStringList pestanasVisibles(const TfRecogidas& f)
{
    QStringList out;
    for (int i = 0; i < f.Pestanas().count(); ++i)
        if (f.Pestanas().isTabVisible(i))
            out.append(f.Pestanas().widget(i)->objectName());
    return out;
}

} // namespace

TEST(TfRecogidas, TheTabsFollowTheLoginKindTheUserTypeAndTheProfileKeys)
{
    const QStringList sucursal{u"tsRecogida"_s, u"tsEstados"_s, u"tsSeguimiento"_s, u"tsPOD"_s, u"tsIncidencias"_s,
                               u"tsMensajes"_s, u"tsOtrosDatos"_s, u"tsAsignacion"_s};
    QStringList conCargos = sucursal;
    conCargos.insert(2, u"tsCargos"_s);
    const QList<std::pair<QString, QString>> todas{{u"PesRecogidas"_s, u"True"_s}, {u"PesRecEstados"_s, u"True"_s},
                                                   {u"PesRecCargos"_s, u"True"_s}, {u"PesRecInci"_s, u"True"_s},
                                                   {u"PesIntACRec"_s, u"True"_s}};
    const struct {
        const char* nombre;
        Perfil perfil;
        QStringList visibles;
        QString actual;
    } casos[] = {
        {"a branch user of type 1", {}, sucursal, u"tsRecogida"_s},
        {"type 3 without advanced administration", {LoginKind::Branch, u"3"_s, u"LE"_s, {}, false}, sucursal, u"tsRecogida"_s},
        {"type 3 advanced administrator", {LoginKind::Branch, u"3"_s, u"LE"_s, {}, true}, conCargos, u"tsRecogida"_s},
        {"type 1 even as advanced administrator", {LoginKind::Branch, u"1"_s, u"LE"_s, {}, true}, sucursal, u"tsRecogida"_s},
        {"a customer without keys", {LoginKind::Customer, u"1"_s, u"LE"_s, {}, false}, {u"tsPOD"_s}, u"tsPOD"_s},
        {"a customer with every key", {LoginKind::Customer, u"1"_s, u"LE"_s, todas, false},
         {u"tsRecogida"_s, u"tsEstados"_s, u"tsCargos"_s, u"tsPOD"_s, u"tsIncidencias"_s, u"tsIntervencionesAC"_s}, u"tsRecogida"_s},
        {"a department with a key set false", {LoginKind::Department, u"1"_s, u"LE"_s, {{u"PesRecogidas"_s, u"False"_s}, {u"PesRecInci"_s, u"True"_s}}, false},
         {u"tsPOD"_s, u"tsIncidencias"_s}, u"tsPOD"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        FormularioRecogidasSolo s(c.perfil);
        s.muestra();
        EXPECT_EQ(pestanasVisibles(*s.form), c.visibles);
        EXPECT_EQ(s.form->Pestanas().currentWidget()->objectName(), c.actual);
    }
}

TEST(TfRecogidas, TheCaptionsTitlesAndIconsAreTheSystemsOwn)
{
    FormularioRecogidasSolo s;
    const QStringList captions{u"&Recogida"_s, u"&Estados"_s, u"&Cargos"_s, u"&Seguimiento"_s, u"Com&probante"_s, u"&Incidencias"_s,
                               u"Intervenciones AC"_s, u"&Mensajes"_s, u"&Otros datos"_s, u"&Asignación"_s};
    QStringList vistos;
    for (int i = 0; i < s.form->Pestanas().count(); ++i)
        vistos.append(s.form->Pestanas().tabText(i));
    EXPECT_EQ(vistos, captions);
    const struct {
        const char* caja;
        const char* titulo;
        int imagen;
    } titulos[] = {{"pbxOrigen", "Origen", 21},         {"pbxDestino", "Destino", 22},
                   {"pbxEstados", "Estados", 19},       {"pbxCargos", "Cargos", 23},
                   {"pbxSeguimiento", "Seguimiento", 47}, {"pbxPOD", "POD", 6},
                   {"pbxComprobante", "Comprobante", 18}, {"pbxIncidencias", "Incidencias", 20},
                   {"pbxActuaciones", "Actuaciones", 18}, {"pbxRecIntervenciones", "Intervenciones", 20},
                   {"pbxRecIntervResoluciones", "Resoluciones", 18}, {"pbxMensajes", "Mensajes", 36},
                   {"pbxAsignacion", "Asignación", 16}};
    for (const auto& t : titulos) {
        SCOPED_TRACE(t.caja);
        auto* caja = s.form->findChild<widgets::PaintBox*>(QString::fromLatin1(t.caja));
        ASSERT_NE(caja, nullptr);
        EXPECT_EQ(caja->property("titulo").toString(), QString::fromUtf8(t.titulo));
        EXPECT_EQ(caja->property("imagen").toInt(), t.imagen);
    }
    const struct {
        const char* control;
        const char* pista;
    } pistas[] = {{"bBuscarRecogida", "Buscar recogida"}, {"bRefrescaTodo", "Refrescar todo"}, {"bHorarioMod", "Horario original"},
                  {"bVerDirecciones", "Ver direcciones"}, {"bCopiarURLDetSegRec", "Copiar al portapapeles"},
                  {"bIrURLDetSegRec", "Ir a URL"}};
    for (const auto& p : pistas)
        EXPECT_EQ(s.form->findChild<QWidget*>(QString::fromLatin1(p.control))->toolTip(), QString::fromUtf8(p.pista)) << p.control;
    const struct {
        const char* control;
        const char* texto;
    } etiquetas[] = {{"lbRecPendValidar", "Pendiente de validar"}, {"lbHorarioMod", "Horario modificado"},
                     {"lbVerDirecciones", "Tiene segundas dir."}, {"lbModDestinatario", "Estado recogida"}};
    for (const auto& e : etiquetas)
        EXPECT_EQ(s.form->findChild<QLabel*>(QString::fromLatin1(e.control))->text(), QString::fromUtf8(e.texto)) << e.control;
    s.muestra();
    EXPECT_EQ(s.form->windowTitle(), u"Mantenimientos de recogidas"_s);
}

TEST(TfRecogidas, EveryRowOfTheKeyHelpTableGivesItsControlTheGoldenText)
{
    FormularioRecogidasSolo s;
    const QString S = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const struct {
        const char* control;
        QString texto;
    } filas[] = {
        {"meCod", u"[F9] Ir a envío asociado, [F3] Buscar recogida, [Intro] Abrir recogida, [Abajo] Siguiente, [Arriba] Anterior"_s},
        {"cdbdeFechaServ", S},
        {"bebdCodAgeCargo", u"[F3] Buscar agencia, "_s + S},
        {"bebdCodCli", u"[F3] Buscar cliente, "_s + S},
        {"bebdCodCliDep", u"[F3] Buscar departamento, "_s + S},
        {"bebdCodTipoServ", u"[F3] Buscar tipo servicio, "_s + S},
        {"bebdCodTipoServDestinos", u"[F3] Buscar tipo servicio, "_s + S},
        {"cdbdeFecRec", u"[F3] Buscar fecha, "_s + S},
        {"cdbeTlfOri", S},
        {"bebdNomOri", u"[F3] Cargar dirección habitual, [F4] Grabar dirección habitual, "_s + S},
        {"bebdPobOri", u"[F3] Buscar población, "_s + S},
        {"bebdDirOri", u"[F3] Buscar dirección, "_s + S},
        {"bebdCodAgeOri", u"[F3] Buscar agencia, "_s + S},
        {"cdbeTlfDes", S},
        {"bebdCodPais", u"[F3] Buscar país, "_s + S},
        {"bebdNomDes", u"[F3] Cargar dirección habitual, [F4] Grabar dirección habitual, "_s + S},
        {"bebdPobDes", u"[F3] Buscar población, "_s + S},
        {"bebdDirDes", u"[F3] Buscar dirección, "_s + S},
        {"bebdCodAgeDes", u"[F3] Buscar agencia, "_s + S},
        {"bebdCodPaisDestinos", S},
        {"bebdNomDesDestinos", u"[F3] Cargar dirección habitual, [F4] Grabar dirección habitual, "_s + S},
        {"bebdPobDesDestinos", u"[F3] Buscar población, "_s + S},
        {"bebdDirDesDestinos", u"[F3] Buscar dirección, "_s + S},
        {"bebdCodAgeDesDestinos", u"[F3] Buscar agencia, "_s + S},
        {"cdbeBul", S},
        {"mdbObs", u"[Esc] Cerrar"_s},
        {"pcDatosRecogida", S},
        {"bebdCodVeh", u"[F3] Buscar vehículo, "_s + S},
        {"grdRecEstados", u"[+] Nuevo, [Esc] Cerrar"_s},
        {"grdCargos", u"[+] Nuevo, [Intro] Edita, Selecciona, [Esc] Cerrar"_s},
        {"chbRecogidoPOD", u"[Espacio] Marcar/Desmarcar, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {"cdbeNomPOD", S},
        {"cdbeDNIPOD", S},
        {"teBDHoraRecPOD", S},
        {"cdbdeFecRecPOD", u"[F3] Buscar fecha, "_s + S},
        {"mdbObsPOD", u"[F12] Aceptar, [Esc] Cancelar"_s},
        {"grdRecIncidencias", u"[+] Nuevo, [Intro] Edita, Selecciona"_s},
        {"grdRecIncActuaciones", u"[+] Nuevo, [Intro] Edita, Selecciona"_s},
        {"edURLDetSegRec", u"[Esc] Cerrar"_s},
        {"cdbeCampo1", QString()},
        {"mdbObsDes", QString()},
    };
    for (const auto& f : filas) {
        SCOPED_TRACE(f.control);
        QObject* c = s.form->findChild<QObject*>(QString::fromLatin1(f.control));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(s.form->AyudaTeclado(c), f.texto);
    }
}

TEST(TfRecogidas, EveryRegisteredCommandAndEveryButtonARuleDecidesIsAControlOfTheForm)
{
    FormularioRecogidasSolo s;
    s.muestra();
    s.form->HabilitaEdicion(true);
    s.form->HabilitaEdicion(false);
    const auto existe = [&](const QString& nombre) {
        if (s.form->findChild<QWidget*>(nombre))
            return true;
        for (const recogidas::PaginaFormularioRecogida* p : s.form->Paginas())
            if (p->Boton(nombre))
                return true;
        return false;
    };
    const QStringList comandos = s.form->Comandos().nombres();
    EXPECT_FALSE(comandos.isEmpty());
    for (const QString& n : comandos)
        EXPECT_TRUE(existe(n)) << n.toStdString();
    int reglas = 0;
    for (const recogidas::PaginaFormularioRecogida* p : s.form->Paginas())
        for (const QString& n : p->BotonesReglas()) {
            ++reglas;
            EXPECT_TRUE(existe(n)) << n.toStdString();
        }
    EXPECT_GE(reglas, 25);
}

TEST(TfRecogidas, NoEnabledButtonIsWithoutACommand)
{
    for (const Perfil& perfil : {Perfil{}, Perfil{LoginKind::Branch, u"3"_s, u"LE"_s, {{u"BorraRecogida"_s, u"True"_s}}, true},
                                 Perfil{LoginKind::Customer, u"1"_s, u"LE"_s, {{u"PesRecogidas"_s, u"True"_s}}, false}}) {
        FormularioRecogidasSolo s(perfil);
        s.fila({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}});
        s.muestra();
        for (const bool edicion : {false, true}) {
            SCOPED_TRACE(edicion);
            s.form->HabilitaEdicion(edicion);
            for (const recogidas::PaginaFormularioRecogida* p : s.form->Paginas())
                for (auto i = p->BotonesPagina().cbegin(); i != p->BotonesPagina().cend(); ++i)
                    if (!i.value()->isSeparator() && i.value()->isEnabled()) {
                        EXPECT_TRUE(s.form->Comandos().existe(i.key())) << i.key().toStdString();
                    }
            for (const QPushButton* b : s.form->findChildren<QPushButton*>())
                if (!b->objectName().isEmpty() && b->isEnabled() && b->window() == s.form) {
                    EXPECT_TRUE(s.form->Comandos().existe(b->objectName())) << b->objectName().toStdString();
                }
        }
    }
}

TEST(TfRecogidas, ATypedCodeIsPaddedAsItIsLeftAndClearsThePickupShownBeforeEnter)
{
    FormularioRecogidasSolo s;
    s.muestra();
    ASSERT_TRUE(testsupport::activaVentana(*s.form));
    s.fila({{u"V_COD"_s, u"0000000077"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}});
    s.form->Cabecera().MuestraCodigo();
    s.form->Cabecera().meCod->setFocus();
    s.form->setStrContenido(s.form->Cabecera().meCod->text());
    s.form->Cabecera().meCod->clear();
    testsupport::escribe(u"123"_s);
    testsupport::pulsa(Qt::Key_Tab);
    EXPECT_EQ(s.form->Cabecera().meCod->text(), u"0000000123"_s);
    EXPECT_FALSE(s.form->Recogida().Recogidas().isActive());
}

TEST(TfRecogidas, EscCancelsAnEditAskingFirstWhenItChangedAndASecondEscClosesTheForm)
{
    FormularioRecogidasSolo s;
    s.fila({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s},
            {u"V_OBS"_s, u"antes"_s}});
    s.muestra();
    ASSERT_TRUE(testsupport::activaVentana(*s.form));
    s.form->HabilitaEdicion(true);
    dataset::MemTable& r = s.form->Recogida().Recogidas();
    r.edit();
    r.setValue(u"V_OBS"_s, u"después"_s);
    {
        MessageBoxRecorder cajas(QMessageBox::No);
        testsupport::pulsa(Qt::Key_Escape);
        ASSERT_EQ(cajas.texts(), QStringList{u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s});
    }
    ASSERT_TRUE(testsupport::activaVentana(*s.form));
    EXPECT_TRUE(s.form->Recogida().Editando());
    EXPECT_TRUE(s.form->isVisible());
    {
        MessageBoxRecorder cajas(QMessageBox::Yes);
        testsupport::pulsa(Qt::Key_Escape);
        EXPECT_EQ(cajas.texts().size(), 1);
    }
    ASSERT_TRUE(testsupport::activaVentana(*s.form));
    EXPECT_FALSE(s.form->Recogida().Editando());
    EXPECT_EQ(r.value(u"V_OBS"_s).toString(), u"antes"_s);
    EXPECT_TRUE(s.form->isVisible());
    {
        MessageBoxRecorder cajas;
        testsupport::pulsa(Qt::Key_Escape);
        EXPECT_TRUE(cajas.texts().isEmpty());
    }
    EXPECT_TRUE(s.form.isNull() || !s.form->isVisible());
}

TEST(TfRecogidas, ClosingWithChangesAsksAndNoKeepsTheForm)
{
    FormularioRecogidasSolo s;
    s.fila({{u"V_COD"_s, u"0000000001"_s}, {u"V_OBS"_s, u"antes"_s}});
    s.muestra();
    s.form->HabilitaEdicion(true);
    dataset::MemTable& r = s.form->Recogida().Recogidas();
    r.edit();
    r.setValue(u"V_OBS"_s, u"después"_s);
    MessageBoxRecorder cajas(QMessageBox::No);
    EXPECT_FALSE(s.form->close());
    EXPECT_EQ(cajas.texts().size(), 1);
    EXPECT_TRUE(s.form->isVisible());
}

TEST(TfRecogidas, WhileEditingNoOtherTabIsReachedAndF12OnTheStatesTabDoesNothing)
{
    FormularioRecogidasSolo s;
    s.muestra();
    ASSERT_TRUE(testsupport::activaVentana(*s.form));
    s.form->HabilitaEdicion(true);
    QTabWidget& t = s.form->Pestanas();
    for (int i = 0; i < t.count(); ++i)
        EXPECT_EQ(t.isTabEnabled(i), t.widget(i)->objectName() == u"tsRecogida") << i;
    // A tab sheet is reached by Alt and its letter: not while editing.
    testsupport::pulsa(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(t.currentWidget()->objectName(), u"tsRecogida"_s);
    s.form->HabilitaEdicion(false);
    testsupport::pulsa(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(t.currentWidget()->objectName(), u"tsEstados"_s);
    MessageBoxRecorder cajas;
    testsupport::pulsa(Qt::Key_F12);
    EXPECT_TRUE(cajas.texts().isEmpty());
    EXPECT_TRUE(s.form->isVisible());
    EXPECT_EQ(t.currentWidget()->objectName(), u"tsEstados"_s);
}

TEST(TfRecogidas, APointerOverABranchRowOfTheDisabledPanelsShowsItsHint)
{
    FormularioRecogidasSolo s;
    DataModules::openLocal(s.dm.consultas.tbConsAgencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_TLF"_s, u"111"_s}, {u"V_FAX"_s, u"222"_s}}});
    s.fila({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s},
            {u"V_COD_AGE_DES"_s, u"000001"_s}});
    s.muestra();
    s.form->MuestraHintsAgencias();
    ASSERT_FALSE(s.form->findChild<QWidget*>(u"pnRecogidaFecha"_s)->isEnabled());
    const struct {
        const char* edit;
        const char* panel;
        const char* fuera;
    } filas[] = {{"bebdCodAgeCargo", "pnRecogidaFecha", "cdbdeFecRec"},
                 {"bebdCodAgeOri", "pnRecogidaOrigenPos", "cdbeTlfOri"},
                 {"bebdCodAgeDes", "pnRecogidaDestinoPos", "cdbeTlfDes"}};
    for (const auto& f : filas) {
        SCOPED_TRACE(f.edit);
        QWidget* panel = s.form->findChild<QWidget*>(QString::fromLatin1(f.panel));
        auto* pistas = panel->findChild<PistasPanel*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(pistas, nullptr);
        testsupport::mueveRaton(*s.form, *s.form->findChild<QWidget*>(QString::fromLatin1(f.edit)));
        EXPECT_TRUE(pistas->Activa());
        EXPECT_EQ(pistas->Pista(), u"Tlf. 111\rFax 222"_s);
        EXPECT_EQ(QToolTip::text(), u"Tlf. 111\nFax 222"_s);
        EXPECT_EQ(PistasPanel::PausaOcultar(), PistasPanel::PausaLarga);
        testsupport::mueveRaton(*s.form, *s.form->findChild<QWidget*>(QString::fromLatin1(f.fuera)));
        EXPECT_FALSE(pistas->Activa());
        EXPECT_EQ(PistasPanel::PausaOcultar(), PistasPanel::PausaCorta);
    }
}

TEST(TfRecogidas, TheIncidentsAndInterventionsGridsTakeHalfTheirTabOnceShown)
{
    // The tabs are resized only while shown: the half-height rule follows the tab's own size.
    FormularioRecogidasSolo s;
    s.muestra();
    ASSERT_TRUE(testsupport::activaVentana(*s.form));
    QTabWidget& t = s.form->Pestanas();
    for (const auto& [pestana, rejilla] : {std::pair{u"tsIncidencias"_s, u"grdRecIncidencias"_s},
                                          std::pair{u"tsIntervencionesAC"_s, u"grdRecIntervenciones"_s}}) {
        SCOPED_TRACE(pestana.toStdString());
        QWidget* pagina = s.form->findChild<QWidget*>(pestana);
        ASSERT_NE(pagina, nullptr);
        t.setTabVisible(t.indexOf(pagina), true);
        t.setCurrentWidget(pagina);
        QCoreApplication::processEvents();
        auto* grid = pagina->findChild<QWidget*>(rejilla);
        ASSERT_NE(grid, nullptr);
        EXPECT_GT(grid->height(), pagina->height() / 4) << "the grid is not squeezed away";
    }
}

TEST(TfRecogidas, TheWeightShowsTwoDecimalsWithoutUnitAndTheCashOnDeliveryTheCurrency)
{
    FormularioRecogidasSolo s;
    s.fila({{u"V_COD"_s, u"0000000001"_s}, {u"F_PESO"_s, 2.0}, {u"F_REEMBOLSO"_s, 1234.5}});
    s.muestra();
    const auto texto = [&s](const char* nombre) {
        return s.form->findChild<QLineEdit*>(QString::fromLatin1(nombre))->text();
    };
    // In the system's numbers, as every amount of the program.
    const QLocale sistema;
    EXPECT_EQ(texto("cedbPeso"), u"2"_s + sistema.decimalPoint() + u"00"_s);
    EXPECT_EQ(texto("cedbReembolso"), u"1"_s + sistema.groupSeparator() + u"234"_s + sistema.decimalPoint() + u"50 €"_s);
}
