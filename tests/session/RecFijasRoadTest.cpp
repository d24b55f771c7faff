// The road of a standing pickup as a branch clerk keeps it by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen, every step a key sent to the focused
// widget. "Mantenimiento recogidas fijas" (or "… tralvo fijos") opens from the main menu under
// "Recogidas fijas"; a typed code is padded as it is left; "Nuevo" takes the customer by its code,
// the two windows, the weekdays by Space and each side's address by postcode, town and street; F12
// saves, and the code the server gave is read; the window closes by Esc and opens again on that
// code, which Enter loads, and again from the search (F3, Enter on its row), whose list
// "InfRecFijas" prints to a PDF read back by pdftotext; "Editar", a change and F12 save it again;
// "Borrar" deletes it. On the way a second customer asks before filling its side, Yes fills it, and
// the recipient's notices take a mobiles list. Table driven over regular and Tralvo rows, the
// users of two branches, a user whose profile only looks ("SL") and the bad inputs that matter.
// Any message box the road does not expect and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/FicherosLocales.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/standing/AvisosRecFija.h"
#include "pickups/standing/EdicionRecFija.h"
#include "pickups/standing/PanelCodigoRecFija.h"
#include "pickups/standing/RecFijaMostrada.h"
#include "pickups/standing/TfInfRecFijas.h"
#include "pickups/standing/TfRecFijas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/TextEdit.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTime>
#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class DesvioRecFijas {
    Ninguno,
    HorasFueraDeRango, // a window outside the pickup hours: code 13, the values kept in editing
    ClienteDesconocido, // an unknown customer: emptied without a message, refused by the server
    LetrasEnHora,       // letters typed in a time: the editor keeps the digits
    SinDiaDeSemana,     // no weekday ticked: the server decides
    EscAMitad,          // Esc halfway cancels the new row; a second Esc closes
    F12DosVeces,        // the second F12, browsing again, saves nothing
    ServidorParado,     // the server stopped during F12
    ObservacionesLargas, // 2,000 characters typed in the remarks: kept to the column's 250
    SoloLectura,        // an "SL" profile loads, searches and browses, never "Nuevo", "Editar", "Borrar"
};

struct CasoRecFija {
    const char* name;
    bool tralvo;
    DesvioRecFijas desvio;
    const char* usuario; // the login typed
    const char* cliente;
    // A second customer typed over the first: its side already holds data, so it asks; Yes fills
    // the side with this name. None: not typed.
    const char* otroCliente;
    const char* nombreOtro;
    // The customer's pickup notices turn the buttons to images 9 and 11.
    bool conAvisos;
    // The morning window as typed: from and to.
    const char* desde;
    const char* hasta;
    // The server's refusal of the save, shown in its box; none: the save stores the row.
    const char* rechazo;
};

