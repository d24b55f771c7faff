// The delivery note's notices: the two windows over the notices row (their boxes, lists, key help,
// size and the check of the mobile numbers on closing), and the four buttons of the form that open
// them, on the invoicing module's tables opened locally.
#include "invoicing/notes/form/AvisosAlbaran.h"

#include "data/ManejaTeclado.h"
#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/ComandosFormulario.h"
#include "invoicing/notes/bridge/PuenteAlbaran.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/form/PaginaAlbaran.h"
#include "invoicing/notes/form/TfAlbaranes.h"
#include "invoicing/notes/form/TfAlbaranesAvisosDes.h"
#include "invoicing/notes/form/TfAlbaranesAvisosRem.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using facturacion::AlbaranMostrado;

namespace {

const QString avisosAlbaranAyudaRem = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString avisosAlbaranAyudaDes = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

// The boxes of the sender's window in their order, with the column after the party's prefix; the
// recipient's window has all but the delivery's.
const struct {
    const char* nombre;
    const char* caption;
    const char* campo;
} avisosAlbaranCasillas[] = {
    {"chbdbAltaSms", "Avisar en el alta por sms", "ALTA_SMS"},
    {"chbdbAltaEmail", "Avisar en el alta por email", "ALTA_EMAIL"},
    {"chbdbTransitoSms", "Avisar en el tránsito por sms", "TRANSITO_SMS"},
    {"chbdbTransitoEmail", "Avisar en el tránsito por email", "TRANSITO_EMAIL"},
    {"chbdbEntregaSms", "Avisar en la entrega por sms", "ENTREGA_SMS"},
    {"chbdbEntregaEmail", "Avisar en la entrega por email", "ENTREGA_EMAIL"},
    {"chbdbInciSms", "Avisar en la incidencia por sms", "INCI_SMS"},
    {"chbdbInciEmail", "Avisar en la incidencia por email", "INCI_EMAIL"},
    {"chbdbResInciSms", "Avisar en la resolución de incidencia por sms", "RES_INCI_SMS"},
    {"chbdbResInciEmail", "Avisar en la resolución de incidencia por email", "RES_INCI_EMAIL"},
    {"chbdbRepartoSms", "Avisar en el reparto por sms", "REP_SMS"},
    {"chbdbRepartoEmail", "Avisar en el reparto por email", "REP_EMAIL"},
    {"chbdbRecDelSms", "Avisar en la recogida en delegación por sms", "REC_DEL_SMS"},
    {"chbdbRecDelEmail", "Avisar en la recogida en delegación por email", "REC_DEL_EMAIL"},
};

bool avisosAlbaranEnDestinatario(const char* casilla)
{
    return !QLatin1StringView(casilla).startsWith(QLatin1StringView("chbdbEntrega"));
}

const char* avisosAlbaranParte(bool remitente)
{
    return remitente ? "Avisos remitente" : "Avisos destinatario";
}

// "B_·_ALTA_SMS" or "V_·_MOVILES" with the party's letters.
QString avisosAlbaranCampo(bool remitente, const QString& campo)
{
    return QString(campo).replace(u'·', remitente ? u"REM"_s : u"DES"_s);
}

// One of the two windows over a notices row being inserted in the invoicing module, shown
// non-modally.
struct VentanaAvisosAlbaran {
    VentanaAvisosAlbaran(bool remitente, const dataset::FieldValues& valores = {}) : remitente(remitente)
    {
        AbreTablaVacia(tabla());
        tabla().append();
        for (const dataset::FieldValue& v : valores)
            tabla().setValue(avisosAlbaranCampo(remitente, v.fieldName), v.value);
        if (remitente)
            ventana.reset(TfFormBase::Nuevo<TfAlbaranesAvisosRem>());
        else
            ventana.reset(TfFormBase::Nuevo<TfAlbaranesAvisosDes>());
        ventana->dsAvisos->setTable(&tabla());
        ventana->show();
    }
    MemTable& tabla() { return sinc.tbAlbAvisos; }
    widgets::CheckBox* casilla(const char* nombre) const { return ventana->casilla(QString::fromLatin1(nombre)); }

