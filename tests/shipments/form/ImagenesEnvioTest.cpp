#include "shipments/form/ImagenesEnvio.h"

#include "framework/forms/ComandosFormulario.h"
#include "platform/widgets/DataSource.h"
#include "shipments/form/PaginaImpImagenes.h"
#include "shipments/form/PaginaImputaciones.h"
#include "shipments/form/PaginaIncImagenes.h"
#include "shipments/form/PaginaIncidencias.h"
#include "shipments/form/TfEdImgEnviosInc.h"
#include "tests/shipments/ImagenesEnvioFixture.h"
#include "tests/support/AlMostrarse.h"

#include <QtGui/QAction>

using namespace shipmentstest;
using dataset::MemTable;
using Tipo = ImagenesEnvio::Tipo;

namespace {

struct ImagenesEnvioTipo {
    const char* nombre;
    Tipo tipo;
    const char* sufijo;
};
const ImagenesEnvioTipo imagenesEnvioTipos[] = {{"incidents", Tipo::Incidencia, "EnvIncImg"}, {"imputations", Tipo::Imputacion, "EnvImpImg"}};

MemTable& imagenesEnvioDueno(Tipo tipo)
{
    return tipo == Tipo::Incidencia ? fcdmMantenimientos->tbEnvIncidencias : fcdmMantenimientos->tbEnvImputaciones;
}

MemTable& imagenesEnvioLista(TfEnvios& form, Tipo tipo)
{
    return tipo == Tipo::Incidencia ? form.Incidencias().Imagenes().Imagenes().Lista() : form.Imputaciones().Imagenes().Imagenes().Lista();
}

QString imagenesEnvioCampo(Tipo tipo)
{
    return tipo == Tipo::Incidencia ? u"U_GUID_ENV_INC"_s : u"U_GUID_ENV_IMP"_s;
}

// The owners' tab fetched again, with the list of their pictures.
void imagenesEnvioCarga(TfEnvios& form, Tipo tipo)
{
    form.Mostrar().OlvidaImagenesCargadas();
    // The incidents' pictures come when their sheet shows.
    if (tipo == Tipo::Incidencia) {
        form.Incidencias().CargaIncidenciasEnvio();
        form.Incidencias().Imagenes().Imagenes().Carga();
    } else {
        form.Imputaciones().CargaImputacionesEnvio();
    }
}

} // namespace

TEST(ImagenesEnvio, TheEditorsOpenOnTheFormsListWithTheFocusedOwner)
{
    ImagenesEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    EXPECT_TRUE(RegistroVentanas::global().estaRegistrada(u"TfEdImgEnviosInc"_s)) << "the shipments folder's own editor";
    // The test's editors stand in front of the folder's.
    core::Registrations editores;
    for (const ImagenesEnvioTipo& t : imagenesEnvioTipos)
        editores += DialogoRegistrado::registra(ImagenesEnvio::Editor(t.tipo));
    TfEnvios& form = f.abre();
    for (const ImagenesEnvioTipo& t : imagenesEnvioTipos) {
        SCOPED_TRACE(t.nombre);
        MemTable& dueno = imagenesEnvioDueno(t.tipo);
        imagenesEnvioCarga(form, t.tipo);
        const QString guid = ImagenesEnvioFixture::guidDe(dueno, 2);
        MemTable& lista = imagenesEnvioLista(form, t.tipo);
        f.anadeImagen(lista, imagenesEnvioCampo(t.tipo), dueno, ImagenesEnvio::NomTabla(t.tipo), u"rotura.jpg"_s);
        ASSERT_EQ(lista.recordCount(), 1) << "the focused owner's picture";
        const QString sufijo = QString::fromLatin1(t.sufijo);
        const std::pair<QString, TModoDatos> botones[] = {
            {u"tbtnNueva"_s + sufijo, TModoDatos::moInsercion},
            {u"tbtnEditar"_s + sufijo, TModoDatos::moEdicion},
            {u"tbtnCopiar"_s + sufijo, TModoDatos::moCopia},
        };
        for (const auto& [boton, modo] : botones) {
            SCOPED_TRACE(boton.toStdString());
            DialogoRegistrado::vistas.clear();
            ASSERT_TRUE(form.Boton(boton)->isEnabled());
            EXPECT_TRUE(form.Comandos().pulsa(boton));
            ASSERT_EQ(DialogoRegistrado::vistas.size(), 1);
            const DialogoRegistrado::Vista& v = DialogoRegistrado::vistas[0];
            EXPECT_EQ(v.clase, ImagenesEnvio::Editor(t.tipo));
            EXPECT_EQ(v.nomMenu, u"bbtnEnviosAge"_s);
            EXPECT_EQ(v.tabla, &lista);
            EXPECT_EQ(v.modo, std::optional(modo));
            EXPECT_EQ(v.guidRel, guid);
            const bool anulado = t.tipo == Tipo::Imputacion && modo != TModoDatos::moCopia;
            EXPECT_EQ(v.anulado, anulado ? std::optional<bool>(false) : std::nullopt);
        }
    }
}