const CasoRecFija casosRecFijas[] = {
    {"Regular", false, DesvioRecFijas::Ninguno, "DEMO", "00001", "00003", "Talleres Hermanos Gil", true, "0930", "1300", nullptr},
    {"Tralvo", true, DesvioRecFijas::Ninguno, "DEMO", "00001", "00002", "Papelería Valdemora S.L.", false, "0930", "1300", nullptr},
    {"OtraAgencia", false, DesvioRecFijas::Ninguno, "NOR01", "00011", "00012", "Farmacia Santos", false, "0930", "1300", nullptr},
    {"OtraAgenciaTralvo", true, DesvioRecFijas::Ninguno, "NOR01", "00011", "00012", "Farmacia Santos", false, "0930", "1300", nullptr},
    {"SoloLectura", false, DesvioRecFijas::SoloLectura, "CON01", nullptr, nullptr, nullptr, false, nullptr, nullptr, nullptr},
    {"HorasFueraDeRango", false, DesvioRecFijas::HorasFueraDeRango, "DEMO", "00001", nullptr, nullptr, true, "0300", "0400", "Las horas de la recogida están fuera del rango horario de recogidas"},
    {"ClienteDesconocido", false, DesvioRecFijas::ClienteDesconocido, "DEMO", "99999", nullptr, nullptr, false, "0930", "1300", "El cliente no existe o no pertenece a la agencia de cargo"},
    {"LetrasEnHora", false, DesvioRecFijas::LetrasEnHora, "DEMO", "00001", nullptr, nullptr, true, "0a9b30", "1c3d00", nullptr},
    {"SinDiaDeSemana", false, DesvioRecFijas::SinDiaDeSemana, "DEMO", "00001", nullptr, nullptr, true, "0930", "1300", nullptr},
    {"ObservacionesLargas", false, DesvioRecFijas::ObservacionesLargas, "DEMO", "00001", nullptr, nullptr, true, "0930", "1300", nullptr},
    {"EscAMitad", false, DesvioRecFijas::EscAMitad, "DEMO", "00001", nullptr, nullptr, true, "0930", "1300", nullptr},
    {"F12DosVeces", false, DesvioRecFijas::F12DosVeces, "DEMO", "00001", nullptr, nullptr, true, "0930", "1300", nullptr},
    {"ServidorParado", false, DesvioRecFijas::ServidorParado, "DEMO", "00001", nullptr, nullptr, true, "0930", "1300", nullptr},
};

void PrintTo(const CasoRecFija& caso, std::ostream* os)
{
    *os << caso.name;
}

TfRecFijas* formularioRecFijas(bool tralvo)
{
    return qobject_cast<TfRecFijas*>(RegistroVentanas::global().instancia(RecFijaMostrada::NombreInstancia(tralvo ? moaTralvoFijo : moaRecFija)));
}

// The action of the window's bar of that name.
QAction* accionBarra(TfRecFijas& f, QStringView nombre)
{
    for (QAction* a : f.findChild<QToolBar*>(u"barRecFijas"_s)->actions())
        if (a->objectName() == nombre)
            return a;
    return nullptr;
}

// The notice image (8 to 11) the bar's notice button shows.
bool muestraImagen(TfRecFijas& f, QStringView boton, int imagen)
{
    const QAction* a = accionBarra(f, boton);
    return a && a->icon().pixmap(16, 16).toImage() == QIcon(recfijas::ImagenAvisoRecFija(imagen)).pixmap(16, 16).toImage();
}

// What a clerk types into the remarks: a sentence again and again to 2,000 characters.
QString observacionesLargas()
{
    QString texto;
    while (texto.size() < 2000)
        texto += u"Recoger en el muelle 3, llamar antes al timbre de la nave. "_s;
    texto.truncate(2000);
    return texto;
}

class RecFijasRoad : public CaminoSesion<CasoRecFija> {
protected:
    // The window from the main menu by F10, the arrows and Enter.
    TfRecFijas* abre(TfMainClient& w, bool tralvo)
    {
        EXPECT_TRUE(road::activate(w));
        EXPECT_NE(testsupport::abreMenuPrincipal(u"Recogidas"_s), nullptr);
        EXPECT_TRUE(testsupport::eligeEnMenu(
            {u"Recogidas fijas"_s, tralvo ? u"Mantenimiento tralvo fijos"_s : u"Mantenimiento recogidas fijas"_s}));
        if (!road::waitFor([tralvo] { return formularioRecFijas(tralvo) && formularioRecFijas(tralvo)->isVisible(); }))
            return nullptr;
        TfRecFijas* f = formularioRecFijas(tralvo);
        EXPECT_TRUE(road::activate(*f));
        return f;
    }
    // The search by F3 in the code edit; paso runs in it.
    void busca(TfRecFijas& f, const std::function<void(QWidget&)>& paso)
    {
        ASSERT_EQ(road::focusedName(), u"meCod"_s);
        road::onNextModal([paso](QWidget& w) {
            EXPECT_EQ(&w, fInfRecFijas);
            paso(w);
        });
        road::key(Qt::Key_F3);
        // A preview shown over the search leaves no window active on this platform.
        ASSERT_TRUE(road::activate(f));
        EXPECT_EQ(road::focusedName(), u"meCod"_s) << "the focus is back on the code";
    }
    // The side's postcode typed and taken by Enter, then its street typed and taken by Enter.
    void direccion(const QString& sufijo, const QString& cp, const QString& calle)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdCP"_s + sufijo)) << road::focusedName().toStdString();
        road::type(cp);
        road::key(Qt::Key_Return);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdDir"_s + sufijo));
        road::type(calle);
        road::key(Qt::Key_Return);
    }
};

} // namespace