    DataModules d;
    TfcdmSincFactu sinc{d.client};
    bool remitente;
    std::unique_ptr<DialogoAvisos> ventana;
};

// The kinds of note the form shows.
enum class NotaAvisos { Nueva, NuevaLocal, Mostrada, MostradaLocal, Ninguna };

// The form on a bridge line 0000042 of customer 00001 (sub-number "000" for a local note), able to
// edit, with the note of the case: entered by "Nuevo", shown after its line was copied into it
// (the line's notices with it, or no notices row), or none.
struct AvisosAlbaranEnFormulario {
    explicit AvisosAlbaranEnFormulario(NotaAvisos nota, const dataset::FieldValues& avisos = {}, bool conFilaAvisos = true)
    {
        fcdmSincFactu = &sincFactu;
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodCliente = u"00001"_s;
        SesionActiva.TipoLogin = LoginKind::Customer;
        for (MemTable* t : sincFactu.tables())
            t->setFetchEnabled(false);
        const bool local = nota == NotaAvisos::NuevaLocal || nota == NotaAvisos::MostradaLocal;
        MemTable& linea = sincFactu.tbServPuente;
        AbreTablaVacia(linea);
        linea.append();
        linea.setValue(u"V_ALBARAN"_s, u"0000042"_s);
        linea.setValue(u"V_SUBALBARAN"_s, local ? u"000"_s : u"001"_s);
        linea.setValue(u"V_COD_CLI"_s, u"00001"_s);
        linea.setValue(u"V_TRANSITO"_s, local ? u"U"_s : u"P"_s);
        for (const dataset::FieldValue& v : avisos)
            linea.setValue(v.fieldName, v.value);
        form = TfFormBase::Nuevo<TfAlbaranes>();
        form->setNomMenu(u"bbtnServicios"_s);
        form->setCaptionMenu(u"Servicios"_s);
        form->setModoDatos(AlbaranMostrado::TModoDatos::modEdicion);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        form->Albaran().setPuedeEditar(true);
        switch (nota) {
        case NotaAvisos::Nueva:
        case NotaAvisos::NuevaLocal:
            form->Albaran().setModoDatos(AlbaranMostrado::TModoDatos::modInsercion);
            EXPECT_TRUE(form->Comandos().pulsa(local ? u"tbtnNuevoUrbano"_s : u"tbtnNuevo"_s));
            break;
        case NotaAvisos::Mostrada:
        case NotaAvisos::MostradaLocal:
            linea.setValue(u"B_NUEVO"_s, false);
            linea.post();
            AbreTablaVacia(sincFactu.tbAlbaranes);
            AbreTablaVacia(sincFactu.tbAlbAvisos);
            facturacion::CopiaServPuenteAAlbaran(linea, sincFactu.tbAlbaranes, sincFactu.tbAlbAvisos);
            if (!conFilaAvisos)
                VaciaTablaSinRegistrar(sincFactu.tbAlbAvisos, {});
            // As a fetched note: nothing to send.
            sincFactu.tbAlbAvisos.clearChanges();
            form->MuestraNumeroAlbaran(u"0000042"_s, local ? u"000"_s : u"001"_s);
            form->MuestraAlbaranCargado();
            break;
        case NotaAvisos::Ninguna:
            break;
        }
    }
    ~AvisosAlbaranEnFormulario()
    {
        delete form;
        fcdmSincFactu = nullptr;
    }
    QWidget* control(const QString& nombre) const { return form->findChild<QWidget*>(nombre); }
    MemTable& avisos() { return sincFactu.tbAlbAvisos; }

    testsupport::SesionActivaGuard sesion;
    DataModules dm;
    ManejaTeclado teclado;
    TfcdmSincFactu sincFactu{dm.client};
    QPointer<TfAlbaranes> form;
};

// Whether a command opened a modal window (which is closed at once).
bool avisosAlbaranAbreVentana(ComandosFormulario& comandos, const QString& boton)
{
    bool abierta = false;
    QTimer cierra;
    cierra.setSingleShot(true);
    QObject::connect(&cierra, &QTimer::timeout, &cierra, [&] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            abierta = true;
            modal->reject();
        }
    });
    cierra.start(0);
    comandos.pulsa(boton);
    return abierta;
}

} // namespace

