// The pickup notices on the road, by keyboard alone: the real program against velda-server --demo
// --demo-lookups, offscreen. "Recogidas" opens from the main menu by its keys and a demo pickup is
// loaded by its code; the notice buttons' pictures are read against the demo's notices rows, and
// both notice windows are opened read-only by their toolbar keys, read against the row and closed
// with Esc, leaving the row as it was. The entering table walks the windows of a pickup being
// edited by "Editar" (ticks, mobiles typed, a bad list refused with its message).
// Any message box the road does not expect and any English text shown fails it.

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DialogoAvisos.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/AvisosRecogida.h"
#include "pickups/form/CabeceraRecogida.h"
#include "pickups/form/PaginaRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/TextEdit.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtGui/QAction>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// A demo pickup with the pictures its notices row gives the buttons and what each window shows.
struct CasoAvisos {
    const char* name;
    const char* codigo;
    int remitente, destinatario;      // the pictures: 35/33 sender, 34/32 recipient
    const char* marcadasRemitente;    // the ticked boxes of the sender's window, joined by ","
    const char* marcadasDestinatario; // and of the recipient's
    const char* movilesDestinatario;
};

const CasoAvisos casosAvisos[] = {
    {"AvisoDeCadaParte", "801", 35, 34, "chbdbRemAltaEmail", "chbdbDesAltaSms", "600111222"},
    {"SoloElEmailDeRealizada", "802", 33, 32, "chbdbRemFinEmail", "", ""},
    {"DestinatarioPorSmsConDosMoviles", "803", 35, 34, "chbdbRemAltaEmail", "chbdbDesRepSms", "600111222;600333444"},
    {"TresDestinos", "805", 35, 32, "chbdbRemAltaEmail", "", ""},
};

void PrintTo(const CasoAvisos& caso, std::ostream* os)
{
    *os << caso.name;
}

TfRecogidas* formularioAvisos()
{
    return qobject_cast<TfRecogidas*>(RegistroVentanas::global().instancia(u"TfRecogidas"_s));
}

// What a notice window showed: its title, whether it could be changed, its ticked boxes and the
// party's mobiles.
struct VistaAvisos {
    QString titulo;
    bool editable = true;
    QStringList marcadas;
    QString moviles;
};

// Steps shared by the road's cases: the demo clerk's login, the form opened from the main menu
// and a pickup loaded by its code typed and Enter.
template <class Caso>
class CaminoAvisos : public CaminoSesion<Caso> {
protected:
    TfRecogidas* abreRecogida(const QString& codigo)
    {
        this->entraPorTeclado();
        Arranca();
        EXPECT_NE(fMainClient, nullptr);
        if (!fMainClient)
            return nullptr;
        TfMainClient& w = *fMainClient;
        EXPECT_TRUE(road::waitFor([&] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000));
        EXPECT_TRUE(road::activate(w));
        EXPECT_NE(testsupport::abreMenuPrincipal(u"Recogidas"_s), nullptr);
        EXPECT_TRUE(testsupport::eligeEnMenu({u"Recogidas"_s}));
        if (!road::waitFor([] { return formularioAvisos() && formularioAvisos()->isVisible(); }))
            return nullptr;
        TfRecogidas& f = *formularioAvisos();
        EXPECT_TRUE(road::activate(f));
        EXPECT_EQ(road::focusedName(), u"meCod"_s);
        road::type(codigo);
        road::key(Qt::Key_Return);
        EXPECT_TRUE(road::waitFor([&f] { return f.Recogida().Cargado(); })) << this->m_watch.problems().join(u'\n').toStdString();
        return &f;
    }