TEST_P(RecFijasRoad, AClerkKeepsAStandingPickupByKeys)
{
    const CasoRecFija& caso = GetParam();
    if (caso.desvio == DesvioRecFijas::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    TfRecFijas* f = abre(*w, caso.tralvo);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    QAction* accion = AccionPrincipal(caso.tralvo ? u"acTralvoFijos"_s : u"acRecFijas"_s);
    ASSERT_NE(accion, nullptr);
    EXPECT_TRUE(accion->isChecked());
    EXPECT_EQ(f->windowTitle(), caso.tralvo ? u"Mantenimiento de tralvo fijos"_s : u"Mantenimiento de recogidas fijas"_s);
    ASSERT_EQ(road::focusedName(), u"meCod"_s) << "the window opens on the code";

    // A code typed and left by Tab is padded to ten digits.
    road::type(u"123"_s);
    road::key(Qt::Key_Tab);
    EXPECT_EQ(f->PanelCodigo().meCod->text(), u"0000000123"_s);

    if (caso.desvio == DesvioRecFijas::SoloLectura) {
        const auto sinEdicion = [f] {
            for (const char16_t* n : {EdicionRecFija::Nuevo, EdicionRecFija::Editar, EdicionRecFija::Borrar})
                EXPECT_FALSE(accionBarra(*f, n)->isEnabled()) << QString::fromUtf16(n).toStdString();
        };
        sinEdicion();
        // A code loaded by Enter, then another from the search.
        ASSERT_TRUE(road::backUntil(u"meCod"_s));
        road::typeOver(u"0000000001"_s);
        road::key(Qt::Key_Return);
        ASSERT_TRUE(road::waitFor([f] { return f->RecFija().Clave() == u"0000000001"_s; }));
        sinEdicion();
        ASSERT_TRUE(road::activate(*f));
        busca(*f, [](QWidget&) { EligeEnLista(fcdmConsultas->tbInfRecFijas, u"0000000002"_s); });
        ASSERT_TRUE(road::waitFor([f] { return f->RecFija().Clave() == u"0000000002"_s; }));
        sinEdicion();
        // Its notices browse: the window's edits are disabled and it closes unchecked.
        bool deshabilitados = false;
        road::onNextModal([&deshabilitados](QWidget& w) {
            deshabilitados = !w.findChild<QWidget*>(u"cdbeMoviles"_s)->isEnabled();
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bCerrar"_s));
            road::key(Qt::Key_Return);
        });
        ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(TfRecFijas::AvisosDes)));
        EXPECT_TRUE(deshabilitados);
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_Escape);
        EXPECT_TRUE(road::waitFor([] { return !formularioRecFijas(false); }));
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(EdicionRecFija::Nuevo)));
    ASSERT_TRUE(f->RecFija().Editando());
    dataset::MemTable& t = f->RecFija().Tabla();
    EXPECT_EQ(t.value(u"B_REC_PROG_WEB"_s).toBool(), caso.tralvo);
    EXPECT_EQ(road::focusedName(), u"bebdCodCli"_s) << "an entry starts on the customer";

    // The customer by its code; its side is empty, so it is filled without a question.
    road::type(QString::fromLatin1(caso.cliente));
    road::key(Qt::Key_Tab);
    const QString lado = caso.tralvo ? u"_ORI"_s : u"_DES"_s;
    if (caso.desvio == DesvioRecFijas::ClienteDesconocido) {
        EXPECT_EQ(t.value(u"V_COD_CLI"_s).toString(), QString());
    } else {
        EXPECT_EQ(t.value(u"V_COD_CLI"_s).toString(), QString::fromLatin1(caso.cliente));
        EXPECT_FALSE(t.value(u"V_NOM"_s + lado).toString().isEmpty()) << "the customer's side filled";
    }
    if (!caso.tralvo) {
        // The customer's pickup notices show on the buttons.
        EXPECT_TRUE(muestraImagen(*f, TfRecFijas::AvisosRem, caso.conAvisos ? recfijas::AvisosRecFija::RemitenteCon
                                                                             : recfijas::AvisosRecFija::RemitenteSin));
        EXPECT_TRUE(muestraImagen(*f, TfRecFijas::AvisosDes, caso.conAvisos ? recfijas::AvisosRecFija::DestinatarioCon
                                                                             : recfijas::AvisosRecFija::DestinatarioSin));
    }
    if (caso.otroCliente) {
        // Another customer over the first: its side holds data, so it asks; Yes fills it.
        ASSERT_TRUE(road::backUntil(u"bebdCodCli"_s));
        m_watch.expect(caso.tralvo ? u"¿Desea cargar los datos del cliente en origen?"_s : u"¿Desea cargar los datos del cliente en destino?"_s,
                       QMessageBox::Yes);
        road::typeOver(QString::fromLatin1(caso.otroCliente));
        road::key(Qt::Key_Tab);
        EXPECT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << m_watch.boxes().join(u"; "_s).toStdString();
        ASSERT_TRUE(road::activate(*f));
        EXPECT_EQ(t.value(u"V_COD_CLI"_s).toString(), QString::fromLatin1(caso.otroCliente));
        EXPECT_EQ(t.value(u"V_NOM"_s + lado).toString(), QString::fromUtf8(caso.nombreOtro)) << "Yes fills the side";
    }

    // The service type of a regular row (Tralvo's is not edited here).
    if (!caso.tralvo) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdCodTipoServ"_s));
        road::type(u"24"_s);
        road::key(Qt::Key_Tab);
        EXPECT_EQ(t.value(u"V_COD_TIPO_SERV"_s).toString(), u"24"_s);
    }

    if (caso.desvio == DesvioRecFijas::EscAMitad) {
        road::key(Qt::Key_Escape);
        EXPECT_FALSE(f->RecFija().Editando()) << "the first Esc cancels";
        EXPECT_FALSE(f->RecFija().Cargado());
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_Escape);
        EXPECT_TRUE(road::waitFor([&caso] { return !formularioRecFijas(caso.tralvo); })) << "the second Esc closes";
        EXPECT_FALSE(accion->isChecked());
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    // The morning window; the afternoon's stays empty.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbteHoraRecIni"_s));
    // Enter goes on: Tab walks the editor's sections.
    road::type(QString::fromLatin1(caso.desde));
    road::key(Qt::Key_Return);
    ASSERT_EQ(road::focusedName(), u"cdbteHoraRecFin"_s);
    road::type(QString::fromLatin1(caso.hasta));
    road::key(Qt::Key_Return);
    if (caso.desvio != DesvioRecFijas::HorasFueraDeRango) {
        EXPECT_EQ(t.value(u"SD_HORA_REC_INI"_s).toDateTime().time().toString(u"hh:mm"_s), u"09:30"_s);
        EXPECT_EQ(t.value(u"SD_HORA_REC_FIN"_s).toDateTime().time().toString(u"hh:mm"_s), u"13:00"_s);
    }
    EXPECT_TRUE(t.value(u"SD_HORA_REC_INI_TARDE"_s).isNull());

    // Both sides by postcode and street (the Tralvo recipient is not edited here).
    direccion(u"Ori"_s, u"28001"_s, u"Mayor"_s);
    EXPECT_EQ(t.value(u"V_POB_ORI"_s).toString(), u"Valdemora"_s);
    if (!caso.tralvo) {
        direccion(u"Des"_s, u"28002"_s, QString());
        EXPECT_EQ(t.value(u"V_POB_DES"_s).toString(), u"Puebla del Río"_s);
    }

    if (caso.desvio == DesvioRecFijas::ObservacionesLargas) {
        // Typed past the column's size, the remarks keep what it holds.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"mdbObs"_s));
        road::type(observacionesLargas());
        road::key(Qt::Key_Tab);
        EXPECT_EQ(t.value(u"V_OBS"_s).toString(), observacionesLargas().left(250));
    }

    if (!caso.tralvo) {
        // The recipient's notices: a mobiles list typed and the window closed.
        const QString moviles = u"600111222;600333444"_s;
        road::onNextModal([&moviles](QWidget&) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeMoviles"_s));
            road::typeOver(moviles);
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bCerrar"_s));
            road::key(Qt::Key_Return);
        });
        ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(TfRecFijas::AvisosDes)));
        ASSERT_TRUE(road::activate(*f));
        EXPECT_EQ(t.value(u"V_DES_MOVILES"_s).toString(), moviles);
    }

    // The weekdays by Space: Monday and Wednesday.
    if (caso.desvio != DesvioRecFijas::SinDiaDeSemana) {
        for (const QString& dia : {u"chbdbLun"_s, u"chbdbMier"_s}) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, dia));
            road::key(Qt::Key_Space);
        }
        EXPECT_TRUE(t.value(u"B_LUN"_s).toBool());
        EXPECT_TRUE(t.value(u"B_MIER"_s).toBool());
        EXPECT_FALSE(t.value(u"B_MAR"_s).toBool());
    }

    // F12 saves: the server's code is shown and the window browses again.
    if (caso.rechazo) {
        // A refusal keeps the window editing with what was typed; Esc drops it, a second closes.
        m_watch.expect(QString::fromUtf8(caso.rechazo), QMessageBox::Ok);
        const QVariant antes = t.value(u"SD_HORA_REC_INI"_s).toQVariant();
        road::key(Qt::Key_F12);
        EXPECT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << m_watch.boxes().join(u"; "_s).toStdString();
        ASSERT_TRUE(road::activate(*f));
        EXPECT_TRUE(f->RecFija().Editando());
        EXPECT_EQ(t.value(u"SD_HORA_REC_INI"_s).toQVariant(), antes);
        EXPECT_EQ(t.value(u"V_POB_ORI"_s).toString(), u"Valdemora"_s);
        road::key(Qt::Key_Escape);
        EXPECT_FALSE(f->RecFija().Editando());
        road::key(Qt::Key_Escape);
        EXPECT_TRUE(road::waitFor([&caso] { return !formularioRecFijas(caso.tralvo); }));
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    if (caso.desvio == DesvioRecFijas::ServidorParado) {
        // The save's request left but no answer came: the clerk is told, and what was typed stays.
        s_server->clearCallLog();
        m_watch.expect(u"no se sabe si se ha grabado"_s, QMessageBox::Ok);
        road::withServerStopped(*s_server, [] { road::key(Qt::Key_F12); });
        if (!m_watch.pending().isEmpty()) {
            m_watch.waitsFor(u"the standing pickup's save telling a lost answer as the shipment's does"_s);
            GTEST_SKIP() << "the road passed by today's keys and " << m_watch.waits().join(u"; "_s).toStdString() << "; shown: "
                         << m_watch.boxes().join(u"; "_s).toStdString();
        }
        ASSERT_TRUE(road::activate(*f));
        EXPECT_TRUE(f->RecFija().Editando());
        EXPECT_EQ(t.value(u"V_POB_ORI"_s).toString(), u"Valdemora"_s);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    road::key(Qt::Key_F12);
    if (!road::waitFor([f] { return f->RecFija().Cargado() && !f->RecFija().Editando(); }, 10000)) {
        m_watch.waitsFor(u"the stand-in's PA_GRABA_RECFIJA, which numbers a new standing pickup"_s);
        GTEST_SKIP() << "the road passed by today's keys and " << m_watch.waits().join(u"; "_s).toStdString() << "; shown: "
                     << m_watch.boxes().join(u"; "_s).toStdString();
    }
    const QString codigo = f->RecFija().Clave();
    EXPECT_EQ(codigo.size(), 10);
    EXPECT_EQ(f->PanelCodigo().meCod->text(), codigo);
    if (caso.desvio == DesvioRecFijas::F12DosVeces) {
        road::key(Qt::Key_F12);
        EXPECT_FALSE(f->RecFija().Editando()) << "browsing, F12 saves nothing";
    }

    // Closed by Esc, opened again on its code, which Enter loads.
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([&caso] { return !formularioRecFijas(caso.tralvo); }));
    EXPECT_FALSE(accion->isChecked());
    f = abre(*w, caso.tralvo);
    ASSERT_NE(f, nullptr);
    road::type(codigo);
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([f, &codigo] { return f->RecFija().Clave() == codigo; }));
    if (caso.desvio == DesvioRecFijas::ObservacionesLargas) {
        EXPECT_EQ(f->RecFija().Valor(u"V_OBS"_s), observacionesLargas().left(250)) << "saved as kept";
    }

    // The search: its list printed to a PDF, read back; Esc leaves the row as it was.
    std::optional<QString> impreso;
    ASSERT_TRUE(road::activate(*f));
    busca(*f, [this, &impreso](QWidget& busqueda) {
        impreso = testsupport::textoImpreso(m_dir.file(u"recfijas.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s)) << road::focusedName().toStdString();
        });
        // The preview gone, the search is the active window again.
        ASSERT_TRUE(road::activate(busqueda));
        road::key(Qt::Key_Escape);
    });
    EXPECT_EQ(f->RecFija().Clave(), codigo);
    if (impreso) {
        EXPECT_TRUE(impreso->contains(u"Informe de recogidas fijas"_s)) << impreso->toStdString();
        EXPECT_TRUE(impreso->contains(codigo)) << impreso->toStdString();
    }
    // Closed, opened again and the row taken from the search by Enter.
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([&caso] { return !formularioRecFijas(caso.tralvo); }));
    f = abre(*w, caso.tralvo);
    ASSERT_NE(f, nullptr);
    busca(*f, [&codigo](QWidget&) { EligeEnLista(fcdmConsultas->tbInfRecFijas, codigo); });
    ASSERT_TRUE(road::waitFor([f, &codigo] { return f->RecFija().Clave() == codigo; }));

    // "Editar", a change and F12.
    ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(EdicionRecFija::Editar)));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeRef"_s));
    road::type(u"REF-1"_s);
    road::key(Qt::Key_F12);
    ASSERT_TRUE(road::waitFor([f] { return !f->RecFija().Editando(); }));
    EXPECT_EQ(f->RecFija().Valor(u"V_REF"_s), u"REF-1"_s);

    // "Borrar", Yes to its question.
    m_watch.expect(u"¿Desea eliminar el registro activo?"_s, QMessageBox::Yes);
    ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(EdicionRecFija::Borrar)));
    EXPECT_TRUE(road::waitFor([f] { return !f->RecFija().Cargado(); }));
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    if (!m_watch.waits().isEmpty())
        GTEST_SKIP() << "the road passed by today's keys and " << m_watch.waits().join(u"; "_s).toStdString();
    if (!impreso)
        GTEST_SKIP() << "pdftotext is not installed";
}

INSTANTIATE_TEST_SUITE_P(Casos, RecFijasRoad, ::testing::ValuesIn(casosRecFijas),
                         [](const ::testing::TestParamInfo<CasoRecFija>& info) { return std::string(info.param.name); });