// Each window's title, boxes in order with their captions, lists, button and key help, its size,
// and the names it goes by.
TEST(AvisosAlbaranTest, EachWindowShowsTheSystemsCaptionsKeyHelpAndSize)
{
    struct Caso {
        bool remitente;
        const char* objeto;
        QSize tamano;
        const QString* ayuda;
    };
    const Caso casos[]{{true, "fAlbaranesAvisosRem", {536, 351}, &avisosAlbaranAyudaRem},
                       {false, "fAlbaranesAvisosDes", {536, 326}, &avisosAlbaranAyudaDes}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(avisosAlbaranParte(c.remitente));
        VentanaAvisosAlbaran v(c.remitente);
        DialogoAvisos& w = *v.ventana;
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(avisosAlbaranParte(c.remitente)));
        EXPECT_EQ(w.objectName(), QString::fromLatin1(c.objeto));
        EXPECT_EQ(QLatin1StringView(w.metaObject()->className()), QLatin1StringView(c.remitente ? "TfAlbaranesAvisosRem" : "TfAlbaranesAvisosDes"));
        EXPECT_EQ(c.remitente ? static_cast<DialogoAvisos*>(fAlbaranesAvisosRem) : static_cast<DialogoAvisos*>(fAlbaranesAvisosDes), &w);
        // The designed size, grown only where this platform's font needs more.
        const QSize tamano = c.tamano.expandedTo(w.minimumSizeHint());
        EXPECT_EQ(w.size(), tamano);
        EXPECT_EQ(w.minimumSize(), tamano) << "not resizable";
        EXPECT_EQ(w.maximumSize(), tamano) << "not resizable";
        EXPECT_EQ(w.height(), c.tamano.height());

        QStringList esperadas, vistas;
        for (const auto& casilla : avisosAlbaranCasillas)
            if (c.remitente || avisosAlbaranEnDestinatario(casilla.nombre))
                esperadas << QString::fromLatin1(casilla.nombre) + u'|' + QString::fromUtf8(casilla.caption) + u'|'
                                 + u"[Espacio] Marcar/Desmarcar, "_s + *c.ayuda;
        for (widgets::CheckBox* casilla : w.pnDatos->findChildren<widgets::CheckBox*>())
            vistas << casilla->objectName() + u'|' + casilla->text() + u'|' + w.AyudaTeclado(casilla);
        EXPECT_EQ(vistas, esperadas);
        EXPECT_EQ(vistas.size(), c.remitente ? 14 : 12);
        QApplication::sendPostedEvents();
        for (widgets::CheckBox* casilla : w.pnDatos->findChildren<widgets::CheckBox*>())
            EXPECT_GE(casilla->width(), casilla->sizeHint().width()) << casilla->objectName().toStdString() << " shows its whole caption";

        const std::tuple<QWidget*, QString, QString> otros[]{{w.lbMoviles, u"Móviles"_s, *c.ayuda},
                                                             {w.cdbeMoviles, QString(), *c.ayuda},
                                                             {w.lbEmails, u"Emails"_s, *c.ayuda},
                                                             {w.cdbeDirEmails, QString(), *c.ayuda},
                                                             {w.bCerrar, u"Cerrar"_s, u"[Intro, Esc] Cerrar"_s}};
        for (const auto& [control, caption, ayuda] : otros) {
            SCOPED_TRACE(control->objectName().toStdString());
            if (auto* etiqueta = qobject_cast<QLabel*>(control)) {
                EXPECT_EQ(etiqueta->text(), caption);
            } else if (auto* boton = qobject_cast<QPushButton*>(control)) {
                EXPECT_EQ(boton->text(), caption);
            }
            EXPECT_EQ(w.AyudaTeclado(control), ayuda);
        }
    }
}