    // The notice window of the toolbar button, opened by its keys; the step runs in it, then Esc.
    VistaAvisos abreAvisos(TfRecogidas& f, const char16_t* boton, std::function<void(DialogoAvisos&)> paso = {})
    {
        auto vista = std::make_shared<VistaAvisos>();
        road::onNextModal([vista, paso](QWidget& ventana) {
            auto* w = qobject_cast<DialogoAvisos*>(&ventana);
            ASSERT_NE(w, nullptr) << ventana.objectName().toStdString();
            vista->titulo = w->windowTitle();
            vista->editable = w->pnDatos->isEnabled();
            for (widgets::CheckBox* c : w->pnDatos->findChildren<widgets::CheckBox*>())
                if (c->isChecked())
                    vista->marcadas.append(c->objectName());
            vista->moviles = w->cdbeMoviles->text();
            if (paso)
                paso(*w);
            road::key(Qt::Key_Escape);
            EXPECT_TRUE(road::waitFor([w] { return !w->isVisible(); })) << "Esc closes the window";
        });
        EXPECT_TRUE(road::activate(f));
        EXPECT_TRUE(road::pressToolButton(QString::fromUtf16(boton))) << QString::fromUtf16(boton).toStdString();
        EXPECT_TRUE(road::waitFor([vista] { return !vista->titulo.isEmpty(); })) << "the window showed";
        EXPECT_TRUE(road::activate(f));
        return *vista;
    }
};

class PickupRoadAvisos : public CaminoAvisos<CasoAvisos> {};

} // namespace

TEST_P(PickupRoadAvisos, TheNoticeButtonsAndWindowsShowTheDemoPickupsNotices)
{
    const CasoAvisos& caso = GetParam();
    setDirectorioAplicacion(m_dir.path());
    TfRecogidas* form = abreRecogida(QString::fromLatin1(caso.codigo));
    ASSERT_NE(form, nullptr) << m_watch.problems().join(u'\n').toStdString();
    TfRecogidas& f = *form;
    const recogidas::AvisosRecogida& avisos = f.PestanaRecogida().Avisos();
    EXPECT_EQ(avisos.ImagenRemitente(), caso.remitente);
    EXPECT_EQ(avisos.ImagenDestinatario(), caso.destinatario);
    for (const auto& [boton, imagen] : {std::pair{u"tbtnAvisosRem", caso.remitente}, {u"tbtnAvisosDes", caso.destinatario}})
        EXPECT_EQ(f.Comandos().boton(QString::fromUtf16(boton))->property("ImageIndex").toInt(), imagen);
    for (const auto& [boton, imagen] : {std::pair{u"bAvisosRem", caso.remitente}, {u"bAvisosDes", caso.destinatario}})
        EXPECT_EQ(f.findChild<QWidget*>(QString::fromUtf16(boton))->property("ImageIndex").toInt(), imagen);
    dataset::MemTable& fila = *f.Recogida().Tablas().tbRecAvisos;
    ASSERT_EQ(fila.recordCount(), 1) << "the demo pickup's notices row";

    const VistaAvisos remitente = abreAvisos(f, recogidas::AvisosRecogida::BarraRemitente);
    EXPECT_EQ(remitente.titulo, u"Avisos remitente"_s);
    EXPECT_FALSE(remitente.editable) << "a pickup not being edited opens it read-only";
    EXPECT_EQ(remitente.marcadas.join(u','), QString::fromLatin1(caso.marcadasRemitente));
    const VistaAvisos destinatario = abreAvisos(f, recogidas::AvisosRecogida::BarraDestinatario);
    EXPECT_EQ(destinatario.titulo, u"Avisos destinatario"_s);
    EXPECT_FALSE(destinatario.editable);
    EXPECT_EQ(destinatario.marcadas.join(u','), QString::fromLatin1(caso.marcadasDestinatario));
    EXPECT_EQ(destinatario.moviles, QString::fromLatin1(caso.movilesDestinatario));
    EXPECT_EQ(fila.recordCount(), 1) << "the row stays";
    EXPECT_FALSE(fila.hasChanges());
    EXPECT_EQ(avisos.ImagenRemitente(), caso.remitente) << "the pictures after the windows";

    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupRoadAvisos, ::testing::ValuesIn(casosAvisos),
                         [](const ::testing::TestParamInfo<CasoAvisos>& info) { return std::string(info.param.name); });