TEST(ImagenesEnvio, ADeletedPictureLeavesTheServerBeforeTheList)
{
    ImagenesEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abre();
    for (const ImagenesEnvioTipo& t : imagenesEnvioTipos) {
        SCOPED_TRACE(t.nombre);
        MemTable& dueno = imagenesEnvioDueno(t.tipo);
        imagenesEnvioCarga(form, t.tipo);
        const QString guid = ImagenesEnvioFixture::guidDe(dueno, 1);
        MemTable& lista = imagenesEnvioLista(form, t.tipo);
        const QString campo = imagenesEnvioCampo(t.tipo);
        const QString nomTabla = ImagenesEnvio::NomTabla(t.tipo);
        const QString primera = f.anadeImagen(lista, campo, dueno, nomTabla, u"uno.jpg"_s);
        f.anadeImagen(lista, campo, dueno, nomTabla, u"dos.jpg"_s);
        ASSERT_EQ(lista.recordCount(), 2);
        ASSERT_EQ(ImagenesEnvioFixture::imagenesServidor(nomTabla, campo, guid), 2);
        const QString boton = u"tbtnBorrar"_s + QString::fromLatin1(t.sufijo);
        f.s.server->clearCallLog();
        f.boxes.queue(QMessageBox::No);
        EXPECT_TRUE(form.Comandos().pulsa(boton));
        EXPECT_EQ(lista.recordCount(), 2);
        EXPECT_FALSE(f.metodos().contains(u"BorraImg"_s));

        f.boxes.clear();
        lista.first();
        ASSERT_EQ(lista.value(u"U_GUID"_s).toString(), primera);
        EXPECT_TRUE(form.Comandos().pulsa(boton));
        ASSERT_EQ(f.boxes.boxes().size(), 1);
        EXPECT_EQ(f.boxes.boxes()[0].title, u"Confirmación"_s);
        EXPECT_EQ(f.boxes.boxes()[0].text, u"¿Desea eliminar el registro activo?"_s);
        EXPECT_EQ(f.metodos().count(u"BorraImg"_s), 1);
        EXPECT_EQ(lista.recordCount(), 1);
        EXPECT_NE(lista.value(u"U_GUID"_s).toString(), primera);
        EXPECT_EQ(ImagenesEnvioFixture::imagenesServidor(nomTabla, campo, guid), 1) << "gone on the server";
    }
}

TEST(ImagenesEnvio, TheFoldersOwnIncidentEditorOpensOnTheListOfTheFocusedIncident)
{
    ImagenesEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abre();
    imagenesEnvioCarga(form, Tipo::Incidencia);
    const QString guid = ImagenesEnvioFixture::guidDe(fcdmMantenimientos->tbEnvIncidencias, 2);
    MemTable& lista = form.Incidencias().Imagenes().Imagenes().Lista();
    const int filas = lista.recordCount();
    bool visto = false;
    alMostrarse<TfEdImgEnviosInc>([&](TfEdImgEnviosInc& editor) {
        visto = true;
        EXPECT_EQ(editor.dsDADataSource()->table(), &lista);
        EXPECT_EQ(editor.Modo(), TModoDatos::moInsercion);
        EXPECT_EQ(editor.ValorGuidRel(), guid);
        EXPECT_EQ(editor.NomMenu(), u"bbtnEnviosAge"_s);
    });
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnNuevaEnvIncImg"_s));
    EXPECT_TRUE(visto);
    EXPECT_EQ(fEdImgEnviosInc, nullptr) << "freed";
    EXPECT_EQ(lista.recordCount(), filas) << "a cancelled picture leaves no row";
}

// Pictures stored on the server come back linked to their owner without braces; the list of the
// focused owner shows them, and those of another owner stay out.
TEST(ImagenesEnvio, StoredPicturesShowUnderTheirFocusedOwner)
{
    ImagenesEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abre();
    MemTable& dueno = imagenesEnvioDueno(Tipo::Imputacion);
    imagenesEnvioCarga(form, Tipo::Imputacion);
    f.guardaImagen(ImagenesEnvioFixture::guidDe(dueno, 1), ImagenesEnvio::NomTabla(Tipo::Imputacion), u"golpe.jpg"_s);
    imagenesEnvioCarga(form, Tipo::Imputacion);
    MemTable& lista = form.Imputaciones().Imagenes().Imagenes().Lista();
    ImagenesEnvioFixture::guidDe(dueno, 1);
    ASSERT_EQ(lista.recordCount(), 1);
    EXPECT_EQ(lista.value(u"V_NOM_FIC"_s).toString(), u"golpe.jpg"_s);
    ImagenesEnvioFixture::guidDe(dueno, 2);
    EXPECT_EQ(lista.recordCount(), 0);
}