// Each box writes its own column of the party; an SMS box enables "Móviles" and its box, an e-mail
// box "Emails" and its box, each while one box of its channel is checked, also as the window shows.
TEST(AvisosAlbaranTest, EachBoxWritesItsColumnAndEnablesTheListOfItsChannel)
{
    for (const bool remitente : {true, false}) {
        for (const auto& c : avisosAlbaranCasillas) {
            if (!remitente && !avisosAlbaranEnDestinatario(c.nombre))
                continue;
            SCOPED_TRACE(std::string(avisosAlbaranParte(remitente)) + ": " + c.nombre);
            const bool sms = QLatin1StringView(c.nombre).endsWith(QLatin1StringView("Sms"));
            const QString campo = avisosAlbaranCampo(remitente, u"B_·_"_s) + QString::fromLatin1(c.campo);
            VentanaAvisosAlbaran v(remitente);
            DialogoAvisos& w = *v.ventana;
            const auto listas = [&w] { return QList<bool>{w.lbMoviles->isEnabled(), w.cdbeMoviles->isEnabled(), w.lbEmails->isEnabled(),
                                                          w.cdbeDirEmails->isEnabled()}; };
            EXPECT_EQ(listas(), (QList<bool>{false, false, false, false}));
            v.casilla(c.nombre)->setFocus();
            QTest::keyClick(v.casilla(c.nombre), Qt::Key_Space);
            EXPECT_EQ(listas(), (QList<bool>{sms, sms, !sms, !sms}));
            QStringList marcadas;
            for (const dataset::Field& f : v.tabla().fields())
                if (f.name().startsWith(u"B_") && v.tabla().value(f.name()).toBool())
                    marcadas << f.name();
            EXPECT_EQ(marcadas, QStringList{campo});
            QTest::keyClick(v.casilla(c.nombre), Qt::Key_Space);
            EXPECT_EQ(listas(), (QList<bool>{false, false, false, false}));

            // A stored flag enables its list as the window shows.
            VentanaAvisosAlbaran guardada(remitente, {{u"B_·_"_s + QString::fromLatin1(c.campo), true}});
            DialogoAvisos& g = *guardada.ventana;
            EXPECT_EQ((QList<bool>{g.lbMoviles->isEnabled(), g.lbEmails->isEnabled()}), (QList<bool>{sms, !sms}));
        }
    }
}

// With an SMS box checked the window closes only on mobiles of nine digits separated by ";" (one
// leading and one trailing ";" dropped), else it says so in an "Error" box and stays open; with
// e-mail boxes alone any mobiles close it. By "Cerrar" and by Esc.
TEST(AvisosAlbaranTest, ClosingChecksTheMobilesWhileAnSmsBoxIsChecked)
{
    const struct {
        const char* moviles;
        bool sms, cierra;
    } casos[] = {
        {"600 12 34", true, false},
        {"600000001;600000002", true, true},
        {";600000001;", true, true},
        {"600000001;", true, true},
        {"60000001;600000002", true, false},
        {"+34600000001", true, false},
        {"", true, false},
        {"600 12 34", false, true},
        {"", false, true},
    };
    for (const bool remitente : {true, false}) {
        for (const bool esc : {false, true}) {
            for (const auto& c : casos) {
                SCOPED_TRACE(std::string(avisosAlbaranParte(remitente)) + (esc ? " Esc" : " Cerrar") + ": \"" + c.moviles + '"'
                             + (c.sms ? " sms" : " email"));
                VentanaAvisosAlbaran v(remitente, {{c.sms ? u"B_·_INCI_SMS"_s : u"B_·_INCI_EMAIL"_s, true},
                                                   {u"V_·_MOVILES"_s, QString::fromUtf8(c.moviles)}});
                MessageBoxRecorder cajas;
                if (esc)
                    QTest::keyClick(v.ventana.get(), Qt::Key_Escape);
                else
                    v.ventana->bCerrar->click();
                EXPECT_EQ(v.ventana->isVisible(), !c.cierra);
                if (c.cierra) {
                    EXPECT_TRUE(cajas.boxes().isEmpty());
                    EXPECT_EQ(v.ventana->result(), QDialog::Rejected);
                } else {
                    ASSERT_EQ(cajas.boxes().size(), 1);
                    EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
                    EXPECT_EQ(cajas.boxes()[0].text, u"Los números de móviles no son válidos"_s);
                    EXPECT_EQ(cajas.boxes()[0].icon, QMessageBox::Information);
                }
            }
        }
    }
}

// The four buttons are enabled on a note shown or entered, national or international (the title
// strips' within their sides' panel, which is enabled while the note is entered): on a local note
// ("000", no notices row, so nothing chosen would be kept) and without a note they are disabled
// and open nothing.
TEST(AvisosAlbaranTest, TheFourButtonsAreEnabledOnlyOnANoteThatIsNotLocal)
{
    const struct {
        const char* nombre;
        NotaAvisos nota;
        bool barra, panel;
    } casos[] = {
        {"new national note", NotaAvisos::Nueva, true, true},
        {"shown national note", NotaAvisos::Mostrada, true, false},
        {"new local note", NotaAvisos::NuevaLocal, false, false},
        {"shown local note", NotaAvisos::MostradaLocal, false, false},
        {"no note", NotaAvisos::Ninguna, false, false},
    };
    const std::pair<QString, QString> botones[]{{u"tbtnAvisosRem"_s, u"Avisos al remitente"_s},
                                                {u"tbtnAvisosDes"_s, u"Avisos al destinatario"_s},
                                                {u"bAvisosRem"_s, u"Avisos al remitente"_s},
                                                {u"bAvisosDes"_s, u"Avisos al destinatario"_s}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        AvisosAlbaranEnFormulario f(c.nota);
        for (const auto& [boton, hint] : botones) {
            SCOPED_TRACE(boton.toStdString());
            QAction* accion = f.form->PaginaGeneral().Boton(boton);
            auto* pulsador = qobject_cast<QPushButton*>(f.control(boton));
            ASSERT_TRUE(accion || pulsador);
            const bool habilitado = accion ? c.barra : c.panel;
            EXPECT_EQ(accion ? accion->isEnabled() : pulsador->isEnabled(), habilitado);
            EXPECT_EQ(accion ? accion->toolTip() : pulsador->toolTip(), hint);
            if (!c.barra) {
                EXPECT_FALSE(avisosAlbaranAbreVentana(f.form->Comandos(), boton));
            }
        }
    }
}