namespace {

// An entering step of the notices on a demo pickup being edited: the window's party, the box
// ticked by Space, the mobiles typed and whether Esc closes the window at once; a refused list
// gets its message and a good list typed over it. The picture and the row read back afterwards.
struct EntradaAvisos {
    const char* name;
    bool remitente;
    const char* casilla; // the box the focus is moved to and Space ticks
    const char* moviles; // typed into "Móviles"; null: not typed
    bool rechazada;      // "Los números de móviles no son válidos" before "600111222" closes it
    int imagen;
};

const EntradaAvisos entradasAvisos[] = {
    {"RemitenteConDosMoviles", true, "chbdbRemAltaSms", "600111222;600333444", false, 35},
    {"DestinatarioConMovilesEntrePuntosYComa", false, "chbdbDesFinSms", ";600111222;", false, 34},
    {"DestinatarioConEspacios", false, "chbdbDesRepSms", "600 111 222", true, 34},
    {"RemitenteSinMovilesBajoUnSms", true, "chbdbRemInciSms", "", true, 35},
    {"SoloEmailDeRealizada", true, "chbdbRemFinEmail", nullptr, false, 33},
};

void PrintTo(const EntradaAvisos& caso, std::ostream* os)
{
    *os << caso.name;
}

class PickupRoadAvisosEntrada : public CaminoAvisos<EntradaAvisos> {
protected:
    void antesDeTerminar() override
    {
        // The entry is dropped without a question.
        if (TfRecogidas* f = formularioAvisos())
            f->setCancelaConfirmado(true);
    }
};

} // namespace

TEST_P(PickupRoadAvisosEntrada, TheNoticeWindowsOfAPickupBeingEditedTakeTicksAndMobiles)
{
    const EntradaAvisos& caso = GetParam();
    setDirectorioAplicacion(m_dir.path());
    // A pickup without notices set: 0000000804.
    TfRecogidas* form = abreRecogida(u"804"_s);
    ASSERT_NE(form, nullptr) << m_watch.problems().join(u'\n').toStdString();
    TfRecogidas& f = *form;
    ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaRecogida::Editar)));
    ASSERT_TRUE(road::waitFor([&f] { return f.Recogida().Editando(); }));

    if (caso.rechazada)
        m_watch.expect(u"Los números de móviles no son válidos"_s, QMessageBox::Ok);
    const QString casilla = QString::fromLatin1(caso.casilla);
    const VistaAvisos vista = abreAvisos(
        f, caso.remitente ? recogidas::AvisosRecogida::BarraRemitente : recogidas::AvisosRecogida::BarraDestinatario,
        [&caso, casilla, this](DialogoAvisos& w) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, casilla, 30));
            road::key(Qt::Key_Space);
            EXPECT_TRUE(w.casilla(casilla)->isChecked());
            if (!caso.moviles)
                return;
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeMoviles"_s, 30));
            road::typeOver(QString::fromLatin1(caso.moviles));
            if (caso.rechazada) {
                road::key(Qt::Key_Escape);
                EXPECT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << "the message";
                EXPECT_TRUE(w.isVisible()) << "the window stays open";
                ASSERT_TRUE(road::activate(w));
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeMoviles"_s, 30));
                road::typeOver(u"600111222"_s);
            }
            road::key(Qt::Key_Return);
        });
    EXPECT_TRUE(vista.editable) << "a pickup being edited opens it editable";
    dataset::MemTable& fila = *f.Recogida().Tablas().tbRecAvisos;
    const QString prefijo = caso.remitente ? u"V_REM_"_s : u"V_DES_"_s;
    if (caso.moviles) {
        EXPECT_EQ(fila.value(prefijo + u"MOVILES"_s).toString(), caso.rechazada ? u"600111222"_s : QString::fromLatin1(caso.moviles));
    }
    const recogidas::AvisosRecogida& avisos = f.PestanaRecogida().Avisos();
    EXPECT_EQ(caso.remitente ? avisos.ImagenRemitente() : avisos.ImagenDestinatario(), caso.imagen);
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupRoadAvisosEntrada, ::testing::ValuesIn(entradasAvisos),
                         [](const ::testing::TestParamInfo<EntradaAvisos>& info) { return std::string(info.param.name); });