// Each button opens its party's window over the note's notices row with the form's menu name and
// caption: editable while the note is entered (a box ticked by Space and the mobiles typed go into
// the row, which stays for the save), read-only on a shown note by the toolbar (the stored settings
// shown, wrong mobiles closing unchecked, nothing changed). A title strip's button gives the focus
// to its side's name box afterwards; the recipient's toolbar button on a shown note leaves it on
// "Buscar albarán".
TEST(AvisosAlbaranTest, EachButtonOpensItsPartysWindowEditableOnlyWhileTheNoteIsEntered)
{
    const struct {
        const char* boton;
        bool remitente;
    } botones[] = {{"tbtnAvisosRem", true}, {"bAvisosRem", true}, {"tbtnAvisosDes", false}, {"bAvisosDes", false}};
    const dataset::FieldValues guardados{{u"B_REM_REP_SMS"_s, true},
                                         {u"V_REM_MOVILES"_s, u"600 12 34"_s},
                                         {u"B_DES_INCI_SMS"_s, true},
                                         {u"B_DES_REC_DEL_EMAIL"_s, true},
                                         {u"V_DES_MOVILES"_s, u"600 12 34"_s}};
    for (const auto& b : botones) {
        for (const bool entrada : {true, false}) {
            // A title strip's button is pressed on a note being entered alone.
            if (b.boton[0] == 'b' && !entrada)
                continue;
            SCOPED_TRACE(std::string(b.boton) + (entrada ? " on a new note" : " on a shown note"));
            AvisosAlbaranEnFormulario f(entrada ? NotaAvisos::Nueva : NotaAvisos::Mostrada, entrada ? dataset::FieldValues{} : guardados);
            MemTable& avisos = f.avisos();
            ASSERT_TRUE(TablaConFila(avisos));
            QStringList vista;
            MessageBoxRecorder cajas;
            const auto paso = [&](DialogoAvisos& w) {
                QStringList marcadas;
                for (widgets::CheckBox* c : w.pnDatos->findChildren<widgets::CheckBox*>())
                    if (c->isChecked())
                        marcadas << c->objectName();
                vista = {w.windowTitle(), w.NomMenu(), w.CaptionMenu(), w.pnDatos->isEnabled() ? u"editable"_s : u"read-only"_s,
                         marcadas.join(u' '), w.cdbeMoviles->text()};
                if (entrada) {
                    widgets::CheckBox* alta = w.casilla(u"chbdbAltaSms"_s);
                    alta->setFocus();
                    QTest::keyClick(alta, Qt::Key_Space);
                    QTest::keyClicks(w.cdbeMoviles, u"600000001"_s);
                    QTest::keyClick(w.cdbeMoviles, Qt::Key_Return);
                }
                if (w.isVisible())
                    QTest::keyClick(&w, Qt::Key_Escape);
                EXPECT_FALSE(w.isVisible());
            };
            if (b.remitente)
                alMostrarse<TfAlbaranesAvisosRem>([&](TfAlbaranesAvisosRem& w) { paso(w); });
            else
                alMostrarse<TfAlbaranesAvisosDes>([&](TfAlbaranesAvisosDes& w) { paso(w); });
            ASSERT_TRUE(f.form->Comandos().pulsa(QString::fromLatin1(b.boton)));
            const QString marcadas = entrada ? QString() : b.remitente ? u"chbdbRepartoSms"_s : u"chbdbInciSms chbdbRecDelEmail"_s;
            EXPECT_EQ(vista, (QStringList{QString::fromUtf8(avisosAlbaranParte(b.remitente)), u"bbtnServicios"_s, u"Servicios"_s,
                                          entrada ? u"editable"_s : u"read-only"_s, marcadas, entrada ? QString() : u"600 12 34"_s}));
            EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
            EXPECT_EQ(fAlbaranesAvisosRem, nullptr);
            EXPECT_EQ(fAlbaranesAvisosDes, nullptr);
            ASSERT_TRUE(TablaConFila(avisos));
            if (entrada) {
                EXPECT_EQ(avisos.state(), MemTable::State::Insert) << "kept for the save";
                EXPECT_TRUE(avisos.value(avisosAlbaranCampo(b.remitente, u"B_·_ALTA_SMS"_s)).toBool());
                EXPECT_EQ(avisos.value(avisosAlbaranCampo(b.remitente, u"V_·_MOVILES"_s)).toString(), u"600000001"_s);
                EXPECT_FALSE(avisos.value(avisosAlbaranCampo(!b.remitente, u"B_·_ALTA_SMS"_s)).toBool()) << "the other party's";
            } else {
                EXPECT_EQ(avisos.state(), MemTable::State::Browse);
                EXPECT_FALSE(avisos.hasChanges());
                EXPECT_FALSE(avisos.value(avisosAlbaranCampo(b.remitente, u"B_·_ALTA_SMS"_s)).toBool());
            }
            QWidget* foco = f.form->focusWidget();
            if (b.boton[0] == 'b' && entrada) {
                EXPECT_EQ(foco, f.control(b.remitente ? u"bebdNomOri"_s : u"bebdNomDes"_s));
            } else if (!b.remitente && !entrada) {
                EXPECT_EQ(foco, f.control(u"bBuscarAlbaran"_s));
            }
        }
    }
}

// A shown note without a notices row shows its notices empty and read-only, and keeps no row:
// the one appended for the window leaves the table unlogged, its key parameters " ". Emptying the
// notices table likewise sends nothing.
TEST(AvisosAlbaranTest, AShownNoteWithoutNoticesRowKeepsNoneAndEmptyingSendsNothing)
{
    for (const bool remitente : {true, false}) {
        SCOPED_TRACE(avisosAlbaranParte(remitente));
        AvisosAlbaranEnFormulario f(NotaAvisos::Mostrada, {}, false);
        MemTable& avisos = f.avisos();
        ASSERT_TRUE(avisos.isActive() && avisos.isEmpty());
        QStringList vista;
        const auto paso = [&](DialogoAvisos& w) {
            vista << (w.pnDatos->isEnabled() ? u"editable"_s : u"read-only"_s);
            for (widgets::CheckBox* c : w.pnDatos->findChildren<widgets::CheckBox*>())
                if (c->isChecked())
                    vista << c->objectName();
            w.bCerrar->click();
        };
        if (remitente)
            alMostrarse<TfAlbaranesAvisosRem>([&](TfAlbaranesAvisosRem& w) { paso(w); });
        else
            alMostrarse<TfAlbaranesAvisosDes>([&](TfAlbaranesAvisosDes& w) { paso(w); });
        ASSERT_TRUE(f.form->Comandos().pulsa(remitente ? u"tbtnAvisosRem"_s : u"tbtnAvisosDes"_s));
        EXPECT_EQ(vista, QStringList{u"read-only"_s});
        EXPECT_TRUE(avisos.isEmpty());
        EXPECT_FALSE(avisos.hasChanges());
        for (const QString& clave : {u"V_ALBARAN"_s, u"V_SUBALBARAN"_s})
            EXPECT_EQ(avisos.param(clave).value_or(core::Variant()), core::Variant(u" "_s)) << clave.toStdString();
    }

    AvisosAlbaranEnFormulario f(NotaAvisos::Mostrada, {{u"B_REM_ALTA_SMS"_s, true}});
    MemTable& avisos = f.avisos();
    ASSERT_EQ(avisos.recordCount(), 1);
    avisos.clearChanges();
    f.form->PaginaGeneral().Avisos().VaciaTablaAvisos();
    EXPECT_TRUE(avisos.isActive() && avisos.isEmpty());
    EXPECT_FALSE(avisos.hasChanges());
    EXPECT_EQ(avisos.param(u"V_SUBALBARAN"_s).value_or(core::Variant()), core::Variant(u" "_s));
}
